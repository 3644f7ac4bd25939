#include "table_fixture.h"
#include "table_invariants.h"

#include <optional>
#include <string>

namespace {

using Gaps = std::array<CardTable::Int16, CardTable::kFrontSlots>;

std::string gapsText(const Gaps &gaps)
{
    std::string out;
    for (const CardTable::Int16 gap : gaps)
        out += (out.empty() ? "" : " ") + std::to_string(gap);
    return out;
}

} // namespace

class ComputerMoveTest : public TableTest {
protected:
    void SetUp() override
    {
        clearTable();
        table.LeftStack.fill(0);
        table.RightStack.fill(0);
        table.LeftGap.fill(-1);
        table.RightGap.fill(-1);
    }

    // The computer's front row and the two top cards; 0 = an empty pile.
    void lay(const std::string &front, int left, int right)
    {
        fillSlots(Side::Red, front);
        left == 0 ? fillPile(Pile::Left, {}) : fillPile(Pile::Left, {left}, 2);
        right == 0 ? fillPile(Pile::Right, {}) : fillPile(Pile::Right, {right}, 3);
    }
};

// Which front card the computer plays, and where: the left pile first, the highest slot first, a
// difference of 1 or 12; the gaps it takes on the way, with 9 where it takes none.
TEST_F(ComputerMoveTest, PlaysTheHighestFittingSlotLeftPileFirst)
{
    struct Case {
        const char *front; // slots 0..4
        int left, right;
        std::optional<int> slot; // the slot played, if any
        std::optional<Pile> pile;
        const char *leftGaps, *rightGaps;
    };
    const Case cases[] = {
        {"0 6 0 8 0", 7, 0, 3, Pile::Left, "9 1 9 1 9", "9 9 9 9 9"},
        {"6 2 9 3 0", 7, 5, 0, Pile::Left, "1 5 2 4 9", "1 3 4 2 9"}, // 6 fits both
        {"9 0 0 0 0", 0, 10, 0, Pile::Right, "9 9 9 9 9", "1 9 9 9 9"},
        {"1 5 5 5 5", 13, 0, 0, Pile::Left, "12 8 8 8 8", "9 9 9 9 9"}, // Ace on King
        {"13 5 5 5 5", 1, 0, 0, Pile::Left, "12 4 4 4 4", "9 9 9 9 9"}, // King on Ace
        {"3 5 11 0 0", 10, 4, 2, Pile::Left, "7 5 1 9 9", "1 1 7 9 9"}, // left before right
        {"7 0 0 0 5", 2, 6, 4, Pile::Right, "5 9 9 9 3", "1 9 9 9 1"}, // highest slot
        {"10 10 10 10 10", 1, 0, std::nullopt, std::nullopt, "9 9 9 9 9", "9 9 9 9 9"},
        {"9 9 9 9 9", 9, 9, std::nullopt, std::nullopt, "0 0 0 0 0", "0 0 0 0 0"},
        {"5 6 7 8 4", 0, 0, std::nullopt, std::nullopt, "9 9 9 9 9", "9 9 9 9 9"},
        {"0 0 7 0 0", 1, 1, std::nullopt, std::nullopt, "9 9 6 9 9", "9 9 6 9 9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "front " << c.front << ", left " << c.left << ", right " << c.right);
        SetUp();
        lay(c.front, c.left, c.right);
        table.LeftCount = 4;
        table.RightCount = 0;
        const CardTable before = table;

        table.ComputerMove();

        EXPECT_EQ(gapsText(table.LeftGap), c.leftGaps);
        EXPECT_EQ(gapsText(table.RightGap), c.rightGaps);
        if (!c.slot) {
            table.LeftGap = before.LeftGap;
            table.RightGap = before.RightGap;
            EXPECT_EQ(tableDifferences(table, before), "") << "nothing fits: nothing moves";
            continue;
        }
        const std::size_t slot = static_cast<std::size_t>(*c.slot);
        const int card = cellValue(before.RedLayout[slot]);
        EXPECT_EQ(slots(Side::Red, *c.slot, 1), "0") << "the card left its slot";
        if (c.pile == Pile::Left) {
            EXPECT_EQ(table.LeftCard, card);
            EXPECT_EQ(table.LeftSuit, 1);
            EXPECT_EQ(table.LeftCount, 5);
            EXPECT_EQ(table.RightCount, 0);
            EXPECT_EQ(display.caption(Label::lscorex), "5");
            EXPECT_EQ(pileHistory(Pile::Left),
                      std::to_string(c.left) + "/2 " + std::to_string(card) + "/1");
        } else {
            EXPECT_EQ(table.RightCard, card);
            EXPECT_EQ(table.RightCount, 1);
            EXPECT_EQ(table.LeftCount, 4);
            EXPECT_EQ(display.caption(Label::rscorex), "1") << "the first card counted shows 1";
            EXPECT_EQ(pileHistory(Pile::Right),
                      std::to_string(c.right) + "/3 " + std::to_string(card) + "/1");
        }
        // Exactly one card moved: every other slot is as it was.
        for (std::size_t other = 0; other < CardTable::kFrontSlots; ++other) {
            if (other != slot) {
                EXPECT_EQ(table.RedLayout[other], before.RedLayout[other]) << "slot " << other;
            }
        }
    }
}

// A spit costs the computer one tick, however many spits came before it and whatever fits.
TEST_F(ComputerMoveTest, SkipsTheTickAfterASpit)
{
    lay("4 0 0 0 0", 5, 0);
    fillSlots(Side::Red, "6", 5);
    fillSlots(Side::Red, "3", 1);
    table.SkipNextMove = 1;
    const CardTable before = table;
    const int catchUps = display.catchUps;

    table.ComputerMove();

    EXPECT_EQ(table.SkipNextMove, 0);
    table.SkipNextMove = 1;
    EXPECT_EQ(tableDifferences(table, before), "")
        << "the skipped tick takes no gaps, plays nothing";
    EXPECT_EQ(display.catchUps, catchUps);
    table.SkipNextMove = 0;

    table.ComputerMove(); // the next tick plays: 4 on 5 from slot 0, the highest fitting slot
    EXPECT_EQ(table.LeftCard, 4);
    EXPECT_EQ(display.catchUps, catchUps + 1);
    table.ComputerMove(); // and one card per tick: now the 3 on the 4
    EXPECT_EQ(table.LeftCard, 3);
    EXPECT_EQ(table.LeftCount, 2);
    EXPECT_EQ(slots(Side::Red, 0, 6), "0 6 0 0 0 0");
}

TEST_F(ComputerMoveTest, SeveralSpitsBetweenTwoTicksCostOneTick)
{
    lay("11 0 0 0 0", 0, 0);
    fillDeck(Side::Red, "7 12 1");
    fillDeck(Side::Blue, "2 6 10");
    table.SpitCards();
    table.SpitCards(); // the Jack now fits the Queen on the left pile

    table.ComputerMove();
    EXPECT_EQ(table.LeftCard, 12) << "the first tick after the spits is skipped";
    EXPECT_EQ(table.SkipNextMove, 0);
    table.ComputerMove();
    EXPECT_EQ(table.LeftCard, 11);
    EXPECT_EQ(table.LeftCount, 3);
}

// Playing front slot 4 of a full column: the four cards behind it move up, slot 14 empties.
TEST_F(ComputerMoveTest, PlayedColumnClosesUp)
{
    lay("2 2 2 2 6", 5, 0);
    fillSlots(Side::Red, "1/3 2/2 3/1 4/0 5/3 6/2 7/1 8/0 9/3 10/2", 5);
    for (std::size_t slot = 0; slot < CardTable::kSlots; ++slot)
        display.redImage[slot] = 0;

    table.ComputerMove();

    EXPECT_EQ(slots(Side::Red), "2 2 2 2 4 1 2 3 7 5 6 9 8 10 0");
    EXPECT_EQ(slotSuits(Side::Red), "1 1 1 1 0 3 2 1 1 3 2 3 0 2 0");
    for (const std::size_t slot : {4u, 8u, 11u, 13u}) {
        EXPECT_EQ(display.redImage[slot],
                  FaceIndex(cellValue(table.RedLayout[slot]), cellValue(table.RedLayoutSuit[slot])))
            << "RedImage(" << slot << ")";
    }
    EXPECT_EQ(display.redImage[14], kNoFace);
}
