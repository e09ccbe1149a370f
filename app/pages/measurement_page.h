#pragma once

#include "app/pages/fleet_list_page.h"

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::app {

// "ÖLÇÜM LİSTESİ": every measurement line with its slip, its vehicle and its tyre as the
// tyre is now. Rows can be grouped by dragging a caption into the group-by box; the footer
// sums depth and the km and engine-hour differences over the rows that pass the filter.
class MeasurementPage : public FleetListPage {
    Q_OBJECT
public:
    MeasurementPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent = nullptr);

private:
    void editSlip();
    void deleteLine();

    db::FleetModule &m_dm;
};

} // namespace pelvo::app
