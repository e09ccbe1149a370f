#pragma once

#include "db/db_error.h"
#include "tyres/tyre_codes.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace pelvo::db {
class Dataset;
class Savepoint;
class Transaction;
} // namespace pelvo::db

namespace pelvo::tyres {

// Who did the work, typed on the wizards' last page and stored on every movement they write.
struct WorkData {
    QString doneBy; // "PERSONEL" or "FİRMA"
    QString title;  // name or title of the person or firm
    QString phone;  // masked telephone text
    QString workOrderNo;
    QVariant cost; // money, or null
};

// One row of the movement log.
struct MovementEntry {
    qint64 tyreId = 0;
    QVariant vehicleId; // null for stock transitions
    QDate date;
    QString position; // empty for stock transitions
    WorkData work;
    QString remark;
    QString description; // one of the fixed movement texts
};

// A tyre's new place. Unset members stay as they are; a set but null vehicle or empty
// position clears the column.
struct LocationChange {
    Location location = Location::Warehouse;
    std::optional<Condition> condition;
    std::optional<QVariant> vehicleId;
    std::optional<QString> position;
};

// The move is committed, but re-reading the lists after it failed: the tyres have moved, so
// the move must not be offered again.
class MoveCommittedError : public db::DbError {
public:
    explicit MoveCommittedError(const db::DbError &cause) : db::DbError(cause) {}
};

// One change of tyres' places and the movements that record it, made durable together.
//
// Everything written through a TyreMove stays uncommitted until complete(), which commits
// the shared transaction with retain. If anything fails before that commit succeeds, or
// the move is dropped without completing, exactly this move's writes are withdrawn (back to
// the savepoint taken when it started) and the rows it changed are re-read, so that a later
// commit of the same transaction can never store a tyre moved without its movement.
class TyreMove {
public:
    explicit TyreMove(db::Transaction &transaction);
    ~TyreMove();
    TyreMove(const TyreMove &) = delete;
    TyreMove &operator=(const TyreMove &) = delete;

    // Sets the current row of `tyres` to its new place and posts it.
    void setLocation(db::Dataset &tyres, const LocationChange &change);
    // Starts a movement row in `movements` (its key drawn at once), fills it and posts it.
    // Returns the new row's key. A closed movement dataset is opened empty: rows are only
    // appended to the log, never read back here.
    qint64 appendMovement(db::Dataset &movements, const MovementEntry &entry);
    // Posts an edit made outside the move as part of it (nothing when none is open), so
    // that it is stored with the move or withdrawn with it.
    void post(db::Dataset &dataset);
    // Posts what is pending and commits with retain.
    void complete();

private:
    template <typename Step> auto guarded(Step &&step) -> decltype(step());
    void withdraw() noexcept;

    struct Touched {
        db::Dataset *dataset;
        QVariant key;
    };
    db::Transaction &m_transaction;
    std::unique_ptr<db::Savepoint> m_savepoint;
    std::vector<Touched> m_touched;
};

} // namespace pelvo::tyres
