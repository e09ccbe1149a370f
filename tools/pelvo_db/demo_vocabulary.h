#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelvo::setup::demo {

// The texts the demo fleet is made of. The seven lookup lists are written to their tables;
// vehicles and tyres copy their texts from them, as the program's drop-downs would.

// LASTIK_POZISYON: the standard wheel positions.
const QStringList &wheelPositions();
bool isFrontPosition(int position);
bool isSparePosition(int position);

// A make and model of vehicle.
struct VehicleModel {
    QString make;
    QString model;
};

// One kind of vehicle (ARAC_TIPI) with what goes with it.
struct VehicleKind {
    QString type;
    int share;            // weight in the fleet
    QList<int> positions; // wheel positions, indexes into wheelPositions(), in fitting order
    QList<int> sizes;     // indexes into tyreSizes()
    int frontPressure;
    int rearPressure;
    int kmPerDayMin;
    int kmPerDayMax;
    QList<VehicleModel> models;
};
const QList<VehicleKind> &vehicleKinds();
QStringList vehicleTypes();

// LASTIK_EBAT, with a price (in lira, at the start of the history) and an expected life.
struct TyreSize {
    QString text;
    int basePrice;
    int lifeKm;
};
const QList<TyreSize> &tyreSizes();
QStringList tyreSizeTexts();

// LASTIK_MARKA with the LASTIK_MODEL entries of each brand.
struct TyreBrand {
    QString name;
    QString serialPrefix;
    QStringList models;
};
const QList<TyreBrand> &tyreBrands();
QStringList tyreBrandNames();
QStringList tyreModelNames(); // every brand's models, brand by brand

// LASTIK_DESEN; the indexes below pick a pattern for a steer or a drive wheel.
const QStringList &treadPatterns();
enum TreadPattern : int { SteerPattern = 0, DrivePattern = 1, MixedPattern = 2, WinterPattern = 3 };

// LASTIK_TIPI.
const QStringList &tyreTypes();

// A firm or person with a telephone number in the program's masked form "(212)555-0101".
struct Contact {
    QString name;
    QString phone;
};
const QList<Contact> &suppliers();    // where tyres are bought
const QList<Contact> &serviceFirms(); // outside firms doing the work ("FİRMA")
const QList<Contact> &staff();        // own staff ("PERSONEL")

// Remarks typed on movements and on tyre cards.
const QStringList &workRemarks();
const QStringList &stockRemarks();
const QStringList &tyreRemarks();

// Province codes of number plates, the large fleet cities repeated to be drawn more often.
const QList<int> &plateProvinces();
// The letters a Turkish number plate may carry.
QString plateLetters();

} // namespace pelvo::setup::demo
