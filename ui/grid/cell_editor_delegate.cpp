/*
 * Wraps the standard item delegate so that each in-place line editor gets a maximum length. The
 * callback is asked for that length every time an editor is made.
 */
#include "ui/grid/cell_editor_delegate.h"

#include <QLineEdit>

namespace pelvo::ui {

CellEditorDelegate::CellEditorDelegate(std::function<int(int column)> limit, QObject *parent)
    : QStyledItemDelegate(parent), m_limit(std::move(limit))
{
}

QWidget *CellEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const int limit = m_limit(index.column());
        // Zero or a negative value leaves the length open. Editors that are not line editors are
        // returned as made.
        if (limit > 0)
            line->setMaxLength(limit);
    }
    return editor;
}

} // namespace pelvo::ui
