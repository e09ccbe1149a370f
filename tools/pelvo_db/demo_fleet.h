#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace pelvo::setup::demo {

// The demo fleet as the simulation leaves it, before it is written. Texts are indexes into
// the lists of demo_vocabulary.h, days count from DemoFleet::firstDay, and references are
// indexes into the vectors; the writer turns them into rows and keys.

struct DemoVehicle {
    QString plate;
    int kind = 0;  // vehicleKinds()
    int model = 0; // the kind's models
    int size = 0;  // tyreSizes(): every wheel of the vehicle takes this size
    int frontPressure = 0;
    int rearPressure = 0;
    int startKm = 0;
    int kmPerDay = 0;
    int kmPerEngineHour = 0;
    int lastReadingDay = 0;
    std::vector<int> wheels; // the tyre at each of the kind's positions, -1 when free

    int kmOn(int day) const { return startKm + kmPerDay * day; }
    int engineHoursOn(int day) const { return kmOn(day) / kmPerEngineHour; }
};

struct DemoTyre {
    int vehicle = -1;  // while mounted
    int wheel = -1;    // index into the vehicle's wheels
    int location = 0;  // STOK_DURUM
    int condition = 0; // DURUM
    int brand = 0;
    int model = 0; // tyreModelNames()
    int size = 0;
    int pattern = 0;
    int type = 0;
    int supplier = 0;
    int remark = -1; // tyreRemarks()
    int purchaseDay = 0;
    qint64 priceKurus = 0;
    int lifeKm = 0;
    int km = 0;
    int engineHours = 0;
    int treadStartKm = 0; // km when the tread was last renewed (retreading, regrooving)
    int mountedSince = 0;
    int dotCode = 0;
    int stockIndex = -1; // place in the simulation's list of its stock location
};

// The work data typed on a wizard's last page; both movements of one run share it.
struct DemoWork {
    bool byFirm = false; // "FİRMA", else "PERSONEL"
    int who = 0;         // serviceFirms() or staff()
    int orderNo = 0;
    qint64 costKurus = 0;
    int remark = -1; // workRemarks()
};

struct DemoMovement {
    int tyre = 0;
    int vehicle = -1;  // -1 for stock transitions
    int position = -1; // wheelPositions(); -1 for stock transitions
    int day = 0;
    const char *description = nullptr; // HAREKET_ACIKLAMA, one of the texts of tyres/tyre_codes.h
    int work = -1;                     // -1: no work data (position change, stock transitions)
    int remark = -1;                   // stockRemarks() for stock transitions
};

struct DemoSlip {
    int vehicle = 0;
    int day = 0;
    int number = 0;
    int staff = 0;
    int previousKm = 0;
    int newKm = 0;
    int previousHours = 0;
    int newHours = 0;
};

struct DemoSlipLine {
    int slip = 0;
    int tyre = 0;
    int depthHundredths = 0;
    int pressureHundredths = 0;
};

struct DemoFleet {
    QDate firstDay;
    QDate lastDay;
    std::vector<DemoVehicle> vehicles;
    std::vector<DemoTyre> tyres;
    std::vector<DemoWork> works;
    std::vector<DemoMovement> movements;
    std::vector<DemoSlip> slips;
    std::vector<DemoSlipLine> slipLines;

    QDate date(int day) const { return firstDay.addDays(day); }
};

} // namespace pelvo::setup::demo
