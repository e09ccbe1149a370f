#pragma once

#include <QStringList>

namespace pelvo::db {
class Transaction;
}

namespace pelvo::setup {

// The tables of the database the transaction belongs to, system tables and views aside.
QStringList userTables(db::Transaction &transaction);

} // namespace pelvo::setup
