#include "table_fixture.h"

#include <optional>
#include <string>

namespace {

std::string gapsText(const CardTable::Gaps &gaps)
{
    std::string out;
    for (const int gap : gaps)
        out += (out.empty() ? "" : " ") + std::to_string(gap);
    return out;
}

} // namespace

using ComputerMoveTest = TableTest;

// Which front card the computer plays, and where: the left pile first, the highest slot first, a
// difference of 1 or 12; the gaps it takes on the way, with 9 where it takes none.
TEST_F(ComputerMoveTest, PlaysTheHighestFittingSlotLeftPileFirst)
{
    struct Case {
        const char *red; // the computer's tableau, front cards only
        const char *left, *right; // the top cards, "-" for an empty pile
        std::optional<int> slot; // the slot played, if any
        std::optional<Pile> pile;
        const char *leftGaps, *rightGaps;
    };
    const Case cases[] = {
        {"-/6h/-/8h/-", "7c", "-", 3, Pile::Left, "9 1 9 1 9", "9 9 9 9 9"},
        {"6h/2h/9h/3h/-", "7c", "5s", 0, Pile::Left, "1 5 2 4 9", "1 3 4 2 9"}, // 6 fits both
        {"9h/-/-/-/-", "-", "Ts", 0, Pile::Right, "9 9 9 9 9", "1 9 9 9 9"},
        {"Ah/5h/5d/5c/5s", "Kc", "-", 0, Pile::Left, "12 8 8 8 8", "9 9 9 9 9"}, // Ace on King
        {"Kh/5h/5d/5c/5s", "Ac", "-", 0, Pile::Left, "12 4 4 4 4", "9 9 9 9 9"}, // King on Ace
        {"3h/5h/Jh/-/-", "Tc", "4s", 2, Pile::Left, "7 5 1 9 9", "1 1 7 9 9"}, // left before right
        {"7h/-/-/-/5h", "2c", "6s", 4, Pile::Right, "5 9 9 9 3", "1 9 9 9 1"}, // highest slot
        // A Ten lies 9 from an Ace, as far as a slot the move does not take.
        {"Th/Td/Tc/Ts/-", "Ac", "-", std::nullopt, std::nullopt, "9 9 9 9 9", "9 9 9 9 9"},
        {"9h/9d/-/-/-", "9c", "9s", std::nullopt, std::nullopt, "0 0 9 9 9", "0 0 9 9 9"},
        {"5h/6h/7h/8h/4h", "-", "-", std::nullopt, std::nullopt, "9 9 9 9 9", "9 9 9 9 9"},
        {"-/-/7h/-/-", "Ac", "As", std::nullopt, std::nullopt, "9 9 6 9 9", "9 9 6 9 9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "red " << c.red << ", left " << c.left << ", right " << c.right);
        // The left pile counts more cards than it shows; an empty one counts none.
        const int leftBefore = c.left == std::string("-") ? 0 : 4;
        setUp(std::string("red=") + c.red + " left=" + c.left + " right=" + c.right
              + " counts=" + std::to_string(leftBefore) + ",0");
        const std::string before = table.notation();
        const CardTable laid = table;

        table.ComputerMove();

        EXPECT_EQ(gapsText(table.LeftGap()), c.leftGaps);
        EXPECT_EQ(gapsText(table.RightGap()), c.rightGaps);
        if (!c.slot) {
            EXPECT_EQ(table.notation(), before) << "nothing fits: nothing moves";
            continue;
        }
        const Card played = laid.RedLayout()[*c.slot];
        EXPECT_FALSE(table.RedLayout()[*c.slot].isCard()) << "the card left its slot";
        if (c.pile == Pile::Left) {
            EXPECT_EQ(table.LeftCard(), played);
            EXPECT_EQ(field("counts"), std::to_string(leftBefore + 1) + ",0");
            EXPECT_EQ(display.leftCount, leftBefore + 1);
            EXPECT_EQ(display.leftImage, played.face());
            EXPECT_EQ(field("left"), std::string(c.left) + cardText(played));
            EXPECT_EQ(field("right"), c.right);
        } else {
            EXPECT_EQ(table.RightCard(), played);
            EXPECT_EQ(field("counts"), std::to_string(leftBefore) + ",1");
            EXPECT_EQ(display.rightCount, 1) << "the first card counted shows 1";
            EXPECT_EQ(display.rightImage, played.face());
            EXPECT_EQ(field("right"), std::string(c.right) + cardText(played));
            EXPECT_EQ(field("left"), c.left);
        }
        EXPECT_EQ(display.redImage[static_cast<std::size_t>(*c.slot)], kNoFace);
        // Exactly one card moved: every other slot is as it was.
        for (int other = 0; other < CardTable::kSlots; ++other) {
            if (other != *c.slot) {
                EXPECT_EQ(table.RedLayout()[other], laid.RedLayout()[other]) << "slot " << other;
            }
        }
    }
}

// A spit costs the computer one tick, however many spits came before it and whatever fits.
TEST_F(ComputerMoveTest, SkipsTheTickAfterASpit)
{
    setUp("red=4h/3h6h/-/-/- left=5c skip=1");
    const std::string before = table.notation();
    const CardTable::Gaps gapsBefore = table.LeftGap();
    const int catchUps = display.catchUps;

    table.ComputerMove();

    EXPECT_FALSE(table.SkipNextMove());
    EXPECT_EQ(table.notation(), withField(before, "skip", "0")) << "the skipped tick plays nothing";
    EXPECT_EQ(table.LeftGap(), gapsBefore) << "the skipped tick takes no gaps";
    EXPECT_EQ(display.catchUps, catchUps);

    table.ComputerMove(); // the next tick plays: 4 on 5 from slot 0, the highest fitting slot
    EXPECT_EQ(table.LeftCard(), card("4h"));
    EXPECT_EQ(gapsText(table.LeftGap()), "1 2 9 9 9");
    EXPECT_EQ(display.catchUps, catchUps + 1);
    table.ComputerMove(); // and one card per tick: now the 3 on the 4
    EXPECT_EQ(table.LeftCard(), card("3h"));
    EXPECT_EQ(table.LeftCount(), 2);
    EXPECT_EQ(field("red"), "-/6h/-/-/-");
    EXPECT_EQ(field("left"), "5c4h3h");
}

TEST_F(ComputerMoveTest, SeveralSpitsBetweenTwoTicksCostOneTick)
{
    setUp("red=Jh/-/-/-/- reddeck=7cQcAc bluedeck=2c6cTc");
    table.SpitCards();
    table.SpitCards(); // the Jack now fits the Queen on the left pile

    table.ComputerMove();
    EXPECT_EQ(table.LeftCard(), card("Qc")) << "the first tick after the spits is skipped";
    EXPECT_FALSE(table.SkipNextMove());
    table.ComputerMove();
    EXPECT_EQ(table.LeftCard(), card("Jh"));
    EXPECT_EQ(table.LeftCount(), 3);
}

// Playing the front card of the full fifth column: the four cards behind it move up, its last
// slot empties, and every slot of the column shows its new card.
TEST_F(ComputerMoveTest, PlayedColumnClosesUp)
{
    setUp("red=2h/2dAs/2s2c5s/Kd3h6c8d/6h4d7h9sTc left=5c");

    table.ComputerMove();

    EXPECT_EQ(table.LeftCard(), card("6h"));
    EXPECT_EQ(field("red"), "2h/2dAs/2s2c5s/Kd3h6c8d/4d7h9sTc");
    EXPECT_EQ(table.RedLayout()[4], card("4d"));
    EXPECT_EQ(table.RedLayout()[8], card("7h"));
    EXPECT_EQ(table.RedLayout()[11], card("9s"));
    EXPECT_EQ(table.RedLayout()[13], card("Tc"));
    EXPECT_FALSE(table.RedLayout()[14].isCard());
    for (int slot = 0; slot < CardTable::kSlots; ++slot) {
        EXPECT_EQ(display.redImage[static_cast<std::size_t>(slot)], table.RedLayout()[slot].face())
            << "RedImage(" << slot << ")";
    }
    EXPECT_EQ(display.redImage[14], kNoFace);
}
