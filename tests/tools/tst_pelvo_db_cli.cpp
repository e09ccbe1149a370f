/*
 * Runs the built pelvo-db executable as a child process and checks its exit codes, standard
 * output, standard error and the files it leaves in a temporary data folder. startTool launches it
 * with a controlled PELVO_PASSWORD and stdin already closed, finish waits and collects the
 * results, and runTool does both in one call. Race tests start two processes before finishing
 * either one, so the runs overlap. fleetOf and fleetState read the resulting databases through
 * queryRows so that whole fleets can be compared.
 */
#include "tests/support/query_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

namespace {

// Passed only through PELVO_PASSWORD. Tests check that it never appears in any output.
const QString kPassword = "Gizli Parola 1";

// The outcome of one run. An exitCode of -1 means the process timed out or did not exit normally.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts pelvo-db with the arguments ("%DATA%" stands for the data folder). A null
// password leaves PELVO_PASSWORD unset; stdin is a pipe, never a terminal.
std::unique_ptr<QProcess> startTool(const QStringList &arguments, const QString &dataDir,
                                    const QString &password = QString(), const QString &program = PELVO_DB_BINARY)
{
    // "%DATA%" is replaced anywhere inside an argument, so "%DATA%/yok" becomes a path below the
    // data folder.
    QStringList args;
    for (const QString &argument : arguments)
        args.append(QString(argument).replace("%DATA%", dataDir));
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first so a value from the test runner's own environment never reaches the tool.
    // After that, a null password means unset, while an empty but non-null one sets the variable
    // to an empty value.
    environment.remove("PELVO_PASSWORD");
    if (!password.isNull())
        environment.insert("PELVO_PASSWORD", password);
    process->setProcessEnvironment(environment);
    process->start(program, args);
    // Closing the write channel gives the tool end of input at once, so it has no terminal to
    // prompt on.
    process->closeWriteChannel();
    return process;
}

// Waits up to five minutes. On a timeout it returns a default Run with -1 and no output. A crash
// exit also reports -1, but keeps whatever output was read.
Run finish(QProcess &process)
{
    if (!process.waitForFinished(300000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Starts the tool and waits for it. The QProcess is destroyed when the call returns.
Run runTool(const QStringList &arguments, const QString &dataDir, const QString &password = QString(),
            const QString &program = PELVO_DB_BINARY)
{
    return finish(*startTool(arguments, dataDir, password, program));
}

// The company's fleet database of the installation in `dataDir`.
QString fleetOf(const QString &dataDir)
{
    // Uses the first FIRMA_TANIM row, so the catalog must already hold a company. The file is its
    // DATA_YOL plus ".Fdb".
    return QDir(dataDir).filePath(
        pelvo::test::queryRows(QDir(dataDir).filePath("FIRMA.FDB"), "SELECT DATA_YOL FROM FIRMA_TANIM")[0] + ".Fdb");
}

// Every table's row count and how many indexes are switched off: equal states are the
// same fleet, or none, with every index on.
QStringList fleetState(const QString &fleet)
{
    // The first entry counts inactive user indexes. One "TABLE=count" entry per user table
    // follows, in name order. An untouched fleet gives "0", then "ARAC=0" and so on, with zero for
    // every table.
    QStringList state = pelvo::test::queryRows(
        fleet, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0 AND RDB$INDEX_INACTIVE = 1");
    for (const QString &table : pelvo::test::queryRows(fleet, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                              "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"))
        state.append(table + '=' + pelvo::test::queryRows(fleet, "SELECT COUNT(*) FROM " + table)[0]);
    return state;
}

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// m_program is one program folder shared by every test in the class. Passing it through
// --program-dir keeps settings files away from the tool's own folder.
class TestPelvoDbCli : public QObject {
    Q_OBJECT

    QStringList initArguments() const
    {
        // "%DATA%" is filled in by startTool with each test's own data folder.
        return {"init", "%DATA%", "--company", "ACME", "--user", "admin", "--program-dir", m_program.path()};
    }

    QTemporaryDir m_program;

private slots:
    // Init and demo must report the paths they made on stdout, init must print nothing on stderr,
    // and no output may contain the password.
    void initAndDemoReportWhatTheyMadeNeverThePassword()
    {
        QTemporaryDir dir;
        // The returned list is a temporary, so the extra options are appended to a copy.
        const Run init = runTool(initArguments() << "--title"
                                                 << "Acme Lojistik",
                                 dir.path(), kPassword);
        QCOMPARE(init.exitCode, 0);
        QVERIFY2(init.err.isEmpty(), qPrintable(init.err));
        QVERIFY(init.out.contains(dir.filePath("FIRMA.FDB")));
        QVERIFY(init.out.contains(dir.filePath("Bos_Data/DATA.FDB")));
        QVERIFY(init.out.contains(".Fdb"));
        QVERIFY(init.out.contains(m_program.filePath("Ayarlar/Db_Ayar.ini")));
        // Also looks for one word of the password, so a partly echoed password is caught too.
        QVERIFY(!init.out.contains(kPassword) && !init.out.contains("Gizli"));

        // "--movements=120" uses the "=" form, while the other options pass their value as a
        // separate argument.
        const Run demo = runTool(
            {"demo", "%DATA%", "--company", "ACME", "--vehicles", "3", "--movements=120", "--seed", "7"}, dir.path());
        QCOMPARE(demo.exitCode, 0);
        // Summary lines go to stdout and progress lines to stderr.
        QVERIFY2(demo.out.contains("Araç: 3,"), qPrintable(demo.out));
        // Matched as a substring, so this also matches the final count of 120.
        QVERIFY2(demo.err.contains("Hareketler: 12"),
                 qPrintable(demo.err)); // the closing progress line
        const QString fleet = dir.filePath(
            pelvo::test::queryRows(dir.filePath("FIRMA.FDB"), "SELECT DATA_YOL FROM FIRMA_TANIM")[0] + ".Fdb");
        QCOMPARE(pelvo::test::queryRows(fleet, "SELECT COUNT(*) FROM ARAC"), QStringList{"3"});
    }

    // The binary is copied into the program folder and --program-dir is left out. The settings
    // must then land under the folder of the executable being run.
    void initWritesTheSettingsBesideTheProgramByDefault()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("data");
        QDir(dir.path()).mkpath("program");
        const QString copy = dir.filePath("program/pelvo-db");
        QVERIFY(QFile::copy(PELVO_DB_BINARY, copy));
        const Run init =
            runTool({"init", "%DATA%", "--company", "ACME", "--user", "admin"}, dir.filePath("data"), kPassword, copy);
        QCOMPARE(init.exitCode, 0);
        QCOMPARE(fileBytes(dir.filePath("program/Ayarlar/Db_Ayar.ini")),
                 QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=") + dir.filePath("data").toUtf8() + "\r\n");
    }

    // Rows expect exit code 2 for usage errors such as commands, options and argument counts. They
    // expect 1 for range limits and failures met while working.
    void failsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("password"); // null: PELVO_PASSWORD unset
        QTest::addColumn<QString>("before");   // "", "catalog file", "installed", "filled"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected"); // in the error line; "%DATA%" is the data folder

        const QStringList init{"init", "%DATA%", "--company", "ACME", "--user", "admin"};
        const QStringList demo{"demo", "%DATA%", "--company", "ACME", "--vehicles", "2"};
        QTest::newRow("no command") << QStringList() << kPassword << "" << 2 << "Komut verilmedi";
        QTest::newRow("unknown command") << QStringList{"kur", "%DATA%"} << kPassword << "" << 2 << "kur";
        QTest::newRow("unknown option") << (QStringList(init) << "--renk"
                                                              << "mavi")
                                        << kPassword << "" << 2 << "--renk";
        QTest::newRow("option without value")
            << QStringList{"init", "%DATA%", "--company"} << kPassword << "" << 2 << "--company";
        QTest::newRow("demo option on init") << (QStringList(init) << "--vehicles"
                                                                   << "3")
                                             << kPassword << "" << 2 << "--vehicles";
        QTest::newRow("missing company") << QStringList{"demo", "%DATA%"} << kPassword << "" << 2 << "--company";
        QTest::newRow("missing user") << QStringList{"init", "%DATA%", "--company", "A"} << kPassword << "" << 2
                                      << "--user";
        QTest::newRow("missing folder argument")
            << QStringList{"demo", "--company", "A"} << kPassword << "" << 2 << "DATA_DIR";
        QTest::newRow("two folders") << (QStringList(demo) << "%DATA%") << kPassword << "" << 2 << "Fazla argüman";
        QTest::newRow("not a number") << (QStringList(demo) << "--movements"
                                                            << "çok")
                                      << kPassword << "" << 2 << "--movements çok";
        QTest::newRow("no vehicles") << QStringList{"demo", "%DATA%", "--company", "A", "--vehicles", "0"} << kPassword
                                     << "" << 2 << "--vehicles 0";
        // 20000 is the largest vehicle count the message allows. Going above it gives exit code 1,
        // while 0 is rejected earlier with code 2.
        QTest::newRow("more vehicles than memory allows")
            << QStringList{"demo", "%DATA%", "--company", "A", "--vehicles", "20001"} << kPassword << "" << 1
            << "Araç sayısı 1 ile 20000 arasında olmalı: 20001";
        // This count does not fit a 32-bit int, and the message must show the digits as typed.
        QTest::newRow("more movements than memory allows")
            << QStringList{"demo", "%DATA%", "--company", "A", "--movements", "1000000000000"} << kPassword << "" << 1
            << "Hareket sayısı 0 ile 5000000 arasında olmalı: 1000000000000";

        // The long code passes argument checking and fails only when it is stored. The message
        // chains the catalog path and the 30-character limit of FIRMA_KODU.
        QTest::newRow("init: 200-character company code")
            << QStringList{"init", "%DATA%", "--company", QString(200, 'K'), "--user", "u"} << kPassword << "" << 1
            << "Firma ve kullanıcı kaydedilemedi: %DATA%/FIRMA.FDB: Metin alana sığmıyor: FIRMA_KODU en çok 30 "
               "karakter alabilir, verilen metin 200 karakter.";
        // Each ş is one character but two UTF-8 bytes. The limit and the message count characters,
        // so the message reports 51.
        QTest::newRow("init: 51-character user name")
            << QStringList{"init", "%DATA%", "--company", "A", "--user", QString(51, u'ş')} << kPassword << "" << 1
            << "Metin alana sığmıyor: KULLANICI_ADI en çok 50 karakter alabilir, verilen metin 51 karakter.";
        // Demo only looks the code up, so an overlong code is reported as not found rather than as
        // too long.
        QTest::newRow("demo: 200-character company code")
            << QStringList{"demo", "%DATA%", "--company", QString(200, 'K')} << kPassword << "installed" << 1
            << "Firma kodu bulunamadı: " + QString(200, 'K');
        QTest::newRow("init: missing folder") << QStringList{"init", "%DATA%/yok", "--company", "A", "--user", "u"}
                                              << kPassword << "" << 1 << "%DATA%/yok";
        QTest::newRow("init: catalog exists") << init << kPassword << "catalog file" << 1 << "%DATA%/FIRMA.FDB";
        // "" sets PELVO_PASSWORD to an empty value. QString() in the next row leaves it unset, and
        // with no terminal the message names the variable.
        QTest::newRow("init: empty password") << init << ""
                                              << "" << 1 << "Parola boş olamaz";
        QTest::newRow("init: no password and no terminal") << init << QString() << "" << 1 << "PELVO_PASSWORD";
        QTest::newRow("demo: missing folder")
            << QStringList{"demo", "%DATA%/yok", "--company", "ACME"} << kPassword << "" << 1 << "%DATA%/yok";
        QTest::newRow("demo: no catalog") << demo << kPassword << "" << 1 << "%DATA%/FIRMA.FDB";
        QTest::newRow("demo: unknown company") << QStringList{"demo", "%DATA%", "--company", "YOK"} << kPassword
                                               << "installed" << 1 << "Firma kodu bulunamadı: YOK";
        QTest::newRow("upgrade: an option") << QStringList{"upgrade", "%DATA%", "--company", "A"} << kPassword << ""
                                            << 2 << "Bilinmeyen seçenek: --company";
        QTest::newRow("upgrade: missing folder")
            << QStringList{"upgrade", "%DATA%/yok"} << kPassword << "" << 1 << "Veri klasörü bulunamadı: %DATA%/yok";
        QTest::newRow("upgrade: no catalog") << QStringList{"upgrade", "%DATA%"} << kPassword << "" << 1
                                             << "Katalog veritabanı bulunamadı: %DATA%/FIRMA.FDB";
        // "catalog file" plants non-database bytes as FIRMA.FDB.
        QTest::newRow("upgrade: not a catalog") << QStringList{"upgrade", "%DATA%"} << kPassword << "catalog file" << 1
                                                << "Katalog açılamadı: %DATA%/FIRMA.FDB";
        // Demo on a company whose database already has data must be refused, naming a path inside
        // the data folder.
        QTest::newRow("demo: already filled") << demo << kPassword << "filled" << 1 << "demo veri eklenmedi: %DATA%/";
    }

    // Each failure must print nothing on stdout and exactly one line on stderr. It must also leave
    // the data folder's top level, and any planted catalog, unchanged.
    void failsWithOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, password);
        QFETCH(QString, before);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QByteArray existing = "başka bir katalog";
        if (before == "catalog file") {
            QFile catalog(dir.filePath("FIRMA.FDB"));
            QVERIFY(catalog.open(QIODevice::WriteOnly));
            catalog.write(existing);
        }
        // "installed" and "filled" prepare the folder with real runs of the tool, and each run
        // must succeed.
        if (before == "installed" || before == "filled")
            QCOMPARE(runTool(initArguments(), dir.path(), kPassword).exitCode, 0);
        if (before == "filled")
            QCOMPARE(runTool({"demo", "%DATA%", "--company", "ACME", "--vehicles", "2"}, dir.path()).exitCode, 0);
        // Lists only the top level of the data folder.
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const Run run = runTool(arguments, dir.path(), password);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        // Exactly one newline, and it is the last character.
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, qPrintable(run.err));
        QVERIFY2(run.err.contains(QString(expected).replace("%DATA%", dir.path())), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
        if (before == "catalog file")
            QCOMPARE(fileBytes(dir.filePath("FIRMA.FDB")), existing);
    }

    // Codes that would mean something to a shell, to SQL or to a file system are only text
    // here: stored as typed, found again by demo, and no file is made outside the folder.
    void companyCodesAreStoredAsTyped_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("quotes and a semicolon") << "A'B\";C";
        QTest::newRow("SQL") << "x'; DROP TABLE ARAC;--";
        QTest::newRow("slashes") << "a/b\\c";
        QTest::newRow("parent folder") << "..";
        QTest::newRow("a path out of the folder") << "../../dışarı";
        QTest::newRow("other scripts") << "Ωμέγα 東京 ☃";
        // Exactly the 30-character FIRMA_KODU limit seen in the 200-character row of
        // failsWithOneLine.
        QTest::newRow("as wide as the column") << QString(30, 'K');
    }
    // Each code must go through init and demo unchanged, and nothing may appear outside the data
    // folder.
    void companyCodesAreStoredAsTyped()
    {
        QFETCH(QString, code);
        QTemporaryDir parent;
        // The data folder sits inside its own parent, so a file that escapes through ".." or a
        // slash in the code shows up as an extra entry there.
        QVERIFY(QDir(parent.path()).mkdir("data"));
        const QString data = parent.filePath("data");
        const Run init =
            runTool({"init", "%DATA%", "--company", code, "--user", "admin", "--program-dir", m_program.path()}, data,
                    kPassword);
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QCOMPARE(pelvo::test::queryRows(QDir(data).filePath("FIRMA.FDB"), "SELECT FIRMA_KODU FROM FIRMA_TANIM"),
                 QStringList{code});
        const Run demo = runTool({"demo", "%DATA%", "--company", code, "--vehicles", "2"}, data);
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        QCOMPARE(pelvo::test::queryRows(fleetOf(data), "SELECT COUNT(*) FROM ARAC"), QStringList{"2"});
        QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"data"});
    }

    // Started together in one folder, one installation is made whole; the other is refused
    // and takes none of the first one's files with it. Several rounds, as the two runs
    // overlap differently each time.
    void twoInitsAtOnceLeaveOneWholeInstallation()
    {
        // Three rounds, since the two runs overlap differently each time.
        for (int round = 0; round < 3; ++round) {
            QTemporaryDir dir;
            const auto first = startTool(initArguments(), dir.path(), kPassword);
            const auto second = startTool(initArguments(), dir.path(), kPassword);
            // Both processes are started before either is waited on, so their work overlaps.
            const Run runs[] = {finish(*first), finish(*second)};
            // Takes whichever run did not succeed. If both succeeded or both failed, the sum check
            // on the next line fails.
            const Run &refused = runs[0].exitCode == 0 ? runs[1] : runs[0];
            QCOMPARE(runs[0].exitCode + runs[1].exitCode, 1);
            // Depending on timing, the loser is stopped either by the running-installation check
            // or by finding files that already exist.
            QVERIFY2(refused.err.contains("başka bir kurulum sürüyor") || refused.err.contains("zaten var"),
                     qPrintable(refused.err));

            const QStringList companies =
                pelvo::test::queryRows(dir.filePath("FIRMA.FDB"), "SELECT DATA_YOL FROM FIRMA_TANIM");
            // Exactly one company row shows that the refused run added nothing to the catalog.
            QCOMPARE(companies.size(), 1);
            QCOMPARE(pelvo::test::queryRows(dir.filePath(companies[0] + ".Fdb"), "SELECT COUNT(*) FROM ARAC"),
                     QStringList{"0"});
            QCOMPARE(pelvo::test::queryRows(dir.filePath("Bos_Data/DATA.FDB"), "SELECT COUNT(*) FROM ARAC"),
                     QStringList{"0"});
        }
    }

    // Two demo runs started together on one company: one fills the database whole, the
    // other is refused and leaves nothing of its own; every index stays on.
    void twoDemosAtOnceLeaveOneWholeFleet()
    {
        // A fixed seed makes the reference run and the raced runs produce the same data, so their
        // states can be compared whole.
        const QStringList demo{"demo", "%DATA%", "--company", "ACME", "--vehicles", "30", "--seed", "4"};
        QTemporaryDir reference;
        QCOMPARE(runTool(initArguments(), reference.path(), kPassword).exitCode, 0);
        QCOMPARE(runTool(demo, reference.path()).exitCode, 0);
        // The state one uninterrupted demo run leaves behind.
        const QStringList wholeFleet = fleetState(fleetOf(reference.path()));

        for (int round = 0; round < 2; ++round) {
            QTemporaryDir dir;
            QCOMPARE(runTool(initArguments(), dir.path(), kPassword).exitCode, 0);
            const auto first = startTool(demo, dir.path());
            const auto second = startTool(demo, dir.path());
            const Run runs[] = {finish(*first), finish(*second)};
            const Run &refused = runs[0].exitCode == 0 ? runs[1] : runs[0];
            QCOMPARE(runs[0].exitCode + runs[1].exitCode, 1);
            // The loser is refused either because another connection is writing or because
            // vehicles already exist, depending on timing.
            QVERIFY2(refused.err.contains("başka bir bağlantı yazıyor") || refused.err.contains("zaten araç var"),
                     qPrintable(refused.err));
            // An equal state means the winner's data is complete, the loser added no rows, and no
            // index was left switched off.
            QCOMPARE(fleetState(fleetOf(dir.path())), wholeFleet);
        }
    }

    // Killed once it has written 100,000 movements (its first progress line), a run leaves
    // none of its rows and every index on; the next run is not refused.
    void aDemoKilledHalfWayLeavesNoRows()
    {
        QTemporaryDir dir;
        QCOMPARE(runTool(initArguments(), dir.path(), kPassword).exitCode, 0);
        const QString fleet = fleetOf(dir.path());
        // The state of the freshly installed, empty fleet, taken before demo starts.
        const QStringList none = fleetState(fleet);

        const auto demo = startTool(
            {"demo", "%DATA%", "--company", "ACME", "--vehicles", "200", "--movements", "200000"}, dir.path());
        // Progress lines are written to stderr.
        demo->setReadChannel(QProcess::StandardError);
        QByteArray progress;
        // Reads until the first progress line arrives, or until a wait of five minutes brings
        // nothing new.
        while (!progress.contains("Hareketler: 100000") && demo->waitForReadyRead(300000))
            progress += demo->readAllStandardError();
        QVERIFY2(progress.contains("Hareketler: 100000 / "), progress.constData());
        // SIGKILL cannot be caught, so the tool gets no chance to clean up before it ends.
        QVERIFY(::kill(pid_t(demo->processId()), SIGKILL) == 0);
        QVERIFY(demo->waitForFinished(60000));
        QCOMPARE(demo->exitStatus(), QProcess::CrashExit);
        // Matching the empty state means no rows survived and every index is switched on.
        QCOMPARE(fleetState(fleet), none);

        // A new run must succeed, so the killed run left nothing that blocks the next one.
        const Run again = runTool({"demo", "%DATA%", "--company", "ACME", "--vehicles", "3"}, dir.path());
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(pelvo::test::queryRows(fleet, "SELECT COUNT(*) FROM ARAC"), QStringList{"3"});
    }

    void helpShowsBothCommands()
    {
        // No data folder is needed; an empty string takes its place.
        const Run run = runTool({"--help"}, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("pelvo-db init DATA_DIR") && run.out.contains("pelvo-db demo DATA_DIR"));
    }
};

// Runs the tests without a GUI application object. The moc include supplies the meta-object code
// for the class defined in this file.
QTEST_GUILESS_MAIN(TestPelvoDbCli)
#include "tst_pelvo_db_cli.moc"
