/*
 * Qt Test suite that drives the measurement form through keys and clicks, with a fresh fixture,
 * fixed clock, one vehicle with three mounted tyres, a started slip and a shown form for each
 * test. Tests send keys to whatever widget has focus, click named child buttons, queue answers for
 * message boxes, and then check rows through two views. One view is own, which reads through the
 * fixture's connection and so sees posted but uncommitted rows; the other is committed, which sees
 * only what has been kept. init must build the clock, fixture and data before openForm, and
 * cleanup must destroy the form before the fixture whose data module it uses.
 */
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/grid/grid_bands.h"
#include "ui/grid/grid_proxy_model.h"
#include "ui/grid/group_by_box.h"
#include "ui/messages.h"
#include "vehicles/forms/measurement_form.h"
#include "vehicles/measurement_slip.h"
#include "vehicles/usage_readings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using ui::Messages;
using vehicles::MeasurementForm;

// Vehicle 1 (12,500 km, 800 hours) carries three tyres; a new slip of it is open in the
// measurement form, as the vehicle tab's "Lastik Ölçüm" opens it.
class TestMeasurementForm : public test::FormTest {
    Q_OBJECT
    const QDate m_today{2025, 6, 30};
    std::unique_ptr<platform::FixedClock> m_clock;
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    std::unique_ptr<MeasurementForm> m_form;

    // own sees this connection's pending work; committed sees only rows that have been committed,
    // so the pair tells "typed" apart from "kept".
    QVariant own(const QString &sql) { return m_fleet->scalar(sql); }
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }

    // What the slip's lines hold, in their order, as this workstation or everybody sees them.
    QString lineValues(const QString &columns, bool onlyCommitted)
    {
        // LIST joins the values with ';' and the inner ORDER BY ID keeps line order, so three
        // lines give "a;b;c".
        const QString sql =
            QString("SELECT LIST(V, ';') FROM (SELECT %1 AS V FROM LASTIK_OLCUM ORDER BY ID)").arg(columns);
        return (onlyCommitted ? committed(sql) : own(sql)).toString();
    }

    static void typeIntoFocus(const QString &text)
    {
        // Each key goes where the keyboard is at that moment: the first one opens a cell's editor.
        for (const QChar c : text)
            test::typeText(QApplication::focusWidget(), QString(c));
    }

    // Sends the key to the widget focused at the moment of the call, as typeIntoFocus does.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QPushButton *button(const char *name) { return m_form->findChild<QPushButton *>(name); }
    QLineEdit *headerField(const char *name) { return m_form->findChild<QLineEdit *>(name); }

    // The slip must exist before the form is built because the form takes its key; activating the
    // window lets focusWidget() find the form's widgets for the keyboard tests.
    void openForm()
    {
        const qint64 slip = vehicles::startMeasurementSlip(*m_dm);
        m_form = std::make_unique<MeasurementForm>(*m_dm, slip, nullptr);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::setActiveWindow(m_form.get());
    }

private slots:
    void init()
    {
        clearAnswers();
        m_clock = std::make_unique<platform::FixedClock>(m_today);
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        // 12,500 km and 800 hours are the previous readings. The readings test derives FARK_KM
        // from them: 13,250 − 12,500 = 750.
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA, KM, MOTOR_SAAT) VALUES (1, '34 ABC 01', 12500, 800)");
        for (const int tyre : {11, 12, 13})
            m_fleet->exec(QString("INSERT INTO LASTIK (ID, ARAC_ID, STOK_DURUM, SERI_NO, DOT_NO, POZISYON) "
                                  "VALUES (%1, 1, 1, 'S%1', 'D%1', 'P%1')")
                              .arg(tyre));
        // Committing first lets committed queries see the vehicle and tyres, so later committed
        // counts reflect only the slip.
        m_dm->Transaction.commitRetaining();
        // startMeasurementSlip works from these open lists, on the selected vehicle.
        m_dm->Tbl_Arac_Liste.open();
        m_dm->Tbl_Arac_Lastik.open();
        openForm();
    }

    void cleanup()
    {
        // The form holds *m_dm, which belongs to the fixture, so the form goes first and the
        // pointer is cleared before the fixture is destroyed.
        m_form.reset();
        m_dm = nullptr;
        m_fleet.reset();
        m_clock.reset();
        verifyAnswersUsed();
    }

    void theFormShowsTheSlipAndItsLines()
    {
        QCOMPARE(m_form->objectName(), "TFrm_Olcme");
        QCOMPARE(m_form->windowTitle(), "Lastik Ölçüm");
        // The fixed clock's 2025-06-30 appears in the header as dd.MM.yyyy.
        QCOMPARE(headerField("cxDBDateEdit1")->text(), "30.06.2025");
        ui::DataGrid &grid = *m_form->linesGrid();
        QStringList captions;
        for (const ui::GridColumn &column : grid.shownColumns())
            captions << column.caption;
        QCOMPARE(captions, QStringList({"Seri No", "Dot No", "Lastik Poziyon", "Derinlik", "Basınç"}));
        QCOMPARE(columnTexts(grid, "SERI_NO"), QStringList({"S11", "S12", "S13"}));
        QCOMPARE(columnTexts(grid, "POZISYON"), QStringList({"P11", "P12", "P13"}));
        // The footer counts records: three tyres give "Kayıt : 3".
        QCOMPARE(grid.footerText("SERI_NO"), "Kayıt : 3");
        // Neither the filter row nor the group-by box is offered on this grid.
        QVERIFY(!grid.filterEditor("SERI_NO")->isVisible());
        QVERIFY(!grid.groupByBox()->isVisible());
    }

    void onlyDepthAndPressureTakeTyping_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("typed");
        // One row per shown column; only depth and pressure are expected to be typed into.
        QTest::newRow("Seri No") << "SERI_NO" << false;
        QTest::newRow("Dot No") << "DOT_NO" << false;
        QTest::newRow("Lastik Poziyon") << "POZISYON" << false;
        QTest::newRow("Derinlik") << "DERINLIK" << true;
        QTest::newRow("Basınç") << "BASINC" << true;
    }

    void onlyDepthAndPressureTakeTyping()
    {
        QFETCH(QString, field);
        QFETCH(bool, typed);
        ui::DataGrid &grid = *m_form->linesGrid();
        const QModelIndex cell = grid.proxyModel()->index(0, grid.columnIndex(field));
        QCOMPARE(bool(cell.flags() & Qt::ItemIsEditable), typed);
        const QColor paleYellow(0xFF, 0xFF, 0xE1);
        // Read-only cells are painted pale yellow; editable ones are not.
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>() == paleYellow, !typed);
        QCOMPARE(openCellEditor(grid, 0, field) != nullptr, typed);
    }

    void theLinesCannotBeSortedByTheUser()
    {
        ui::DataGrid &grid = *m_form->linesGrid();
        // Two clicks would sort one way and then the other if sorting were on; the key order S11,
        // S12, S13 must survive both.
        clickCaption(grid, "SERI_NO");
        clickCaption(grid, "SERI_NO");
        QCOMPARE(columnTexts(grid, "SERI_NO"), QStringList({"S11", "S12", "S13"}));
    }

    // The keyboard starts on the first depth; Enter or Down moves to the next line's depth,
    // Tab to the pressure beside it.
    void depthsAreTypedOneLineAfterTheOther()
    {
        typeIntoFocus("8.5");
        press(Qt::Key_Tab);
        typeIntoFocus("9");
        press(Qt::Key_Return);
        typeIntoFocus("7");
        press(Qt::Key_Down);
        typeIntoFocus("6.25");
        press(Qt::Key_Return);
        // Typed, not yet kept.
        QCOMPARE(lineValues("COALESCE(DERINLIK, 'null') || '|' || COALESCE(BASINC, 'null')", false),
                 "8.50|9.00;7.00|null;null|null");
        QCOMPARE(columnTexts(*m_form->linesGrid(), "DERINLIK"), QStringList({"8.50 ", "7.00 ", "6.25 "}));

        // "Tamam" posts the open line and commits, so the committed view now holds 6.25. Values
        // come back with two decimals, as 8.50.
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QCOMPARE(lineValues("COALESCE(DERINLIK, 'null') || '|' || COALESCE(BASINC, 'null')", true),
                 "8.50|9.00;7.00|null;6.25|null");
    }

    void theHeaderIsKeptWithTheSlip()
    {
        QLineEdit *date = headerField("cxDBDateEdit1");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Delete);
        // Delete clears the masked date and leaves only its two separators.
        QCOMPARE(date->text(), "..");
        // The mask fills day, month and year from "01072025", giving 2025-07-01 once committed.
        test::typeText(date, "01072025");
        test::typeText(headerField("cxDBTextEdit1"), "EVR-1");
        test::typeText(headerField("cxDBTextEdit2"), "ŞÜKRÜ");
        QCOMPARE(headerField("cxDBTextEdit1")->maxLength(), 30);
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QCOMPARE(committed("SELECT TARIH || '|' || EVRAK_NO || '|' || PERSONEL FROM OLCUM_FIS").toString(),
                 "2025-07-01|EVR-1|ŞÜKRÜ");
    }

    void anUnfinishedDateIsRefused()
    {
        QLineEdit *date = headerField("cxDBDateEdit1");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Delete);
        // "0107" leaves the year unfilled. The refusal quotes the mask as "01.07.____", the form
        // stays open and no slip is committed.
        test::typeText(date, "0107");
        // The answer is queued before the click because the warning is raised during it.
        Messages::setNextAnswer(Messages::Answer::Ok);
        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().at(0).caption, "Uyarı");
        QCOMPARE(Messages::answeredMessages().at(0).text, "Tarih : '01.07.____' geçerli bir tarih değil.");
        QVERIFY(m_form->isVisible());
        QCOMPARE(committed("SELECT COUNT(*) FROM OLCUM_FIS").toInt(), 0);
    }

    void cancelLeavesNoSlipOrLine()
    {
        // Return posts the typed depth; "İptal" must still remove it along with the slip, even
        // from this connection's own view.
        typeIntoFocus("8");
        press(Qt::Key_Return);
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(own("SELECT COUNT(*) FROM OLCUM_FIS").toInt(), 0);
        QCOMPARE(own("SELECT COUNT(*) FROM LASTIK_OLCUM").toInt(), 0);
        QCOMPARE(m_dm->Tbl_Olcum.state(), db::DatasetState::Browse);
    }

    // No close box, no Escape: only "Tamam" and "İptal" end the form. Any other end
    // withdraws the slip as "İptal" does.
    void onlyTheButtonsEndTheForm()
    {
        QVERIFY(!(m_form->windowFlags() & Qt::WindowCloseButtonHint));
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->close());
        QVERIFY(m_form->isVisible());
        // Destroying the form stands in for any other way it ends, and the slip must be gone from
        // the own view.
        m_form.reset();
        QCOMPARE(own("SELECT COUNT(*) FROM OLCUM_FIS").toInt(), 0);
    }

    void readingsAreEnteredFromTheForm()
    {
        bool entered = false;
        // The handler is registered before the click that opens the readings dialog; entered
        // proves it ran.
        test::workNextDialog([&](QDialog &readings) {
            QCOMPARE(readings.objectName(), "TFrm_Km");
            QCOMPARE(readings.windowTitle(), "Km-Motor Saat");
            auto *plate = readings.findChild<QLabel *>("plate");
            QCOMPARE(plate->text(), "34 ABC 01");
            QVERIFY(plate->font().bold());
            QCOMPARE(plate->font().pointSize(), 12);
            // Previous readings are shown with a thousands separator, and "13,250" is accepted in
            // the same form.
            QCOMPARE(readings.findChild<QLabel *>("previousKm")->text(), "12,500");
            QCOMPARE(readings.findChild<QLabel *>("previousEngineHours")->text(), "800");
            QCOMPARE(QApplication::focusWidget(), readings.findChild<QLineEdit *>("newKm"));
            typeIntoFocus("13,250");
            // Return moves focus from new km to new engine hours and then to the confirm button,
            // where a final Return accepts.
            press(Qt::Key_Return);
            typeIntoFocus("850");
            press(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), readings.findChild<QPushButton *>("cxButton1"));
            press(Qt::Key_Return);
            entered = true;
        });
        QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
        QVERIFY(entered);
        // The readings are written to every line: SON_KM 13250, FARK_KM 13250 − 12500 = 750, and
        // SON_MOTOR_SAAT 850.
        QCOMPARE(lineValues("SON_KM || '|' || FARK_KM || '|' || SON_MOTOR_SAAT", false),
                 "13250.00|750.00|850.00;13250.00|750.00|850.00;13250.00|750.00|850.00");

        QTest::mouseClick(button("cxButton2"), Qt::LeftButton);
        QCOMPARE(lineValues("SON_KM || '|' || FARK_KM || '|' || SON_MOTOR_SAAT", true),
                 "13250.00|750.00|850.00;13250.00|750.00|850.00;13250.00|750.00|850.00");
        // Keeping the slip also commits the vehicle's own new readings.
        QCOMPARE(committed("SELECT KM || '|' || MOTOR_SAAT FROM ARAC").toString(), "13250|850");
    }

    void cancelledReadingsLeaveTheLinesAsTheyWere()
    {
        // Readings of 13000 are written before the dialog opens, so a cancelled dialog with 14000
        // typed must leave 13000 on both the lines and the vehicle.
        vehicles::UsageReadings earlier = vehicles::readPreviousReadings(*m_dm);
        earlier.newKm = 13000;
        vehicles::writeReadings(*m_dm, earlier);
        test::workNextDialog([&](QDialog &readings) {
            typeIntoFocus("14000");
            QTest::mouseClick(readings.findChild<QPushButton *>("cxButton2"), Qt::LeftButton);
        });
        QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
        QCOMPARE(lineValues("SON_KM", false), "13000.00;13000.00;13000.00");
        QCOMPARE(own("SELECT KM FROM ARAC").toInt(), 13000);
        // Ends the form with "İptal" so the test leaves no open slip behind.
        QTest::mouseClick(button("cxButton1"), Qt::LeftButton);
    }

    void aReadingThatIsNoNumberIsRefused()
    {
        bool refused = false;
        test::workNextDialog([&](QDialog &readings) {
            // "12-5" is not a number, so confirming shows one warning, answered Ok, and the dialog
            // stays open; it is then cancelled.
            typeIntoFocus("12-5");
            Messages::setNextAnswer(Messages::Answer::Ok);
            QTest::mouseClick(readings.findChild<QPushButton *>("cxButton1"), Qt::LeftButton);
            refused = readings.isVisible();
            QTest::mouseClick(readings.findChild<QPushButton *>("cxButton2"), Qt::LeftButton);
        });
        QTest::mouseClick(button("cxButton3"), Qt::LeftButton);
        QVERIFY(refused);
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().at(0).text, "Yeni KM : '12-5' geçerli bir sayı değil.");
        // The refused reading writes nothing, so every line's SON_KM is still null.
        QCOMPARE(lineValues("COALESCE(SON_KM, 'null')", false), "null;null;null");
    }
};

QTEST_MAIN(TestMeasurementForm)
#include "tst_measurement_form.moc"
