#pragma once

#include <QDate>
#include <QString>

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::vehicles {

// What the measurement form edits of a slip besides its lines. The date may be left empty.
struct SlipHeader {
    QDate date;
    QString documentNo;
    QString staff;
};

// "Lastik Ölçüm": starts a measurement slip for the vehicle selected in Tbl_Arac_Liste,
// dated today, with one line per tyre of Tbl_Arac_Lastik in the order that list holds them.
// The slip and its lines are posted at once and stay uncommitted: the measurement form keeps
// them or withdraws them. Leaves Tbl_Olcum_Fis on the new slip and Tbl_Olcum on its lines,
// and returns the slip's key.
//
// Throws db::RecordNotFound when no vehicle is selected or no tyre is mounted on it, and
// db::DbError from the database, in which case nothing of the slip is left in the
// transaction.
qint64 startMeasurementSlip(db::FleetModule &dm);

// The measurement form's work on one slip: the slip is the current row of Tbl_Olcum_Fis, in
// edit, and its lines are Tbl_Olcum, where a line edited in the grid is posted when the grid
// leaves it. confirm() keeps, cancel() withdraws everything written since the last commit:
// a new slip and its lines, or every value changed on an existing one, readings included.
// Database errors (db::DbError) are passed on.
class MeasurementSlipSession {
public:
    MeasurementSlipSession(db::FleetModule &dm, qint64 slipId);

    // Opens the slips and their lines and puts the slip into edit. Throws db::RecordNotFound
    // when the slip is no longer there (another workstation deleted it).
    void begin();
    qint64 slipId() const { return m_slipId; }
    SlipHeader header() const;
    // The most characters the header's texts hold, as the slip's columns say.
    int documentNoLength() const;
    int staffLength() const;

    // Writes the header, posts the slip and then a pending line, commits, and re-reads the
    // slips and lines. If a post or the commit fails nothing is committed and the session
    // goes on, so that the user can correct the value and confirm again.
    void confirm(const SlipHeader &header);
    // Drops what is pending, rolls back and re-reads the slips and lines.
    void cancel();

private:
    db::FleetModule &m_dm;
    qint64 m_slipId;
};

} // namespace pelvo::vehicles
