/*
 * Turns DemoOptions into a complete DemoFleet in memory with one seeded FleetSimulation. run()
 * adds the vehicles, stocks the warehouse and fits out each vehicle during the first tenth of the
 * history. It then plays weighted events on a day that advances with the number of movements
 * written, until the target is met, and finally rolls mounted tyres' wear to the last day. Every
 * operation changes shared state (tyres' places, vehicles' wheels, per-location stock lists, a
 * queue of due returns) through mount, unmount, putInStock and takeFromStock, and records its
 * movements with log. All chance comes from one DemoRandom, so equal options give an equal fleet.
 */
#include "tools/pelvo_db/demo_simulation.h"

#include "tools/pelvo_db/demo_random.h"
#include "tools/pelvo_db/demo_vocabulary.h"
#include "tyres/tyre_codes.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

namespace pelvo::setup::demo {

namespace {

using tyres::code;
using tyres::Condition;
using tyres::Location;
using tyres::StockTransition;
namespace movement_text = tyres::movement_text;

// The history is as long as the movements can fill plausibly: tyres of a fleet are changed
// every year or two, so few movements per vehicle make a short history.
constexpr int kHistoryDaysPerMovementOfAVehicle = 30;
constexpr int kShortestHistoryDays = 2 * 365;
constexpr int kLongestHistoryDays = 5 * 365;
constexpr int kFittingOutPercent = 10; // of the history, spent fitting out the fleet
// One measurement slip is owed for every ten movements; measureAsDue writes slips until the count
// catches up.
constexpr int kMovementsPerSlip = 10;
constexpr int kSearchTries = 12; // random looks for a matching tyre or vehicle
// Prices and work costs grow by this factor per 365 days, compounded in priceRise: day 730 gives
// 1.45² ≈ 2.10.
constexpr double kYearlyPriceRise = 1.45;

// How often each kind of event happens, relative to the others.
enum Event { Exchange, StockMove, SwapOnSameVehicle, SwapWithOtherVehicle, MoveToFreeWheel, FitFreeWheel };
// The weights sum to 80, so an exchange is drawn 45 times in 80. Their order must follow the Event
// enumerators, because playEvent switches on the drawn index.
const QList<int> kEventWeights{45, 15, 8, 4, 4, 4};
// Where exchanged tyres go.
struct Removal {
    Location to;
    int weight;
};
// The weights sum to 100: 28% of exchanged tyres go to scrap, 28% to retreading, and so on.
// exchangeTyre draws an index into this array.
const std::array<Removal, 5> kRemovals{{
    {Location::Warehouse, 22},
    {Location::Scrap, 28},
    {Location::Retreading, 28},
    {Location::Warranty, 10},
    {Location::Regrooving, 12},
}};
// How likely each stock transition (by its number) is among those open from a tyre's
// place: tyres mostly come back to the warehouse.
const QHash<int, int> kStockTransitionWeights{
    {1, 8}, {2, 3},  {3, 6}, {14, 4}, {4, 25}, {6, 4},  {17, 2},  {5, 10}, {7, 2},
    {8, 4}, {15, 1}, {9, 1}, {10, 2}, {11, 1}, {16, 1}, {12, 20}, {13, 4},
};

// A tyre sent to the retreader, on a warranty claim or to regrooving comes back (or moves
// on) after a while; those sent shortly before the last day are still away.
struct AwayTime {
    Location location;
    int fewestDays;
    int mostDays;
};
// putInStock queues a return for every tyre put into one of these three places, fewestDays to
// mostDays later. awayShortfall and sendAwayFromWarehouse work on the same three places.
const std::array<AwayTime, 3> kAwayTimes{{
    {Location::Retreading, 30, 90},
    {Location::Warranty, 45, 180},
    {Location::Regrooving, 10, 45},
}};

struct DueReturn {
    int day;
    int tyre;
    int location; // where the tyre was sent; a tyre moved on since is left alone
    // Ties on day are broken by tyre index, so the queue pops in one fixed order and equal seeds
    // keep giving equal fleets. Used with std::greater, the earliest day comes out first.
    bool operator>(const DueReturn &other) const { return day != other.day ? day > other.day : tyre > other.tyre; }
};

// Owns the fleet being built and every piece of bookkeeping state: stock lists, due returns, used
// plates and the count of fitted vehicles. Each simulation is run once.
class FleetSimulation {
public:
    explicit FleetSimulation(const DemoOptions &options) : m_options(options), m_random(options.seed)
    {
        // The std::max keeps the division defined even with zero vehicles; validate in
        // demo_data.cpp keeps the count at least 1 anyway.
        const qint64 movementsPerVehicle = options.movementTarget() / std::max(1, options.vehicles);
        // With the default 40 vehicles and 1200 movements, there are 30 movements per vehicle and
        // 30 × 30 = 900 days of history. With 5000 vehicles and a million movements there are 200
        // per vehicle; that asks for 6000 days and gets the 1825-day cap.
        m_totalDays = int(std::clamp<qint64>(movementsPerVehicle * kHistoryDaysPerMovementOfAVehicle,
                                             kShortestHistoryDays, kLongestHistoryDays));
        m_fleet.lastDay = options.lastDay;
        m_fleet.firstDay = options.lastDay.addDays(-m_totalDays);
        // Tyre models are numbered across all brands. For brands of 3 and 4 models,
        // m_firstModelOfBrand becomes {0, 3} and m_modelCount 7, so the second brand's third model
        // is 5.
        for (const TyreBrand &brand : tyreBrands()) {
            m_firstModelOfBrand.append(m_modelCount);
            m_modelCount += int(brand.models.size());
        }
    }

    DemoFleet run()
    {
        addVehicles();
        // With 900 days, fitting out takes days 0 to 89. For 40 vehicles, vehicle v is fitted on
        // day v × 90 / 40: vehicle 20 on day 45 and the last on day 87.
        const int fittingOutDays = m_totalDays * kFittingOutPercent / 100;
        // Fitting out buys new tyres of its own; this first stock serves the events that follow.
        restockWarehouse(0);
        for (int v = 0; v < int(m_fleet.vehicles.size()); ++v) {
            const int day = int(qint64(v) * fittingOutDays / qint64(m_fleet.vehicles.size()));
            fitOut(v, day);
            measureAsDue(day);
        }

        const qint64 target = m_options.movementTarget();
        // fitted counts the fit-out movements, so the day below advances only with the movements
        // written after them.
        const qint64 fitted = qint64(m_fleet.movements.size());
        while (qint64(m_fleet.movements.size()) < target) {
            const qint64 done = qint64(m_fleet.movements.size()) - fitted;
            // The day grows linearly from the end of fitting out to the last day as movements near
            // the target. With 90 of 900 days, 200 fitted and a target of 1200, the day after 500
            // more movements is 90 + 810 × 500 / 1000 = 495. The loop runs only while movements <
            // target, so target − fitted is positive.
            const int day = fittingOutDays + int((m_totalDays - fittingOutDays) * done / (target - fitted));
            // Topping up on every step keeps at least max(4, vehicles / 2) tyres in the warehouse
            // whenever an exchange or sendAwayFromWarehouse draws from it.
            restockWarehouse(day);
            // An event may write two movements: start in time to stop on the target.
            const int shortfall = awayShortfall();
            // Once no more movements remain than the away places lack plus one, every step sends
            // one warehouse tyre away, each writing one movement. For example, with a shortfall of
            // 3 this starts when 4 movements are left.
            if (shortfall > 0 && target - qint64(m_fleet.movements.size()) <= shortfall + 1)
                sendAwayFromWarehouse(day);
            else if (!m_dueReturns.empty() && m_dueReturns.top().day <= day)
                bringBack(day);
            else
                playEvent(day);
            measureAsDue(day);
        }
        // Only after the target is met is each mounted tyre's wear brought up to the last day, so
        // the stored km match the end of the history.
        runUntilLastDay();
        // m_fleet is left moved-from; simulateFleet builds a new simulation for each call.
        return std::move(m_fleet);
    }

private:
    // An event that finds no suitable tyre, wheel or vehicle writes nothing, and run's loop simply
    // draws again.
    void playEvent(int day)
    {
        switch (m_random.weighted(kEventWeights)) {
        case Exchange:
            exchangeTyre(day);
            break;
        case StockMove:
            sendBetweenStockPlaces(day);
            break;
        case SwapOnSameVehicle:
            swapOnSameVehicle(day);
            break;
        case SwapWithOtherVehicle:
            swapWithOtherVehicle(day);
            break;
        case MoveToFreeWheel:
            moveToFreeWheel(day);
            break;
        case FitFreeWheel:
            fitFreeWheel(day);
            break;
        }
    }

    // ---- the fleet and its stock

    void addVehicles()
    {
        QList<int> shares;
        for (const VehicleKind &kind : vehicleKinds())
            shares.append(kind.share);
        for (int i = 0; i < m_options.vehicles; ++i) {
            DemoVehicle vehicle;
            // The kind is drawn by the shares of vehicleKinds(); all later choices depend on the
            // kind.
            vehicle.kind = m_random.weighted(shares);
            const VehicleKind &kind = vehicleKinds()[vehicle.kind];
            vehicle.plate = newPlate();
            vehicle.model = m_random.below(int(kind.models.size()));
            vehicle.size = m_random.pick(kind.sizes);
            // Pressures differ from the kind's by −5, 0 or +5. startKm falls between 0 and
            // 409,999, and the 35–50 km per engine hour feeds engineHoursOn.
            vehicle.frontPressure = kind.frontPressure + 5 * m_random.between(-1, 1);
            vehicle.rearPressure = kind.rearPressure + 5 * m_random.between(-1, 1);
            vehicle.startKm = m_random.between(0, 40) * 10000 + m_random.between(0, 9999);
            vehicle.kmPerDay = m_random.between(kind.kmPerDayMin, kind.kmPerDayMax);
            vehicle.kmPerEngineHour = m_random.between(35, 50);
            // Every position starts free (−1); fitOut fills them.
            vehicle.wheels.assign(size_t(kind.positions.size()), -1);
            m_fleet.vehicles.push_back(std::move(vehicle));
        }
    }

    QString newPlate()
    {
        // Draws are repeated until the plate has not been handed out before.
        const QString letters = plateLetters();
        for (;;) {
            const int letterCount = m_random.between(1, 3);
            QString plateLetters;
            for (int i = 0; i < letterCount; ++i)
                plateLetters += letters[m_random.below(int(letters.size()))];
            // Fewer letters come with more digits: "34 A 1234", "34 AB 123", "34 ABC 12".
            const int digits = (letterCount == 1 ? 4 : letterCount == 2 ? 3 : 2) + m_random.below(2);
            // lowest is the smallest number with that many digits, so 3 digits give a number from
            // 100 to 999.
            const int lowest = int(std::pow(10, digits - 1));
            // The province is padded to two digits with a leading zero.
            const QString plate = QStringLiteral("%1 %2 %3")
                                      .arg(m_random.pick(plateProvinces()), 2, 10, QLatin1Char('0'))
                                      .arg(plateLetters)
                                      .arg(m_random.between(lowest, lowest * 10 - 1));
            // A plate that is already taken is drawn again, which keeps plates unique within the
            // fleet.
            if (!m_plates.contains(plate)) {
                m_plates.insert(plate);
                return plate;
            }
        }
    }

    // Appends a tyre and returns its index in m_fleet.tyres, which is how every other part of the
    // simulation refers to it.
    int newTyre(int size, int pattern, int condition, int day)
    {
        DemoTyre tyre;
        tyre.size = size;
        tyre.pattern = pattern;
        tyre.condition = condition;
        tyre.brand = m_random.below(int(tyreBrands().size()));
        // The brand's own model offset plus a model within the brand gives the fleet-wide model
        // index.
        tyre.model = m_firstModelOfBrand[tyre.brand] + m_random.below(int(tyreBrands()[tyre.brand].models.size()));
        tyre.type = m_random.weighted({85, 10, 5});
        tyre.supplier = m_random.below(int(suppliers().size()));
        tyre.remark = m_random.percent(10) ? m_random.below(int(tyreRemarks().size())) : -1;
        tyre.purchaseDay = day;
        const TyreSize &sizeInfo = tyreSizes()[size];
        // The price is the size's base price × priceRise(day) × a whole factor from 90 to 110,
        // rounded to an integer.
        tyre.priceKurus = qRound64(sizeInfo.basePrice * priceRise(day) * m_random.between(90, 110));
        // Tyre life varies from the size's by up to ±20,000 km, in steps of 5000.
        tyre.lifeKm = sizeInfo.lifeKm + 5000 * m_random.between(-4, 4);
        // Only used tyres start with mileage (20,000 to 80,000 km); engine hours follow at 40 km
        // each, which is 0 for the others.
        if (condition == tyres::code(Condition::Used))
            tyre.km = m_random.between(20, 80) * 1000;
        tyre.engineHours = tyre.km / 40;
        tyre.dotCode = m_random.below(1 << 30);
        m_fleet.tyres.push_back(tyre);
        return int(m_fleet.tyres.size()) - 1;
    }

    double priceRise(int day) const { return std::pow(kYearlyPriceRise, day / 365.0); }

    // Front positions mostly get the steer pattern (80%); other positions mostly get the drive
    // pattern (75%).
    int patternFor(int position)
    {
        if (isFrontPosition(position))
            return QList<int>{SteerPattern, MixedPattern, WinterPattern}[m_random.weighted({80, 10, 10})];
        return QList<int>{DrivePattern, MixedPattern, WinterPattern}[m_random.weighted({75, 15, 10})];
    }

    // Tyres bought into the warehouse, entered on the tyre card: no movement.
    void restockWarehouse(int day)
    {
        // For 40 vehicles the lowest level is 20: a warehouse holding fewer buys 20 to 40 tyres at
        // once, and one holding 20 or more buys none.
        const int lowest = std::max(4, m_options.vehicles / 2);
        if (int(m_stock[size_t(code(Location::Warehouse))].size()) >= lowest)
            return;
        const int count = m_random.between(lowest, 2 * lowest);
        for (int i = 0; i < count; ++i) {
            // Each tyre's size is taken from a random vehicle, so the warehouse follows the
            // fleet's mix of sizes.
            const DemoVehicle &fitsOn = m_random.pick(m_fleet.vehicles);
            const int position = m_random.percent(40) ? 0 : 6;
            const int condition = QList<int>{tyres::code(Condition::New), tyres::code(Condition::Used),
                                             tyres::code(Condition::Retreaded)}[m_random.weighted({90, 7, 3})];
            putInStock(newTyre(fitsOn.size, patternFor(position), condition, day), Location::Warehouse, day);
        }
    }

    void fitOut(int vehicle, int day)
    {
        DemoVehicle &v = m_fleet.vehicles[size_t(vehicle)];
        v.lastReadingDay = day;
        // One work record is shared by every wheel fitted in this run.
        const int work = newWork(day);
        const QList<int> &positions = vehicleKinds()[v.kind].positions;
        for (int wheel = 0; wheel < positions.size(); ++wheel) {
            // Some vehicles run without a spare: a free position for the wizards.
            if (isSparePosition(positions[wheel]) && m_random.percent(25))
                continue;
            const int tyre = newTyre(v.size, patternFor(positions[wheel]), tyres::code(Condition::New),
                                     std::max(0, day - m_random.between(0, 30)));
            mount(tyre, vehicle, wheel, day);
            log(tyre, vehicle, positions[wheel], day, movement_text::kNewTyreMounted, work);
        }
        // Events and measurements draw vehicles with below(m_fittedVehicles), so only fitted
        // vehicles are ever picked.
        ++m_fittedVehicles;
    }

    // ---- the program's operations

    void exchangeTyre(int day)
    {
        const int vehicle = m_random.below(m_fittedVehicles);
        // −1 when the vehicle carries no tyre; the event then writes nothing.
        const int wheel = mostWornWheel(vehicle, day);
        if (wheel < 0)
            return;
        const DemoVehicle &v = m_fleet.vehicles[size_t(vehicle)];
        const int removed = v.wheels[size_t(wheel)];
        const int position = positionOf(vehicle, wheel);
        // Six times in ten a warehouse tyre of the vehicle's size is sought. If none is found, or
        // none is sought, a new tyre is bought on the day.
        int incoming = m_random.percent(60) ? warehouseTyreOfSize(v.size) : -1;
        const char *incomingMovement = movement_text::kStockTyreReplaced;
        if (incoming >= 0) {
            takeFromStock(incoming);
        } else {
            incoming = newTyre(v.size, patternFor(position), tyres::code(Condition::New), day);
            incomingMovement = movement_text::kNewTyreReplaced;
        }
        QList<int> weights;
        for (const Removal &removal : kRemovals)
            weights.append(removal.weight);
        const Location to = kRemovals[size_t(m_random.weighted(weights))].to;
        const int work = newWork(day);
        // Unmounting first adds the removed tyre's wear up to today and frees the wheel that mount
        // then fills. putInStock may queue its return from retreading, warranty or regrooving. The
        // incoming tyre's movement is logged before the removed one's.
        unmount(removed, day);
        putInStock(removed, to, day);
        mount(incoming, vehicle, wheel, day);
        log(incoming, vehicle, position, day, incomingMovement, work);
        log(removed, vehicle, position, day, tyres::removalDescription(to), work);
    }

    void swapWithOtherVehicle(int day)
    {
        const int vehicle = m_random.below(m_fittedVehicles);
        const int wheel = randomWheel(vehicle, true);
        if (wheel < 0)
            return;
        // Up to twelve vehicles are drawn, looking for another one whose size matches and which
        // carries a tyre; failing that, nothing happens.
        for (int attempt = 0; attempt < kSearchTries; ++attempt) {
            const int other = m_random.below(m_fittedVehicles);
            if (other == vehicle || m_fleet.vehicles[size_t(other)].size != m_fleet.vehicles[size_t(vehicle)].size)
                continue;
            const int otherWheel = randomWheel(other, true);
            if (otherWheel < 0)
                continue;
            exchangePlaces(vehicle, wheel, other, otherWheel, day, movement_text::kSwappedWithOtherVehicle);
            return;
        }
    }

    void swapOnSameVehicle(int day)
    {
        const int vehicle = m_random.below(m_fittedVehicles);
        const int wheel = randomWheel(vehicle, true);
        const int otherWheel = randomWheel(vehicle, true);
        // The two wheels are drawn independently, so an equal draw skips the event. A vehicle
        // without tyres gives −1 twice and is skipped the same way.
        if (wheel < 0 || otherWheel == wheel)
            return;
        exchangePlaces(vehicle, wheel, vehicle, otherWheel, day, movement_text::kSwappedOnSameVehicle);
    }

    // The tyre at (otherVehicle, otherWheel) replaces the one at (vehicle, wheel), which
    // takes its place; the replacing tyre's movement comes first.
    void exchangePlaces(int vehicle, int wheel, int otherVehicle, int otherWheel, int day, const char *movement)
    {
        const int removed = m_fleet.vehicles[size_t(vehicle)].wheels[size_t(wheel)];
        const int replacing = m_fleet.vehicles[size_t(otherVehicle)].wheels[size_t(otherWheel)];
        const int work = newWork(day);
        // Both tyres are unmounted before either is mounted. Otherwise unmounting the second tyre
        // would set its old wheel to −1 after the first tyre had been mounted there.
        unmount(removed, day);
        unmount(replacing, day);
        mount(replacing, vehicle, wheel, day);
        mount(removed, otherVehicle, otherWheel, day);
        log(replacing, vehicle, positionOf(vehicle, wheel), day, movement, work);
        log(removed, otherVehicle, positionOf(otherVehicle, otherWheel), day, movement, work);
    }

    void moveToFreeWheel(int day)
    {
        const int vehicle = vehicleWithFreeWheel();
        if (vehicle < 0)
            return;
        // vehicleWithFreeWheel guarantees a free wheel, so to is never −1; only a vehicle with no
        // tyre at all is skipped.
        const int from = randomWheel(vehicle, true);
        const int to = randomWheel(vehicle, false);
        if (from < 0)
            return;
        const int tyre = m_fleet.vehicles[size_t(vehicle)].wheels[size_t(from)];
        unmount(tyre, day);
        mount(tyre, vehicle, to, day);
        // A position change is logged for the moved tyre alone and carries no work data.
        log(tyre, vehicle, positionOf(vehicle, to), day, movement_text::kPositionChanged, -1);
    }

    void fitFreeWheel(int day)
    {
        const int vehicle = vehicleWithFreeWheel();
        if (vehicle < 0)
            return;
        const int wheel = randomWheel(vehicle, false);
        const int position = positionOf(vehicle, wheel);
        // The same choice as in an exchange: a warehouse tyre of the right size six times in ten,
        // otherwise a new one.
        int tyre = m_random.percent(60) ? warehouseTyreOfSize(m_fleet.vehicles[size_t(vehicle)].size) : -1;
        const char *movement = movement_text::kStockTyreMounted;
        if (tyre >= 0) {
            takeFromStock(tyre);
        } else {
            tyre =
                newTyre(m_fleet.vehicles[size_t(vehicle)].size, patternFor(position), tyres::code(Condition::New), day);
            movement = movement_text::kNewTyreMounted;
        }
        mount(tyre, vehicle, wheel, day);
        log(tyre, vehicle, position, day, movement, newWork(day));
    }

    // A move between stock places chosen by the user: out of the warehouse or the scrap.
    void sendBetweenStockPlaces(int day)
    {
        // Only transitions starting from the warehouse or the scrap, and only from places that
        // hold a tyre, can be drawn.
        const StockTransition *transition = pickTransition([this](const StockTransition &t) {
            return (t.from == Location::Warehouse || t.from == Location::Scrap) &&
                   !m_stock[size_t(code(t.from))].empty();
        });
        if (transition)
            moveInStock(m_random.pick(m_stock[size_t(code(transition->from))]), *transition, day);
    }

    // The next tyre due back from the retreader, the warranty claim or regrooving.
    void bringBack(int day)
    {
        const DueReturn due = m_dueReturns.top();
        m_dueReturns.pop();
        // The tyre has moved elsewhere since it was sent away; the stale entry is dropped and this
        // step writes no movement.
        if (m_fleet.tyres[size_t(due.tyre)].location != due.location)
            return;
        const StockTransition *transition =
            pickTransition([&due](const StockTransition &t) { return code(t.from) == due.location; });
        moveInStock(due.tyre, *transition, day);
    }

    // One of the stock transitions that `open` allows, by their weights; nullptr if none.
    template <typename Filter> const StockTransition *pickTransition(Filter open)
    {
        QList<int> weights;
        bool any = false;
        for (const StockTransition &transition : tyres::stockTransitions()) {
            // QHash::value gives 0 for a number missing from kStockTransitionWeights, so such
            // transitions are never drawn, just like closed ones.
            weights.append(open(transition) ? kStockTransitionWeights.value(transition.number) : 0);
            any = any || weights.last() > 0;
        }
        // weighted needs a nonzero total, which any ensures.
        return any ? &tyres::stockTransitions()[size_t(m_random.weighted(weights))] : nullptr;
    }

    // A demo should show tyres in every inventory tab: the last movements of the history
    // send warehouse tyres to whichever of retreading, warranty and regrooving holds too few.
    int fewestAwayAtEnd() const { return std::max(2, m_options.vehicles / 20); }

    // For 40 vehicles the minimum is 2 per place. Holdings of 1, 0 and 3 in the three places give
    // a shortfall of 1 + 2 + 0 = 3.
    int awayShortfall() const
    {
        int shortfall = 0;
        for (const AwayTime &away : kAwayTimes)
            shortfall += std::max(0, fewestAwayAtEnd() - int(m_stock[size_t(code(away.location))].size()));
        return shortfall;
    }

    void sendAwayFromWarehouse(int day)
    {
        // Only the first place below its minimum gets a tyre, one movement per call; run calls
        // again while the shortfall lasts.
        for (const AwayTime &away : kAwayTimes) {
            if (int(m_stock[size_t(code(away.location))].size()) >= fewestAwayAtEnd())
                continue;
            const StockTransition *transition = pickTransition(
                [&away](const StockTransition &t) { return t.from == Location::Warehouse && t.to == away.location; });
            moveInStock(m_random.pick(m_stock[size_t(code(Location::Warehouse))]), *transition, day);
            return;
        }
    }

    void moveInStock(int tyre, const StockTransition &transition, int day)
    {
        // The tyre leaves its old stock list before joining the new one, so its stockIndex always
        // points into the list of its current location.
        takeFromStock(tyre);
        putInStock(tyre, transition.to, day);
        // A transition that changes the condition (such as retreading) starts a fresh tread, and
        // kmOnTread counts from here.
        if (transition.condition) {
            m_fleet.tyres[size_t(tyre)].condition = code(*transition.condition);
            m_fleet.tyres[size_t(tyre)].treadStartKm = m_fleet.tyres[size_t(tyre)].km;
        }
        const int remark = m_random.percent(40) ? m_random.below(int(stockRemarks().size())) : -1;
        log(tyre, -1, -1, day, transition.description, -1, remark);
    }

    // ---- measurements

    void measureAsDue(int day)
    {
        // After each step the slips catch up to one in ten movements: at 235 movements there are
        // 23 slips. below needs a positive count, hence the guard.
        while (m_fittedVehicles > 0 && m_fleet.slips.size() < m_fleet.movements.size() / size_t(kMovementsPerSlip))
            measure(m_random.below(m_fittedVehicles), day);
    }

    void measure(int vehicle, int day)
    {
        DemoVehicle &v = m_fleet.vehicles[size_t(vehicle)];
        DemoSlip slip;
        slip.vehicle = vehicle;
        slip.day = day;
        // Slip numbers run from 1 in the order the slips are written.
        slip.number = int(m_fleet.slips.size()) + 1;
        slip.staff = m_random.below(int(staff().size()));
        // The previous reading is the vehicle's last reading day, set first by fitOut, so a
        // vehicle's first slip covers everything since it was fitted.
        slip.previousKm = v.kmOn(v.lastReadingDay);
        slip.previousHours = v.engineHoursOn(v.lastReadingDay);
        slip.newKm = v.kmOn(day);
        slip.newHours = v.engineHoursOn(day);
        v.lastReadingDay = day;
        m_fleet.slips.push_back(slip);

        const QList<int> &positions = vehicleKinds()[v.kind].positions;
        for (size_t wheel = 0; wheel < v.wheels.size(); ++wheel) {
            const int tyre = v.wheels[wheel];
            if (tyre < 0)
                continue;
            const DemoTyre &t = m_fleet.tyres[size_t(tyre)];
            // A drive-pattern tyre that has run 110,000 km on its tread reads 2100 − 1000 = 1100
            // hundredths, ±30. A worn tread never goes below 160 before the jitter, which gives
            // 130 to 190.
            const int newDepth = t.condition == tyres::code(Condition::Regrooved)   ? 900
                                 : t.condition == tyres::code(Condition::Retreaded) ? 1600
                                 : t.pattern == DrivePattern                        ? 2100
                                                                                    : 1700;
            DemoSlipLine line;
            line.slip = int(m_fleet.slips.size()) - 1;
            line.tyre = tyre;
            line.depthHundredths = std::max(160, newDepth - kmOnTread(t, day) / 110) + m_random.between(-30, 30);
            const int pressure = isFrontPosition(positions[qsizetype(wheel)]) ? v.frontPressure : v.rearPressure;
            // With a pressure of 85 the reading is 8500 plus 50 × (−12 to 8), so between 7900 and
            // 8900 hundredths; readings lean toward under-inflation.
            line.pressureHundredths = 100 * pressure + 50 * m_random.between(-12, 8);
            m_fleet.slipLines.push_back(line);
        }
    }

    // ---- bookkeeping

    void runUntilLastDay()
    {
        // Only tyres on a vehicle are still rolling; stock tyres kept their wear as of the day
        // they were removed.
        for (DemoTyre &tyre : m_fleet.tyres) {
            if (tyre.vehicle >= 0)
                addWear(tyre, m_totalDays);
        }
    }

    void addWear(DemoTyre &tyre, int day)
    {
        const DemoVehicle &v = m_fleet.vehicles[size_t(tyre.vehicle)];
        // With 300 km a day, mounted since day 100 and worn to day 160, the tyre gains 18,000 km;
        // at 40 km per engine hour that is 450 hours.
        const int km = rollingKmPerDay(tyre) * (day - tyre.mountedSince);
        tyre.km += km;
        tyre.engineHours += km / v.kmPerEngineHour;
        // Moving mountedSince forward keeps the same days from being counted twice by a later
        // addWear or kmOnTread.
        tyre.mountedSince = day;
    }

    void mount(int tyre, int vehicle, int wheel, int day)
    {
        DemoTyre &t = m_fleet.tyres[size_t(tyre)];
        t.vehicle = vehicle;
        t.wheel = wheel;
        // location is set here, while takeFromStock leaves it alone, so a tyre taken from stock
        // must be mounted or put back in stock next.
        t.location = code(Location::OnVehicle);
        t.mountedSince = day;
        m_fleet.vehicles[size_t(vehicle)].wheels[size_t(wheel)] = tyre;
    }

    void unmount(int tyre, int day)
    {
        DemoTyre &t = m_fleet.tyres[size_t(tyre)];
        // Wear is added before vehicle and wheel are cleared, because rollingKmPerDay reads them.
        addWear(t, day);
        m_fleet.vehicles[size_t(t.vehicle)].wheels[size_t(t.wheel)] = -1;
        t.vehicle = -1;
        t.wheel = -1;
    }

    void putInStock(int tyre, Location location, int day)
    {
        DemoTyre &t = m_fleet.tyres[size_t(tyre)];
        std::vector<int> &list = m_stock[size_t(code(location))];
        // stockIndex records the tyre's slot, so takeFromStock can remove it without a search.
        t.location = int(location);
        t.stockIndex = int(list.size());
        list.push_back(tyre);
        // A tyre put into retreading, warranty or regrooving gets a due return on a random later
        // day.
        for (const AwayTime &away : kAwayTimes) {
            if (away.location == location)
                m_dueReturns.push({day + m_random.between(away.fewestDays, away.mostDays), tyre, int(location)});
        }
    }

    void takeFromStock(int tyre)
    {
        DemoTyre &t = m_fleet.tyres[size_t(tyre)];
        // Swap-removal: the list's last tyre takes the leaving tyre's slot. Removing 3 from [7, 3,
        // 9] leaves [7, 9] with tyre 9 at index 1; a tyre already last is simply popped.
        std::vector<int> &list = m_stock[t.location];
        const int last = list.back();
        list[size_t(t.stockIndex)] = last;
        m_fleet.tyres[size_t(last)].stockIndex = t.stockIndex;
        list.pop_back();
        t.stockIndex = -1;
    }

    int positionOf(int vehicle, int wheel) const
    {
        // Maps a wheel index of the vehicle to the position number of its kind's layout.
        return vehicleKinds()[m_fleet.vehicles[size_t(vehicle)].kind].positions[wheel];
    }

    // A random wheel of the vehicle that holds a tyre (or is free); -1 when there is none.
    int randomWheel(int vehicle, bool holdingTyre)
    {
        // Collects the wheels whose occupancy matches holdingTyre and picks one of them at random.
        const std::vector<int> &wheels = m_fleet.vehicles[size_t(vehicle)].wheels;
        QList<int> candidates;
        for (size_t wheel = 0; wheel < wheels.size(); ++wheel) {
            if ((wheels[wheel] >= 0) == holdingTyre)
                candidates.append(int(wheel));
        }
        return candidates.isEmpty() ? -1 : m_random.pick(candidates);
    }

    // The wheel whose tread has run the longest: the one a workshop changes first.
    int mostWornWheel(int vehicle, int day) const
    {
        const std::vector<int> &wheels = m_fleet.vehicles[size_t(vehicle)].wheels;
        int worn = -1;
        int wornKm = -1;
        for (size_t wheel = 0; wheel < wheels.size(); ++wheel) {
            if (wheels[wheel] < 0)
                continue;
            // Counts only km on the current tread, so a freshly retreaded or regrooved tyre ranks
            // as little worn.
            const int km = kmOnTread(m_fleet.tyres[size_t(wheels[wheel])], day);
            if (km > wornKm) {
                worn = int(wheel);
                wornKm = km;
            }
        }
        return worn;
    }

    int kmOnTread(const DemoTyre &tyre, int day) const
    {
        // Km already added since the tread was renewed, plus the km rolled since mounting that
        // addWear has not yet added; the tyre must be mounted.
        return tyre.km - tyre.treadStartKm + rollingKmPerDay(tyre) * (day - tyre.mountedSince);
    }

    // A mounted tyre runs with its vehicle, except the spare.
    int rollingKmPerDay(const DemoTyre &tyre) const
    {
        // A tyre in a spare position rolls 0 km a day, so it wears neither in addWear nor in
        // kmOnTread.
        return isSparePosition(positionOf(tyre.vehicle, tyre.wheel)) ? 0
                                                                     : m_fleet.vehicles[size_t(tyre.vehicle)].kmPerDay;
    }

    int vehicleWithFreeWheel()
    {
        // Tries up to twelve random fitted vehicles and returns −1 if none of them has a free
        // wheel, even when another vehicle does.
        for (int attempt = 0; attempt < kSearchTries; ++attempt) {
            const int vehicle = m_random.below(m_fittedVehicles);
            if (randomWheel(vehicle, false) >= 0)
                return vehicle;
        }
        return -1;
    }

    int warehouseTyreOfSize(int size)
    {
        const std::vector<int> &warehouse = m_stock[size_t(code(Location::Warehouse))];
        if (warehouse.empty())
            return -1;
        // Up to twelve random warehouse tyres are checked, so a tyre of the right size can be
        // missed; the callers then buy a new one.
        for (int attempt = 0; attempt < kSearchTries; ++attempt) {
            const int tyre = m_random.pick(warehouse);
            if (m_fleet.tyres[size_t(tyre)].size == size)
                return tyre;
        }
        return -1;
    }

    int newWork(int day)
    {
        DemoWork work;
        work.byFirm = m_random.percent(40);
        work.who = m_random.below(int(work.byFirm ? serviceFirms().size() : staff().size()));
        work.orderNo = int(m_fleet.works.size()) + 1;
        const int lira = work.byFirm ? m_random.between(250, 1500) : m_random.between(0, 300);
        // The cost is rounded to whole lira, then stored in kuruş: 1000 lira on day 365 becomes
        // 1450 lira, which is 145,000.
        work.costKurus = qRound64(lira * priceRise(day)) * 100;
        work.remark = m_random.percent(50) ? m_random.below(int(workRemarks().size())) : -1;
        m_fleet.works.push_back(work);
        return int(m_fleet.works.size()) - 1;
    }

    // Movements are appended in call order, and that order is the history the writer stores.
    void log(int tyre, int vehicle, int position, int day, const char *description, int work, int remark = -1)
    {
        DemoMovement movement;
        movement.tyre = tyre;
        movement.vehicle = vehicle;
        movement.position = position;
        movement.day = day;
        movement.description = description;
        movement.work = work;
        movement.remark = remark;
        m_fleet.movements.push_back(movement);
    }

    const DemoOptions m_options;
    DemoRandom m_random;
    DemoFleet m_fleet;
    int m_totalDays = 0;
    // Grows during fitting out; until then events and measurements cannot pick a vehicle.
    int m_fittedVehicles = 0;
    int m_modelCount = 0;
    QList<int> m_firstModelOfBrand;
    // Indexed by location code; each tyre's stockIndex is its slot in its list.
    std::array<std::vector<int>, 6> m_stock; // tyres by location; [OnVehicle] stays empty
    // A min-heap on (day, tyre): top() is the next return due.
    std::priority_queue<DueReturn, std::vector<DueReturn>, std::greater<>> m_dueReturns;
    // Every plate handed out so far, checked by newPlate.
    QSet<QString> m_plates;
};

} // namespace

// Builds a fresh simulation for each call and runs it once.
DemoFleet simulateFleet(const DemoOptions &options) { return FleetSimulation(options).run(); }

} // namespace pelvo::setup::demo
