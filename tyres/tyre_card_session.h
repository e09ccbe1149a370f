#pragma once

#include <QList>

namespace pelvo::db {
class Dataset;
class FleetModule;
} // namespace pelvo::db

namespace pelvo::tyres {

// What the caller asks of the tyre card: a tyre added to stock in one of three kinds, the
// tyre selected in the inventory, or the row Tbl_Lastik_Kart is already on (a fresh copy).
enum class TyreCardMode { None = 0, New, Used, Retreaded, Edit, ShowCurrent };

// The brand, model, size, pattern and type lists the tyre card and the copy open.
QList<db::Dataset *> tyreCardLookups(db::FleetModule &dm);

// The tyre card's work on the fleet module, without widgets. The card's row is the current
// row of Tbl_Lastik_Kart; save() and cancel() end the unit of work of the whole fleet
// transaction. Database errors (db::DbError) are passed on to the caller.
class TyreCardSession {
public:
    TyreCardSession(db::FleetModule &dm, TyreCardMode mode);

    // Opens Tbl_Lastik_Kart and the lookups (each only if not open) and puts the card's row
    // in place: a new warehouse tyre (STOK_DURUM 0, DURUM 0/1/2; used and retreaded ones
    // posted at once, uncommitted), or the inventory's selected tyre, found among all tyres
    // and put into edit (db::RecordNotFound when there is none). None and ShowCurrent leave
    // Tbl_Lastik_Kart where it is.
    void begin();
    // Posts the card's row, commits with retain, re-reads Tbl_Lastik_Kart and the inventory,
    // and makes the saved tyre the inventory's current row when the list shows it.
    void save();
    // Drops the card's pending row, rolls back with retain (which also removes a row posted
    // by begin() or by the copy) and re-reads Tbl_Lastik_Kart and the inventory.
    void cancel();
    // Closes the lookups and Tbl_Lastik_Kart.
    void end();

    TyreCardMode mode() const { return m_mode; }

private:
    void startTyre(int condition, bool postAtOnce);
    void editSelectedTyre();

    db::FleetModule &m_dm;
    TyreCardMode m_mode;
};

} // namespace pelvo::tyres
