/*
 * Holds what the property editors share: the text a row shows when not editing, its number mask,
 * its text limit and value comparison. It also holds the read-only display and the factory. The
 * factory picks the editor family from the row, checking readOnly first, so a read-only row of any
 * kind becomes a label.
 */
#include "ui/property/property_editor.h"

#include "ui/display_format.h"

#include <QLabel>

#include <algorithm>

namespace pelvo::ui {

namespace {

// Bool counts as a number, so true compares equal to 1 in samePropertyValue.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A read-only row: the value as text, never focused.
class ReadOnlyDisplay : public PropertyEditor {
public:
    ReadOnlyDisplay(const PropertyRow &row, QWidget *parent) : PropertyEditor(row, parent), m_label(new QLabel(parent))
    {
        m_label->setFocusPolicy(Qt::NoFocus);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setAccessibleName(row.shownCaption());
    }

    QWidget *widget() const override { return m_label; }
    void display(const QVariant &value) override { m_label->setText(propertyDisplayText(row(), value)); }
    // Never pending, so PropertyGrid::accept never writes anything from a read-only row.
    bool isPending() const override { return false; }
    EditorInput input() const override { return {}; }

private:
    QLabel *m_label;
};

} // namespace

QString propertyNumberMask(const PropertyRow &row)
{
    if (!row.mask.isEmpty())
        return row.mask;
    // Money's default mask has a section for positive values and one for negative values.
    return row.editor == PropertyEditorKind::Money ? QStringLiteral(",0.00 ;-,0.00 ") : QStringLiteral(",0");
}

QString propertyDisplayText(const PropertyRow &row, const QVariant &value)
{
    switch (row.editor) {
    case PropertyEditorKind::WholeNumber:
    case PropertyEditorKind::Money:
        return formatValue(value, DisplayMask(propertyNumberMask(row)));
    case PropertyEditorKind::Choice:
        for (const PropertyChoice &choice : row.choices) {
            if (samePropertyValue(choice.value, value))
                return choice.text;
        }
        // A value among none of the choices falls back to plain formatting instead of an empty
        // text.
        return formatValue(value);
    case PropertyEditorKind::Password:
        // One star for each character, so null or empty shows nothing.
        return QString(value.toString().size(), u'*');
    default:
        return formatValue(value);
    }
}

int propertyTextLimit(const PropertyRow &row, int fieldLength)
{
    // For example, a row length of 50 and a column of 30 give 30. When one of them is 0, the other
    // is used, and both at 0 give 0.
    if (row.maxLength > 0 && fieldLength > 0)
        return std::min(row.maxLength, fieldLength);
    return std::max(row.maxLength, fieldLength);
}

bool samePropertyValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are the same. A null against anything else differs, even against 0 or an empty
    // string.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

PropertyEditor *makePropertyEditor(const PropertyRow &row, QWidget *parent)
{
    if (row.readOnly)
        return new ReadOnlyDisplay(row, parent);
    switch (row.editor) {
    case PropertyEditorKind::Lookup:
    case PropertyEditorKind::Choice:
        return makeChoiceEditor(row, parent);
    case PropertyEditorKind::Check:
        return makeCheckEditor(row, parent);
    case PropertyEditorKind::Memo:
        return makeMemoEditor(row, parent);
    default:
        return makeLineEditor(row, parent);
    }
}

} // namespace pelvo::ui
