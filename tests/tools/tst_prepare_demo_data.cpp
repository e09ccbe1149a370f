/*
 * Runs the demo folder set-up script through bash with a chosen pelvo-db path, a data folder and a
 * program folder, and checks what the script leaves. When the tool's demo command fails, the
 * script must still exit non-zero, with a 16-character password in demo-sifre.txt at mode 0600
 * whose hash is stored for user demo. A rerun with the real tool must then finish with the same
 * password and 40 vehicles. A rerun on a finished folder must print nothing and only restore the
 * file's 0600 mode.
 */
#include "catalog/password_hash.h"
#include "tests/support/query_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using pelvo::test::queryRows;

namespace {

// exitCode stays -1 when the script outlives the 300-second wait; a crash also gives -1.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the demo folder's set-up as run.sh does, with `pelvoDb` in place of the built tool.
Run prepare(const QString &pelvoDb, const QString &data, const QString &programDir)
{
    QProcess process;
    process.start("bash", {PREPARE_DEMO_SCRIPT, pelvoDb, data, programDir});
    process.closeWriteChannel();
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The tool with its demo command failing, as a full disk or an interrupted run would.
QString toolWithFailingDemo(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("pelvo-db-demo-fails");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // The wrapper fails only when its first argument is demo, printing to stderr. Every other
    // command goes with all its arguments to the real binary, whose path is joined into the script
    // text at compile time.
    script.write("#!/bin/sh\n"
                 "if [ \"$1\" = demo ]; then echo 'pelvo-db: demo yazılamadı' >&2; exit 1; fi\n"
                 "exec '" PELVO_DB_BINARY "' \"$@\"\n");
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    // Masks off the file type and keeps the permission and setuid/setgid/sticky bits, so a regular
    // 0600 file gives 0600. A failed stat gives 0, which matches no expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QString firstLine(const QString &path)
{
    QFile file(path);
    // Trimmed so the trailing newline does not count; empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine()).trimmed() : QString();
}

void writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

QString vehiclesIn(const QString &data)
{
    // The company database names its data file in FIRMA_TANIM.DATA_YOL, and vehicles are counted
    // in <name>.Fdb beside it. value(0) yields an empty string when a query returns no rows.
    const QString name = queryRows(QDir(data).filePath("FIRMA.FDB"), "SELECT DATA_YOL FROM FIRMA_TANIM").value(0);
    return queryRows(QDir(data).filePath(name + ".Fdb"), "SELECT COUNT(*) FROM ARAC").value(0);
}

// Sixteen letters and digits, every time.
bool isNewPassword(const QString &password)
{
    static const QRegularExpression form("^[A-Za-z0-9]{16}$");
    return form.match(password).hasMatch();
}

// Mode 0644, a looser mode that the script must take back to 0600.
const QFileDevice::Permissions kReadableByAll =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

class TestPrepareDemoData : public QObject {
    Q_OBJECT

private slots:
    void keepsThePasswordWhenTheDemoFailsAndARerunFinishes_data()
    {
        QTest::addColumn<bool>("oldPasswordFile"); // a readable demo-sifre.txt from before
        QTest::newRow("new folder") << false;
        QTest::newRow("over a readable password file") << true;
    }

    void keepsThePasswordWhenTheDemoFailsAndARerunFinishes()
    {
        QFETCH(bool, oldPasswordFile);
        QTemporaryDir dir;
        const QString data = dir.filePath("demo-data");
        const QString program = dir.filePath("program");
        const QString passwordFile = data + "/demo-sifre.txt";
        QVERIFY(QDir().mkpath(program));
        // A stale 0644 file holding eski: the script must replace both its text and its mode.
        if (oldPasswordFile) {
            QVERIFY(QDir().mkpath(data));
            writeFile(passwordFile, "eski\n", kReadableByAll);
        }

        const Run failed = prepare(toolWithFailingDemo(dir), data, program);
        QVERIFY2(failed.exitCode != 0, qPrintable(failed.out));
        const QString password = firstLine(passwordFile);
        QVERIFY2(isNewPassword(password), qPrintable(password));
        QCOMPARE(modeOf(passwordFile), mode_t(0600));
        QVERIFY2(failed.err.contains("Demo klasörü yarım kaldı") && failed.err.contains(passwordFile),
                 qPrintable(failed.err));
        // The stored hash must verify against the password in the file, so both were written from
        // the same value before the demo step failed.
        const QStringList hash =
            queryRows(data + "/FIRMA.FDB", "SELECT SIFRE FROM KULLANICI WHERE KULLANICI_ADI = 'demo'");
        QCOMPARE(hash.size(), 1);
        QVERIFY(pelvo::catalog::verifyPasswordHash(hash[0], password));

        // The second run uses the real tool on the same half-made folder; it must reuse the
        // written password rather than make a new one, and then finish the demo data.
        const Run finished = prepare(PELVO_DB_BINARY, data, program);
        QVERIFY2(finished.exitCode == 0, qPrintable(finished.err));
        QVERIFY2(finished.out.contains("şifre: " + password), qPrintable(finished.out));
        QCOMPARE(firstLine(passwordFile), password);
        QCOMPARE(modeOf(passwordFile), mode_t(0600));
        QCOMPARE(vehiclesIn(data), QString("40"));
        // Nothing of the unfinished state stays behind.
        QCOMPARE(QDir(data).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A finished folder is left as it is, but its password file is made private again.
    void aFinishedFolderOnlyGetsItsPasswordFileModeBack()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath("demo-data");
        const QString program = dir.filePath("program");
        QVERIFY(QDir().mkpath(program));
        // The data folder is not created beforehand; the first run makes it.
        QCOMPARE(prepare(PELVO_DB_BINARY, data, program).exitCode, 0);
        const QString passwordFile = data + "/demo-sifre.txt";
        const QString password = firstLine(passwordFile);
        QVERIFY2(isNewPassword(password), qPrintable(password));
        QVERIFY(QFile::setPermissions(passwordFile, kReadableByAll));

        const Run again = prepare(PELVO_DB_BINARY, data, program);
        QCOMPARE(again.exitCode, 0);
        // Empty output: a rerun on a finished folder prints no password line, unlike the first
        // run.
        QCOMPARE(again.out, QString());
        QCOMPARE(modeOf(passwordFile), mode_t(0600));
        QCOMPARE(firstLine(passwordFile), password);
        QCOMPARE(vehiclesIn(data), QString("40"));
    }
};

QTEST_GUILESS_MAIN(TestPrepareDemoData)
#include "tst_prepare_demo_data.moc"
