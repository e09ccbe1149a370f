#pragma once

#include <QString>

namespace pelvo::db {
class Dataset;
class FleetModule;
} // namespace pelvo::db

namespace pelvo::lookups {

// The seven short lists of names the vehicle and tyre drop-downs offer.
enum class LookupList { VehicleType, TyreBrand, TyreModel, TyreSize, TreadPattern, TyreType, WheelPosition };

inline constexpr LookupList kLookupLists[] = {LookupList::VehicleType,  LookupList::TyreBrand,    LookupList::TyreModel,
                                              LookupList::TyreSize,     LookupList::TreadPattern, LookupList::TyreType,
                                              LookupList::WheelPosition};

// Where a list is stored and how long a name may be.
struct LookupTable {
    QString table;
    QString nameField;
    // A chosen name is copied as text into the vehicle or tyre row (and the movement log),
    // so it may not be longer than the narrowest of those columns.
    int nameLength;
};

LookupTable lookupTable(LookupList list);
// The fleet module's dataset over the list.
db::Dataset &lookupDataset(db::FleetModule &dm, LookupList list);

} // namespace pelvo::lookups
