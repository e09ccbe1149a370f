/*
 * Sums tyre lives per brand, model and size in first-seen groups, found through a hash from the
 * joined key to a vector index. It then turns the sums into averages and sorts the groups by the
 * three names.
 */
#include "tyres/brand_costs.h"

#include <QHash>

#include <algorithm>

namespace pelvo::tyres {

std::vector<BrandCost> brandCosts(const std::vector<TyreLife> &lives)
{
    // Each group keeps the wear sum and count beside its result, since the mean is only taken once
    // every tyre is seen.
    struct Sums {
        BrandCost cost;
        double wearSum = 0;
        int wearCount = 0;
    };
    std::vector<Sums> groups;
    QHash<QString, size_t> groupOf;
    for (const TyreLife &life : lives) {
        // The unit separator cannot be typed into a name, so no two groups share a key.
        const QString key = life.tyre.brand + u'\x1f' + life.tyre.model + u'\x1f' + life.tyre.size;
        auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            found = groupOf.insert(key, groups.size());
            Sums fresh;
            fresh.cost.brand = life.tyre.brand;
            fresh.cost.model = life.tyre.model;
            fresh.cost.size = life.tyre.size;
            groups.push_back(std::move(fresh));
        }
        Sums &sums = groups[*found];
        ++sums.cost.tyreCount;
        // Only tyres with a cost per 1,000 km add km and price, and their price is read without a
        // check, so a cost must only exist together with a price.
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
    for (Sums &sums : groups) {
        BrandCost cost = std::move(sums.cost);
        // Example: two costed tyres priced 1000 over 20,000 km and 1200 over 40,000 km give 2200 /
        // 60000 * 1000 ≈ 36.67; a group with no costed km leaves the figure empty.
        if (cost.kmRun > 0)
            cost.costPerThousandKm = cost.price / cost.kmRun * 1000.0;
        if (sums.wearCount > 0)
            cost.wearPerThousandKm = sums.wearSum / sums.wearCount;
        costs.push_back(std::move(cost));
    }
    std::sort(costs.begin(), costs.end(), [](const BrandCost &a, const BrandCost &b) {
        return std::tie(a.brand, a.model, a.size) < std::tie(b.brand, b.model, b.size);
    });
    return costs;
}

} // namespace pelvo::tyres
