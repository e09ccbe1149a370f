#pragma once

#include "vehicles/measurement_slip.h"

#include <QDialog>

class QPushButton;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::ui {
class DataGrid;
class PropertyEditor;
class RowEntryStepper;
} // namespace pelvo::ui

namespace pelvo::vehicles {

// "Lastik Ölçüm": one measurement slip, its header above the grid of its lines, where the
// depth and pressure of each tyre are typed. "Tamam" keeps the slip, "İptal" withdraws
// everything written since the form opened (a new slip entirely); the form has no other
// way out, and any other end withdraws as "İptal" does.
//
// The keyboard starts on the first line's depth; Enter or Down writes it and moves to the
// next line's depth, so that a vehicle's depths are typed one after the other.
class MeasurementForm : public QDialog {
    Q_OBJECT
public:
    // Opens slip `slipId` for editing: Tbl_Olcum_Fis on the slip, in edit, and its lines in
    // Tbl_Olcum. Throws db::RecordNotFound when the slip is not there and db::DbError from
    // the database. `parent` is the window the form is centred over.
    MeasurementForm(db::FleetModule &dm, qint64 slipId, QWidget *parent);
    ~MeasurementForm() override;

    void done(int result) override;

    ui::DataGrid *linesGrid() const { return m_lines; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildHeader();
    void buildLinesGrid();
    // Hands a value still in a cell's editor to its line before the slip is kept or withdrawn.
    void finishEditing();
    // "Km-Motor Saat"
    void enterReadings();
    // "Tamam"
    void confirm();
    // "İptal"
    void cancel();
    void withdrawOpenWork(QWidget *errorParent);

    db::FleetModule &m_dm;
    MeasurementSlipSession m_session;
    bool m_workOpen = false;
    ui::PropertyEditor *m_date = nullptr;
    ui::PropertyEditor *m_documentNo = nullptr;
    ui::PropertyEditor *m_staff = nullptr;
    ui::DataGrid *m_lines = nullptr;
    ui::RowEntryStepper *m_stepper = nullptr;
};

// The vehicle tab's "Lastik Ölçüm": starts a slip for the selected vehicle with a line for
// every mounted tyre, asks the readings, then opens the slip in the measurement form.
// Database errors and a missing vehicle or tyre are passed on (see startMeasurementSlip).
void measureMountedTyres(db::FleetModule &dm, QWidget *parent);

} // namespace pelvo::vehicles
