#include "tyres/brand_costs.h"

#include <map>
#include <tuple>

namespace pelvo::tyres {

std::vector<BrandCost> brandCosts(const std::vector<TyreLife> &lives)
{
    struct Sums {
        BrandCost cost;
        double wearSum = 0;
        int wearCount = 0;
    };
    std::map<std::tuple<QString, QString, QString>, Sums> groups;
    for (const TyreLife &life : lives) {
        Sums &sums = groups[{life.tyre.brand, life.tyre.model, life.tyre.size}];
        ++sums.cost.tyreCount;
        if (life.costPerThousandKm) {
            ++sums.cost.costedTyreCount;
            sums.cost.kmRun += life.wear.kmRun;
            sums.cost.price += *life.tyre.price;
        }
        if (life.wear.wearPerThousandKm) {
            sums.wearSum += *life.wear.wearPerThousandKm;
            ++sums.wearCount;
        }
    }
    std::vector<BrandCost> costs;
    costs.reserve(groups.size());
    for (auto &[key, sums] : groups) {
        BrandCost cost = sums.cost;
        std::tie(cost.brand, cost.model, cost.size) = key;
        if (cost.kmRun > 0)
            cost.costPerThousandKm = cost.price / cost.kmRun * 1000.0;
        if (sums.wearCount > 0)
            cost.wearPerThousandKm = sums.wearSum / sums.wearCount;
        costs.push_back(std::move(cost));
    }
    return costs;
}

} // namespace pelvo::tyres
