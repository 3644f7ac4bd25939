#include "table_fixture.h"
#include "table_invariants.h"

#include <optional>
#include <string>

namespace {

const char *pileName(std::optional<Pile> pile)
{
    return !pile ? "no pile" : *pile == Pile::Left ? "the left pile" : "the right pile";
}

} // namespace

class PlayerPlayTest : public TableTest { };

// Which pile a clicked front card goes to: the left one first, a difference of 1 or 12, never an
// equal card, never an empty pile.
TEST_F(PlayerPlayTest, PlayerCardGoesToTheFirstPileItFits)
{
    struct Case {
        int left, right; // top cards, 0 = empty pile
        const char *card; // the clicked front card; "0" = an empty slot
        std::optional<Pile> expected;
    };
    const Case cases[] = {
        {6, 4, "5", Pile::Left}, // fits both: the left pile wins
        {2, 13, "1", Pile::Left}, // 1 on the left, 12 on the right: still the left pile
        {0, 13, "1", Pile::Right}, // Ace on King, the left pile empty
        {13, 0, "1", Pile::Left},
        {1, 0, "13", Pile::Left}, // King on Ace
        {4, 0, "5", Pile::Left}, // one up
        {6, 0, "5", Pile::Left}, // one down
        {9, 6, "5", Pile::Right}, // the left pile does not fit, the right one does
        {0, 6, "7", Pile::Right},
        {8, 8, "8", std::nullopt}, // equal values never fit
        {7, 0, "9", std::nullopt}, // two apart
        {12, 0, "1", std::nullopt}, // Queen and Ace are 11 apart
        {2, 0, "13", std::nullopt},
        {0, 0, "5", std::nullopt}, // before the first spit nothing can be played
        {1, 1, "0", std::nullopt}, // an empty slot is no card, though 0 and 1 differ by 1
        {13, 12, "0", std::nullopt},
    };
    for (const Case &c : cases) {
        for (CardTable::Int16 slot = 0; slot < CardTable::kFrontSlots; ++slot) {
            SCOPED_TRACE(testing::Message() << "left " << c.left << ", right " << c.right
                                            << ", card " << c.card << " in slot " << slot);
            clearTable();
            table.LeftStack.fill(0);
            table.RightStack.fill(0);
            table.LeftCount = 3;
            table.RightCount = 5;
            display.captions[Label::lscorex] = "3";
            display.captions[Label::rscorex] = "5";
            c.left == 0 ? fillPile(Pile::Left, {}) : fillPile(Pile::Left, {11, c.left}, 2);
            c.right == 0 ? fillPile(Pile::Right, {}) : fillPile(Pile::Right, {10, c.right}, 0);
            values(Side::Blue)[static_cast<std::size_t>(slot)] = c.card;
            suits(Side::Blue)[static_cast<std::size_t>(slot)] =
                std::string(c.card) == "0" ? "0" : "3";
            table.TurnStatus = "move";

            table.PlayBlueCard(slot);

            EXPECT_EQ(table.TurnStatus, "0");
            const int leftPlayed = table.LeftCount - 3;
            const int rightPlayed = table.RightCount - 5;
            const std::optional<Pile> went = leftPlayed == 1 && rightPlayed == 0
                ? std::optional(Pile::Left)
                : rightPlayed == 1 && leftPlayed == 0 ? std::optional(Pile::Right)
                                                      : std::nullopt;
            ASSERT_EQ(leftPlayed + rightPlayed, c.expected ? 1 : 0)
                << "expected the card on " << pileName(c.expected);
            EXPECT_EQ(went, c.expected)
                << "the card went to " << pileName(went) << ", not " << pileName(c.expected);
            const int card = cellValue(c.card);
            if (c.expected == Pile::Left) {
                EXPECT_EQ(table.LeftCard, card);
                EXPECT_EQ(table.LeftSuit, 3);
                EXPECT_EQ(table.RightCard, c.right);
            } else if (c.expected == Pile::Right) {
                EXPECT_EQ(table.RightCard, card);
                EXPECT_EQ(table.RightSuit, 3);
                EXPECT_EQ(table.LeftCard, c.left);
            } else {
                EXPECT_EQ(table.LeftCard, c.left);
                EXPECT_EQ(table.RightCard, c.right);
                EXPECT_EQ(slots(Side::Blue, slot, 1), c.card) << "the card stays in its slot";
            }
            if (c.expected) {
                EXPECT_EQ(slots(Side::Blue, slot, 1), "0") << "the slot is empty now";
                EXPECT_EQ(display.blueImage[static_cast<std::size_t>(slot)], kNoFace);
            }
        }
    }
}

// What a played card leaves behind: the counter and its caption, the centre picture, the history
// entry and a column closed up towards the front, cards and suits moving together.
TEST_F(PlayerPlayTest, PlayedCardIsCountedShownRecordedAndItsColumnClosesUp)
{
    struct Case {
        CardTable::Int16 slot;
        const char *valuesAfter; // slots 0..14
        const char *suitsAfter;
    };
    // Column c runs through slots c, c + 4, c + 7, c + 9 and c + 10.
    const Case cases[] = {
        {0, "0 2 3 4 5 6 7 8 9 10 11 12 13 1 2", "0 1 2 3 0 1 2 3 0 1 2 3 0 1 2"},
        {1, "1 6 3 4 5 0 7 8 9 10 11 12 13 1 2", "0 1 2 3 0 0 2 3 0 1 2 3 0 1 2"},
        {2, "1 2 7 4 5 6 10 8 9 0 11 12 13 1 2", "0 1 2 3 0 1 1 3 0 0 2 3 0 1 2"},
        {3, "1 2 3 8 5 6 7 11 9 10 13 12 0 1 2", "0 1 2 3 0 1 2 2 0 1 0 3 0 1 2"},
        {4, "1 2 3 4 9 6 7 8 12 10 11 1 13 2 0", "0 1 2 3 0 1 2 3 3 1 2 1 0 2 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "front slot " << c.slot);
        clearTable();
        table.LeftStack.fill(0);
        table.RightStack.fill(0);
        table.RightCount = 0;
        fillSlots(Side::Blue, "1/0 2/1 3/2 4/3 5/0 6/1 7/2 8/3 9/0 10/1 11/2 12/3 13/0 1/1 2/2");
        for (std::size_t slot = 0; slot < CardTable::kSlots; ++slot)
            display.blueImage[slot] =
                FaceIndex(cellValue(table.BlueLayout[slot]), cellValue(table.BlueLayoutSuit[slot]));
        // The front card of each column fits a right pile one above it; the left pile is empty.
        const int card = cellValue(table.BlueLayout[static_cast<std::size_t>(c.slot)]);
        fillPile(Pile::Right, {7, card % 13 + 1}, 1);
        const std::string historyBefore = pileHistory(Pile::Right);

        table.PlayBlueCard(c.slot);

        EXPECT_EQ(slots(Side::Blue), c.valuesAfter);
        EXPECT_EQ(slotSuits(Side::Blue), c.suitsAfter);
        for (std::size_t slot = 0; slot < CardTable::kSlots; ++slot) {
            const int value = cellValue(table.BlueLayout[slot]);
            EXPECT_EQ(display.blueImage[slot],
                      value == 0 ? kNoFace
                                 : FaceIndex(value, cellValue(table.BlueLayoutSuit[slot])))
                << "BlueImage(" << slot << ")";
        }
        EXPECT_EQ(table.RightCount, 1);
        EXPECT_EQ(display.caption(Label::rscorex), "1") << "the count, with no leading blank";
        const int suit = c.slot % 4;
        EXPECT_EQ(table.RightCard, card);
        EXPECT_EQ(table.RightSuit, suit);
        EXPECT_EQ(display.rightImage, FaceIndex(card, suit));
        EXPECT_EQ(pileHistory(Pile::Right),
                  historyBefore + " " + std::to_string(card) + "/" + std::to_string(suit));
        EXPECT_EQ(table.LeftCount, 0);
        EXPECT_EQ(display.leftImage, kNoFace);
    }
}

TEST_F(PlayerPlayTest, EachPlayedCardRaisesItsCounterByOne)
{
    clearTable();
    fillSlots(Side::Blue, "5 4 0 0 0 3");
    fillPile(Pile::Left, {6});
    table.LeftCount = 9;

    table.PlayBlueCard(0); // 5 on 6
    EXPECT_EQ(table.LeftCount, 10);
    EXPECT_EQ(display.caption(Label::lscorex), "10");
    table.PlayBlueCard(0); // the column is spent
    EXPECT_EQ(table.LeftCount, 10);
    table.PlayBlueCard(1); // 4 on 5, and the 3 behind it comes to the front
    EXPECT_EQ(table.LeftCount, 11);
    EXPECT_EQ(slots(Side::Blue, 0, 6), "0 3 0 0 0 0");
    table.PlayBlueCard(1); // 3 on 4
    EXPECT_EQ(table.LeftCount, 12);
    EXPECT_EQ(display.caption(Label::lscorex), "12");
    EXPECT_EQ(pileHistory(Pile::Left), "6/0 5/1 4/1 3/1");
    EXPECT_EQ(table.RightCount, 0);
}

// A click on a covered card, even one that would fit, or on an empty slot, changes nothing on
// the table but the watch's finding.
TEST_F(PlayerPlayTest, ClickThatPlaysNothingOnlyClearsTurnStatus)
{
    clearTable();
    fillSlots(Side::Blue, "9 9 9 9 9 6 6 6 6 6 6 6 6 6 6");
    fillSlots(Side::Blue, "0", 0);
    fillPile(Pile::Left, {3, 7});
    fillPile(Pile::Right, {5});
    for (const char *status : {"move", "SPIT!", "", "0"}) {
        for (CardTable::Int16 slot = 0; slot < CardTable::kSlots; ++slot) {
            if (slot >= 1 && slot <= 4)
                continue; // the 9s of the front row fit nothing either, but are tried below
            SCOPED_TRACE(testing::Message()
                         << "slot " << slot << ", TurnStatus \"" << status << "\"");
            table.TurnStatus = status;
            const CardTable before = table;
            const RecordingDisplay shown = display;

            table.PlayBlueCard(slot);

            EXPECT_EQ(table.TurnStatus, "0");
            table.TurnStatus = before.TurnStatus;
            EXPECT_EQ(tableDifferences(table, before), "");
            EXPECT_EQ(displayDifferences(display, shown), "");
        }
    }
    for (CardTable::Int16 slot = 1; slot <= 4; ++slot) {
        const CardTable before = table;
        table.PlayBlueCard(slot);
        table.TurnStatus = before.TurnStatus;
        EXPECT_EQ(tableDifferences(table, before), "") << "a 9 fits neither 7 nor 5";
    }
}

// A click clears "move", so a spit right after it is taken until the watch looks again.
TEST_F(PlayerPlayTest, ClickOnEmptySlotLetsTheNextSpitThrough)
{
    clearTable();
    fillSlots(Side::Blue, "0 4");
    fillDeck(Side::Red, "9");
    fillDeck(Side::Blue, "10");
    fillPile(Pile::Left, {5});
    fillPile(Pile::Right, {2});
    table.TurnStatus = "move";

    table.PlayBlueCard(0);
    table.SpitCards();

    EXPECT_TRUE(display.messages.empty());
    EXPECT_EQ(table.LeftCard, 9);
    EXPECT_EQ(table.RightCard, 10);
}
