#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace pelvo::platform {

// The program's one source of "today" and "now": every slip, wizard and movement is dated by
// it, so that a test can fix the moment and check a date that does not change at midnight.
class Clock {
public:
    static QDate today() { return now().date(); }
    static QDateTime now();
};

// Test seam: while it lives, the clock reads `moment`; the clock before it comes back after.
class FixedClock {
public:
    explicit FixedClock(const QDateTime &moment);
    explicit FixedClock(const QDate &day) : FixedClock(day.startOfDay()) {}
    ~FixedClock();
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

private:
    std::optional<QDateTime> m_previous;
};

} // namespace pelvo::platform
