/*
 * Tests vehicles::importVehiclesFromFile, which reads vehicle rows from a spreadsheet or CSV into
 * the ARAC table. initTestCase writes the files once into a temporary directory: one workbook as
 * xlsx, converted to xls and ods when LibreOffice is present, and two CSVs in different separators
 * and encodings. Each case gets a fresh FleetFixture. The cases cover the mapping of every column,
 * row ranges, keys from GEN_ARAC_ID and refreshing the vehicle list. They also check that a bad
 * cell, a stop through the progress callback or an unreadable file leaves no imported vehicle
 * committed or pending.
 */
#include "db/fleet_module.h"
#include "platform/spreadsheet/spreadsheet_file.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/query_rows.h"
#include "tests/support/workbook_files.h"
#include "vehicles/vehicle_import.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using vehicles::ImportedColumn;
using vehicles::VehicleImportError;
using vehicles::VehicleImportSettings;

namespace {

// A fleet list as companies keep one: a header row, four vehicles, and off to the right
// a few cells that no vehicle column can take (column I: a text under the km, column J: a
// plate longer than the 20 characters a plate holds).
const QList<QVariantList> kFleet = {
    {"Plaka", "Marka", "Model", "Tip", "Ön", "Arka", "KM", "Motor Saat", "Not", "Uzun"},
    {"34 ÇĞŞ 01", "MERCEDES-BENZ", "ACTROS", "ÇEKİCİ", 8.5, 110, 12000, 350, QVariant(), "34 ABC 0123456789012345"},
    {"06 İÖÜ 02", "IŞIK OTOMOTİV", "ŞAHİN", "KAMYON", 9, 120.25, 250000, 1200, "yüz bin"},
    {"35 ĞÜŞ 03", "FORD", "CARGO", "OTOBÜS", 7.5, 7.5, 0, 0},
    {"16 ıiİI 04", "BMC", "PRO 827", "KAMYONET", 100, 100, 1234567, 98765},
};

// Each stored vehicle as "PLAKA|MARKA|MODEL|TIPI|ON|ARKA|KM|MOTOR_SAAT" for rows 2..5 of
// kFleet, every column imported: the texts as typed, the numbers as numbers.
QStringList fleetAsStored()
{
    QStringList rows;
    for (int r = 1; r < kFleet.size(); ++r) {
        const QVariantList &v = kFleet[r];
        rows << QStringList{v[0].toString(),
                            v[1].toString(),
                            v[2].toString(),
                            v[3].toString(),
                            QString::number(v[4].toDouble()),
                            QString::number(v[5].toDouble()),
                            QString::number(v[6].toLongLong()),
                            QString::number(v[7].toLongLong())}
                    .join(u'|');
    }
    return rows;
}

// Maps only the plate, to sheet column 1. The other fields keep the defaults of
// VehicleImportSettings, and the range cases expect those fields stored as null. Rows are sheet
// rows counted from 1, with the header in row 1.
VehicleImportSettings plateOnly(int firstRow, int lastRow)
{
    VehicleImportSettings settings;
    settings.column(ImportedColumn::Plate) = 1;
    settings.firstRow = firstRow;
    settings.lastRow = lastRow;
    return settings;
}

VehicleImportSettings everyColumn()
{
    VehicleImportSettings settings;
    // Maps field i to sheet column i + 1, so the fields take columns A onward in the order of
    // kFleet's header. Rows 2 to 5 are the four vehicles.
    for (int i = 0; i < vehicles::kImportedColumnCount; ++i)
        settings.columns[size_t(i)] = i + 1;
    settings.firstRow = 2;
    settings.lastRow = 5;
    return settings;
}

// The column order here matches the join order of fleetAsStored, so the two lists compare field by
// field.
const QString kVehicleColumns = "PLAKA, MARKA, MODEL, TIPI, ON_LASTIK_BASINCI, ARKA_LASTIK_BASINCI, KM, MOTOR_SAAT";

} // namespace

class TestVehicleImport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_xlsx, m_xls, m_ods;
    std::unique_ptr<test::FleetFixture> m_fleet;

    db::FleetModule &dm() { return m_fleet->dm(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Every vehicle another workstation sees, in the order they were made.
    QStringList committedVehicles()
    {
        // Reads through its own connection to the database path, so a vehicle counts only once it
        // is committed.
        return test::queryRows(dm().Database.databasePath(), "SELECT " + kVehicleColumns + " FROM ARAC ORDER BY ID");
    }
    // What the fleet transaction itself holds, committed or not.
    int ownVehicleCount() { return m_fleet->scalar("SELECT COUNT(*) FROM ARAC").toInt(); }

    vehicles::ImportResult import(const QString &file, const VehicleImportSettings &settings,
                                  const vehicles::ImportProgress &progress = {})
    {
        return vehicles::importVehiclesFromFile(dm(), file, settings, progress);
    }

private slots:
    // The workbook is written and converted once; every case reads the same files.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_xlsx = path("filo.xlsx");
        // The workbook has a second sheet besides the vehicles, so the files hold more than the
        // one fleet list.
        test::writeXlsx(m_xlsx, {{"Araçlar", kFleet}, {"Özet", {{"ÖZET SAYFASI"}}}}, 1);
        // Without soffice, m_xls and m_ods stay empty and their rows skip below.
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (!soffice.isEmpty()) {
            m_xls = test::convertWithLibreOffice(soffice, m_xlsx, "xls", m_dir.path());
            m_ods = test::convertWithLibreOffice(soffice, m_xlsx, "ods", m_dir.path());
            QVERIFY(!m_xls.isEmpty() && !m_ods.isEmpty());
        }
        test::writeCsv(path("filo-utf8.csv"), kFleet, u',', "UTF-8", false);
        test::writeCsv(path("filo-1254.csv"), kFleet, u';', "windows-1254", true);
    }

    void init() { m_fleet = std::make_unique<test::FleetFixture>(); }
    void cleanup() { m_fleet.reset(); }

    void everyColumnArrivesIntactInEveryFormat_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << m_xlsx;
        QTest::newRow("xls") << m_xls;
        QTest::newRow("ods") << m_ods;
        QTest::newRow("csv, comma, UTF-8") << path("filo-utf8.csv");
        QTest::newRow("csv, semicolon, Windows-1254") << path("filo-1254.csv");
    }

    void everyColumnArrivesIntactInEveryFormat()
    {
        QFETCH(QString, file);
        if (file.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const vehicles::ImportResult result = import(file, everyColumn());
        // Rows 2 to 5 make four vehicles.
        QCOMPARE(result.imported, 4);
        QVERIFY(!result.cancelled);
        QCOMPARE(committedVehicles(), fleetAsStored());
    }

    void makesOneVehiclePerRowOfTheRange_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("plates");
        const QString n = "<null>";
        // Each range is inclusive. An inverted range imports nothing. Rows 6 to 8 are empty yet
        // still make one vehicle each, with a null plate, so "past the data" imports 4 rows. The
        // duplicate range adds the same plates again.
        QTest::newRow("rows 2 to 5") << 2 << 5 << 1 << QStringList{"34 ÇĞŞ 01", "06 İÖÜ 02", "35 ĞÜŞ 03", "16 ıiİI 04"};
        QTest::newRow("the header row is a row like any other") << 1 << 2 << 1 << QStringList{"Plaka", "34 ÇĞŞ 01"};
        QTest::newRow("last row below the first") << 5 << 2 << 1 << QStringList{};
        QTest::newRow("a single row") << 3 << 3 << 1 << QStringList{"06 İÖÜ 02"};
        QTest::newRow("the same range twice")
            << 4 << 5 << 2 << QStringList{"35 ĞÜŞ 03", "16 ıiİI 04", "35 ĞÜŞ 03", "16 ıiİI 04"};
        QTest::newRow("past the data") << 5 << 8 << 1 << QStringList{"16 ıiİI 04", n, n, n};
    }

    void makesOneVehiclePerRowOfTheRange()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(int, runs);
        QFETCH(QStringList, plates);
        for (int run = 0; run < runs; ++run)
            QCOMPARE(import(m_xlsx, plateOnly(firstRow, lastRow)).imported, plates.size() / runs);
        QStringList expected;
        for (const QString &plate : plates)
            expected << plate + "|<null>|<null>|<null>|<null>|<null>|<null>|<null>";
        QCOMPARE(committedVehicles(), expected);
    }

    void keysComeFromTheVehicleGenerator()
    {
        // With the generator at 40, rows 2 and 3 get keys 41 and 42.
        m_fleet->exec("SET GENERATOR GEN_ARAC_ID TO 40");
        import(m_xlsx, plateOnly(2, 3));
        QCOMPARE(test::queryRows(dm().Database.databasePath(), "SELECT ID FROM ARAC ORDER BY ID"),
                 QStringList({"41", "42"}));
    }

    void theVehicleListShowsTheImportedVehicles()
    {
        db::Dataset &list = dm().Tbl_Arac_Liste;
        // The list is opened empty before the import, so the four records it shows after the
        // import come from a refresh. The vehicle card dataset must not be left active.
        list.open();
        QCOMPARE(list.recordCount(), 0);
        import(m_xlsx, plateOnly(2, 5));
        QCOMPARE(list.recordCount(), 4);
        QVERIFY(list.locate("PLAKA", "16 ıiİI 04"));
        QVERIFY(!dm().Tbl_Arac_Kart.isActive());
    }

    void aRowThatCannotBeStoredWithdrawsTheWholeImport_data()
    {
        QTest::addColumn<ImportedColumn>("column");
        QTest::addColumn<int>("sheetColumn");
        QTest::addColumn<int>("failingRow");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("what");
        // Row 2 imports well; row 3 stops the run.
        QTest::newRow("text under the km") << ImportedColumn::Km << 9 << 3 << "9. kolon (I), KM"
                                           << "'yüz bin' geçerli bir tam sayı değil";
        // Column E holds 8.5 in row 2, so the first row already fails as a km.
        QTest::newRow("a fraction in the km") << ImportedColumn::Km << 5 << 2 << "5. kolon (E), KM"
                                              << "'8.5' geçerli bir tam sayı değil";
        // Column J holds a 23-character plate in row 2.
        QTest::newRow("a plate longer than a plate") << ImportedColumn::Plate << 10 << 2 << "10. kolon (J), Araç Plaka"
                                                     << "en çok 20 karakter";
        // Column 0 is rejected on the first row, and the message names the field only, with no
        // column letter.
        QTest::newRow("column 0") << ImportedColumn::Make << 0 << 2 << "Marka"
                                  << "kolon numarası 0 olamaz";
    }

    void aRowThatCannotBeStoredWithdrawsTheWholeImport()
    {
        QFETCH(ImportedColumn, column);
        QFETCH(int, sheetColumn);
        QFETCH(int, failingRow);
        QFETCH(QString, where);
        QFETCH(QString, what);
        // Work of the transaction from before the import is not the import's to withdraw.
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (900, 'ÖNCEKİ')");
        VehicleImportSettings settings = plateOnly(2, 5);
        settings.column(column) = sheetColumn;
        try {
            import(m_xlsx, settings);
            QFAIL("the import went through");
        } catch (const VehicleImportError &error) {
            // The message must open with the failing row and the statement that no vehicle was
            // added, then name the column and the reason.
            QVERIFY2(error.message().startsWith(
                         QString("Aktarım %1. satırda durdu; hiçbir araç eklenmedi.").arg(failingRow)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(where), qPrintable(error.message()));
            QVERIFY2(error.message().contains(what), qPrintable(error.message()));
        }
        // The transaction still holds only the earlier vehicle, and nothing is committed.
        QCOMPARE(m_fleet->scalar("SELECT LIST(PLAKA) FROM ARAC").toString(), QString("ÖNCEKİ"));
        QVERIFY(committedVehicles().isEmpty());
        QVERIFY(!dm().Tbl_Arac_Kart.isActive());
        // The transaction goes on: a later import is committed as usual.
        import(m_xlsx, plateOnly(2, 2));
        QCOMPARE(committedVehicles().size(), 2);
    }

    void stoppingThroughTheProgressWithdrawsTheImport()
    {
        QList<std::pair<int, int>> told;
        // The callback returns true after row 1 and false after row 2, so the run stops with two
        // reports against a total of 4.
        const vehicles::ImportResult result = import(m_xlsx, plateOnly(2, 5), [&](int done, int total) {
            told.append({done, total});
            return done < 2;
        });
        QVERIFY(result.cancelled);
        QCOMPARE(result.imported, 0);
        QCOMPARE(told, (QList<std::pair<int, int>>{{1, 4}, {2, 4}}));
        // The stopped run leaves no vehicle even in the fleet transaction's own view.
        QCOMPARE(ownVehicleCount(), 0);
        QVERIFY(committedVehicles().isEmpty());
    }

    void anUnreadableWorkbookWritesNothing()
    {
        // A copy cut short cannot be read as a workbook, so the import throws SpreadsheetError
        // before writing anything.
        test::writeTruncatedCopy(m_xlsx, path("kesik.xlsx"), 300);
        QVERIFY_THROWS_EXCEPTION(platform::SpreadsheetError, import(path("kesik.xlsx"), plateOnly(2, 5)));
        QCOMPARE(ownVehicleCount(), 0);
        QVERIFY(committedVehicles().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVehicleImport)
#include "tst_vehicle_import.moc"
