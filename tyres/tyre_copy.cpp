/*
 * Copies the inventory's selected tyre into a new Tbl_Lastik_Kart row. readTyreCopy reads the
 * fifteen listed columns from the source's current row and stages each one by its kind, and
 * value() looks a staged value up by column name. copySelectedTyre writes the staged values into
 * an appended row and posts it, leaving it uncommitted for the tyre card to keep or roll back.
 */
#include "tyres/tyre_copy.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tyres/tyre_card_session.h"

#include <QDate>
#include <QDateTime>

namespace pelvo::tyres {

namespace {

QVariant staged(const CopiedColumn &column, const QVariant &source)
{
    if (source.isNull())
        return {};
    switch (column.kind) {
    case CopiedKind::Text:
        // Texts are cut to the column's width, so a 60-character DESEN keeps only its first 50
        // characters; dates drop any time of day.
        return source.toString().left(column.width);
    case CopiedKind::Float:
        return source.toDouble();
    case CopiedKind::Date:
        return source.typeId() == QMetaType::QDateTime ? source.toDateTime().date() : source.toDate();
    case CopiedKind::Integer:
        return QVariant::fromValue<qlonglong>(source.toLongLong());
    }
    return {};
}

} // namespace

QVariant TyreCopyRecord::value(const QString &column) const
{
    for (size_t i = 0; i < kCopiedColumns.size(); ++i) {
        // The match ignores case, so value("marka") finds MARKA; a name missing from
        // kCopiedColumns returns an invalid QVariant.
        if (column.compare(QLatin1StringView(kCopiedColumns[i].name), Qt::CaseInsensitive) == 0)
            return values[i];
    }
    return {};
}

TyreCopyRecord readTyreCopy(const db::Dataset &row)
{
    TyreCopyRecord record;
    for (size_t i = 0; i < kCopiedColumns.size(); ++i) {
        const QString name = QString::fromLatin1(kCopiedColumns[i].name);
        const int field = row.fieldIndex(name);
        if (field < 0)
            throw db::DbError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(row.name(), name));
        record.values[i] = staged(kCopiedColumns[i], row.currentValue(field));
    }
    return record;
}

CopyOutcome copySelectedTyre(db::FleetModule &dm)
{
    db::Dataset &inventory = dm.Tbl_Lastik_Envanter;
    if (inventory.recordCount() == 0)
        return CopyOutcome::NoRecord;
    // Read before the card table is touched, so a missing source column throws before any row is
    // appended.
    const TyreCopyRecord copy = readTyreCopy(inventory);

    db::Dataset &tyres = dm.Tbl_Lastik_Kart;
    tyres.open();
    for (db::Dataset *lookup : tyreCardLookups(dm))
        lookup->open();
    tyres.append();
    try {
        for (size_t i = 0; i < kCopiedColumns.size(); ++i)
            tyres.fieldByName(QString::fromLatin1(kCopiedColumns[i].name)).setValue(copy.values[i]);
        tyres.post();
    } catch (...) {
        tyres.cancel(); // no half-made copy left pending for a later post
        throw;
    }
    return CopyOutcome::Copied;
}

} // namespace pelvo::tyres
