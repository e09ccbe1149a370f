/*
 * Wraps the fleet module's dataset for one lookup list and the table it maps to, and drives the
 * fleet transaction for it. open() rebuilds the query before anything else is used. add() and
 * removeCurrent() post each change at once. save() applies what is pending, checks every name's
 * length and only then commits. cancel() rolls the whole transaction back and re-reads.
 */
#include "lookups/lookup_list_session.h"

#include "db/fleet_module.h"

namespace pelvo::lookups {

// `length` is the column's allowed length, not the length of the offending name.
NameTooLong::NameTooLong(int row, int length)
    : std::invalid_argument("lookup name too long"), m_row(row), m_length(length)
{
}

LookupListSession::LookupListSession(db::FleetModule &dm, LookupList list)
    : m_dm(dm), m_dataset(lookupDataset(dm, list)), m_table(lookupTable(list))
{
}

// Other forms open the same dataset in the table's own order; the list is read afresh
// so that it always shows its entries as added.
void LookupListSession::open()
{
    m_dataset.close();
    m_dataset.clearSelect();
    m_dataset.addSelectLine(QStringLiteral("SELECT * FROM ") + m_table.table);
    m_dataset.addSelectLine(QStringLiteral("ORDER BY ID"));
    m_dataset.prepare();
    m_dataset.open();
}

void LookupListSession::add()
{
    m_dataset.last();
    m_dataset.append();
    m_dataset.post();
}

bool LookupListSession::isEmpty() const { return m_dataset.recordCount() == 0; }

void LookupListSession::removeCurrent()
{
    m_dataset.remove();
    m_dataset.fullRefresh();
}

void LookupListSession::save()
{
    // Applied before the check, so that a rename still being typed is counted too.
    m_dataset.applyUpdates();
    checkNameLengths();
    // A retaining commit keeps the transaction running, so the open dataset stays usable.
    m_dm.Transaction.commitRetaining();
}

void LookupListSession::cancel()
{
    m_dataset.cancelUpdates();
    // The rollback undoes rows the dataset still shows, so it re-reads after.
    m_dm.Transaction.rollbackRetaining();
    m_dataset.fullRefresh();
}

void LookupListSession::end() { m_dataset.close(); }

void LookupListSession::checkNameLengths()
{
    const int field = m_dataset.fieldIndex(m_table.nameField);
    // With nameLength 20, a 21-character name at index 4 throws NameTooLong(5, 20).
    for (int row = 0; row < m_dataset.recordCount(); ++row) {
        if (m_dataset.value(row, field).toString().size() > m_table.nameLength)
            throw NameTooLong(row + 1, m_table.nameLength);
    }
}

} // namespace pelvo::lookups
