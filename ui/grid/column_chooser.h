#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace pelvo::ui {

class DataGrid;

// "Kolon Gizle/Göster": a check list of the grid's columns in the order the grid holds
// them; ticking an item shows its column, unticking hides it, at once, so the grid behind
// the modal chooser changes while the user clicks. Nothing is stored on close: the layout
// store keeps the choice when the main window closes. Run it with exec() on the stack, so
// that it is freed when closed.
class ColumnChooser : public QDialog {
    Q_OBJECT
public:
    explicit ColumnChooser(DataGrid &grid, QWidget *parent = nullptr);

    QListWidget *checkList() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillList();
    void itemChanged(QListWidgetItem *item);

    DataGrid &m_grid;
    QListWidget *m_list;
};

} // namespace pelvo::ui
