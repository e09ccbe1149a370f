/*
 * Tests the tyre copy command against a fresh fleet fixture per test. Copying the selected
 * warehouse tyre posts a new LASTIK row that takes exactly the columns in kCopiedColumns and
 * leaves the identity, counter and placement columns null. The card's buttons then commit the copy
 * or withdraw it. init seeds a fully filled tyre 5 and a sparse tyre 6, and restarts the generator
 * so the copy's key is predictable. readTyreCopy is also checked directly on a hand-built select,
 * for text widths, dates and a missing column.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tests/support/widgets/form_test.h"
#include "tyres/forms/tyre_card.h"
#include "tyres/tyre_copy.h"
#include "ui/messages.h"

#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;

// Warehouse tyre 5 with every column filled and tyre 6 beside it.
class TestTyreCopy : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into m_fleet. cleanup nulls it before resetting the fixture, so no pointer outlives
    // the module it refers to.
    db::FleetModule *m_dm = nullptr;

    // Runs the query in the module's own transaction, so it also sees rows that are posted but not
    // committed. committed() reports only committed data, and the test relies on that difference.
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }
    int committedCount(const QString &sql) { return m_fleet->committed(sql).toInt(); }

    // Collects the IDs the inventory dataset holds, in its row order, so the list can be compared
    // before and after a copy.
    QList<qint64> inventoryIds()
    {
        QList<qint64> ids;
        db::Dataset &inventory = m_dm->Tbl_Lastik_Envanter;
        const int field = inventory.fieldIndex("ID");
        for (int row = 0; row < inventory.recordCount(); ++row)
            ids << inventory.value(row, field).toLongLong();
        return ids;
    }

    // Opens the card on the copy, as the command does, and presses one of its buttons.
    void finishCardWith(const QString &buttonText)
    {
        TyreCard card(*m_dm, TyreCardMode::ShowCurrent, nullptr);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // Clicks every push button whose text matches exactly. A text that matches nothing leaves
        // the card open and fails the visibility check.
        for (QPushButton *button : card.findChildren<QPushButton *>()) {
            if (button->text() == buttonText)
                button->click();
        }
        QVERIFY(!card.isVisible());
    }

private slots:
    // clearAnswers here pairs with verifyAnswersUsed in cleanup. Restarting GEN_LASTIK_ID at 100
    // makes the first copy take ID 101. commitRetaining makes the seed rows visible to
    // committed().
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, MARKA, MODEL, EBAT, DESEN, TIP, TAHMINI_OMUR_KM, SERI_NO, "
                      "DOT_NO, GARANTI_BITIS_TARIHI, GARANTI_BITIS_KM, SATINALMA_TARIHI, SATINALMA_FIRMA, "
                      "FIRMA_TEL, FIYAT, ACIKLAMA, POZISYON, DURUM, STOK_DURUM, KM, MOTOR_SAAT, UYARI_KM, "
                      "UYARI_MOTOR_SAAT) VALUES (5, 7, 'MICHELIN', 'XZA2', '315/80 R22.5', "
                      "RPAD('DESEN-', 50, 'Ş'), 'ÇEKER', 120000, 'SN-5', 'DOT-5', '2026-06-30', 150000, "
                      "'2024-01-15', 'Öztürk Lastik', '(212)555-0101', 8750.25, 'stok sayımı', 'ARKA SOL', "
                      "2, 0, 4500, 120, 100000, 5000)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (6, 'SN-6', 0, 0)");
        m_fleet->exec("ALTER SEQUENCE GEN_LASTIK_ID RESTART WITH 100");
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        verifyAnswersUsed();
        m_dm = nullptr;
        m_fleet.reset();
    }

    void aCopyTakesTheFifteenColumnsAndNothingElse()
    {
        // Loads the list for stock state 0, which both seeded tyres carry.
        loadInventory(*m_dm, 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 5));
        QCOMPARE(copySelectedTyre(*m_dm), CopyOutcome::Copied);

        db::Dataset &kart = m_dm->Tbl_Lastik_Kart;
        QCOMPARE(kart.fieldByName("ID").asInteger(), 101);
        QCOMPARE(kart.state(), db::DatasetState::Browse);
        for (db::Dataset *lookup : tyreCardLookups(*m_dm))
            QVERIFY(lookup->isActive());
        // Posted, not committed.
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK WHERE ID = 101").toInt(), 1);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID = 101"), 0);

        // Self-join that counts 1 only when copy 101 and source 5 agree on one column. SQL
        // equality is not true on nulls, so each copied column must be filled in tyre 5, which is
        // why the seed fills them all.
        const QString same = "SELECT COUNT(*) FROM LASTIK c JOIN LASTIK s ON s.ID = 5 WHERE c.ID = 101";
        for (const CopiedColumn &column : kCopiedColumns) {
            const QString name = QString::fromLatin1(column.name);
            QVERIFY2(own(same + " AND c." + name + " = s." + name).toInt() == 1, qPrintable(name));
        }
        // Tyre 5 holds a value in every one of these columns, so a null on the copy proves the
        // column was not carried over.
        for (const char *column :
             {"SERI_NO", "DOT_NO", "KM", "MOTOR_SAAT", "UYARI_KM", "UYARI_MOTOR_SAAT", "ARAC_ID", "POZISYON"})
            QVERIFY2(own(QString("SELECT %1 FROM LASTIK WHERE ID = 101").arg(column)).isNull(), column);

        // DURUM 2 and STOK_DURUM 0 are tyre 5's values. After saving, the list is reloaded with
        // 101 after 5 and 6 and positioned on it.
        finishCardWith("Kaydet");
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE ID = 101 AND DURUM = 2 AND STOK_DURUM = 0"), 1);
        QCOMPARE(inventoryIds(), (QList<qint64>{5, 6, 101}));
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 101);
    }

    // Copies tyre 6 and cancels. The list and its current row must end as they were, and a later
    // commit must not store the copy.
    void vazgecAfterACopyLeavesTheInventoryAsItWas()
    {
        loadInventory(*m_dm, 0);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 6));
        const QList<qint64> before = inventoryIds();
        QCOMPARE(copySelectedTyre(*m_dm), CopyOutcome::Copied);
        finishCardWith("Vazgeç");

        // Two rows even in the own transaction means the posted copy was removed, not just left
        // uncommitted.
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK").toInt(), 2);
        QCOMPARE(inventoryIds(), before);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 6);
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
    }

    void nothingIsCopiedFromAnEmptyList()
    {
        // Stock state 4 lists neither seeded tyre, so there is no current record. The command
        // returns NoRecord without opening the card dataset or writing a row.
        loadInventory(*m_dm, 4);
        QCOMPARE(copySelectedTyre(*m_dm), CopyOutcome::NoRecord);
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK").toInt(), 2);
    }

    // LASTIK's own columns are no wider than the staging fields and hold dates without time,
    // so a longer text or a time of day can only come from another select.
    void stagingCutsTextsAndDropsTheTimeOfDay()
    {
        db::Dataset source(m_dm->Transaction, "source");
        // Selects from Firebird's one-row RDB$DATABASE, so the source has exactly one record. Its
        // columns carry LASTIK's names so readTyreCopy can find them.
        source.define("SELECT RPAD('M', 120, 'ı') AS MARKA, 'X1' AS MODEL, 'E' AS EBAT, "
                      "RPAD('D', 60, 'ğ') AS DESEN, 'T' AS TIP, CAST(1234.5 AS DOUBLE PRECISION) AS TAHMINI_OMUR_KM, "
                      "CAST('2025-03-15 14:30:00' AS TIMESTAMP) AS GARANTI_BITIS_TARIHI, "
                      "CAST(NULL AS DOUBLE PRECISION) AS GARANTI_BITIS_KM, "
                      "CAST('2024-01-02 23:59:59' AS TIMESTAMP) AS SATINALMA_TARIHI, "
                      "RPAD('F', 200, 'ş') AS SATINALMA_FIRMA, '(212)555-0101 dahili 12' AS FIRMA_TEL, "
                      "CAST(99.5 AS DOUBLE PRECISION) AS FIYAT, RPAD('A', 300, 'ü') AS ACIKLAMA, "
                      "1 AS DURUM, CAST(NULL AS INTEGER) AS STOK_DURUM FROM RDB$DATABASE");
        source.open();
        const TyreCopyRecord copy = readTyreCopy(source);

        // Widths traced: MARKA's 120 characters cut to 100 leave "M" and 99 padding characters.
        // DESEN goes 60→50, SATINALMA_FIRMA 200→150, ACIKLAMA 300→250, and the 23-character phone
        // keeps its first 20.
        QCOMPARE(copy.value("MARKA").toString(), "M" + QString(99, u'ı'));
        QCOMPARE(copy.value("DESEN").toString().size(), 50);
        QCOMPARE(copy.value("SATINALMA_FIRMA").toString().size(), 150);
        QCOMPARE(copy.value("FIRMA_TEL").toString(), QString("(212)555-0101 dahili"));
        QCOMPARE(copy.value("ACIKLAMA").toString().size(), 250);
        QCOMPARE(copy.value("MODEL").toString(), QString("X1"));
        // Only the date is kept: 14:30 and 23:59:59 are both dropped without moving the day
        // forward.
        QCOMPARE(copy.value("GARANTI_BITIS_TARIHI"), QVariant(QDate(2025, 3, 15)));
        QCOMPARE(copy.value("SATINALMA_TARIHI"), QVariant(QDate(2024, 1, 2)));
        QCOMPARE(copy.value("TAHMINI_OMUR_KM").toDouble(), 1234.5);
        QCOMPARE(copy.value("FIYAT").toDouble(), 99.5);
        QVERIFY(copy.value("GARANTI_BITIS_KM").isNull()); // no value is not 0
        QVERIFY(copy.value("STOK_DURUM").isNull());
        QCOMPARE(copy.value("DURUM").toInt(), 1);
        // SERI_NO is not a copied column, so the record has no entry for it and gives an invalid
        // QVariant. A copied column that is empty gives a null one.
        QVERIFY(!copy.value("SERI_NO").isValid());

        // A select without one of the columns cannot be copied from.
        db::Dataset narrow(m_dm->Transaction, "narrow");
        narrow.define("SELECT ID, MARKA FROM LASTIK");
        narrow.open();
        // narrow lacks most copied columns, so reading it throws DbError rather than returning a
        // partial record.
        QVERIFY_THROWS_EXCEPTION(db::DbError, readTyreCopy(narrow));
    }
};

// The full main rather than the GUI-less one, because the card is a widget that must be shown.
QTEST_MAIN(TestTyreCopy)
#include "tst_tyre_copy.moc"
