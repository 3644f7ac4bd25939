#include "table_fixture.h"

#include <string>

// Laying a table out shows every slot of both tableaus: its card's face, or no picture.
TEST_F(TableTest, TableauSlotShowsItsCardOrNothing)
{
    display.redImage.fill(99);
    display.blueImage.fill(99);
    setUp("red=5h/6dTc/7sJhJd/8cQs2h4d/9sKc3s5d6c blue=Ad/-/--2c/-/9h");
    struct Case {
        Side side;
        int slot;
        Face face;
    };
    const Case cases[] = {
        {Side::Blue, 0, 12}, // the Ace of diamonds is the last of its suit
        {Side::Blue, 3, kNoFace},
        {Side::Blue, 2, kNoFace}, // an empty slot in front of a card
        {Side::Blue, 6, 26}, // the 2 of clubs behind it
        {Side::Blue, 4, 20}, // the 9 of hearts
        {Side::Blue, 14, kNoFace},
        {Side::Red, 14, 30}, // the 6 of clubs, at the back of the last column
        {Side::Red, 7, 49}, // the Queen of spades
        {Side::Red, 0, 16}, // the 5 of hearts
        {Side::Red, 8, 37}, // the King of clubs
    };
    for (const Case &c : cases) {
        const auto &images = c.side == Side::Red ? display.redImage : display.blueImage;
        EXPECT_EQ(images[static_cast<std::size_t>(c.slot)], c.face)
            << (c.side == Side::Red ? "RedImage(" : "BlueImage(") << c.slot << ")";
    }
    for (const Side side : {Side::Red, Side::Blue}) {
        const auto &images = side == Side::Red ? display.redImage : display.blueImage;
        for (int slot = 0; slot < CardTable::kSlots; ++slot)
            EXPECT_EQ(images[static_cast<std::size_t>(slot)], table.layout(side)[slot].face())
                << (side == Side::Red ? "RedImage(" : "BlueImage(") << slot << ")";
    }

    // A slot that showed a card shows none once its card has gone.
    setUp("red=5h/6dTc/7sJhJd/8cQs2h4d/9sKc3s5d6c blue=-/-/-/-/-");
    EXPECT_EQ(display.blueImage[0], kNoFace);
    EXPECT_EQ(display.blueImage[4], kNoFace);
    EXPECT_EQ(display.redImage[14], 30);
}

// A centre pile shows each card put on it and records it in its history, even the card it
// already shows; no card records nothing.
TEST(CentrePile, ShowsItsTopCardAndRecordsIt)
{
    CentrePile pile;
    pile.show(Card());
    EXPECT_EQ(pile.top(), Card());
    EXPECT_EQ(pile.historySize(), 0) << "an empty pile records nothing";

    const Card seven(7, Suit::Hearts);
    pile.show(seven);
    EXPECT_EQ(pile.top(), seven);
    ASSERT_EQ(pile.historySize(), 1);
    EXPECT_EQ(pile.history(0), seven);

    pile.show(seven);
    ASSERT_EQ(pile.historySize(), 2) << "shown again without a change, the card is recorded again";
    EXPECT_EQ(pile.history(1), seven);

    pile.show(Card());
    EXPECT_EQ(pile.top(), Card());
    EXPECT_EQ(pile.historySize(), 2) << "showing no card records nothing";
}

// A spit shows the card on its pile and records it; each pile has its own history.
TEST_F(TableTest, SpitShowsEachCardOnItsPileAndRecordsIt)
{
    setUp("reddeck=7hKd bluedeck=9c left=- right=5s");
    table.SpitCards();
    EXPECT_EQ(display.leftImage, 18);
    EXPECT_EQ(display.rightImage, 33);
    EXPECT_EQ(field("left"), "7h");
    EXPECT_EQ(field("right"), "5s9c");
}

// A pile whose history is full still shows each card put on it and records nothing more. No table
// line holds such a pile, since the deck has too few cards to fill the history, so the pile is
// filled directly.
TEST(CentrePile, FullHistoryStillShowsTheCard)
{
    CentrePile pile;
    const Card five(5, Suit::Clubs);
    for (int i = 0; i < CentrePile::kHistory; ++i)
        pile.show(five);
    ASSERT_EQ(pile.historySize(), CentrePile::kHistory);

    const Card six(6, Suit::Spades);
    pile.show(six);

    EXPECT_EQ(pile.top(), six);
    EXPECT_EQ(pile.top().face(), FaceIndex(6, 3));
    EXPECT_EQ(pile.historySize(), CentrePile::kHistory) << "the history records nothing more";
    EXPECT_EQ(pile.history(CentrePile::kHistory - 1), five);
}

// Each spat card takes one back off its side's stack; a stack that shows none stays as it is.
TEST_F(TableTest, SpitTakesOneBackOffTheStack)
{
    setUp("reddeck=9c bluedeck=Th redbacks=23/26 bluebacks=0/26 left=5d right=2d");
    table.SpitCards();
    EXPECT_EQ(display.redPile.dealt, 26);
    EXPECT_EQ(display.redPile.shown, 22);
    EXPECT_EQ(field("redbacks"), "22/26");
    EXPECT_EQ(display.bluePile.dealt, 26);
    EXPECT_EQ(display.bluePile.shown, 0);
    EXPECT_EQ(field("bluebacks"), "0/26");
}

struct CollapseCase {
    const char *name; // the case's name in the test's, for ctest -R and the test history
    Side side;
    int column;
    const char *before; // the tableau as its line writes it
    const char *left; // a left pile that the column's front card fits, and no front card further
                      // right
    const char *after;
};

// How a failure names its case.
void PrintTo(const CollapseCase &c, std::ostream *out)
{
    *out << c.name << " (" << (c.side == Side::Red ? "Red" : "Blue") << " column " << c.column
         << ": " << c.before << ")";
}

class CollapseColumnTest : public TableTest, public ::testing::WithParamInterface<CollapseCase> { };

// A played front card leaves its column closed up towards the front, and every slot of the
// column shows its card: moved cards redrawn, the last slot blank.
TEST_P(CollapseColumnTest, ClosesTheColumnUpTowardsTheFront)
{
    const CollapseCase &c = GetParam();
    const bool red = c.side == Side::Red;
    setUp(std::string(red ? "red=" : "blue=") + c.before + " left=" + c.left);
    if (red)
        table.ComputerMove();
    else
        table.PlayBlueCard(c.column);
    ASSERT_EQ(table.LeftCount(), 1) << "the front card of column " << c.column << " was played";
    EXPECT_EQ(field(red ? "red" : "blue"), c.after);
    const auto &images = red ? display.redImage : display.blueImage;
    for (int slot = 0; slot < CardTable::kSlots; ++slot)
        EXPECT_EQ(images[static_cast<std::size_t>(slot)], table.layout(c.side)[slot].face())
            << "slot " << slot;
}

// Columns run front to back through slots: 0 | 1 5 | 2 6 9 | 3 7 10 12 | 4 8 11 13 14.
INSTANTIATE_TEST_SUITE_P(
    Columns, CollapseColumnTest,
    ::testing::Values(
        CollapseCase {"BlueColumn0", Side::Blue, 0, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "4d",
                      "-/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"BlueColumn1", Side::Blue, 1, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "5d",
                      "5h/Tc/7sJhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"BlueColumn2", Side::Blue, 2, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "6c",
                      "5h/6dTc/JhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"BlueColumn3", Side::Blue, 3, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "7d",
                      "5h/6dTc/7sJhAd/Qs2h4h/9hKc3s5s6s"},
        CollapseCase {"BlueColumn4", Side::Blue, 4, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "8d",
                      "5h/6dTc/7sJhAd/8cQs2h4h/Kc3s5s6s"},
        CollapseCase {"RedColumn0", Side::Red, 0, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "4d",
                      "-/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"RedColumn1", Side::Red, 1, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "5d",
                      "5h/Tc/7sJhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"RedColumn2", Side::Red, 2, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "6c",
                      "5h/6dTc/JhAd/8cQs2h4h/9hKc3s5s6s"},
        CollapseCase {"RedColumn3", Side::Red, 3, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "7d",
                      "5h/6dTc/7sJhAd/Qs2h4h/9hKc3s5s6s"},
        CollapseCase {"RedColumn4", Side::Red, 4, "5h/6dTc/7sJhAd/8cQs2h4h/9hKc3s5s6s", "8d",
                      "5h/6dTc/7sJhAd/8cQs2h4h/Kc3s5s6s"},
        // A column holding only its front card ends empty all through.
        CollapseCase {"RedColumn4OnlyItsFrontCard", Side::Red, 4, "Ah/AsAd/AcKhKs/KdKcQhQs/9h",
                      "8d", "Ah/AsAd/AcKhKs/KdKcQhQs/-"},
        CollapseCase {"BlueColumn2OnlyItsFrontCard", Side::Blue, 2, "Ah/AsAd/7h/AcKhKsKd/9h", "6d",
                      "Ah/AsAd/-/AcKhKsKd/9h"}),
    [](const ::testing::TestParamInfo<CollapseCase> &param) { return param.param.name; });
