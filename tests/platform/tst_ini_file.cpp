/*
 * Checks that IniFile reads settings stored as UTF-8, UTF-8 with BOM, Windows-1254 and UTF-16 in
 * either byte order. The checks also cover case-insensitive lookup of sections and keys and saving
 * back byte for byte in the encoding that was read. A series of tests covers how setValue edits
 * text in place: it keeps the spelling seen first, puts a new key before the blank lines that end
 * its section and appends a new section at the end. Other tests cover files that load with LF line
 * ends or not at all, and a value that needs a switch to UTF-8.
 */
#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using pelvo::platform::IniFile;
using Encoding = IniFile::Encoding;

// Registering the enum is what lets addColumn<Encoding> and QFETCH carry it.
Q_DECLARE_METATYPE(IniFile::Encoding)

// The files' bytes are spelled out one by one: what matters is exactly what lies on disk.
class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Without its input file a test cannot proceed, so the whole run stops here.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QByteArray readFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    // The UTF-8 settings below as UTF-16 code units, each spelled out byte by byte.
    static QByteArray utf16(Encoding order)
    {
        QByteArray bytes;
        // Each QChar is one UTF-16 code unit; little-endian puts the low byte first and big-endian
        // the high byte first.
        for (const QChar unit : QString::fromUtf8(settingsIn(Encoding::Utf8))) {
            const char high = char(unit.unicode() >> 8);
            const char low = char(unit.unicode() & 0xFF);
            bytes.append(order == Encoding::Utf16LittleEndian ? low : high);
            bytes.append(order == Encoding::Utf16LittleEndian ? high : low);
        }
        return bytes;
    }

    // "Veri Tabanı Yol" and "Şirket Gücü" in each encoding; the dotless ı is C4 B1 in UTF-8
    // and FD in code page 1254.
    static QByteArray settingsIn(Encoding encoding)
    {
        switch (encoding) {
        case Encoding::Utf8:
            return "; kurulum\r\n[DB_YOL]\r\nVeri Taban\xC4\xB1 Yol=C:\\Pelvo\\Data\r\n\r\n"
                   "[FIRMA]\r\nAdi=\xC5\x9Eirket G\xC3\xBC\x63\xC3\xBC\r\n";
        case Encoding::Utf8WithBom:
            return "\xEF\xBB\xBF" + settingsIn(Encoding::Utf8);
        case Encoding::Windows1254:
            return "; kurulum\r\n[DB_YOL]\r\nVeri Taban\xFD Yol=C:\\Pelvo\\Data\r\n\r\n"
                   "[FIRMA]\r\nAdi=\xDEirket G\xFC\x63\xFC\r\n";
        case Encoding::Utf16LittleEndian:
            // The byte-order mark leads the code units, as in a file saved as UTF-16.
            return QByteArray("\xFF\xFE", 2) + utf16(Encoding::Utf16LittleEndian);
        case Encoding::Utf16BigEndian:
            return QByteArray("\xFE\xFF", 2) + utf16(Encoding::Utf16BigEndian);
        }
        // Reached only for a value outside the listed enumerators.
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void readsEachEncoding_data()
    {
        QTest::addColumn<Encoding>("encoding");
        QTest::newRow("UTF-8") << Encoding::Utf8;
        QTest::newRow("UTF-8 with BOM") << Encoding::Utf8WithBom;
        QTest::newRow("Windows-1254") << Encoding::Windows1254;
        QTest::newRow("UTF-16, little-endian (Notepad's Unicode)") << Encoding::Utf16LittleEndian;
        QTest::newRow("UTF-16, big-endian") << Encoding::Utf16BigEndian;
    }
    void readsEachEncoding()
    {
        QFETCH(Encoding, encoding);
        IniFile ini;
        QVERIFY(ini.load(writeFile("read.ini", settingsIn(encoding))));
        // The encoding is detected from the bytes and kept for the later save.
        QCOMPARE(ini.encoding(), encoding);
        QCOMPARE(ini.value("DB_YOL", "Veri Tabanı Yol"), QString("C:\\Pelvo\\Data"));
        QCOMPARE(ini.value("FIRMA", "Adi"), QString("Şirket Gücü"));
        // Names match without regard to case; values never leak across sections.
        QCOMPARE(ini.value("db_yol", "veri tabanı yol"), QString("C:\\Pelvo\\Data"));
        // The third argument is what comes back when the section lacks the key.
        QCOMPARE(ini.value("FIRMA", "Veri Tabanı Yol", "yok"), QString("yok"));
        QVERIFY(!ini.contains("DB_YOL", "Adi"));
    }

    void roundTripKeepsEveryByte_data() { readsEachEncoding_data(); }
    void roundTripKeepsEveryByte()
    {
        QFETCH(Encoding, encoding);
        IniFile ini;
        QVERIFY(ini.load(writeFile("in.ini", settingsIn(encoding))));
        const QString out = m_dir.filePath("out.ini");
        QVERIFY(ini.save(out));
        // Saving an unchanged file must reproduce the input exactly, including the BOM, the CRLF
        // line ends and the blank line.
        QCOMPARE(readFile(out), settingsIn(encoding));

        IniFile again;
        QVERIFY(again.load(out));
        QCOMPARE(again.value("DB_YOL", "Veri Tabanı Yol"), QString("C:\\Pelvo\\Data"));
    }

    void valuesKeepCommasSemicolonsEqualsAndInnerBlanks_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma") << QByteArray("K=a,b, c") << "a,b, c";
        QTest::newRow("semicolon") << QByteArray("K=a;b ; c") << "a;b ; c";
        QTest::newRow("equals") << QByteArray("K=x=y==z") << "x=y==z";
        // Blanks around the key and the value are trimmed, but blanks inside the value stay.
        QTest::newRow("blanks around are dropped") << QByteArray("K  =   iki  kelime  ") << "iki  kelime";
        QTest::newRow("UNC path") << QByteArray("K=\\\\sunucu\\pay\\Data") << "\\\\sunucu\\pay\\Data";
        QTest::newRow("empty") << QByteArray("K=") << "";
    }
    void valuesKeepCommasSemicolonsEqualsAndInnerBlanks()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        const QByteArray bytes = "[S]\r\n" + line + "\r\n";
        IniFile ini;
        QVERIFY(ini.load(writeFile("values.ini", bytes)));
        QCOMPARE(ini.value("S", "K", "<missing>"), expected);
        // The key is looked up without regard to case.
        QVERIFY(ini.contains("S", "k"));

        // Written back unchanged, and also when set to the same text through setValue.
        ini.setValue("S", "K", expected);
        const QString out = m_dir.filePath("values-out.ini");
        QVERIFY(ini.save(out));
        // Setting the value it already holds leaves the line untouched, so even the spaced-out "K
        // =" line is saved as read.
        QCOMPARE(readFile(out), bytes);
    }

    void setValueChangesInPlaceAndKeepsTheEncoding()
    {
        IniFile ini;
        QVERIFY(ini.load(writeFile("change.ini", settingsIn(Encoding::Windows1254))));
        // Names given in another case edit the existing line and keep its spelling, and the new
        // value is written in Windows-1254.
        ini.setValue("db_yol", "VERI TABANı YOL", "D:\\Yeni Klasör"); // spelled as first seen
        ini.setValue("FIRMA", "Kod", "Ç1");                           // new key, before the blank
        ini.setValue("ACILIS", "ANIMSA", "True");                     // new section at the end
        const QString out = m_dir.filePath("change-out.ini");
        QVERIFY(ini.save(out));
        // Only the value of the edited line changes; the new key goes before the blank line that
        // ends FIRMA, and ACILIS is appended at the end.
        QCOMPARE(readFile(out), QByteArray("; kurulum\r\n[DB_YOL]\r\nVeri Taban\xFD Yol=D:\\Yeni Klas\xF6r\r\n\r\n"
                                           "[FIRMA]\r\nAdi=\xDEirket G\xFC\x63\xFC\r\nKod=\xC7\x31\r\n"
                                           "[ACILIS]\r\nANIMSA=True\r\n"));
    }

    void newKeyGoesBeforeTheBlankLinesEndingItsSection()
    {
        IniFile ini;
        QVERIFY(ini.load(writeFile("blank.ini", "[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n")));
        ini.setValue("A", "z", "3");
        const QString out = m_dir.filePath("blank-out.ini");
        QVERIFY(ini.save(out));
        // z=3 follows the last key of A, and both blank lines stay between it and section B.
        QCOMPARE(readFile(out), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n\r\n[B]\r\ny=2\r\n"));
    }

    void newFileIsUtf8WithoutBomAndCrlf()
    {
        IniFile ini;
        // A failed load leaves an empty IniFile that can still be filled and saved.
        QVERIFY(!ini.load(m_dir.filePath("absent.ini")));
        QVERIFY(!ini.errorString().isEmpty());
        QCOMPARE(ini.value("DB_YOL", "Veri Tabanı Yol"), QString());
        ini.setValue("DB_YOL", "Veri Tabanı Yol", "C:\\Pelvo\\Data");
        ini.setValue("DB_YOL", "Not", "a, b; c");
        const QString out = m_dir.filePath("new.ini");
        QVERIFY(ini.save(out));
        // A file built from nothing gets UTF-8 without BOM, CRLF line ends and keys in the order
        // they were set.
        QCOMPARE(readFile(out), QByteArray("[DB_YOL]\r\nVeri Taban\xC4\xB1 Yol=C:\\Pelvo\\Data\r\nNot=a, b; c\r\n"));
    }

    void lineFeedFilesAreWrittenWithCrlf()
    {
        IniFile ini;
        // The last line has no line end, and a line starting with ';' is a comment, not a key.
        QVERIFY(ini.load(writeFile("lf.ini", "[S]\nA=1\n; not\nB=2")));
        QCOMPARE(ini.value("S", "B"), QString("2"));
        QVERIFY(!ini.contains("S", "; not"));
        const QString out = m_dir.filePath("lf-out.ini");
        QVERIFY(ini.save(out));
        // Every line, the comment and the last one included, is saved with CRLF.
        QCOMPARE(readFile(out), QByteArray("[S]\r\nA=1\r\n; not\r\nB=2\r\n"));
    }

    void textOutsideTheTurkishCodePageSwitchesTheFileToUtf8()
    {
        IniFile ini;
        QVERIFY(ini.load(writeFile("cp.ini", "[S]\r\nA=\xFE\r\n")));
        QCOMPARE(ini.value("S", "A"), QString("ş"));
        ini.setValue("S", "B", "日本");
        const QString out = m_dir.filePath("cp-out.ini");
        QVERIFY(ini.save(out));
        // Text the Turkish code page cannot hold makes the whole file UTF-8, so the value read as
        // ş is re-encoded too.
        QCOMPARE(readFile(out), QByteArray("[S]\r\nA=\xC5\x9F\r\nB=\xE6\x97\xA5\xE6\x9C\xAC\r\n"));
    }

    void firstOfRepeatedKeysCounts()
    {
        IniFile ini;
        // k repeats K, and [s] repeats [S] without regard to case.
        QVERIFY(ini.load(writeFile("dup.ini", "[S]\r\nK=1\r\nk=2\r\n[s]\r\nK=3\r\n")));
        QCOMPARE(ini.value("S", "K"), QString("1"));
        ini.setValue("S", "K", "9");
        const QString out = m_dir.filePath("dup-out.ini");
        QVERIFY(ini.save(out));
        // Only the first occurrence is read and changed; the repeated key and section are saved as
        // they were.
        QCOMPARE(readFile(out), QByteArray("[S]\r\nK=9\r\nk=2\r\n[s]\r\nK=3\r\n"));
    }

    void saveToAMissingFolderFails()
    {
        IniFile ini;
        ini.setValue("S", "K", "V");
        QVERIFY(!ini.save(m_dir.filePath("no-such-folder/x.ini")));
        QVERIFY(!ini.errorString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"
