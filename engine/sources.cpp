#include "sources.h"

#include <bit>
#include <chrono>
#include <ctime>

void GameRandom::seed(float secondsSinceMidnight)
{
    state_ = std::bit_cast<std::uint32_t>(secondsSinceMidnight);
}

double GameRandom::next()
{
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits make a double in [0, 1) with every value equally likely.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double SystemTimeOfDay::secondsSinceMidnight() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local {};
    // The thread-safe local time: POSIX's form, and Windows's with its arguments swapped.
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    const auto fraction = duration<double>(now - system_clock::from_time_t(seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}
