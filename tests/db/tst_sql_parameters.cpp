/*
 * Tests three SQL helpers. parseNamedParameters rewrites :NAME markers into ? and returns the
 * distinct names, plus, for each marker, the index of its name. addCondition joins an extra
 * condition onto a select's own top-level WHERE. splitScript cuts a schema script into statements
 * at its terminators, following SET TERM. Each data-driven row compares a helper's output with a
 * hand-written expected value.
 */
#include "db/schema_script.h"
#include "db/sql_parameters.h"

#include <QTest>

using namespace pelvo::db;

class TestSqlParameters : public QObject {
    Q_OBJECT
private slots:
    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        // Entry i is the index in names of the i-th ? marker.
        QTest::addColumn<QList<int>>("markers");

        QTest::newRow("plain") << "SELECT * FROM LASTIK WHERE ARAC_ID=:ID AND STOK_DURUM='1'"
                               << "SELECT * FROM LASTIK WHERE ARAC_ID=? AND STOK_DURUM='1'" << QStringList{"ID"}
                               << QList<int>{0};
        // :Id_No and :ID_NO match regardless of case; names keep the first spelling, and markers
        // {0, 0, 1} send both to index 0 and :p1 to 1.
        QTest::newRow("repeated name, any case")
            << "where a=:Id_No or b=:ID_NO and c=:p1"
            << "where a=? or b=? and c=?" << QStringList{"Id_No", "p1"} << QList<int>{0, 0, 1};
        // Colons inside string literals, double-quoted identifiers, block comments and line
        // comments are left alone; only :W, after the newline that ends the line comment, is a
        // marker.
        QTest::newRow("colon in literal and comment")
            << "select ':X', \"a:b\" /* :Y */ from t -- :Z\nwhere i=:W"
            << "select ':X', \"a:b\" /* :Y */ from t -- :Z\nwhere i=?" << QStringList{"W"} << QList<int>{0};
        // The doubled quote stays inside the literal, so :s is text, not a marker.
        QTest::newRow("escaped quote") << "where s='it'':s' and k=:K"
                                       << "where s='it'':s' and k=?" << QStringList{"K"} << QList<int>{0};
        QTest::newRow("no parameters") << "SELECT * FROM ARAC"
                                       << "SELECT * FROM ARAC" << QStringList{} << QList<int>{};
    }

    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, markers);
        const ParsedSql parsed = parseNamedParameters(sql);
        QCOMPARE(parsed.positionalSql, positional);
        QCOMPARE(parsed.names, names);
        // markerToName is copied into a QList so it compares with the data column.
        QCOMPARE(QList<int>(parsed.markerToName.begin(), parsed.markerToName.end()), markers);
    }

    void addCondition_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("expected");

        // With no WHERE the condition is added bare; newlines become single spaces.
        QTest::newRow("no condition") << "SELECT * FROM ARAC"
                                      << "SELECT * FROM ARAC WHERE ARAC.ID = :OLD_ID";
        // An existing condition and the new one are each parenthesised and joined with "and".
        QTest::newRow("own condition")
            << "SELECT * FROM LASTIK\nWHERE ARAC_ID=:ID AND STOK_DURUM='1'"
            << "SELECT * FROM LASTIK WHERE (ARAC_ID=:ID AND STOK_DURUM='1') and (ARAC.ID = :OLD_ID)";
        QTest::newRow("condition and order")
            << "select x from t\nWHERE t.a=:ID\norder by t.tarih"
            << "select x from t WHERE (t.a=:ID) and (ARAC.ID = :OLD_ID) order by t.tarih";
        // The new WHERE goes before ORDER BY, not at the end.
        QTest::newRow("order only") << "select * from t order by tarih"
                                    << "select * from t WHERE ARAC.ID = :OLD_ID order by tarih";
        QTest::newRow("where inside a subquery is not the select's")
            << "select (select max(x) from u where u.y = t.y) from t"
            << "select (select max(x) from u where u.y = t.y) from t WHERE ARAC.ID = :OLD_ID";
    }

    void addCondition()
    {
        QFETCH(QString, select);
        QFETCH(QString, expected);
        QCOMPARE(pelvo::db::addCondition(select, QStringLiteral("ARAC.ID = :OLD_ID")), expected);
    }

    void scriptSplitsAtTerminators()
    {
        const QStringList statements = splitScript(
            QStringLiteral("-- a comment\nCREATE TABLE A (ID INTEGER);\n\nCREATE GENERATOR G;\nSET TERM ^ ;\n"
                           "CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.ID = 1;\nEND^\nSET TERM ; ^\n"));
        // The comment and both SET TERM lines produce no statement, giving the table, the
        // generator and the trigger.
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements[0], QStringLiteral("CREATE TABLE A (ID INTEGER)"));
        QVERIFY(statements[2].startsWith(QStringLiteral("CREATE TRIGGER T")));
        // Inside SET TERM the terminator is ^, so the trigger's own semicolon stays in its body.
        QVERIFY(statements[2].contains(QStringLiteral("NEW.ID = 1;\nEND")));
    }
};

QTEST_GUILESS_MAIN(TestSqlParameters)
#include "tst_sql_parameters.moc"
