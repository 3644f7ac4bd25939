#include "table_fixture.h"
#include "table_invariants.h"

#include <optional>
#include <string>

class TableWatchTest : public TableTest {
protected:
    void SetUp() override
    {
        clearTable();
        table.LeftStack.fill(0);
        table.RightStack.fill(0);
        table.LeftCount = 0;
        table.RightCount = 0;
        // The watch keeps gaps of its own; these belong to the timed move and must stay.
        table.LeftGap.fill(-1);
        table.RightGap.fill(-1);
    }

    void lay(const std::string &blueFront, const std::string &redFront, int left, int right)
    {
        fillSlots(Side::Blue, blueFront);
        fillSlots(Side::Red, redFront);
        left == 0 ? fillPile(Pile::Left, {}) : fillPile(Pile::Left, {left}, 2);
        right == 0 ? fillPile(Pile::Right, {}) : fillPile(Pile::Right, {right}, 3);
    }
};

// One tick of the watch while both front rows hold cards: "move" when the player can play, else
// the computer plays a card exactly one rank from a top card, else "SPIT!" and the Spit button.
TEST_F(TableWatchTest, FindsAMoveLetsTheComputerPlayOrCallsForASpit)
{
    struct Case {
        const char *name;
        const char *blueFront, *redFront;
        int left, right;
        const char *statusBefore;
        bool buttonBefore;
        const char *statusAfter;
        std::optional<int> slot = std::nullopt; // the computer's card played
        std::optional<Pile> pile = std::nullopt;
    };
    const Case cases[] = {
        {"right after a deal", "5 6 7 8 9", "2 3 4 10 11", 0, 0, "", false, "SPIT!"},
        {"both sides can play", "5 10 10 10 10", "7 7 7 7 7", 6, 0, "0", false, "move"},
        {"the button stays when a move turns up", "10 10 10 10 5", "7 2 2 2 2", 6, 0, "SPIT!", true,
         "move"},
        {"the player's only fit is an Ace on a King", "3 3 3 3 1", "6 6 6 6 6", 13, 0, "0", false,
         "move"},
        {"the player's Ace against a right-hand King", "1 3 3 3 3", "6 6 6 6 6", 0, 13, "0", false,
         "move"},
        {"the computer's only fit is a King on an Ace", "5 6 7 8 9", "13 4 4 4 4", 1, 0, "0", false,
         "SPIT!"},
        {"the highest slot one rank away", "10 10 10 10 10", "2 5 2 7 2", 6, 0, "0", false, "0", 3,
         Pile::Left},
        {"one rank from both top cards: the left pile", "12 12 12 12 12", "7 2 2 2 2", 6, 8, "0",
         false, "0", 0, Pile::Left},
        {"the left pile before a higher slot on the right", "12 12 12 12 12", "5 3 3 3 10", 6, 9,
         "0", false, "0", 0, Pile::Left},
        {"a left fit of 12 does not count, the right one of 1 does", "3 3 3 3 3", "1 4 9 9 9", 13,
         5, "0", false, "0", 1, Pile::Right},
        {"the computer plays and \"move\" stays", "10 10 10 10 10", "2 5 2 7 2", 6, 0, "move",
         false, "move", 3, Pile::Left},
        {"an empty pile gives the player no move", "2 3 4 5 9", "1 2 3 4 12", 0, 7, "move", false,
         "SPIT!"},
        {"an empty slot of the computer is no card", "5 5 5 5 5", "0 0 9 0 0", 1, 0, "0", false,
         "SPIT!"},
        {"an empty slot of the player is no card", "0 0 9 0 0", "5 5 5 5 5", 1, 0, "move", false,
         "SPIT!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        lay(c.blueFront, c.redFront, c.left, c.right);
        table.TurnStatus = c.statusBefore;
        display.spitButtonVisible = c.buttonBefore;
        const CardTable before = table;

        EXPECT_EQ(table.BlueHasMove(), std::string(c.statusAfter) == "move" && !c.slot);
        EXPECT_EQ(tableDifferences(table, before), "") << "looking for a move changes nothing";

        table.WatchTable();

        EXPECT_EQ(table.TurnStatus, c.statusAfter);
        EXPECT_EQ(display.spitButtonVisible,
                  c.buttonBefore || std::string(c.statusAfter) == "SPIT!");
        EXPECT_EQ(table.LeftGap, before.LeftGap);
        EXPECT_EQ(table.RightGap, before.RightGap);
        EXPECT_TRUE(display.messages.empty());
        if (!c.slot) {
            table.TurnStatus = before.TurnStatus;
            EXPECT_EQ(tableDifferences(table, before), "") << "no card moves";
            continue;
        }
        const std::size_t slot = static_cast<std::size_t>(*c.slot);
        const int card = cellValue(before.RedLayout[slot]);
        EXPECT_EQ(table.RedLayout[slot], "0");
        const bool left = c.pile == Pile::Left;
        EXPECT_EQ(left ? table.LeftCard : table.RightCard, card);
        EXPECT_EQ(left ? table.LeftSuit : table.RightSuit, 1);
        EXPECT_EQ(left ? table.LeftCount : table.RightCount, 1);
        EXPECT_EQ(left ? table.RightCount : table.LeftCount, 0);
        EXPECT_EQ(display.caption(left ? Label::lscorex : Label::rscorex), "1");
        EXPECT_EQ(pileHistory(*c.pile),
                  std::to_string(left ? c.left : c.right) + (left ? "/2 " : "/3 ")
                      + std::to_string(card) + "/1");
        EXPECT_EQ(left ? display.leftImage : display.rightImage, FaceIndex(card, 1));
        for (std::size_t other = 0; other < CardTable::kFrontSlots; ++other) {
            if (other != slot) {
                EXPECT_EQ(table.RedLayout[other], before.RedLayout[other]) << "slot " << other;
            }
        }
    }
}

// A "move" found by one tick outlives the move itself: once the computer has taken the player's
// chance, spits are refused until a later tick finds that nobody can play.
TEST_F(TableWatchTest, MoveFoundEarlierKeepsRefusingSpitsUntilTheWatchCallsForOne)
{
    lay("5 10 10 10 10", "7 8 12 12 12", 6, 0);
    fillDeck(Side::Red, "3");
    fillDeck(Side::Blue, "4");
    table.LeftCount = 1;

    table.WatchTable();
    EXPECT_EQ(table.TurnStatus, "move");

    table.ComputerMove(); // the 7 on the 6: the player's 5 no longer fits
    ASSERT_EQ(table.LeftCard, 7);
    ASSERT_FALSE(table.BlueHasMove());

    table.WatchTable(); // the player is stuck: the computer's 8 goes on the 7 at once
    EXPECT_EQ(table.LeftCard, 8);
    EXPECT_EQ(table.TurnStatus, "move");

    table.SpitCards();
    EXPECT_EQ(display.messages, std::vector<std::string> {"You have a move."});
    EXPECT_EQ(table.LeftCard, 8);
    EXPECT_FALSE(display.spitButtonVisible);

    table.WatchTable(); // nobody can play now
    EXPECT_EQ(table.TurnStatus, "SPIT!");
    EXPECT_TRUE(display.spitButtonVisible);

    table.SpitCards();
    EXPECT_EQ(display.messages.size(), 1u);
    EXPECT_EQ(table.LeftCard, 3);
    EXPECT_EQ(table.RightCard, 4);
    EXPECT_EQ(table.TurnStatus, "0");
}

// While the player is stuck the watch plays for the computer on every tick, one card a tick.
TEST_F(TableWatchTest, PlaysOneCardPerTickWhileThePlayerIsStuck)
{
    lay("12 12 12 12 12", "2 4 0 0 0", 3, 0);
    fillSlots(Side::Red, "5", 5); // behind the 4

    table.WatchTable(); // the 2 and the 4 are both a rank from the 3: the higher slot plays
    EXPECT_EQ(table.LeftCard, 4);
    EXPECT_EQ(slots(Side::Red, 0, 6), "2 5 0 0 0 0");
    table.WatchTable();
    EXPECT_EQ(table.LeftCard, 5);
    EXPECT_EQ(table.LeftCount, 2);
    EXPECT_EQ(slots(Side::Red, 0, 6), "2 0 0 0 0 0");
    table.WatchTable(); // the 2 is three from the 5: nobody can play
    EXPECT_EQ(table.LeftCount, 2);
    EXPECT_EQ(table.TurnStatus, "SPIT!");
}
