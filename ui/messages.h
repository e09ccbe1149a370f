#pragma once

#include <QList>
#include <QString>

#include <exception>

class QWidget;

namespace pelvo::db {
class DbError;
}

namespace pelvo::ui {

// Every message box of the program goes through here, so that captions, icons and button
// texts are the same everywhere and tests can answer the boxes without a screen.
class Messages {
public:
    enum class Icon { Information, Warning, Critical, Question };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    // What a box showed (or would have shown, when a test answered it).
    struct Shown {
        QString caption;
        QString text;
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
    };

    // "Bilgi", information icon: a missing selection and other notes.
    static void information(QWidget *parent, const QString &text);
    // "Dikkat", warning icon, Yes/No: true when the user agrees to delete.
    static bool confirmDelete(QWidget *parent, const QString &text = deleteQuestion());
    // "Uyarı" with an OK button: wizard and login errors.
    static void warning(QWidget *parent, const QString &text, Icon icon = Icon::Warning);
    // "Uyarı" with Yes/No: true on Yes.
    static bool warningQuestion(QWidget *parent, const QString &text, Icon icon = Icon::Warning);
    // "Onay", question icon, Yes/No: whether to keep unsaved changes; true on Yes.
    static bool confirm(QWidget *parent, const QString &text);

    // The program's title, the caption of the default error display; "Hata" until set.
    static void setProgramTitle(const QString &title);
    static QString programTitle();

    // The default error display: the error's own text under the program's title, with the
    // error icon. Database errors show the server's message.
    static void showError(QWidget *parent, const QString &text);
    static void showError(QWidget *parent, const db::DbError &error);
    static void showError(QWidget *parent, const std::exception &error);
    static void showFileError(QWidget *parent, const QString &filePath, const QString &reason);

    // Any box; the helpers above are the usual way in.
    static Answer show(QWidget *parent, const QString &caption, const QString &text, Icon icon, Buttons buttons);

    static QString deleteQuestion() { return QStringLiteral("Seçili kaydı silmek istiyor musunuz?"); }

    // Test seam: queued answers are given, in order, to the next boxes instead of showing
    // them; each box answered this way is recorded. With an empty queue a box is shown.
    static void setNextAnswer(Answer answer);
    static int pendingAnswers();
    static QList<Shown> answeredMessages();
    static void resetTestAnswers();
};

} // namespace pelvo::ui
