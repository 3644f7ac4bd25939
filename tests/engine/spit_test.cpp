#include "table_fixture.h"

#include <sstream>
#include <string>

namespace {

// Everything a window was told, one element a line, so that two windows compare as text.
std::string windowText(const RecordingDisplay &d)
{
    std::ostringstream out;
    for (const Side side : {Side::Red, Side::Blue}) {
        out << (side == Side::Red ? "RedImage" : "BlueImage");
        for (const Face face : side == Side::Red ? d.redImage : d.blueImage)
            out << ' ' << face;
        const RecordingDisplay::DrawPileShown &pile = d.drawPile(side);
        out << "\n"
            << (side == Side::Red ? "RDeckImage " : "BDeckImage ") << pile.shown << '/'
            << pile.dealt << "\n";
    }
    out << "centre " << d.leftImage << ' ' << d.rightImage << "\ncounters " << d.leftCount << ' '
        << d.rightCount << "\nlevel " << d.level << ' ' << d.interval << "\ntotals ";
    if (d.totals)
        out << d.totals->first << ' ' << d.totals->second;
    out << "\nSpit button " << d.spitButtonVisible << "\ntimers " << d.timer1 << ' ' << d.timer2
        << ' ' << d.timer1Interval << "\nmessages";
    for (const std::string &message : d.messages)
        out << " [" << message << ']';
    out << "\ncatch-ups " << d.catchUps << "\nended " << d.ended << "\n";
    return out.str();
}

// The cards of a pile's or a draw pile's field: "7c5d" holds 2, "-" none.
int cardsIn(const std::string &cards)
{
    return cards == "-" ? 0 : static_cast<int>(cards.size() / 2);
}

} // namespace

using SpitTest = TableTest;

// The four cases by which draw piles hold cards: feeding, recycling from the bottom, and the spit
// that moves nothing. The Spit button and a click on the stack run the same operation: pressed
// with the button shown or clicked on the stack with the button hidden, a spit ends in the same
// state.
TEST_F(SpitTest, FeedsFromTheDrawPilesOrTurnsThePilesOver)
{
    struct Case {
        const char *name;
        const char *redDeck, *blueDeck; // draw piles, the next card first
        const char *left, *right; // pile histories, oldest first
        const char *redAfter, *blueAfter;
        const char *leftAfter, *rightAfter;
        bool leftFed, rightFed; // a draw-pile card came onto the pile: counted, a back taken away
    };
    const Case cases[] = {
        {"both draw piles", "5d9s", "3h4c", "7c", "Jd", "9s", "4c", "7c5d", "Jd3h", true, true},
        {"the first spit of a round", "5d", "3h", "-", "-", "-", "-", "5d", "3h", true, true},
        {"only the player's draw pile", "-", "3h4c", "2h6s9d", "Tc", "-", "4c", "6s9d2h", "Tc3h",
         false, true},
        {"only the player's, the left pile one card", "-", "3h", "8h", "-", "-", "-", "8h8h", "3h",
         false, true},
        {"only the player's, the left pile empty", "-", "3h", "-", "Tc", "-", "-", "-", "Tc3h",
         false, true},
        {"only the computer's draw pile", "5dAh", "-", "4s", "2h6s9d", "Ah", "-", "4s5d", "6s9d2h",
         true, false},
        {"only the computer's, the right pile one card", "5d", "-", "-", "4c", "-", "-", "5d",
         "4c4c", true, false},
        {"neither, the left pile of three", "-", "-", "2h6s9d", "Tc", "-", "-", "6s9d2h", "Tc",
         false, false},
        {"neither, the right pile of three", "-", "-", "Tc", "2h6s9d", "-", "-", "Tc", "6s9d2h",
         false, false},
        {"neither, the left pile empty", "-", "-", "-", "3d4h", "-", "-", "-", "4h3d", false,
         false},
        {"neither, a pile whose card repeats", "-", "-", "8h8h", "-", "-", "-", "8h8h", "-", false,
         false},
        {"neither, one card on the left", "-", "-", "5s", "-", "-", "-", "5s", "-", false, false},
        {"neither, one card on each", "-", "-", "5s", "Qd", "-", "-", "5s", "Qd", false, false},
        {"neither, both piles empty", "-", "-", "-", "-", "-", "-", "-", "-", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pile has counted the cards of its history; each stack shows 18 of its 20 backs.
        const int leftCount = cardsIn(c.left);
        const int rightCount = cardsIn(c.right);
        const std::string line = std::string("red=Kd/-/2c5c/-/- blue=-/9c/-/-/Js reddeck=")
            + c.redDeck + " bluedeck=" + c.blueDeck + " redbacks=18/20 bluebacks=18/20 left="
            + c.left + " right=" + c.right + " counts=" + std::to_string(leftCount) + ","
            + std::to_string(rightCount) + " me=26 you=26 level=7 turn=spit skip=0";
        setUp(line);
        display.timer1 = display.timer2 = false;
        display.spitButtonVisible = true;

        // The same table on a second window, whose Spit button is hidden: a click on the stack.
        RecordingDisplay stackDisplay;
        CardTable stackTable {stackDisplay, random, clock};
        ASSERT_FALSE(stackTable.setUp(line));
        stackDisplay.spitButtonVisible = false;

        table.SpitCards();
        stackTable.SpitCards();

        EXPECT_EQ(table.notation(), stackTable.notation());
        EXPECT_EQ(windowText(display), windowText(stackDisplay));

        EXPECT_EQ(field("reddeck"), c.redAfter);
        EXPECT_EQ(field("bluedeck"), c.blueAfter);
        // A pile's field is its history alone only while its top card is the newest of it.
        EXPECT_EQ(field("left"), c.leftAfter);
        EXPECT_EQ(field("right"), c.rightAfter);
        for (const Pile pile : {Pile::Left, Pile::Right}) {
            const bool left = pile == Pile::Left;
            const std::string after = left ? c.leftAfter : c.rightAfter;
            const Card top = after == "-" ? Card() : card(after.substr(after.size() - 2));
            EXPECT_EQ(table.centrePile(pile).top(), top) << (left ? "left" : "right") << " top";
            EXPECT_EQ(left ? display.leftImage : display.rightImage, top.face())
                << (left ? "FlumoLeftImage" : "FlumoRightImage");
        }
        // Only a card from a draw pile is counted; a recycled card was counted when it came.
        EXPECT_EQ(table.LeftCount(), leftCount + (c.leftFed ? 1 : 0));
        EXPECT_EQ(table.RightCount(), rightCount + (c.rightFed ? 1 : 0));
        EXPECT_EQ(display.leftCount, table.LeftCount());
        EXPECT_EQ(display.rightCount, table.RightCount());
        // The computer's stack loses a back for each card of its draw pile, the player's too.
        EXPECT_EQ(field("redbacks"), c.leftFed ? "17/20" : "18/20");
        EXPECT_EQ(field("bluebacks"), c.rightFed ? "17/20" : "18/20");
        EXPECT_EQ(display.redPile.dealt, 20);
        EXPECT_EQ(display.redPile.shown, c.leftFed ? 17 : 18);
        EXPECT_EQ(display.bluePile.dealt, 20);
        EXPECT_EQ(display.bluePile.shown, c.rightFed ? 17 : 18);
        EXPECT_EQ(table.TurnStatus(),
                  c.leftFed || c.rightFed ? TurnState::Cleared : TurnState::Spit);
        // Every spit that is not refused, even one that moves nothing: the button goes, the
        // timers run and the computer skips its next tick.
        EXPECT_FALSE(display.spitButtonVisible);
        EXPECT_TRUE(display.timer1);
        EXPECT_TRUE(display.timer2);
        EXPECT_TRUE(table.SkipNextMove());
        EXPECT_TRUE(display.messages.empty());
        EXPECT_EQ(field("red"), fieldOf(line, "red"));
        EXPECT_EQ(field("blue"), fieldOf(line, "blue"));
        EXPECT_EQ(table.MeCount(), 26);
        EXPECT_EQ(table.YouCount(), 26);
        EXPECT_EQ(table.Level(), 7);
    }
}

// While the watch has found a move, a spit shows "You have a move." and changes nothing else;
// the Spit button is hidden all the same.
TEST_F(SpitTest, RefusedWhileThePlayerHasAMove)
{
    struct Case {
        bool skipNextMove;
        bool timersOn;
    };
    for (const Case &c : {Case {false, false}, Case {true, true}, Case {false, true}}) {
        SCOPED_TRACE(testing::Message() << "SkipNextMove " << c.skipNextMove << ", timers "
                                        << (c.timersOn ? "on" : "off"));
        setUp(std::string("red=Kd/-/-/-/- blue=6h/-/-/-/- reddeck=5d9s bluedeck=3h "
                          "redbacks=2/2 bluebacks=1/1 left=7c right=- counts=1,0 me=26 you=26 "
                          "level=7 turn=move skip=")
              + (c.skipNextMove ? "1" : "0"));
        display.timer1 = display.timer2 = c.timersOn;
        display.spitButtonVisible = true;
        display.messages.clear();
        const std::string before = table.notation();
        RecordingDisplay expected = display;
        expected.spitButtonVisible = false;
        expected.messages.push_back("You have a move.");

        table.SpitCards();

        EXPECT_EQ(table.notation(), before);
        EXPECT_EQ(windowText(display), windowText(expected));
    }
}

TEST_F(SpitTest, LastCardOfADrawPileLeadsToTheOneSidedCase)
{
    setUp("reddeck=5d bluedeck=3h4c");

    table.SpitCards();
    EXPECT_EQ(field("reddeck"), "-");
    EXPECT_TRUE(table.RedDeck().empty());
    EXPECT_EQ(field("left"), "5d");

    table.SpitCards(); // the left pile of one card turns over onto itself, the right pile is fed
    EXPECT_EQ(field("left"), "5d5d");
    EXPECT_EQ(field("right"), "3h4c");
    EXPECT_EQ(table.LeftCount(), 1);
    EXPECT_EQ(table.RightCount(), 2);

    table.SpitCards(); // neither draw pile: both piles turn over together
    EXPECT_EQ(field("left"), "5d5d");
    EXPECT_EQ(field("right"), "4c3h");
    EXPECT_EQ(table.LeftCard(), card("5d"));
    EXPECT_EQ(table.RightCard(), card("3h"));
}

// The first spit of a dealt round: a card on each pile, both counters 1, each draw pile one card
// shorter and each stack one back fewer.
TEST_F(SpitTest, FirstSpitAfterTheDeal)
{
    random.numbers = {0.61, 0.07, 0.93, 0.35, 0.48, 0.22, 0.79};
    table.StartGame();
    const CardTable dealt = table;
    const std::string dealtLine = table.notation();
    ASSERT_EQ(dealt.RedDeck().size(), 11);
    ASSERT_EQ(dealt.BlueDeck().size(), 11);

    table.SpitCards();

    EXPECT_EQ(table.LeftCard(), dealt.RedDeck().top());
    EXPECT_EQ(table.RightCard(), dealt.BlueDeck().top());
    EXPECT_EQ(field("left"), cardText(dealt.RedDeck().top()));
    EXPECT_EQ(field("right"), cardText(dealt.BlueDeck().top()));
    EXPECT_EQ(display.leftImage, dealt.RedDeck().top().face());
    EXPECT_EQ(display.rightImage, dealt.BlueDeck().top().face());
    EXPECT_EQ(field("counts"), "1,1");
    EXPECT_EQ(display.leftCount, 1);
    EXPECT_EQ(display.rightCount, 1);
    EXPECT_EQ(field("reddeck"), fieldOf(dealtLine, "reddeck").substr(2));
    EXPECT_EQ(field("bluedeck"), fieldOf(dealtLine, "bluedeck").substr(2));
    EXPECT_EQ(table.RedDeck().size(), 10);
    EXPECT_EQ(table.BlueDeck().size(), 10);
    EXPECT_EQ(field("redbacks"), "25/26");
    EXPECT_EQ(field("bluebacks"), "25/26");
    EXPECT_EQ(display.redPile.dealt, 26);
    EXPECT_EQ(display.redPile.shown, 25);
    EXPECT_EQ(display.bluePile.dealt, 26);
    EXPECT_EQ(display.bluePile.shown, 25);
    EXPECT_EQ(field("red"), fieldOf(dealtLine, "red"));
    EXPECT_EQ(field("blue"), fieldOf(dealtLine, "blue"));
    // Every card of the deck is still on the table: in a tableau, a draw pile or counted.
    EXPECT_EQ(table.RedLayout().cardCount() + table.BlueLayout().cardCount()
                  + table.RedDeck().size() + table.BlueDeck().size() + table.LeftCount()
                  + table.RightCount(),
              52);
}
