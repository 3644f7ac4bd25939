#include "recording_display.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What the window showed while a message was open.
struct Shown {
    std::string text;
    int leftCount = 0, rightCount = 0; // the counters lscorex and rscorex
    Face leftImage = kNoFace, rightImage = kNoFace;
    Card leftCard, rightCard;
    int level = 0;
    std::size_t drawn = 0; // random numbers taken so far: a deal takes 400
    bool ended = false; // the program had already been told to end
};

// A window whose message box looks at the table while it is open.
class SnapshotDisplay : public RecordingDisplay {
public:
    const CardTable *table = nullptr;
    const ScriptedRandom *random = nullptr;
    std::vector<Shown> shown;

    void showMessage(std::string_view text) override
    {
        RecordingDisplay::showMessage(text);
        shown.push_back({std::string(text), leftCount, rightCount, leftImage, rightImage,
                         table->LeftCard(), table->RightCard(), table->Level(), random->drawn,
                         ended});
    }
};

} // namespace

class RoundEndTest : public ::testing::Test {
protected:
    SnapshotDisplay display;
    ScriptedRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};

    // A window as it is created; the cases below lay their tables on it afresh.
    void SetUp() override
    {
        static_cast<RecordingDisplay &>(display) = RecordingDisplay();
        display.shown.clear();
        display.table = &table;
        display.random = &random;
        random = ScriptedRandom();
        nextCard_ = 0;
    }

    void TearDown() override
    {
        if (HasFailure())
            std::cout << "  the table: " << table.notation() << "\n";
    }

    // Lays the table out from its line; a fault in the line fails the test.
    void setUp(std::string_view line)
    {
        const std::optional<NotationError> error = table.setUp(line);
        ASSERT_FALSE(error) << "at " << error->position << ": " << error->reason << "\n  " << line;
    }

    // A side's tableau and draw-pile fields: cards in its first tableau slots, in slot order as a
    // deal puts them, and in its draw pile; every card is a different one.
    std::string hold(Side side, int tableauCards, int drawCards)
    {
        Tableau tableau;
        for (int slot = 0; slot < tableauCards; ++slot)
            tableau[slot] = nextCard();
        std::string deck;
        for (int n = 0; n < drawCards; ++n)
            deck += cardText(nextCard());
        const std::string name = side == Side::Red ? "red" : "blue";
        return name + "=" + tableauText(tableau) + " " + name
            + "deck=" + (deck.empty() ? "-" : deck);
    }

    // The round's centre piles: their counts, and the last top cards, the 9c and the 4h, still in
    // view.
    static std::string centre(int leftCount, int rightCount)
    {
        return "left=9c right=4h counts=" + std::to_string(leftCount) + ","
            + std::to_string(rightCount);
    }

    int cardsHeld(Side side) const
    {
        return table.layout(side).cardCount() + table.deck(side).size();
    }

private:
    // The deck suit by suit, with the centre's 9c and 4h last: a table that holds them on its
    // piles holds every other card once at most.
    Card nextCard()
    {
        static const std::vector<Card> order = [] {
            const Card centreCards[] = {Card(9, Suit::Clubs), Card(4, Suit::Hearts)};
            std::vector<Card> cards;
            for (int n = 0; n < 52; ++n) {
                const Card card(n % 13 + 1, static_cast<Suit>(n / 13));
                if (card != centreCards[0] && card != centreCards[1])
                    cards.push_back(card);
            }
            cards.insert(cards.end(), std::begin(centreCards), std::end(centreCards));
            return cards;
        }();
        return order[static_cast<std::size_t>(nextCard_++ % 52)];
    }

    int nextCard_ = 0;
};

TEST_F(RoundEndTest, GetTotalsCountsTableauSlotsAndDrawPileCards)
{
    struct Case {
        int blueTableau, blueDraw, redTableau, redDraw;
    };
    for (const Case &c :
         {Case {15, 11, 15, 11}, Case {0, 4, 6, 32}, Case {1, 0, 15, 36}, Case {12, 0, 0, 25}}) {
        SCOPED_TRACE(testing::Message() << c.blueTableau << "+" << c.blueDraw << " and "
                                        << c.redTableau << "+" << c.redDraw);
        SetUp();
        setUp(hold(Side::Blue, c.blueTableau, c.blueDraw) + " "
              + hold(Side::Red, c.redTableau, c.redDraw));
        const std::string before = table.notation();

        table.GetTotals();

        EXPECT_EQ(table.BlueLayoutCount(), c.blueTableau);
        EXPECT_EQ(table.RedLayoutCount(), c.redTableau);
        EXPECT_EQ(table.BlueTotal(), c.blueDraw);
        EXPECT_EQ(table.RedTotal(), c.redDraw);
        EXPECT_EQ(display.totals, std::make_pair(c.redDraw, c.blueDraw)) << "RedTotal, BlueTotal";
        EXPECT_EQ(table.notation(), before) << "counting moves no card";
    }
}

TEST_F(RoundEndTest, GetTotalsOnAFreshDeal)
{
    random.numbers = {0.3, 0.8, 0.1, 0.65, 0.45};
    setUp("me=26 you=26");
    table.DealCards();
    table.GetTotals();
    EXPECT_EQ(table.BlueLayoutCount(), 15);
    EXPECT_EQ(table.RedLayoutCount(), 15);
    EXPECT_EQ(table.RedTotal(), 11);
    EXPECT_EQ(table.BlueTotal(), 11);
    EXPECT_EQ(display.totals, std::make_pair(11, 11));
}

// The share-out, its messages, what the window shows while a message is open, and what follows:
// the next deal by the new counts or by 26 after a level message, or the end of the program.
TEST_F(RoundEndTest, SharesOutThePilesAndDealsTheNextRound)
{
    struct Case {
        const char *name;
        Side cleared;
        int level;
        int blueTableau, blueDraw, redTableau, redDraw, left, right; // the cards at the end
        const char *message; // the first one
        int youCount, meCount; // afterwards
        bool clearedFirst; // counters 0 and top cards taken off before the message
        int levelAfter, intervalAfter;
        int dealtToComputer; // 0: "Game Over" follows, and the program ends with no deal
    };
    const Case cases[] = {
        // The player cleared and takes the smaller pile; on equal piles the right one.
        {"left smaller", Side::Blue, 7, 0, 4, 6, 32, 3, 7, "You:  7 Me:  45", 7, 45, true, 7, 800,
         45},
        {"right smaller", Side::Blue, 7, 0, 5, 10, 20, 9, 8, "You:  13 Me:  39", 13, 39, true, 7,
         800, 39},
        {"equal piles", Side::Blue, 7, 0, 2, 15, 15, 10, 10, "You:  12 Me:  40", 12, 40, true, 7,
         800, 40},
        {"the player left with nothing", Side::Blue, 7, 0, 0, 15, 20, 0, 17, "You Win level  7!",
         26, 26, false, 8, 700, 26},
        {"the player left with nothing at level 12", Side::Blue, 12, 0, 0, 9, 26, 17, 0,
         "You Win level  12!", 26, 26, false, 13, 200, 26},
        {"the computer left with nothing", Side::Blue, 7, 0, 5, 0, 0, 0, 0, "Me Win level  7!", 26,
         26, false, 8, 700, 26},
        // The computer cleared and takes the smaller pile; on equal piles the left one.
        {"left smaller", Side::Red, 7, 10, 27, 0, 5, 3, 7, "Me:  8 You:  44", 44, 8, true, 7, 800,
         8},
        {"right smaller", Side::Red, 7, 12, 20, 0, 3, 9, 8, "Me:  11 You:  41", 41, 11, true, 7,
         800, 11},
        {"equal piles", Side::Red, 9, 15, 26, 0, 1, 5, 5, "Me:  6 You:  46", 46, 6, true, 9, 600,
         6},
        {"the computer left with nothing", Side::Red, 7, 15, 22, 0, 0, 0, 15, "Me:  0 You:  52", 52,
         0, true, 7, 800, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.cleared == Side::Blue ? "the player" : "the computer")
                                        << " cleared: " << c.name);
        SetUp();
        // The level is raised to the one being played, as a deal raises it.
        setUp(hold(Side::Blue, c.blueTableau, c.blueDraw) + " "
              + hold(Side::Red, c.redTableau, c.redDraw) + " " + centre(c.left, c.right)
              + " level=" + std::to_string(c.level - 1));
        table.SetLevel();
        ASSERT_EQ(display.leftCount, c.left);
        ASSERT_EQ(display.rightCount, c.right);
        display.messages.clear();
        display.shown.clear();
        const std::string before = table.notation();

        c.cleared == Side::Blue ? table.EndRoundBlue() : table.EndRoundRed();

        std::vector<std::string> messages {c.message};
        if (c.dealtToComputer == 0)
            messages.push_back("Game Over");
        EXPECT_EQ(display.messages, messages);
        ASSERT_FALSE(display.shown.empty());
        const Shown &open = display.shown.front();
        EXPECT_EQ(open.level, c.level) << "the level message names the level just played";
        EXPECT_EQ(open.drawn, 0u) << "no deal before the message is closed";
        EXPECT_EQ(open.leftImage, Card(9, Suit::Clubs).face())
            << "the centre pictures keep the last cards";
        EXPECT_EQ(open.rightImage, Card(4, Suit::Hearts).face());
        if (c.clearedFirst) {
            EXPECT_EQ(open.leftCount, 0);
            EXPECT_EQ(open.rightCount, 0);
            EXPECT_EQ(open.leftCard, Card());
            EXPECT_EQ(open.rightCard, Card());
        } else {
            EXPECT_EQ(open.leftCount, c.left) << "the round's counts in view";
            EXPECT_EQ(open.rightCount, c.right);
        }
        EXPECT_EQ(display.totals, std::make_pair(c.redDraw, c.blueDraw)) << "RedTotal, BlueTotal";
        EXPECT_EQ(table.RedTotal(), c.redDraw);
        EXPECT_EQ(table.BlueTotal(), c.blueDraw);
        EXPECT_EQ(display.level, c.levelAfter) << "lblLevel";
        EXPECT_EQ(display.interval, c.intervalAfter) << "lblLevel";
        EXPECT_EQ(display.timer1Interval, c.intervalAfter);
        EXPECT_EQ(table.Level(), c.levelAfter);
        EXPECT_EQ(table.YouCount(), c.youCount);
        EXPECT_EQ(table.MeCount(), c.meCount);
        EXPECT_TRUE(random.seeds.empty()) << "the next round is dealt without a reseed";
        if (c.dealtToComputer == 0) {
            EXPECT_FALSE(display.shown.back().ended) << "\"Game Over\" is read before the end";
            EXPECT_TRUE(display.ended);
            EXPECT_EQ(random.drawn, 0u) << "no deal follows \"Game Over\"";
            for (const char *name : {"red", "blue", "reddeck", "bluedeck"})
                EXPECT_EQ(fieldOf(table.notation(), name), fieldOf(before, name)) << name;
            continue;
        }
        EXPECT_FALSE(display.ended);
        EXPECT_EQ(random.drawn, 400u) << "one deal";
        EXPECT_EQ(cardsHeld(Side::Red), c.dealtToComputer);
        EXPECT_EQ(cardsHeld(Side::Blue), 52 - c.dealtToComputer);
        EXPECT_EQ(display.redPile.dealt, c.dealtToComputer);
        EXPECT_EQ(display.redPile.shown, c.dealtToComputer);
        EXPECT_EQ(display.bluePile.dealt, 52 - c.dealtToComputer);
        EXPECT_EQ(display.bluePile.shown, 52 - c.dealtToComputer);
        EXPECT_EQ(display.leftCount, 0);
        EXPECT_EQ(display.rightCount, 0);
        EXPECT_EQ(table.LeftCount(), 0);
        EXPECT_EQ(table.RightCount(), 0);
        EXPECT_EQ(fieldOf(table.notation(), "left"), "-");
        EXPECT_EQ(fieldOf(table.notation(), "right"), "-");
        EXPECT_EQ(display.leftImage, kNoFace);
        EXPECT_EQ(display.rightImage, kNoFace);
    }
}

// The round ends only when a whole front row is empty, and the player's clear comes first.
TEST_F(RoundEndTest, WatchEndsTheRoundOfTheSideWhoseFrontRowIsEmpty)
{
    struct Case {
        const char *blue, *red; // the tableaus, front cards only
        const char *firstWords; // of the message; "" when the round goes on
    };
    const Case cases[] = {
        {"-/-/-/-/-", "-/-/-/-/-", "You: "}, // both at once: the player's round end
        {"-/-/-/-/-", "5s/-/-/-/-", "You: "}, // the player cleared
        {"2s/-/-/-/-", "-/-/-/-/-", "Me: "}, // the computer cleared
        {"-/-/-/-/2s", "-/-/-/-/-", "Me: "},
        {"-/-/7s/-/-", "-/-/-/6s/-", ""}, // one front card each: play goes on
        {"-/-/-/-/2s", "3s/-/-/-/-", ""},
        {"As/-/-/-/-", "-/-/-/-/Ks", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.blue << ", computer " << c.red);
        SetUp();
        // Both sides keep cards in their draw piles, so each round end deals again; none of them
        // is a spade, which the tableaus hold.
        const std::string blueDeck = fieldOf(hold(Side::Blue, 0, 18), "bluedeck");
        const std::string redDeck = fieldOf(hold(Side::Red, 0, 18), "reddeck");
        setUp(std::string("red=") + c.red + " blue=" + c.blue + " reddeck=" + redDeck
              + " bluedeck=" + blueDeck + " " + centre(6, 6) + " level=7");

        table.WatchTable();

        if (*c.firstWords == '\0') {
            EXPECT_TRUE(display.messages.empty());
            EXPECT_EQ(random.drawn, 0u);
        } else {
            ASSERT_EQ(display.messages.size(), 1u);
            EXPECT_EQ(display.messages[0].rfind(c.firstWords, 0), 0u) << display.messages[0];
            EXPECT_EQ(random.drawn, 400u);
        }
    }
}
