/*
 * Reads the system clock once and turns it into local seconds since midnight, keeping the part
 * below a second.
 */
#include "time_source.h"

#include <chrono>

double SystemTimeOfDay::secondsSinceMidnight() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = localTime(seconds);
    const auto fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
    // 13:30:15.5 gives 46800 + 1800 + 15 + 0.5 = 48615.5.
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}
