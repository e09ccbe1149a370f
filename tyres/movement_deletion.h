#pragma once

#include "tyres/tyre_deletion.h"

#include <functional>

namespace pelvo::db {
class Dataset;
class FleetModule;
class Transaction;
} // namespace pelvo::db

namespace pelvo::tyres {

// Deletes the current row of `list` (its row in the table the list writes, by key) and
// commits, as one unit: a failed delete or commit is withdrawn and passed on. The held rows
// may then lack the row that stayed; the caller reads the list again.
DeletionOutcome deleteCurrentRow(db::Transaction &transaction, db::Dataset &list, const std::function<bool()> &confirm);

// "Kayıt Sil" on the movement list: deletes the movement selected in Tbl_LH and commits.
// Only the history row goes: the tyre keeps its place, condition and position. `confirm`
// asks "Kayıt Silinsin mi?". The caller reads the list again afterwards.
DeletionOutcome deleteSelectedMovement(db::FleetModule &dm, const std::function<bool()> &confirm);

} // namespace pelvo::tyres
