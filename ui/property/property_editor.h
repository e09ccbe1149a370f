#pragma once

#include "ui/property/property_row.h"

#include <QObject>
#include <QVariant>

class QWidget;

namespace pelvo::ui {

// What an editor makes of what the user typed: the field's new value, or, when the text
// stands for no value of its kind, why (`refusal` is then set and `value` means nothing).
struct EditorInput {
    QVariant value;
    QString refusal;
};

// The editor of one property-grid row: a widget, and the conversion between the field's
// value and what the widget shows. The grid decides when a value is written; an editor only
// says what it holds and announces picks that stand at once.
class PropertyEditor : public QObject {
    Q_OBJECT
public:
    PropertyEditor(const PropertyRow &row, QObject *parent) : QObject(parent), m_row(row) {}

    const PropertyRow &row() const { return m_row; }

    // The widget that takes the focus; named after the row's caption.
    virtual QWidget *widget() const = 0;
    // Shows the field's value; anything typed and not yet written is dropped.
    virtual void display(const QVariant &value) = 0;
    // Whether the user changed what display() showed.
    virtual bool isPending() const = 0;
    virtual EditorInput input() const = 0;
    // The characters the field's column holds (0: not a text column, or no limit): an editor
    // of text takes no more, so that a value can never fail to fit when it is posted.
    virtual void setFieldLength(int characters) { Q_UNUSED(characters) }

signals:
    // The user picked a value that stands at once: an item of a drop-down, a check box
    // click, a pop-up closed with "Tamam".
    void chosen();

protected:
    // The same sentence the data layer uses when a field refuses a text.
    static QString refusal(const QString &text, const QString &what)
    {
        return QStringLiteral("'%1' geçerli bir %2 değil.").arg(text, what);
    }

private:
    PropertyRow m_row;
};

// The editor for `row` (a read-only display for a read-only row), its widget a child of
// `parent`.
PropertyEditor *makePropertyEditor(const PropertyRow &row, QWidget *parent);

// The makers behind makePropertyEditor, one per family of editors.
PropertyEditor *makeLineEditor(const PropertyRow &row, QWidget *parent);
PropertyEditor *makeChoiceEditor(const PropertyRow &row, QWidget *parent);
PropertyEditor *makeCheckEditor(const PropertyRow &row, QWidget *parent);
PropertyEditor *makeMemoEditor(const PropertyRow &row, QWidget *parent);

// The text a row shows for `value` when it is not being edited.
QString propertyDisplayText(const PropertyRow &row, const QVariant &value);
// The display mask of a number row: its own, or the usual one of its kind.
QString propertyNumberMask(const PropertyRow &row);
// The tighter of a row's own length and its column's; 0 when neither limits it.
int propertyTextLimit(const PropertyRow &row, int fieldLength);
// Whether two field values are the same, whatever number type each arrived in.
bool samePropertyValue(const QVariant &a, const QVariant &b);

} // namespace pelvo::ui
