#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tyres/mounted_tyre_depths.h"

#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Vehicle 1 carries tyres 10–15; tyre 16 still names vehicle 1 but lies in the warehouse;
// vehicle 2 carries tyre 20. Slips 1 (2024-03-01), 2 (2024-02-01, made later), 3 (2024-03-01,
// the same day as slip 1), 4 (no date), 5 (2024-04-01, on vehicle 2).
class TestMountedTyreDepths : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;

    void exec(const QString &sql) { m_fleet->exec(sql); }

    void line(int id, int slip, int tyre, const QString &depth, const QString &km = "NULL")
    {
        exec(QString("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, ARAC_ID, DERINLIK, SON_KM) "
                     "VALUES (%1, %2, %3, 1, %4, %5)")
                 .arg(id)
                 .arg(slip)
                 .arg(tyre)
                 .arg(depth, km));
    }

    QList<MountedTyreDepth> read(int vehicle) { return readMountedTyreDepths(m_fleet->dm(), vehicle); }

private slots:
    // The tests only read (the one that writes rolls back), so one database serves them all.
    void initTestCase()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        exec("INSERT INTO ARAC (ID, PLAKA) VALUES (2, '06 XYZ 02')");
        const QStringList positions{"ÖN SOL", "ÖN SAĞ", "ARKA SOL DIŞ", "ARKA SOL İÇ", "ARKA SAĞ İÇ", "ARKA SAĞ DIŞ"};
        for (int i = 0; i < positions.size(); ++i)
            exec(QString(
                     "INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (%1, 1, '%2', 1, 'S%1')")
                     .arg(10 + i)
                     .arg(positions[i]));
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (16, 1, 'STEPNE', 0, 'S16')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (20, 2, 'ÖN SOL', 1, 'S20')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, STOK_DURUM, SERI_NO) VALUES (21, 2, 'ÖN SAĞ', 1, 'S21')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (1, 1, '2024-03-01')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (2, 1, '2024-02-01')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (3, 1, '2024-03-01')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (4, 1, NULL)");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (5, 2, '2024-04-01')");
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (7, 2, '2024-04-01')");
        // Tyre 11: slip 2 was made after slip 1 but is dated earlier.
        line(100, 1, 11, "7.5");
        line(101, 2, 11, "9.0");
        // Tyre 12: two slips of one day; the later line counts.
        line(102, 1, 12, "6.0");
        line(103, 3, 12, "5.25");
        // Tyre 13: the last slip left its depth empty.
        line(104, 1, 13, "2.8");
        line(105, 3, 13, "NULL");
        // Tyre 14: a slip without a date is older than any dated one.
        line(106, 4, 14, "3.0");
        line(107, 2, 14, "4.1");
        // Tyre 15: only a slip without a date.
        line(108, 4, 15, "1.2");
        // Tyre 16 (in the warehouse) and tyre 20 (vehicle 2), measured after everything else.
        line(109, 5, 16, "8.8");
        line(110, 5, 20, "8.9");
        // Tyre 21: two slips of one day typed out of order; the higher km is the later reading,
        // as the analysis takes it.
        line(112, 5, 21, "6.0", "52000");
        line(113, 7, 21, "7.0", "51000");
        // Tyre 10 has never been measured.
        m_fleet->dm().Transaction.commitRetaining();
    }

    void cleanupTestCase() { m_fleet.reset(); }

    void listsTheMountedTyresOfTheVehicle()
    {
        QStringList listed;
        for (const MountedTyreDepth &tyre : read(1))
            listed << QString("%1 %2 %3").arg(tyre.tyreId.toString(), tyre.serial, tyre.position);
        QCOMPARE(listed, QStringList({"10 S10 ÖN SOL", "11 S11 ÖN SAĞ", "12 S12 ARKA SOL DIŞ", "13 S13 ARKA SOL İÇ",
                                      "14 S14 ARKA SAĞ İÇ", "15 S15 ARKA SAĞ DIŞ"}));
        QCOMPARE(read(3).size(), 0);
    }

    void takesTheLastMeasuredDepth_data()
    {
        QTest::addColumn<int>("vehicle");
        QTest::addColumn<int>("tyre");
        QTest::addColumn<QString>("depth");
        QTest::newRow("never measured") << 1 << 10 << "none";
        QTest::newRow("the later slip date, not the later slip") << 1 << 11 << "7.50";
        QTest::newRow("the later line of one day") << 1 << 12 << "5.25";
        QTest::newRow("an empty depth passed over") << 1 << 13 << "2.80";
        QTest::newRow("a slip without a date is the oldest") << 1 << 14 << "4.10";
        QTest::newRow("only a slip without a date") << 1 << 15 << "1.20";
        QTest::newRow("another vehicle's tyre") << 2 << 20 << "8.90";
        QTest::newRow("the higher km of one day, before the later line") << 2 << 21 << "6.00";
    }

    void takesTheLastMeasuredDepth()
    {
        QFETCH(int, vehicle);
        QFETCH(int, tyre);
        QFETCH(QString, depth);
        for (const MountedTyreDepth &mounted : read(vehicle)) {
            if (mounted.tyreId.toInt() != tyre)
                continue;
            QCOMPARE(mounted.depth ? QString::number(*mounted.depth, 'f', 2) : QString("none"), depth);
            return;
        }
        QFAIL("tyre not listed");
    }

    // A slip typed but not yet confirmed shows at once: the tab reads in the form's transaction.
    void seesALineNotYetCommitted()
    {
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (6, 1, '2024-05-01')");
        line(111, 6, 10, "6.4");
        const QList<MountedTyreDepth> tyres = read(1);
        QCOMPARE(tyres.first().tyreId.toInt(), 10);
        QVERIFY(tyres.first().depth);
        QCOMPARE(*tyres.first().depth, 6.4);
        m_fleet->dm().Transaction.rollbackRetaining();
        QVERIFY(!read(1).first().depth);
    }
};

QTEST_GUILESS_MAIN(TestMountedTyreDepths)
#include "tst_mounted_tyre_depths.moc"
