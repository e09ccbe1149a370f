/*
 * Tests the message helpers in their answered mode. Answers queued with setNextAnswer are used in
 * order, and each message is recorded in answeredMessages with its caption, text, icon and
 * buttons. Without a queued answer a real QMessageBox appears and is not recorded. init resets the
 * queue and cleanup requires it to be empty, so each test must use exactly what it queues. main
 * runs the tests under the program's own application object, so its handling of an exception that
 * escapes event delivery is what gets tested.
 */
#include "app/forms/pelvo_application.h"
#include "db/db_error.h"
#include "ui/messages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>

using pelvo::ui::Messages;

using Helper = std::function<bool()>;
// Registers the helper function and the three enums as metatypes, so they can be used as QTest
// data columns.
Q_DECLARE_METATYPE(Helper)
Q_DECLARE_METATYPE(Messages::Answer)
Q_DECLARE_METATYPE(Messages::Icon)
Q_DECLARE_METATYPE(Messages::Buttons)

namespace {

// An object whose events fail the way a database call inside a slot would.
class FailingReceiver : public QObject {
public:
    // Throws a database error for User events and hands every other event on unchanged.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw pelvo::db::DbError("lock conflict on no wait transaction", 335544345);
        return QObject::event(event);
    }
};

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void init() { Messages::resetTestAnswers(); }
    void cleanup() { QCOMPARE(Messages::pendingAnswers(), 0); }

    void helpers_data();
    void helpers();
    void answersGoInOrder();
    void defaultErrorDisplay();
    void fileError();
    void realBoxSpeaksTurkish_data();
    void realBoxSpeaksTurkish();
    void errorEscapingAnEventIsShown();
};

void TestMessages::helpers_data()
{
    QTest::addColumn<Helper>("helper");
    QTest::addColumn<Messages::Answer>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Messages::Icon>("icon");
    QTest::addColumn<Messages::Buttons>("buttons");

    using A = Messages::Answer;
    using I = Messages::Icon;
    using B = Messages::Buttons;
    // Each row gives a helper call, the answer to queue, the expected return value and the
    // expected record; helpers that return nothing are wrapped to return true.
    QTest::newRow("Bilgi") << Helper([] {
        Messages::information(nullptr, "Kayıt Bulunamadı !");
        return true;
    }) << A::Ok << true << "Bilgi"
                           << "Kayıt Bulunamadı !" << I::Information << B::Ok;
    QTest::newRow("Dikkat, Evet") << Helper([] { return Messages::confirmDelete(nullptr); }) << A::Yes << true
                                  << "Dikkat"
                                  << "Seçili kaydı silmek istiyor musunuz?" << I::Warning << B::YesNo;
    QTest::newRow("Dikkat, Hayır") << Helper([] { return Messages::confirmDelete(nullptr); }) << A::No << false
                                   << "Dikkat"
                                   << "Seçili kaydı silmek istiyor musunuz?" << I::Warning << B::YesNo;
    QTest::newRow("Uyarı") << Helper([] {
        Messages::warning(nullptr, "Pozisyon dolu");
        return true;
    }) << A::Ok << true << "Uyarı"
                           << "Pozisyon dolu" << I::Warning << B::Ok;
    QTest::newRow("Uyarı, error icon") << Helper([] {
        // The icon can be overridden while the caption stays "Uyarı".
        Messages::warning(nullptr, "Yanlış Şifre", Messages::Icon::Critical);
        return true;
    }) << A::Ok << true << "Uyarı"
                                       << "Yanlış Şifre" << I::Critical << B::Ok;
    // warningQuestion offers Yes and No with the given icon, and a No answer returns false.
    QTest::newRow("Uyarı question, Hayır")
        << Helper([] { return Messages::warningQuestion(nullptr, "Çık?", Messages::Icon::Information); }) << A::No
        << false << "Uyarı"
        << "Çık?" << I::Information << B::YesNo;
    QTest::newRow("Onay, Evet") << Helper([] { return Messages::confirm(nullptr, "Kaydedilsin mi?"); }) << A::Yes
                                << true << "Onay"
                                << "Kaydedilsin mi?" << I::Question << B::YesNo;
}

void TestMessages::helpers()
{
    QFETCH(Helper, helper);
    QFETCH(Messages::Answer, answer);
    QFETCH(bool, result);
    Messages::setNextAnswer(answer);
    // The helper must turn the queued answer into its return value and record exactly one message.
    QCOMPARE(helper(), result);
    QCOMPARE(Messages::answeredMessages().size(), 1);
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QTEST(shown.caption, "caption");
    QTEST(shown.text, "text");
    QTEST(shown.icon, "icon");
    QTEST(shown.buttons, "buttons");
}

void TestMessages::answersGoInOrder()
{
    // Answers are taken first-in first-out: the first call gets No and returns false, the second
    // gets Yes.
    Messages::setNextAnswer(Messages::Answer::No);
    Messages::setNextAnswer(Messages::Answer::Yes);
    QVERIFY(!Messages::confirmDelete(nullptr));
    QVERIFY(Messages::confirmDelete(nullptr));
    QCOMPARE(Messages::answeredMessages().size(), 2);
}

void TestMessages::defaultErrorDisplay()
{
    Messages::setNextAnswer(Messages::Answer::Ok);
    Messages::setNextAnswer(Messages::Answer::Ok);
    // Only the error's message text is shown, under a fixed caption with a critical icon; a
    // std::runtime_error is shown by its text in the same way.
    Messages::showError(nullptr, pelvo::db::DbError("violation of PRIMARY or UNIQUE KEY", 335544665));
    const std::runtime_error other(QString("Firma veritabanı açılamadı: /veri/FIRMA.FDB").toStdString());
    Messages::showError(nullptr, other);

    const QList<Messages::Shown> shown = Messages::answeredMessages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].caption, "Velsa Pelvo 2.0.1");
    QCOMPARE(shown[0].text, "violation of PRIMARY or UNIQUE KEY");
    QCOMPARE(shown[0].icon, Messages::Icon::Critical);
    QCOMPARE(shown[0].buttons, Messages::Buttons::Ok);
    QCOMPARE(shown[1].text, "Firma veritabanı açılamadı: /veri/FIRMA.FDB");
}

void TestMessages::fileError()
{
    Messages::setNextAnswer(Messages::Answer::Ok);
    // The text must carry both the file path and the reason.
    Messages::showFileError(nullptr, "/tmp/yok/Liste.xlsx", "Permission denied");
    const Messages::Shown shown = Messages::answeredMessages().constFirst();
    QCOMPARE(shown.icon, Messages::Icon::Critical);
    QVERIFY(shown.text.contains("/tmp/yok/Liste.xlsx"));
    QVERIFY(shown.text.contains("Permission denied"));
}

void TestMessages::realBoxSpeaksTurkish_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::newRow("Yes/No") << true << QStringList({"&Evet", "&Hayır"});
    QTest::newRow("OK") << false << QStringList({"Tamam"});
}

// With nothing queued the real box comes up: it is read and answered from inside its own
// modal loop.
void TestMessages::realBoxSpeaksTurkish()
{
    QFETCH(bool, yesNo);
    QFETCH(QStringList, buttonTexts);
    QStringList seen;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Runs inside the box's modal loop, retrying every 10 ms until the box is the active modal
    // widget, then records what it shows and clicks the last button in its list.
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen << button->text();
        box->buttons().constLast()->click();
    };
    // A zero-delay timer only fires once show below has started its event loop.
    QTimer::singleShot(0, answer);

    const Messages::Answer result =
        Messages::show(nullptr, "Onay", "Değişiklikler kaydedilsin mi?", Messages::Icon::Question,
                       yesNo ? Messages::Buttons::YesNo : Messages::Buttons::Ok);
    QCOMPARE(title, "Onay");
    QCOMPARE(icon, QMessageBox::Question);
    // Sorted, so the comparison does not depend on the order in which buttons() lists them.
    seen.sort();
    QCOMPARE(seen, buttonTexts);
    // Clicking the last button gives No for a Yes/No box and Ok for an Ok box; the real box leaves
    // nothing in answeredMessages.
    QCOMPARE(result, yesNo ? Messages::Answer::No : Messages::Answer::Ok);
    QVERIFY(Messages::answeredMessages().isEmpty());
}

void TestMessages::errorEscapingAnEventIsShown()
{
    FailingReceiver receiver;
    Messages::setNextAnswer(Messages::Answer::Ok);
    QEvent event(QEvent::User);
    // The exception thrown while the event is delivered must be caught by the application object
    // and shown as one critical message carrying the error's text, using the queued Ok.
    QCoreApplication::sendEvent(&receiver, &event);
    QCOMPARE(Messages::answeredMessages().size(), 1);
    QCOMPARE(Messages::answeredMessages().constFirst().text, "lock conflict on no wait transaction");
    QCOMPARE(Messages::answeredMessages().constFirst().icon, Messages::Icon::Critical);
}

// The program's own application object, so that its error handling is what is tested.
int main(int argc, char *argv[])
{
    pelvo::app::PelvoApplication application(argc, argv);
    TestMessages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messages.moc"
