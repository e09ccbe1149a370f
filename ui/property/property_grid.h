#pragma once

#include "ui/property/property_row.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QScrollArea;

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

class PropertyEditor;

// One record of a dataset, its current row, shown as rows of caption and value, grouped
// under optional category rows. Every editor is always shown.
//
// Enter and Tab accept the focused editor's value and move to the next editable row
// (Shift+Tab to the previous one); Tab on the last row, or Shift+Tab on the first, leaves
// the grid. Read-only and hidden rows are never focused. When the grid is shown, the first
// editable row's editor takes the focus.
//
// An accepted value is written into the dataset's current row at once (the row is put into
// edit first); with setPostEachValue(true) the row is then posted and re-read from the
// database. A value that the editor or the field refuses is not written: the editor keeps
// the focus and the text, and the error is shown by the message service. Escape gives the
// editor back the field's value.
//
// An editor of text takes no more characters than the field's column holds (as the open
// dataset describes it), and a lookup text longer than that is stored cut.
class PropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit PropertyGrid(QWidget *parent = nullptr);

    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const;

    void addCategory(const QString &caption);
    void addRow(const PropertyRow &row);

    void setPostEachValue(bool post) { m_postEachValue = post; }
    bool postEachValue() const { return m_postEachValue; }

    void setCaptionWidth(int pixels);
    void setCaptionColor(const QColor &color);

    // The editor widget of the row that shows `field`; null when there is none.
    QWidget *editor(const QString &field) const;

    // Puts the focus into the first editable row's editor.
    void focusFirstEditor();
    // Writes a value typed but not yet accepted, e.g. before the form saves; false when it
    // was refused.
    bool acceptPendingValue();

signals:
    void valueAccepted(const QString &field);
    void valueRefused(const QString &field, const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Row {
        PropertyEditor *editor;
        QLabel *caption;
    };

    int rowOf(const QObject *widget) const;
    bool isWalkable(int row) const;
    int nextWalkable(int from, int direction) const;
    void focusRow(int row);
    bool handleKey(int row, const QKeyEvent &key);

    // Writes the row's pending value; `leaving` when the focus is already on its way out.
    bool accept(int row, bool leaving);
    void refuse(int row, const QString &message, bool leaving);
    void reload(bool keepPending);
    void applyFieldLengths();
    int fieldLength(const QString &field) const;
    QVariant fieldValue(const QString &field) const;
    void styleCaption(QLabel *caption, bool category) const;

    QPointer<db::Dataset> m_dataset;
    std::vector<Row> m_rows;
    std::vector<QLabel *> m_categories;
    int m_layoutRows = 0;
    QScrollArea *m_scroll;
    QWidget *m_body;
    QGridLayout *m_layout;
    int m_captionWidth = 120;
    QColor m_captionColor;
    bool m_postEachValue = false;
};

} // namespace pelvo::ui
