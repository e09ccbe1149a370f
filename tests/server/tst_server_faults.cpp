#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/server/server_office.h"
#include "tests/server/workstation_process.h"
#include "tests/support/firebird_server.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace pelvo;
using test::FirebirdServer;
using test::ServerOffice;
using test::WorkstationProcess;

namespace {

QStringList loginOrder(const ServerOffice &office) { return {"login", office.serverFolder(), "DEMO", "demo", "gizli"}; }

// The server is started again however a test function ends.
struct ServerBack {
    ~ServerBack() { FirebirdServer::shared().resume(); }
};

} // namespace

// What survives when a workstation dies half-way, or the server goes away under it.
class TestServerFaults : public QObject {
    Q_OBJECT
private slots:
    // A workstation killed in the middle of the mount wizard, its rows posted before "Son":
    // nothing of that run stays, and the tyre it held is free for the others.
    void aClientKilledInAWizardLeavesNothing()
    {
        ServerOffice office;
        QVERIFY2(office.failure().isEmpty(), qPrintable(office.failure()));
        WorkstationProcess killed;
        QVERIFY(killed.ask(loginOrder(office)).ok);
        const auto mounted = killed.ask({"mount", "1", "SOL ÖN", "1"});
        QVERIFY2(mounted.ok, qPrintable(mounted.text));
        QCOMPARE(killed.ask({"rows", "SELECT STOK_DURUM, POZISYON FROM LASTIK WHERE ID = 1"}).text, "1|SOL ÖN");
        killed.kill();

        QCOMPARE(office.rows("SELECT ID, STOK_DURUM, ARAC_ID, POZISYON FROM LASTIK ORDER BY ID"),
                 QStringList({"1|0|<null>|<null>", "2|0|<null>|<null>", "3|0|<null>|<null>"}));
        QCOMPARE(office.rows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});

        // The server has let go of the dead workstation's locks: another mounts the tyre there.
        WorkstationProcess other;
        QVERIFY(other.ask(loginOrder(office)).ok);
        const auto again = other.ask({"mount", "1", "SOL ÖN", "1"});
        QVERIFY2(again.ok, qPrintable(again.text));
        const auto son = other.ask({"son"});
        QVERIFY2(son.ok, qPrintable(son.text));
        QCOMPARE(office.rows("SELECT STOK_DURUM, ARAC_ID, POZISYON FROM LASTIK WHERE ID = 1"),
                 QStringList{"1|1|SOL ÖN"});
        QCOMPARE(office.rows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"1"});
    }

    // The server stopped and started again under a connected workstation: the next
    // operation fails with a message that says the connection was lost, connecting fails
    // while the server is away, the workstation connects again once it is back and goes on, and every committed row is
    // there; what was posted and not committed is gone as a whole.
    void aClientGoesOnAfterTheServerRestarts()
    {
        ServerOffice office;
        QVERIFY2(office.failure().isEmpty(), qPrintable(office.failure()));
        db::FleetModule dm;
        dm.Database.setDatabasePath(office.fleet());
        dm.Database.connect();
        dm.Tbl_Arac_Kart.open();
        dm.Tbl_Arac_Kart.append();
        dm.Tbl_Arac_Kart.fieldByName("PLAKA").setAsString("06 KAYIT 06");
        dm.Tbl_Arac_Kart.post();
        dm.Transaction.commitRetaining();
        dm.Tbl_Arac_Kart.append();
        dm.Tbl_Arac_Kart.fieldByName("PLAKA").setAsString("35 YARIM 35");
        dm.Tbl_Arac_Kart.post();

        {
            const ServerBack back;
            FirebirdServer::shared().halt();
            try {
                dm.Tbl_Arac_Kart.fullRefresh();
                QFAIL("the operation went on without a server");
            } catch (const db::DbError &error) {
                QVERIFY2(error.message().startsWith("Veritabanı sunucusuyla bağlantı koptu"),
                         qPrintable(error.message()));
            }
            try {
                dm.Database.connect();
                QFAIL("connected without a server");
            } catch (const db::DbError &error) {
                QVERIFY2(error.message().startsWith("Veritabanı sunucusuna ulaşılamadı"), qPrintable(error.message()));
            }
        }

        dm.Database.connect();
        dm.Tbl_Arac_Kart.close();
        dm.Tbl_Arac_Kart.open();
        QCOMPARE(dm.Tbl_Arac_Kart.recordCount(), 2);
        QVERIFY(dm.Tbl_Arac_Kart.locate("PLAKA", "06 KAYIT 06"));
        dm.Tbl_Arac_Kart.append();
        dm.Tbl_Arac_Kart.fieldByName("PLAKA").setAsString("34 SONRA 34");
        dm.Tbl_Arac_Kart.post();
        dm.Transaction.commitRetaining();
        QCOMPARE(office.rows("SELECT PLAKA FROM ARAC ORDER BY ID"),
                 QStringList({"34 ABC 34", "06 KAYIT 06", "34 SONRA 34"}));
    }

    // The real program with posted work when the server goes away and comes back: asked to
    // end, it ends cleanly, and the server holds exactly what was committed before.
    void theProgramEndsCleanlyAfterTheServerRestarts()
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
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += pelvo.readAllStandardOutput()).contains("pending work posted") ||
                                     pelvo.state() != QProcess::Running,
                                 30000);
        QVERIFY2(output.contains("pending work posted"), pelvo.readAllStandardError().constData());

        {
            const ServerBack back;
            FirebirdServer::shared().halt();
        }
        pelvo.terminate();
        QVERIFY2(pelvo.waitForFinished(30000), "the program did not end");
        const QByteArray errors = pelvo.readAllStandardError();
        QVERIFY2(pelvo.exitStatus() == QProcess::NormalExit, errors.constData());
        QCOMPARE(pelvo.exitCode(), 0);
        QCOMPARE(office.rows("SELECT ID, PLAKA, MARKA FROM ARAC"), QStringList{"1|34 ABC 34|ESKI"});
    }
};

QTEST_GUILESS_MAIN(TestServerFaults)
#include "tst_server_faults.moc"
