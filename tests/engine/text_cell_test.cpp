/*
 * Pins how numbers and cell texts convert into each other, comparing each result with a literal;
 * the tests share no state.
 */
#include "text_cell.h"

#include <gtest/gtest.h>

TEST(CellValue, ReadsTheNumberAtTheStartOfTheText)
{
    struct Case {
        const char *text;
        int value;
    };
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number, so "12abc" gives 12; with no number at the start, as in " x5", the result is 0.
    const Case cases[] = {
        {"0", 0}, {"13", 13},  {" 7", 7},    {"  2", 2}, {"12abc", 12},
        {"", 0},  {"move", 0}, {"SPIT!", 0}, {"-3", -3}, {" x5", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cellValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextCell, HoldsWhatWasWrittenAndWritesNumbersPlain)
{
    TextCell cell;
    EXPECT_EQ(cell, "");
    cell = "SPIT!";
    EXPECT_EQ(cell, "SPIT!");
    EXPECT_EQ(TextCell::number(13), "13");
    EXPECT_EQ(TextCell::number(0), "0");
}

TEST(NumberRendering, SignedNumbersTakeABlankInPlaceOfTheSign)
{
    EXPECT_EQ(signedNumber(7), " 7");
    EXPECT_EQ(signedNumber(0), " 0");
    EXPECT_EQ(signedNumber(800), " 800");
    EXPECT_EQ(signedNumber(-100), "-100");
    // No blank is added here: 0 gives "0", where signedNumber gives " 0".
    EXPECT_EQ(plainNumber(12), "12");
    EXPECT_EQ(plainNumber(0), "0");
}
