/*
 * Checks that platform::readFirstWorksheet returns the first sheet's cells as text for xlsx, xls,
 * ods and two CSV variants built from one table. It also checks how platform::cell_text formats
 * numbers and serial dates, and that broken, empty, mislabelled or missing files throw a
 * SpreadsheetError naming the file. The xls and ods rows depend on converting the xlsx with
 * soffice and are skipped when it is absent.
 */
#include "platform/spreadsheet/cell_text.h"
#include "platform/spreadsheet/spreadsheet_file.h"
#include "tests/support/workbook_files.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo;
using platform::SpreadsheetError;
using platform::Worksheet;

namespace {

// The first sheet: Turkish text, numbers, dates, booleans, an empty row and a cell far out.
const QList<QVariantList> kRows = {
    {"Plaka", "Marka", "Sayı", "Tarih", "Mantık"},
    {"34 ÇĞŞ 01", "IŞIK OTOMOTİV", 8.5, QDate(2024, 3, 15), true},
    {"06 İÖÜ 02", "ğüşıöç", 12000, QDateTime(QDate(2024, 3, 15), QTime(10, 30)), false},
    {},
    {"x", QVariant(), 0.1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "uzak"},
    {"a;b,\"c\"", QVariant(), -1234567.89},
};

// One cell to check, with 1-based row and column numbers.
struct Expected {
    int row, column;
    QString text;
    bool typed = false; // a date or boolean: the cell's type decides its text
};

// The last two entries lie past the data, at row 7 and column 11, and must read as empty.
const QList<Expected> kExpected = {
    {1, 1, "Plaka"},
    {2, 1, "34 ÇĞŞ 01"},
    {2, 2, "IŞIK OTOMOTİV"},
    {2, 3, "8.5"},
    {2, 4, "15.03.2024", true},
    {2, 5, "True", true},
    {3, 1, "06 İÖÜ 02"},
    {3, 2, "ğüşıöç"},
    {3, 3, "12000"},
    {3, 4, "15.03.2024 10:30:00", true},
    {3, 5, "False", true},
    {4, 1, ""},
    {5, 2, ""},
    {5, 3, "0.1"},
    {5, 10, "uzak"},
    {6, 1, "a;b,\"c\""},
    {6, 3, "-1234567.89"},
    {7, 1, ""},
    {2, 11, ""},
};

// Text files hold no types: a date or a boolean is the text that was saved.
QList<QVariantList> asText(QList<QVariantList> rows)
{
    // Only cells marked typed are replaced by their expected text, because a CSV file stores dates
    // and booleans as text.
    for (const Expected &e : kExpected) {
        if (e.typed)
            rows[e.row - 1][e.column - 1] = e.text;
    }
    return rows;
}

} // namespace

class TestSpreadsheetReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The xls and ods paths stay empty when soffice is not found, and the rows that use them then
    // skip.
    QString m_xlsx, m_xls, m_ods;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // One workbook, converted once to each format LibreOffice can give it.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_xlsx = path("araclar.xlsx");
        // The second sheet is the one active when saved: the first one must be read anyway.
        test::writeXlsx(m_xlsx, {{"Araçlar", kRows}, {"Diğer", {{"YANLIŞ SAYFA"}}}}, 1);
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (!soffice.isEmpty()) {
            m_xls = test::convertWithLibreOffice(soffice, m_xlsx, "xls", m_dir.path());
            m_ods = test::convertWithLibreOffice(soffice, m_xlsx, "ods", m_dir.path());
            QVERIFY(!m_xls.isEmpty() && !m_ods.isEmpty());
        }
        test::writeCsv(path("virgul.csv"), asText(kRows), u',', "UTF-8", false);
        test::writeCsv(path("noktali-virgul.csv"), asText(kRows), u';', "windows-1254", true);
    }

    void readsTheFirstSheetsCellsAsText_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("readsBooleans");
        QTest::newRow("xlsx") << m_xlsx << true;
        // freexl leaves boolean cells empty.
        QTest::newRow("xls") << m_xls << false;
        // LibreOffice turns a boolean cell into the formula =TRUE(), holding the number 1.
        QTest::newRow("ods") << m_ods << false;
        QTest::newRow("csv, comma, UTF-8") << path("virgul.csv") << true;
        QTest::newRow("csv, semicolon, Windows-1254") << path("noktali-virgul.csv") << true;
    }

    void readsTheFirstSheetsCellsAsText()
    {
        QFETCH(QString, file);
        QFETCH(bool, readsBooleans);
        if (file.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        const Worksheet sheet = platform::readFirstWorksheet(file);
        for (const Expected &e : kExpected) {
            // Formats that lose booleans skip only the True and False cells; all other cells are
            // still checked.
            if (!readsBooleans && (e.text == "True" || e.text == "False"))
                continue;
            QVERIFY2(sheet.cell(e.row, e.column) == e.text, qPrintable(QString("cell %1,%2: '%3', expected '%4'")
                                                                           .arg(e.row)
                                                                           .arg(e.column)
                                                                           .arg(sheet.cell(e.row, e.column), e.text)));
        }
        // The empty fourth row counts, so the row count equals the number of rows in kRows.
        QCOMPARE(sheet.rowCount(), kRows.size());
    }

    void formatsValuesAsSpreadsheetsHandThemOut_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("asNumber");
        QTest::addColumn<QString>("asDate");
        QTest::newRow("whole") << 12000.0 << "12000"
                               << "07.11.1932";
        QTest::newRow("half") << 8.5 << "8.5"
                              << "08.01.1900 12:00:00";
        QTest::newRow("time alone") << 0.4375 << "0.4375"
                                    << "10:30:00";
        QTest::newRow("before the leap day that never was") << 59.0 << "59"
                                                            << "28.02.1900";
        QTest::newRow("after it") << 61.0 << "61"
                                  << "01.03.1900";
        QTest::newRow("a time a hair short of the second") << 45366.437499999 << "45366.437499999"
                                                           << "15.03.2024 10:30:00";
        QTest::newRow("large") << 1e20 << "1E20"
                               << "";
        QTest::newRow("small") << 1.5e-7 << "1.5E-7"
                               << "";
        QTest::newRow("negative") << -3.25 << "-3.25"
                                  << "";
    }

    void formatsValuesAsSpreadsheetsHandThemOut()
    {
        QFETCH(double, number);
        QFETCH(QString, asNumber);
        QFETCH(QString, asDate);
        QCOMPARE(platform::cell_text::number(number), asNumber);
        if (!asDate.isEmpty())
            QCOMPARE(platform::cell_text::serialDate(number, false), asDate);
    }

    void refusesWhatIsNoReadableWorkbook_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");

        // Each truncated copy holds the first half of the file's bytes.
        test::writeTruncatedCopy(m_xlsx, path("yarim.xlsx"), QFileInfo(m_xlsx).size() / 2);
        QTest::newRow("xlsx cut in half") << path("yarim.xlsx") << "bozuk ya da eksik";
        if (!m_xls.isEmpty()) {
            test::writeTruncatedCopy(m_xls, path("yarim.xls"), QFileInfo(m_xls).size() / 2);
            QTest::newRow("xls cut in half") << path("yarim.xls") << "bozuk ya da eksik";
            test::writeTruncatedCopy(m_ods, path("yarim.ods"), QFileInfo(m_ods).size() / 2);
            QTest::newRow("ods cut in half") << path("yarim.ods") << "bozuk ya da eksik";
        }
        QFile text(path("not.xlsx"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Bu bir hesap tablosu değil.\n");
        text.close();
        QTest::newRow("text named .xlsx") << path("not.xlsx") << "Excel, OpenDocument ya da CSV dosyası değil";
        QFile empty(path("bos.xls"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QTest::newRow("empty file") << path("bos.xls") << "dosya boş";
        // An empty reason matches any message, so for a missing file only the leading path is
        // checked.
        QTest::newRow("missing file") << path("yok.xlsx") << "";
    }

    void refusesWhatIsNoReadableWorkbook()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        try {
            platform::readFirstWorksheet(file);
            // Any return without an exception fails the row.
            QFAIL("read without complaint");
        } catch (const SpreadsheetError &error) {
            // The message begins with the file path in the platform's native separators.
            QVERIFY2(error.message().startsWith(QDir::toNativeSeparators(file)), qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
