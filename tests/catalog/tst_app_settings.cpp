/*
 * Tests how the program finds its settings and database files. The Ayarlar folder and Db_Ayar.ini
 * lie beside the program, and the database folder is read from that ini in either encoding and
 * either line ending. catalogPath and fleetPath join the folder text without changing it. Each
 * test writes into a temporary program folder, and cleanup removes Ayarlar after every row.
 */
#include "catalog/app_settings.h"
#include "catalog/startup_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::catalog;

class TestAppSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_program;

    // Truncates any earlier contents and checks that every byte was written; the file closes when
    // it goes out of scope, before the caller reads it.
    void writeDbAyar(const QByteArray &bytes)
    {
        QDir(m_program.path()).mkpath("Ayarlar");
        QFile file(databaseFolderFile(m_program.path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    // Removing Ayarlar keeps one row's file from being read by the next.
    void cleanup() { QDir(settingsFolder(m_program.path())).removeRecursively(); }

    void settingsFilesLieInAyarlarBesideTheProgram()
    {
        // Pure string joins: the folders need not exist.
        QCOMPARE(settingsFolder("/opt/pelvo"), QString("/opt/pelvo/Ayarlar"));
        QCOMPARE(databaseFolderFile("/opt/pelvo"), QString("/opt/pelvo/Ayarlar/Db_Ayar.ini"));
    }

    void readsTheDatabaseFolder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("folder");
        // The same key spelled in two encodings must both be found; the value is returned as
        // written.
        QTest::newRow("UTF-8") << QByteArray("[DB_YOL]\r\nVeri Taban\xC4\xB1 Yol=C:\\Pelvo\\Data\r\n")
                               << "C:\\Pelvo\\Data";
        // A server prefix before the drive is kept as part of the folder.
        QTest::newRow("Windows-1254, server path")
            << QByteArray("[DB_YOL]\r\nVeri Taban\xFD Yol=sunucu:D:\\Velsa\\Lastik Data\r\n")
            << "sunucu:D:\\Velsa\\Lastik Data";
        // Plain LF line endings are accepted as well as CRLF.
        QTest::newRow("POSIX") << QByteArray("[DB_YOL]\nVeri Taban\xC4\xB1 Yol=/srv/pelvo\n") << "/srv/pelvo";
    }
    void readsTheDatabaseFolder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, folder);
        writeDbAyar(bytes);
        QCOMPARE(requireDatabaseFolder(m_program.path()), folder);
    }

    void databasePathsUseTheFolderTextAsItIs_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QString>("fleet");
        // The separator depends on the folder's form, not on the platform the test runs on.
        QTest::newRow("Windows") << "C:\\Pelvo\\Data"
                                 << "C:\\Pelvo\\Data\\FIRMA.FDB"
                                 << "C:\\Pelvo\\Data\\2008_10_29_22.Fdb";
        // A trailing separator is not collapsed, so it appears doubled.
        QTest::newRow("Windows, trailing separator") << "C:\\Pelvo\\Data\\"
                                                     << "C:\\Pelvo\\Data\\\\FIRMA.FDB"
                                                     << "C:\\Pelvo\\Data\\\\2008_10_29_22.Fdb";
        // A drive letter, a leading double backslash, or a server (with or without a port)
        // followed by a drive picks the backslash.
        QTest::newRow("drive only") << "D:"
                                    << "D:\\FIRMA.FDB"
                                    << "D:\\2008_10_29_22.Fdb";
        QTest::newRow("server with a Windows path") << "sunucu:C:"
                                                    << "sunucu:C:\\FIRMA.FDB"
                                                    << "sunucu:C:\\2008_10_29_22.Fdb";
        QTest::newRow("UNC") << "\\\\sunucu\\Data"
                             << "\\\\sunucu\\Data\\FIRMA.FDB"
                             << "\\\\sunucu\\Data\\2008_10_29_22.Fdb";
        QTest::newRow("POSIX") << "/srv/pelvo"
                               << "/srv/pelvo/FIRMA.FDB"
                               << "/srv/pelvo/2008_10_29_22.Fdb";
        QTest::newRow("POSIX, trailing separator") << "/srv/pelvo/"
                                                   << "/srv/pelvo//FIRMA.FDB"
                                                   << "/srv/pelvo//2008_10_29_22.Fdb";
        QTest::newRow("server with a POSIX path") << "localhost:/srv/pelvo"
                                                  << "localhost:/srv/pelvo/FIRMA.FDB"
                                                  << "localhost:/srv/pelvo/2008_10_29_22.Fdb";
        // Any other form gets a slash, whatever backslashes it contains elsewhere.
        QTest::newRow("POSIX, a backslash in a name") << "/tmp/a\\b"
                                                      << "/tmp/a\\b/FIRMA.FDB"
                                                      << "/tmp/a\\b/2008_10_29_22.Fdb";
        // Two backslashes count as the start of a UNC path only at the very beginning.
        QTest::newRow("POSIX, a name starting with two backslashes") << "/srv/\\\\x"
                                                                     << "/srv/\\\\x/FIRMA.FDB"
                                                                     << "/srv/\\\\x/2008_10_29_22.Fdb";
        QTest::newRow("relative, a backslash in a name") << "veri\\a"
                                                         << "veri\\a/FIRMA.FDB"
                                                         << "veri\\a/2008_10_29_22.Fdb";
        QTest::newRow("server with a POSIX path, a backslash in a name") << "sunucu:/srv/a\\b"
                                                                         << "sunucu:/srv/a\\b/FIRMA.FDB"
                                                                         << "sunucu:/srv/a\\b/2008_10_29_22.Fdb";
        QTest::newRow("server and port with a POSIX path") << "sunucu/3050:/srv/a\\b"
                                                           << "sunucu/3050:/srv/a\\b/FIRMA.FDB"
                                                           << "sunucu/3050:/srv/a\\b/2008_10_29_22.Fdb";
        QTest::newRow("server and port with a Windows path") << "10.0.0.5/3050:c:\\Pelvo\\Veri"
                                                             << "10.0.0.5/3050:c:\\Pelvo\\Veri\\FIRMA.FDB"
                                                             << "10.0.0.5/3050:c:\\Pelvo\\Veri\\2008_10_29_22.Fdb";
        // Leading and trailing blanks are not trimmed.
        QTest::newRow("blanks kept") << " /srv/a b "
                                     << " /srv/a b /FIRMA.FDB"
                                     << " /srv/a b /2008_10_29_22.Fdb";
        // An empty folder still gets a separator, giving a path that starts with a slash.
        QTest::newRow("empty") << ""
                               << "/FIRMA.FDB"
                               << "/2008_10_29_22.Fdb";
    }
    void databasePathsUseTheFolderTextAsItIs()
    {
        QFETCH(QString, folder);
        QFETCH(QString, catalog);
        QFETCH(QString, fleet);
        QCOMPARE(catalogPath(folder), catalog);
        // Fleet files take the .Fdb extension, while the catalog is FIRMA.FDB.
        QCOMPARE(fleetPath(folder, "2008_10_29_22"), fleet);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
