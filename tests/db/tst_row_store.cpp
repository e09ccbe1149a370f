#include "db/row_store.h"

#include <QTest>

#include <set>

using pelvo::db::TextPool;

// The per-column dictionary of texts: a held row keeps only an id per text cell, so an id
// must stand for exactly one text however many texts the column holds.
class TestRowStore : public QObject {
    Q_OBJECT

private slots:
    void eachDistinctTextHasOneId()
    {
        TextPool pool;
        // Enough texts to make the table grow many times; near-unique like serial numbers.
        constexpr int kTexts = 50000;
        std::vector<uint32_t> ids(kTexts);
        for (int i = 0; i < kTexts; ++i)
            ids[size_t(i)] = pool.intern(QString("PI24-%1").arg(i, 7, 10, QChar('0')));
        QCOMPARE(pool.size(), uint32_t(kTexts + 1));
        QCOMPARE(std::set<uint32_t>(ids.begin(), ids.end()).size(), size_t(kTexts));
        // Again, in the other order: the same ids.
        for (int i = kTexts - 1; i >= 0; --i) {
            const QString text = QString("PI24-%1").arg(i, 7, 10, QChar('0'));
            QCOMPARE(pool.intern(text), ids[size_t(i)]);
            QCOMPARE(pool.text(ids[size_t(i)]), text);
            QCOMPARE(pool.find(text), int64_t(ids[size_t(i)]));
        }
        QCOMPARE(pool.size(), uint32_t(kTexts + 1));
        QCOMPARE(pool.find("PI24-9999999"), int64_t(-1));
    }

    void nullEmptyAndTurkishTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString("");
        QTest::newRow("Turkish") << QString("DİŞ AÇMA ığüşöç");
        QTest::newRow("trailing blank") << QString("ARAÇTAKİ LASTİK KAPMALAYA GÖNDERİLDİ ");
    }

    void nullEmptyAndTurkishTexts()
    {
        QFETCH(QString, text);
        TextPool pool;
        QCOMPARE(pool.intern(QString()), TextPool::kNull);
        QCOMPARE(pool.find(text), int64_t(-1));
        const uint32_t id = pool.intern(text);
        QVERIFY(id != TextPool::kNull);
        QCOMPARE(pool.text(id), text);
        QVERIFY(!pool.text(id).isNull());
        QVERIFY(pool.text(TextPool::kNull).isNull());
        QCOMPARE(pool.intern(text.toUtf8().toStdString()), id);
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_row_store.moc"
