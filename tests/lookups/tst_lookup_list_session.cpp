/*
 * Tests LookupListSession without the form, once for every lookup list where the data allow it. A
 * session opens on the fixture's data module. add, removeCurrent and edits on its dataset reach
 * the module's transaction straight away; save() commits them and cancel() withdraws them. names()
 * reads what the session's dataset shows, while committedNames() reads what another reader sees,
 * and comparing the two separates posted work from saved work. init builds a fresh fixture for
 * each test, and fill() seeds the list under test.
 */
#include "db/fleet_module.h"
#include "lookups/lookup_list_session.h"
#include "tests/support/fleet_fixture.h"

#include <QTest>

using namespace pelvo;
using lookups::LookupList;
using lookups::LookupListSession;

Q_DECLARE_METATYPE(LookupList)

// Each list with two committed entries whose keys run against the alphabet, so that the
// order read shows which one the list follows.
class TestLookupListSession : public QObject {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into m_fleet and is cleared before the fixture is destroyed.
    db::FleetModule *m_dm = nullptr;

    // The table and name column come from lookupTable, so each test runs unchanged for every list.
    static QString table(LookupList list) { return lookups::lookupTable(list).table; }
    static QString nameField(LookupList list) { return lookups::lookupTable(list).nameField; }

    QStringList names(LookupListSession &session)
    {
        db::Dataset &dataset = session.dataset();
        // The field index is looked up once, and rows are read in the dataset's own order.
        const int field = dataset.fieldIndex(session.nameField());
        QStringList shown;
        for (int row = 0; row < dataset.recordCount(); ++row)
            shown << dataset.value(row, field).toString();
        return shown;
    }
    // Names as another workstation reads them, in key order; an empty name reads "".
    QStringList committedNames(LookupList list)
    {
        QStringList shown;
        // One query per row: ROWS n TO n returns the n-th row by ID, counted from 1, hence row +
        // 1.
        const int count = m_fleet->committed(QString("SELECT COUNT(*) FROM %1").arg(table(list))).toInt();
        for (int row = 0; row < count; ++row)
            shown << m_fleet
                         ->committed(QString("SELECT COALESCE(%1, '') FROM %2 ORDER BY ID ROWS %3 TO %3")
                                         .arg(nameField(list), table(list))
                                         .arg(row + 1))
                         .toString();
        return shown;
    }
    static void eachList()
    {
        QTest::addColumn<LookupList>("list");
        // One data row per entry of kLookupLists, named after its table.
        for (LookupList list : lookups::kLookupLists)
            QTest::newRow(qPrintable(table(list))) << list;
    }
    void fill(LookupList list)
    {
        // ALFA gets key 2 and ZEBRA key 1, so key order reads ZEBRA, ALFA.
        m_fleet->exec(QString("INSERT INTO %1 (ID, %2) VALUES (2, 'ALFA')").arg(table(list), nameField(list)));
        m_fleet->exec(QString("INSERT INTO %1 (ID, %2) VALUES (1, 'ZEBRA')").arg(table(list), nameField(list)));
        // With the generator at 2, the first added row gets key 3.
        m_fleet->exec(QString("SET GENERATOR GEN_%1_ID TO 2").arg(table(list)));
        // Committed so that cancel() cannot remove the seed rows and committedNames() can see
        // them.
        m_dm->Transaction.commitRetaining();
    }

private slots:
    void init()
    {
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
    }

    void cleanup()
    {
        m_dm = nullptr;
        m_fleet.reset();
    }

    // Two adds, "Kaydet" without typing: two committed rows with new keys and empty names,
    // after the entries that were there, which stay in key order.
    void addTwiceThenSaveLeavesTwoEmptyRows_data() { eachList(); }
    void addTwiceThenSaveLeavesTwoEmptyRows()
    {
        QFETCH(LookupList, list);
        fill(list);
        LookupListSession session(*m_dm, list);
        session.open();
        QCOMPARE(names(session), QStringList({"ZEBRA", "ALFA"}));
        session.add();
        session.add();
        // The adds are posted at once: the fixture's transaction already holds four rows, and the
        // cursor sits on row 3, counted from 0, which is the second new row.
        QCOMPARE(session.dataset().state(), db::DatasetState::Browse); // posted at once
        QCOMPARE(m_fleet->scalar(QString("SELECT COUNT(*) FROM %1").arg(table(list))).toInt(), 4);
        QCOMPARE(session.dataset().currentRow(), 3);
        session.save();
        QCOMPARE(committedNames(list), QStringList({"ZEBRA", "ALFA", "", ""}));
        // The two new rows received keys 3 and 4.
        QCOMPARE(m_fleet->committed(QString("SELECT MAX(ID) FROM %1").arg(table(list))).toInt(), 4);
        // Reopening reads the same order back from the database.
        session.open();
        QCOMPARE(names(session), QStringList({"ZEBRA", "ALFA", "", ""}));
    }

    // "Vazgeç" undoes everything the form posted: additions, renames and deletions.
    void cancelRestoresTheList_data()
    {
        QTest::addColumn<LookupList>("list");
        QTest::addColumn<QString>("change");
        // Three changes on two lists give six data rows.
        for (const char *change : {"add", "delete", "rename"}) {
            for (LookupList list : {LookupList::TyreBrand, LookupList::WheelPosition})
                QTest::addRow("%s %s", change, qPrintable(table(list))) << list << QString(change);
        }
    }
    void cancelRestoresTheList()
    {
        QFETCH(LookupList, list);
        QFETCH(QString, change);
        fill(list);
        LookupListSession session(*m_dm, list);
        session.open();
        db::Dataset &dataset = session.dataset();
        if (change == "add") {
            session.add();
        } else if (change == "delete") {
            // Removes ZEBRA, the first row.
            dataset.first();
            session.removeCurrent();
            QCOMPARE(names(session), QStringList({"ALFA"}));
            QCOMPARE(m_fleet->scalar(QString("SELECT COUNT(*) FROM %1").arg(table(list))).toInt(), 1);
        } else {
            // Renames ALFA, the last row, to BETA and posts the change.
            dataset.last();
            dataset.edit();
            dataset.fieldByName(session.nameField()).setAsString("BETA");
            dataset.post();
        }
        // cancel() must restore both the dataset and the pending transaction.
        session.cancel();
        QCOMPARE(names(session), QStringList({"ZEBRA", "ALFA"}));
        QCOMPARE(m_fleet->scalar(QString("SELECT COUNT(*) FROM %1").arg(table(list))).toInt(), 2);
        m_dm->Transaction.commitRetaining(); // nothing of the form's is left to commit later
        QCOMPARE(committedNames(list), QStringList({"ZEBRA", "ALFA"}));
    }

    void saveCommitsRenamesAndDeletions()
    {
        fill(LookupList::TyreSize);
        LookupListSession session(*m_dm, LookupList::TyreSize);
        session.open();
        session.dataset().first();
        // Removing ZEBRA leaves ALFA current; it is then edited but not posted, so save() has to
        // post it.
        session.removeCurrent();
        session.dataset().edit();
        session.dataset().fieldByName("LASTIK_EBAT").setAsString("315/80 R22.5");
        // Nothing is committed before save().
        QCOMPARE(committedNames(LookupList::TyreSize), QStringList({"ZEBRA", "ALFA"}));
        session.save();
        QCOMPARE(committedNames(LookupList::TyreSize), QStringList({"315/80 R22.5"}));
    }

    // A name is copied into the tyre or vehicle row, so it must fit the narrowest column it
    // goes to: a tread pattern into LASTIK.DESEN (50), a brand into LASTIK.MARKA (100).
    void nameLongerThanItsColumnsIsRefused_data()
    {
        QTest::addColumn<LookupList>("list");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        // Ş is a two-byte letter, so these limits are counted in characters.
        QTest::newRow("pattern at the limit") << LookupList::TreadPattern << 50 << true;
        QTest::newRow("pattern past the limit") << LookupList::TreadPattern << 51 << false;
        QTest::newRow("brand at the limit") << LookupList::TyreBrand << 100 << true;
    }
    void nameLongerThanItsColumnsIsRefused()
    {
        QFETCH(LookupList, list);
        QFETCH(int, length);
        QFETCH(bool, fits);
        fill(list);
        LookupListSession session(*m_dm, list);
        session.open();
        // The added row is the third, after the two seeded ones.
        session.add();
        session.dataset().edit();
        session.dataset().fieldByName(session.nameField()).setAsString(QString(length, QChar(u'Ş')));
        if (fits) {
            session.save();
            // The last row by key is the new one, stored at its full length.
            QCOMPARE(committedNames(list).last().size(), length);
            return;
        }
        try {
            session.save();
            QFAIL("a name too long was saved");
        } catch (const lookups::NameTooLong &error) {
            // The row is counted from 1, and length() reports the limit of 50, not the 51
            // characters given.
            QCOMPARE(error.row(), 3);
            QCOMPARE(error.length(), 50);
        }
        // The refused save leaves the committed list as it was seeded.
        QCOMPARE(committedNames(list), QStringList({"ZEBRA", "ALFA"}));
    }

    // The lists are stored by text: deleting a brand leaves the tyres that carry it alone.
    void deletedBrandStaysOnItsTyres()
    {
        fill(LookupList::TyreBrand);
        // The tyre carries the brand's name as text, not its key.
        m_fleet->exec("INSERT INTO LASTIK (ID, MARKA, SERI_NO, DURUM, STOK_DURUM) VALUES (1, 'ZEBRA', 'S1', 0, 0)");
        m_dm->Transaction.commitRetaining();
        LookupListSession session(*m_dm, LookupList::TyreBrand);
        session.open();
        // locate() moves to ZEBRA, so removeCurrent() deletes that row.
        QVERIFY(session.dataset().locate("LASTIK_MARKA", "ZEBRA"));
        session.removeCurrent();
        session.save();
        session.end();
        // end() leaves the dataset closed.
        QVERIFY(!session.dataset().isActive());
        QCOMPARE(committedNames(LookupList::TyreBrand), QStringList({"ALFA"}));
        QCOMPARE(m_fleet->committed("SELECT MARKA FROM LASTIK WHERE ID = 1").toString(), QString("ZEBRA"));
    }
};

// Runs without a GUI application, since the session is tested with no widgets.
QTEST_GUILESS_MAIN(TestLookupListSession)
#include "tst_lookup_list_session.moc"
