#pragma once

#include <QObject>
#include <QString>

namespace pelvo::ui {

class DataGrid;

// Entering one column row after row, such as a tread depth for every tyre of a vehicle:
// Enter or Down, typed in a cell or in its open editor, writes what was typed and moves to
// `field` on the next row shown, where typing starts the next entry at once. On the last row
// the key only writes. Enter never reaches the dialog around the grid, so it cannot press one
// of the dialog's buttons by accident.
class RowEntryStepper : public QObject {
    Q_OBJECT
public:
    // Watches `grid`, which must be editable; the stepper belongs to it.
    RowEntryStepper(DataGrid &grid, const QString &field);

    // Gives the keyboard to `field` on the first row shown.
    void focusFirstRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusRow(int row);

    DataGrid &m_grid;
    QString m_field;
};

} // namespace pelvo::ui
