/*
 * Drives the vehicle card form with keys and clicks, as a user does, in add and edit mode. init
 * commits two vehicles and three vehicle types and sets GEN_ARAC_ID to 2, so the next key drawn is
 * 3. It also opens the vehicle list on vehicle 2 and shows a main window, over which openCard
 * builds the card and waits until it is active. Rows are reached by field name through the
 * PropertyGrid named cxVerticalGrid1, and buttons by object name: cxButton2 is "Kaydet" and
 * cxButton1 is "Vazgeç". Each test checks data through own for this workstation's transaction and
 * through committed for what is already committed.
 */
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/typing.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"
#include "vehicles/forms/vehicle_card.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace pelvo;
using ui::Messages;
using vehicles::VehicleCard;
using vehicles::VehicleCardMode;

// The card as the vehicle tab opens it: over a main window, with the vehicle list open on
// the second of two committed vehicles, and three vehicle types to choose from.
class TestVehicleCard : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    // Also the card's parent, so the card must be deleted before it, as cleanup does.
    std::unique_ptr<QWidget> m_mainWindow;
    std::unique_ptr<VehicleCard> m_card;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }
    // GEN_ID with an increment of 0 reads the generator's current value without drawing a key.
    qint64 generatorValue() { return own("SELECT GEN_ID(GEN_ARAC_ID, 0) FROM RDB$DATABASE").toLongLong(); }
    // Reads the field on the list's current row.
    QString listValue(const char *field) { return m_dm->Tbl_Arac_Liste.fieldByName(field).asString(); }

    void openCard(VehicleCardMode mode)
    {
        m_card = std::make_unique<VehicleCard>(*m_dm, mode, m_mainWindow.get());
        m_card->show();
        // QWidget::activateWindow() takes a window whose owner is active for active already.
        m_card->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), m_card.get());
    }

    QWidget *editor(const QString &field)
    {
        // The grid is found by object name on every call, and the editor of one field's row is
        // looked up in it.
        return m_card->findChild<ui::PropertyGrid *>("cxVerticalGrid1")->editor(field);
    }
    // Null for a row whose editor is not a QLineEdit, such as TIPI's QComboBox.
    QLineEdit *line(const QString &field) { return qobject_cast<QLineEdit *>(editor(field)); }
    QPushButton *button(const char *name) { return m_card->findChild<QPushButton *>(name); }

    // Types into the row that has the focus, as a user going down the card does.
    void typeIntoFocusedRow(const QString &field, const QString &text, bool pressEnter = true)
    {
        // Comparing the focus first makes sure the text goes to the row a user would be on, not to
        // one the test chooses.
        QWidget *focus = QApplication::focusWidget();
        QCOMPARE(focus, editor(field));
        test::typeText(focus, text);
        // Without Enter the value stays in the editor, as if it were still being typed when a
        // button is clicked.
        if (pressEnter)
            QTest::keyClick(focus, Qt::Key_Return);
    }

    void focusRow(const QString &field)
    {
        // For rows the card does not focus by itself. Selecting all makes the typed text replace
        // the value shown, which matters in edit mode; through line() this works only on line-edit
        // rows.
        editor(field)->setFocus(Qt::TabFocusReason);
        line(field)->selectAll();
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        // Vehicle 2's front pressure of 1250 is shown later as "1,250".
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, ARKA_LASTIK_BASINCI, "
                      "AKTIF, KM, MOTOR_SAAT) VALUES (1, '34 ABC 01', 'MAN', 'TGX', 'ÇEKİCİ', 110, 120, 1, 1000, 50)");
        m_fleet->exec(
            "INSERT INTO ARAC (ID, PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, ARKA_LASTIK_BASINCI, "
            "AKTIF, KM, MOTOR_SAAT) VALUES (2, '06 XY 99', 'FORD', 'CARGO', 'KAMYON', 1250, 130, 1, 2000, 60)");
        m_fleet->exec("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (1, 'ÇEKİCİ')");
        m_fleet->exec("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (2, 'KAMYON')");
        m_fleet->exec("INSERT INTO ARAC_TIPI (ID, ARAC_TIPI) VALUES (3, 'OTOBÜS')");
        // With the generator at 2, the first key an Add draws is 3.
        m_fleet->exec("SET GENERATOR GEN_ARAC_ID TO 2");
        m_dm->Transaction.commitRetaining();
        m_dm->Tbl_Arac_Liste.open();
        // An Edit card opens on the row the list stands on, here vehicle 2.
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("ID", 2));

        m_mainWindow = std::make_unique<QWidget>();
        // A known geometry lets the centring check compare the card with this window.
        m_mainWindow->setGeometry(100, 100, 1000, 700);
        m_mainWindow->show();
        m_mainWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_mainWindow.get()));
    }

    void cleanup()
    {
        verifyAnswersUsed();
        // The card goes first: deleting the main window first would delete its child card while
        // the unique_ptr still owns it.
        m_card.reset();
        m_mainWindow.reset();
        m_dm = nullptr;
        m_fleet.reset();
    }

    void showsTheVehicleRowsUnderItsHeader()
    {
        openCard(VehicleCardMode::Edit);
        QCOMPARE(m_card->windowTitle(), QString("Araç Tanımları"));
        QCOMPARE(m_card->findChild<QLabel *>("cxLabel1")->text(), QString("Araç Bilgilerini Giriş Yapınız :"));
        QCOMPARE(button("cxButton2")->text(), QString("Kaydet"));
        QCOMPARE(button("cxButton1")->text(), QString("Vazgeç"));
        // Equal minimum and maximum sizes mean the card cannot be resized.
        QCOMPARE(m_card->minimumSize(), m_card->maximumSize());
        const Qt::WindowFlags flags = m_card->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        // Only the title hint is expected; the close, menu, minimize, maximize and help hints must
        // all be absent.
        for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
            QVERIFY(!flags.testFlag(hint));
        // Centred, give or take the guess at the window frame.
        QVERIFY((m_card->geometry().center() - m_mainWindow->geometry().center()).manhattanLength() <= 20);

        // The rows in their order, each showing the selected vehicle's value.
        const QList<std::pair<QString, QString>> rows = {
            {"Araç Plaka", "06 XY 99"},
            {"Marka", "FORD"},
            {"Model", "CARGO"},
            {"Araç Tipi", "KAMYON"},
            {"Ön Lastik Basıncı", "1,250"},
            {"Arka Lastik Basıncı", "130"},
            {"KM", "2000"},
            {"Motor Saat", "60"},
        };
        // Kept in the same order as rows, so rows[i] describes fields[i].
        const QStringList fields = {"PLAKA", "MARKA",     "MODEL", "TIPI", "ON_LASTIK_BASINCI", "ARKA_LASTIK_BASINCI",
                                    "KM",    "MOTOR_SAAT"};
        int previousTop = -1;
        for (int i = 0; i < fields.size(); ++i) {
            QWidget *widget = editor(fields[i]);
            QVERIFY2(widget, qPrintable(fields[i]));
            QCOMPARE(widget->accessibleName(), rows[i].first);
            const auto *box = qobject_cast<QComboBox *>(widget);
            // Combo rows are read by their current text, the others by their line text.
            QCOMPARE(box ? box->currentText() : line(fields[i])->text(), rows[i].second);
            const int top = widget->mapTo(m_card.get(), QPoint()).y();
            // Each row's editor must sit lower than the one before, which checks the order on
            // screen.
            QVERIFY(top > previousTop);
            previousTop = top;
        }
        const auto *types = qobject_cast<QComboBox *>(editor("TIPI"));
        // The three types inserted in init, with OTOBÜS third.
        QCOMPARE(types->count(), 3);
        QCOMPARE(types->itemText(2), QString("OTOBÜS"));
        // Both pressure rows show their numbers aligned left.
        for (const char *pressure : {"ON_LASTIK_BASINCI", "ARKA_LASTIK_BASINCI"})
            QVERIFY(line(pressure)->alignment().testFlag(Qt::AlignLeft));
        // The first row is ready for typing.
        QCOMPARE(QApplication::focusWidget(), editor("PLAKA"));
    }

    void addedThenCancelledAtOnceAddsNothingAndUsesUpAKey()
    {
        openCard(VehicleCardMode::Add);
        // The key is drawn as soon as an Add card opens, moving the generator from 2 to 3.
        QCOMPARE(generatorValue(), 3);
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
        QVERIFY(!m_card->isVisible());
        // After Vazgeç neither committed nor own sees a new row, and the list still holds two.
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 2);

        openCard(VehicleCardMode::Add);
        typeIntoFocusedRow("PLAKA", "35 NEW 35");
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        // Key 3 was used up by the cancelled card, so the saved vehicle gets 4.
        QCOMPARE(committed("SELECT ID FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 4);
    }

    void aPlateAcceptedAndThenCancelledLeavesNothing()
    {
        openCard(VehicleCardMode::Add);
        typeIntoFocusedRow("PLAKA", "35 NEW 35");
        // Enter accepts the plate and moves the focus to the next row.
        QCOMPARE(QApplication::focusWidget(), editor("MARKA"));
        // Posted at once: this workstation's transaction has it, another does not yet.
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 1);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 0);

        // Vazgeç withdraws the posted row, and the list stays on vehicle 2.
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
        QVERIFY(!m_card->isVisible());
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 2);
        QCOMPARE(listValue("PLAKA"), QString("06 XY 99"));
    }

    void aVehicleTypedWithTheKeyboardAloneIsSaved()
    {
        openCard(VehicleCardMode::Add);
        typeIntoFocusedRow("PLAKA", "35 TİR 07");
        typeIntoFocusedRow("MARKA", "MERCEDES-BENZ");
        typeIntoFocusedRow("MODEL", "ÇEKİCİ 1845");
        typeIntoFocusedRow("TIPI", "O"); // the drop-down jumps to the first type starting so
        // "1250" is shown as "1,250", and "1,300" is stored as 1300.00.
        typeIntoFocusedRow("ON_LASTIK_BASINCI", "1250");
        typeIntoFocusedRow("ARKA_LASTIK_BASINCI", "1,300");
        typeIntoFocusedRow("KM", "154321");
        typeIntoFocusedRow("MOTOR_SAAT", "4200");
        // Enter on the last row moves the focus to Kaydet, so one more Enter saves.
        QCOMPARE(QApplication::focusWidget(), button("cxButton2"));
        QCOMPARE(line("ON_LASTIK_BASINCI")->text(), QString("1,250"));
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!m_card->isVisible());
        // AKTIF has no row on the card, so it stays NULL and COALESCE shows 'boş'.
        QCOMPARE(committed("SELECT ID || '|' || PLAKA || '|' || MARKA || '|' || MODEL || '|' || TIPI || '|' || "
                           "ON_LASTIK_BASINCI || '|' || ARKA_LASTIK_BASINCI || '|' || KM || '|' || MOTOR_SAAT || '|' "
                           "|| COALESCE(AKTIF, 'boş') FROM ARAC WHERE ID = 3")
                     .toString(),
                 QString("3|35 TİR 07|MERCEDES-BENZ|ÇEKİCİ 1845|OTOBÜS|1250.00|1300.00|154321|4200|boş"));
        // The list is re-read and stands on the new vehicle.
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 3);
        QCOMPARE(listValue("PLAKA"), QString("35 TİR 07"));
        // Once the card is hidden, its own datasets are closed.
        QVERIFY(!m_dm->Tbl_Arac_Kart.isActive());
        QVERIFY(!m_dm->Tbl_Arac_Tipi.isActive());
    }

    void editEndsWithTheButtonChosen_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("makeAfter");
        // KM is typed without Enter. cxButton2 keeps both changes; cxButton1 restores FORD and
        // 2000.
        QTest::newRow("Kaydet keeps the new make") << "cxButton2"
                                                   << "RENAULT";
        QTest::newRow("Vazgeç restores the old make") << "cxButton1"
                                                      << "FORD";
    }

    void editEndsWithTheButtonChosen()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, makeAfter);
        openCard(VehicleCardMode::Edit);
        focusRow("MARKA");
        typeIntoFocusedRow("MARKA", "RENAULT");
        focusRow("KM");
        typeIntoFocusedRow("KM", "2500", false); // still being typed when the button is clicked
        QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);

        QVERIFY(!m_card->isVisible());
        // 2000 when cancelled, the typed 2500 when saved.
        const int kmAfter = makeAfter == "FORD" ? 2000 : 2500;
        QCOMPARE(committed("SELECT MARKA FROM ARAC WHERE ID = 2").toString(), makeAfter);
        QCOMPARE(committed("SELECT KM FROM ARAC WHERE ID = 2").toInt(), kmAfter);
        // own agrees with committed, so nothing is left pending.
        QCOMPARE(own("SELECT MARKA FROM ARAC WHERE ID = 2").toString(), makeAfter);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        QCOMPARE(listValue("PLAKA"), QString("06 XY 99"));
        // The list shows the outcome without moving off vehicle 2.
        QCOMPARE(listValue("MARKA"), makeAfter);
        QCOMPARE(m_dm->Tbl_Arac_Liste.fieldByName("KM").asInteger(), kmAfter);
    }

    void onlyItsButtonsCloseIt_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("add") << int(VehicleCardMode::Add);
        QTest::newRow("edit") << int(VehicleCardMode::Edit);
    }

    void onlyItsButtonsCloseIt()
    {
        QFETCH(int, mode);
        openCard(VehicleCardMode(mode));
        // Escape on the focused editor or on the card itself leaves the card open, and close() is
        // refused.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
        QTest::keyClick(m_card.get(), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
        QVERIFY(!m_card->close());
        QVERIFY(m_card->isVisible());
        // The card's dataset stays open as long as the card does.
        QVERIFY(m_dm->Tbl_Arac_Kart.isActive());
    }

    void aRefusedValueIsShownAndTheCardStaysOpen_data()
    {
        // The refused plate is either accepted with Enter or left in the editor when Kaydet is
        // clicked; both paths must end the same way.
        QTest::addColumn<bool>("pressEnter");
        QTest::newRow("accepted with Enter") << true;
        QTest::newRow("still typed when saving") << false;
    }

    void aRefusedValueIsShownAndTheCardStaysOpen()
    {
        QFETCH(bool, pressEnter);
        // A trigger on ARAC raises NO_PLATE for the plate 'YASAK', on insert and update alike.
        m_fleet->exec("CREATE EXCEPTION NO_PLATE 'bu plaka kullanılamaz'");
        m_fleet->exec("CREATE TRIGGER REFUSE_PLATE FOR ARAC BEFORE INSERT OR UPDATE AS "
                      "BEGIN IF (NEW.PLAKA = 'YASAK') THEN EXCEPTION NO_PLATE; END");
        m_dm->Transaction.commitRetaining();
        openCard(VehicleCardMode::Add);
        // One answer is queued for the single error box expected.
        Messages::setNextAnswer(Messages::Answer::Ok);
        typeIntoFocusedRow("PLAKA", "YASAK", pressEnter);
        if (!pressEnter)
            QTest::mouseClick(button("cxButton2"), Qt::LeftButton);

        // Exactly one message, critical, carrying the exception's text from the database.
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Critical);
        QVERIFY(Messages::answeredMessages().first().text.contains("bu plaka kullanılamaz"));
        QVERIFY(m_card->isVisible());
        // Focus and text stay on the plate row so the user can correct the value there.
        QCOMPARE(QApplication::focusWidget(), editor("PLAKA"));
        QCOMPARE(line("PLAKA")->text(), QString("YASAK"));
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        // own shows no new row either: the refused insert left nothing pending in the transaction.
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC").toInt(), 2);

        // Corrected, the vehicle is saved.
        line("PLAKA")->selectAll();
        typeIntoFocusedRow("PLAKA", "35 NEW 35");
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QVERIFY(!m_card->isVisible());
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = '35 NEW 35'").toInt(), 1);
    }

    // Typing stops at the column's width: the value posted at once always fits.
    void textRowsTakeNoMoreThanTheirColumnHolds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("Araç Plaka") << "PLAKA" << 20;
        QTest::newRow("Marka") << "MARKA" << 50;
        QTest::newRow("Model") << "MODEL" << 50;
    }

    void textRowsTakeNoMoreThanTheirColumnHolds()
    {
        QFETCH(QString, field);
        QFETCH(int, width);
        openCard(VehicleCardMode::Add);
        focusRow(field);
        // width Ş characters followed by "fazla". For PLAKA that is 25 characters typed; the
        // editor keeps the first 20, all Ş, and the same 20 are committed under key 3.
        const QString typed = QString(width, u'Ş') + "fazla";
        typeIntoFocusedRow(field, typed);
        QCOMPARE(line(field)->text(), typed.left(width));
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);

        QVERIFY(!m_card->isVisible());
        QCOMPARE(committed("SELECT " + field + " FROM ARAC WHERE ID = 3").toString(), typed.left(width));
    }

    void aFailedSaveIsShownAndTheCardStaysOpen()
    {
        openCard(VehicleCardMode::Add);
        // An import that bypassed the generator took the card's key: the insert fails on save.
        const qint64 key = m_dm->Tbl_Arac_Kart.fieldByName("ID").asInteger();
        // Left pending in this workstation's transaction, which is why own counts 2 again once
        // Vazgeç rolls back.
        m_fleet->exec(QString("INSERT INTO ARAC (ID, PLAKA) VALUES (%1, 'İTHAL')").arg(key));
        Messages::setNextAnswer(Messages::Answer::Ok);
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);

        QCOMPARE(Messages::answeredMessages().size(), 1);
        // The message names the violated key constraint.
        QVERIFY(Messages::answeredMessages().first().text.contains("PK_ARAC"));
        QVERIFY(m_card->isVisible());
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);

        // "Vazgeç" withdraws everything left pending in the transaction.
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
        QVERIFY(!m_card->isVisible());
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC").toInt(), 2);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
    }

    // The program commits pending work when it disconnects at exit, and closes a modal card
    // with done(Rejected) when it is told to terminate: a card ended so must leave nothing.
    void anyOtherEndThanKaydetRollsBack_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("end");
        QTest::newRow("add, done(Rejected) from outside") << int(VehicleCardMode::Add) << "done";
        QTest::newRow("add, reject()") << int(VehicleCardMode::Add) << "reject";
        QTest::newRow("add, destroyed") << int(VehicleCardMode::Add) << "destroy";
        QTest::newRow("edit, done(Rejected) from outside") << int(VehicleCardMode::Edit) << "done";
    }

    void anyOtherEndThanKaydetRollsBack()
    {
        QFETCH(int, mode);
        QFETCH(QString, end);
        openCard(VehicleCardMode(mode));
        // An Edit card starts on PLAKA, so MARKA is focused first; an Add card types the plate
        // where the focus already is.
        if (VehicleCardMode(mode) == VehicleCardMode::Edit)
            focusRow("MARKA");
        typeIntoFocusedRow(VehicleCardMode(mode) == VehicleCardMode::Add ? "PLAKA" : "MARKA", "YARIM");
        // After Enter the value is posted, so exactly one row in own holds YARIM.
        QCOMPARE(own("SELECT COUNT(*) FROM ARAC WHERE PLAKA = 'YARIM' OR MARKA = 'YARIM'").toInt(), 1);

        // "destroy" deletes the card without closing it first, leaving m_card null.
        if (end == "done")
            m_card->done(QDialog::Rejected);
        else if (end == "reject")
            m_card->reject();
        else
            m_card.reset();
        // Only a card that still exists can be asked; done and reject both leave the result
        // Rejected.
        if (m_card) {
            QVERIFY(!m_card->isVisible());
            QCOMPARE(m_card->result(), int(QDialog::Rejected));
        }
        // Whichever way the card ended, its dataset is closed and the list shows vehicle 2's
        // stored make again.
        QVERIFY(!m_dm->Tbl_Arac_Kart.isActive());
        QCOMPARE(listValue("MARKA"), QString("FORD"));

        // A YARIM row still pending would be committed by the disconnect, so a count of 0 shows
        // the card's end had already rolled it back.
        m_dm->Database.disconnect();
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC WHERE PLAKA = 'YARIM' OR MARKA = 'YARIM'").toInt(), 0);
        QCOMPARE(committed("SELECT COUNT(*) FROM ARAC").toInt(), 2);
    }
};

QTEST_MAIN(TestVehicleCard)
#include "tst_vehicle_card.moc"
