#include "time_source.h"

std::tm localTime(std::time_t seconds)
{
    std::tm local {};
    // POSIX's localtime_r with its arguments swapped.
    localtime_s(&local, &seconds);
    return local;
}
