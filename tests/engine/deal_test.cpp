/*
 * Checks how a deal splits the shuffled deck between the two hands, what it must leave alone, and
 * the state that StartGame, NewGame and SetLevel bring about. Where a test needs a certain
 * position, it lays the table from a line of text first. After the call it compares the table's
 * own state with what the display was told, as the two are kept separately. The cards expected of
 * a deal are read from the shuffled deck itself, so no card order is written down here.
 */
#include "table_fixture.h"

#include <algorithm>
#include <string>

// The parameter is the number of cards the computer owns; the player's share is the rest of the
// 52.
class DealTest : public TableTest, public ::testing::WithParamInterface<int> {
protected:
    // Leftovers of an earlier round that the deal must sweep away: full tableaus and draw piles,
    // cards on both centre piles, counted, and both stacks showing backs.
    static std::string leftovers()
    {
        // No card appears twice: 15 on each tableau, 5 and 4 in the draw piles and 4 in the
        // centre, 43 in all. The counts 9 and 4 are higher than the 3 and 1 cards listed.
        return "red=Kh/QhJh/Th9h8h/7h6h5h4h/3h2hAhKcQc blue=Jc/Tc9c/8c7c6c/5c4c3c2c/AcKsQsJsTs"
               " reddeck=9s8s7s6s5s bluedeck=4s3s2sAs left=3d4d5d right=9d counts=9,4"
               " redbacks=52/52 bluebacks=52/52";
    }

    // Fixed numbers keep the shuffle the same from run to run. GoogleTest calls this before each
    // case; the setUp in the test body is a different method, which lays the table.
    void SetUp() override { random.numbers = {0.13, 0.57, 0.91, 0.02, 0.44, 0.78, 0.35, 0.66}; }
};

TEST_P(DealTest, GivesEachSideItsStretchOfTheShuffledDeck)
{
    const int me = GetParam();
    const int you = 52 - me;
    setUp(leftovers() + " me=" + std::to_string(me));
    // If no card showed here, the kNoFace check after the deal would prove nothing about clearing
    // the pile.
    ASSERT_NE(display.leftImage, kNoFace);
    table.DealCards();

    struct Hand {
        Side side;
        int first; // deck cell of the hand's first card
        int cards;
    };
    // Deck cells count from 1. With me at 40 the computer holds cells 1 to 40 and the player 41 to
    // 52, whose 12 cards leave slots 12 to 14 empty.
    const Hand hands[] = {{Side::Red, 1, me}, {Side::Blue, me + 1, you}};
    for (const Hand &h : hands) {
        SCOPED_TRACE(h.side == Side::Red ? "computer" : "player");
        const Tableau &slots = table.layout(h.side);
        const auto &images = h.side == Side::Red ? display.redImage : display.blueImage;
        for (int slot = 0; slot < 15; ++slot) {
            const Face face = images[static_cast<std::size_t>(slot)];
            if (slot < h.cards) {
                const Card dealt = table.DeckCard(h.first + slot);
                EXPECT_EQ(slots[slot], dealt) << "slot " << slot;
                EXPECT_EQ(face, dealt.face()) << "slot " << slot;
            } else {
                EXPECT_EQ(slots[slot], Card()) << "slot " << slot;
                EXPECT_EQ(face, kNoFace) << "slot " << slot;
            }
        }
        const DrawPile &drawPile = table.deck(h.side);
        // A hand of 40 leaves 25 cards for the draw pile, a hand of 12 none. A wrong size ends the
        // test here, before the loop reads the pile by index.
        ASSERT_EQ(drawPile.size(), std::max(0, h.cards - 15));
        for (int i = 0; i < drawPile.size(); ++i)
            EXPECT_EQ(drawPile[i], table.DeckCard(h.first + 15 + i)) << "draw pile card " << i;
        // The stack shows the whole hand, tableau cards included.
        EXPECT_EQ(drawPile.dealtBacks(), h.cards);
        EXPECT_EQ(drawPile.shownBacks(), h.cards);
        EXPECT_EQ(display.drawPile(h.side).dealt, h.cards);
        EXPECT_EQ(display.drawPile(h.side).shown, h.cards);
    }

    EXPECT_EQ(table.LeftCount(), 0);
    EXPECT_EQ(table.RightCount(), 0);
    EXPECT_EQ(display.leftCount, 0);
    EXPECT_EQ(display.rightCount, 0);
    EXPECT_EQ(table.LeftCard(), Card());
    EXPECT_EQ(table.RightCard(), Card());
    EXPECT_EQ(display.leftImage, kNoFace);
    EXPECT_EQ(display.rightImage, kNoFace);
    EXPECT_EQ(field("left"), "-") << "no history left over";
    EXPECT_EQ(field("right"), "-") << "no history left over";
    // The number of draws does not depend on the split: each case expects the same 400.
    EXPECT_EQ(random.drawn, 400u);
}

// 15 and 37 fill one side's tableau exactly and leave it no draw pile; 10 and 40 leave one side
// some slots short; 1 and 51 leave it a single card; 26 is the even split.
INSTANTIATE_TEST_SUITE_P(MeCount, DealTest, ::testing::Values(1, 10, 15, 26, 37, 40, 51),
                         [](const ::testing::TestParamInfo<int> &param) {
                             return "ComputerGets" + std::to_string(param.param);
                         });

TEST_F(TableTest, DealLeavesTheRoundsSurroundingsAlone)
{
    setUp("level=9 you=30 me=22 turn=move skip=1");
    // A running timer and a hidden Spit button are the reverse of what StartGame leaves, so a deal
    // that reset them would be noticed.
    display.timer1 = true;
    display.spitButtonVisible = false;
    display.setLevel(9, 600);
    table.DealCards();
    EXPECT_EQ(table.Level(), 9);
    EXPECT_EQ(table.YouCount(), 30);
    EXPECT_EQ(table.MeCount(), 22);
    EXPECT_EQ(table.TurnStatus(), TurnState::Move);
    EXPECT_TRUE(table.SkipNextMove());
    EXPECT_TRUE(display.timer1);
    EXPECT_FALSE(display.spitButtonVisible);
    EXPECT_EQ(display.levelCaption(), " 9  600");
    EXPECT_TRUE(random.seeds.empty()) << "a deal does not reseed";
}

TEST_F(TableTest, StartGamePlaysTheFirstRoundAtLevel7)
{
    table.StartGame();
    EXPECT_TRUE(display.bordersRemoved);
    EXPECT_EQ(table.Level(), 7);
    EXPECT_EQ(display.timer1Interval, 800);
    EXPECT_EQ(display.levelCaption(), " 7  800");
    EXPECT_EQ(table.MeCount(), 26);
    EXPECT_EQ(table.YouCount(), 26);
    EXPECT_FALSE(display.timer1);
    EXPECT_FALSE(display.timer2);
    EXPECT_TRUE(display.spitButtonVisible);
    EXPECT_EQ(random.seeds.size(), 1u);
    EXPECT_EQ(display.redPile.dealt, 26);
    EXPECT_EQ(display.redPile.shown, 26);
    EXPECT_EQ(display.bluePile.dealt, 26);
    EXPECT_EQ(display.bluePile.shown, 26);
    EXPECT_EQ(table.TurnStatus(), TurnState::Unset) << "the watch has not looked yet";
    EXPECT_GE(display.catchUps, 3);
}

TEST_F(TableTest, NewGameStartsAgainAtLevel1WithFreshCards)
{
    table.StartGame();
    table.SpitCards(); // a game under way: timers on, the computer to skip a tick
    // Nine cards of the computer's draw pile have gone onto the left pile, one onto the right.
    const std::string line = table.notation();
    // Each card takes two characters, so 2 * 8 drops eight cards; with the one already spat that
    // makes the nine counted on the left. The draw pile goes from 11 to 10 by the spit, then to 2.
    setUp(withField(withField(line, "reddeck", fieldOf(line, "reddeck").substr(2 * 8)), "counts",
                    "9,1"));
    ASSERT_EQ(display.leftCount, 9);
    table.NewGame();
    EXPECT_EQ(table.Level(), 1);
    EXPECT_EQ(display.timer1Interval, 5000);
    EXPECT_EQ(display.levelCaption(), " 1  5000");
    EXPECT_EQ(table.LeftCount(), 0);
    EXPECT_EQ(display.leftCount, 0);
    EXPECT_EQ(table.LeftCard(), Card());
    EXPECT_EQ(display.leftImage, kNoFace);
    // The first seed came from StartGame, the second from NewGame.
    EXPECT_EQ(random.seeds.size(), 2u) << "Game > Deal reseeds";
    EXPECT_TRUE(display.timer1) << "the timers run on";
    EXPECT_TRUE(table.SkipNextMove());
}

TEST_F(TableTest, SetLevelFollowsTheLevelTable)
{
    struct Case {
        int from;
        int interval;
        const char *caption;
    };
    // SetLevel raises the level first and then looks up the interval, so level 0 leads to level 1
    // and 5000. The interval falls by 1000 a level down to 1000 at level 5, then by 100 down to
    // 100 at level 14, where it stays.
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
        SCOPED_TRACE(testing::Message() << "from level " << c.from);
        // The uneven 40 and 12 show that SetLevel itself puts both hands back to 26.
        setUp("level=" + std::to_string(c.from) + " me=40 you=12");
        table.SetLevel();
        EXPECT_EQ(table.Level(), std::min(c.from + 1, 32767));
        EXPECT_EQ(display.timer1Interval, c.interval);
        EXPECT_EQ(display.interval, c.interval);
        EXPECT_EQ(display.levelCaption(), c.caption);
        EXPECT_EQ(table.MeCount(), 26);
        EXPECT_EQ(table.YouCount(), 26);
    }
}
