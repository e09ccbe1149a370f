#include "tests/server/server_office.h"
#include "tests/server/workstation_process.h"
#include "tests/support/firebird_server.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using pelvo::test::FirebirdServer;
using pelvo::test::ServerOffice;
using pelvo::test::WorkstationProcess;

namespace {

QStringList loginOrder(const ServerOffice &office) { return {"login", office.serverFolder(), "DEMO", "demo", "gizli"}; }

} // namespace

// An office installed on a Firebird server and worked from several workstations at once.
class TestServerOffice : public QObject {
    Q_OBJECT
private slots:
    // The real program on one workstation and the program's operations on another, at once
    // against the same company: each sees the other's work once it is committed, not before.
    void twoWorkstationsWorkOnOneCompanyAtOnce()
    {
        ServerOffice office;
        QVERIFY2(office.failure().isEmpty(), qPrintable(office.failure()));
        const QString program = office.programFolder() + "/pelvo";
        QVERIFY(QFile::copy(PELVO_PROGRAM, program));

        QProcess pelvo;
        QProcessEnvironment environment = FirebirdServer::shared().clientEnvironment();
        environment.insert("QT_PLUGIN_PATH", PELVO_DRIVER_PLUGINS);
        environment.insert("QT_QPA_GENERIC_PLUGINS", "pelvo-driver:DEMO;demo;gizli;YENI MARKA");
        pelvo.setProcessEnvironment(environment);
        pelvo.start(program);
        QVERIFY(pelvo.waitForStarted());

        WorkstationProcess other;
        const auto login = other.ask(loginOrder(office));
        QVERIFY2(login.ok, qPrintable(login.text));
        QCOMPARE(login.text, office.fleet());

        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += pelvo.readAllStandardOutput()).contains("pending work posted") ||
                                     pelvo.state() != QProcess::Running,
                                 30000);
        QVERIFY2(output.contains("pending work posted"), pelvo.readAllStandardError().constData());

        // Both are connected now; the other workstation adds a vehicle and scraps a tyre.
        const auto vehicle = other.ask({"vehicle", "06 XYZ 06"});
        QVERIFY2(vehicle.ok, qPrintable(vehicle.text));
        QCOMPARE(vehicle.text, "2");
        QVERIFY(other.ask({"commit"}).ok);
        const auto scrapped = other.ask({"stock", "2", "3"});
        QVERIFY2(scrapped.ok, qPrintable(scrapped.text));

        // The program's edit is posted but not committed: the other workstation reads the old make.
        QCOMPARE(other.ask({"rows", "SELECT MARKA FROM ARAC WHERE ID = 1"}).text, "ESKI");

        pelvo.terminate(); // the program's end commits what is pending
        QVERIFY2(pelvo.waitForFinished(30000), "the program did not end");
        QVERIFY2(pelvo.exitStatus() == QProcess::NormalExit && pelvo.exitCode() == 0,
                 pelvo.readAllStandardError().constData());

        QCOMPARE(other.ask({"rows", "SELECT MARKA FROM ARAC WHERE ID = 1"}).text, "YENI MARKA");
        QCOMPARE(office.rows("SELECT ID, PLAKA, MARKA FROM ARAC ORDER BY ID"),
                 QStringList({"1|34 ABC 34|YENI MARKA", "2|06 XYZ 06|<null>"}));
        QCOMPARE(office.rows("SELECT ID, STOK_DURUM FROM LASTIK ORDER BY ID"), QStringList({"1|0", "2|4", "3|0"}));
        QCOMPARE(office.rows("SELECT LASTIK_ID, HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                 QStringList({"2|DEPODAN HURDAYA GÖNDERME"}));
    }
};

QTEST_GUILESS_MAIN(TestServerOffice)
#include "tst_server_office.moc"
