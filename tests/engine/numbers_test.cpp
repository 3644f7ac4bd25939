#include "numbers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumberRendering, SignedNumbersTakeABlankInPlaceOfTheSign)
{
    struct Case {
        int value;
        const char *text;
    };
    const Case cases[] = {
        {7, " 7"},
        {0, " 0"},
        {800, " 800"},
        {32767, " 32767"},
        {-100, "-100"},
        {-3, "-3"},
        {INT_MAX, " 2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(signedNumber(c.value), c.text) << c.value;
}

// The pile counters and the totals show digits alone, with no blank in front.
TEST(NumberRendering, PlainNumbersAreDigitsAlone)
{
    struct Case {
        int value;
        const char *text;
    };
    const Case cases[] = {{0, "0"}, {1, "1"}, {12, "12"}, {13, "13"}, {52, "52"}, {-3, "-3"}};
    for (const Case &c : cases)
        EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

// The level label: each number keeps the blank of its sign, so two blanks stand between them.
TEST(NumberRendering, LevelCaptionShowsLevelAndIntervalSigned)
{
    struct Case {
        int level, interval;
        const char *caption;
    };
    const Case cases[] = {
        {1, 5000, " 1  5000"},       {7, 800, " 7  800"},
        {10, 500, " 10  500"},       {14, 100, " 14  100"},
        {32767, 100, " 32767  100"}, {0, 0, " 0  0"},
        {-2, 100, "-2  100"},        {3, -1, " 3 -1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(levelCaption(c.level, c.interval), c.caption)
            << "level " << c.level << ", interval " << c.interval;
}
