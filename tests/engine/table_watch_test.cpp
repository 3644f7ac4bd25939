#include "table_fixture.h"

#include <optional>
#include <string>
#include <vector>

using TableWatchTest = TableTest;

// One tick of the watch while both front rows hold cards: a move when the player can play, else
// the computer plays a card exactly one rank from a top card, else a call for a spit and the Spit
// button.
TEST_F(TableWatchTest, FindsAMoveLetsTheComputerPlayOrCallsForASpit)
{
    struct Case {
        const char *name;
        const char *blue, *red; // the tableaus, front cards only
        const char *left, *right; // the top cards, "-" for an empty pile
        const char *turnBefore;
        bool buttonBefore;
        TurnState turnAfter;
        std::optional<int> slot = std::nullopt; // the computer's card played
        std::optional<Pile> pile = std::nullopt;
    };
    const Case cases[] = {
        {"right after a deal", "5h/6h/7h/8h/9h", "2h/3h/4h/Th/Jh", "-", "-", "unset", false,
         TurnState::Spit},
        {"both sides can play", "5h/Th/Td/Ts/Jh", "7h/7d/7c/7s/5d", "6c", "-", "cleared", false,
         TurnState::Move},
        {"the button stays when a move turns up", "Th/Td/Ts/Jh/5h", "7h/2h/2d/2c/2s", "6c", "-",
         "spit", true, TurnState::Move},
        {"the player's only fit is an Ace on a King", "3h/3d/3c/3s/Ah", "6h/6d/6s/8h/8d", "Kc", "-",
         "cleared", false, TurnState::Move},
        {"the player's Ace against a right-hand King", "Ah/3h/3d/3c/3s", "6h/6d/6s/8h/8d", "-",
         "Ks", "cleared", false, TurnState::Move},
        {"the computer's only fit is a King on an Ace", "5h/6h/7h/8h/9h", "Kh/4h/4d/4c/4s", "Ac",
         "-", "cleared", false, TurnState::Spit},
        {"the highest slot one rank away", "Th/Td/Ts/Jh/Jd", "2h/5h/2d/7h/2s", "6c", "-", "cleared",
         false, TurnState::Cleared, 3, Pile::Left},
        {"one rank from both top cards: the left pile", "Qh/Qd/Qs/Kh/Kd", "7h/2h/2d/2c/2s", "6c",
         "8s", "cleared", false, TurnState::Cleared, 0, Pile::Left},
        {"the left pile before a higher slot on the right", "Qh/Qd/Qs/Kh/Kd", "5h/3h/3d/3c/Th",
         "6c", "9s", "cleared", false, TurnState::Cleared, 0, Pile::Left},
        {"a left fit of 12 does not count, the right one of 1 does", "3h/3d/3c/3s/Jh",
         "Ah/4h/9h/9d/9c", "Kc", "5s", "cleared", false, TurnState::Cleared, 1, Pile::Right},
        {"the computer plays and the move stays", "Th/Td/Ts/Jh/Jd", "2h/5h/2d/7h/2s", "6c", "-",
         "move", false, TurnState::Move, 3, Pile::Left},
        {"an empty pile gives the player no move", "2h/3h/4h/5h/9h", "Ad/2d/3d/4d/Qd", "-", "7s",
         "move", false, TurnState::Spit},
        {"an empty slot of the computer is no card", "5h/5d/5s/7h/7d", "-/-/9h/-/-", "Ac", "-",
         "cleared", false, TurnState::Spit},
        {"an empty slot of the player is no card", "-/-/9h/-/-", "5h/5d/5s/5c/7h", "Ac", "-",
         "move", false, TurnState::Spit},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUp(std::string("red=") + c.red + " blue=" + c.blue + " left=" + c.left
              + " right=" + c.right + " turn=" + c.turnBefore);
        display.spitButtonVisible = c.buttonBefore;
        const std::string before = table.notation();
        const CardTable laid = table;

        EXPECT_EQ(table.BlueHasMove(), c.turnAfter == TurnState::Move && !c.slot);
        EXPECT_EQ(table.notation(), before) << "looking for a move changes nothing";

        table.WatchTable();

        EXPECT_EQ(table.TurnStatus(), c.turnAfter);
        EXPECT_EQ(display.spitButtonVisible, c.buttonBefore || c.turnAfter == TurnState::Spit);
        // The watch keeps gaps of its own; those of the timed move stay as they were.
        EXPECT_EQ(table.LeftGap(), laid.LeftGap());
        EXPECT_EQ(table.RightGap(), laid.RightGap());
        EXPECT_TRUE(display.messages.empty());
        if (!c.slot) {
            EXPECT_EQ(table.notation(),
                      withField(before, "turn", fieldOf(table.notation(), "turn")))
                << "no card moves";
            continue;
        }
        const Card played = laid.RedLayout()[*c.slot];
        EXPECT_FALSE(table.RedLayout()[*c.slot].isCard());
        const bool left = c.pile == Pile::Left;
        EXPECT_EQ(table.centrePile(*c.pile).top(), played);
        EXPECT_EQ(field("counts"), left ? "1,0" : "0,1");
        EXPECT_EQ(left ? display.leftCount : display.rightCount, 1);
        EXPECT_EQ(left ? display.rightCount : display.leftCount, 0);
        EXPECT_EQ(field(left ? "left" : "right"),
                  std::string(left ? c.left : c.right) + cardText(played));
        EXPECT_EQ(field(left ? "right" : "left"), left ? c.right : c.left);
        EXPECT_EQ(left ? display.leftImage : display.rightImage, played.face());
        for (int other = 0; other < CardTable::kSlots; ++other) {
            if (other != *c.slot) {
                EXPECT_EQ(table.RedLayout()[other], laid.RedLayout()[other]) << "slot " << other;
            }
        }
        EXPECT_EQ(field("blue"), c.blue);
    }
}

// A move found by one tick outlives the move itself: once the computer has taken the player's
// chance, spits are refused until a later tick finds that nobody can play.
TEST_F(TableWatchTest, MoveFoundEarlierKeepsRefusingSpitsUntilTheWatchCallsForOne)
{
    setUp("red=7h/8h/Qh/Qd/Qs blue=5h/Th/Td/Ts/Jh reddeck=3c bluedeck=4c left=6c counts=1,0");

    table.WatchTable();
    EXPECT_EQ(table.TurnStatus(), TurnState::Move);

    table.ComputerMove(); // the 7 on the 6: the player's 5 no longer fits
    ASSERT_EQ(table.LeftCard(), card("7h"));
    ASSERT_FALSE(table.BlueHasMove());

    table.WatchTable(); // the player is stuck: the computer's 8 goes on the 7 at once
    EXPECT_EQ(table.LeftCard(), card("8h"));
    EXPECT_EQ(table.TurnStatus(), TurnState::Move);

    const std::string refused = table.notation();
    table.SpitCards();
    EXPECT_EQ(display.messages, std::vector<std::string> {"You have a move."});
    EXPECT_EQ(table.notation(), refused);
    EXPECT_FALSE(display.spitButtonVisible);

    table.WatchTable(); // nobody can play now
    EXPECT_EQ(table.TurnStatus(), TurnState::Spit);
    EXPECT_TRUE(display.spitButtonVisible);

    table.SpitCards();
    EXPECT_EQ(display.messages.size(), 1u);
    EXPECT_EQ(table.LeftCard(), card("3c"));
    EXPECT_EQ(table.RightCard(), card("4c"));
    EXPECT_EQ(table.TurnStatus(), TurnState::Cleared);
}

// While the player is stuck the watch plays for the computer on every tick, one card a tick.
TEST_F(TableWatchTest, PlaysOneCardPerTickWhileThePlayerIsStuck)
{
    setUp("red=2h/4h5h/-/-/- blue=Qh/Qd/Qs/Kh/Kd left=3c");

    table.WatchTable(); // the 2 and the 4 are both a rank from the 3: the higher slot plays
    EXPECT_EQ(table.LeftCard(), card("4h"));
    EXPECT_EQ(field("red"), "2h/5h/-/-/-");
    table.WatchTable();
    EXPECT_EQ(table.LeftCard(), card("5h"));
    EXPECT_EQ(table.LeftCount(), 2);
    EXPECT_EQ(field("red"), "2h/-/-/-/-");
    table.WatchTable(); // the 2 is three from the 5: nobody can play
    EXPECT_EQ(table.LeftCount(), 2);
    EXPECT_EQ(field("left"), "3c4h5h");
    EXPECT_EQ(table.TurnStatus(), TurnState::Spit);
}
