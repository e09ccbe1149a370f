#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::tyres {
enum class TyreCardMode;
}

namespace pelvo::ui {
class CommandBar;
class DataGrid;
} // namespace pelvo::ui

namespace pelvo::app {

// "Lastik Envanter Listesi": the tyres grouped by where they are. A strip of sub-tabs, one
// per location and one for all tyres, chooses what the one tyre list shows; each sub-tab's
// bar carries the operations on a tyre of that location (the tyre card, copy, delete and the
// stock transitions). Under the list, the movements of the selected tyre follow the selection.
// While the filter row hides every tyre, the operations answer "Kayıt Bulunamadı !" and the
// movement list shows nothing.
class InventoryPage : public QWidget {
    Q_OBJECT
public:
    // The sub-tabs in the order they stand.
    enum SubTab { Warehouse, InUse, Retreading, Warranty, Scrap, Regrooving, AllTyres, SubTabCount };

    InventoryPage(db::FleetModule &dm, QWidget *parent = nullptr);

    ui::DataGrid *tyreGrid() const { return m_tyres; }
    ui::DataGrid *movementGrid() const { return m_movements; }
    QTabWidget *subTabs() const { return m_subTabs; }
    // The button of that name on the bar of `subTab`.
    QPushButton *button(SubTab subTab, const QString &objectName) const;

    // The page has been brought to the front: it starts again on "Depodaki Lastikler".
    void showWarehouseTyres();

private:
    ui::CommandBar *buildBar(int subTab);
    QWidget *buildMovementPart();
    void loadTyres(int subTab);
    void openTyreCard(tyres::TyreCardMode mode);
    void addTyre(tyres::TyreCardMode mode);
    void copyTyre();
    void editTyre();
    void deleteTyre();
    void startTransition(int number);
    void exportTyres();
    void exportMovements();

    db::FleetModule &m_dm;
    ui::DataGrid *m_tyres;
    ui::DataGrid *m_movements;
    QTabWidget *m_subTabs;
};

} // namespace pelvo::app
