/*
 * Exercises Connection, Transaction, Savepoint and Statement against temporary fleet and catalog
 * databases that are created once in initTestCase. Each test opens its own Connection, runs
 * Statements through a Transaction on it, binds parameters by name or by zero-based position
 * before execute(), and reads results with fetch()/value() or scalar(). Failures arrive as
 * DbError, and the tests compare its message and code exactly, so the refusal texts here are part
 * of the contract. Slots run in declaration order over one shared fleet file, so most tests roll
 * back and the rest keep to keys that no other test uses.
 */
#include "db/connection.h"
#include "db/db_error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tests/support/temp_database.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace pelvo::db;

// m_temp owns the files behind m_path and m_catalogPath. Rows that a slot commits remain there for
// later slots: vehicles 100, 300, 400, 500 and 502 end up committed, so a test placed after them
// must not insert those IDs again.
class TestStatement : public QObject {
    Q_OBJECT
    pelvo::test::TempDatabase m_temp;
    // The fleet database used by most slots; ARAC, LASTIK and the generator GEN_ARAC_TIPI_ID are
    // read from here.
    QString m_path;
    // The catalog database, which holds FIRMA_TANIM with its NOTLAR text; the fleet file is not
    // used for that table.
    QString m_catalogPath;

    // Inserts one vehicle through tr and binds both parameters by name. A duplicate ID, or a plate
    // longer than PLAKA's 20 characters, makes execute() throw DbError, which the callers catch
    // and check.
    static void insertVehicle(Transaction &tr, int id, const QString &plate)
    {
        Statement insert(tr, QStringLiteral("INSERT INTO ARAC (ID, PLAKA) VALUES (:ID, :PLAKA)"));
        insert.setParameter(QStringLiteral("ID"), id);
        insert.setParameter(QStringLiteral("PLAKA"), plate);
        insert.execute();
    }

    // Reads one plate by key and binds :ID by position 0. The tests expect a null QVariant when no
    // row matches, and use that to show a row was withdrawn or never committed.
    static QVariant plateOf(Transaction &tr, int id)
    {
        Statement query(tr, QStringLiteral("SELECT PLAKA FROM ARAC WHERE ID = :ID"));
        query.setParameter(0, id);
        return query.scalar();
    }

private slots:
    // Both databases are built once; every later slot reuses them, except textBlobRoundTrips,
    // which makes its own.
    void initTestCase()
    {
        m_path = m_temp.createFleet();
        m_catalogPath = m_temp.createCatalog();
    }

    void valuesRoundTripThroughNamedParameters()
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        Statement insert(
            tr, QStringLiteral("INSERT INTO LASTIK (ID, ARAC_ID, MARKA, FIYAT, GARANTI_BITIS_TARIHI, ACIKLAMA, KM) "
                               "VALUES (:ID, :ARAC_ID, :MARKA, :FIYAT, :TARIH, :ACIKLAMA, :KM)"));
        // The lowercase "id" must still bind :ID, because row 7 is read back below, so parameter
        // names are matched without regard to case.
        insert.setParameter(QStringLiteral("id"), 7);
        // An empty QVariant is sent as SQL NULL, which isNull(1) checks below.
        insert.setParameter(QStringLiteral("ARAC_ID"), QVariant());
        insert.setParameter(QStringLiteral("MARKA"), QStringLiteral("İğneada Şğüçöı"));
        insert.setParameter(QStringLiteral("FIYAT"), 1234.56);
        insert.setParameter(QStringLiteral("TARIH"), QDate(2024, 12, 31));
        // Bound as a value, this text is stored verbatim and ARAC is left intact; later slots
        // still insert into that table.
        insert.setParameter(QStringLiteral("ACIKLAMA"), QStringLiteral("'; DROP TABLE ARAC; --"));
        // KM receives text, yet the read below expects the number 125000.5, so numeric text is
        // converted for a number column.
        insert.setParameter(QStringLiteral("KM"), QStringLiteral("125000.5"));
        insert.execute();
        QCOMPARE(insert.affectedRows(), 1);

        Statement query(tr, QStringLiteral("SELECT ID, ARAC_ID, MARKA, FIYAT, GARANTI_BITIS_TARIHI, "
                                           "ACIKLAMA, KM, DURUM, STOK_DURUM FROM LASTIK WHERE ID = :ID"));
        query.setParameter(QStringLiteral("ID"), 7);
        query.execute();
        QVERIFY(query.fetch());
        QCOMPARE(query.value(0).toLongLong(), 7);
        QVERIFY(query.isNull(1));
        QCOMPARE(query.value(2).toString(), QStringLiteral("İğneada Şğüçöı"));
        QCOMPARE(query.value(3).toDouble(), 1234.56);
        QCOMPARE(query.value(4).toDate(), QDate(2024, 12, 31));
        QCOMPARE(query.value(5).toString(), QStringLiteral("'; DROP TABLE ARAC; --"));
        QCOMPARE(query.value(6).toDouble(), 125000.5);
        // A tyre entered without a place or condition starts in the warehouse as new.
        QCOMPARE(query.value(7).toInt(), 0);
        QCOMPARE(query.value(8).toInt(), 0);
        // Exactly one row matches ID 7.
        QVERIFY(!query.fetch());
        // Rolling back keeps the shared fleet file as it was before this test.
        tr.rollback();
    }

    void textBlobRoundTrips()
    {
        // A catalog of its own: this test never rolls back, so its row 1 stays out of
        // m_catalogPath, where longTextsAreStoredWholeOrRefused also inserts ID 1.
        pelvo::test::TempDatabase temp;
        Connection connection;
        connection.setDatabasePath(temp.createCatalog());
        connection.connect();
        Transaction tr(connection);
        // The repeated line is 25 characters long, so notes is 75,000 characters, past what a
        // 16-bit length can carry; several of its letters also take two or three bytes.
        const QString notes = QStringLiteral("Satır 1\nSatır 2 — ğüşiöç\n").repeated(3000);
        Statement insert(tr, QStringLiteral("INSERT INTO FIRMA_TANIM (ID, NOTLAR) VALUES (1, :NOTLAR)"));
        insert.setParameter(QStringLiteral("NOTLAR"), notes);
        insert.execute();
        Statement query(tr, QStringLiteral("SELECT NOTLAR FROM FIRMA_TANIM"));
        // Comparing the whole string proves that nothing was cut.
        QCOMPARE(query.scalar().toString(), notes);
    }

    // Texts travel with a 16-bit length: one of 65,536 bytes or more must still be stored
    // whole (a text blob) or refused with a message, never stored cut.
    void longTextsAreStoredWholeOrRefused_data()
    {
        // When catalog is true, the row writes to m_catalogPath (FIRMA_TANIM.NOTLAR); when false,
        // it writes to m_path (LASTIK).
        QTest::addColumn<bool>("catalog");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: stored whole

        const QString remark = "INSERT INTO LASTIK (ID, ACIKLAMA) VALUES (1, :ACIKLAMA)";
        const QString readRemark = "SELECT ACIKLAMA FROM LASTIK WHERE ID = 1";
        const QString notes = "INSERT INTO FIRMA_TANIM (ID, NOTLAR) VALUES (1, :NOTLAR)";
        const QString readNotes = "SELECT NOTLAR FROM FIRMA_TANIM WHERE ID = 1";
        // This refusal counts characters, not bytes, and quotes the full length that was given.
        const QString tooWide =
            "Metin alana sığmıyor: ACIKLAMA en çok 250 karakter alabilir, verilen metin %1 karakter.";
        // Each of the 12 letters takes two bytes in UTF-8. 70000 / 12 + 1 = 5,834 copies give
        // 70,008 characters, which are cut to 70,000 characters, or 140,000 bytes.
        const QString turkish = QString("ğüşıöçĞÜŞİÖÇ").repeated(70000 / 12 + 1).left(70000);

        // 250 of these letters are 500 bytes but still fit, because the width of 250 is counted in
        // characters.
        QTest::newRow("remark filling its width with two-byte letters")
            << false << remark << readRemark << turkish.left(250) << "";
        QTest::newRow("remark one character over its width")
            << false << remark << readRemark << QString(251, u'a') << tooWide.arg(251);
        // 65,536 would read as 0 in 16 bits; the message must still carry 65536.
        QTest::newRow("remark of 65,536 bytes")
            << false << remark << readRemark << QString(65536, u'a') << tooWide.arg(65536);
        // 65,636 wraps to 100 in 16 bits, which would fit under 250. The test expects a refusal
        // that quotes the real 65636, not a silently shortened remark.
        QTest::newRow("remark of 65,636 bytes")
            << false << remark << readRemark << QString(65636, u'a') << tooWide.arg(65636);
        QTest::newRow("remark of 70,000 characters") << false << remark << readRemark << turkish << tooWide.arg(70000);
        // Text bound to the number column KM gets a refusal counted in bytes, unlike the character
        // count used for text columns.
        QTest::newRow("number given as a text of 70,000 bytes")
            << false << "INSERT INTO LASTIK (ID, KM) VALUES (1, :KM)"
            << "SELECT KM FROM LASTIK WHERE ID = 1" << QString(70000, u'1')
            << "Metin çok uzun: KM için verilen metin 70000 bayt, en çok 32765 bayt olabilir.";
        // The notes column must take all three lengths whole, including the two that would wrap in
        // 16 bits.
        QTest::newRow("notes of 65,536 bytes") << true << notes << readNotes << QString(65536, u'a') << "";
        QTest::newRow("notes of 65,636 bytes") << true << notes << readNotes << QString(65636, u'a') << "";
        QTest::newRow("notes of 70,000 characters") << true << notes << readNotes << turkish << "";
    }
    void longTextsAreStoredWholeOrRefused()
    {
        QFETCH(bool, catalog);
        QFETCH(QString, insert);
        QFETCH(QString, select);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Connection connection;
        connection.setDatabasePath(catalog ? m_catalogPath : m_path);
        connection.connect();
        Transaction tr(connection);
        // The guard rolls back on every exit, including the early return of a failing QCOMPARE, so
        // each data row starts without the previous row's ID 1.
        const auto rollback = qScopeGuard([&tr] { tr.rollback(); });
        Statement write(tr, insert);
        // Position 0 binds the statement's only parameter, whatever its name is.
        write.setParameter(0, text);
        try {
            write.execute();
            // This is reached only if execute() did not throw; a nonempty refusal means the text
            // should have been refused.
            QVERIFY2(refusal.isEmpty(), "the text was taken");
        } catch (const DbError &error) {
            // The message is compared whole, so both its wording and the reported length must
            // match exactly.
            QCOMPARE(error.message(), refusal);
        }
        Statement read(tr, select);
        read.execute();
        // A refusal must leave no row at all, not a shortened one; a stored text must give exactly
        // one row.
        QCOMPARE(read.fetch(), refusal.isEmpty());
        if (refusal.isEmpty()) {
            const QString stored = read.value(0).toString();
            // Sizes are compared first, then QVERIFY is used instead of QCOMPARE, so a mismatch
            // reports lengths rather than printing tens of thousands of characters.
            QCOMPARE(stored.size(), text.size());
            QVERIFY(stored == text);
        }
    }

    // The limits of what an exact column stores, from a whole number or a fraction; beyond
    // them the refusal names the parameter and the range before anything is sent.
    void numbersAreStoredOrRefusedByTheirColumnsRange_data()
    {
        QTest::addColumn<QString>("column"); // of ARAC (INTEGER KM) or LASTIK (NUMERIC(15,2) FIYAT)
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("refusal"); // empty: stored as given

        const QString km = "Sayı alana sığmıyor: KM -2147483648 ile 2147483647 arasında olmalı, verilen sayı %1.";
        // These bounds equal the signed 64-bit range divided by 100, matching the column's two
        // decimal places.
        const QString price = "Sayı alana sığmıyor: FIYAT -92233720368547758.08 ile 92233720368547758.07 arasında "
                              "olmalı, verilen sayı %1.";
        // Both ends of the 32-bit integer range are stored.
        QTest::newRow("km: highest") << "ARAC.KM" << QVariant(qlonglong(2147483647)) << "";
        QTest::newRow("km: lowest") << "ARAC.KM" << QVariant(qlonglong(-2147483648LL)) << "";
        QTest::newRow("km: one over") << "ARAC.KM" << QVariant(qlonglong(2147483648LL)) << km.arg("2147483648");
        QTest::newRow("km: one under") << "ARAC.KM" << QVariant(qlonglong(-2147483649LL)) << km.arg("-2147483649");
        // A double just past the top is refused as well, and is printed without a decimal point.
        QTest::newRow("km: a fraction over") << "ARAC.KM" << QVariant(2147483648.0) << km.arg("2147483648");
        // 1e16 lies below the upper bound and is exact as a double, so the value read back
        // compares equal.
        QTest::newRow("price: large") << "LASTIK.FIYAT" << QVariant(1e16) << "";
        // Doubles appear in the message in exponent form, as 1e+17 and -1e+20.
        QTest::newRow("price: too large") << "LASTIK.FIYAT" << QVariant(1e17) << price.arg("1e+17");
        QTest::newRow("price: too small") << "LASTIK.FIYAT" << QVariant(-1e20) << price.arg("-1e+20");
        // NaN lies in no range, so it is refused and shown as nan.
        QTest::newRow("price: not a number") << "LASTIK.FIYAT" << QVariant(std::nan("")) << price.arg("nan");
        // A 64-bit integer is printed with all its digits, unlike the doubles above.
        QTest::newRow("price: the largest whole number")
            << "LASTIK.FIYAT" << QVariant(std::numeric_limits<qlonglong>::max()) << price.arg("9223372036854775807");
    }
    void numbersAreStoredOrRefusedByTheirColumnsRange()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, number);
        QFETCH(QString, refusal);
        // "ARAC.KM" splits into the table ARAC and the field KM; the field name also becomes the
        // parameter name.
        const QString table = column.section('.', 0, 0);
        const QString field = column.section('.', 1);
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        // Every row inserts ID 77, and the rollback on each exit frees that ID for the next row.
        const auto rollback = qScopeGuard([&tr] { tr.rollback(); });
        Statement write(tr, "INSERT INTO " + table + " (ID, " + field + ") VALUES (77, :" + field + ")");
        // The QVariant keeps its integer or double type, which decides how the refused number is
        // printed.
        write.setParameter(0, number);
        try {
            write.execute();
            QVERIFY2(refusal.isEmpty(), "the number was taken");
        } catch (const DbError &error) {
            QCOMPARE(error.message(), refusal);
        }
        Statement read(tr, "SELECT " + field + " FROM " + table + " WHERE ID = 77");
        read.execute();
        // A refused number leaves no row 77.
        QCOMPARE(read.fetch(), refusal.isEmpty());
        if (refusal.isEmpty())
            QCOMPARE(read.value(0).toDouble(), number.toDouble());
    }

    void serverErrorsCarryTheServersTextAndCode()
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        insertVehicle(tr, 1, QStringLiteral("34 ABC 01"));
        try {
            // Key 1 again: the second insert must fail on the primary key.
            insertVehicle(tr, 1, QStringLiteral("34 ABC 02"));
            QFAIL("a duplicate key must fail");
        } catch (const DbError &error) {
            QCOMPARE(error.code(), 335544665); // unique key violation
            // The server's text names the constraint PK_ARAC.
            QVERIFY2(error.message().contains(QStringLiteral("PK_ARAC")), qPrintable(error.message()));
        }
        // A text wider than its column is refused, not cut silently.
        try {
            insertVehicle(tr, 2, QString(21, u'X'));
            QFAIL("a value too wide must fail");
        } catch (const DbError &error) {
            // This is the same character-based refusal as in longTextsAreStoredWholeOrRefused,
            // here for PLAKA's width of 20.
            QCOMPARE(error.message(),
                     "Metin alana sığmıyor: PLAKA en çok 20 karakter alabilir, verilen metin 21 karakter.");
        }
        // The transaction keeps what was posted before the failures.
        QCOMPARE(plateOf(tr, 1).toString(), QStringLiteral("34 ABC 01"));
        // Rolling back removes vehicle 1; reservedTablesAreWrittenByTheirHolderAlone later relies
        // on ID 1 being absent.
        tr.rollback();
    }

    void missingDatabaseNamesThePath()
    {
        Connection connection;
        // The path points into a folder the test never creates, so connect() must throw.
        connection.setDatabasePath(m_temp.path(QStringLiteral("yok/FIRMA.FDB")));
        try {
            connection.connect();
            QFAIL("connecting a missing file must fail");
        } catch (const DbError &error) {
            // Only the path is checked, not the rest of the wording, so the message must include
            // the file exactly as it was given.
            QVERIFY2(error.message().contains(QStringLiteral("yok/FIRMA.FDB")), qPrintable(error.message()));
        }
        // A failed connect() leaves the Connection disconnected.
        QVERIFY(!connection.isConnected());
    }

    void generatorValuesAreNeverReused()
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        const qint64 first = connection.nextGeneratorValue(tr, QStringLiteral("GEN_ARAC_TIPI_ID"));
        // The rollback does not take the value back, because the next call returns exactly first +
        // 1. tr can also be used again after rollback().
        tr.rollback();
        const qint64 second = connection.nextGeneratorValue(tr, QStringLiteral("GEN_ARAC_TIPI_ID"));
        QCOMPARE(second, first + 1);
        // A generator name containing a semicolon and a space must raise DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, connection.nextGeneratorValue(tr, QStringLiteral("G; DROP")));
    }

    void retainingKeepsTheTransactionRunning()
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        insertVehicle(tr, 100, QStringLiteral("06 A 100"));
        // commitRetaining makes vehicle 100 permanent and keeps tr active for the next insert.
        tr.commitRetaining();
        QVERIFY(tr.isActive());
        insertVehicle(tr, 101, QStringLiteral("06 A 101"));
        // rollbackRetaining undoes only 101, the work done since the retaining commit.
        tr.rollbackRetaining();
        QVERIFY(tr.isActive());
        // There is no final rollback, so vehicle 100 stays committed in the shared file.
        QCOMPARE(plateOf(tr, 100).toString(), QStringLiteral("06 A 100"));
        QVERIFY(plateOf(tr, 101).isNull());
    }

    void savepointWithdrawsOneStep()
    {
        Connection connection;
        connection.setDatabasePath(m_path);
        connection.connect();
        Transaction tr(connection);
        insertVehicle(tr, 200, QStringLiteral("KEPT"));
        {
            // The Savepoint marks tr when it is built; leaving its scope decides whether the work
            // done after the mark is kept or withdrawn.
            Savepoint step(tr);
            insertVehicle(tr, 201, QStringLiteral("WITHDRAWN"));
        } // not released: withdrawn
        {
            Savepoint step(tr);
            insertVehicle(tr, 202, QStringLiteral("RELEASED"));
            // release() keeps 202 as part of tr.
            step.release();
        }
        QCOMPARE(plateOf(tr, 200).toString(), QStringLiteral("KEPT"));
        QVERIFY(plateOf(tr, 201).isNull());
        QCOMPARE(plateOf(tr, 202).toString(), QStringLiteral("RELEASED"));
        // This rollback also removes 200 and 202 from the shared file.
        tr.rollback();
    }

    void disconnectCommitsPendingWork()
    {
        {
            Connection connection;
            connection.setDatabasePath(m_path);
            connection.connect();
            Transaction tr(connection);
            insertVehicle(tr, 300, QStringLiteral("PENDING"));
            // disconnect() commits tr's pending insert and ends it, so tr is inactive even though
            // it is still in scope.
            connection.disconnect();
            QVERIFY(!tr.isActive());
        }
        // A separate Connection can see 300 only if it was committed, not merely posted.
        Connection check;
        check.setDatabasePath(m_path);
        check.connect();
        Transaction tr(check);
        QCOMPARE(plateOf(tr, 300).toString(), QStringLiteral("PENDING"));
    }

    void lockConflictFailsAtOnceAndLosesNothing()
    {
        Connection first, second;
        first.setDatabasePath(m_path);
        second.setDatabasePath(m_path);
        first.connect();
        second.connect();
        Transaction a(first), b(second);
        insertVehicle(a, 400, QStringLiteral("BEFORE"));
        // Row 400 is committed first, so A's update below is the only uncommitted change to it.
        a.commitRetaining();

        Statement updateA(a, QStringLiteral("UPDATE ARAC SET PLAKA = :P WHERE ID = 400"));
        updateA.setParameter(0, QStringLiteral("BY A"));
        // A now holds an uncommitted change to row 400.
        updateA.execute();

        Statement updateB(b, QStringLiteral("UPDATE ARAC SET PLAKA = :P WHERE ID = 400"));
        updateB.setParameter(0, QStringLiteral("BY B"));
        // Timing the call shows that B's update fails without waiting for A to finish.
        QElapsedTimer clock;
        clock.start();
        try {
            updateB.execute();
            QFAIL("a conflicting update must fail");
        } catch (const DbError &error) {
            QVERIFY(clock.elapsed() < 5000); // no waiting for the other transaction
            // Either code is accepted; 335544345 is the code that
            // reservedTablesAreWrittenByTheirHolderAlone treats as a lock conflict.
            QVERIFY2(error.hasCode(335544336) || error.hasCode(335544345), qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("update conflicts")) ||
                    error.message().contains(QStringLiteral("deadlock")));
        }
        // A's change is committed. B rolls back and, when used again, reads A's plate, so nothing
        // was lost.
        a.commit();
        b.rollback();
        QCOMPARE(plateOf(b, 400).toString(), QStringLiteral("BY A"));
    }

    // A reservation keeps every other transaction's writes and reservations out, even of
    // the same connection, and lets them read.
    void reservedTablesAreWrittenByTheirHolderAlone()
    {
        Connection holder, other;
        holder.setDatabasePath(m_path);
        other.setDatabasePath(m_path);
        holder.connect();
        other.connect();
        Transaction reservation(holder);
        // The tables are named before start(); start() is also where a competing reservation
        // fails, as secondReservation shows below.
        reservation.reserveForWriting({QStringLiteral("ARAC"), QStringLiteral("LASTIK")});
        reservation.start();
        insertVehicle(reservation, 500, QStringLiteral("HOLDER"));

        // Returns true only for a DbError with code 335544345. Returns false when nothing is
        // thrown or the code differs; other exception types propagate.
        const auto conflicts = [](const std::function<void()> &work) {
            try {
                work();
            } catch (const DbError &error) {
                return error.hasCode(335544345); // lock conflict
            }
            return false;
        };
        Transaction sameConnection(holder);
        // A second transaction on the holder's own connection is locked out as well.
        QVERIFY(conflicts([&] { insertVehicle(sameConnection, 501, QStringLiteral("SAME")); }));
        sameConnection.rollback();
        Transaction reader(other);
        // Reading a reserved table succeeds. Vehicle 1 was rolled back earlier, so the result is
        // null.
        QCOMPARE(plateOf(reader, 1), QVariant());
        QVERIFY(conflicts([&] { insertVehicle(reader, 502, QStringLiteral("OTHER")); }));
        reader.rollback();
        Transaction secondReservation(other);
        // Reserving only LASTIK still conflicts, because the holder reserved it too.
        secondReservation.reserveForWriting({QStringLiteral("LASTIK")});
        QVERIFY(conflicts([&] { secondReservation.start(); }));
        // A refused start() leaves the transaction inactive.
        QVERIFY(!secondReservation.isActive());

        // After the commit the tables are free: 502 goes in, 500 is visible from the other
        // connection, and both stay committed.
        reservation.commit();
        Transaction after(other);
        insertVehicle(after, 502, QStringLiteral("OTHER"));
        QCOMPARE(plateOf(after, 500).toString(), QStringLiteral("HOLDER"));
        after.commit();
    }

    void remotePathsAreRecognised_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("remote");
        QTest::newRow("posix") << "/srv/pelvo/FIRMA.FDB" << false;
        // A drive letter alone before the colon counts as a local path.
        QTest::newRow("drive") << "C:\\Pelvo\\Data\\FIRMA.FDB" << false;
        QTest::newRow("relative") << "Data/FIRMA.FDB" << false;
        QTest::newRow("host") << "sunucu:/srv/pelvo/FIRMA.FDB" << true;
        // A host before the drive letter makes the path remote, even though the rest looks local.
        QTest::newRow("host and drive") << "127.0.0.1:C:\\Pelvo\\FIRMA.FDB" << true;
        // localhost/3050 before the colon counts as a host, so the path is remote.
        QTest::newRow("host and port") << "localhost/3050:/srv/FIRMA.FDB" << true;
    }
    // Defined after the class, once engine_environment.h has been included.
    void remotePathsAreRecognised();
};

#include "db/engine_environment.h"

void TestStatement::remotePathsAreRecognised()
{
    QFETCH(QString, path);
    QFETCH(bool, remote);
    QCOMPARE(EngineEnvironment::isRemotePath(path), remote);
}

// Runs the slots without a GUI application, since none of them opens a widget.
QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
