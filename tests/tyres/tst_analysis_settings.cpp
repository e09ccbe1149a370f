/*
 * Checks AnalysisSettings::load on a program folder in three ways: the defaults when there is no
 * settings file, reading the [ANALIZ] keys from CRLF lines with either decimal separator, and a
 * std::runtime_error naming the key and Analiz.ini for any value that is not a positive number.
 * writeIni puts the file where AnalysisSettings::filePath says, under an Ayarlar subfolder.
 * cleanup deletes that folder after every test function and data row, so each one starts without a
 * file.
 */
#include "tyres/analysis_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace pelvo::tyres;

class TestAnalysisSettings : public QObject {
    Q_OBJECT
    QTemporaryDir m_program;

    void writeIni(const QByteArray &bytes)
    {
        QDir(m_program.path()).mkpath("Ayarlar");
        QFile file(AnalysisSettings::filePath(m_program.path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void cleanup() { QDir(m_program.path() + "/Ayarlar").removeRecursively(); }

    void withoutAFileTheDefaultsHold()
    {
        AnalysisSettings settings = AnalysisSettings::load(m_program.path());
        QCOMPARE(settings.legalMinimumDepthMm, 1.6);
        QCOMPARE(settings.warningDepthMm, 3.0);
        QCOMPARE(settings.dotAgeLimitYears, 6);
        QCOMPARE(settings.warrantyWarningDays, 30);
        QCOMPARE(settings.projectionWarningKm, 5000);
    }

    void readsEveryKeyAndKeepsTheDefaultForMissingOnes()
    {
        // 2,0 with a comma reads as 2.0 and 4.5 with a dot reads as 4.5; TAHMIN_UYARI_KM is
        // absent, so its 5000 default stays.
        writeIni("[ANALIZ]\r\nYASAL_SINIR_MM=2,0\r\nUYARI_DERINLIK_MM=4.5\r\nDOT_YAS_SINIRI_YIL=5\r\n"
                 "GARANTI_UYARI_GUN=10\r\n");
        AnalysisSettings settings = AnalysisSettings::load(m_program.path());
        QCOMPARE(settings.legalMinimumDepthMm, 2.0);
        QCOMPARE(settings.warningDepthMm, 4.5);
        QCOMPARE(settings.dotAgeLimitYears, 5);
        QCOMPARE(settings.warrantyWarningDays, 10);
        QCOMPARE(settings.projectionWarningKm, 5000);
    }

    void refusesAValueThatIsNotAPositiveNumberByName_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::newRow("text") << QByteArray("YASAL_SINIR_MM=bir") << "YASAL_SINIR_MM";
        QTest::newRow("negative") << QByteArray("UYARI_DERINLIK_MM=-3") << "UYARI_DERINLIK_MM";
        QTest::newRow("zero") << QByteArray("TAHMIN_UYARI_KM=0") << "TAHMIN_UYARI_KM";
        // 5,5 is a fraction and is refused for a key counted in whole years.
        QTest::newRow("fraction of a year") << QByteArray("DOT_YAS_SINIRI_YIL=5,5") << "DOT_YAS_SINIRI_YIL";
        QTest::newRow("empty") << QByteArray("GARANTI_UYARI_GUN=") << "GARANTI_UYARI_GUN";
    }
    void refusesAValueThatIsNotAPositiveNumberByName()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        writeIni("[ANALIZ]\r\n" + line + "\r\n");
        try {
            AnalysisSettings::load(m_program.path());
            // Reached only if load returns instead of throwing.
            QFAIL("a bad value was accepted");
        } catch (const std::runtime_error &error) {
            QString message = QString::fromStdString(error.what());
            QVERIFY2(message.contains(key) && message.contains("Analiz.ini"), qPrintable(message));
        }
    }
};

QTEST_GUILESS_MAIN(TestAnalysisSettings)
#include "tst_analysis_settings.moc"
