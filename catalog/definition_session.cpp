/*
 * Runs the add, change, save, cancel and close cycle on one dataset and the catalog's transaction.
 * add posts an empty row at once and remembers its ID, so later steps find that row by key. save
 * moves back to it, then checks, completes, posts and commits inside a savepoint. close deletes an
 * added row that was never saved.
 */
#include "catalog/definition_session.h"

#include "catalog/catalog_module.h"
#include "db/db_error.h"

namespace pelvo::catalog {

namespace {
const QString kKey = QStringLiteral("ID");
}

EntryRefused::EntryRefused(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

DefinitionSession::DefinitionSession(CatalogModule &catalog, db::Dataset &dataset)
    : m_catalog(catalog), m_dataset(dataset)
{
}

bool DefinitionSession::isEmpty() const { return m_dataset.recordCount() == 0; }

bool DefinitionSession::hasPendingEdit() const
{
    return m_dataset.state() == db::DatasetState::Edit || m_dataset.state() == db::DatasetState::Insert;
}

void DefinitionSession::open()
{
    m_dataset.close();
    openList();
}

void DefinitionSession::openList() { m_dataset.open(); }

void DefinitionSession::add()
{
    // Appending after the last row and posting at once gives the row the ID that is read back just
    // after.
    m_dataset.last();
    m_dataset.append();
    m_dataset.post();
    // The key, not the row position, marks the added row, since the list's current row can move
    // before save.
    m_addedKey = m_dataset.fieldByName(kKey).value();
    m_mode = DefinitionMode::Adding;
}

void DefinitionSession::change() { m_mode = DefinitionMode::Changing; }

void DefinitionSession::save()
{
    moveToEditedRow();
    check();
    const std::function<void()> committed = complete();
    // The savepoint marks where this save's writes begin, so a failed post or commit takes back
    // only those, not other uncommitted work.
    db::Savepoint savepoint(m_catalog.IBTransaction);
    try {
        m_dataset.post();
        m_catalog.IBTransaction.commitRetaining();
    } catch (const db::DbError &) {
        withdrawFailedSave(savepoint);
        throw;
    }
    savepoint.endedByCommit();
    // The completion step runs only once the commit has succeeded; an earlier throw skips it.
    if (committed)
        committed();
    endEditing();
}

// What the post wrote is taken back, and the row in memory is read again to match.
void DefinitionSession::withdrawFailedSave(db::Savepoint &savepoint)
{
    try {
        savepoint.rollback();
        m_dataset.cancel();
        m_dataset.refresh();
    } catch (const db::DbError &) {
        // The save's own error is the one to report; the list is read again on the next
        // save or cancel.
    }
}

void DefinitionSession::cancel()
{
    m_dataset.cancel();
    // rollbackRetaining drops every uncommitted change on the catalog transaction, not only this
    // row.
    m_catalog.IBTransaction.rollbackRetaining();
    endEditing();
}

void DefinitionSession::close()
{
    if (m_mode == DefinitionMode::Adding) {
        // A pending edit is dropped first so that the dataset can move to the added row and remove
        // it.
        m_dataset.cancel();
        if (moveToAddedRow())
            m_dataset.remove();
    }
    m_mode = DefinitionMode::Listing;
    m_addedKey.clear();
    m_dataset.close();
}

void DefinitionSession::moveToEditedRow()
{
    if (m_mode == DefinitionMode::Adding && !moveToAddedRow())
        throw db::DbError(QStringLiteral("Eklenen kayıt listede bulunamadı."));
}

bool DefinitionSession::moveToAddedRow()
{
    const int keyField = m_dataset.fieldIndex(kKey);
    // The current row is checked first; locate is needed only when the cursor has moved off the
    // added row.
    if (m_dataset.currentValue(keyField) == m_addedKey)
        return true;
    return m_dataset.locate(kKey, m_addedKey);
}

void DefinitionSession::endEditing()
{
    m_mode = DefinitionMode::Listing;
    m_addedKey.clear();
    m_dataset.close();
    openList();
}

} // namespace pelvo::catalog
