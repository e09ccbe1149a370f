/*
 * Writes a simulated fleet into the database through one FleetWriter per call. The writer first
 * fills the seven lookup tables, then reserves key blocks for vehicles, tyres and slips so that
 * later rows can carry earlier keys as the first key plus a list index. Each table gets one
 * RowInserter, and its values are streamed in column order. Texts are taken from the vocabulary
 * lists by the indexes the fleet holds, and a negative index becomes NULL. Movements report
 * progress to the caller's callback while they are written.
 */
#include "tools/pelvo_db/demo_writer.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "tools/pelvo_db/demo_vocabulary.h"

#include <QStringList>
#include <QVariant>

namespace pelvo::setup::demo {

namespace {

// Gap between progress calls in writeMovements; a closing call is added only when the total is not
// a multiple of it.
constexpr qint64 kMovementsPerProgress = 100000;

// One prepared INSERT naming the given columns, with one parameter per column in the same
// order, so that values are set by position rather than looked up by name for every row.
class RowInserter {
public:
    // Only the table name passes through checkedIdentifier; the column names go into the SQL as
    // given, and each one becomes a parameter of its own name, so ID and PLAKA give ":ID, :PLAKA".
    RowInserter(db::Transaction &transaction, const QString &table, const QStringList &columns)
        : m_statement(transaction)
    {
        QStringList parameters;
        for (const QString &column : columns)
            parameters.append(u':' + column);
        m_statement.setSql(u"INSERT INTO " + db::checkedIdentifier(table) + u" (" + columns.join(u", ") +
                           u") VALUES (" + parameters.join(u", ") + u')');
        m_statement.prepare();
    }

    // Sets the next parameter by position, so values must be streamed in exactly the order and
    // number of the constructor's columns, or later values land in the wrong columns.
    RowInserter &operator<<(const QVariant &value)
    {
        m_statement.setParameter(m_next++, value);
        return *this;
    }

    // Runs the statement and rewinds the position so that the next row's first value goes to the
    // first column again; a row must be fully streamed before this call.
    void insert()
    {
        m_statement.execute();
        m_next = 0;
    }

private:
    db::Statement m_statement;
    int m_next = 0;
};

// Amounts with two decimals; the server rounds them into the NUMERIC(15,2) columns.
QVariant hundredths(qint64 value) { return double(value) / 100.0; }

// A negative index stands for no text and becomes NULL; any other index must lie inside the list.
QVariant textOrNull(const QStringList &list, int index) { return index >= 0 ? QVariant(list[index]) : QVariant(); }

// Turns a list index into a key of a reserved block: with a block starting at 501, index 3 gives
// 504 and -1 gives NULL.
QVariant keyOrNull(qint64 first, int index) { return index >= 0 ? QVariant(first + index) : QVariant(); }

// Holds references to the caller's transaction, fleet and callback, so it must not outlive them;
// writeFleet builds it as a temporary for a single write().
class FleetWriter {
public:
    FleetWriter(db::Transaction &transaction, const DemoFleet &fleet, const MovementProgress &progress)
        : m_transaction(transaction), m_fleet(fleet), m_progress(progress)
    {
    }

    void write()
    {
        // The lookup lists come first because their rows carry no key of another table.
        writeLookup(QStringLiteral("ARAC_TIPI"), QStringLiteral("ARAC_TIPI"), vehicleTypes());
        writeLookup(QStringLiteral("LASTIK_MARKA"), QStringLiteral("LASTIK_MARKA"), tyreBrandNames());
        writeLookup(QStringLiteral("LASTIK_MODEL"), QStringLiteral("LASTIK_MODEL"), tyreModelNames());
        writeLookup(QStringLiteral("LASTIK_EBAT"), QStringLiteral("LASTIK_EBAT"), tyreSizeTexts());
        writeLookup(QStringLiteral("LASTIK_DESEN"), QStringLiteral("LASTIK_DESEN"), treadPatterns());
        writeLookup(QStringLiteral("LASTIK_TIPI"), QStringLiteral("LASTIK_TIPI"), tyreTypes());
        writeLookup(QStringLiteral("LASTIK_POZISYON"), QStringLiteral("LASTIK_POZISYIN"), wheelPositions());
        // These blocks are reserved before any of their rows is written, so that tyres can store
        // ARAC_ID as m_vehicleKeys plus the vehicle's index, and slip lines can do the same for
        // slips and tyres.
        m_vehicleKeys = reserveKeys(QStringLiteral("ARAC"), m_fleet.vehicles.size());
        m_tyreKeys = reserveKeys(QStringLiteral("LASTIK"), m_fleet.tyres.size());
        m_slipKeys = reserveKeys(QStringLiteral("OLCUM_FIS"), m_fleet.slips.size());
        // Each table is written after the tables whose keys its rows carry.
        writeVehicles();
        writeTyres();
        writeMovements();
        writeSlips();
        writeSlipLines();
    }

private:
    // Draws `count` keys from the table's generator at once; returns the first.
    qint64 reserveKeys(const QString &table, size_t count)
    {
        // GEN_ID adds COUNT to the table's GEN_<table>_ID generator and returns the new value, so
        // the block is the COUNT values ending there. For example, a generator at 100 with COUNT 5
        // returns 105, and the first key is 101. With COUNT 0 nothing is reserved.
        db::Statement draw(m_transaction,
                           QStringLiteral("SELECT GEN_ID(GEN_%1_ID, CAST(:COUNT AS BIGINT)) FROM RDB$DATABASE")
                               .arg(db::checkedIdentifier(table)));
        draw.setParameter(QStringLiteral("COUNT"), qint64(count));
        return draw.scalar().toLongLong() - qint64(count) + 1;
    }

    void writeLookup(const QString &table, const QString &column, const QStringList &texts)
    {
        // Each list draws its own block, so the list's first text gets the block's first key.
        const qint64 first = reserveKeys(table, size_t(texts.size()));
        RowInserter row(m_transaction, table, {QStringLiteral("ID"), column});
        for (int i = 0; i < texts.size(); ++i) {
            row << first + i << texts[i];
            row.insert();
        }
    }

    void writeVehicles()
    {
        RowInserter row(m_transaction, QStringLiteral("ARAC"),
                        {QStringLiteral("ID"), QStringLiteral("PLAKA"), QStringLiteral("MARKA"),
                         QStringLiteral("MODEL"), QStringLiteral("TIPI"), QStringLiteral("ON_LASTIK_BASINCI"),
                         QStringLiteral("ARKA_LASTIK_BASINCI"), QStringLiteral("KM"), QStringLiteral("MOTOR_SAAT")});
        for (size_t i = 0; i < m_fleet.vehicles.size(); ++i) {
            const DemoVehicle &v = m_fleet.vehicles[i];
            // v.kind indexes vehicleKinds() and v.model indexes that kind's models; the plate,
            // pressures and readings come from the vehicle itself.
            const VehicleKind &kind = vehicleKinds()[v.kind];
            const VehicleModel &model = kind.models[v.model];
            row << m_vehicleKeys + qint64(i) << v.plate << model.make << model.model << kind.type << v.frontPressure
                << v.rearPressure << v.kmOn(v.lastReadingDay) << v.engineHoursOn(v.lastReadingDay);
            row.insert();
        }
    }

    void writeTyres()
    {
        RowInserter row(m_transaction, QStringLiteral("LASTIK"),
                        {QStringLiteral("ID"),
                         QStringLiteral("ARAC_ID"),
                         QStringLiteral("MARKA"),
                         QStringLiteral("MODEL"),
                         QStringLiteral("EBAT"),
                         QStringLiteral("DESEN"),
                         QStringLiteral("TIP"),
                         QStringLiteral("TAHMINI_OMUR_KM"),
                         QStringLiteral("SERI_NO"),
                         QStringLiteral("DOT_NO"),
                         QStringLiteral("GARANTI_BITIS_TARIHI"),
                         QStringLiteral("GARANTI_BITIS_KM"),
                         QStringLiteral("SATINALMA_TARIHI"),
                         QStringLiteral("SATINALMA_FIRMA"),
                         QStringLiteral("FIRMA_TEL"),
                         QStringLiteral("FIYAT"),
                         QStringLiteral("ACIKLAMA"),
                         QStringLiteral("POZISYON"),
                         QStringLiteral("DURUM"),
                         QStringLiteral("STOK_DURUM"),
                         QStringLiteral("KM"),
                         QStringLiteral("MOTOR_SAAT"),
                         QStringLiteral("UYARI_KM"),
                         QStringLiteral("UYARI_MOTOR_SAAT")});
        const QStringList brands = tyreBrandNames();
        const QStringList models = tyreModelNames();
        const QStringList sizes = tyreSizeTexts();
        for (size_t i = 0; i < m_fleet.tyres.size(); ++i) {
            const DemoTyre &t = m_fleet.tyres[i];
            // Days are counted by the fleet, and m_fleet.date turns them into calendar dates.
            const QDate purchased = m_fleet.date(t.purchaseDay);
            const Contact &supplier = suppliers()[t.supplier];
            const bool mounted = t.vehicle >= 0;
            // The warning comes at nine tenths of the life, dividing first: a life of 85,000 km
            // gives 8,500 × 9 = 76,500, and 85,005 km gives the same.
            const int warningKm = t.lifeKm / 10 * 9;
            // The warranty ends two years after purchase, or at half the life rounded down to a
            // thousand (85,000 gives 42 × 1,000 = 42,000). The price in kuruş becomes lira with
            // two decimals, so 123456 gives 1234.56. POZISYON is filled only for a mounted tyre.
            row << m_tyreKeys + qint64(i) << keyOrNull(m_vehicleKeys, t.vehicle) << brands[t.brand] << models[t.model]
                << sizes[t.size] << treadPatterns()[t.pattern] << tyreTypes()[t.type] << t.lifeKm
                << serialNumber(t, int(i), purchased) << dotNumber(t, purchased) << purchased.addYears(2)
                << t.lifeKm / 2000 * 1000 << purchased << supplier.name << supplier.phone << hundredths(t.priceKurus)
                << textOrNull(tyreRemarks(), t.remark)
                << (mounted ? QVariant(wheelPositions()[vehiclePosition(t)]) : QVariant()) << t.condition << t.location
                << t.km << t.engineHours << warningKm << warningKm / 40;
            row.insert();
        }
    }

    // Maps the tyre's wheel on its vehicle to a wheelPositions() index through the vehicle kind's
    // positions list. It is valid only for mounted tyres, since a negative vehicle would index
    // outside the fleet.
    int vehiclePosition(const DemoTyre &tyre) const
    {
        return vehicleKinds()[m_fleet.vehicles[size_t(tyre.vehicle)].kind].positions[tyre.wheel];
    }

    // The serial is the brand prefix, the two-digit purchase year, and the tyre's one-based place
    // in the fleet padded to seven digits: the 42nd tyre bought in a year ending in 07 gets the
    // prefix followed by "07-0000042".
    static QString serialNumber(const DemoTyre &tyre, int index, QDate purchased)
    {
        return QStringLiteral("%1%2-%3")
            .arg(tyreBrands()[tyre.brand].serialPrefix)
            .arg(purchased.year() % 100, 2, 10, QLatin1Char('0'))
            .arg(index + 1, 7, 10, QLatin1Char('0'));
    }

    // "DOT <plant> <batch> <week><year>": made within the year before the purchase.
    static QString dotNumber(const DemoTyre &tyre, QDate purchased)
    {
        static const QString symbols = QStringLiteral("0123456789ABCDEFHJKLMNPRTVWXY");
        // dotCode carries two values: the remainder by 52 is the week, from 1 to 52, and the
        // quotient is spread over five symbols as digits in a base of the symbol count, lowest
        // digit first.
        const int week = 1 + tyre.dotCode % 52;
        int code = tyre.dotCode / 52;
        QString letters;
        for (int i = 0; i < 5; ++i) {
            letters += symbols[code % symbols.size()];
            code /= int(symbols.size());
        }
        // The purchase week is counted in steps of seven days from the start of the year, so day
        // 100 is week 15. With that purchase week, DOT week 10 stays in the purchase year, while
        // weeks 15 and 20 move to the year before, so the tyre is never made after it is bought.
        const int purchaseWeek = 1 + (purchased.dayOfYear() - 1) / 7;
        const int year = week < purchaseWeek ? purchased.year() : purchased.year() - 1;
        // The first two symbols and the remaining three form the two groups after DOT; the week
        // and the year are both padded to two digits.
        return QStringLiteral("DOT %1 %2 %3%4")
            .arg(letters.left(2), letters.mid(2))
            .arg(week, 2, 10, QLatin1Char('0'))
            .arg(year % 100, 2, 10, QLatin1Char('0'));
    }

    void writeMovements()
    {
        // No other table stores movement keys, so their block is drawn here, just before they are
        // written.
        const qint64 first = reserveKeys(QStringLiteral("LASTIK_HAREKET"), m_fleet.movements.size());
        RowInserter row(m_transaction, QStringLiteral("LASTIK_HAREKET"),
                        {QStringLiteral("ID"), QStringLiteral("LASTIK_ID"), QStringLiteral("ARAC_ID"),
                         QStringLiteral("TARIH"), QStringLiteral("POZISYON"), QStringLiteral("ISLEMI_YAPAN"),
                         QStringLiteral("UNVANI"), QStringLiteral("FIRMA_TEL"), QStringLiteral("IS_EMRI_NO"),
                         QStringLiteral("MALIYET"), QStringLiteral("ACIKLAMA"), QStringLiteral("HAREKET_ACIKLAMA")});
        const QString byFirm = QStringLiteral("FİRMA");
        const QString byStaff = QStringLiteral("PERSONEL");
        const qint64 total = qint64(m_fleet.movements.size());
        for (qint64 i = 0; i < total; ++i) {
            const DemoMovement &m = m_fleet.movements[size_t(i)];
            const QDate date = m_fleet.date(m.day);
            row << first + i << m_tyreKeys + m.tyre << keyOrNull(m_vehicleKeys, m.vehicle) << date
                << textOrNull(wheelPositions(), m.position);
            // With a work record, the next five columns name who did the work, give the order as
            // İE-<year>-<six-digit number>, and give its cost. Without one they are NULL, and
            // ACIKLAMA takes a stock remark instead of a work remark.
            if (m.work >= 0) {
                const DemoWork &work = m_fleet.works[size_t(m.work)];
                // work.who indexes serviceFirms() or staff() according to byFirm, and the first
                // column records which of the two it was.
                const Contact &who = work.byFirm ? serviceFirms()[work.who] : staff()[work.who];
                row << (work.byFirm ? byFirm : byStaff) << who.name << who.phone
                    << QStringLiteral("İE-%1-%2").arg(date.year()).arg(work.orderNo, 6, 10, QLatin1Char('0'))
                    << hundredths(work.costKurus) << textOrNull(workRemarks(), work.remark);
            } else {
                row << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
                    << textOrNull(stockRemarks(), m.remark);
            }
            // HAREKET_ACIKLAMA is decoded from UTF-8.
            row << QString::fromUtf8(m.description);
            row.insert();
            // Reports after every full block: 250,000 movements give calls at 100,000 and 200,000,
            // then the closing call below with 250,000.
            if ((i + 1) % kMovementsPerProgress == 0 && m_progress)
                m_progress(i + 1, total);
        }
        // This call is skipped when the loop's last call already reported the total; with no
        // movements at all the callback is never called.
        if (m_progress && total % kMovementsPerProgress != 0)
            m_progress(total, total);
    }

    void writeSlips()
    {
        RowInserter row(m_transaction, QStringLiteral("OLCUM_FIS"),
                        {QStringLiteral("ID"), QStringLiteral("ARAC_ID"), QStringLiteral("TARIH"),
                         QStringLiteral("EVRAK_NO"), QStringLiteral("PERSONEL")});
        for (size_t i = 0; i < m_fleet.slips.size(); ++i) {
            const DemoSlip &slip = m_fleet.slips[i];
            // EVRAK_NO is ÖF- followed by the slip number padded to six digits; PERSONEL stores
            // the staff member's name, not a key.
            row << m_slipKeys + qint64(i) << m_vehicleKeys + slip.vehicle << m_fleet.date(slip.day)
                << QStringLiteral("ÖF-%1").arg(slip.number, 6, 10, QLatin1Char('0')) << staff()[slip.staff].name;
            row.insert();
        }
    }

    void writeSlipLines()
    {
        // Slip lines point at slips and tyres, whose keys were reserved in write(), so this last
        // block can be drawn here.
        const qint64 first = reserveKeys(QStringLiteral("LASTIK_OLCUM"), m_fleet.slipLines.size());
        RowInserter row(m_transaction, QStringLiteral("LASTIK_OLCUM"),
                        {QStringLiteral("ID"), QStringLiteral("OLCUM_FIS_ID"), QStringLiteral("LASTIK_ID"),
                         QStringLiteral("DERINLIK"), QStringLiteral("BASINC"), QStringLiteral("KM"),
                         QStringLiteral("MOTOR_SAAT"), QStringLiteral("SON_KM"), QStringLiteral("FARK_KM"),
                         QStringLiteral("SON_MOTOR_SAAT"), QStringLiteral("FARK_MOTOR_SAAT"),
                         QStringLiteral("ARAC_ID")});
        for (size_t i = 0; i < m_fleet.slipLines.size(); ++i) {
            const DemoSlipLine &line = m_fleet.slipLines[i];
            const DemoSlip &slip = m_fleet.slips[size_t(line.slip)];
            // Each line repeats its slip's readings. KM and MOTOR_SAAT take the previous values,
            // SON_ takes the new ones and FARK_ the differences, so 120,000 then 121,500 gives
            // 1,500. ARAC_ID is the slip's vehicle.
            row << first + qint64(i) << m_slipKeys + line.slip << m_tyreKeys + line.tyre
                << hundredths(line.depthHundredths) << hundredths(line.pressureHundredths) << slip.previousKm
                << slip.previousHours << slip.newKm << slip.newKm - slip.previousKm << slip.newHours
                << slip.newHours - slip.previousHours << m_vehicleKeys + slip.vehicle;
            row.insert();
        }
    }

    db::Transaction &m_transaction;
    const DemoFleet &m_fleet;
    // Tested before each call, so an empty function means no progress is reported.
    const MovementProgress &m_progress;
    // The first keys of the blocks reserved in write(); they stay zero until then.
    qint64 m_vehicleKeys = 0;
    qint64 m_tyreKeys = 0;
    qint64 m_slipKeys = 0;
};

} // namespace

void writeFleet(db::Transaction &transaction, const DemoFleet &fleet, const MovementProgress &progress)
{
    FleetWriter(transaction, fleet, progress).write();
}

} // namespace pelvo::setup::demo
