#pragma once

#include "tyres/tyre_move.h"

#include <QDate>
#include <QString>

#include <stdexcept>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

// A stock transition asked for without a valid date: refused before anything is written.
class InvalidTransitionDate : public std::invalid_argument {
public:
    InvalidTransitionDate() : std::invalid_argument("stock transition without a valid date") {}
};

// The tyre was moved, changed or deleted by another workstation after its row was read:
// nothing is written, and the inventory has been read again, so the form that asked must
// close rather than offer the move for whatever row is current now.
class TyreMovedMeanwhile : public db::DbError {
public:
    explicit TyreMovedMeanwhile(const QString &serialNo);
};

// Moves the current Tbl_Lastik_Envanter tyre by stock transition `number` (1..17): its new
// location (and, for 4 and 12, condition) and one movement in Tbl_Lastik_Hareket dated `date`
// with `remark` and the transition's text, committed together. Then closes
// Tbl_Lastik_Hareket and shows the move in the inventory, which the tyre usually leaves
// (showMovedInventoryTyre).
//
// Throws std::invalid_argument for an unknown number, InvalidTransitionDate for an invalid
// date (both before anything is written), TyreMovedMeanwhile when the stored tyre is no
// longer where its held row says, db::DbError from the database, in which case
// nothing of the move remains in the transaction, and MoveCommittedError when only the
// re-reading after the commit failed.
void applyStockTransition(db::FleetModule &dm, int number, const QDate &date, const QString &remark);

} // namespace pelvo::tyres
