#include "tests/support/query_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kPassword = "Gizli Parola 1";

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs pelvo-db with the arguments ("%DATA%" stands for the data folder). A null password
// leaves PELVO_PASSWORD unset; stdin is a pipe, never a terminal.
Run runTool(const QStringList &arguments, const QString &dataDir, const QString &password = QString(),
            const QString &program = PELVO_DB_BINARY)
{
    QStringList args;
    for (const QString &argument : arguments)
        args.append(QString(argument).replace("%DATA%", dataDir));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("PELVO_PASSWORD");
    if (!password.isNull()) environment.insert("PELVO_PASSWORD", password);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    process.closeWriteChannel();
    if (!process.waitForFinished(300000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPelvoDbCli : public QObject {
    Q_OBJECT

    QStringList initArguments() const
    {
        return {"init", "%DATA%", "--company", "ACME", "--user", "admin", "--program-dir", m_program.path()};
    }

    QTemporaryDir m_program;

private slots:
    void initAndDemoReportWhatTheyMadeNeverThePassword()
    {
        QTemporaryDir dir;
        const Run init = runTool(initArguments() << "--title"
                                                 << "Acme Lojistik",
                                 dir.path(), kPassword);
        QCOMPARE(init.exitCode, 0);
        QVERIFY2(init.err.isEmpty(), qPrintable(init.err));
        QVERIFY(init.out.contains(dir.filePath("FIRMA.FDB")));
        QVERIFY(init.out.contains(dir.filePath("Bos_Data/DATA.FDB")));
        QVERIFY(init.out.contains(".Fdb"));
        QVERIFY(init.out.contains(m_program.filePath("Ayarlar/Db_Ayar.ini")));
        QVERIFY(!init.out.contains(kPassword) && !init.out.contains("Gizli"));

        const Run demo = runTool(
            {"demo", "%DATA%", "--company", "ACME", "--vehicles", "3", "--movements=120", "--seed", "7"}, dir.path());
        QCOMPARE(demo.exitCode, 0);
        QVERIFY2(demo.out.contains("Araç: 3,"), qPrintable(demo.out));
        QVERIFY2(demo.err.contains("Hareketler: 12"),
                 qPrintable(demo.err)); // the closing progress line
        const QString fleet = dir.filePath(
            pelvo::test::queryRows(dir.filePath("FIRMA.FDB"), "SELECT DATA_YOL FROM FIRMA_TANIM")[0] + ".Fdb");
        QCOMPARE(pelvo::test::queryRows(fleet, "SELECT COUNT(*) FROM ARAC"), QStringList{"3"});
    }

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

        QTest::newRow("init: missing folder") << QStringList{"init", "%DATA%/yok", "--company", "A", "--user", "u"}
                                              << kPassword << "" << 1 << "%DATA%/yok";
        QTest::newRow("init: catalog exists") << init << kPassword << "catalog file" << 1 << "%DATA%/FIRMA.FDB";
        QTest::newRow("init: empty password") << init << ""
                                              << "" << 1 << "Parola boş olamaz";
        QTest::newRow("init: no password and no terminal") << init << QString() << "" << 1 << "PELVO_PASSWORD";
        QTest::newRow("demo: missing folder")
            << QStringList{"demo", "%DATA%/yok", "--company", "ACME"} << kPassword << "" << 1 << "%DATA%/yok";
        QTest::newRow("demo: no catalog") << demo << kPassword << "" << 1 << "%DATA%/FIRMA.FDB";
        QTest::newRow("demo: unknown company") << QStringList{"demo", "%DATA%", "--company", "YOK"} << kPassword
                                               << "installed" << 1 << "Firma kodu bulunamadı: YOK";
        QTest::newRow("demo: already filled") << demo << kPassword << "filled" << 1 << "demo veri eklenmedi: %DATA%/";
    }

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
        if (before == "installed" || before == "filled")
            QCOMPARE(runTool(initArguments(), dir.path(), kPassword).exitCode, 0);
        if (before == "filled")
            QCOMPARE(runTool({"demo", "%DATA%", "--company", "ACME", "--vehicles", "2"}, dir.path()).exitCode, 0);
        const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const Run run = runTool(arguments, dir.path(), password);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.endsWith('\n') && run.err.count('\n') == 1, qPrintable(run.err));
        QVERIFY2(run.err.contains(QString(expected).replace("%DATA%", dir.path())), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
        if (before == "catalog file") QCOMPARE(fileBytes(dir.filePath("FIRMA.FDB")), existing);
    }

    void helpShowsBothCommands()
    {
        const Run run = runTool({"--help"}, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("pelvo-db init DATA_DIR") && run.out.contains("pelvo-db demo DATA_DIR"));
    }
};

QTEST_GUILESS_MAIN(TestPelvoDbCli)
#include "tst_pelvo_db_cli.moc"
