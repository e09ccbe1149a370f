#include "catalog/company_definitions.h"
#include "catalog/fleet_database_file.h"
#include "catalog/user_definitions.h"
#include "db/dataset.h"
#include "platform/clock.h"
#include "tests/catalog/definitions_fixture.h"
#include "tests/support/query_rows.h"

#include <QTest>

using namespace pelvo;
using catalog::CompanyDefinitions;
using catalog::DefinitionMode;
using catalog::EntryRefused;
using catalog::FleetDatabaseError;
using catalog::FleetDatabaseRoute;

Q_DECLARE_METATYPE(FleetDatabaseRoute)

namespace {
const QDateTime kMoment(QDate(2026, 3, 14), QTime(22, 10, 29));
const QString kName = "2026_22_10_29";
} // namespace

// Company definitions on a real catalog, with the template in the database folder and the
// clock fixed, so that every new company's database gets the same generated name.
class TestCompanyDefinitions : public QObject {
    Q_OBJECT
    std::unique_ptr<test::DefinitionsFixture> m_fixture;
    std::unique_ptr<CompanyDefinitions> m_companies;
    std::unique_ptr<platform::FixedClock> m_clock;

    db::Dataset &companies() { return m_companies->dataset(); }
    void type(const QString &field, const QString &value)
    {
        companies().edit();
        companies().fieldByName(field).setAsString(value);
    }
    void addCompany(const QString &code)
    {
        m_companies->add();
        type("FIRMA_KODU", code);
        m_companies->save();
    }
    int committedCompanies() const { return m_fixture->committed("SELECT COUNT(*) FROM FIRMA_TANIM").toInt(); }
    QString committedDataYol(const QString &code) const
    {
        return m_fixture->committed("SELECT DATA_YOL FROM FIRMA_TANIM WHERE FIRMA_KODU = '" + code + "'").toString();
    }
    // The file opens as a fleet database: its tyre table can be read.
    static bool opensAsFleet(const QString &path)
    {
        return test::queryRows(path, "SELECT COUNT(*) FROM LASTIK") == QStringList({"0"});
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<platform::FixedClock>(kMoment);
        m_fixture = std::make_unique<test::DefinitionsFixture>();
        m_companies = std::make_unique<CompanyDefinitions>(m_fixture->catalog);
        m_companies->setDatabaseFolder(m_fixture->folder());
        m_companies->open();
    }
    void cleanup()
    {
        m_companies.reset();
        m_fixture.reset();
        m_clock.reset();
    }

    // On a server's folder the database is made by the server from the fleet schema; the
    // same route is taken here on a local folder.
    void addSavesRowAndDatabase_data()
    {
        QTest::addColumn<FleetDatabaseRoute>("route");
        QTest::newRow("template copied") << FleetDatabaseRoute::CopyTemplate;
        QTest::newRow("made from the schema") << FleetDatabaseRoute::CreateFromSchema;
    }
    void addSavesRowAndDatabase()
    {
        QFETCH(FleetDatabaseRoute, route);
        m_companies->setRoute(route);
        m_companies->add();
        QCOMPARE(m_companies->mode(), DefinitionMode::Adding);
        type("FIRMA_KODU", "ACME");
        m_companies->save();
        QCOMPARE(m_companies->mode(), DefinitionMode::Listing);
        QCOMPARE(committedCompanies(), 1);
        QCOMPARE(committedDataYol("ACME"), kName);
        QCOMPARE(m_fixture->fleetFiles(), QStringList({kName + ".Fdb"}));
        QVERIFY(opensAsFleet(catalog::fleetPath(m_fixture->folder(), kName)));
        // The list is read again and shows the committed row.
        QCOMPARE(companies().recordCount(), 1);
        QCOMPARE(companies().fieldByName("DATA_YOL").asString(), kName);
    }

    void addThenCancelLeavesNothing()
    {
        m_companies->add();
        const qint64 drawn = companies().fieldByName("ID").asInteger();
        type("FIRMA_KODU", "ACME");
        m_companies->cancel();
        QCOMPARE(committedCompanies(), 0);
        QCOMPARE(companies().recordCount(), 0);
        QVERIFY(m_fixture->fleetFiles().isEmpty());
        // The key drawn for the withdrawn row is not given out again.
        m_companies->add();
        QVERIFY(companies().fieldByName("ID").asInteger() > drawn);
    }

    void changeKeepsDataYolAndFile()
    {
        m_fixture->install.addCompany("ACME", "2020_01_01_01");
        const QString file = catalog::fleetPath(m_fixture->folder(), "2020_01_01_01");
        const QByteArray before = test::fileDigest(file);
        m_companies->open();
        m_companies->change();
        type("UNVANI", "Acme Taşımacılık");
        m_companies->save();
        QCOMPARE(m_fixture->committed("SELECT UNVANI FROM FIRMA_TANIM").toString(), QString("Acme Taşımacılık"));
        QCOMPARE(committedDataYol("ACME"), QString("2020_01_01_01"));
        QCOMPARE(m_fixture->fleetFiles(), QStringList({"2020_01_01_01.Fdb"}));
        QCOMPARE(test::fileDigest(file), before);
    }

    // The generated name is taken by an earlier company, or by a file that differs only in
    // case: the next free name is used and the existing file is left as it was.
    void takenNameGetsTheNextFree_data()
    {
        QTest::addColumn<QString>("existingFile"); // empty: an earlier company of this run
        QTest::newRow("earlier company") << "";
        QTest::newRow("file in other case") << kName + ".FDB";
    }
    void takenNameGetsTheNextFree()
    {
        QFETCH(QString, existingFile);
        if (existingFile.isEmpty()) {
            addCompany("ILK");
            existingFile = kName + ".Fdb";
        } else {
            QFile file(m_fixture->folder() + "/" + existingFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not ours");
        }
        const QByteArray before = test::fileDigest(m_fixture->folder() + "/" + existingFile);
        addCompany("IKINCI");
        QCOMPARE(committedDataYol("IKINCI"), kName + "_2");
        QVERIFY(opensAsFleet(catalog::fleetPath(m_fixture->folder(), kName + "_2")));
        QCOMPARE(test::fileDigest(m_fixture->folder() + "/" + existingFile), before);
        addCompany("UCUNCU");
        QCOMPARE(committedDataYol("UCUNCU"), kName + "_3");
    }

    // A database whose company is not saved goes again, through the engine, by either route.
    void anUnkeptDatabaseIsRemoved_data() { addSavesRowAndDatabase_data(); }
    void anUnkeptDatabaseIsRemoved()
    {
        QFETCH(FleetDatabaseRoute, route);
        QString path;
        {
            catalog::NewFleetDatabase database(m_fixture->folder(), kMoment, {}, route);
            path = database.path();
            QVERIFY(opensAsFleet(path));
        }
        QVERIFY(!QFile::exists(path));
        {
            catalog::NewFleetDatabase database(m_fixture->folder(), kMoment, {}, route);
            database.keep();
        }
        QVERIFY(opensAsFleet(path));
    }

    // A template that is missing or is no database: the message names it, nothing is
    // committed, no file is left, and the typed code is still there to save again.
    void badTemplateSavesNothing_data()
    {
        QTest::addColumn<QByteArray>("templateBytes"); // empty: no template at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray() << "Boş şablon veritabanı bulunamadı: ";
        QTest::newRow("not a database") << QByteArray("bozuk") << "Yeni firmanın veritabanı açılamadı: ";
    }
    void badTemplateSavesNothing()
    {
        QFETCH(QByteArray, templateBytes);
        QFETCH(QString, expected);
        QVERIFY(QFile::remove(m_fixture->templatePath()));
        if (!templateBytes.isEmpty()) {
            QFile file(m_fixture->templatePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(templateBytes);
        }
        m_companies->add();
        type("FIRMA_KODU", "ACME");
        try {
            m_companies->save();
            QFAIL("saved without a database");
        } catch (const FleetDatabaseError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(expected), error.what());
        }
        QVERIFY(m_fixture->fleetFiles().isEmpty());
        QCOMPARE(m_companies->mode(), DefinitionMode::Adding);
        QCOMPARE(companies().fieldByName("FIRMA_KODU").asString(), QString("ACME"));
        QVERIFY(companies().fieldByName("DATA_YOL").isNull());
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(m_fixture->committed("SELECT COUNT(*) FROM FIRMA_TANIM WHERE DATA_YOL IS NOT NULL").toInt(), 0);
    }

    void emptyCodeIsRefused()
    {
        m_companies->add();
        try {
            m_companies->save();
            QFAIL("saved without a code");
        } catch (const EntryRefused &refused) {
            QCOMPARE(refused.message(), QString("Firma Kodu boş bırakılamaz"));
        }
        QCOMPARE(m_companies->mode(), DefinitionMode::Adding);
        QVERIFY(m_fixture->fleetFiles().isEmpty());
        QCOMPARE(committedCompanies(), 0);
    }

    // Closing withdraws the row "Ekle" started, and only that row: a user's deletion left
    // uncommitted in the same catalog transaction is still committed later.
    void closeWithdrawsTheUnsavedRowOnly()
    {
        m_fixture->install.addUser("ali", "parola");
        catalog::UserDefinitions users(m_fixture->catalog);
        users.open();
        users.removeCurrent();
        m_companies->add();
        m_companies->close();
        m_fixture->catalog.IBTransaction.commitRetaining();
        QCOMPARE(committedCompanies(), 0);
        QCOMPARE(m_fixture->committed("SELECT COUNT(*) FROM KULLANICI").toInt(), 0);
        QVERIFY(!companies().isActive());
    }
};

QTEST_GUILESS_MAIN(TestCompanyDefinitions)
#include "tst_company_definitions.moc"
