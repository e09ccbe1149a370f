#pragma once

#include "vehicles/vehicle_card_session.h"

#include <QDialog>

class QPushButton;

namespace pelvo::ui {
class PropertyGrid;
}

namespace pelvo::vehicles {

// "Araç Tanımları": adds a vehicle or edits the one selected in the vehicle list. Every
// accepted value is posted at once; "Kaydet" commits, "Vazgeç" rolls back. The card has no
// close box and ignores Escape: it ends only through its two buttons.
class TFrm_Arac_Kart : public QDialog {
    Q_OBJECT
public:
    // The process-wide mode the caller sets just before creating the card; the card reads it
    // when created and sets it back to None when it closes.
    static void setMode(VehicleCardMode mode);
    static VehicleCardMode mode();

    // `parent` is the main window; the card is centred over it.
    TFrm_Arac_Kart(db::TFrm_DataModule &dm, QWidget *parent);
    ~TFrm_Arac_Kart() override;

    ui::PropertyGrid *propertyGrid() const { return m_grid; }

    void done(int result) override;
    void reject() override;

public slots:
    void cxButton2Click(); // "Kaydet"
    void cxButton1Click(); // "Vazgeç"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRows(db::TFrm_DataModule &dm);
    void finish();

    VehicleCardSession m_session;
    ui::PropertyGrid *m_grid;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QWidget *m_lastEditor = nullptr;
    bool m_finished = false;
};

} // namespace pelvo::vehicles
