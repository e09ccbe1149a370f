/*
 * Checks that installTurkishTranslations switches Qt's own standard button captions from English
 * to Turkish. A first test reads the Cancel caption before anything is installed. A data-driven
 * test then installs the translations and compares four standard button captions.
 */
#include "ui/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

class TestTranslations : public QObject {
    Q_OBJECT

    static QString buttonText(QDialogButtonBox::StandardButton which)
    {
        // A box holding only that standard button gets its caption from whatever translators the
        // application has at that moment.
        QDialogButtonBox box(which);
        return box.button(which)->text();
    }

private slots:
    void toolkitSpeaksEnglishBeforehand() { QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel")); }

    void toolkitTextsTurnTurkish_data()
    {
        QTest::addColumn<QDialogButtonBox::StandardButton>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << QDialogButtonBox::Cancel << "İptal";
        QTest::newRow("ok") << QDialogButtonBox::Ok << "Tamam";
        QTest::newRow("save") << QDialogButtonBox::Save << "Kaydet";
        QTest::newRow("close") << QDialogButtonBox::Close << "Kapat";
    }

    void toolkitTextsTurnTurkish()
    {
        // The function-local static runs the install on the first data row only, and later rows
        // reuse its result; slots run in declaration order, so the English check above runs before
        // it.
        static const bool installed = pelvo::ui::installTurkishTranslations(*qApp);
        QVERIFY(installed);
        QFETCH(QDialogButtonBox::StandardButton, button);
        QFETCH(QString, text);
        // Some styles add a mnemonic marker; the words are what counts.
        QCOMPARE(buttonText(button).remove(u'&'), text);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
