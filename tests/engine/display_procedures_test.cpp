#include "table_fixture.h"

#include <vector>

TEST_F(TableTest, TableauSlotShowsItsCardOrNothing)
{
    struct Case {
        Side side;
        CardTable::Int16 slot;
        const char *value;
        const char *suit;
        Face face;
    };
    const Case cases[] = {
        {Side::Blue, 3, "0", "2", kNoFace},
        {Side::Blue, 0, "1", " 0", 12}, // a suit text with a leading blank still reads as 0
        {Side::Red, 14, "13", "3", 50},
        {Side::Red, 7, "7", "1", 18},
    };
    for (const Case &c : cases) {
        auto &images = c.side == Side::Red ? display.redImage : display.blueImage;
        images[static_cast<std::size_t>(c.slot)] = 99;
        if (c.side == Side::Red)
            table.ChangeRedImage(c.slot, c.value, c.suit);
        else
            table.ChangeBlueImage(c.slot, c.value, c.suit);
        EXPECT_EQ(images[static_cast<std::size_t>(c.slot)], c.face) << c.value << "/" << c.suit;
    }
}

TEST_F(TableTest, CentrePileShowsItsTopCardAndRecordsIt)
{
    table.ChangeLeftStack();
    EXPECT_EQ(display.leftImage, kNoFace);
    EXPECT_EQ(table.LeftStack[0], 0) << "an empty pile records nothing";

    table.LeftCard = 7;
    table.LeftSuit = 1;
    table.ChangeLeftStack();
    EXPECT_EQ(display.leftImage, 18);
    EXPECT_EQ(table.LeftStack[0], 7);
    EXPECT_EQ(table.LeftStackSuit[0], 1);

    // Shown again without a change, the card is recorded again.
    table.ChangeLeftStack();
    EXPECT_EQ(table.LeftStack[1], 7);
    EXPECT_EQ(table.LeftStackSuit[1], 1);
    EXPECT_EQ(table.LeftStack[2], 0);
    EXPECT_EQ(table.RightStack[0], 0) << "the right pile's history is its own";
}

TEST_F(TableTest, FullPileHistoryStillShowsTheCard)
{
    table.RightStack.fill(5);
    table.RightStackSuit.fill(2);
    table.RightCard = 6;
    table.RightSuit = 3;
    table.ChangeRightStack();
    EXPECT_EQ(display.rightImage, FaceIndex(6, 3));
    for (int cell = 0; cell < CardTable::kCells; ++cell) {
        ASSERT_EQ(table.RightStack[cell], 5) << "cell " << cell;
        ASSERT_EQ(table.RightStackSuit[cell], 2) << "cell " << cell;
    }
}

TEST_F(TableTest, RemoveDeckHidesTheLowestVisiblePicture)
{
    for (int i = 3; i <= 25; ++i)
        display.redStack.visible[static_cast<std::size_t>(i)] = true;
    table.RemoveRDeck();
    EXPECT_FALSE(display.redStack.visible[3]);
    EXPECT_TRUE(display.redStack.visible[4]);
    EXPECT_EQ(display.visibleStackPictures(Side::Red), 22);

    // With nothing visible, nothing changes.
    table.RemoveBDeck();
    EXPECT_EQ(display.visibleStackPictures(Side::Blue), 0);

    // The player's stack has a 53rd picture, which is searched too.
    display.blueStack.visible[52] = true;
    table.RemoveBDeck();
    EXPECT_EQ(display.visibleStackPictures(Side::Blue), 0);
}

struct CollapseCase {
    const char *name; // the case's name in the test's, for ctest -R and the test history
    Side side;
    int column;
    const char *before; // slots 0..14
    const char *after;
};

// How a failure names its case.
void PrintTo(const CollapseCase &c, std::ostream *out)
{
    *out << c.name << " (" << (c.side == Side::Red ? "Red" : "Blue") << " column " << c.column
         << ": " << c.before << ")";
}

class CollapseColumnTest : public TableTest, public ::testing::WithParamInterface<CollapseCase> { };

TEST_P(CollapseColumnTest, ClosesTheColumnUpTowardsTheFront)
{
    const CollapseCase &c = GetParam();
    clearTable();
    fillSlots(c.side, c.before);
    table.CollapseColumn(c.side, c.column);
    EXPECT_EQ(slots(c.side), c.after);
    // Every slot of the column shows exactly its cell: moved cards redrawn, the last slot blank.
    static const std::vector<int> kColumnSlots[] = {
        {0}, {1, 5}, {2, 6, 9}, {3, 7, 10, 12}, {4, 8, 11, 13, 14}};
    const auto &images = c.side == Side::Red ? display.redImage : display.blueImage;
    for (int slot : kColumnSlots[c.column]) {
        const int value = cellValue(values(c.side)[slot]);
        EXPECT_EQ(images[static_cast<std::size_t>(slot)],
                  value == 0 ? kNoFace : FaceIndex(value, 1))
            << "slot " << slot;
        EXPECT_EQ(suits(c.side)[slot], value == 0 ? "0" : "1") << "slot " << slot;
    }
}

// Columns run front to back through slots: 0 | 1 5 | 2 6 9 | 3 7 10 12 | 4 8 11 13 14.
INSTANTIATE_TEST_SUITE_P(
    Columns, CollapseColumnTest,
    ::testing::Values(
        CollapseCase {"BlueColumn0", Side::Blue, 0, "5 6 7 8 9 10 11 12 13 1 2 3 4 5 6",
                      "0 6 7 8 9 10 11 12 13 1 2 3 4 5 6"},
        CollapseCase {"BlueColumn1", Side::Blue, 1, "5 6 7 8 9 10 11 12 13 1 2 3 4 5 6",
                      "5 10 7 8 9 0 11 12 13 1 2 3 4 5 6"},
        CollapseCase {"BlueColumn2", Side::Blue, 2, "5 6 7 8 9 10 11 12 13 1 2 3 4 5 6",
                      "5 6 11 8 9 10 1 12 13 0 2 3 4 5 6"},
        CollapseCase {"RedColumn3", Side::Red, 3, "5 6 7 8 9 10 11 12 13 1 2 3 4 5 6",
                      "5 6 7 12 9 10 11 2 13 1 4 3 0 5 6"},
        CollapseCase {"RedColumn4", Side::Red, 4, "5 6 7 8 9 10 11 12 13 1 2 3 4 5 6",
                      "5 6 7 8 13 10 11 12 3 1 2 5 4 6 0"},
        // A column holding only its front card ends empty all through.
        CollapseCase {"RedColumn4OnlyItsFrontCard", Side::Red, 4, "1 1 1 1 9 1 1 1 0 1 1 0 1 0 0",
                      "1 1 1 1 0 1 1 1 0 1 1 0 1 0 0"}),
    [](const ::testing::TestParamInfo<CollapseCase> &param) { return param.param.name; });
