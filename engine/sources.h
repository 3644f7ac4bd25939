#pragma once

#include <cstdint>

// Where the shuffle takes its numbers from: uniform on [0, 1), reseeded from the time of day.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(float secondsSinceMidnight) = 0;
    virtual double next() = 0;
};

// The time of day, in seconds since midnight with the fraction of the second. The system's
// clock is SystemTimeOfDay (platform/time_source.h).
class TimeOfDay {
public:
    virtual ~TimeOfDay() = default;
    virtual double secondsSinceMidnight() const = 0;
};

// SplitMix64: tiny, fast and well spread; the seed's bit pattern starts the sequence, so two
// seeds a fraction of a second apart give unrelated deals.
class GameRandom final : public RandomSource {
public:
    void seed(float secondsSinceMidnight) override;
    double next() override;

private:
    std::uint64_t state_ = 0;
};
