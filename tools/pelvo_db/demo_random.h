#pragma once

#include <QList>
#include <QRandomGenerator>

namespace pelvo::setup::demo {

// The one source of chance of the demo generator: seeded, so the same seed gives the same
// fleet on every run and every machine.
class DemoRandom {
public:
    explicit DemoRandom(quint32 seed) : m_generator(seed) {}

    // 0 <= result < count (count > 0).
    int below(int count) { return int(m_generator.bounded(quint32(count))); }
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <typename List> const auto &pick(const List &list) { return list[below(int(list.size()))]; }

    // An index drawn with the given weights (not all zero).
    int weighted(const QList<int> &weights)
    {
        int total = 0;
        for (int weight : weights)
            total += weight;
        int draw = below(total);
        for (int i = 0; i < weights.size(); ++i) {
            if (draw < weights[i])
                return i;
            draw -= weights[i];
        }
        return int(weights.size()) - 1;
    }

private:
    QRandomGenerator m_generator;
};

} // namespace pelvo::setup::demo
