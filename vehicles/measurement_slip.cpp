#include "vehicles/measurement_slip.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "db/record_not_found.h"
#include "platform/clock.h"

#include <vector>

namespace pelvo::vehicles {

namespace {

const QString kKey = QStringLiteral("ID");

QString noVehicle() { return QStringLiteral("Araç Kaydı Bulunamadı !"); }
QString noTyre() { return QStringLiteral("Lastik Kaydı Bulunamadı !"); }

// The keys of the held rows, read without moving the dataset: moving the mounted tyres
// would re-read a tyre history for every tyre on the way.
std::vector<qint64> heldKeys(const db::Dataset &dataset)
{
    const int key = dataset.fieldIndex(kKey);
    std::vector<qint64> keys;
    for (int row = 0; row < dataset.recordCount(); ++row)
        keys.push_back(dataset.value(row, key).toLongLong());
    return keys;
}

void openIfClosed(db::Dataset &dataset)
{
    if (!dataset.isActive())
        dataset.open();
}

QVariant optionalText(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Takes back a slip that could not be made whole, rows held on screen included.
void withdrawSlip(db::FleetModule &dm, db::Savepoint &slip) noexcept
{
    try {
        dm.Tbl_Olcum.cancelUpdates();
        dm.Tbl_Olcum_Fis.cancelUpdates();
        slip.rollback();
        dm.Tbl_Olcum_Fis.fullRefresh();
    } catch (const db::DbError &) {
        // The transaction itself is gone (a lost connection): nothing of the slip can be stored.
    }
}

} // namespace

qint64 startMeasurementSlip(db::FleetModule &dm)
{
    db::Dataset &vehicles = dm.Tbl_Arac_Liste;
    if (vehicles.currentRow() < 0)
        throw db::RecordNotFound(noVehicle());
    const std::vector<qint64> tyres = heldKeys(dm.Tbl_Arac_Lastik);
    if (tyres.empty())
        throw db::RecordNotFound(noTyre());
    const qint64 vehicle = vehicles.fieldByName(kKey).asInteger();

    db::Dataset &slips = dm.Tbl_Olcum_Fis;
    db::Dataset &lines = dm.Tbl_Olcum;
    db::Savepoint slip(dm.Transaction);
    try {
        openIfClosed(slips);
        openIfClosed(lines);
        slips.append();
        const qint64 slipId = slips.fieldByName(kKey).asInteger();
        slips.fieldByName(QStringLiteral("TARIH")).setAsDate(platform::Clock::today());
        slips.fieldByName(QStringLiteral("ARAC_ID")).setAsInteger(vehicle);
        slips.post();
        for (const qint64 tyre : tyres) {
            lines.append();
            lines.fieldByName(QStringLiteral("OLCUM_FIS_ID")).setAsInteger(slipId);
            lines.fieldByName(QStringLiteral("LASTIK_ID")).setAsInteger(tyre);
            lines.fieldByName(QStringLiteral("ARAC_ID")).setAsInteger(vehicle);
            lines.post();
        }
        // The lines as the form shows them: with each tyre's serial, DOT number and position.
        lines.fullRefresh();
        slip.release();
        return slipId;
    } catch (...) {
        withdrawSlip(dm, slip);
        throw;
    }
}

MeasurementSlipSession::MeasurementSlipSession(db::FleetModule &dm, qint64 slipId) : m_dm(dm), m_slipId(slipId) {}

void MeasurementSlipSession::begin()
{
    // Read now: what is held may be from before another workstation changed or deleted the slip.
    db::Dataset &slips = m_dm.Tbl_Olcum_Fis;
    if (slips.isActive())
        slips.fullRefresh();
    else
        slips.open();
    openIfClosed(m_dm.Tbl_Olcum);
    if (!slips.locate(kKey, m_slipId))
        throw db::RecordNotFound(QStringLiteral("Kayıt Bulunamadı !"));
    slips.edit();
}

SlipHeader MeasurementSlipSession::header() const
{
    db::Dataset &slips = m_dm.Tbl_Olcum_Fis;
    return {slips.fieldByName(QStringLiteral("TARIH")).asDate(),
            slips.fieldByName(QStringLiteral("EVRAK_NO")).asString(),
            slips.fieldByName(QStringLiteral("PERSONEL")).asString()};
}

int MeasurementSlipSession::documentNoLength() const
{
    const db::Dataset &slips = m_dm.Tbl_Olcum_Fis;
    return slips.fieldInfo(slips.fieldIndex(QStringLiteral("EVRAK_NO"))).maxLength;
}

int MeasurementSlipSession::staffLength() const
{
    const db::Dataset &slips = m_dm.Tbl_Olcum_Fis;
    return slips.fieldInfo(slips.fieldIndex(QStringLiteral("PERSONEL"))).maxLength;
}

void MeasurementSlipSession::confirm(const SlipHeader &header)
{
    db::Dataset &slips = m_dm.Tbl_Olcum_Fis;
    slips.edit();
    slips.fieldByName(QStringLiteral("TARIH")).setValue(header.date.isValid() ? QVariant(header.date) : QVariant());
    slips.fieldByName(QStringLiteral("EVRAK_NO")).setValue(optionalText(header.documentNo));
    slips.fieldByName(QStringLiteral("PERSONEL")).setValue(optionalText(header.staff));
    slips.applyUpdates();
    m_dm.Tbl_Olcum.applyUpdates();
    m_dm.Transaction.commitRetaining();
    slips.fullRefresh();
}

void MeasurementSlipSession::cancel()
{
    m_dm.Tbl_Olcum_Fis.cancelUpdates();
    m_dm.Tbl_Olcum.cancelUpdates();
    m_dm.Transaction.rollbackRetaining();
    m_dm.Tbl_Olcum_Fis.fullRefresh();
}

} // namespace pelvo::vehicles
