#include "table_fixture.h"

#include <algorithm>

class DealTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        random.numbers = {0.13, 0.57, 0.91, 0.02, 0.44, 0.78, 0.35, 0.66};
        // Leftovers of an earlier round that the deal must sweep away.
        fillPile(Pile::Left, {3, 4, 5});
        fillPile(Pile::Right, {9});
        table.LeftCount = 9;
        table.RightCount = 4;
        for (int i = 0; i < 53; ++i) {
            display.redStack.visible[static_cast<std::size_t>(i)] = i < 52;
            display.blueStack.visible[static_cast<std::size_t>(i)] = i < 52;
        }
        display.leftImage = 7;
        display.rightImage = 8;
    }
};

TEST_P(DealTest, GivesEachSideItsStretchOfTheShuffledDeck)
{
    const int me = GetParam();
    const int you = 52 - me;
    table.MeCount = static_cast<CardTable::Int16>(me);
    table.DealCards();

    struct Hand {
        Side side;
        int first; // deck cell of the hand's first card
        int cards;
        const std::array<TextCell, 53> &deck;
        const std::array<CardTable::Int16, 53> &deckSuit;
    };
    const Hand hands[] = {
        {Side::Red, 1, me, table.RedDeck, table.RedDeckSuit},
        {Side::Blue, me + 1, you, table.BlueDeck, table.BlueDeckSuit},
    };
    for (const Hand &h : hands) {
        SCOPED_TRACE(h.side == Side::Red ? "computer" : "player");
        const auto &images = h.side == Side::Red ? display.redImage : display.blueImage;
        for (int slot = 0; slot < 15; ++slot) {
            if (slot < h.cards) {
                const int cell = h.first + slot;
                EXPECT_EQ(cellValue(values(h.side)[slot]), table.DeckValue[cell])
                    << "slot " << slot;
                EXPECT_EQ(cellValue(suits(h.side)[slot]), table.DeckSuit[cell]) << "slot " << slot;
                EXPECT_EQ(images[static_cast<std::size_t>(slot)],
                          FaceIndex(table.DeckValue[cell], table.DeckSuit[cell]));
            } else {
                EXPECT_EQ(values(h.side)[slot], "0") << "slot " << slot;
                EXPECT_EQ(suits(h.side)[slot], "0") << "slot " << slot;
                EXPECT_EQ(images[static_cast<std::size_t>(slot)], kNoFace) << "slot " << slot;
            }
        }
        const int drawPile = std::max(0, h.cards - 15);
        for (int cell = 0; cell < 53; ++cell) {
            if (cell < drawPile) {
                EXPECT_EQ(cellValue(h.deck[cell]), table.DeckValue[h.first + 15 + cell])
                    << "cell " << cell;
                EXPECT_EQ(h.deckSuit[cell], table.DeckSuit[h.first + 15 + cell]) << "cell " << cell;
            } else if (cell < 52) {
                EXPECT_EQ(h.deck[cell], "0") << "cell " << cell;
                EXPECT_EQ(h.deckSuit[cell], 0) << "cell " << cell;
            }
        }
        // The stack shows the whole hand, tableau cards included.
        for (int i = 0; i < 53; ++i) {
            const bool shown = i < h.cards;
            EXPECT_EQ(display.isStackVisible(h.side, i), shown) << "picture " << i;
            if (shown) {
                EXPECT_EQ(display.stack(h.side).top[static_cast<std::size_t>(i)],
                          h.side == Side::Red ? 1 + 2 * i : 260 - 2 * i);
            }
        }
    }

    EXPECT_EQ(table.LeftCount, 0);
    EXPECT_EQ(table.RightCount, 0);
    EXPECT_EQ(display.caption(Label::lscorex), "0");
    EXPECT_EQ(display.caption(Label::rscorex), "0");
    EXPECT_EQ(table.LeftCard, 0);
    EXPECT_EQ(table.RightCard, 0);
    EXPECT_EQ(display.leftImage, kNoFace);
    EXPECT_EQ(display.rightImage, kNoFace);
    for (int cell = 0; cell < 53; ++cell) {
        ASSERT_EQ(table.LeftStack[cell], 0);
        ASSERT_EQ(table.RightStack[cell], 0);
    }
    EXPECT_EQ(random.drawn, 400u);
}

INSTANTIATE_TEST_SUITE_P(MeCount, DealTest, ::testing::Values(1, 10, 15, 26, 37, 40, 51),
                         [](const ::testing::TestParamInfo<int> &param) {
                             return "ComputerGets" + std::to_string(param.param);
                         });

TEST_F(TableTest, DealLeavesTheRoundsSurroundingsAlone)
{
    table.Level = 9;
    table.YouCount = 30;
    table.MeCount = 22;
    table.TurnStatus = "move";
    table.SkipNextMove = 1;
    display.timer1 = true;
    display.spitButtonVisible = false;
    display.setCaption(Label::lblLevel, " 9  600");
    table.DealCards();
    EXPECT_EQ(table.Level, 9);
    EXPECT_EQ(table.YouCount, 30);
    EXPECT_EQ(table.TurnStatus, "move");
    EXPECT_EQ(table.SkipNextMove, 1);
    EXPECT_TRUE(display.timer1);
    EXPECT_FALSE(display.spitButtonVisible);
    EXPECT_EQ(display.caption(Label::lblLevel), " 9  600");
    EXPECT_TRUE(random.seeds.empty()) << "a deal does not reseed";
}

TEST_F(TableTest, StartGamePlaysTheFirstRoundAtLevel7)
{
    table.StartGame();
    EXPECT_TRUE(display.bordersRemoved);
    EXPECT_EQ(table.Level, 7);
    EXPECT_EQ(display.timer1Interval, 800);
    EXPECT_EQ(display.caption(Label::lblLevel), " 7  800");
    EXPECT_EQ(table.MeCount, 26);
    EXPECT_EQ(table.YouCount, 26);
    EXPECT_FALSE(display.timer1);
    EXPECT_FALSE(display.timer2);
    EXPECT_TRUE(display.spitButtonVisible);
    EXPECT_EQ(random.seeds.size(), 1u);
    EXPECT_EQ(display.visibleStackPictures(Side::Red), 26);
    EXPECT_EQ(display.visibleStackPictures(Side::Blue), 26);
    EXPECT_EQ(table.TurnStatus, "") << "the watch has not looked yet";
    EXPECT_GE(display.catchUps, 3);
}

TEST_F(TableTest, NewGameStartsAgainAtLevel1WithFreshCards)
{
    table.StartGame();
    table.SpitCards(); // a game under way: timers on, the computer to skip a tick
    table.LeftCount = 9;
    display.setCaption(Label::lscorex, "9");
    table.NewGame();
    EXPECT_EQ(table.Level, 1);
    EXPECT_EQ(display.timer1Interval, 5000);
    EXPECT_EQ(display.caption(Label::lblLevel), " 1  5000");
    EXPECT_EQ(table.LeftCount, 0);
    EXPECT_EQ(display.caption(Label::lscorex), "0");
    EXPECT_EQ(table.LeftCard, 0);
    EXPECT_EQ(display.leftImage, kNoFace);
    EXPECT_EQ(random.seeds.size(), 2u) << "Game > Deal reseeds";
    EXPECT_TRUE(display.timer1) << "the timers run on";
    EXPECT_EQ(table.SkipNextMove, 1);
}

TEST_F(TableTest, SetLevelFollowsTheLevelTable)
{
    struct Case {
        int from;
        int interval;
        const char *caption;
    };
    const Case cases[] = {
        {0, 5000, " 1  5000"},
        {1, 4000, " 2  4000"},
        {2, 3000, " 3  3000"},
        {3, 2000, " 4  2000"},
        {4, 1000, " 5  1000"},
        {5, 900, " 6  900"},
        {6, 800, " 7  800"},
        {7, 700, " 8  700"},
        {8, 600, " 9  600"},
        {9, 500, " 10  500"},
        {10, 400, " 11  400"},
        {11, 300, " 12  300"},
        {12, 200, " 13  200"},
        {13, 100, " 14  100"},
        {14, 100, " 15  100"},
        {15, 100, " 16  100"},
        {325, 100, " 326  100"},
        {326, 100, " 327  100"},
        {5000, 100, " 5001  100"},
        // The level counter stops at its top instead of wrapping round.
        {32766, 100, " 32767  100"},
        {32767, 100, " 32767  100"},
    };
    for (const Case &c : cases) {
        table.Level = static_cast<CardTable::Int16>(c.from);
        table.MeCount = 40;
        table.YouCount = 12;
        table.SetLevel();
        EXPECT_EQ(display.timer1Interval, c.interval) << "from level " << c.from;
        EXPECT_EQ(display.caption(Label::lblLevel), c.caption) << "from level " << c.from;
        EXPECT_EQ(table.MeCount, 26);
        EXPECT_EQ(table.YouCount, 26);
    }
}
