#include "numbers.h"

#include <array>
#include <charconv>

std::string signedNumber(int value)
{
    std::array<char, 12> text {' '};
    // A number that is not negative keeps the blank in front where its sign would be.
    char *const digits = value < 0 ? text.data() : text.data() + 1;
    const auto result = std::to_chars(digits, text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string plainNumber(int value)
{
    return std::to_string(value);
}

std::string levelCaption(int level, int interval)
{
    return signedNumber(level) + " " + signedNumber(interval);
}
