#pragma once

#include "tyres/mount_session.h"
#include "ui/wizard_frame.h"

class QButtonGroup;
class QTabBar;

namespace pelvo::ui {
class DataGrid;
class PropertyGrid;
} // namespace pelvo::ui

namespace pelvo::tyres {

class PositionPicker;

// "Lastik Takma İşlemi": puts a tyre on the vehicle selected in the vehicle tab, at a free
// position. As the mount wizard (`Frm_Lastik_Takma`) it offers a new tyre or one of the
// warehouse; as the mounted-tyre wizard (`Frm_Takili_Lastik`) it records a tyre already on
// the vehicle, with its condition. The run's steps and writes are the MountSession's; the
// form shows its pages and passes the clicks on.
class MountWizard : public ui::WizardFrame {
    Q_OBJECT
public:
    // `parent` is the main window. Throws db::RecordNotFound when no vehicle is selected.
    MountWizard(db::FleetModule &dm, MountSession::Mode mode, QWidget *parent);
    ~MountWizard() override;

    MountSession &session() { return m_session; }

protected:
    bool forward(int steps) override;
    bool back(int steps) override;
    void cancelled() override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildPositionPage();
    QWidget *buildNewTyrePage(db::FleetModule &dm);
    QWidget *buildStockPage(db::FleetModule &dm);
    QWidget *buildWorkPage(db::FleetModule &dm);
    int pageIndex(MountSession::Page page) const;
    // Shows the session's page and what its buttons allow there.
    void showSessionPage();
    // The page's first entry takes the keyboard.
    void focusPage();
    void showStockTab(int tab);

    MountSession m_session;
    PositionPicker *m_position = nullptr;
    QButtonGroup *m_source = nullptr;
    ui::PropertyGrid *m_tyreGrid = nullptr;
    QTabBar *m_stockTabs = nullptr;
    ui::DataGrid *m_stockGrid = nullptr;
    ui::PropertyGrid *m_workGrid = nullptr;
};

} // namespace pelvo::tyres
