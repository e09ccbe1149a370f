/*
 * Checks that EditMask turns a mask pattern from the form designs into QLineEdit's input-mask
 * notation, with a flag for whether literals are kept in the value, and that it reads a displayed
 * text back into a value and a completeness flag. Each `_data` slot fills a table and the slot of
 * the same name runs once per row. The reading test types into a real QLineEdit set up with the
 * translated mask, then passes that widget's display text to `read()`.
 */
#include "ui/property/edit_mask.h"

#include <QLineEdit>
#include <QTest>

using namespace pelvo::ui;

// Masks as the forms were designed, their QLineEdit equivalents, and what a typed text
// stands for.
class TestEditMask : public QObject {
    Q_OBJECT
private slots:
    // The table's rows show how the pattern sections are read. The second section, "1" or "0",
    // gives savesLiterals true or false. The third section is the blank character, carried over as
    // ";_" or ";*". Pattern "0" becomes "9", QLineEdit's required digit. In the date row "/"
    // becomes ".". "<>" becomes "!", and escaped characters stay escaped.
    void translatesToTheLineEditNotation_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("inputMask");
        QTest::addColumn<bool>("savesLiterals");
        QTest::newRow("telephone") << EditMask::telephone() << "(000)999-9999;_" << true;
        QTest::newRow("date") << "00/00/0000;1;_"
                              << "99.99.9999;_" << true;
        QTest::newRow("literals not saved") << "000-00;0;*"
                                            << "999-99;*" << false;
        QTest::newRow("letters and case") << ">LL<ll<>Aa"
                                          << ">AA<aa!Nn;_" << true;
        QTest::newRow("literal that is a command here") << "\\9\\X0"
                                                        << "\\9\\X9;_" << true;
        QTest::newRow("any character and time separator") << "Cc:##"
                                                          << "Xx:##;_" << true;
    }

    // Both outputs come from a single EditMask built from the pattern.
    void translatesToTheLineEditNotation()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, inputMask);
        QFETCH(bool, savesLiterals);
        const EditMask mask(pattern);
        QCOMPARE(mask.inputMask(), inputMask);
        QCOMPARE(mask.savesLiterals(), savesLiterals);
    }

    void readsWhatWasTyped_data()
    {
        // `value` only for complete readings.
        QTest::addColumn<QString>("pattern");
        // `typed` is fed in as key clicks, so QLineEdit applies its own mask rules before the text
        // is read.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("complete");
        QTest::newRow("full telephone") << EditMask::telephone() << "2125550101" << QVariant("(212)555-0101") << true;
        // The typed ")" leaves just "1" in the optional area-code part, and the value then reads
        // "(1)555-0101".
        QTest::newRow("short area code") << EditMask::telephone() << "1)5550101" << QVariant("(1)555-0101") << true;
        // An empty entry counts as complete with a null value, whereas a partly filled required
        // part does not.
        QTest::newRow("nothing typed") << EditMask::telephone() << "" << QVariant() << true;
        QTest::newRow("required digits missing") << EditMask::telephone() << "212555" << QVariant() << false;
        QTest::newRow("only the optional part") << EditMask::telephone() << "212" << QVariant() << false;
        // When literals are not saved, the "-" is dropped from the value: "123-45" reads as
        // "12345".
        QTest::newRow("literals left out") << "000-00;0;*"
                                           << "12345" << QVariant("12345") << true;
        // With literals saved, the value keeps the translated separators: "15.03.2024".
        QTest::newRow("date") << "00/00/0000;1;_"
                              << "15032024" << QVariant("15.03.2024") << true;
    }

    // Typed into a real line edit, so that the reading is checked against Qt's own display.
    void readsWhatWasTyped()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        QFETCH(bool, complete);
        const EditMask mask(pattern);
        QLineEdit edit;
        edit.setInputMask(mask.inputMask());
        // Starting at position 0 makes the keys fill the mask from its first blank.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        // displayText() keeps the literals and blank characters, so `read()` sees the field just
        // as the user sees it.
        const EditMask::Reading reading = mask.read(edit.displayText());
        QCOMPARE(reading.complete, complete);
        if (complete) // an incomplete reading stands for no value
            QCOMPARE(reading.value, value);
    }
};

QTEST_MAIN(TestEditMask)
#include "tst_edit_mask.moc"
