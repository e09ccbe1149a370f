/*
 * Groups the writes of one tyre move under a savepoint of a shared transaction, so that they are
 * stored together or undone together. Each write step runs through guarded, which records the
 * dataset and row key it touches and withdraws the whole move if the step throws. complete()
 * applies the touched datasets' pending updates and commits with retain. withdraw() runs on a
 * failure or from the destructor: it cancels those updates, rolls back to the savepoint and
 * re-reads the touched rows. After either one the savepoint is gone, and any further step throws.
 */
#include "tyres/tyre_move.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/transaction.h"

namespace pelvo::tyres {

using db::Dataset;

namespace {

// An empty text leaves the column null, as a field the user never typed into.
void setOptionalText(Dataset &dataset, const char *field, const QString &text)
{
    if (!text.isEmpty())
        dataset.fieldByName(QString::fromLatin1(field)).setAsString(text);
}

} // namespace

// The savepoint is taken here, so only writes made after construction belong to the move and are
// withdrawn with it.
TyreMove::TyreMove(db::Transaction &transaction)
    : m_transaction(transaction), m_savepoint(std::make_unique<db::Savepoint>(transaction))
{
}

TyreMove::~TyreMove()
{
    // A move dropped before complete() is withdrawn here. After complete() or an earlier withdraw
    // the savepoint is null, and nothing happens.
    if (m_savepoint)
        withdraw();
}

template <typename Step> auto TyreMove::guarded(Step &&step) -> decltype(step())
{
    // The savepoint is null once the move has been completed or withdrawn, so any further step is
    // refused with a DbError.
    if (!m_savepoint)
        throw db::DbError(QStringLiteral("Lastik işlemi zaten tamamlandı."));
    try {
        return step();
    } catch (...) {
        withdraw();
        throw;
    }
}

void TyreMove::setLocation(Dataset &tyres, const LocationChange &change)
{
    guarded([&] {
        tyres.edit();
        tyres.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(code(change.location));
        if (change.condition)
            tyres.fieldByName(QStringLiteral("DURUM")).setAsInteger(code(*change.condition));
        if (change.vehicleId)
            tyres.fieldByName(QStringLiteral("ARAC_ID")).setValue(*change.vehicleId);
        if (change.position)
            tyres.fieldByName(QStringLiteral("POZISYON"))
                .setValue(change.position->isEmpty() ? QVariant() : *change.position);
        // The row is recorded before post(), so a post that fails still leaves it listed to be
        // cancelled and re-read.
        m_touched.push_back({&tyres, tyres.fieldByName(QStringLiteral("ID")).value()});
        tyres.post();
    });
}

qint64 TyreMove::appendMovement(Dataset &movements, const MovementEntry &entry)
{
    return guarded([&] {
        if (!movements.isActive())
            movements.reselectEmpty({QStringLiteral("SELECT * FROM ") + movements.tableName()});
        movements.append();
        const qint64 id = movements.fieldByName(QStringLiteral("ID")).asInteger();
        // The row is recorded right after append and before its fields are filled. A failure while
        // filling it therefore still cancels the half-made row.
        m_touched.push_back({&movements, id});
        movements.fieldByName(QStringLiteral("LASTIK_ID")).setAsInteger(entry.tyreId);
        movements.fieldByName(QStringLiteral("TARIH")).setAsDate(entry.date);
        movements.fieldByName(QStringLiteral("ARAC_ID")).setValue(entry.vehicleId);
        setOptionalText(movements, "POZISYON", entry.position);
        setOptionalText(movements, "ISLEMI_YAPAN", entry.work.doneBy);
        setOptionalText(movements, "UNVANI", entry.work.title);
        setOptionalText(movements, "FIRMA_TEL", entry.work.phone);
        setOptionalText(movements, "IS_EMRI_NO", entry.work.workOrderNo);
        movements.fieldByName(QStringLiteral("MALIYET")).setValue(entry.work.cost);
        setOptionalText(movements, "ACIKLAMA", entry.remark);
        movements.fieldByName(QStringLiteral("HAREKET_ACIKLAMA")).setAsString(entry.description);
        movements.post();
        return id;
    });
}

void TyreMove::post(Dataset &dataset)
{
    guarded([&] {
        // With no open edit or insert there is nothing to post, and the dataset is not recorded.
        if (dataset.state() != db::DatasetState::Edit && dataset.state() != db::DatasetState::Insert)
            return;
        // The key is read while the row is still open, before post() runs.
        const QVariant key = dataset.fieldByName(QStringLiteral("ID")).value();
        dataset.post();
        m_touched.push_back({&dataset, key});
    });
}

void TyreMove::complete()
{
    guarded([&] {
        for (const Touched &touched : m_touched)
            touched.dataset->applyUpdates();
        m_transaction.commitRetaining();
    });
    // This is reached only after the commit succeeded. Dropping the savepoint keeps the destructor
    // from withdrawing a committed move.
    m_savepoint->endedByCommit();
    m_savepoint.reset();
    m_touched.clear();
}

void TyreMove::withdraw() noexcept
{
    if (!m_savepoint)
        return;
    try {
        for (const Touched &touched : m_touched)
            touched.dataset->cancelUpdates();
        m_savepoint->rollback();
    } catch (const db::DbError &) {
        // The transaction itself is gone (a lost connection): nothing of it can be stored.
    }
    // The savepoint is released even when the rollback failed, so a second withdraw returns at
    // once.
    m_savepoint.reset();
    // The held rows still show what was withdrawn: read them again as stored.
    for (const Touched &touched : m_touched) {
        try {
            // Inactive datasets are skipped. locate moves to the recorded key, and refresh
            // re-reads that row as it is stored.
            if (touched.dataset->isActive() && touched.dataset->locate(QStringLiteral("ID"), touched.key))
                touched.dataset->refresh();
        } catch (const db::DbError &) {
            // Only the display is stale then; the caller re-reads its lists after a failure.
        }
    }
    m_touched.clear();
}

} // namespace pelvo::tyres
