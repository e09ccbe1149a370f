#pragma once

#include <QString>

#include <array>
#include <functional>
#include <stdexcept>

namespace pelvo::db {
class FleetModule;
}
namespace pelvo::platform {
class Worksheet;
}

namespace pelvo::vehicles {

// The vehicle columns an import fills, in the order each row is read.
enum class ImportedColumn { Plate, Make, Model, Type, FrontPressure, RearPressure, Km, EngineHours };
constexpr int kImportedColumnCount = 8;

// Which spreadsheet column holds each vehicle column, counted from 1 (column A is 1), or
// kNotImported; and the rows to import, both included.
struct VehicleImportSettings {
    static constexpr int kNotImported = -1;
    std::array<int, kImportedColumnCount> columns{kNotImported, kNotImported, kNotImported, kNotImported,
                                                  kNotImported, kNotImported, kNotImported, kNotImported};
    int firstRow = 1;
    int lastRow = 1;

    int &column(ImportedColumn c) { return columns[size_t(c)]; }
    // A first row of 0 or less means the user has not said where to start.
    bool hasFirstRow() const { return firstRow > 0; }
};

// Why an import stopped: the row and column it was at and what was wrong, for the user.
// Nothing of the import is kept.
class VehicleImportError : public std::runtime_error {
public:
    explicit VehicleImportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Told after each row with the rows done and the rows in all; false stops the import.
using ImportProgress = std::function<bool(int done, int total)>;

struct ImportResult {
    int imported = 0;
    bool cancelled = false;
};

// Makes one new vehicle (Tbl_Arac_Kart, its key from GEN_ARAC_ID) of every row from the
// first to the last, whatever the row holds: there is no header row, no stop at empty rows
// and no matching against vehicles already there. Each vehicle column takes the text of its
// cell; an empty cell leaves it empty, and a numeric column reads the text the program's
// way ("1,234.5"). Everything is committed at once at the end, and the vehicle list re-read.
//
// The import is one unit: a cell that its column cannot take, a column number of 0, a
// value the database refuses, or a stop asked for through `progress` withdraws every
// vehicle it inserted. Failures throw VehicleImportError naming the row and column.
ImportResult importVehicles(db::FleetModule &dm, const platform::Worksheet &sheet,
                            const VehicleImportSettings &settings, const ImportProgress &progress = {});

// Reads the first worksheet of the workbook at `path`, then imports as above. A workbook
// that cannot be read throws platform::SpreadsheetError before anything is written.
ImportResult importVehiclesFromFile(db::FleetModule &dm, const QString &path, const VehicleImportSettings &settings,
                                    const ImportProgress &progress = {});

} // namespace pelvo::vehicles
