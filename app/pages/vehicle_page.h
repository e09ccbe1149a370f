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
} // namespace pelvo::ui

namespace pelvo::app {

// "Araç Lastik Listesi", where the day's work starts: the company's vehicles, the tyres
// mounted on the selected one, and below them either the selected tyre's history or every
// movement that names the vehicle. Moving the selection re-reads what depends on it (the
// datasets are master and detail). Its buttons start the vehicle and tyre operations, which
// read the selected vehicle from Tbl_Arac_Liste and the selected tyre from Tbl_Arac_Lastik.
// A list whose filter row hides every row counts as empty for them, and the lists below it
// show nothing: the selected row is then one the user cannot see.
class VehiclePage : public QWidget {
    Q_OBJECT
public:
    enum HistoryPage { SelectedTyreHistory = 0, VehicleTyreHistory = 1 };

    // `programFolder` holds the Ayarlar folder: the analysis limits the wheel diagram is
    // coloured by, and the remembered choice of how the mounted tyres are shown.
    VehiclePage(db::FleetModule &dm, const QString &programFolder, QWidget *parent = nullptr);

    // When the main window is first shown: the lists open, the tyre history showing.
    void open();
    // "Araç Lastik": the lists are read afresh.
    void reread();

    ui::DataGrid *vehicleGrid() const { return m_vehicles; }
    ui::DataGrid *tyreGrid() const { return m_tyres; }
    ui::DataGrid *tyreHistoryGrid() const { return m_tyreHistory; }
    ui::DataGrid *vehicleHistoryGrid() const { return m_vehicleHistory; }
    QTabWidget *historyPages() const { return m_historyPages; }
    QPushButton *button(const QString &objectName) const;

private:
    QWidget *buildVehicleSide();
    QWidget *buildTyreSide();
    QWidget *buildHistoryPage(ui::DataGrid *grid, const QString &title, const QString &linkName,
                              void (VehiclePage::*exportHistory)());
    void addTyreCommands(ui::CommandBar &bar);
    void openVehicleCard(vehicles::VehicleCardMode mode);
    // Only the history that is showing stays open.
    void showHistoryPage();

    void addVehicle();
    void editVehicle();
    void deleteVehicle();
    void importVehicles();
    void deleteTyre();
    void exportVehicles();
    void exportMountedTyres();
    void exportTyreHistory();
    void exportVehicleHistory();

    db::FleetModule &m_dm;
    QString m_programFolder;
    ui::DataGrid *m_vehicles;
    ui::DataGrid *m_tyres;
    ui::DataGrid *m_tyreHistory;
    ui::DataGrid *m_vehicleHistory;
    QTabWidget *m_historyPages = nullptr;
};

} // namespace pelvo::app
