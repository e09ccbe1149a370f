/*
 * One static optional holds the fixed moment. now() returns it when set, else the real time.
 * FixedClock sets it and restores the prior value, so nested fixings unwind in order.
 */
#include "platform/clock.h"

namespace pelvo::platform {

namespace {

std::optional<QDateTime> &fixedMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

} // namespace

QDateTime Clock::now() { return fixedMoment().value_or(QDateTime::currentDateTime()); }

FixedClock::FixedClock(const QDateTime &moment) : m_previous(fixedMoment()) { fixedMoment() = moment; }

FixedClock::~FixedClock() { fixedMoment() = m_previous; }

} // namespace pelvo::platform
