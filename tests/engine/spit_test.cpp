#include "table_fixture.h"
#include "table_invariants.h"

#include <sstream>
#include <string>

namespace {

using Int16 = CardTable::Int16;
using Cells = std::array<Int16, CardTable::kCells>;

struct Card {
    Int16 value = 0;
    Int16 suit = 0;
};

// "6/3" -> 6 of suit 3.
Card readCard(const std::string &text)
{
    const auto slash = text.find('/');
    return {static_cast<Int16>(std::stoi(text.substr(0, slash))),
            static_cast<Int16>(std::stoi(text.substr(slash + 1)))};
}

std::string cardText(Int16 value, Int16 suit)
{
    return std::to_string(value) + "/" + std::to_string(suit);
}

// A pile's history, oldest first ("2/1 6/3 9/0"), with its newest card on top and in the picture.
void layPile(CardTable &table, RecordingDisplay &display, Pile pile, const std::string &cards)
{
    Cells &stack = pile == Pile::Left ? table.LeftStack : table.RightStack;
    Cells &stackSuit = pile == Pile::Left ? table.LeftStackSuit : table.RightStackSuit;
    stack.fill(0);
    stackSuit.fill(0);
    std::istringstream in(cards);
    std::string text;
    Card top;
    for (std::size_t cell = 0; in >> text; ++cell) {
        top = readCard(text);
        stack[cell] = top.value;
        stackSuit[cell] = top.suit;
    }
    (pile == Pile::Left ? table.LeftCard : table.RightCard) = top.value;
    (pile == Pile::Left ? table.LeftSuit : table.RightSuit) = top.suit;
    (pile == Pile::Left ? display.leftImage : display.rightImage) =
        top.value == 0 ? kNoFace : FaceIndex(top.value, top.suit);
}

// A draw pile from cell 0, "5/0 9/3"; every later cell empty.
void layDeck(CardTable &table, Side side, const std::string &cards)
{
    auto &deck = side == Side::Red ? table.RedDeck : table.BlueDeck;
    Cells &deckSuit = side == Side::Red ? table.RedDeckSuit : table.BlueDeckSuit;
    for (std::size_t cell = 0; cell < 52; ++cell) {
        deck[cell] = "0";
        deckSuit[cell] = 0;
    }
    std::istringstream in(cards);
    std::string text;
    for (std::size_t cell = 0; in >> text; ++cell) {
        const Card card = readCard(text);
        deck[cell] = TextCell::number(card.value);
        deckSuit[cell] = card.suit;
    }
}

// Cells 0 up to the last one that holds anything, value/suit.
std::string cellsText(const std::array<TextCell, CardTable::kCells> *values, const Cells *numbers,
                      const Cells &suits, int cells)
{
    int last = cells - 1;
    const auto value = [&](int cell) {
        const auto i = static_cast<std::size_t>(cell);
        return static_cast<Int16>(values ? cellValue((*values)[i]) : (*numbers)[i]);
    };
    while (last >= 0 && value(last) == 0 && suits[static_cast<std::size_t>(last)] == 0)
        --last;
    std::string out;
    for (int cell = 0; cell <= last; ++cell)
        out += (cell > 0 ? " " : "") + cardText(value(cell), suits[static_cast<std::size_t>(cell)]);
    return out;
}

std::string drawPile(const CardTable &table, Side side)
{
    return side == Side::Red ? cellsText(&table.RedDeck, nullptr, table.RedDeckSuit, 52)
                             : cellsText(&table.BlueDeck, nullptr, table.BlueDeckSuit, 52);
}

std::string history(const CardTable &table, Pile pile)
{
    return pile == Pile::Left
        ? cellsText(nullptr, &table.LeftStack, table.LeftStackSuit, CardTable::kCells)
        : cellsText(nullptr, &table.RightStack, table.RightStackSuit, CardTable::kCells);
}

int entries(const std::string &cards)
{
    std::istringstream in(cards);
    std::string text;
    int n = 0;
    while (in >> text)
        ++n;
    return n;
}

} // namespace

class SpitTest : public TableTest {
protected:
    void SetUp() override { clearTable(); }
};

// The four cases by which draw piles hold cards: feeding, recycling from the bottom, and the spit
// that moves nothing. The Spit button and a click on the stack run the same operation: pressed
// with the button shown or clicked on the stack with the button hidden, a spit ends in the same
// state.
TEST_F(SpitTest, FeedsFromTheDrawPilesOrTurnsThePilesOver)
{
    struct Case {
        const char *name;
        const char *redDeck, *blueDeck; // draw piles, value/suit from cell 0
        const char *left, *right; // pile histories, oldest first
        const char *redAfter, *blueAfter;
        const char *leftAfter, *rightAfter;
        bool leftFed, rightFed; // a draw-pile card came onto the pile: counted, a picture hidden
    };
    const Case cases[] = {
        {"both draw piles", "5/0 9/3", "3/1 4/2", "7/2", "11/0", "9/3", "4/2", "7/2 5/0",
         "11/0 3/1", true, true},
        {"the first spit of a round", "5/0", "3/1", "", "", "", "", "5/0", "3/1", true, true},
        {"only the player's draw pile", "", "3/1 4/2", "2/1 6/3 9/0", "10/2", "", "4/2",
         "6/3 9/0 2/1", "10/2 3/1", false, true},
        {"only the player's, the left pile one card", "", "3/1", "8/1", "", "", "", "8/1 8/1",
         "3/1", false, true},
        {"only the player's, the left pile empty", "", "3/1", "", "10/2", "", "", "", "10/2 3/1",
         false, true},
        {"only the computer's draw pile", "5/0 1/1", "", "4/3", "2/1 6/3 9/0", "1/1", "", "4/3 5/0",
         "6/3 9/0 2/1", true, false},
        {"only the computer's, the right pile one card", "5/0", "", "", "4/2", "", "", "5/0",
         "4/2 4/2", true, false},
        {"neither, the left pile of three", "", "", "2/1 6/3 9/0", "10/2", "", "", "6/3 9/0 2/1",
         "10/2", false, false},
        {"neither, the right pile of three", "", "", "10/2", "2/1 6/3 9/0", "", "", "10/2",
         "6/3 9/0 2/1", false, false},
        {"neither, the left pile empty", "", "", "", "3/0 4/1", "", "", "", "4/1 3/0", false,
         false},
        {"neither, a pile whose card repeats", "", "", "8/1 8/1", "", "", "", "8/1 8/1", "", false,
         false},
        {"neither, one card on the left", "", "", "5/3", "", "", "", "5/3", "", false, false},
        {"neither, one card on each", "", "", "5/3", "12/0", "", "", "5/3", "12/0", false, false},
        {"neither, both piles empty", "", "", "", "", "", "", "", "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        layDeck(table, Side::Red, c.redDeck);
        layDeck(table, Side::Blue, c.blueDeck);
        layPile(table, display, Pile::Left, c.left);
        layPile(table, display, Pile::Right, c.right);
        table.LeftCount = static_cast<Int16>(entries(c.left));
        table.RightCount = static_cast<Int16>(entries(c.right));
        display.captions[Label::lscorex] = plainNumber(table.LeftCount);
        display.captions[Label::rscorex] = plainNumber(table.RightCount);
        table.TurnStatus = "SPIT!";
        table.SkipNextMove = 0;
        display.timer1 = display.timer2 = false;
        for (RecordingDisplay::Stack *stack : {&display.redStack, &display.blueStack}) {
            stack->visible.fill(false);
            for (std::size_t i = 2; i < 20; ++i)
                stack->visible[i] = true;
        }
        const CardTable before = table;

        // The same table on a second window, whose Spit button is hidden: a click on the stack.
        RecordingDisplay stackDisplay = display;
        CardTable stackTable {stackDisplay, random, clock};
        copyTableFields(stackTable, table);
        display.spitButtonVisible = true;
        stackDisplay.spitButtonVisible = false;

        table.SpitCards();
        stackTable.SpitCards();

        EXPECT_EQ(tableDifferences(table, stackTable), "");
        EXPECT_EQ(displayDifferences(display, stackDisplay), "");

        EXPECT_EQ(drawPile(table, Side::Red), c.redAfter);
        EXPECT_EQ(drawPile(table, Side::Blue), c.blueAfter);
        EXPECT_EQ(history(table, Pile::Left), c.leftAfter);
        EXPECT_EQ(history(table, Pile::Right), c.rightAfter);
        // The top card is the newest of the history, value and suit, and its picture shows it.
        for (const Pile pile : {Pile::Left, Pile::Right}) {
            const std::string after = pile == Pile::Left ? c.leftAfter : c.rightAfter;
            const Card top = after.empty() ? Card {} : readCard(after.substr(after.rfind(' ') + 1));
            const bool left = pile == Pile::Left;
            EXPECT_EQ(cardText(left ? table.LeftCard : table.RightCard,
                               left ? table.LeftSuit : table.RightSuit),
                      cardText(top.value, top.suit))
                << (left ? "left" : "right") << " top card";
            EXPECT_EQ(left ? display.leftImage : display.rightImage,
                      top.value == 0 ? kNoFace : FaceIndex(top.value, top.suit))
                << (left ? "FlumoLeftImage" : "FlumoRightImage");
        }
        // Only a card from a draw pile is counted; a recycled card was counted when it came.
        EXPECT_EQ(table.LeftCount, before.LeftCount + (c.leftFed ? 1 : 0));
        EXPECT_EQ(table.RightCount, before.RightCount + (c.rightFed ? 1 : 0));
        EXPECT_EQ(display.caption(Label::lscorex), plainNumber(table.LeftCount));
        EXPECT_EQ(display.caption(Label::rscorex), plainNumber(table.RightCount));
        // The computer's stack loses a picture for each card of its draw pile, the player's too.
        EXPECT_EQ(display.redStack.visible[2], !c.leftFed);
        EXPECT_EQ(display.visibleStackPictures(Side::Red), c.leftFed ? 17 : 18);
        EXPECT_EQ(display.blueStack.visible[2], !c.rightFed);
        EXPECT_EQ(display.visibleStackPictures(Side::Blue), c.rightFed ? 17 : 18);
        EXPECT_EQ(table.TurnStatus, c.leftFed || c.rightFed ? "0" : "SPIT!");
        // Every spit that is not refused, even one that moves nothing: the button goes, the
        // timers run and the computer skips its next tick.
        EXPECT_FALSE(display.spitButtonVisible);
        EXPECT_TRUE(display.timer1);
        EXPECT_TRUE(display.timer2);
        EXPECT_EQ(table.SkipNextMove, 1);
        EXPECT_TRUE(display.messages.empty());
        EXPECT_EQ(tableDifferences(table, before).find("Layout"), std::string::npos);
    }
}

// While the watch has found a move, a spit shows "You have a move." and changes nothing else;
// the Spit button is hidden all the same.
TEST_F(SpitTest, RefusedWhileThePlayerHasAMove)
{
    struct Case {
        Int16 skipNextMove;
        bool timersOn;
    };
    for (const Case &c : {Case {0, false}, Case {1, true}, Case {0, true}}) {
        SCOPED_TRACE(testing::Message() << "SkipNextMove " << c.skipNextMove << ", timers "
                                        << (c.timersOn ? "on" : "off"));
        layDeck(table, Side::Red, "5/0 9/3");
        layDeck(table, Side::Blue, "3/1");
        layPile(table, display, Pile::Left, "7/2");
        layPile(table, display, Pile::Right, "");
        fillSlots(Side::Blue, "6");
        table.TurnStatus = "move";
        table.SkipNextMove = c.skipNextMove;
        display.timer1 = display.timer2 = c.timersOn;
        display.spitButtonVisible = true;
        display.messages.clear();
        const CardTable before = table;
        RecordingDisplay expected = display;
        expected.spitButtonVisible = false;
        expected.messages.push_back("You have a move.");

        table.SpitCards();

        EXPECT_EQ(tableDifferences(table, before), "");
        EXPECT_EQ(displayDifferences(display, expected), "");
    }
}

TEST_F(SpitTest, LastCardOfADrawPileLeadsToTheOneSidedCase)
{
    layDeck(table, Side::Red, "5/0");
    layDeck(table, Side::Blue, "3/1 4/2");

    table.SpitCards();
    EXPECT_EQ(table.RedDeck[0], "0");
    EXPECT_EQ(table.RedDeckSuit[0], 0);
    EXPECT_EQ(history(table, Pile::Left), "5/0");

    table.SpitCards(); // the left pile of one card turns over onto itself, the right pile is fed
    EXPECT_EQ(history(table, Pile::Left), "5/0 5/0");
    EXPECT_EQ(history(table, Pile::Right), "3/1 4/2");
    EXPECT_EQ(table.LeftCount, 1);
    EXPECT_EQ(table.RightCount, 2);

    table.SpitCards(); // neither draw pile: both piles turn over together
    EXPECT_EQ(history(table, Pile::Left), "5/0 5/0");
    EXPECT_EQ(history(table, Pile::Right), "4/2 3/1");
    EXPECT_EQ(table.LeftCard, 5);
    EXPECT_EQ(table.RightCard, 3);
}

// The first spit of a dealt round: a card on each pile, both counters "1", each draw pile one card
// shorter and each stack one picture fewer, from the top of the computer's stack and the bottom of
// the player's.
TEST_F(SpitTest, FirstSpitAfterTheDeal)
{
    random.numbers = {0.61, 0.07, 0.93, 0.35, 0.48, 0.22, 0.79};
    table.StartGame();
    const CardTable dealt = table;

    table.SpitCards();

    EXPECT_EQ(table.LeftCard, cellValue(dealt.RedDeck[0]));
    EXPECT_EQ(table.LeftSuit, dealt.RedDeckSuit[0]);
    EXPECT_EQ(table.RightCard, cellValue(dealt.BlueDeck[0]));
    EXPECT_EQ(table.RightSuit, dealt.BlueDeckSuit[0]);
    EXPECT_EQ(display.caption(Label::lscorex), "1");
    EXPECT_EQ(display.caption(Label::rscorex), "1");
    for (std::size_t cell = 0; cell < 10; ++cell) {
        EXPECT_EQ(table.RedDeck[cell], dealt.RedDeck[cell + 1]) << "cell " << cell;
        EXPECT_EQ(table.BlueDeckSuit[cell], dealt.BlueDeckSuit[cell + 1]) << "cell " << cell;
    }
    EXPECT_EQ(table.RedDeck[10], "0");
    EXPECT_EQ(table.BlueDeck[10], "0");
    EXPECT_FALSE(display.redStack.visible[0]);
    EXPECT_FALSE(display.blueStack.visible[0]);
    EXPECT_EQ(display.visibleStackPictures(Side::Red), 25);
    EXPECT_EQ(display.visibleStackPictures(Side::Blue), 25);
    EXPECT_EQ(checkTableInvariants(table, display), std::vector<std::string>());
}
