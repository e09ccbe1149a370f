#pragma once

#include "vehicles/vehicle_import.h"

#include <QDialog>

#include <array>

class QSpinBox;

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

// "Excel'den Veri Al": the user says which spreadsheet column holds each vehicle column
// (-1: none) and which rows to import; "Excel'den Aktar" asks for the workbook and makes a
// vehicle of every row of the range. A completed import closes the form; a failed or
// cancelled one leaves nothing behind and the form open. "Kapat" and Esc close it.
class VehicleImportForm : public QDialog {
    Q_OBJECT
public:
    VehicleImportForm(db::FleetModule &dm, QWidget *parent);

    // How long an import runs before its progress is shown; long enough that a short one
    // does not flash a window.
    void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildColumnFields();
    QWidget *buildRowFields();
    VehicleImportSettings settings() const;
    // "Excel'den Aktar"
    void importFromFile();

    db::FleetModule &m_dm;
    std::array<QSpinBox *, kImportedColumnCount> m_columns{};
    QSpinBox *m_firstRow = nullptr;
    QSpinBox *m_lastRow = nullptr;
    int m_progressDelay = 500;
};

} // namespace pelvo::vehicles
