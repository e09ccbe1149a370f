/*
 * Runs the pelvo-db init command against a data folder that cannot take a new company, once made
 * read-only and once a 1 MB tmpfs mounted over it. Each case expects exit code 1, an error that
 * starts with the row's message, and both the data and program folders still empty. run() starts
 * each process with PELVO_PASSWORD added to the inherited environment and reports its exit code,
 * and contents() lists what a folder holds. The read-only row, when run as root, starts the tool
 * through setpriv without DAC override, and the full-disk row needs root and is skipped otherwise.
 */
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Everything under `folder`, as paths relative to it.
QStringList contents(const QString &folder)
{
    QStringList found;
    // Hidden and System entries count too and the walk goes into subfolders, so a stray dotfile or
    // nested file makes the folder non-empty.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    return found;
}

// Returns -1 when the process runs past 300 seconds or does not exit normally, so neither can pass
// for the expected code 1. Closing stdin first means a child that reads input gets end-of-file
// instead of waiting.
int run(const QString &program, const QStringList &arguments, QString *errors)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PELVO_PASSWORD", "gizli");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// A company created where the disk cannot take it: a clear message, and no half-made
// company left behind.
class TestPelvoDbFaults : public QObject {
    Q_OBJECT
private slots:
    void aFolderThatCannotTakeTheCompanyIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message"); // %1: the data folder
        QTest::newRow("read-only folder") << "read-only"
                                          << "pelvo-db: Veri klasörüne yazılamıyor: %1";
        QTest::newRow("full disk") << "full"
                                   << "pelvo-db: Boş şablon veritabanı oluşturulamadı: %1/Bos_Data/DATA.FDB";
    }
    void aFolderThatCannotTakeTheCompanyIsLeftAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QTemporaryDir temp;
        const QString data = temp.filePath("veri");
        const QString programDir = temp.filePath("program");
        QVERIFY(QDir().mkpath(data) && QDir().mkpath(programDir));
        QString program = PELVO_DB_BINARY;
        QStringList arguments = {"init", data, "--company", "DEMO", "--user", "demo", "--program-dir", programDir};

        bool mounted = false;
        if (fault == "read-only") {
            // Owner and others keep read and search but lose write, so the tool can enter the
            // folder but cannot create anything in it.
            QVERIFY(
                QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
            // Root writes everywhere; without this capability it is held to the modes.
            if (::geteuid() == 0) {
                // The two prepends go in reverse order, giving: setpriv
                // --bounding-set=-dac_override <tool> init ...
                arguments.prepend(program);
                arguments.prepend("--bounding-set=-dac_override");
                program = "setpriv";
            }
        } else {
            if (::geteuid() != 0)
                QSKIP("a small file system of its own needs root to mount");
            QCOMPARE(run("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", data}, nullptr), 0);
            mounted = true;
        }
        // Runs on every way out of the test, including a failed QCOMPARE's early return, so the
        // tmpfs is not left mounted; the flag keeps the read-only row from calling umount.
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                run("umount", {data}, nullptr);
        });

        QString errors;
        QCOMPARE(run(program, arguments, &errors), 1);
        QVERIFY2(errors.startsWith(message.arg(data)), qPrintable(errors));
        QCOMPARE(contents(data), QStringList());
        QCOMPARE(contents(programDir), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPelvoDbFaults)
#include "tst_pelvo_db_faults.moc"
