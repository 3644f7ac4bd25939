/*
 * Converts with localtime_r, which fills the caller's struct, not shared storage.
 */
#include "time_source.h"

std::tm localTime(std::time_t seconds)
{
    std::tm local {};
    localtime_r(&seconds, &local);
    return local;
}
