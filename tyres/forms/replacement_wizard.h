#pragma once

#include "tyres/replacement_session.h"
#include "ui/wizard_frame.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QTabBar;

namespace pelvo::ui {
class DataGrid;
class PropertyGrid;
} // namespace pelvo::ui

namespace pelvo::tyres {

class TyreSummary;

// "Lastik Değiştirme İşlemi": takes the tyre selected in the vehicle tab off its position
// and puts a new tyre, a warehouse tyre, another vehicle's tyre or one of the same vehicle
// in its place. The run's steps and writes are the ReplacementSession's; the form shows its
// pages and passes the clicks on.
class ReplacementWizard : public ui::WizardFrame {
    Q_OBJECT
public:
    // `parent` is the main window. Throws db::RecordNotFound when no vehicle or no tyre is
    // selected.
    ReplacementWizard(db::FleetModule &dm, QWidget *parent);
    ~ReplacementWizard() override;

    ReplacementSession &session() { return m_session; }

protected:
    bool forward(int steps) override;
    bool back(int steps) override;
    void cancelled() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildChoicePage();
    QWidget *buildNewTyrePage();
    QWidget *buildWarehousePage();
    QWidget *buildWorkPage();
    QWidget *buildOtherVehiclesPage();
    QWidget *buildSameVehiclePage();
    void chooseKind(int kind);
    void showWarehouseTab(int tab);
    void choosePosition(const QString &position);
    // Shows the session's page and what its buttons allow there.
    void showSessionPage();
    // The page's first entry takes the keyboard.
    void focusPage();

    db::FleetModule &m_dm;
    ReplacementSession m_session;
    QButtonGroup *m_destination = nullptr;
    QGroupBox *m_destinationGroup = nullptr;
    QButtonGroup *m_kind = nullptr;
    ui::PropertyGrid *m_tyreGrid = nullptr;
    QTabBar *m_warehouseTabs = nullptr;
    ui::DataGrid *m_warehouseGrid = nullptr;
    ui::PropertyGrid *m_workGrid = nullptr;
    ui::DataGrid *m_otherVehiclesGrid = nullptr;
    QComboBox *m_positions = nullptr;
    TyreSummary *m_removed = nullptr;
    TyreSummary *m_firstTyre = nullptr;
    TyreSummary *m_secondTyre = nullptr;
};

} // namespace pelvo::tyres
