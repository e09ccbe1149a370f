/*
 * Each row opens a vehicle or tyre card on a FleetFixture seeded with one ARAC and one LASTIK row,
 * types a value into one PropertyGrid row, and then either saves or expects a refusal. Stored
 * values are read back with committed queries, so only what the card actually committed counts. A
 * refusal is checked through the single queued Messages answer and by the table's row count
 * staying at one. cleanup destroys the card before the fixture it was built on.
 */
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "tyres/forms/tyre_card.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"
#include "vehicles/forms/vehicle_card.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using ui::Messages;

// Hostile and odd values typed into the vehicle and tyre cards as a user types them, then
// "Kaydet": each is either stored exactly as typed (never executed, never cut) or refused
// with a message naming the value, the card staying open and the database untouched.
class TestCardFieldInput : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Owns whichever card openCard built, held through the QDialog base so both card types share
    // the same checks.
    std::unique_ptr<QDialog> m_card;

    ui::PropertyGrid *grid() { return m_card->findChild<ui::PropertyGrid *>("cxVerticalGrid1"); }
    // Looks the save button up by its Turkish caption among all the card's buttons, returning
    // nullptr when none matches.
    QPushButton *saveButton()
    {
        for (QPushButton *button : m_card->findChildren<QPushButton *>())
            if (button->text() == "Kaydet")
                return button;
        return nullptr;
    }

    void openCard(const QString &card)
    {
        db::FleetModule &dm = m_fleet->dm();
        if (card == "vehicle") {
            // The vehicle card in Add mode is given an open vehicle list table; the tyre card gets
            // loaded inventory instead.
            dm.Tbl_Arac_Liste.open();
            m_card = std::make_unique<vehicles::VehicleCard>(dm, vehicles::VehicleCardMode::Add, nullptr);
        } else {
            loadInventory(dm, 0);
            m_card = std::make_unique<tyres::TyreCard>(dm, tyres::TyreCardMode::New, nullptr);
        }
        m_card->show();
        QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
    }

    // Types into a row's editor key by key and accepts it with Enter.
    void type(const QString &field, const QString &text)
    {
        // Only line-edit editors are handled, and the QVERIFY fails the row for any other kind.
        auto *editor = qobject_cast<QLineEdit *>(grid()->editor(field));
        QVERIFY(editor);
        editor->setFocus();
        // Select-all and Delete clear any preset value, so only the typed text remains.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        test::typeText(editor, text);
        // Enter hands the text to the grid row, which is where a card that checks values on entry
        // shows its refusal.
        QTest::keyClick(editor, Qt::Key_Return);
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (1, 'S1', 0, 0)");
        // With both generators at 1, the card's new row is expected to get ID 2, which typedValues
        // reads back.
        m_fleet->exec("SET GENERATOR GEN_ARAC_ID TO 1");
        m_fleet->exec("SET GENERATOR GEN_LASTIK_ID TO 1");
        // Commits the seed rows so committed() sees them, while commitRetaining keeps the
        // transaction open for the cards.
        m_fleet->dm().Transaction.commitRetaining();
    }

    void cleanup()
    {
        verifyAnswersUsed();
        // The card goes first because it was built on the fixture's module.
        m_card.reset();
        m_fleet.reset();
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // the committed value; invalid when refused
        QTest::addColumn<QString>("refusal"); // the message shown instead

        // This text would close a quoted SQL literal and drop ARAC if it were pasted into a
        // statement; it must come back exactly as typed.
        const QString sql = "';DROP TABLE ARAC;--";
        const QString quotes = "\"tırnak\" 'tek' ; noktalı; virgül";
        const QString foreign = "Ωμέγα Москва 東京 ☃ مرحبا";
        QTest::newRow("vehicle plate: SQL") << "vehicle"
                                            << "PLAKA" << sql << QVariant(sql) << "";
        QTest::newRow("vehicle make: quotes and semicolons") << "vehicle"
                                                             << "MARKA" << quotes << QVariant(quotes) << "";
        QTest::newRow("vehicle model: other scripts") << "vehicle"
                                                      << "MODEL" << foreign << QVariant(foreign) << "";
        QTest::newRow("vehicle km: negative") << "vehicle"
                                              << "KM"
                                              << "-150" << QVariant(-150) << "";
        QTest::newRow("vehicle km: widest") << "vehicle"
                                            << "KM"
                                            << "2147483647" << QVariant(2147483647) << "";
        // The vehicle KM is checked against the 32-bit integer range that the message names.
        QTest::newRow("vehicle km: wider than the column")
            << "vehicle"
            << "KM"
            << "99999999999" << QVariant()
            << "Sayı alana sığmıyor: KM -2147483648 ile 2147483647 arasında olmalı, verilen sayı 99999999999.";
        // A number beyond any integer type is echoed in floating form, here 1e+20.
        QTest::newRow("vehicle km: wider than any whole number")
            << "vehicle"
            << "KM"
            << "99999999999999999999" << QVariant()
            << "Sayı alana sığmıyor: KM -2147483648 ile 2147483647 arasında olmalı, verilen sayı 1e+20.";
        QTest::newRow("tyre serial: SQL") << "tyre"
                                          << "SERI_NO" << sql << QVariant(sql) << "";
        QTest::newRow("tyre remark: quotes and other scripts")
            << "tyre"
            << "ACIKLAMA" << quotes + foreign << QVariant(quotes + foreign) << "";
        // Typed with a thousands comma and a decimal point, the price is expected to be stored as
        // -1250.75.
        QTest::newRow("tyre price: negative") << "tyre"
                                              << "FIYAT"
                                              << "-1,250.75" << QVariant(-1250.75) << "";
        QTest::newRow("tyre price: widest") << "tyre"
                                            << "FIYAT"
                                            << "9999999999999.99" << QVariant(9999999999999.99) << "";
        // The range shown is that of a 64-bit integer scaled by two decimal places.
        QTest::newRow("tyre price: wider than the column")
            << "tyre"
            << "FIYAT"
            << "99999999999999999999" << QVariant()
            << "Sayı alana sığmıyor: FIYAT -92233720368547758.08 ile 92233720368547758.07 arasında olmalı, "
               "verilen sayı 1e+20.";
        QTest::newRow("tyre life km: negative") << "tyre"
                                                << "TAHMINI_OMUR_KM"
                                                << "-80000" << QVariant(-80000.0) << "";
        QTest::newRow("tyre km: negative") << "tyre"
                                           << "KM"
                                           << "-5" << QVariant(-5.0) << "";
        QTest::newRow("tyre km: wider than the column")
            << "tyre"
            << "KM"
            << "1e300" << QVariant()
            << "Sayı alana sığmıyor: KM -92233720368547758.08 ile 92233720368547758.07 arasında olmalı, "
               "verilen sayı 1e+300.";
        QTest::newRow("tyre km: letters") << "tyre"
                                          << "KM"
                                          << "on bin" << QVariant() << "'on bin' geçerli bir sayı değil.";
        // Dates are typed as DDMMYYYY digits, and both year 1 and year 9999 are accepted as dates.
        QTest::newRow("warranty date: far past") << "tyre"
                                                 << "GARANTI_BITIS_TARIHI"
                                                 << "01010001" << QVariant(QDate(1, 1, 1)) << "";
        QTest::newRow("warranty date: far future") << "tyre"
                                                   << "GARANTI_BITIS_TARIHI"
                                                   << "31129999" << QVariant(QDate(9999, 12, 31)) << "";
        // Year 0000 is refused, and the message echoes the date in dotted form.
        QTest::newRow("purchase date: year zero")
            << "tyre"
            << "SATINALMA_TARIHI"
            << "01010000" << QVariant() << "'01.01.0000' geçerli bir tarih değil.";
    }

    void typedValues()
    {
        QFETCH(QString, card);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        QFETCH(QString, refusal);
        const QString table = card == "vehicle" ? "ARAC" : "LASTIK";
        openCard(card);
        // Rows for the other vehicle fields type a plate first, so the saved row has a plate of
        // its own.
        if (card == "vehicle" && field != "PLAKA")
            type("PLAKA", "06 YENİ 01");

        if (!refusal.isEmpty()) {
            // Refused as typed, or else by "Kaydet", where a card that writes at the end sends it.
            Messages::setNextAnswer(Messages::Answer::Ok);
            type(field, typed);
            // An answer still pending means typing raised no message, so the refusal has to come
            // from Kaydet.
            if (Messages::pendingAnswers() == 1)
                saveButton()->click();
            QCOMPARE(Messages::answeredMessages().size(), 1);
            QCOMPARE(Messages::answeredMessages().constFirst().text, refusal);
            QVERIFY(m_card->isVisible());
            // Only the seeded row exists, so nothing reached the database.
            QCOMPARE(m_fleet->committed("SELECT COUNT(*) FROM " + table).toInt(), 1);
            return;
        }
        type(field, typed);
        saveButton()->click();
        // A successful save closes the card.
        QVERIFY(!m_card->isVisible());
        QCOMPARE(m_fleet->committed("SELECT COUNT(*) FROM " + table).toInt(), 2);
        // The seeded plate is still in ARAC, so the table survived and the typed text neither
        // changed nor removed rows.
        QCOMPARE(m_fleet->committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '34 ABC 01'").toInt(), 1);
        const QVariant value = m_fleet->committed("SELECT " + field + " FROM " + table + " WHERE ID = 2");
        // Strings and dates must match exactly, while numbers compare as doubles so an integer
        // column and a double expectation can agree.
        if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QDate)
            QCOMPARE(value, stored);
        else
            QCOMPARE(value.toDouble(), stored.toDouble());
    }
};

QTEST_MAIN(TestCardFieldInput)
#include "tst_card_field_input.moc"
