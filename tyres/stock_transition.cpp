#include "tyres/stock_transition.h"

#include "db/fleet_module.h"
#include "db/statement.h"
#include "tyres/inventory_list.h"
#include "tyres/tyre_codes.h"
#include "tyres/tyre_move.h"

#include <iterator>
#include <string>

namespace pelvo::tyres {

namespace {

// The columns that say where a tyre is.
constexpr const char *kPlaceColumns[] = {"STOK_DURUM", "DURUM", "ARAC_ID", "POZISYON"};

// Locks the tyre's stored row and tells whether it is still where the held row says.
// Transactions read committed work, and the update goes by key only: without this a form
// opened before another workstation moved the tyre would write its move over that one.
// A workstation still holding the row makes the lock fail at once with the server's
// conflict; the lock is taken inside the move's savepoint and withdrawn with it.
bool isStillWhereRead(db::FleetModule &dm, db::Dataset &tyres)
{
    db::Statement stored(dm.Transaction, QStringLiteral("SELECT STOK_DURUM, DURUM, ARAC_ID, POZISYON FROM LASTIK "
                                                        "WHERE ID = :ID WITH LOCK"));
    stored.setParameter(QStringLiteral("ID"), tyres.fieldByName(QStringLiteral("ID")).value());
    stored.execute();
    if (!stored.fetch())
        return false; // deleted meanwhile
    for (int column = 0; column < int(std::size(kPlaceColumns)); ++column) {
        if (stored.value(column) != tyres.fieldByName(QString::fromLatin1(kPlaceColumns[column])).value())
            return false;
    }
    return true;
}

} // namespace

TyreMovedMeanwhile::TyreMovedMeanwhile(const QString &serialNo)
    : db::DbError(QStringLiteral("%1 seri numaralı lastik, bu işlem başlatıldıktan sonra başka bir kullanıcı "
                                 "tarafından değiştirilmiş; işlem yapılmadı. Liste yeniden okundu, lütfen "
                                 "lastiğin şimdiki yerini kontrol ediniz.")
                      .arg(serialNo))
{
}

void applyStockTransition(db::FleetModule &dm, int number, const QDate &date, const QString &remark)
{
    const StockTransition *transition = findStockTransition(number);
    if (!transition)
        throw std::invalid_argument("unknown stock transition " + std::to_string(number));
    if (!date.isValid())
        throw InvalidTransitionDate();

    db::Dataset &tyres = dm.Tbl_Lastik_Envanter;
    MovementEntry movement;
    movement.tyreId = tyres.fieldByName(QStringLiteral("ID")).asInteger();
    movement.date = date;
    movement.remark = remark;
    movement.description = QString::fromUtf8(transition->description);

    bool moved = false;
    {
        TyreMove move(dm.Transaction);
        if (isStillWhereRead(dm, tyres)) {
            move.setLocation(tyres, {transition->to, transition->condition, {}, {}});
            move.appendMovement(dm.Tbl_Lastik_Hareket, movement);
            move.complete();
            moved = true;
        }
    }

    const QString serialNo = tyres.fieldByName(QStringLiteral("SERI_NO")).asString();
    try {
        dm.Tbl_Lastik_Hareket.close();
        // A tyre that moved elsewhere meanwhile: the whole list is read again, as it stands now.
        if (moved)
            showMovedInventoryTyre(dm, transition->to);
        else
            tyres.fullRefresh();
    } catch (const db::DbError &error) {
        if (moved)
            throw MoveCommittedError(error);
        throw;
    }
    if (!moved)
        throw TyreMovedMeanwhile(serialNo);
}

} // namespace pelvo::tyres
