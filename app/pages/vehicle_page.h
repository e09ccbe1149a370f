#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::vehicles {
enum class VehicleCardMode;
}

namespace pelvo::ui {
class CommandBar;
class DataGrid;
}

namespace pelvo::app {

// "Araç Lastik Listesi", where the day's work starts: the company's vehicles, the tyres
// mounted on the selected one, and below them either the selected tyre's history or every
// movement that names the vehicle. Moving the selection re-reads what depends on it (the
// datasets are master and detail). Its buttons start the vehicle and tyre operations, which
// read the selected vehicle from Tbl_Arac_Liste and the selected tyre from Tbl_Arac_Lastik.
class VehiclePage : public QWidget {
    Q_OBJECT
public:
    enum HistoryPage { SelectedTyreHistory = 0, VehicleTyreHistory = 1 };

    VehiclePage(db::FleetModule &dm, QWidget *parent = nullptr);

    // When the main window is first shown: the lists open, the tyre history showing.
    void open();
    // "Araç Lastik": the lists are read afresh.
    void reread();

    ui::DataGrid *vehicleGrid() const { return m_vehicles; }
    ui::DataGrid *tyreGrid() const { return m_tyres; }
    ui::DataGrid *tyreHistoryGrid() const { return m_tyreHistory; }
    ui::DataGrid *vehicleHistoryGrid() const { return m_vehicleHistory; }
    QTabWidget *historyPages() const { return cxPageControl3; }
    QPushButton *button(const QString &objectName) const;

public slots:
    void cxButton1Click();  // "Araç Ekle"
    void cxButton2Click();  // "Araç Güncelle"
    void cxButton3Click();  // "Araç Sil"
    void cxButton25Click(); // "Excel'e Aktar": the vehicles
    void cxButton26Click(); // "Excel'e Aktar": the mounted tyres
    void Label3Click();     // "Excel'e Aktar": the selected tyre's history
    void Label5Click();     // "Excel'e Aktar": the vehicle's tyre history
    void deleteSelectedTyre(); // "Lastik Sil"
    void cxPageControl3Change();

private:
    QWidget *buildVehicleSide();
    QWidget *buildTyreSide();
    QWidget *buildHistoryPage(ui::DataGrid *grid, const QString &title, const QString &linkName,
                              void (VehiclePage::*exportHistory)());
    void addTyreCommands(ui::CommandBar &bar);
    void openVehicleCard(vehicles::VehicleCardMode mode);

    db::FleetModule &m_dm;
    ui::DataGrid *m_vehicles;
    ui::DataGrid *m_tyres;
    ui::DataGrid *m_tyreHistory;
    ui::DataGrid *m_vehicleHistory;
    QTabWidget *cxPageControl3 = nullptr;
};

} // namespace pelvo::app
