/*
 * Tests two functions. treadState grades an optional tread depth against limits that
 * AnalysisSettings loads from an INI file in a temporary program directory. layOutWheels groups
 * mounted tyres into captioned axles with column numbers and lists the tyres it cannot place. The
 * depth test writes the INI only when a row supplies bytes, so rows with empty bytes run against
 * the defaults. The layout test flattens the result with describe into one string per axle plus a
 * closing "unplaced" row, so each expected list fixes axle order, wheel order and columns
 * together.
 */
#include "tyres/analysis_settings.h"
#include "tyres/wheel_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pelvo::tyres;

// Registers TreadState so that QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(TreadState)

namespace {

// Builds a tyre whose serial is "S" followed by its id (id 4 gives "S4"), with its last field left
// empty.
MountedTyreDepth tyre(int id, const QString &position) { return {id, QString("S%1").arg(id), position, std::nullopt}; }

// Each axle as "CAPTION: serial@column …", then "unplaced: …".
QStringList describe(const WheelLayout &layout)
{
    QStringList rows;
    for (const WheelAxle &axle : layout.axles) {
        QStringList wheels;
        for (const PlacedWheel &wheel : axle.wheels)
            wheels << QString("%1@%2").arg(wheel.tyre.serial).arg(wheelColumn(wheel.position));
        rows << axle.caption + ": " + wheels.join(' ');
    }
    QStringList unplaced;
    for (const MountedTyreDepth &left : layout.unplaced)
        unplaced << left.serial;
    // The unplaced row is added even when nothing is left over, so "unplaced: " with a trailing
    // blank means every tyre was placed.
    rows << "unplaced: " + unplaced.join(' ');
    return rows;
}

} // namespace

class TestWheelLayout : public QObject {
    Q_OBJECT

private slots:
    void judgesTheDepthByTheLimits_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QVariant>("depth");
        QTest::addColumn<TreadState>("expected");
        // No bytes means no file is written, so these rows pin the defaults. A depth equal to a
        // limit falls into the worse state: 3.0 is Warning but 3.01 is Good, and 1.6 is Critical
        // but 1.61 is Warning.
        const QByteArray defaults;
        QTest::newRow("never measured") << defaults << QVariant() << TreadState::Unmeasured;
        QTest::newRow("new tread") << defaults << QVariant(14.0) << TreadState::Good;
        QTest::newRow("just above the warning depth") << defaults << QVariant(3.01) << TreadState::Good;
        QTest::newRow("at the warning depth") << defaults << QVariant(3.0) << TreadState::Warning;
        QTest::newRow("just above the legal minimum") << defaults << QVariant(1.61) << TreadState::Warning;
        QTest::newRow("at the legal minimum") << defaults << QVariant(1.6) << TreadState::Critical;
        QTest::newRow("worn bald") << defaults << QVariant(0.0) << TreadState::Critical;
        // The file uses CRLF line ends and a comma decimal for one key. With the defaults, 2.0
        // would only be Warning and 4.0 would be Good, so Critical at 2.0 and Warning at 4.0 prove
        // that both keys were read.
        const QByteArray stricter("[ANALIZ]\r\nYASAL_SINIR_MM=2,0\r\nUYARI_DERINLIK_MM=4.5\r\n");
        QTest::newRow("under a stricter warning depth") << stricter << QVariant(4.0) << TreadState::Warning;
        QTest::newRow("above a stricter warning depth") << stricter << QVariant(4.6) << TreadState::Good;
        QTest::newRow("at a stricter legal minimum") << stricter << QVariant(2.0) << TreadState::Critical;
    }

    void judgesTheDepthByTheLimits()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QVariant, depth);
        QFETCH(TreadState, expected);
        // Each row gets its own temporary directory, removed at the end of the row, so settings
        // never carry over from one row to the next.
        QTemporaryDir program;
        if (!ini.isEmpty()) {
            // QFile::open does not create missing folders, so the "Ayarlar" folder is made first.
            QDir(program.path()).mkpath("Ayarlar");
            QFile file(AnalysisSettings::filePath(program.path()));
            // The QFile is closed when the block ends, which flushes the bytes before load reads
            // them.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        const AnalysisSettings limits = AnalysisSettings::load(program.path());
        // An invalid QVariant is the row's way of saying "never measured"; it becomes nullopt.
        const std::optional<double> measured = depth.isValid() ? std::optional(depth.toDouble()) : std::nullopt;
        QCOMPARE(treadState(measured, limits), expected);
    }

    void laysOutTheVehicle_data()
    {
        QTest::addColumn<QList<MountedTyreDepth>>("tyres");
        QTest::addColumn<QStringList>("expected");
        // With no tyres, no axle rows appear, only the empty unplaced row.
        QTest::newRow("no tyres") << QList<MountedTyreDepth>() << QStringList{"unplaced: "};
        // The input is shuffled. The output runs front axle, rear axle, then spare, and each axle
        // is ordered by column, not by input order.
        QTest::newRow("a lorry with twin rear wheels and a spare, listed in any order")
            << QList<MountedTyreDepth>{tyre(1, "STEPNE"),     tyre(2, "ARKA SAĞ DIŞ"), tyre(3, "ARKA SOL İÇ"),
                                       tyre(4, "ÖN SAĞ"),     tyre(5, "ARKA SOL DIŞ"), tyre(6, "ÖN SOL"),
                                       tyre(7, "ARKA SAĞ İÇ")}
            << QStringList{"ÖN: S6@0 S4@3", "ARKA: S5@0 S3@1 S7@2 S2@3", "STEPNE: S1@0", "unplaced: "};
        // Numbered axles come before ORTA and ARKA, and an axle row lists only the wheels it has,
        // so a lone right wheel still sits at column 3.
        QTest::newRow("numbered axles before the middle and rear ones")
            << QList<MountedTyreDepth>{tyre(1, "ARKA SOL"), tyre(2, "3. DİNGİL SAĞ"), tyre(3, "2. DİNGİL SOL"),
                                       tyre(4, "ORTA SAĞ")}
            << QStringList{"2. DİNGİL: S3@0", "3. DİNGİL: S2@3", "ORTA: S4@3", "ARKA: S1@0", "unplaced: "};
        // Names that parse to no wheel, the empty one included, keep their input order in the
        // unplaced row and leave the placed tyres untouched.
        QTest::newRow("names that cannot be placed are listed in order")
            << QList<MountedTyreDepth>{tyre(1, "ÖN SOL"), tyre(2, "KASA ALTI"), tyre(3, ""), tyre(4, "ÖN SAĞ")}
            << QStringList{"ÖN: S1@0 S4@3", "unplaced: S2 S3"};
        // "sol ön" names the same wheel as "ÖN SOL", so the first tyre keeps it. "ARKA SAĞ DIŞ"
        // wants column 3, which "ARKA SAĞ" already took, so S4 is unplaced while the inner S5 gets
        // column 2.
        QTest::newRow("two names for one wheel: the second is not drawn over the first")
            << QList<MountedTyreDepth>{tyre(1, "ÖN SOL"), tyre(2, "sol ön"), tyre(3, "ARKA SAĞ"),
                                       tyre(4, "ARKA SAĞ DIŞ"), tyre(5, "ARKA SAĞ İÇ")}
            << QStringList{"ÖN: S1@0", "ARKA: S5@2 S3@3", "unplaced: S2 S4"};
        // Spares are ordered by their number whatever the input order: the unnumbered STEPNE
        // first, then YEDEK 1, then STEPNE 2, at columns 0, 1 and 2.
        QTest::newRow("several spares") << QList<MountedTyreDepth>{tyre(1, "STEPNE 2"), tyre(2, "STEPNE"),
                                                                   tyre(3, "YEDEK 1")}
                                        << QStringList{"STEPNE: S2@0 S3@1 S1@2", "unplaced: "};
    }

    void laysOutTheVehicle()
    {
        QFETCH(QList<MountedTyreDepth>, tyres);
        QFETCH(QStringList, expected);
        // Comparing flattened strings gives a readable difference when a row fails.
        QCOMPARE(describe(layOutWheels(tyres)), expected);
    }
};

QTEST_GUILESS_MAIN(TestWheelLayout)
#include "tst_wheel_layout.moc"
