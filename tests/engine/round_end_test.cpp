#include "recording_display.h"
#include "table_fixture.h"
#include "table_invariants.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// What the window showed while a message was open.
struct Shown {
    std::string text;
    std::string lscorex, rscorex;
    Face leftImage = kNoFace, rightImage = kNoFace;
    int leftCard = 0, rightCard = 0;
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
        shown.push_back({std::string(text), caption(Label::lscorex), caption(Label::rscorex),
                         leftImage, rightImage, table->LeftCard, table->RightCard, table->Level,
                         random->drawn, ended});
    }
};

} // namespace

class RoundEndTest : public ::testing::Test {
protected:
    SnapshotDisplay display;
    ScriptedRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};

    // A table as the window creates it; the cases below lay their cards on it afresh.
    void SetUp() override
    {
        static_cast<RecordingDisplay &>(display) = RecordingDisplay();
        display.shown.clear();
        display.table = &table;
        display.random = &random;
        random = ScriptedRandom();
        const CardTable created {display, random, clock};
        copyTableFields(table, created);
        nextCard_ = 0;
        for (std::size_t i = 0; i < CardTable::kCells; ++i) {
            table.RedDeck[i] = table.BlueDeck[i] = "0";
            table.RedLayout[i] = table.BlueLayout[i] = "0";
            table.RedLayoutSuit[i] = table.BlueLayoutSuit[i] = "0";
        }
        table.Level = 6;
        table.SetLevel(); // level 7, as after the start
    }

    // Gives a side cards in its first tableau slots, in slot order as a deal does, and in its draw
    // pile; every card is a different one.
    void hold(Side side, int tableauCards, int drawCards)
    {
        auto &layout = side == Side::Red ? table.RedLayout : table.BlueLayout;
        auto &layoutSuit = side == Side::Red ? table.RedLayoutSuit : table.BlueLayoutSuit;
        auto &deck = side == Side::Red ? table.RedDeck : table.BlueDeck;
        auto &deckSuit = side == Side::Red ? table.RedDeckSuit : table.BlueDeckSuit;
        for (std::size_t slot = 0; slot < static_cast<std::size_t>(tableauCards); ++slot) {
            layout[slot] = TextCell::number(nextCard_ % 13 + 1);
            layoutSuit[slot] = TextCell::number(nextCard_ / 13 % 4);
            ++nextCard_;
        }
        for (std::size_t cell = 0; cell < static_cast<std::size_t>(drawCards); ++cell) {
            deck[cell] = TextCell::number(nextCard_ % 13 + 1);
            deckSuit[cell] = static_cast<CardTable::Int16>(nextCard_ / 13 % 4);
            ++nextCard_;
        }
    }

    // The round's centre piles: their counts, captions and the last top cards still in view.
    void centre(int leftCount, int rightCount)
    {
        table.LeftCount = static_cast<CardTable::Int16>(leftCount);
        table.RightCount = static_cast<CardTable::Int16>(rightCount);
        display.captions[Label::lscorex] = plainNumber(leftCount);
        display.captions[Label::rscorex] = plainNumber(rightCount);
        table.LeftCard = 9;
        table.LeftSuit = 2;
        table.RightCard = 4;
        table.RightSuit = 1;
        display.leftImage = FaceIndex(9, 2);
        display.rightImage = FaceIndex(4, 1);
    }

    int cardsHeld(Side side) const
    {
        const auto &layout = side == Side::Red ? table.RedLayout : table.BlueLayout;
        const auto &deck = side == Side::Red ? table.RedDeck : table.BlueDeck;
        int n = 0;
        for (std::size_t i = 0; i < 52; ++i)
            n += (i < CardTable::kSlots && cellValue(layout[i]) != 0) + (cellValue(deck[i]) != 0);
        return n;
    }

private:
    int nextCard_ = 0;
};

TEST_F(RoundEndTest, GetTotalsCountsTableauSlotsAndDrawPileCells)
{
    struct Case {
        int blueTableau, blueDraw, redTableau, redDraw;
    };
    for (const Case &c :
         {Case {15, 11, 15, 11}, Case {0, 4, 6, 32}, Case {1, 0, 15, 36}, Case {12, 0, 0, 25}}) {
        SCOPED_TRACE(testing::Message() << c.blueTableau << "+" << c.blueDraw << " and "
                                        << c.redTableau << "+" << c.redDraw);
        SetUp();
        hold(Side::Blue, c.blueTableau, c.blueDraw);
        hold(Side::Red, c.redTableau, c.redDraw);
        // Cells the rules never use hold no card that counts.
        table.RedDeck[52] = table.BlueDeck[52] = "7";
        table.RedLayout[15] = table.BlueLayout[20] = "7";

        table.GetTotals();

        EXPECT_EQ(table.BlueLayoutCount, c.blueTableau);
        EXPECT_EQ(table.RedLayoutCount, c.redTableau);
        EXPECT_EQ(display.caption(Label::BlueTotal), std::to_string(c.blueDraw));
        EXPECT_EQ(display.caption(Label::RedTotal), std::to_string(c.redDraw));
    }
}

TEST_F(RoundEndTest, GetTotalsOnAFreshDeal)
{
    random.numbers = {0.3, 0.8, 0.1, 0.65, 0.45};
    table.MeCount = 26;
    table.DealCards();
    table.GetTotals();
    EXPECT_EQ(table.BlueLayoutCount, 15);
    EXPECT_EQ(table.RedLayoutCount, 15);
    EXPECT_EQ(display.caption(Label::RedTotal), "11");
    EXPECT_EQ(display.caption(Label::BlueTotal), "11");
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
        bool clearedFirst; // counters "0" and top cards taken off before the message
        const char *levelLabel; // afterwards
        int dealtToComputer; // 0: "Game Over" follows, and the program ends with no deal
    };
    const Case cases[] = {
        // The player cleared and takes the smaller pile; on equal piles the right one.
        {"left smaller", Side::Blue, 7, 0, 4, 6, 32, 3, 7, "You:  7 Me:  45", 7, 45, true,
         " 7  800", 45},
        {"right smaller", Side::Blue, 7, 0, 5, 10, 20, 9, 8, "You:  13 Me:  39", 13, 39, true,
         " 7  800", 39},
        {"equal piles", Side::Blue, 7, 0, 2, 15, 15, 10, 10, "You:  12 Me:  40", 12, 40, true,
         " 7  800", 40},
        {"the player left with nothing", Side::Blue, 7, 0, 0, 15, 20, 0, 17, "You Win level  7!",
         26, 26, false, " 8  700", 26},
        {"the player left with nothing at level 12", Side::Blue, 12, 0, 0, 9, 26, 17, 0,
         "You Win level  12!", 26, 26, false, " 13  200", 26},
        {"the computer left with nothing", Side::Blue, 7, 0, 5, 0, 0, 0, 0, "Me Win level  7!", 26,
         26, false, " 8  700", 26},
        // The computer cleared and takes the smaller pile; on equal piles the left one.
        {"left smaller", Side::Red, 7, 10, 27, 0, 5, 3, 7, "Me:  8 You:  44", 44, 8, true,
         " 7  800", 8},
        {"right smaller", Side::Red, 7, 12, 20, 0, 3, 9, 8, "Me:  11 You:  41", 41, 11, true,
         " 7  800", 11},
        {"equal piles", Side::Red, 9, 15, 26, 0, 1, 5, 5, "Me:  6 You:  46", 46, 6, true, " 9  600",
         6},
        {"the computer left with nothing", Side::Red, 7, 15, 22, 0, 0, 0, 15, "Me:  0 You:  52", 52,
         0, true, " 7  800", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.cleared == Side::Blue ? "the player" : "the computer")
                                        << " cleared: " << c.name);
        SetUp();
        table.Level = static_cast<CardTable::Int16>(c.level - 1);
        table.SetLevel();
        hold(Side::Blue, c.blueTableau, c.blueDraw);
        hold(Side::Red, c.redTableau, c.redDraw);
        centre(c.left, c.right);
        display.messages.clear();
        display.shown.clear();
        const CardTable before = table;

        c.cleared == Side::Blue ? table.EndRoundBlue() : table.EndRoundRed();

        std::vector<std::string> messages {c.message};
        if (c.dealtToComputer == 0)
            messages.push_back("Game Over");
        EXPECT_EQ(display.messages, messages);
        ASSERT_FALSE(display.shown.empty());
        const Shown &open = display.shown.front();
        EXPECT_EQ(open.level, c.level) << "the level message names the level just played";
        EXPECT_EQ(open.drawn, 0u) << "no deal before the message is closed";
        EXPECT_EQ(open.leftImage, FaceIndex(9, 2)) << "the centre pictures keep the last cards";
        EXPECT_EQ(open.rightImage, FaceIndex(4, 1));
        if (c.clearedFirst) {
            EXPECT_EQ(open.lscorex, "0");
            EXPECT_EQ(open.rscorex, "0");
            EXPECT_EQ(open.leftCard, 0);
            EXPECT_EQ(open.rightCard, 0);
        } else {
            EXPECT_EQ(open.lscorex, std::to_string(c.left)) << "the round's counts in view";
            EXPECT_EQ(open.rscorex, std::to_string(c.right));
        }
        EXPECT_EQ(display.caption(Label::lblLevel), c.levelLabel);
        EXPECT_EQ(table.YouCount, c.youCount);
        EXPECT_EQ(table.MeCount, c.meCount);
        EXPECT_TRUE(random.seeds.empty()) << "the next round is dealt without a reseed";
        if (c.dealtToComputer == 0) {
            EXPECT_FALSE(display.shown.back().ended) << "\"Game Over\" is read before the end";
            EXPECT_TRUE(display.ended);
            EXPECT_EQ(random.drawn, 0u) << "no deal follows \"Game Over\"";
            EXPECT_EQ(table.BlueLayout, before.BlueLayout);
            EXPECT_EQ(table.BlueDeck, before.BlueDeck);
            continue;
        }
        EXPECT_FALSE(display.ended);
        EXPECT_EQ(random.drawn, 400u) << "one deal";
        EXPECT_EQ(cardsHeld(Side::Red), c.dealtToComputer);
        EXPECT_EQ(cardsHeld(Side::Blue), 52 - c.dealtToComputer);
        EXPECT_EQ(display.visibleStackPictures(Side::Red), c.dealtToComputer);
        EXPECT_EQ(display.caption(Label::lscorex), "0");
        EXPECT_EQ(display.caption(Label::rscorex), "0");
        EXPECT_EQ(table.LeftCount, 0);
        EXPECT_EQ(table.LeftCard, 0);
        EXPECT_EQ(display.leftImage, kNoFace);
        EXPECT_EQ(display.rightImage, kNoFace);
    }
}

// The round ends only when a whole front row is empty, and the player's clear comes first.
TEST_F(RoundEndTest, WatchEndsTheRoundOfTheSideWhoseFrontRowIsEmpty)
{
    struct Case {
        const char *blueFront, *redFront; // slots 0..4
        const char *firstWords; // of the message; "" when the round goes on
    };
    const Case cases[] = {
        {"0 0 0 0 0", "0 0 0 0 0", "You: "}, // both at once: the player's round end
        {"0 0 0 0 0", "5 0 0 0 0", "You: "}, // the player cleared
        {"2 0 0 0 0", "0 0 0 0 0", "Me: "}, // the computer cleared
        {"0 0 0 0 2", "0 0 0 0 0", "Me: "},
        {"0 0 7 0 0", "0 0 0 6 0", ""}, // one front card each: play goes on
        {"0 0 0 0 2", "3 0 0 0 0", ""},
        {"1 0 0 0 0", "0 0 0 0 13", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.blueFront << ", computer " << c.redFront);
        SetUp();
        // Both sides keep cards in their draw piles, so each round end deals again.
        hold(Side::Blue, 0, 20);
        hold(Side::Red, 0, 20);
        centre(6, 6);
        display.messages.clear();
        for (const Side side : {Side::Blue, Side::Red}) {
            std::istringstream in(side == Side::Blue ? c.blueFront : c.redFront);
            auto &layout = side == Side::Red ? table.RedLayout : table.BlueLayout;
            auto &layoutSuit = side == Side::Red ? table.RedLayoutSuit : table.BlueLayoutSuit;
            std::string value;
            for (std::size_t slot = 0; in >> value; ++slot) {
                layout[slot] = value;
                layoutSuit[slot] = value == "0" ? "0" : "3";
            }
        }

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
