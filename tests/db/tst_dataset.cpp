/*
 * Tests Dataset through the datasets of a FleetModule over a fresh FleetFixture database. init
 * seeds two vehicles, four tyres and five history rows, sets each generator to the highest seeded
 * key and commits retaining. exec and scalar work inside the module's transaction, so scalar sees
 * rows that are posted but not committed; committed() reads only what is committed. The tests
 * cover walking and fields, the written insert, update and delete, master–detail following, select
 * rewriting, opening in slices and in-memory records.
 */
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "db/stepwise_opening.h"
#include "tests/support/fleet_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace pelvo::db;

// The fleet module over a fresh database holding two vehicles: vehicle 1 with tyres on two
// positions, one tyre of its in the warehouse (still naming it), vehicle 2 with one tyre.
class TestDataset : public QObject {
    Q_OBJECT
    std::unique_ptr<pelvo::test::FleetFixture> m_fleet;
    // Points into m_fleet; cleared before m_fleet is reset.
    FleetModule *m_dm = nullptr;

    void exec(const QString &sql) { m_fleet->exec(sql); }
    QVariant scalar(const QString &sql) { return m_fleet->scalar(sql); }
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }

    // Collects the ID column of every held row, in held order, by row index through value().
    QList<qint64> ids(Dataset &dataset)
    {
        QList<qint64> result;
        for (int row = 0; row < dataset.recordCount(); ++row)
            result << dataset.value(row, dataset.fieldIndex("ID")).toLongLong();
        return result;
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<pelvo::test::FleetFixture>();
        m_dm = &m_fleet->dm();
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (1, '34 ABC 01', 'MERCEDES')");
        exec("INSERT INTO ARAC (ID, PLAKA, MARKA) VALUES (2, '06 XY 99', 'MAN')");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, SERI_NO, POZISYON, STOK_DURUM, DURUM) VALUES (10, 1, 'S10', 'ÖN SOL', "
             "1, 0)");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, SERI_NO, POZISYON, STOK_DURUM, DURUM) VALUES (11, 1, 'S11', 'ÖN SAĞ', "
             "1, 1)");
        exec(
            "INSERT INTO LASTIK (ID, ARAC_ID, SERI_NO, POZISYON, STOK_DURUM, DURUM) VALUES (12, 1, 'S12', NULL, 0, 1)");
        exec("INSERT INTO LASTIK (ID, ARAC_ID, SERI_NO, POZISYON, STOK_DURUM, DURUM) VALUES (20, 2, 'S20', 'ÖN SOL', "
             "1, 0)");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (100, 10, 1, "
             "'2024-01-05', 'A')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (101, 10, 1, "
             "'2024-03-01', 'B')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (102, 11, 1, "
             "'2023-06-01', 'C')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (103, 12, 1, "
             "'2022-02-02', 'D')");
        exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (104, 20, 2, "
             "'2024-02-02', 'E')");
        // The generators start at the highest seeded keys, so the next tyre drawn gets 21 (20 +
        // 1).
        exec("SET GENERATOR GEN_ARAC_ID TO 2");
        exec("SET GENERATOR GEN_LASTIK_ID TO 20");
        exec("SET GENERATOR GEN_LASTIK_HAREKET_ID TO 104");
        // Committed so that committed() sees the seed data too.
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    void walkingAndFieldsFollowTheHeldRows()
    {
        Dataset &list = m_dm->Tbl_Arac_Liste;
        QCOMPARE(list.recordCount(), 0); // closed
        list.open();
        QCOMPARE(list.recordCount(), 2);
        // Field names match whatever their case ("plaka", "Id"); an unknown name throws DbError.
        QCOMPARE(list.fieldByName("plaka").asString(), QString("34 ABC 01"));
        QCOMPARE(list.fieldByName("Id").asInteger(), 1);
        QVERIFY(list.fieldByName("KM").isNull());
        QVERIFY_THROWS_EXCEPTION(DbError, list.fieldByName("NO_SUCH_FIELD"));
        QStringList plates;
        // Walks first to eof in select order: vehicle 1, then vehicle 2.
        for (list.first(); !list.eof(); list.next())
            plates << list.fieldByName("PLAKA").asString();
        QCOMPARE(plates, QStringList({"34 ABC 01", "06 XY 99"}));
        QVERIFY(list.locate("MARKA", "MAN"));
        QCOMPARE(list.currentRow(), 1);
        // A failed locate leaves the current row where it was (still 1).
        QVERIFY(!list.locate("MARKA", "man")); // whole value, case-sensitive
        QCOMPARE(list.currentRow(), 1);
        QVERIFY(list.locate("ID", 1));
        QCOMPARE(list.currentRow(), 0);
        list.close();
        QCOMPARE(list.recordCount(), 0);
    }

    void insertPostsEveryColumnAndDrawsTheKeyAtOnce()
    {
        Dataset &card = m_dm->Tbl_Lastik_Kart;
        card.open();
        card.append();
        // The key is drawn at append: generator 20 + 1 = 21.
        QCOMPARE(card.fieldByName("ID").asInteger(), 21); // drawn before anything is posted
        card.fieldByName("SERI_NO").setAsString("YENİ-1");
        // Text is parsed with ',' as the thousands separator and '.' as the decimal point, and
        // dates as day.month.year. Text that is not a number throws (see the last line).
        card.fieldByName("FIYAT").setAsString("1,250.75");
        card.fieldByName("SATINALMA_TARIHI").setAsString("15.03.2024");
        card.post();
        QCOMPARE(scalar("SELECT SERI_NO FROM LASTIK WHERE ID = 21").toString(), QString("YENİ-1"));
        QCOMPARE(scalar("SELECT FIYAT FROM LASTIK WHERE ID = 21").toDouble(), 1250.75);
        QCOMPARE(scalar("SELECT SATINALMA_TARIHI FROM LASTIK WHERE ID = 21").toDate(), QDate(2024, 3, 15));
        // The stored row, defaults included, is what the dataset now holds.
        QCOMPARE(card.fieldByName("STOK_DURUM").asInteger(), 0);
        QCOMPARE(card.fieldByName("DURUM").asInteger(), 0);
        // Posted but not committed: another workstation does not see it yet.
        QVERIFY(committed("SELECT SERI_NO FROM LASTIK WHERE ID = 21").isNull());
        QVERIFY_THROWS_EXCEPTION(DbError, card.fieldByName("FIYAT").setAsString("on iki"));
    }

    void keyIsNotReusedAfterCancelOrRollback()
    {
        Dataset &card = m_dm->Tbl_Lastik_Kart;
        card.open();
        const int before = card.recordCount();
        card.append();
        QCOMPARE(card.fieldByName("ID").asInteger(), 21);
        // Cancel does not give back key 21, so the next append draws 22. A rollback does not give
        // back 22 either, so the next draw is 23.
        card.cancel();
        QCOMPARE(card.recordCount(), before);
        card.append();
        QCOMPARE(card.fieldByName("ID").asInteger(), 22);
        card.post();
        m_dm->Transaction.rollbackRetaining();
        QVERIFY(scalar("SELECT ID FROM LASTIK WHERE ID = 22").isNull());
        card.append();
        QCOMPARE(card.fieldByName("ID").asInteger(), 23);
    }

    void updateWritesOnlyTheTablesOwnColumns()
    {
        Dataset &history = m_dm->Tbl_ALastik_Hareket;
        // Tbl_ALastik_Hareket follows Tbl_Arac_Lastik, which follows Tbl_Arac_Liste (see
        // detailsFollowTheirMaster), so the masters are opened first to give history a row.
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        history.open();
        QCOMPARE(history.fieldByName("PLAKA").asString(), QString("34 ABC 01"));
        history.edit();
        history.fieldByName("PLAKA").setAsString("CHANGED"); // joined from ARAC: never written
        history.fieldByName("ACIKLAMA").setAsString("düzeltildi");
        history.post();
        // The ID is read after post, from the row the dataset now holds.
        const qint64 id = history.fieldByName("ID").asInteger();
        QCOMPARE(scalar(QString("SELECT ACIKLAMA FROM LASTIK_HAREKET WHERE ID = %1").arg(id)).toString(),
                 QString("düzeltildi"));
        QCOMPARE(scalar("SELECT PLAKA FROM ARAC WHERE ID = 1").toString(), QString("34 ABC 01"));
        // Refresh re-reads the row through the designed select, joined values included.
        history.refresh();
        QCOMPARE(history.fieldByName("PLAKA").asString(), QString("34 ABC 01"));
        QCOMPARE(history.fieldByName("ACIKLAMA").asString(), QString("düzeltildi"));
    }

    void deleteAndRefreshAddressTheRowByItsKey()
    {
        Dataset &tyres = m_dm->Tbl_Arac_Lastik;
        m_dm->Tbl_Arac_Liste.open();
        tyres.open();
        QCOMPARE(ids(tyres), QList<qint64>({10, 11}));
        // Another change to the row, made behind the dataset's back, shows after refresh.
        exec("UPDATE LASTIK SET SERI_NO = 'S11-B' WHERE ID = 11");
        tyres.moveTo(1);
        tyres.refresh();
        QCOMPARE(tyres.fieldByName("SERI_NO").asString(), QString("S11-B"));
        // A row that no longer answers the select (moved to the warehouse) leaves the list.
        exec("UPDATE LASTIK SET STOK_DURUM = 0 WHERE ID = 11");
        tyres.refresh();
        QCOMPARE(ids(tyres), QList<qint64>({10}));
        tyres.first();
        // Deletes by key: LASTIK goes from four rows to three, and vehicle 2's tyres are
        // untouched.
        tyres.remove();
        QCOMPARE(tyres.recordCount(), 0);
        QVERIFY(scalar("SELECT ID FROM LASTIK WHERE ID = 10").isNull());
        QCOMPARE(scalar("SELECT COUNT(*) FROM LASTIK").toInt(), 3);
    }

    void updatingARowAnotherUserDeletedFails()
    {
        Dataset &card = m_dm->Tbl_Arac_Kart;
        card.open();
        // The row is deleted behind the dataset. locate still finds the copy held in memory, but
        // the post finds no row to update and throws.
        exec("DELETE FROM ARAC WHERE ID = 1");
        QVERIFY(card.locate("ID", 1));
        card.edit();
        card.fieldByName("MARKA").setAsString("VOLVO");
        QVERIFY_THROWS_EXCEPTION(DbError, card.post());
        QCOMPARE(card.state(), DatasetState::Edit); // the typed values are not lost
    }

    void retainingKeepsDatasetsOpen()
    {
        Dataset &list = m_dm->Tbl_Arac_Liste;
        Dataset &card = m_dm->Tbl_Arac_Kart;
        list.open();
        card.open();
        card.append();
        card.fieldByName("PLAKA").setAsString("35 KEPT 1");
        card.post();
        // Commit retaining leaves every dataset open and makes the third vehicle visible to
        // committed().
        m_dm->Transaction.commitRetaining();
        QVERIFY(list.isActive() && card.isActive());
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 3);

        card.append();
        card.fieldByName("PLAKA").setAsString("35 GONE 1");
        card.post();
        // The rollback drops "35 GONE 1" and both datasets stay open. The list was read before
        // either append, so fullRefresh is needed to show the committed third row.
        m_dm->Transaction.rollbackRetaining();
        QVERIFY(list.isActive() && card.isActive());
        QCOMPARE(scalar("SELECT COUNT(*) FROM ARAC").toInt(), 3);
        list.fullRefresh();
        QCOMPARE(list.recordCount(), 3);
    }

    void detailsFollowTheirMaster()
    {
        Dataset &vehicles = m_dm->Tbl_Arac_Liste;
        Dataset &tyres = m_dm->Tbl_Arac_Lastik;
        Dataset &tyreHistory = m_dm->Tbl_ALastik_Hareket;
        Dataset &vehicleHistory = m_dm->Tbl_Lastik_Tarihce;
        vehicles.open();
        tyres.open();
        tyreHistory.open();
        vehicleHistory.open();

        // Only mounted tyres of the current vehicle; the warehouse tyre still naming it is not.
        QCOMPARE(ids(tyres), QList<qint64>({10, 11}));
        QCOMPARE(ids(tyreHistory), QList<qint64>({100, 101}));
        // The vehicle's history includes the warehouse tyre's past, oldest first.
        QCOMPARE(ids(vehicleHistory), QList<qint64>({103, 102, 100, 101}));

        // Row 1 is tyre 11, whose only history row is 102.
        tyres.moveTo(1);
        QCOMPARE(ids(tyreHistory), QList<qint64>({102}));

        QSignalSpy resets(&tyreHistory, &Dataset::reset);
        // Moving to vehicle 2 moves its tyres to 20, and in turn the tyre's history to 104.
        vehicles.next();
        QCOMPARE(ids(tyres), QList<qint64>({20}));
        QCOMPARE(ids(tyreHistory), QList<qint64>({104}));
        QCOMPARE(ids(vehicleHistory), QList<qint64>({104}));
        QCOMPARE(resets.count(), 1); // one re-read per move, not one per announcement

        // A closed detail does not follow; it reads its master's row when opened.
        tyreHistory.close();
        vehicles.first();
        QCOMPARE(tyreHistory.recordCount(), 0);
        tyreHistory.open();
        QCOMPARE(ids(tyreHistory), QList<qint64>({100, 101}));

        // No master row: no detail rows.
        vehicles.close();
        QVERIFY(tyres.isActive());
        QCOMPARE(tyres.recordCount(), 0);
        QCOMPARE(tyreHistory.recordCount(), 0);
    }

    void selectRewritingChangesOnlyWhatIsRead()
    {
        Dataset &inventory = m_dm->Tbl_Lastik_Envanter;
        // The dataset is closed before its select is replaced line by line. Parameters are set by
        // position (0 is SD) and by name, and are then prepared.
        inventory.close();
        inventory.clearSelect();
        inventory.addSelectLine("select lastik.*, arac.plaka from lastik");
        inventory.addSelectLine("left join arac on (lastik.arac_id = arac.id)");
        inventory.addSelectLine("where stok_durum = :SD and lastik.durum = :D");
        inventory.setParameter(0, 1);
        inventory.setParameter("D", 0);
        inventory.prepare();
        inventory.open();
        // Mounted tyres with durum 0: 10 and 20. Tyre 11 has durum 1.
        QCOMPARE(ids(inventory), QList<qint64>({10, 20}));
        QCOMPARE(inventory.fieldByName("PLAKA").asString(), QString("34 ABC 01"));
        // The written statements stay as designed: the row can still be edited.
        inventory.edit();
        inventory.fieldByName("ACIKLAMA").setAsString("kontrol edildi");
        inventory.post();
        QCOMPARE(scalar("SELECT ACIKLAMA FROM LASTIK WHERE ID = 10").toString(), QString("kontrol edildi"));
    }

    void theLinesOwnVehicleIsWrittenFromTheSecondAracId()
    {
        // The slip and its line each carry an ARAC_ID, with different values (1 and 2), so the
        // report holds the line's value as ARAC_ID1.
        exec("INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (1, 1, '2024-05-05')");
        exec("INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, LASTIK_ID, DERINLIK, ARAC_ID) VALUES (1, 1, 10, 7.5, 2)");
        Dataset &report = m_dm->Tbl_Olcum_Rapor;
        report.open();
        QCOMPARE(report.fieldByName("ARAC_ID").asInteger(), 1);  // the slip's
        QCOMPARE(report.fieldByName("ARAC_ID1").asInteger(), 2); // the line's own
        report.edit();
        report.fieldByName("DERINLIK").setAsFloat(6.25);
        // The update writes the line's ARAC_ID from ARAC_ID1, so 2 is kept rather than overwritten
        // by the slip's 1.
        report.post();
        QCOMPARE(scalar("SELECT DERINLIK FROM LASTIK_OLCUM WHERE ID = 1").toDouble(), 6.25);
        QCOMPARE(scalar("SELECT ARAC_ID FROM LASTIK_OLCUM WHERE ID = 1").toInt(), 2);
        // Removing the report row deletes only the line; the slip remains.
        report.remove();
        QCOMPARE(scalar("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), 0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM OLCUM_FIS").toInt(), 1);
    }

    void disconnectCommitsWhatIsPending()
    {
        const QString path = m_dm->Database.databasePath();
        Dataset &card = m_dm->Tbl_Arac_Kart;
        card.open();
        card.append();
        card.fieldByName("PLAKA").setAsString("16 END 16");
        card.post();
        // Disconnecting commits the pending post and closes the datasets.
        m_dm->Database.disconnect();
        QVERIFY(!card.isActive());
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '16 END 16'").toInt(), 1);
    }

    // Editors take their width from here: in characters, whatever the bytes on the wire.
    void textFieldsKnowTheCharactersTheyHold_data()
    {
        // maxLength is the declared length in characters for every character set; a text blob and
        // a number report 0.
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("UTF8 VARCHAR") << "U VARCHAR(50)" << 50;
        QTest::newRow("UTF8 CHAR") << "C CHAR(10)" << 10;
        QTest::newRow("UNICODE_FSS") << "F VARCHAR(15) CHARACTER SET UNICODE_FSS" << 15;
        QTest::newRow("OCTETS") << "O VARCHAR(20) CHARACTER SET OCTETS" << 20;
        QTest::newRow("NONE") << "N CHAR(7) CHARACTER SET NONE" << 7;
        QTest::newRow("text blob") << "B BLOB SUB_TYPE TEXT" << 0;
        QTest::newRow("number") << "P NUMERIC(15,2)" << 0;
    }

    void textFieldsKnowTheCharactersTheyHold()
    {
        QFETCH(QString, column);
        QFETCH(int, maxLength);
        exec("CREATE TABLE WIDTHS (ID INTEGER, " + column + ")");
        m_dm->Transaction.commitRetaining();
        // A dataset made here, on the module's transaction, over the table just created.
        Dataset widths(m_dm->Transaction, "Widths");
        widths.define("SELECT * FROM WIDTHS");
        widths.open();
        QCOMPARE(widths.fieldInfo(1).maxLength, maxLength);
        // Column 0 is the INTEGER ID, which has no width.
        QCOMPARE(widths.fieldInfo(0).maxLength, 0);
    }

    void openingInStepsHoldsTheFirstRowsThenTheRest_data()
    {
        QTest::addColumn<QString>("between"); // what happens while rows are still on the server
        QTest::newRow("nothing") << "";
        QTest::newRow("commit retaining") << "commit";
        QTest::newRow("rollback retaining") << "rollback";
    }

    // The rows come in date order, a slice at a time, each slice announced once; a commit
    // or rollback that keeps the transaction's context keeps the cursor too.
    void openingInStepsHoldsTheFirstRowsThenTheRest()
    {
        QFETCH(QString, between);
        Dataset &list = m_dm->Tbl_LH;
        QSignalSpy appended(&list, &Dataset::rowsAppended);
        // Only the first two rows by date are held (103 from 2022, 102 from 2023); the rest wait
        // on the open cursor.
        list.openFirstRows(2);
        QVERIFY(list.isActive());
        QVERIFY(list.isFetching());
        QCOMPARE(ids(list), QList<qint64>({103, 102}));
        QCOMPARE(list.currentRow(), 0);
        if (between == "commit")
            m_dm->Transaction.commitRetaining();
        else if (between == "rollback")
            m_dm->Transaction.rollbackRetaining();

        // fetchMoreRows returns true while rows remain: after two slices 4 rows are held and 101
        // is still to come.
        QVERIFY(list.fetchMoreRows(2));
        QCOMPARE(ids(list), QList<qint64>({103, 102, 100, 104}));
        // Only one row was left, so the fetch ends and returns false; later calls also return
        // false.
        QVERIFY(!list.fetchMoreRows(2));
        QCOMPARE(ids(list), QList<qint64>({103, 102, 100, 104, 101}));
        QVERIFY(!list.isFetching());
        QVERIFY(!list.fetchMoreRows(2));
        QCOMPARE(appended.size(), 2);
        // Each announcement gives the first new index and the count: {2,2}, then {4,1}.
        QCOMPARE(appended[0], QVariantList({2, 2}));
        QCOMPARE(appended[1], QVariantList({4, 1}));
        QCOMPARE(list.currentRow(), 0);
    }

    // Closing or reading the list again drops what was still to come; the next reading is whole.
    void rowsNotFetchedAreDroppedByCloseAndReread()
    {
        Dataset &list = m_dm->Tbl_LH;
        list.openFirstRows(1);
        // close ends the pending fetch.
        list.close();
        QVERIFY(!list.isFetching());
        QVERIFY(!list.fetchMoreRows(10));
        list.openFirstRows(3);
        // fullRefresh reads all 5 rows at once and ends the fetch.
        list.fullRefresh();
        QVERIFY(!list.isFetching());
        QCOMPARE(list.recordCount(), 5);
        list.close();
        // A slice larger than the 5 rows available finishes the opening at once.
        list.openFirstRows(10);
        QVERIFY(!list.isFetching());
        QCOMPARE(list.recordCount(), 5);
    }

    // From the event loop, slice by slice, with the count of rows held after each; finish()
    // reads the rest at once.
    void stepwiseOpeningFromTheEventLoop()
    {
        Dataset &list = m_dm->Tbl_LH;
        StepwiseOpening opening(list);
        QSignalSpy progressed(&opening, &StepwiseOpening::progressed);
        QSignalSpy finished(&opening, &StepwiseOpening::finished);
        // start reads the first slice at once and reports progress once. The remaining slices come
        // from the event loop until all 5 rows are held, with one finished signal.
        opening.start(2);
        QVERIFY(opening.isRunning());
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(progressed.size(), 1);
        QVERIFY(finished.isEmpty());
        while (opening.isRunning())
            QCoreApplication::processEvents();
        QCOMPARE(list.recordCount(), 5);
        QCOMPARE(progressed.last().first().toInt(), 5);
        QCOMPARE(finished.size(), 1);

        // Starting again restarts from the first slice; finish() then reads the rest and emits
        // finished a second time.
        opening.start(1);
        QCOMPARE(list.recordCount(), 1);
        opening.finish();
        QVERIFY(!opening.isRunning());
        QCOMPARE(list.recordCount(), 5);
        QCOMPARE(finished.size(), 2);
    }

    // Held in memory only: with no connection at all, any statement would fail.
    void anInMemoryRecordKeepsItsRowWithoutTheDatabase()
    {
        // A connection that is never opened; the transaction built on it must stay inactive
        // throughout.
        Connection unconnected;
        Transaction transaction(unconnected);
        Dataset record(transaction, "Tbl_LHareket");
        // Fields are declared directly: kind and maxLength, with a string kind assumed when none
        // is given.
        record.defineInMemory({{.name = "TARIH", .kind = FieldKind::Date},
                               {.name = "UNVANI", .maxLength = 100},
                               {.name = "MALIYET", .kind = FieldKind::Float}});
        record.open();
        QCOMPARE(record.recordCount(), 0);
        QCOMPARE(record.fieldInfo(record.fieldIndex("UNVANI")).maxLength, 100);
        record.append();
        record.fieldByName("TARIH").setAsDate(QDate(2025, 3, 14));
        record.post();
        record.edit();
        record.fieldByName("UNVANI").setAsString("Kaya Lastik");
        record.fieldByName("MALIYET").setAsFloat(99.5);
        record.post();
        record.edit();
        record.fieldByName("UNVANI").setAsString("dropped");
        record.cancel();
        record.refresh();
        // Neither refresh reads anything, so the single row and its posted values survive.
        record.fullRefresh();
        QCOMPARE(record.recordCount(), 1);
        QCOMPARE(record.fieldByName("TARIH").asDate(), QDate(2025, 3, 14));
        QCOMPARE(record.fieldByName("UNVANI").asString(), QString("Kaya Lastik"));
        QCOMPARE(record.fieldByName("MALIYET").asFloat(), 99.5);
        // Emptied by closing: each fill starts from no row.
        record.close();
        record.open();
        QCOMPARE(record.recordCount(), 0);
        QVERIFY(!transaction.isActive());
    }

    void everyDatasetOfTheModuleOpens()
    {
        const QList<Dataset *> all = m_dm->datasets();
        // The module holds 22 datasets, and every one must open against the seeded schema.
        QCOMPARE(all.size(), 22);
        for (Dataset *dataset : all) {
            dataset->open();
            QVERIFY2(dataset->isActive(), qPrintable(dataset->name()));
        }
        // Named parameters in a free statement. fetch() returns true when a row matches: tyre 11
        // of vehicle 1, mounted at ÖN SAĞ. No tyre matches ARKA SOL.
        m_dm->Tbl_Sorgu.setSql("SELECT * FROM LASTIK\n WHERE ARAC_ID=:Id_No AND STOK_DURUM=:SD and pozisyon=:Pzs");
        m_dm->Tbl_Sorgu.setParameter("Id_No", 1);
        m_dm->Tbl_Sorgu.setParameter("SD", 1);
        m_dm->Tbl_Sorgu.setParameter("Pzs", QString("ÖN SAĞ"));
        m_dm->Tbl_Sorgu.execute();
        QVERIFY(m_dm->Tbl_Sorgu.fetch());
        m_dm->Tbl_Sorgu.setParameter("Pzs", QString("ARKA SOL"));
        m_dm->Tbl_Sorgu.execute();
        QVERIFY(!m_dm->Tbl_Sorgu.fetch());
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
