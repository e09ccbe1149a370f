#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace pelvo::ui {

// Makes the grid's in-place editors: a text editor takes no more characters than its
// column allows, so that a name too long for where it is stored cannot be typed at all.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `limit` gives a column's most characters; 0 for no limit.
    CellEditorDelegate(std::function<int(int column)> limit, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<int(int column)> m_limit;
};

} // namespace pelvo::ui
