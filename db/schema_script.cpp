/*
 * Loads the two schema scripts from the "schema" Qt resource, splits a script into statements at
 * its current terminator, and runs each statement on a connection with a commit after it.
 * createDatabaseFromScript first creates the database file and disconnects once the script has
 * run.
 */
#include "db/schema_script.h"

#include "db/connection.h"
#include "db/transaction.h"

#include <QFile>
#include <QRegularExpression>

// Q_INIT_RESOURCE must be used outside any namespace, which is why this helper sits at file scope
// and is called on every read.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace pelvo::db {

namespace {

QString resourceText(const QString &path)
{
    initSchemaResources();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString catalogSchemaScript() { return resourceText(QStringLiteral(":/schema/catalog.sql")); }

QString fleetSchemaScript() { return resourceText(QStringLiteral(":/schema/fleet.sql")); }

QStringList splitScript(const QString &script)
{
    // The first capture is the new terminator; the second one, written after it, is the old
    // terminator. "SET TERM ^ ;" switches to "^", and "SET TERM ; ^" switches back to ";".
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    for (const QString &rawLine : script.split(u'\n')) {
        const QString line = rawLine.trimmed();
        // Blank lines and "--" lines are skipped only between statements. Inside one, such as a
        // procedure body, they are kept.
        if (current.trimmed().isEmpty() && (line.isEmpty() || line.startsWith(QStringLiteral("--"))))
            continue;
        const auto term = setTerm.match(line);
        // SET TERM is recognised only where a new statement would begin.
        if (term.hasMatch() && current.trimmed().isEmpty()) {
            terminator = term.captured(1);
            continue;
        }
        // The untrimmed line is kept so that body indentation survives.
        current += rawLine + u'\n';
        // A statement ends only at a line whose trimmed end is the terminator. A terminator in the
        // middle of a line does not split it.
        if (line.endsWith(terminator)) {
            QString statement = current.trimmed();
            statement.chop(terminator.size());
            statements.append(statement.trimmed());
            current.clear();
        }
    }
    // Text after the last terminator is still run as a statement.
    if (!current.trimmed().isEmpty())
        statements.append(current.trimmed());
    return statements;
}

void runScript(Connection &connection, const QString &script)
{
    // Each definition is committed on its own: a later one (a trigger) may refer to an
    // earlier one (its table), which the engine only knows once committed.
    Transaction transaction(connection);
    for (const QString &statement : splitScript(script)) {
        transaction.executeImmediate(statement);
        transaction.commit();
    }
}

void createDatabaseFromScript(const QString &path, const QString &script)
{
    Connection connection;
    connection.setDatabasePath(path);
    connection.createDatabase();
    runScript(connection, script);
    connection.disconnect();
}

} // namespace pelvo::db
