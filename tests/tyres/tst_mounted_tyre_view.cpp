/*
 * Checks that the mounted-tyre view choice is read from and written to a settings file under the
 * Ayarlar folder of a program directory, each case in its own QTemporaryDir. Reading maps section
 * GORUNUM, key LASTIK_LISTESI to a MountedTyreView. The rows show that a missing file or an
 * unknown value gives List, and that section, key and value match in any letter case, with spaces
 * allowed around '='. Writing must create the folder, replace only its own line and report failure
 * as false.
 */
#include "tyres/mounted_tyre_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::tyres;

// Registers MountedTyreView with QMetaType so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(MountedTyreView)

class TestMountedTyreView : public QObject {
    Q_OBJECT

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // An unopenable file yields an empty array, so a missing file compares unequal to any
        // expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void readsTheStoredChoice_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<MountedTyreView>("expected");
        QTest::newRow("no file") << QByteArray() << MountedTyreView::List;
        QTest::newRow("beside") << QByteArray("[GORUNUM]\r\nLASTIK_LISTESI=LISTE_VE_SEMA\r\n")
                                << MountedTyreView::ListAndDiagram;
        QTest::newRow("in place, typed in small letters")
            << QByteArray("[gorunum]\r\nlastik_listesi = sema\r\n") << MountedTyreView::Diagram;
        QTest::newRow("a value it does not know")
            << QByteArray("[GORUNUM]\r\nLASTIK_LISTESI=TABLO\r\n") << MountedTyreView::List;
    }

    void readsTheStoredChoice()
    {
        QFETCH(QByteArray, content);
        QFETCH(MountedTyreView, expected);
        QTemporaryDir program;
        // An empty row writes nothing, so the loader sees neither the Ayarlar folder nor the file.
        if (!content.isEmpty()) {
            // The folder is made first because QFile::open does not create directories.
            QDir(program.path()).mkpath("Ayarlar");
            QFile file(mountedTyreViewFile(program.path()));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QCOMPARE(loadMountedTyreView(program.path()), expected);
    }

    // The first store makes the Ayarlar folder; a later one changes only its own line.
    void storesTheChoiceKeepingTheRestOfTheFile()
    {
        QTemporaryDir program;
        QVERIFY(storeMountedTyreView(program.path(), MountedTyreView::Diagram));
        QCOMPARE(loadMountedTyreView(program.path()), MountedTyreView::Diagram);

        const QString path = mountedTyreViewFile(program.path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // A foreign section is appended after the first store; the second store must rewrite the
        // value in place and leave these lines untouched and in order.
        file.write("[BASKA]\r\nANAHTAR=deger\r\n");
        file.close();
        QVERIFY(storeMountedTyreView(program.path(), MountedTyreView::ListAndDiagram));
        QCOMPARE(readAll(path),
                 QByteArray("[GORUNUM]\r\nLASTIK_LISTESI=LISTE_VE_SEMA\r\n[BASKA]\r\nANAHTAR=deger\r\n"));
    }

    void saysWhenTheFileCannotBeWritten()
    {
        QTemporaryDir program;
        QFile blocker(program.path() + "/Ayarlar");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        // A plain file named Ayarlar stands where the folder belongs, so the folder cannot be made
        // and the store must report false.
        QVERIFY(!storeMountedTyreView(program.path(), MountedTyreView::Diagram));
    }
};

QTEST_GUILESS_MAIN(TestMountedTyreView)
#include "tst_mounted_tyre_view.moc"
