#pragma once

#include "vehicles/usage_readings.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::ui {
class PropertyEditor;
}

namespace pelvo::vehicles {

// "Km-Motor Saat": the vehicle's previous readings and the new ones, written onto every line
// of the slip being edited (the current row of Tbl_Olcum_Fis, its lines in Tbl_Olcum) by
// "Tamam". Keeping or withdrawing them is the measurement form's decision.
//
// Enter steps from "Yeni KM" to "Yeni Motor Saat" and on to "Tamam", where it confirms.
class UsageReadingsForm : public QDialog {
    Q_OBJECT
public:
    // Reads the slip's vehicle now; throws db::RecordNotFound when it is not there and
    // db::DbError from the database. `parent` is the window the form is centred over.
    UsageReadingsForm(db::FleetModule &dm, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // "Tamam"
    void confirm();
    // The number typed into `editor`, 0 when empty; false when it is no whole number, which
    // has then been said.
    bool readNew(ui::PropertyEditor *editor, qint64 &value);

    db::FleetModule &m_dm;
    UsageReadings m_readings;
    QLabel *m_plate;
    ui::PropertyEditor *m_newKm;
    ui::PropertyEditor *m_newEngineHours;
    QPushButton *m_ok;
};

} // namespace pelvo::vehicles
