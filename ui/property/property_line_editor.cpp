// One-line editors: plain and password text, masked text, dates and numbers.
#include "ui/display_format.h"
#include "ui/property/edit_mask.h"
#include "ui/property/property_editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <cmath>

namespace pelvo::ui {

namespace {

// Dates are typed digit by digit into dd.MM.yyyy; every place is required once one is typed.
const QString kDateMask = QStringLiteral("00/00/0000;1;_");
// QLineEdit's own default length.
constexpr int kUnlimited = 32767;

// A single QLineEdit whose setup depends on row.editor. display() records the shown text as the
// baseline; isPending() compares against that baseline. input() turns the current text into a
// value, or into a refusal that the grid reports.
class LineEditor : public PropertyEditor {
public:
    // The line edit is created with the grid's `parent`, not with this editor, so it sits in the
    // grid's widget tree.
    LineEditor(const PropertyRow &row, QWidget *parent) : PropertyEditor(row, parent), m_edit(new QLineEdit(parent))
    {
        m_edit->setFrame(false);
        m_edit->setAccessibleName(row.shownCaption());
        // Sets a starting length before the grid knows the column, using the row alone (0
        // characters); a limit of 0 becomes kUnlimited.
        setFieldLength(0);
        switch (row.editor) {
        case PropertyEditorKind::Password:
            m_edit->setEchoMode(QLineEdit::Password);
            break;
        // If the pattern gives an empty EditMask, useMask installs nothing, and the editor then
        // behaves as plain text.
        case PropertyEditorKind::Masked:
            useMask(row.mask);
            break;
        case PropertyEditorKind::Date:
            useMask(kDateMask);
            break;
        // The validators only limit which characters can be typed; whether the text is a number is
        // decided later by parseNumber in numberInput.
        case PropertyEditorKind::WholeNumber:
            allow(QStringLiteral("[-0-9, ]*"));
            break;
        case PropertyEditorKind::Money:
            allow(QStringLiteral("[-0-9,. ]*"));
            break;
        default:
            break;
        }
    }

    QWidget *widget() const override { return m_edit; }

    // Masks, dates and numbers bring their own lengths; text is cut to the column.
    void setFieldLength(int characters) override
    {
        // Only Text and Password pass the column's length on; every other kind passes 0, so its
        // limit comes from the row alone. For example, a Text row on a 30-character column gets
        // propertyTextLimit(row, 30), and a result of 0 means no limit.
        const bool text = row().editor == PropertyEditorKind::Text || row().editor == PropertyEditorKind::Password;
        const int limit = propertyTextLimit(row(), text ? characters : 0);
        m_edit->setMaxLength(limit > 0 ? limit : kUnlimited);
    }

    void display(const QVariant &value) override
    {
        // The baseline is taken after setText, because with a mask displayText fills empty places
        // with blanks, and isPending compares against that filled text.
        m_edit->setText(textFor(value));
        m_shown = shownText();
    }

    bool isPending() const override { return shownText() != m_shown; }

    // Date and numbers have their own readers. Other kinds use the mask if there is one.
    // Otherwise, empty text gives a null QVariant, so clearing the field stores null rather than
    // an empty string.
    EditorInput input() const override
    {
        switch (row().editor) {
        case PropertyEditorKind::Date:
            return dateInput();
        case PropertyEditorKind::WholeNumber:
        case PropertyEditorKind::Money:
            return numberInput();
        default:
            if (!m_mask.isEmpty())
                return maskedInput();
            return {m_edit->text().isEmpty() ? QVariant() : QVariant(m_edit->text()), {}};
        }
    }

protected:
    // The Delete key empties a masked editor at once, as the forms were designed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter is installed only by useMask, so this runs only for Masked and Date editors.
        // Returning true keeps QLineEdit from handling Delete itself.
        if (watched == m_edit && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                m_edit->clear();
                return true;
            }
        }
        return PropertyEditor::eventFilter(watched, event);
    }

private:
    void useMask(const QString &pattern)
    {
        // With an empty mask, neither the input mask nor the Delete filter is installed.
        m_mask = EditMask(pattern);
        if (m_mask.isEmpty())
            return;
        m_edit->setInputMask(m_mask.inputMask());
        m_edit->installEventFilter(this);
    }

    void allow(const QString &pattern)
    {
        // The validator is parented to m_edit, so it is deleted along with it.
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
    }

    // A masked editor's text with its blanks, so that a typed blank counts as a change.
    QString shownText() const { return m_mask.isEmpty() ? m_edit->text() : m_edit->displayText(); }

    QString textFor(const QVariant &value) const
    {
        // Date and number kinds are formatted from the row, for example through its mask. Every
        // other kind shows value.toString(), so a null value shows as empty text.
        switch (row().editor) {
        case PropertyEditorKind::Date:
        case PropertyEditorKind::WholeNumber:
        case PropertyEditorKind::Money:
            return propertyDisplayText(row(), value);
        default:
            return value.toString();
        }
    }

    EditorInput maskedInput() const
    {
        // The mask reads the text with its blanks. If any required place is unfilled, the input is
        // refused and the shown text is quoted back.
        const EditMask::Reading reading = m_mask.read(m_edit->displayText());
        if (!reading.complete)
            return {{}, refusal(m_edit->displayText(), QStringLiteral("değer"))};
        return {reading.value, {}};
    }

    EditorInput dateInput() const
    {
        const EditMask::Reading reading = m_mask.read(m_edit->displayText());
        // A mask left completely blank reads as complete with a null value; an empty EditorInput
        // is returned, meaning no date.
        if (reading.complete && reading.value.isNull())
            return {};
        // parseDate is tried only on a complete reading. An incomplete date, or one that does not
        // parse, is refused the same way.
        const std::optional<QDate> date = reading.complete ? parseDate(reading.value.toString()) : std::nullopt;
        if (!date)
            return {{}, refusal(m_edit->displayText(), QStringLiteral("tarih"))};
        return {*date, {}};
    }

    EditorInput numberInput() const
    {
        // Surrounding spaces are trimmed first, so text of only spaces counts as empty and clears
        // the field.
        const QString text = m_edit->text().trimmed();
        if (text.isEmpty())
            return {};
        const std::optional<double> number = parseNumber(text);
        if (!number)
            return {{}, refusal(text, QStringLiteral("sayı"))};
        if (row().editor == PropertyEditorKind::Money)
            return {*number, {}};
        // A whole number must equal its truncation. For example, 3.0 passes, while 3.5 is refused
        // because trunc(3.5) is 3.
        if (*number != std::trunc(*number))
            return {{}, refusal(text, QStringLiteral("tam sayı"))};
        // The field makes it its integer, or, beyond a 64-bit one, leaves it for the column's
        // range check to refuse.
        return {*number, {}};
    }

    QLineEdit *m_edit;
    EditMask m_mask;
    // The text shown at the last display(), used by isPending as the unchanged state.
    QString m_shown;
};

} // namespace

PropertyEditor *makeLineEditor(const PropertyRow &row, QWidget *parent) { return new LineEditor(row, parent); }

} // namespace pelvo::ui
