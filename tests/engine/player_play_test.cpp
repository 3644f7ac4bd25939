#include "table_fixture.h"

#include <optional>
#include <sstream>
#include <string>

namespace {

const char *pileName(std::optional<Pile> pile)
{
    return !pile ? "no pile" : *pile == Pile::Left ? "the left pile" : "the right pile";
}

// Everything the window shows and has been told, as one text, to tell whether a click changed any
// of it.
std::string everythingShown(const RecordingDisplay &d)
{
    std::ostringstream out;
    for (const Face face : d.redImage)
        out << face << ' ';
    out << "| ";
    for (const Face face : d.blueImage)
        out << face << ' ';
    out << "| centre " << d.leftImage << ' ' << d.rightImage << " counters " << d.leftCount << ' '
        << d.rightCount << " stacks " << d.redPile.dealt << '/' << d.redPile.shown << ' '
        << d.bluePile.dealt << '/' << d.bluePile.shown << " level " << d.levelCaption()
        << " totals " << (d.totals ? d.totals->first : -1) << ','
        << (d.totals ? d.totals->second : -1) << " spit " << d.spitButtonVisible << " timers "
        << d.timer1 << d.timer2 << ' ' << d.timer1Interval << " messages " << d.messages.size()
        << " catch-ups " << d.catchUps << " ended " << d.ended << " borders " << d.bordersRemoved
        << " centre shown " << d.centreAssignments;
    return out.str();
}

// What the table holds beyond its line: the round-end counts and the computer's distances.
std::string beyondTheLine(const CardTable &t)
{
    std::ostringstream out;
    out << t.RedLayoutCount() << ' ' << t.BlueLayoutCount() << ' ' << t.RedTotal() << ' '
        << t.BlueTotal() << " gaps";
    for (const int gap : t.LeftGap())
        out << ' ' << gap;
    for (const int gap : t.RightGap())
        out << ' ' << gap;
    return out.str();
}

// The player's tableau with one card at the front of a column and nothing else.
std::string onlyInColumn(int column, const std::string &card)
{
    std::string tableau;
    for (int c = 0; c < Tableau::kColumns; ++c)
        tableau += (c > 0 ? "/" : "") + (c == column ? card : std::string("-"));
    return tableau;
}

} // namespace

class PlayerPlayTest : public TableTest { };

// Which pile a clicked front card goes to: the left one first, a difference of 1 or 12, never an
// equal card, never an empty pile.
TEST_F(PlayerPlayTest, PlayerCardGoesToTheFirstPileItFits)
{
    struct Case {
        const char *left, *right; // top cards, "-" = empty pile
        const char *card; // the clicked front card; "-" = an empty slot
        std::optional<Pile> expected;
    };
    const Case cases[] = {
        {"6c", "4d", "5s", Pile::Left}, // fits both: the left pile wins
        {"2c", "Kd", "As", Pile::Left}, // 1 on the left, 12 on the right: still the left pile
        {"-", "Kd", "As", Pile::Right}, // Ace on King, the left pile empty
        {"Kc", "-", "As", Pile::Left},
        {"Ac", "-", "Ks", Pile::Left}, // King on Ace
        {"4c", "-", "5s", Pile::Left}, // one up
        {"6c", "-", "5s", Pile::Left}, // one down
        {"9c", "6d", "5s", Pile::Right}, // the left pile does not fit, the right one does
        {"-", "6d", "7s", Pile::Right},
        {"8c", "8d", "8s", std::nullopt}, // equal ranks never fit
        {"7c", "-", "9s", std::nullopt}, // two apart
        {"Qc", "-", "As", std::nullopt}, // Queen and Ace are 11 apart
        {"2c", "-", "Ks", std::nullopt},
        {"-", "-", "5s", std::nullopt}, // before the first spit nothing can be played
        {"Ac", "Ad", "-", std::nullopt}, // no card, though its rank 0 lies next to an Ace
        {"Kc", "Qd", "-", std::nullopt},
    };
    for (const Case &c : cases) {
        for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
            SCOPED_TRACE(testing::Message() << "left " << c.left << ", right " << c.right
                                            << ", card " << c.card << " in slot " << slot);
            // Each pile holds an older card below its top, and counts more cards than it shows;
            // an empty pile counts none.
            const bool leftEmpty = c.left == std::string("-");
            const bool rightEmpty = c.right == std::string("-");
            const std::string left = leftEmpty ? "-" : std::string("Jc") + c.left;
            const std::string right = rightEmpty ? "-" : std::string("Jd") + c.right;
            const int leftBefore = leftEmpty ? 0 : 3;
            const int rightBefore = rightEmpty ? 0 : 5;
            setUp("blue=" + onlyInColumn(slot, c.card) + " left=" + left + " right=" + right
                  + " counts=" + std::to_string(leftBefore) + "," + std::to_string(rightBefore)
                  + " turn=move");
            const Card played = card(c.card);

            table.PlayBlueCard(slot);

            EXPECT_EQ(table.TurnStatus(), TurnState::Cleared);
            const int leftPlayed = table.LeftCount() - leftBefore;
            const int rightPlayed = table.RightCount() - rightBefore;
            const std::optional<Pile> went = leftPlayed == 1 && rightPlayed == 0
                ? std::optional(Pile::Left)
                : rightPlayed == 1 && leftPlayed == 0 ? std::optional(Pile::Right)
                                                      : std::nullopt;
            ASSERT_EQ(leftPlayed + rightPlayed, c.expected ? 1 : 0)
                << "expected the card on " << pileName(c.expected);
            EXPECT_EQ(went, c.expected)
                << "the card went to " << pileName(went) << ", not " << pileName(c.expected);
            EXPECT_EQ(display.leftCount, table.LeftCount());
            EXPECT_EQ(display.rightCount, table.RightCount());
            if (c.expected == Pile::Left) {
                EXPECT_EQ(table.LeftCard(), played);
                EXPECT_EQ(field("left"), left + c.card);
                EXPECT_EQ(field("right"), right);
            } else if (c.expected == Pile::Right) {
                EXPECT_EQ(table.RightCard(), played);
                EXPECT_EQ(field("right"), right + c.card);
                EXPECT_EQ(field("left"), left);
            } else {
                EXPECT_EQ(field("left"), left);
                EXPECT_EQ(field("right"), right);
                EXPECT_EQ(table.BlueLayout()[slot], played) << "the card stays in its slot";
                EXPECT_EQ(display.blueImage[static_cast<std::size_t>(slot)], played.face());
            }
            if (c.expected) {
                EXPECT_EQ(field("blue"), "-/-/-/-/-") << "the slot is empty now";
                EXPECT_EQ(display.blueImage[static_cast<std::size_t>(slot)], kNoFace);
                EXPECT_EQ(c.expected == Pile::Left ? display.leftImage : display.rightImage,
                          played.face());
            }
        }
    }
}

// What a played card leaves behind: the counter, the centre picture, the history entry and a
// column closed up towards the front, every card with its own suit.
TEST_F(PlayerPlayTest, PlayedCardIsCountedShownRecordedAndItsColumnClosesUp)
{
    struct Case {
        int slot;
        const char *right; // a right pile that the slot's card fits; the left pile is empty
        const char *blueAfter;
    };
    // Column c runs through slots c, c + 4, c + 7, c + 9 and c + 10.
    const char *const blueBefore = "Ad/2h6h/3c7cTh/4s8sJcKd/5d9dQsAh2c";
    const Case cases[] = {
        {0, "7h2s", "-/2h6h/3c7cTh/4s8sJcKd/5d9dQsAh2c"},
        {1, "7h3h", "Ad/6h/3c7cTh/4s8sJcKd/5d9dQsAh2c"},
        {2, "7h4h", "Ad/2h6h/7cTh/4s8sJcKd/5d9dQsAh2c"},
        {3, "7h5h", "Ad/2h6h/3c7cTh/8sJcKd/5d9dQsAh2c"},
        {4, "7h6s", "Ad/2h6h/3c7cTh/4s8sJcKd/9dQsAh2c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "front slot " << c.slot);
        setUp(std::string("blue=") + blueBefore + " right=" + c.right);
        const Card played = table.BlueLayout()[c.slot];

        table.PlayBlueCard(c.slot);

        EXPECT_EQ(field("blue"), c.blueAfter);
        for (int slot = 0; slot < CardTable::kSlots; ++slot)
            EXPECT_EQ(display.blueImage[static_cast<std::size_t>(slot)],
                      table.BlueLayout()[slot].face())
                << "BlueImage(" << slot << ")";
        EXPECT_EQ(table.RightCount(), 1);
        EXPECT_EQ(display.rightCount, 1);
        EXPECT_EQ(table.RightCard(), played);
        EXPECT_EQ(display.rightImage, played.face());
        EXPECT_EQ(field("right"), c.right + cardText(played));
        EXPECT_EQ(table.LeftCount(), 0);
        EXPECT_EQ(display.leftCount, 0);
        EXPECT_EQ(display.leftImage, kNoFace);
        EXPECT_EQ(field("left"), "-");
    }
}

TEST_F(PlayerPlayTest, EachPlayedCardRaisesItsCounterByOne)
{
    setUp("blue=5h/4h3h/-/-/- left=6d counts=9,0");

    table.PlayBlueCard(0); // 5 on 6
    EXPECT_EQ(table.LeftCount(), 10);
    EXPECT_EQ(display.leftCount, 10);
    table.PlayBlueCard(0); // the column is spent
    EXPECT_EQ(table.LeftCount(), 10);
    table.PlayBlueCard(1); // 4 on 5, and the 3 behind it comes to the front
    EXPECT_EQ(table.LeftCount(), 11);
    EXPECT_EQ(field("blue"), "-/3h/-/-/-");
    table.PlayBlueCard(1); // 3 on 4
    EXPECT_EQ(table.LeftCount(), 12);
    EXPECT_EQ(display.leftCount, 12);
    EXPECT_EQ(field("left"), "6d5h4h3h");
    EXPECT_EQ(table.RightCount(), 0);
    EXPECT_EQ(display.rightCount, 0);
}

// A click on a covered card, even one that would fit, on an empty slot or on a front card that
// fits neither pile changes nothing on the table but the watch's finding.
TEST_F(PlayerPlayTest, ClickThatPlaysNothingOnlyClearsTurnStatus)
{
    // The cards behind the front row fit a pile, the 6s both; the 9s in front fit neither.
    const std::string line = "blue=-/9h6h/9c6c6d/9s6s8h8c/9d8d4h4c4d left=3c7c right=5d counts=2,1";
    for (const char *status : {"move", "spit", "unset", "cleared"}) {
        for (int slot = 0; slot < CardTable::kSlots; ++slot) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", turn=" << status);
            setUp(line + " turn=" + status);
            const std::string before = table.notation();
            const std::string beyond = beyondTheLine(table);
            const std::string shown = everythingShown(display);

            table.PlayBlueCard(slot);

            EXPECT_EQ(table.TurnStatus(), TurnState::Cleared);
            EXPECT_EQ(table.notation(), withField(before, "turn", "cleared"));
            EXPECT_EQ(beyondTheLine(table), beyond);
            EXPECT_EQ(everythingShown(display), shown);
        }
    }
}

// A click clears "move", so a spit right after it is taken until the watch looks again.
TEST_F(PlayerPlayTest, ClickOnEmptySlotLetsTheNextSpitThrough)
{
    setUp("blue=-/4h/-/-/- reddeck=9h bluedeck=Th left=5h right=2h turn=move");

    table.PlayBlueCard(0);
    table.SpitCards();

    EXPECT_TRUE(display.messages.empty());
    EXPECT_EQ(table.LeftCard(), card("9h"));
    EXPECT_EQ(table.RightCard(), card("Th"));
}
