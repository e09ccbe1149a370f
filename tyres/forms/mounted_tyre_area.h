#pragma once

#include "tyres/mounted_tyre_view.h"

#include <QSplitter>

class QComboBox;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::ui {
class DataGrid;
}

namespace pelvo::tyres {

class WheelDiagramPanel;

// The tyres on the selected vehicle as the user chose to see them: the grid, the grid with
// the wheel diagram beside it, or the diagram in the grid's place. The grid stays the
// selection every tyre command reads, shown or not. The choice is made in viewChoice() and
// kept for the next run.
class MountedTyreArea : public QSplitter {
    Q_OBJECT
public:
    // `tyres` must already show its dataset; it is placed in the area.
    MountedTyreArea(db::FleetModule &dm, const ui::DataGrid &vehicles, ui::DataGrid &tyres,
                    const QString &programFolder, QWidget *parent = nullptr);

    QComboBox *viewChoice() const { return m_choice; }
    WheelDiagramPanel *diagramPanel() const { return m_diagram; }
    void setView(MountedTyreView view);

private:
    ui::DataGrid &m_tyres;
    WheelDiagramPanel *m_diagram;
    QComboBox *m_choice;
};

} // namespace pelvo::tyres
