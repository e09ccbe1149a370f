#pragma once

#include "tyres/tyre_life.h"

#include <optional>
#include <vector>

namespace pelvo::tyres {

// One brand, model and size over its tyres: which is cheapest per kilometre.
struct BrandCost {
    QString brand;
    QString model;
    QString size;
    int tyreCount = 0;
    int costedTyreCount = 0; // tyres with a price and km run
    double kmRun = 0;        // of the costed tyres
    double price = 0;        // of the costed tyres
    // Their price over their km, per 1,000 km: the per-tyre costs averaged by km run, so that
    // a tyre measured over a few hundred km does not outweigh one that ran its life.
    std::optional<double> costPerThousandKm;
    // The mean wear of the tyres that have one.
    std::optional<double> wearPerThousandKm;
};

// Ordered by brand, model and size as stored.
std::vector<BrandCost> brandCosts(const std::vector<TyreLife> &lives);

} // namespace pelvo::tyres
