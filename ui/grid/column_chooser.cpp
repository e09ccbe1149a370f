/*
 * Shows the grid's columns as a check list. fillList() rebuilds the list from m_grid.columns() at
 * construction and at every show. itemChanged() passes each tick straight to
 * DataGrid::setColumnVisible. A list row stands for the column of the same index, because both
 * come from columns() in the same order.
 */
#include "ui/grid/column_chooser.h"

#include "ui/grid/data_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelvo::ui {

ColumnChooser::ColumnChooser(DataGrid &grid, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_grid(grid), m_list(new QListWidget)
{
    setWindowTitle(QStringLiteral("Kolon Gizle/Göster"));
    setModal(true);

    auto *bar = new QWidget;
    // Without auto-fill the Window colour set below would not be painted behind the bar.
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor(64, 64, 64));
    barPalette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(barPalette);
    auto *instruction =
        new QLabel(QStringLiteral("Göstermek istediğiniz kolonu seçiniz. \nGizlemek için seçimi kaldırınız."));
    auto *close = new QPushButton(QStringLiteral("Kapat"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(instruction, 1);
    barLayout->addWidget(close);

    m_list->setAccessibleName(QStringLiteral("Kolonlar"));
    connect(m_list, &QListWidget::itemChanged, this, &ColumnChooser::itemChanged);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_list, 1);
    setFixedSize(320, 420);
    // The list is filled here as well, so checkList() has its items before the dialog is first
    // shown.
    fillList();
}

void ColumnChooser::showEvent(QShowEvent *event)
{
    // The list is refilled at every show, picking up visibility changed elsewhere since the last
    // fill.
    fillList();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
    m_list->setFocus(Qt::OtherFocusReason);
}

void ColumnChooser::fillList()
{
    // Signals are blocked so that setting the check states of new items does not reach
    // itemChanged() and call back into the grid.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const GridColumn &column : m_grid.columns()) {
        auto *item = new QListWidgetItem(column.caption, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(column.visible ? Qt::Checked : Qt::Unchecked);
    }
}

void ColumnChooser::itemChanged(QListWidgetItem *item)
{
    const QList<GridColumn> columns = m_grid.columns();
    // Columns are read again at each change. An item whose row has no matching column is ignored.
    const int index = m_list->row(item);
    if (index >= 0 && index < columns.size())
        m_grid.setColumnVisible(columns[index].field, item->checkState() == Qt::Checked);
}

} // namespace pelvo::ui
