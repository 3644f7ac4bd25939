#pragma once

#include "sources.h"

#include <ctime>

// The local time of day from the system clock: the time source the game's window hands the
// engine. Plain C++, no Qt; the host's local-time call is in time_source_unix.cpp or
// time_source_win.cpp.
class SystemTimeOfDay final : public TimeOfDay {
public:
    double secondsSinceMidnight() const override;
};

// The broken-down local time of `seconds`, safe to call from any thread.
std::tm localTime(std::time_t seconds);
