#pragma once

#include "tools/pelvo_db/demo_fleet.h"

#include <QString>

#include <functional>

namespace pelvo::db {
class Transaction;
}

namespace pelvo::setup::demo {

// Called every 100,000 movements written, and once at the end.
using MovementProgress = std::function<void(qint64 written, qint64 total)>;

// Writes the simulated fleet in `transaction`, which the caller ends: the seven lookup
// lists, vehicles, tyres, movements, slips and their lines. Every table's keys are one block
// drawn from its generator, so the program's later inserts never collide with them. One
// prepared statement per table.
void writeFleet(db::Transaction &transaction, const DemoFleet &fleet, const MovementProgress &progress);

} // namespace pelvo::setup::demo
