// One workstation of an office, for the tests that run several at once against a server:
// it logs in through the program's own login checks and runs the program's operations on
// its fleet module, one order per line on stdin, one answer per line on stdout ("ok" and
// what was asked for, or "error" and the database's message). Fields are separated by tabs.
//
//   login FOLDER COMPANY USER PASSWORD   connects the catalog and the company's database
//   stock TYRE NUMBER                     stock transition NUMBER of a warehouse tyre, committed
//   hold TYRE LOCATION                    the tyre's location changed and posted, not committed
//   vehicle PLATE                         a new vehicle posted, not committed; answers its key
//   mount VEHICLE POSITION TYRE           the mount wizard up to its last page: the warehouse
//                                         tyre posted at the position with its movement
//   son                                   the mount wizard's "Son": its one commit
//   commit | rollback                     ends the unit of work (with retain)
//   rows SQL                              the rows as this workstation reads them now
//   quit                                  disconnects, which commits what is pending

#include "catalog/catalog_module.h"
#include "catalog/login_service.h"
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "platform/clock.h"
#include "tyres/inventory_list.h"
#include "tyres/mount_session.h"
#include "tyres/stock_transition.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace pelvo;

namespace {

class Workstation {
public:
    // The answer to one order; throws what the operation threw.
    QString run(const QStringList &order)
    {
        const QString &verb = order.value(0);
        if (verb == u"login")
            return login(order.value(1), order.value(2), order.value(3), order.value(4));
        if (verb == u"stock")
            return stock(order.value(1).toLongLong(), order.value(2).toInt());
        if (verb == u"hold")
            return hold(order.value(1).toLongLong(), order.value(2).toInt());
        if (verb == u"vehicle")
            return vehicle(order.value(1));
        if (verb == u"mount")
            return mount(order.value(1).toLongLong(), order.value(2), order.value(3).toLongLong());
        if (verb == u"son")
            return son();
        if (verb == u"commit") {
            m_fleet.Transaction.commitRetaining();
            return {};
        }
        if (verb == u"rollback") {
            m_fleet.Transaction.rollbackRetaining();
            return {};
        }
        if (verb == u"rows")
            return rows(order.mid(1).join(u'\t'));
        if (verb == u"quit") {
            m_fleet.Database.disconnect();
            m_catalog.IBDatabase.disconnect();
            return {};
        }
        throw std::invalid_argument("unknown order");
    }

private:
    QString login(const QString &folder, const QString &company, const QString &user, const QString &password)
    {
        m_login.openCatalog(folder);
        const catalog::LoginResult result = m_login.tryLogin(company, user, password);
        if (result.outcome != catalog::LoginOutcome::Success)
            throw std::runtime_error("login refused: " + result.message.toStdString());
        return result.fleetPath;
    }

    QString stock(qint64 tyre, int number)
    {
        tyres::loadInventory(m_fleet, tyres::Location::Warehouse);
        if (!m_fleet.Tbl_Lastik_Envanter.locate(QStringLiteral("ID"), tyre))
            throw std::runtime_error("tyre not in the warehouse");
        tyres::applyStockTransition(m_fleet, number, platform::Clock::today(), QStringLiteral("istasyon"));
        return {};
    }

    QString hold(qint64 tyre, int location)
    {
        db::Dataset &card = m_fleet.Tbl_Lastik_Kart;
        card.close();
        card.clearSelect();
        card.addSelectLine(QStringLiteral("SELECT * FROM LASTIK WHERE ID=:ID"));
        card.setParameter(0, tyre);
        card.prepare();
        card.open();
        card.edit();
        card.fieldByName(QStringLiteral("STOK_DURUM")).setAsInteger(location);
        card.post();
        return {};
    }

    QString vehicle(const QString &plate)
    {
        db::Dataset &card = m_fleet.Tbl_Arac_Kart;
        if (!card.isActive())
            card.open();
        card.append();
        card.fieldByName(QStringLiteral("PLAKA")).setAsString(plate);
        card.post();
        return card.fieldByName(QStringLiteral("ID")).asString();
    }

    QString mount(qint64 vehicle, const QString &position, qint64 tyre)
    {
        m_fleet.Tbl_Arac_Liste.close();
        m_fleet.Tbl_Arac_Liste.open();
        if (!m_fleet.Tbl_Arac_Liste.locate(QStringLiteral("ID"), vehicle))
            throw std::runtime_error("no such vehicle");
        m_mount = std::make_unique<tyres::MountSession>(m_fleet, tyres::MountSession::Mode::ChooseTyre);
        m_mount->open();
        m_mount->setSource(tyres::MountSession::Source::Warehouse);
        m_mount->setPosition(position);
        step();
        if (!m_fleet.Tbl_Lastik_Kart.locate(QStringLiteral("ID"), tyre))
            throw std::runtime_error("tyre not in the warehouse list");
        step();
        return {};
    }

    QString son()
    {
        if (!m_mount || !m_mount->onFinalPage())
            throw std::runtime_error("no mount wizard on its last page");
        step();
        m_mount.reset();
        return {};
    }

    // One forward click of the mount wizard; a refused one answers with its warning.
    void step()
    {
        const tyres::MountSession::Outcome outcome = m_mount->forward();
        if (outcome != tyres::MountSession::Outcome::Taken && outcome != tyres::MountSession::Outcome::Finished)
            throw std::runtime_error(tyres::refusalText(outcome).toStdString());
    }

    QString rows(const QString &sql)
    {
        db::Statement query(m_fleet.Transaction, sql);
        query.execute();
        QStringList rows;
        while (query.fetch()) {
            QStringList cells;
            for (int i = 0; i < query.columnCount(); ++i)
                cells.append(query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString());
            rows.append(cells.join(u'|'));
        }
        query.closeCursor();
        return rows.join(u';');
    }

    catalog::CatalogModule m_catalog;
    db::FleetModule m_fleet;
    catalog::LoginService m_login{m_catalog, m_fleet};
    std::unique_ptr<tyres::MountSession> m_mount;
};

void answer(const QString &line)
{
    std::fputs(QString(line).replace(u'\n', u' ').toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    Workstation workstation;
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList order = line.split(u'\t');
        try {
            answer(u"ok\t" + workstation.run(order));
        } catch (const db::DbError &error) {
            answer(u"error\t" + error.message());
        } catch (const std::exception &error) {
            answer(u"error\t" + QString::fromUtf8(error.what()));
        }
        if (order.value(0) == u"quit")
            break;
    }
    return 0;
}
