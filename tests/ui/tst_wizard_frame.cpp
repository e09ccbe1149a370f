/*
 * Drives WizardFrame through real clicks and key presses on its Kapat, Geri and İleri buttons.
 * ForkWizard overrides forward, back and cancelled to model a branching flow and to record what
 * the frame hands it. Each test checks the current page, the steps counter, the captions and the
 * enabled states. A DbError thrown from a step is expected to surface as a critical message
 * answered through Messages' queued answers, and cleanup checks that every queued answer was used.
 * Finishing, Kapat, Escape and closing the window are told apart by the dialog result and the two
 * counters.
 */
#include "db/db_error.h"
#include "tests/support/widgets/form_test.h"
#include "ui/messages.h"
#include "ui/wizard_frame.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pelvo::ui;

// A wizard of four pages in the shape of the tyre wizards: page 0 chooses, pages 1 and 2
// are the two roads, page 3 is the final one. Forward from page 0 can be refused or can
// fail; every cancel and finish is counted.
class ForkWizard : public WizardFrame {
public:
    explicit ForkWizard(QWidget *parent = nullptr) : WizardFrame(parent)
    {
        // The pages are plain labels; only their indexes matter to forward and back.
        for (const char *name : {"choice", "new tyre", "stock list", "work data"})
            addPage(new QLabel(name));
        // Page 3 is marked final, which the tests see as the Son caption on that page whichever
        // road led there.
        setFinalPage(3);
    }

    // The branch page that forward opens from page 0 and that back returns to from page 3: either
    // 1 or 2.
    int road = 1;
    bool refuseStart = false;
    bool failStart = false;
    bool emptyStock = false;
    // Bumped by the cancelled and finishing paths, so tests can tell the ways out apart.
    int cancels = 0;
    int finishes = 0;
    // The steps argument of each forward call in order, that is, the frame's counter as it stood
    // before the move.
    QList<int> stepsSeen;

protected:
    bool forward(int steps) override
    {
        stepsSeen << steps;
        switch (currentPage()) {
        case 0:
            // Thrown before any page change, so the test can check that the frame reports it and
            // stays on page 0 with steps unchanged.
            if (failStart)
                throw pelvo::db::DbError("lock conflict on no wait transaction", 335544345);
            if (refuseStart)
                return false;
            showPage(road);
            if (road == 2 && emptyStock)
                nextButton()->setEnabled(false);
            return true;
        case 1:
        case 2:
            showPage(3);
            return true;
        default:
            // Any forward from the final page counts as finishing, and finish() is what closes the
            // dialog as accepted.
            ++finishes;
            finish();
            return true;
        }
    }

    bool back(int) override
    {
        // Back from the final page returns to whichever road was taken, and back from either
        // branch page goes to page 0.
        showPage(currentPage() == 3 ? road : 0);
        return true;
    }

    void cancelled() override { ++cancels; }
};

class TestWizardFrame : public pelvo::test::FormTest {
    Q_OBJECT

    static void click(QPushButton *button)
    {
        // A disabled button would ignore the click silently, so the check makes a wrong state fail
        // here; QVERIFY only returns from this helper, and the caller carries on.
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void start(WizardFrame &wizard)
    {
        wizard.show();
        wizard.activateWindow();
        // Mouse and key events need an active window, so the test waits for activation rather than
        // racing the window system.
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
    }

private slots:
    // Every answer a test queued with Messages::setNextAnswer must have been used by a message.
    void cleanup() { verifyAnswersUsed(); }

    void captionsAndButtonStatesFollowThePages_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("forwardCaption");
        QTest::addColumn<bool>("backEnabled");
        // steps counts the forward moves still standing: two nexts give 2, and each back takes one
        // off.
        QTest::newRow("opened") << 1 << QStringList{} << 0 << 0 << "İleri >>" << false;
        QTest::newRow("new tyre page") << 1 << QStringList{"next"} << 1 << 1 << "İleri >>" << true;
        QTest::newRow("final page reads Son") << 1 << QStringList{"next", "next"} << 3 << 2 << "Son" << true;
        QTest::newRow("other road to the final page") << 2 << QStringList{"next", "next"} << 3 << 2 << "Son" << true;
        QTest::newRow("back from the final page")
            << 1 << QStringList{"next", "next", "back"} << 1 << 1 << "İleri >>" << true;
        QTest::newRow("back to the start")
            << 2 << QStringList{"next", "next", "back", "back"} << 0 << 0 << "İleri >>" << false;
    }

    void captionsAndButtonStatesFollowThePages()
    {
        QFETCH(int, road);
        QFETCH(QStringList, clicks);
        QFETCH(int, page);
        QFETCH(int, steps);
        QFETCH(QString, forwardCaption);
        QFETCH(bool, backEnabled);
        ForkWizard wizard;
        wizard.road = road;
        start(wizard);
        // The captions are checked in Turkish as the frame itself sets them.
        QCOMPARE(wizard.closeButton()->text(), QString("Kapat"));
        QCOMPARE(wizard.backButton()->text(), QString("<< Geri"));
        for (const QString &button : clicks)
            click(button == "next" ? wizard.nextButton() : wizard.backButton());
        QCOMPARE(wizard.currentPage(), page);
        QCOMPARE(wizard.steps(), steps);
        QCOMPARE(wizard.nextButton()->text(), forwardCaption);
        QCOMPARE(wizard.backButton()->isEnabled(), backEnabled);
        // Forward stays enabled on every page here, including the final one where it finishes.
        QVERIFY(wizard.nextButton()->isEnabled());
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.cancels, 0);
    }

    void stepHandlerSeesTheCounter()
    {
        ForkWizard wizard;
        start(wizard);
        click(wizard.nextButton());
        click(wizard.nextButton());
        click(wizard.backButton());
        click(wizard.nextButton());
        click(wizard.nextButton());
        // Traced: forward(0) goes from page 0 to 1 and steps becomes 1, then forward(1) goes to 3
        // (steps 2). back lowers steps to 1 on page 1, forward(1) returns to 3, and forward(2)
        // finishes.
        QCOMPARE(wizard.stepsSeen, QList<int>({0, 1, 1, 2}));
        QCOMPARE(wizard.finishes, 1);
    }

    void aRefusedStepStaysWhereItWas()
    {
        ForkWizard wizard;
        wizard.refuseStart = true;
        start(wizard);
        click(wizard.nextButton());
        QCOMPARE(wizard.currentPage(), 0);
        QCOMPARE(wizard.steps(), 0);
        // Back stays disabled, just as on an untouched start page.
        QVERIFY(!wizard.backButton()->isEnabled());
    }

    void aFailingStepIsShownAndTheWizardStaysOpen()
    {
        ForkWizard wizard;
        wizard.failStart = true;
        start(wizard);
        // Queues the Ok answer that the error message will take, so the message does not wait for
        // a user.
        Messages::setNextAnswer(Messages::Answer::Ok);
        click(wizard.nextButton());
        QCOMPARE(Messages::answeredMessages().size(), 1);
        // The message carries the DbError's text alone, without its code.
        QCOMPARE(Messages::answeredMessages().at(0).text, QString("lock conflict on no wait transaction"));
        QCOMPARE(Messages::answeredMessages().at(0).icon, Messages::Icon::Critical);
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentPage(), 0);
        QCOMPARE(wizard.steps(), 0);
    }

    void aStepMayDisableForward()
    {
        ForkWizard wizard;
        wizard.road = 2;
        wizard.emptyStock = true;
        start(wizard);
        click(wizard.nextButton());
        QCOMPARE(wizard.currentPage(), 2);
        QVERIFY(!wizard.nextButton()->isEnabled());
        click(wizard.backButton());
        // Going back is expected to re-enable forward after the step disabled it.
        QVERIFY(wizard.nextButton()->isEnabled());
    }

    void finishingOnTheFinalPageDoesNotCancel()
    {
        ForkWizard wizard;
        QSignalSpy accepted(&wizard, &QDialog::accepted);
        start(wizard);
        click(wizard.nextButton());
        click(wizard.nextButton());
        click(wizard.nextButton());
        QVERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(wizard.finishes, 1);
        QCOMPARE(wizard.cancels, 0);
        // After finishing, the counter is back at zero, just as after any other way out.
        QCOMPARE(wizard.steps(), 0);
    }

    void everyOtherWayOutCancels_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Kapat") << "Kapat";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("window closed") << "close";
    }

    void everyOtherWayOutCancels()
    {
        QFETCH(QString, way);
        ForkWizard wizard;
        start(wizard);
        // One forward step first makes the reset of steps to 0 visible.
        click(wizard.nextButton());
        QCOMPARE(wizard.steps(), 1);
        if (way == "Kapat")
            click(wizard.closeButton());
        else if (way == "Escape")
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            wizard.close();
        QVERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QCOMPARE(wizard.cancels, 1);
        QCOMPARE(wizard.finishes, 0);
        QCOMPARE(wizard.steps(), 0);
    }

    void enterDoesNotFinish()
    {
        ForkWizard wizard;
        start(wizard);
        click(wizard.nextButton());
        click(wizard.nextButton());
        QCOMPARE(wizard.nextButton()->text(), QString("Son"));
        wizard.nextButton()->setFocus();
        QTest::keyClick(wizard.nextButton(), Qt::Key_Return);
        // Neither Return on the focused Son button nor keypad Enter on the dialog may finish; both
        // keys would otherwise be able to press the default button of a QDialog.
        QTest::keyClick(&wizard, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.finishes, 0);
        QCOMPARE(wizard.cancels, 0);
    }

    void aNewRunStartsAfresh()
    {
        ForkWizard wizard;
        start(wizard);
        click(wizard.nextButton());
        click(wizard.nextButton());
        click(wizard.closeButton());
        // Reopening the same object after Kapat must start again at page 0 with no steps and the
        // first-page captions.
        start(wizard);
        QCOMPARE(wizard.currentPage(), 0);
        QCOMPARE(wizard.steps(), 0);
        QCOMPARE(wizard.nextButton()->text(), QString("İleri >>"));
        QVERIFY(!wizard.backButton()->isEnabled());
    }

    void plainFrameWalksItsPagesInOrder()
    {
        // A frame with no overrides: its own forward walks the pages in order and finishes on the
        // last, and no setFinalPage call is needed for Son to appear there.
        WizardFrame wizard;
        wizard.setHeading("Lastik Takma İşlemi :",
                          "Yeni lastik veya elimizdeki lastiklerin takma işlemlerinin yapıldığı ekrandır.");
        for (int i = 0; i < 3; ++i)
            wizard.addPage(new QLabel(QString::number(i)));
        start(wizard);
        click(wizard.nextButton());
        QCOMPARE(wizard.nextButton()->text(), QString("İleri >>"));
        click(wizard.nextButton());
        QCOMPARE(wizard.currentPage(), 2);
        QCOMPARE(wizard.nextButton()->text(), QString("Son"));
        QCOMPARE(wizard.steps(), 2);
        click(wizard.nextButton());
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    void buttonsAreNamedByTheirCaptions()
    {
        ForkWizard wizard;
        start(wizard);
        for (QPushButton *button : {wizard.closeButton(), wizard.backButton(), wizard.nextButton()}) {
            // Screen readers are expected to get each button's caption as its accessible name.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(accessible->text(QAccessible::Name), button->text());
        }
    }
};

QTEST_MAIN(TestWizardFrame)
#include "tst_wizard_frame.moc"
