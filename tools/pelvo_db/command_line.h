#pragma once

#include "tools/pelvo_db/demo_options.h"

#include <QString>
#include <QStringList>

namespace pelvo::setup {

// pelvo-db init DATA_DIR --company CODE --user NAME [--title TEXT] [--program-dir DIR]
// pelvo-db demo DATA_DIR --company CODE [--vehicles N] [--movements N] [--seed S]
// pelvo-db upgrade DATA_DIR
struct CommandLine {
    enum class Command { Help, Init, Demo, Upgrade };
    Command command = Command::Help;
    QString dataDir;
    QString company;
    QString user;
    QString title;
    QString programDir; // empty: the folder holding pelvo-db
    DemoOptions demo;
};

// Reads the arguments that follow the program name; throws UsageError for anything it
// cannot take (unknown command or option, a missing value, a number that is not one).
CommandLine parseCommandLine(const QStringList &arguments);

QString usageText();

} // namespace pelvo::setup
