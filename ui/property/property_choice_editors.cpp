// Editors that pick rather than type: drop-downs over a lookup list or fixed values, and
// the check box.
#include "db/dataset.h"
#include "ui/property/property_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

namespace pelvo::ui {

namespace {

// A drop-down whose items carry the value stored for them. A value that is not among the
// items (a lookup text renamed since it was stored) is still shown, as the placeholder.
class ChoiceEditor : public PropertyEditor {
public:
    ChoiceEditor(const PropertyRow &row, QWidget *parent) : PropertyEditor(row, parent), m_box(new QComboBox(parent))
    {
        m_box->setFrame(false);
        m_box->setAccessibleName(row.shownCaption());
        connect(m_box, &QComboBox::activated, this, &PropertyEditor::chosen);
        if (row.editor == PropertyEditorKind::Lookup) {
            m_lookup = row.lookup;
            if (m_lookup) {
                connect(m_lookup, &db::Dataset::reset, this, &ChoiceEditor::fill);
                for (auto signal : {&db::Dataset::rowChanged, &db::Dataset::rowInserted, &db::Dataset::rowRemoved})
                    connect(m_lookup, signal, this, &ChoiceEditor::fill);
            }
        }
        fill();
    }

    QWidget *widget() const override { return m_box; }

    void display(const QVariant &value) override
    {
        m_shown = value;
        select(value);
    }

    bool isPending() const override { return !samePropertyValue(input().value, m_shown); }

    // A lookup list's text may be longer than the column it is stored in: it is stored cut.
    EditorInput input() const override
    {
        if (m_box->currentIndex() < 0)
            return {m_shown, {}};
        const QVariant value = m_box->currentData();
        if (m_fieldLength > 0 && value.typeId() == QMetaType::QString)
            return {value.toString().left(m_fieldLength), {}};
        return {value, {}};
    }

    void setFieldLength(int characters) override { m_fieldLength = characters; }

private:
    void fill()
    {
        const QVariant current = input().value;
        m_box->clear();
        if (row().editor == PropertyEditorKind::Choice) {
            for (const PropertyChoice &choice : row().choices)
                m_box->addItem(choice.text, choice.value);
        } else if (m_lookup && m_lookup->isActive()) {
            const int field = m_lookup->fieldIndex(row().lookupField);
            for (int r = 0; field >= 0 && r < m_lookup->recordCount(); ++r) {
                const QString text = m_lookup->value(r, field).toString();
                m_box->addItem(text, text);
            }
        }
        select(current);
    }

    void select(const QVariant &value)
    {
        int found = -1;
        for (int i = 0; i < m_box->count() && found < 0 && !value.isNull(); ++i) {
            if (samePropertyValue(m_box->itemData(i), value))
                found = i;
        }
        m_box->setCurrentIndex(found);
        m_box->setPlaceholderText(found < 0 ? propertyDisplayText(row(), value) : QString());
    }

    QComboBox *m_box;
    QPointer<db::Dataset> m_lookup;
    QVariant m_shown;
    int m_fieldLength = 0;
};

// Stores 1 when checked and 0 when not; an empty field shows unchecked.
class CheckEditor : public PropertyEditor {
public:
    CheckEditor(const PropertyRow &row, QWidget *parent) : PropertyEditor(row, parent), m_box(new QCheckBox(parent))
    {
        m_box->setAccessibleName(row.shownCaption());
        connect(m_box, &QCheckBox::clicked, this, &PropertyEditor::chosen);
    }

    QWidget *widget() const override { return m_box; }

    void display(const QVariant &value) override
    {
        m_shown = value;
        m_box->setChecked(value.toLongLong() != 0);
    }

    bool isPending() const override { return m_box->isChecked() != (m_shown.toLongLong() != 0); }
    EditorInput input() const override { return {QVariant::fromValue<qlonglong>(m_box->isChecked() ? 1 : 0), {}}; }

private:
    QCheckBox *m_box;
    QVariant m_shown;
};

} // namespace

PropertyEditor *makeChoiceEditor(const PropertyRow &row, QWidget *parent) { return new ChoiceEditor(row, parent); }
PropertyEditor *makeCheckEditor(const PropertyRow &row, QWidget *parent) { return new CheckEditor(row, parent); }

} // namespace pelvo::ui
