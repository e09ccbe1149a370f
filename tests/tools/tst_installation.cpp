/*
 * Checks the installation step of the setup tool against real database files made in a temporary
 * folder. Each test builds a request with requestFor and calls initInstallation, and one also
 * calls fillDemoData afterwards. The outcome is read back through queryRows, raw file bytes and
 * recursive folder listings. The constant schemas and generator lists are the exact shape that
 * userTables and userGenerators must read back from the system tables. Tests where the call is
 * refused take a folder listing before the call and compare it afterwards, so any file a refused
 * run made or removed shows up.
 */
#include "catalog/password_hash.h"
#include "db/schema_script.h"
#include "tests/support/query_rows.h"
#include "tools/pelvo_db/demo_data.h"
#include "tools/pelvo_db/installation.h"
#include "tools/pelvo_db/setup_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::setup;
using pelvo::test::queryRows;

namespace {

using Schema = QMap<QString, QStringList>; // table -> columns in their stored order

// The catalog and fleet schemas as the program's statements name them, column by column.
const Schema kCatalogTables{
    {"FIRMA_TANIM",
     {"ID",         "FIRMA_KODU",   "UNVANI",      "ADRES_1",     "ADRES_2",     "POSTA_KODU",    "ILCE",
      "IL",         "TELEFON_1",    "TELEFON_2",   "FAKS",        "GSM",         "VERGI_DAIRESI", "VERGI_NO",
      "WEB_ADRESI", "EMAIL_ADRESI", "OZEL_ALAN_1", "OZEL_ALAN_2", "OZEL_ALAN_3", "OZEL_ALAN_4",   "DATA_YOL",
      "NOTLAR"}},
    {"KULLANICI", {"ID", "KULLANICI_ADI", "SIFRE", "EKLE", "SIL", "DEGISTIR", "INCELE", "YONETICI"}},
};
// Written in declaration order but only compared after sorting, because userGenerators returns
// names in alphabetical order.
const QStringList kCatalogGenerators{"GEN_FIRMA_TANIM_ID"};

// QCOMPARE on the whole map ignores the order in which tables are written here, but the column
// order inside each list must match the stored field positions exactly.
const Schema kFleetTables{
    {"ARAC",
     {"ID", "PLAKA", "MARKA", "MODEL", "TIPI", "ON_LASTIK_BASINCI", "ARKA_LASTIK_BASINCI", "AKTIF", "KM",
      "MOTOR_SAAT"}},
    {"LASTIK",
     {"ID",
      "ARAC_ID",
      "MARKA",
      "MODEL",
      "EBAT",
      "DESEN",
      "TIP",
      "TAHMINI_OMUR_KM",
      "SERI_NO",
      "DOT_NO",
      "GARANTI_BITIS_TARIHI",
      "GARANTI_BITIS_KM",
      "SATINALMA_TARIHI",
      "SATINALMA_FIRMA",
      "FIRMA_TEL",
      "FIYAT",
      "ACIKLAMA",
      "POZISYON",
      "DURUM",
      "STOK_DURUM",
      "KM",
      "MOTOR_SAAT",
      "UYARI_KM",
      "UYARI_MOTOR_SAAT"}},
    {"LASTIK_HAREKET",
     {"ID", "LASTIK_ID", "ARAC_ID", "TARIH", "POZISYON", "ISLEMI_YAPAN", "UNVANI", "FIRMA_TEL", "IS_EMRI_NO", "MALIYET",
      "ACIKLAMA", "HAREKET_ACIKLAMA"}},
    {"OLCUM_FIS", {"ID", "ARAC_ID", "TARIH", "EVRAK_NO", "PERSONEL"}},
    {"LASTIK_OLCUM",
     {"ID", "OLCUM_FIS_ID", "LASTIK_ID", "DERINLIK", "BASINC", "KM", "MOTOR_SAAT", "SON_KM", "FARK_KM",
      "SON_MOTOR_SAAT", "FARK_MOTOR_SAAT", "ARAC_ID"}},
    {"ARAC_TIPI", {"ID", "ARAC_TIPI"}},
    {"LASTIK_MARKA", {"ID", "LASTIK_MARKA"}},
    {"LASTIK_MODEL", {"ID", "LASTIK_MODEL"}},
    {"LASTIK_EBAT", {"ID", "LASTIK_EBAT"}},
    {"LASTIK_DESEN", {"ID", "LASTIK_DESEN"}},
    {"LASTIK_TIPI", {"ID", "LASTIK_TIPI"}},
    {"LASTIK_POZISYON", {"ID", "LASTIK_POZISYIN"}},
};
// One GEN_<table>_ID generator for each of the twelve tables in kFleetTables.
const QStringList kFleetGenerators{
    "GEN_ARAC_ID",         "GEN_LASTIK_ID",       "GEN_LASTIK_HAREKET_ID", "GEN_OLCUM_FIS_ID",
    "GEN_LASTIK_OLCUM_ID", "GEN_ARAC_TIPI_ID",    "GEN_LASTIK_MARKA_ID",   "GEN_LASTIK_MODEL_ID",
    "GEN_LASTIK_EBAT_ID",  "GEN_LASTIK_DESEN_ID", "GEN_LASTIK_TIPI_ID",    "GEN_LASTIK_POZISYON_ID",
};

// Reads every non-system table and its columns from the database at path. Each row comes back as
// "table|column" and is split on the '|'. Ordering by relation and then field position appends the
// columns in their stored order.
Schema userTables(const QString &path)
{
    Schema schema;
    // TRIM keeps trailing blanks out of the names, so they compare equal to the constants above.
    const QStringList rows = queryRows(path, "SELECT TRIM(r.RDB$RELATION_NAME), TRIM(f.RDB$FIELD_NAME) "
                                             "FROM RDB$RELATIONS r JOIN RDB$RELATION_FIELDS f "
                                             "ON f.RDB$RELATION_NAME = r.RDB$RELATION_NAME "
                                             "WHERE r.RDB$SYSTEM_FLAG = 0 "
                                             "ORDER BY r.RDB$RELATION_NAME, f.RDB$FIELD_POSITION");
    // A table appears in the map only through its column rows. Each row adds one column to its
    // table's list, creating the list on first use.
    for (const QString &row : rows)
        schema[row.section('|', 0, 0)].append(row.section('|', 1, 1));
    return schema;
}

// Generator names come back sorted, so the comparison does not depend on the order in which they
// were created.
QStringList userGenerators(const QString &path)
{
    QStringList names = queryRows(path, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                        "WHERE RDB$SYSTEM_FLAG = 0");
    names.sort();
    return names;
}

// Takes the list by value, so a const constant can be passed in and a sorted copy comes back.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Returns an empty array when the file cannot be opened. Two missing files therefore compare
// equal, which is why one test first checks that a file is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the request most tests use. The data and program folders are created here because
// initInstallation refuses a folder that does not exist. The user name, password and title carry
// non-ASCII letters, so a text-encoding mistake changes what is stored.
InstallationRequest requestFor(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath("data");
    QDir(dir.path()).mkpath("program");
    InstallationRequest request;
    request.dataDir = dir.filePath("data");
    request.programDir = dir.filePath("program");
    request.companyCode = "ACME";
    request.userName = "yönetici";
    request.password = "Çok Gizli 1";
    request.title = "Acme Lojistik A.Ş.";
    // A fixed clock. Its hour 7, minute 8 and second 9 produce the "_07_08_09" ending of every
    // expected company database name below.
    request.now = QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9));
    return request;
}

// Lists every entry under folder recursively, as paths relative to it, in the order QDir returns
// them. Tests compare these lists to prove a call made, removed or renamed nothing.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        files.append(info.fileName());
        // A folder is listed itself as well as each entry inside it, so an empty folder that is
        // added or left behind also changes the list.
        if (info.isDir())
            for (const QString &inner : filesUnder(info.filePath()))
                files.append(info.fileName() + '/' + inner);
    }
    return files;
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the table of rows for the slot of
// the same name without that ending.
class TestInstallation : public QObject {
    Q_OBJECT

private slots:
    // The name keeps the year, hour, minute and second and drops the month and day.
    void namesTheCompanyDatabaseByYearAndTimeOfDay()
    {
        QCOMPARE(fleetDatabaseName(QDateTime(QDate(2008, 3, 1), QTime(22, 10, 29))), QString("2008_22_10_29"));
        // Hour 0 and 5 seconds come out as "00" and "05", so each time field is padded to two
        // digits.
        QCOMPARE(fleetDatabaseName(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 5))), QString("2026_00_00_05"));
    }

    // Runs init, then demo with three vehicles. It then checks that the catalog, template and
    // company database hold exactly the expected tables, columns and generators. The template must
    // still have no vehicles, while the company database has three.
    void initThenDemoLeaveExactlyTheProgramsSchema()
    {
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        const InstallationResult result = initInstallation(request);
        // Read before demo runs, so any change demo makes to the template's bytes fails the
        // comparison below.
        const QByteArray templateBefore = fileBytes(result.templatePath);

        DemoOptions options;
        options.vehicles = 3;
        fillDemoData(request.dataDir, request.companyCode, options);
        // Before anything opens the template: attaching a database rewrites its header.
        QCOMPARE(fileBytes(result.templatePath), templateBefore);

        // Comparing whole maps fails on an extra table or column as well as on a missing one.
        QCOMPARE(userTables(result.catalogPath), kCatalogTables);
        QCOMPARE(userGenerators(result.catalogPath), sorted(kCatalogGenerators));
        // The company database and the template must carry the same fleet schema.
        for (const QString &fleet : {result.fleetPath, result.templatePath}) {
            QCOMPARE(userTables(fleet), kFleetTables);
            QCOMPARE(userGenerators(fleet), sorted(kFleetGenerators));
        }
        // queryRows returns COUNT(*) as text, so counts are compared as strings.
        QVERIFY(queryRows(result.templatePath, "SELECT COUNT(*) FROM ARAC") == QStringList{"0"});
        QVERIFY(queryRows(result.fleetPath, "SELECT COUNT(*) FROM ARAC") == QStringList{"3"});
    }

    void createsTheCatalogTemplateCompanyDatabaseAndSettings()
    {
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        const InstallationResult result = initInstallation(request);
        const QString dataDir = QDir(request.dataDir).absolutePath();

        // The expected paths are built from the absolute data folder.
        QCOMPARE(result.catalogPath, dataDir + "/FIRMA.FDB");
        QCOMPARE(result.templatePath, dataDir + "/Bos_Data/DATA.FDB");
        // dataYol is the company database name taken from the fixed clock. The company file uses
        // the ".Fdb" ending in that case, while the catalog and template use ".FDB".
        QCOMPARE(result.dataYol, QString("2026_07_08_09"));
        QCOMPARE(result.fleetPath, dataDir + "/2026_07_08_09.Fdb");
        // Exactly these four entries, so init writes nothing else into the data folder. The
        // settings file goes to the program folder instead.
        QCOMPARE(sorted(filesUnder(dataDir)),
                 sorted({"FIRMA.FDB", "Bos_Data", "Bos_Data/DATA.FDB", "2026_07_08_09.Fdb"}));

        // One company and one user, keys from the one generator, in that order.
        QCOMPARE(queryRows(result.catalogPath, "SELECT ID, FIRMA_KODU, UNVANI, DATA_YOL, ADRES_1, NOTLAR "
                                               "FROM FIRMA_TANIM"),
                 QStringList{"1|ACME|Acme Lojistik A.Ş.|2026_07_08_09|<null>|<null>"});
        // The user row gets ID 2 because the same GEN_FIRMA_TANIM_ID gave 1 to the company first.
        // All five permission columns are stored as 1.
        QCOMPARE(queryRows(result.catalogPath, "SELECT ID, KULLANICI_ADI, EKLE, SIL, DEGISTIR, INCELE, YONETICI "
                                               "FROM KULLANICI"),
                 QStringList{"2|yönetici|1|1|1|1|1"});
        // GEN_ID with a step of 0 reads the generator without advancing it. The value 2 shows that
        // exactly two keys were drawn.
        QCOMPARE(queryRows(result.catalogPath, "SELECT GEN_ID(GEN_FIRMA_TANIM_ID, 0) FROM RDB$DATABASE"),
                 QStringList{"2"});

        // The company's database is the template as it was made: an empty fleet.
        QVERIFY(!fileBytes(result.fleetPath).isEmpty());
        // Equal bytes mean the company database is the template file exactly as made. The
        // non-empty check above keeps two unreadable files from passing.
        QCOMPARE(fileBytes(result.fleetPath), fileBytes(result.templatePath));

        // The settings file lives under the program folder, not the data folder.
        QCOMPARE(result.settingsPath, QDir(request.programDir).absolutePath() + "/Ayarlar/Db_Ayar.ini");
        // The file holds one section and one key, CRLF line ends, the UTF-8 bytes of a key with a
        // non-ASCII letter, and the absolute data folder as the value.
        QCOMPARE(fileBytes(result.settingsPath),
                 QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=") + dataDir.toUtf8() + "\r\n");
    }

    // Only the hash string is read back. The password itself must appear nowhere in the stored
    // value.
    void storesTheSaltedHashNeverThePassword()
    {
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        const InstallationResult result = initInstallation(request);
        const QStringList stored = queryRows(result.catalogPath, "SELECT SIFRE FROM KULLANICI");
        QCOMPARE(stored.size(), 1);
        // The stored value must be an encoded argon2id hash, recognised by its prefix.
        QVERIFY(stored[0].startsWith("$argon2id$"));
        QVERIFY(!stored[0].contains(request.password));
        // Only the exact password verifies. A version with its letters in a different case, or
        // with one trailing space, must be rejected.
        QVERIFY(pelvo::catalog::verifyPasswordHash(stored[0], request.password));
        QVERIFY(!pelvo::catalog::verifyPasswordHash(stored[0], "çok gizli 1"));
        QVERIFY(!pelvo::catalog::verifyPasswordHash(stored[0], request.password + ' '));
    }

    // The data folder is given with a ".." step and a trailing slash. Both the settings value and
    // the catalog path must come out as the plain ".../data" path.
    void writesTheFolderWithoutATrailingSeparator()
    {
        QTemporaryDir dir;
        InstallationRequest request = requestFor(dir);
        request.dataDir = dir.filePath("program/../data/");
        const InstallationResult result = initInstallation(request);
        const QString expected = dir.filePath("data");
        QCOMPARE(fileBytes(result.settingsPath),
                 QByteArray("[DB_YOL]\r\nVeri Tabanı Yol=") + expected.toUtf8() + "\r\n");
        QCOMPARE(result.catalogPath, expected + "/FIRMA.FDB");
    }

    // Each row either plants a file where init would create one, or spoils one request field. The
    // refusal message must contain the third column.
    void refusesAndTouchesNothing_data()
    {
        QTest::addColumn<QString>("existingFile"); // relative to the data folder; empty for none
        QTest::addColumn<QString>("field");        // the request field made empty or wrong
        QTest::addColumn<QString>("expectedInMessage");

        QTest::newRow("catalog exists") << "FIRMA.FDB"
                                        << ""
                                        << "data/FIRMA.FDB";
        // A catalog name that differs only in letter case is refused too.
        QTest::newRow("catalog exists in other case") << "firma.fdb"
                                                      << ""
                                                      << "data/firma.fdb";
        QTest::newRow("template exists") << "Bos_Data/DATA.FDB"
                                         << ""
                                         << "data/Bos_Data/DATA.FDB";
        QTest::newRow("company database exists") << "2026_07_08_09.Fdb"
                                                 << ""
                                                 << "data/2026_07_08_09.Fdb";
        // An existing company database is found under the ".FDB" ending as well as under ".Fdb".
        QTest::newRow("company database exists as .FDB") << "2026_07_08_09.FDB"
                                                         << ""
                                                         << "data/2026_07_08_09.FDB";
        // The "yok" subfolders are never created, so these paths do not exist when init runs.
        QTest::newRow("missing data folder") << ""
                                             << "dataDir"
                                             << "data/yok";
        QTest::newRow("missing program folder") << ""
                                                << "programDir"
                                                << "program/yok";
        QTest::newRow("empty password") << ""
                                        << "password"
                                        << "Parola boş olamaz";
        QTest::newRow("empty company code") << ""
                                            << "companyCode"
                                            << "Firma kodu boş olamaz";
        QTest::newRow("empty user name") << ""
                                         << "userName"
                                         << "Kullanıcı adı boş olamaz";
    }

    // After a refusal, the whole temporary folder must list exactly as before, and a planted file
    // must keep its bytes.
    void refusesAndTouchesNothing()
    {
        QFETCH(QString, existingFile);
        QFETCH(QString, field);
        QFETCH(QString, expectedInMessage);
        QTemporaryDir dir;
        InstallationRequest request = requestFor(dir);
        // The planted bytes are not a database, so they survive only if init neither opens nor
        // replaces the file.
        const QByteArray existingBytes = "bir başka programın verisi";
        if (!existingFile.isEmpty()) {
            // Only the template row needs a subfolder. For a plain file name, path() is "." and
            // mkpath changes nothing.
            QDir(request.dataDir).mkpath(QFileInfo(existingFile).path());
            QFile file(QDir(request.dataDir).filePath(existingFile));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(existingBytes);
        }
        // Rows that plant a file leave field empty, so the request itself stays valid and only the
        // file can cause the refusal.
        if (field == "dataDir")
            request.dataDir = dir.filePath("data/yok");
        else if (field == "programDir")
            request.programDir = dir.filePath("program/yok");
        else if (field == "password")
            request.password.clear();
        else if (field == "companyCode")
            request.companyCode.clear();
        else if (field == "userName")
            request.userName.clear();
        // The listing is taken after all setup, so only changes made by initInstallation are
        // compared.
        const QStringList before = filesUnder(dir.path());

        try {
            // If init returns normally, QFAIL ends the test. Only a SetupError is expected.
            initInstallation(request);
            QFAIL("the installation was not refused");
        } catch (const SetupError &error) {
            QVERIFY2(error.message().contains(expectedInMessage), qPrintable(error.message()));
            // The message must be a single line.
            QVERIFY(!error.message().contains('\n'));
        }
        // Compared without sorting: the same entries in the same order.
        QCOMPARE(filesUnder(dir.path()), before);
        if (!existingFile.isEmpty())
            QCOMPARE(fileBytes(QDir(request.dataDir).filePath(existingFile)), existingBytes);
    }

    // The states an installation killed at each step leaves: the template made, the
    // company's copy taken, the catalog created with none or part of its schema. The fleet
    // copy of the killed run stays: nothing tells it from a company's database.
    void replacesWhatAnInterruptedInstallationLeft_data()
    {
        // Entries are paths relative to the data folder. A ":created" suffix marks a database that
        // was created but never received its schema script.
        QTest::addColumn<QStringList>("left");     // files the killed run made, in the data folder
        QTest::addColumn<QStringList>("replaced"); // those init replaces
        // The fleet copy of an earlier killed run. Its seconds differ from the fixed clock, so it
        // never clashes with the name this run chooses.
        const QString orphan = "2026_07_08_01.Fdb";
        QTest::newRow("killed after the template")
            << QStringList{"Bos_Data/DATA.FDB"} << QStringList{"Bos_Data/DATA.FDB"};
        QTest::newRow("killed in the catalog's script") << QStringList{"Bos_Data/DATA.FDB", orphan, "FIRMA.FDB:created"}
                                                        << QStringList{"FIRMA.FDB", "Bos_Data/DATA.FDB"};
        // A catalog with its full schema but no company and no user rows.
        QTest::newRow("killed before the company and user")
            << QStringList{"Bos_Data/DATA.FDB", orphan, "FIRMA.FDB"} << QStringList{"FIRMA.FDB", "Bos_Data/DATA.FDB"};
    }

    // Recreates each leftover state, runs init, and checks that it replaces the catalog and
    // template, keeps the orphan, and installs normally.
    void replacesWhatAnInterruptedInstallationLeft()
    {
        QFETCH(QStringList, left);
        QFETCH(QStringList, replaced);
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        const QDir data(request.dataDir);
        QVERIFY(data.mkpath("Bos_Data"));
        for (const QString &entry : left) {
            // The file name is the part before ':'. When there is no ':', section returns the
            // whole entry.
            const QString file = data.filePath(entry.section(':', 0, 0));
            if (entry.endsWith(":created")) {
                pelvo::db::Connection connection; // the script never ran
                connection.setDatabasePath(file);
                // An empty database with no tables. Disconnecting closes it before init runs.
                connection.createDatabase();
                connection.disconnect();
            } else if (entry == "Bos_Data/DATA.FDB" || entry.endsWith(".Fdb")) {
                pelvo::db::createDatabaseFromScript(file, pelvo::db::fleetSchemaScript());
            } else {
                pelvo::db::createDatabaseFromScript(file, pelvo::db::catalogSchemaScript());
            }
        }

        const InstallationResult result = initInstallation(request);
        QStringList expected;
        for (const QString &file : replaced)
            expected.append(data.absoluteFilePath(file));
        // replacedFiles holds absolute paths, with the catalog first and then the template. The
        // orphan is never listed.
        QCOMPARE(result.replacedFiles, expected);
        // Before anything opens the template: attaching a database rewrites its header.
        QCOMPARE(fileBytes(result.fleetPath), fileBytes(result.templatePath));
        QCOMPARE(queryRows(result.catalogPath, "SELECT FIRMA_KODU, DATA_YOL FROM FIRMA_TANIM"),
                 QStringList{"ACME|2026_07_08_09"});
        QCOMPARE(queryRows(result.catalogPath, "SELECT KULLANICI_ADI FROM KULLANICI"), QStringList{"yönetici"});
        QCOMPARE(userTables(result.templatePath), kFleetTables);
        // Every leftover still exists: the replaced files were remade and the orphan was kept.
        for (const QString &entry : left)
            QVERIFY2(data.exists(entry.section(':', 0, 0)), qPrintable(entry));
    }

    // A catalog or template that holds anything is not a leftover, however incomplete.
    void keepsADatabaseThatHoldsARow_data()
    {
        // The database file to prepare, and the INSERT that puts one row into it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("row"); // the statement that stores it
        QTest::newRow("catalog with a user and no company")
            << "FIRMA.FDB"
            << "INSERT INTO KULLANICI (ID, KULLANICI_ADI) VALUES (1, 'eski')";
        QTest::newRow("template with a vehicle, no catalog") << "Bos_Data/DATA.FDB"
                                                             << "INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 12')";
    }

    // A database holding even one row must make init refuse, naming the path, and leave both the
    // folder and the row untouched.
    void keepsADatabaseThatHoldsARow()
    {
        QFETCH(QString, file);
        QFETCH(QString, row);
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        QVERIFY(QDir(request.dataDir).mkpath("Bos_Data"));
        const QString path = QDir(request.dataDir).filePath(file);
        // FIRMA.FDB gets the catalog schema, and any other file gets the fleet schema.
        pelvo::db::createDatabaseFromScript(path, file == "FIRMA.FDB" ? pelvo::db::catalogSchemaScript()
                                                                      : pelvo::db::fleetSchemaScript());
        // queryRows carries out the INSERT, and its result is ignored. The count at the end
        // expects the row to have been kept.
        queryRows(path, row);
        const QStringList before = filesUnder(dir.path());

        try {
            initInstallation(request);
            QFAIL("the installation was not refused");
        } catch (const SetupError &error) {
            // The message must include the phrase together with the full path of the kept file.
            QVERIFY2(error.message().contains("zaten var, dokunulmadı: " + path), qPrintable(error.message()));
        }
        QCOMPARE(filesUnder(dir.path()), before);
        // The third space-separated word of the INSERT is the table name, for example KULLANICI
        // for the catalog row.
        const QString table = row.section(' ', 2, 2);
        QCOMPARE(queryRows(path, "SELECT COUNT(*) FROM " + table), QStringList{"1"});
    }

    // Init must fail at its last step, and everything it created in the data folder before that
    // must be removed.
    void takesBackWhatItMadeWhenALaterStepFails()
    {
        QTemporaryDir dir;
        const InstallationRequest request = requestFor(dir);
        // A file where the settings folder belongs: the last step cannot be done.
        QFile blocker(QDir(request.programDir).filePath("Ayarlar"));
        // Creates an empty regular file named Ayarlar, so a folder of that name cannot be made.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QVERIFY_THROWS_EXCEPTION(SetupError, initInstallation(request));
        // The data folder must end up empty again, with the catalog, template and company database
        // all gone. The blocking file in the program folder is not checked.
        QCOMPARE(filesUnder(request.dataDir), QStringList());
    }
};

// Runs the tests without a GUI application object. The moc include supplies the meta-object code
// for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
