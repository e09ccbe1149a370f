/*
 * Checks that FormTest::verifyAnswersUsed fails when a queued message answer or a queued file name
 * is left unused, and passes once every answer has been consumed.
 */
#include "tests/support/widgets/form_test.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"

#include <QTest>

using namespace pelvo;

// The base every form test stands on must fail a test that leaves an answer unused, or a
// form that never asked would pass.
class TestFormTest : public test::FormTest {
    Q_OBJECT
private slots:
    // Clears both queues so an answer left over from one test cannot satisfy or fail the next one.
    void init() { clearAnswers(); }

    void anUnusedAnswerFailsTheTest_data()
    {
        QTest::addColumn<bool>("fileName");
        QTest::newRow("a message box answer") << false;
        QTest::newRow("a file name") << true;
    }

    void anUnusedAnswerFailsTheTest()
    {
        QFETCH(bool, fileName);
        if (fileName)
            ui::FileDialog::setNextFileName("/veri/liste.xlsx");
        else
            ui::Messages::setNextAnswer(ui::Messages::Answer::Yes);
        // Abort ends the test at the expected failure and counts it as a pass. If
        // verifyAnswersUsed did not fail here, the result would be an unexpected pass.
        QEXPECT_FAIL("", "the answer was left unused", Abort);
        verifyAnswersUsed();
    }

    void usedAnswersPassAndLeaveNothingForTheNextTest()
    {
        ui::Messages::setNextAnswer(ui::Messages::Answer::Ok);
        ui::FileDialog::setNextFileName("/veri/liste.xlsx");
        ui::Messages::information(nullptr, "Kayıt Bulunamadı !");
        QCOMPARE(ui::FileDialog::getSaveFileName(nullptr, {}, "Excel (*.xlsx)", "xlsx"), QString("/veri/liste.xlsx"));
        verifyAnswersUsed();
        // Consuming one message answer and one file name must leave both queues empty.
        QCOMPARE(ui::Messages::pendingAnswers() + ui::FileDialog::pendingFileNames(), 0);
    }
};

QTEST_MAIN(TestFormTest)
#include "tst_form_test.moc"
