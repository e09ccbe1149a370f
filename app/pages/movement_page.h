#pragma once

#include "app/pages/fleet_list_page.h"

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::app {

// "LASTİK HAREKET": every movement of the company with the vehicle and tyre it concerns,
// newest last. "Kayıt Sil" removes a movement from the history and nothing else.
class MovementPage : public FleetListPage {
    Q_OBJECT
public:
    MovementPage(db::FleetModule &dm, const QString &programFolder, QWidget *parent = nullptr);

private:
    void deleteMovement();

    db::FleetModule &m_dm;
};

} // namespace pelvo::app
