#include "ui/turkish_text.h"

#include <QTest>

#include <algorithm>

using namespace pelvo::ui;

class TestTurkishText : public QObject {
    Q_OBJECT

private slots:
    void foldsTheTurkishWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("dotted capital") << "İSTANBUL"
                                        << "istanbul";
        QTest::newRow("dotless capital") << "IĞDIR"
                                         << "ığdır";
        QTest::newRow("mixed") << "Iİıi"
                               << "ıiıi";
        QTest::newRow("other Turkish letters") << "ÇĞÖŞÜ"
                                               << "çğöşü";
        QTest::newRow("already lower") << "şile"
                                       << "şile";
        QTest::newRow("digits and blanks") << "34 ABC 12"
                                           << "34 abc 12";
        QTest::newRow("empty") << ""
                               << "";
    }

    void foldsTheTurkishWay()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(turkishFolded(text), folded);
    }

    void containsIgnoresCaseTheTurkishWay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("found");
        QTest::newRow("İST finds istanbul") << "istanbul"
                                            << "İST" << true;
        QTest::newRow("ist finds İSTANBUL") << "İSTANBUL"
                                            << "ist" << true;
        QTest::newRow("ı finds I") << "IRMAK"
                                   << "ır" << true;
        QTest::newRow("I finds ı") << "ılgaz"
                                   << "IL" << true;
        // Across the dotted and dotless families no form matches another, in either case or
        // direction.
        QTest::newRow("ı does not find i") << "izmir"
                                           << "ı" << false;
        QTest::newRow("i does not find I") << "IRMAK"
                                           << "i" << false;
        QTest::newRow("I does not find i") << "izmir"
                                           << "I" << false;
        QTest::newRow("İ does not find ı") << "ılgaz"
                                           << "İ" << false;
        QTest::newRow("inside the text") << "DEPODAN ARAÇTAKİ LASTIK"
                                         << "araçtaki" << true;
        QTest::newRow("ş and Ş") << "Şile"
                                 << "ŞİL" << true;
        QTest::newRow("ğ and Ğ") << "DAĞ"
                                 << "dağ" << true;
        // Ğ folds to ğ with its breve kept, so a plain g does not match it.
        QTest::newRow("g is not ğ") << "DAĞ"
                                    << "dag" << false;
        // An empty part counts as found, while a non-empty part in an empty text does not.
        QTest::newRow("empty part") << "anything"
                                    << "" << true;
        QTest::newRow("empty text") << ""
                                    << "a" << false;
    }

    void containsIgnoresCaseTheTurkishWay()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QFETCH(bool, found);
        QCOMPARE(turkishContains(text, part), found);
    }

    void collatesInTurkishOrder()
    {
        const QStringList expected = {"Cide",   "Çorum", "Gebze", "Ğ",    "Ilgaz",   "İzmir",    "Ordu",
                                      "Ödemiş", "Sivas", "Şile",  "Uşak", "Üsküdar", "Zonguldak"};
        QStringList shuffled = expected;
        // Reversing and then swapping two entries gives input that is neither sorted nor simply
        // reversed, so a comparison that only inverts order cannot pass.
        std::reverse(shuffled.begin(), shuffled.end());
        std::swap(shuffled[2], shuffled[7]);
        const QCollator collator = turkishCollator();
        std::sort(shuffled.begin(), shuffled.end(),
                  [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
        QCOMPARE(shuffled, expected);
    }
};

// No widgets are created, so a non-GUI test main is enough.
QTEST_GUILESS_MAIN(TestTurkishText)
#include "tst_turkish_text.moc"
