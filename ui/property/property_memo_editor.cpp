// Several lines of text, shown on one line in the grid and edited in a pop-up.
#include "ui/property/property_editor.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

namespace pelvo::ui {

namespace {

// Keeps the full text, newlines included, in m_text. The read-only line edit shows it with
// newlines turned into spaces. The only way to change the text is the pop-up, which on "Tamam"
// writes back through showText and emits chosen().
class MemoEditor : public PropertyEditor {
public:
    MemoEditor(const PropertyRow &row, QWidget *parent) : PropertyEditor(row, parent), m_edit(new QLineEdit(parent))
    {
        m_edit->setFrame(false);
        // Read-only, so typing in the grid cannot change the value; only the pop-up changes
        // m_text.
        m_edit->setReadOnly(true);
        m_edit->setAccessibleName(row.shownCaption());
        // A trailing action button on the line edit opens the same pop-up as the keys and double
        // click.
        QAction *open = m_edit->addAction(m_edit->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          QLineEdit::TrailingPosition);
        open->setText(row.shownCaption());
        connect(open, &QAction::triggered, this, &MemoEditor::openPopup);
        m_edit->installEventFilter(this);
    }

    QWidget *widget() const override { return m_edit; }

    // m_text and m_shown are set to the same text here, so the editor is not pending right after a
    // display.
    void display(const QVariant &value) override
    {
        m_shown = value.toString();
        showText(m_shown);
    }

    // The comparison uses the full text, so a change that differs only in line breaks still counts
    // as pending.
    bool isPending() const override { return m_text != m_shown; }
    EditorInput input() const override { return {m_text.isEmpty() ? QVariant() : QVariant(m_text), {}}; }
    // A limit of 0 means no limit; openPopup connects keepWithin only when m_limit is above 0.
    void setFieldLength(int characters) override { m_limit = propertyTextLimit(row(), characters); }

protected:
    // F4, Alt+Down and a double click open the pop-up, as on the grids' other pop-up editors.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_edit && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
                (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
                openPopup();
                return true;
            }
        } else if (watched == m_edit && event->type() == QEvent::MouseButtonDblClick) {
            openPopup();
            return true;
        }
        return PropertyEditor::eventFilter(watched, event);
    }

private:
    void showText(const QString &text)
    {
        m_text = text;
        // The replacement is made on a copy, so m_text keeps its newlines. The cursor goes to
        // position 0 so a long text is shown from its start.
        m_edit->setText(QString(text).replace(u'\n', u' '));
        m_edit->setCursorPosition(0);
    }

    // Window-modal and not waited for: the value is taken when "Tamam" closes it.
    void openPopup()
    {
        // Parented to m_edit and deleted on close. open() returns at once, so the value is taken
        // in the accepted handler below, not after a wait.
        auto *dialog = new QDialog(m_edit);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(row().shownCaption());
        auto *text = new QPlainTextEdit(m_text, dialog);
        text->setAccessibleName(row().shownCaption());
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("İptal"));
        connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        if (m_limit > 0)
            connect(text, &QPlainTextEdit::textChanged, text, [text, limit = m_limit] { keepWithin(text, limit); });
        auto *layout = new QVBoxLayout(dialog);
        layout->addWidget(text);
        layout->addWidget(buttons);
        // `text` is a child of the dialog; accepted is emitted before the dialog is deleted, so
        // reading it here is possible.
        connect(dialog, &QDialog::accepted, this, [this, text] {
            showText(text->toPlainText());
            emit chosen();
        });
        dialog->open();
        text->setFocus();
    }

    // What was typed or pasted past the limit is taken out again, before the cursor.
    static void keepWithin(QPlainTextEdit *text, int limit)
    {
        // For example, with a limit of 10 and 14 characters after a paste at the end, excess is 4,
        // and the 4 characters before the cursor are removed. The removal fires textChanged again,
        // and that second call finds no excess and returns.
        const qsizetype excess = text->toPlainText().size() - limit;
        if (excess <= 0)
            return;
        QTextCursor cursor = text->textCursor();
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, int(excess));
        cursor.removeSelectedText();
    }

    QLineEdit *m_edit;
    QString m_text;
    QString m_shown;
    int m_limit = 0;
};

} // namespace

PropertyEditor *makeMemoEditor(const PropertyRow &row, QWidget *parent) { return new MemoEditor(row, parent); }

} // namespace pelvo::ui
