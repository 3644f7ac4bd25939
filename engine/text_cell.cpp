/*
 * Turns integers into short texts and texts back into integers for the table's cells and labels,
 * with every buffer sized for the widest int.
 */
#include "text_cell.h"

#include <cassert>
#include <charconv>
#include <climits>

void TextCell::assign(std::string_view text)
{
    assert(text.size() <= kCapacity && "a table cell holds a short text only");
    // With NDEBUG the assert is gone, so this clamp alone keeps the copy inside the array: a
    // longer text keeps its first 15 characters.
    const std::size_t n = text.size() < kCapacity ? text.size() : kCapacity;
    text.copy(chars_.data(), n);
    size_ = static_cast<std::uint8_t>(n);
}

TextCell TextCell::number(int value)
{
    // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
    std::array<char, 12> digits {};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return TextCell(
        std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

int cellValue(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Wider than int so that one more digit after saturation, INT_MAX * 10 + 9, still fits.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            value = INT_MAX; // a cell never holds such a number; saturate rather than overflow
    }
    return static_cast<int>(negative ? -value : value);
}

std::string signedNumber(int value)
{
    // A minus sign overwrites this blank: 7 gives " 7", -3 gives "-3".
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
