/*
 * Imports vehicles from a worksheet into Tbl_Arac_Kart as one unit of work. importVehicles opens
 * the card and looks up the field index of each kTargets entry once. For every row from firstRow
 * to lastRow it appends a row, has fillVehicle copy each mapped cell into it, and posts it. stopAt
 * turns each failure into a VehicleImportError naming the row; the outer handler then cancels the
 * pending row, closes the card and rolls the savepoint back. A completed import commits once,
 * while a stop asked for by the progress callback rolls back and reports zero imported.
 */
#include "vehicles/vehicle_import.h"

#include "db/db_error.h"
#include "db/fleet_module.h"
#include "platform/spreadsheet/spreadsheet_file.h"

#include <algorithm>

namespace pelvo::vehicles {

namespace {

struct ColumnTarget {
    const char *field;
    const char16_t *caption; // as the vehicle card names it
};

// Indexed by ImportedColumn, so its order must match that enum and VehicleImportSettings::columns.
const ColumnTarget kTargets[kImportedColumnCount] = {
    {"PLAKA", u"Araç Plaka"},
    {"MARKA", u"Marka"},
    {"MODEL", u"Model"},
    {"TIPI", u"Araç Tipi"},
    {"ON_LASTIK_BASINCI", u"Ön Lastik Basıncı"},
    {"ARKA_LASTIK_BASINCI", u"Arka Lastik Basıncı"},
    {"KM", u"KM"},
    {"MOTOR_SAAT", u"Motor Saat"},
};

// 1 → "A", 28 → "AB"
QString columnLetters(int column)
{
    QString letters;
    // Bijective base 26, traced for 28: (27 % 26) = 1 gives 'B' and column becomes 27 / 26 = 1;
    // then (0 % 26) = 0 prepends 'A' and column becomes 0, giving "AB". A column of 0 or less
    // yields an empty string.
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

[[noreturn]] void stopAt(int row, const QString &what)
{
    throw VehicleImportError(
        QStringLiteral("Aktarım %1. satırda durdu; hiçbir araç eklenmedi.\n%2").arg(row).arg(what));
}

QString cellName(int column, const ColumnTarget &target)
{
    return QStringLiteral("%1. kolon (%2), %3")
        .arg(column)
        .arg(columnLetters(column), QString::fromUtf16(target.caption));
}

// One spreadsheet row into the new vehicle row of `card`.
void fillVehicle(db::Dataset &card, const platform::Worksheet &sheet, int row, const VehicleImportSettings &settings,
                 const std::array<int, kImportedColumnCount> &fields)
{
    for (int i = 0; i < kImportedColumnCount; ++i) {
        const int column = settings.columns[size_t(i)];
        if (column == VehicleImportSettings::kNotImported)
            continue;
        const ColumnTarget &target = kTargets[i];
        // Catches 0 and any negative other than -1, which was already skipped above.
        if (column < 1) {
            stopAt(row, QStringLiteral("%1 için kolon numarası %2 olamaz: kolonlar 1'den başlar, aktarılmayacak "
                                       "kolon -1 yazılır.")
                            .arg(QString::fromUtf16(target.caption))
                            .arg(column));
        }
        const QString text = sheet.cell(row, column);
        const db::FieldInfo &info = card.fieldInfo(fields[size_t(i)]);
        // A maxLength of 0 or less skips this check; the length is counted in UTF-16 units of the
        // text.
        if (info.maxLength > 0 && text.size() > info.maxLength) {
            stopAt(row, QStringLiteral("%1: '%2' en çok %3 karakter olabilir.")
                            .arg(cellName(column, target), text)
                            .arg(info.maxLength));
        }
        // The field converts the text to its column's type here; a DbError it raises is re-raised
        // with the cell named.
        try {
            card.setCurrentValue(fields[size_t(i)], text.isEmpty() ? QVariant() : QVariant(text));
        } catch (const db::DbError &error) {
            stopAt(row, cellName(column, target) + QStringLiteral(": ") + error.message());
        }
    }
}

} // namespace

VehicleImportError::VehicleImportError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

ImportResult importVehicles(db::FleetModule &dm, const platform::Worksheet &sheet,
                            const VehicleImportSettings &settings, const ImportProgress &progress)
{
    db::Dataset &card = dm.Tbl_Arac_Kart;
    // Rows in the range, reported to progress. A last row before the first gives 0, and then the
    // loop below does not run.
    const int total = std::max(0, settings.lastRow - settings.firstRow + 1);
    ImportResult result;
    db::Savepoint import(dm.Transaction);
    try {
        card.open();
        std::array<int, kImportedColumnCount> fields{};
        for (int i = 0; i < kImportedColumnCount; ++i)
            fields[size_t(i)] = card.fieldByName(QString::fromLatin1(kTargets[i].field)).index();
        for (int row = settings.firstRow; row <= settings.lastRow; ++row) {
            try {
                card.append();
                fillVehicle(card, sheet, row, settings, fields);
                card.post();
            } catch (const db::DbError &error) {
                stopAt(row, error.message());
            }
            // Counted after the post, so done equals total on the last row.
            ++result.imported;
            if (progress && !progress(result.imported, total)) {
                result.cancelled = true;
                break;
            }
        }
        if (result.cancelled) {
            import.rollback();
            // Nothing of the cancelled import remains, so none are reported.
            result.imported = 0;
        } else {
            dm.Transaction.commitRetaining();
            import.endedByCommit();
        }
    } catch (...) {
        card.cancel();
        card.close();
        import.rollback();
        throw;
    }
    card.close(); // nothing else needs the vehicles it read for the import
    if (dm.Tbl_Arac_Liste.isActive())
        dm.Tbl_Arac_Liste.fullRefresh();
    return result;
}

ImportResult importVehiclesFromFile(db::FleetModule &dm, const QString &path, const VehicleImportSettings &settings,
                                    const ImportProgress &progress)
{
    return importVehicles(dm, platform::readFirstWorksheet(path), settings, progress);
}

} // namespace pelvo::vehicles
