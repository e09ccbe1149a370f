/*
 * Routes every message box through show, which either runs a modal QMessageBox with fixed Turkish
 * captions and button texts or, when a test has queued answers, records the message and returns
 * the next answer instead. The named helpers choose a caption, icon and buttons, and turn a Yes/No
 * answer into a bool. The showError overloads all end in one box captioned with the program title.
 * The answer queue, the record of answered messages and the program title live in function-local
 * statics shared by every caller in the process.
 */
#include "ui/messages.h"

#include "db/db_error.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace pelvo::ui {

namespace {

// Answers queued by setNextAnswer are used front first. Each one used leaves its message in
// answered until resetTestAnswers clears it.
struct TestAnswers {
    QQueue<Messages::Answer> queue;
    QList<Messages::Shown> answered;
};

TestAnswers &testAnswers()
{
    static TestAnswers answers;
    return answers;
}

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::Information:
        return QMessageBox::Information;
    case Messages::Icon::Warning:
        return QMessageBox::Warning;
    case Messages::Icon::Critical:
        return QMessageBox::Critical;
    case Messages::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four listed icons.
    return QMessageBox::NoIcon;
}

// The button texts are set here rather than left to a translation, so that they read the
// same whether or not the toolkit's Turkish texts were found.
Messages::Answer runBox(QWidget *parent, const Messages::Shown &message)
{
    QMessageBox box(boxIcon(message.icon), message.caption, message.text, QMessageBox::NoButton, parent);
    // Plain text keeps a message that happens to contain markup, such as a '<' in a server error,
    // from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    if (message.buttons == Messages::Buttons::YesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        yes->setText(QStringLiteral("&Evet"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
        box.setDefaultButton(yes);
        box.exec();
        // Closing the box any other way than the Yes button, Escape included, counts as No.
        return box.clickedButton() == yes ? Messages::Answer::Yes : Messages::Answer::No;
    }
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
    // An OK box has a single answer, however it was closed.
    return Messages::Answer::Ok;
}

QString &programTitleText()
{
    static QString title = QStringLiteral("Hata");
    return title;
}

} // namespace

void Messages::setProgramTitle(const QString &title) { programTitleText() = title; }

QString Messages::programTitle() { return programTitleText(); }

Messages::Answer Messages::show(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                                Buttons buttons)
{
    const Shown message{caption, text, icon, buttons};
    TestAnswers &answers = testAnswers();
    // A queued answer is returned even when it does not fit the buttons. For example, Answer::Ok
    // given to a Yes/No box makes confirm and the other Yes/No helpers return false.
    if (answers.queue.isEmpty())
        return runBox(parent, message);
    answers.answered.append(message);
    return answers.queue.dequeue();
}

void Messages::information(QWidget *parent, const QString &text)
{
    show(parent, QStringLiteral("Bilgi"), text, Icon::Information, Buttons::Ok);
}

bool Messages::confirmDelete(QWidget *parent, const QString &text)
{
    return show(parent, QStringLiteral("Dikkat"), text, Icon::Warning, Buttons::YesNo) == Answer::Yes;
}

void Messages::warning(QWidget *parent, const QString &text, Icon icon)
{
    show(parent, QStringLiteral("Uyarı"), text, icon, Buttons::Ok);
}

bool Messages::warningQuestion(QWidget *parent, const QString &text, Icon icon)
{
    return show(parent, QStringLiteral("Uyarı"), text, icon, Buttons::YesNo) == Answer::Yes;
}

bool Messages::confirm(QWidget *parent, const QString &text)
{
    return show(parent, QStringLiteral("Onay"), text, Icon::Question, Buttons::YesNo) == Answer::Yes;
}

void Messages::showError(QWidget *parent, const QString &text)
{
    show(parent, programTitle(), text, Icon::Critical, Buttons::Ok);
}

void Messages::showError(QWidget *parent, const db::DbError &error) { showError(parent, error.message()); }

void Messages::showError(QWidget *parent, const std::exception &error)
{
    // A database error caught as a plain std::exception still shows its message() rather than
    // what().
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        showError(parent, *dbError);
    else
        showError(parent, QString::fromUtf8(error.what()));
}

void Messages::showFileError(QWidget *parent, const QString &filePath, const QString &reason)
{
    // The path is shown with the platform's separators and the reason on a second line, so on
    // Windows C:/veri/a.pdf appears as C:\veri\a.pdf.
    showError(parent, QStringLiteral("Dosya işlenemedi: %1\n%2").arg(QDir::toNativeSeparators(filePath), reason));
}

void Messages::setNextAnswer(Answer answer) { testAnswers().queue.enqueue(answer); }

int Messages::pendingAnswers() { return int(testAnswers().queue.size()); }

QList<Messages::Shown> Messages::answeredMessages() { return testAnswers().answered; }

void Messages::resetTestAnswers()
{
    // Both the queue and the record are cleared, so answers left over from one test can neither
    // answer nor show up in the next.
    testAnswers().queue.clear();
    testAnswers().answered.clear();
}

} // namespace pelvo::ui
