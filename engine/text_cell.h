#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A short text as the table keeps card values, suits and the watch's finding:
// "0" to "13", "move", "SPIT!". Held inline, so the table never allocates.
class TextCell {
public:
    static constexpr std::size_t kCapacity = 15;

    constexpr TextCell() = default;
    TextCell(std::string_view text) { assign(text); }
    TextCell &operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }

    // Writes a number as plain decimal digits ("7", "12").
    static TextCell number(int value);

    std::string_view view() const { return {chars_.data(), size_}; }
    bool operator==(std::string_view text) const { return view() == text; }
    bool operator==(const TextCell &other) const { return view() == other.view(); }

private:
    void assign(std::string_view text);

    std::array<char, kCapacity> chars_ {};
    std::uint8_t size_ = 0;
};

// The number a text stands for: the number at its start, leading blanks skipped;
// 0 when it starts with no number.
int cellValue(std::string_view text);
inline int cellValue(const TextCell &cell)
{
    return cellValue(cell.view());
}

// A number with a blank in the place of its sign, as the level label and the
// round-end messages show it: " 7", "-3".
std::string signedNumber(int value);

// A number as plain digits, as the pile counters show it: "7".
std::string plainNumber(int value);
