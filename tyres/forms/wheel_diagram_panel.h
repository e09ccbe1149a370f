#pragma once

#include <QWidget>

class QLabel;

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::ui {
class DataGrid;
}

namespace pelvo::tyres {

class WheelDiagram;

// The wheel diagram of the vehicle selected in `vehicles`, kept up to date: it is drawn
// again when the vehicle's tyres are re-read or changed and when a measurement is saved or
// deleted, but only while it is on screen (hidden, it catches up when shown). A wheel
// chosen in it becomes the selected tyre of `tyres`, the grid every tyre command reads.
// The limits come from the program's Ayarlar/Analiz.ini; a file that cannot be read is
// named above the drawing, and the default limits are used.
class WheelDiagramPanel : public QWidget {
    Q_OBJECT
public:
    WheelDiagramPanel(db::FleetModule &dm, const ui::DataGrid &vehicles, ui::DataGrid &tyres,
                      const QString &programFolder, QWidget *parent = nullptr);

    WheelDiagram *diagram() const { return m_diagram; }
    // Reads the selected vehicle's tyres and depths and draws them.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dataChanged();
    void selectTyre(const QVariant &tyreId);

    db::FleetModule &m_dm;
    const ui::DataGrid &m_vehicles;
    ui::DataGrid &m_tyres;
    QLabel *m_settingsProblem;
    WheelDiagram *m_diagram = nullptr;
    bool m_stale = true;
};

} // namespace pelvo::tyres
