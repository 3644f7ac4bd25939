/*
 * Tests the rule checker itself, then lets it watch long random play. A fixture plays a fixed deal
 * into mid-round and demands an empty report; the fault test copies that table and display, breaks
 * something in each case and expects a report that starts with the named rule. Faults in the table
 * go in through its one-line notation, and laying that line out also redraws the recording
 * display, so faults in what the window shows are set on the display directly. Another test covers
 * the two comparison helpers, and the last one runs seeded random events, leaving a seed at its
 * first broken rule.
 */
#include "table_fixture.h"
#include "table_invariants.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Puts a line break and an indent before each line, so the list starts below the failure text it
// is streamed after; an empty list gives an empty string.
std::string joined(const std::vector<std::string> &lines)
{
    std::string out;
    for (const std::string &line : lines)
        out += "\n  " + line;
    return out;
}

bool anyStartsWith(const std::vector<std::string> &lines, const std::string &prefix)
{
    for (const std::string &line : lines) {
        // With a start position of 0, rfind can match only at the front of the line, so a rule's
        // name quoted further along does not count as its report.
        if (line.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// Lays the table out again from its own line with one field changed, even where no game reaches
// the table that makes, as a broken rule would; a line it cannot read fails the test.
void relay(CardTable &table, std::string_view name, std::string_view value)
{
    // The new line is built from the table's present one, so the other fields keep the values they
    // had, and a case can rely on exactly one field being wrong.
    const std::string line = withField(table.notation(), name, value);
    const std::optional<NotationError> error = table.setUpUnchecked(line);
    // The streamed text reads through the optional, which is sound because it is evaluated only
    // when the expectation fails, that is when an error is held.
    EXPECT_FALSE(error) << "at " << error->position << ": " << error->reason << "\n  " << line;
}

// A pile's history as the table's line writes it, oldest first, leaving out its newest `dropped`
// cards; "-" when nothing is left.
std::string historyText(const CentrePile &pile, int dropped = 0)
{
    std::string out;
    // With the history 5s, 9c, Kd and dropped = 1 the loop stops after two cards and gives "5s9c".
    // If dropped reaches the history's size, the loop does not run and the result is "-".
    for (int i = 0; i < pile.historySize() - dropped; ++i)
        out += cardText(pile.history(i));
    return out.empty() ? "-" : out;
}

// Writes a stack as shown/dealt with each number shifted by its own change. From 9/11, the changes
// -1 and 0 give "8/11", while 1 and 1 give "10/12".
std::string backsText(const DrawPile &pile, int shownChange, int dealtChange)
{
    return std::to_string(pile.shownBacks() + shownChange) + "/"
        + std::to_string(pile.dealtBacks() + dealtChange);
}

// Reads a positive whole number from the environment. Unset, empty, zero, negative and non-numeric
// values all give the fallback, so 0 cannot be asked for; strtol stops at the first character that
// is not a digit, so "5000x" counts as 5000.
long environmentNumber(const char *name, long fallback)
{
    const char *text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? value : fallback;
}

} // namespace

// A table in mid-round, reached by the rules themselves: dealt, spat twice, a card played by each
// side. Every case below breaks one thing in it that a faulty rule could break, in the table
// (laid out again from its line with the fault in it) or in what the window was told.
class InvariantCheckTest : public TableTest {
protected:
    void SetUp() override
    {
        // Nine fixed numbers, set before the game starts, make each run deal the same table, so
        // the slots and piles the cases below pick out hold the same cards every time.
        random.numbers = {0.13, 0.71, 0.42, 0.97, 0.05, 0.58, 0.33, 0.86, 0.21};
        table.StartGame();
        table.SpitCards();
        playSomething();
        table.SpitCards();
        playSomething();
        ASSERT_LT(table.RedLayout().cardCount() + table.BlueLayout().cardCount(),
                  2 * CardTable::kSlots)
            << "a tableau card should have been played";
        // The starting table must give no report at all. Otherwise a case could pass on a rule
        // that was already broken before its fault went in.
        ASSERT_EQ(checkTableInvariants(table, display), std::vector<std::string>());
    }

    // The player's first fitting card, else the computer's first.
    void playSomething()
    {
        for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
            // Whether a click was accepted is read from the counters: a card put on either centre
            // pile raises their sum, and a refused click leaves it as it was, so the loop goes on
            // to the next front slot.
            const int counted = table.LeftCount() + table.RightCount();
            table.PlayBlueCard(slot);
            if (table.LeftCount() + table.RightCount() != counted)
                return;
        }
        // The first tick after a spit only takes the skip; the next one plays.
        if (table.SkipNextMove())
            table.ComputerMove();
        table.ComputerMove();
    }
};

// Each case starts from the same mid-round table, applies its fault and looks for the expected
// rule among the reports. Other rules may be reported as well, since one fault can break several
// at once.
TEST_F(InvariantCheckTest, NamesEachBrokenInvariant)
{
    // The fault text names the case in a failure, breakIt makes the fault in the table or the
    // display, and invariant is the prefix that one of the reports must start with.
    struct Case {
        const char *fault;
        std::function<void(CardTable &, RecordingDisplay &)> breakIt;
        const char *invariant;
    };
    const Case cases[] = {
        {"a card vanishes from a draw pile",
         [](CardTable &t, RecordingDisplay &) {
             // A card is written as two characters, so cutting two from the end removes the last
             // card: "9dTc" becomes "9d". A hand left with no cards has to be written "-".
             std::string cards = fieldOf(t.notation(), "reddeck");
             cards.resize(cards.size() - 2);
             relay(t, "reddeck", cards.empty() ? "-" : cards);
         },
         "cards:"},
        {"a tableau card is copied over another",
         [](CardTable &t, RecordingDisplay &) {
             // Blue slot 6 and red slot 9 are the second and third places of their column 2. After
             // the copy the red card lies on the table twice and the blue one nowhere, while the
             // number of cards looks unchanged.
             Tableau blue = t.BlueLayout();
             blue[6] = t.RedLayout()[9];
             relay(t, "blue", tableauText(blue));
         },
         "cards:"},
        {"a counter counts a card that never came",
         [](CardTable &t, RecordingDisplay &) {
             // The field holds the left count before the right one, so only the right counter goes
             // up, with no card on its pile to account for it.
             relay(t, "counts",
                   std::to_string(t.LeftCount()) + "," + std::to_string(t.RightCount() + 1));
         },
         "cards:"},
        {"a column keeps a card behind an emptied front slot",
         [](CardTable &t, RecordingDisplay &) {
             // Column 4 runs through slots 4, 8, 11, 13 and 14. The front card moves to the back
             // and slot 13 is emptied, which leaves slots 8 and 11 behind an empty front and a gap
             // before slot 14. Cards are overwritten too, so the card rule may be reported beside
             // the column rule.
             Tableau blue = t.BlueLayout();
             blue[14] = blue[4];
             blue[4] = Card();
             blue[13] = Card();
             relay(t, "blue", tableauText(blue));
         },
         "columns:"},
        {"a covered card leaves its column",
         [](CardTable &t, RecordingDisplay &) {
             // Column 3, depth 1 is slot 7, directly behind front slot 3. Emptying it leaves a
             // hole between the front card and slot 10.
             Tableau blue = t.BlueLayout();
             blue[Tableau::slotOf(3, 1)] = Card();
             relay(t, "blue", tableauText(blue));
         },
         "columns:"},
        {"a slot is emptied but its picture still shows its card",
         [](CardTable &t, RecordingDisplay &d) {
             Tableau red = t.RedLayout();
             // Starts at slot 14, the back of column 4, and steps forward to the rearmost card.
             // Taking that one leaves no hole, so the column stays in order and the picture is
             // what disagrees. The column must still hold a card for the search to end.
             int slot = Tableau::slotOf(4, 4);
             while (!red[slot].isCard())
                 slot = Tableau::slotOf(4, Tableau::depthOf(slot) - 1);
             // The face has to be read before the slot is emptied.
             const Face shown = red[slot].face();
             red[slot] = Card();
             relay(t, "red", tableauText(red));
             // The old picture goes back only after the relay, because laying the table out
             // redraws the slots and would blank this one.
             d.redImage[static_cast<std::size_t>(slot)] = shown;
         },
         "pictures:"},
        {"a card leaves a draw pile but its back stays",
         [](CardTable &t, RecordingDisplay &) {
             // Drops the first card of the hand, the one a spit would take next, while the
             // bluebacks field keeps its old count.
             relay(t, "bluedeck", fieldOf(t.notation(), "bluedeck").substr(2));
         },
         "draw piles:"},
        {"one card spat takes two backs away",
         [](CardTable &t, RecordingDisplay &) {
             relay(t, "redbacks", backsText(t.RedDeck(), -1, 0));
         },
         "draw piles:"},
        {"the deal shows backs for a hand of another size",
         [](CardTable &t, RecordingDisplay &) {
             // Raising both numbers keeps their difference, so as many backs seem to have gone as
             // before; what no longer fits is the number of cards in the hand.
             relay(t, "bluebacks", backsText(t.BlueDeck(), 1, 1));
         },
         "draw piles:"},
        {"the top card is not the newest of its history",
         [](CardTable &t, RecordingDisplay &) {
             // The next rank in the same suit, with the King wrapping round to the Ace (13 % 13 +
             // 1 = 1), so the card always differs from the real top card.
             const Card other(t.LeftCard().rank() % 13 + 1, t.LeftCard().suit());
             // Text before the colon is the card the pile shows and text after it is the history,
             // which lets the two disagree.
             relay(t, "left", cardText(other) + ":" + historyText(t.LeftStack()));
         },
         "centre piles:"},
        {"a history forgets its newest card",
         [](CardTable &t, RecordingDisplay &) {
             // The pile still shows its top card, but the history now ends one card earlier.
             relay(t, "right", cardText(t.RightCard()) + ":" + historyText(t.RightStack(), 1));
         },
         "centre piles:"},
        {"a pile shows no card but keeps its history",
         [](CardTable &t, RecordingDisplay &) {
             relay(t, "left", "-:" + historyText(t.LeftStack()));
         },
         "centre piles:"},
        {"a history records a card of the other pile",
         [](CardTable &t, RecordingDisplay &) {
             // Without a colon the last card listed is also the one shown, so top and history
             // agree here. The fault is that the left pile's first card now appears in both
             // histories.
             relay(t, "right", historyText(t.RightStack()) + cardText(t.LeftStack().history(0)));
         },
         "cards:"},
        {"lscorex lags behind LeftCount", [](CardTable &, RecordingDisplay &d) { d.leftCount = 0; },
         "counters:"},
        {"rscorex is told one card too many",
         [](CardTable &t, RecordingDisplay &d) { d.rightCount = t.RightCount() + 1; }, "counters:"},
        {"a tableau picture shows a card the slot no longer holds",
         [](CardTable &, RecordingDisplay &d) { d.blueImage[3] = d.blueImage[3] + 1; },
         "pictures:"},
        {"a centre picture is left empty",
         [](CardTable &, RecordingDisplay &d) { d.rightImage = kNoFace; }, "pictures:"},
        {"a spit leaves the back on the computer's stack",
         [](CardTable &, RecordingDisplay &d) { ++d.redPile.shown; }, "stack pictures:"},
        {"the player's stack hides one back too many",
         [](CardTable &, RecordingDisplay &d) { --d.bluePile.shown; }, "stack pictures:"},
        {"the computer's stack is told of one back fewer dealt",
         [](CardTable &, RecordingDisplay &d) { --d.redPile.dealt; }, "stack pictures:"},
        {"the totals do not make 52",
         [](CardTable &t, RecordingDisplay &) { relay(t, "you", "27"); }, "totals:"},
        {"the window is told other draw-pile totals than the table counted",
         [](CardTable &t, RecordingDisplay &d) {
             // Only what the window was told changes; the table's own totals stay right.
             d.totals = std::make_pair(t.RedTotal() + 1, t.BlueTotal());
         },
         "totals:"},
        {"a totals message shares out 51 cards",
         [](CardTable &, RecordingDisplay &d) { d.messages.push_back("You:  7 Me:  44"); },
         "totals:"},
        {"a message in a wrong form",
         [](CardTable &, RecordingDisplay &d) { d.messages.push_back("You Win level 7!"); },
         "messages:"},
        {"the program ends without \"Game Over\"",
         [](CardTable &, RecordingDisplay &d) { d.ended = true; }, "program end:"},
        {"\"Game Over\" and the program goes on",
         [](CardTable &, RecordingDisplay &d) {
             // These shares add up to 52, so the totals message is in order. What is wrong is that
             // "Game Over" has been shown while the display's ended flag is still false.
             d.messages.push_back("Me:  0 You:  52");
             d.messages.push_back("Game Over");
         },
         "program end:"},
        {"the level label lags behind the level",
         [](CardTable &t, RecordingDisplay &) { relay(t, "level", std::to_string(t.Level() + 1)); },
         "level:"},
        {"Timer1 keeps the interval it had before the first level",
         [](CardTable &, RecordingDisplay &d) { d.timer1Interval = 8000; }, "level:"},
        {"a spit is pending while Timer2 is off",
         [](CardTable &t, RecordingDisplay &d) {
             relay(t, "skip", "1");
             // Switched off after the relay, so that nothing the layout tells the window can undo
             // it.
             d.timer2 = false;
         },
         "flags:"},
    };
    // Both are kept by value, because a relay changes the display along with the table and each
    // case needs the two back as a matching pair.
    const CardTable dealt = table;
    const RecordingDisplay shown = display;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        table = dealt;
        display = shown;
        c.breakIt(table, display);
        const std::vector<std::string> broken = checkTableInvariants(table, display);
        EXPECT_TRUE(anyStartsWith(broken, c.invariant))
            << "expected a \"" << c.invariant << "\" report, got" << joined(broken);
        // The report ends with the table where the invariant broke, so it can be laid out again.
        ASSERT_FALSE(broken.empty());
        EXPECT_EQ(broken.back(), "the table: " + table.notation());
    }
}

// The other engine tests compare whole tables and displays through these two; a difference they
// miss would let a rule change the table unseen.
TEST_F(TableTest, DifferencesNameTheFieldsThatDiffer)
{
    setUp("blue=7h/8c/-/-/- reddeck=9d left=6s right=Kd counts=1,0 level=3 turn=spit");
    const CardTable before = table;
    const RecordingDisplay shown = display;
    EXPECT_EQ(tableDifferences(table, before), "");
    EXPECT_EQ(displayDifferences(display, shown), "");

    // setUp returns an error or nothing, so ASSERT_FALSE here means that the line was accepted.
    CardTable other = table;
    ASSERT_FALSE(
        other.setUp(withField(withField(table.notation(), "left", "6s7d"), "turn", "move")));
    EXPECT_EQ(tableDifferences(before, other), "left turn");
    // The line is built from the unchanged table, so left and turn are back at their old values
    // and the draw pile is the only field that differs.
    ASSERT_FALSE(other.setUp(withField(table.notation(), "reddeck", "9dTc")));
    EXPECT_EQ(tableDifferences(before, other), "reddeck");

    // The other table has told the same window its own piles.
    display = shown;
    display.leftCount = 4;
    display.messages.push_back("You have a move.");
    EXPECT_EQ(displayDifferences(display, shown), "leftCount messages");
}

// Random play over many tables: every event a player or the clock can cause, the checker after
// each. FLUMO_INVARIANT_OPS sets the number of events (spread over the seeds) for a longer run,
// FLUMO_INVARIANT_SEED the first seed.
TEST(RandomPlay, KeepsEveryInvariantThroughRoundsLevelsAndGames)
{
    const long operations = environmentNumber("FLUMO_INVARIANT_OPS", 400000);
    const auto firstSeed = static_cast<std::uint32_t>(environmentNumber("FLUMO_INVARIANT_SEED", 1));
    constexpr std::uint32_t kSeeds = 16;
    // The default of 400000 events over 16 seeds gives 25000 for each. A request smaller than 16
    // would divide to 0, so each seed plays at least one event.
    const long perSeed = std::max(operations / static_cast<long>(kSeeds), 1L);

    const auto start = std::chrono::steady_clock::now();
    RunStats total;
    std::string deadlock;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + kSeeds; ++seed) {
        SeededChoices choices(seed);
        // Each seed gets its own choices and table, so a failure can be replayed from its seed
        // alone, and a broken table does not carry over into the next seed.
        TableDriver driver(choices);
        for (long event = 0; event < perSeed; ++event) {
            const std::vector<std::string> broken = driver.step();
            if (!broken.empty()) {
                ADD_FAILURE() << "seed " << seed << ", event " << event + 1 << ", after "
                              << driver.recentEvents() << ":" << joined(broken);
                // Leaves this seed only: later events on a broken table would repeat the report,
                // while the remaining seeds still run and this one's counts are still added below.
                break;
            }
        }
        const RunStats &s = driver.stats();
        total.operations += s.operations;
        total.rounds += s.rounds;
        total.levelsWonByPlayer += s.levelsWonByPlayer;
        total.levelsWonByComputer += s.levelsWonByComputer;
        total.gamesOver += s.gamesOver;
        total.newGames += s.newGames;
        total.refusedSpits += s.refusedSpits;
        total.deadlocks += s.deadlocks;
        // Keeps the first dead round found over all the seeds, with its seed in front so that the
        // round can be reached again.
        if (deadlock.empty() && !s.firstDeadlock.empty())
            deadlock = "seed " + std::to_string(seed) + ": " + s.firstDeadlock;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << "[ RANDOM   ] " << total.operations << " events checked, " << total.rounds
              << " rounds, " << total.levelsWonByPlayer << " levels won by the player, "
              << total.levelsWonByComputer << " by the computer, " << total.gamesOver
              << " games over, " << total.newGames << " new deals, " << total.refusedSpits
              << " refused spits, " << total.deadlocks << " dead rounds dealt anew, in " << seconds
              << " s\n";
    if (!deadlock.empty())
        std::cout << "[ RANDOM   ] first dead round: " << deadlock << "\n";
    // Records the counts in the test's result as well as on the console. levelsWon holds the
    // player's wins only; the computer's appear just in the printed line.
    RecordProperty("events", std::to_string(total.operations));
    RecordProperty("rounds", std::to_string(total.rounds));
    RecordProperty("levelsWon", std::to_string(total.levelsWonByPlayer));
    RecordProperty("gamesOver", std::to_string(total.gamesOver));
    RecordProperty("deadRounds", std::to_string(total.deadlocks));

    // A run that never ends a round, wins a level or ends a game has not checked what follows.
    EXPECT_GT(total.rounds, 0) << "no round ended";
    EXPECT_GT(total.levelsWonByPlayer, 0) << "the player never won a level";
    EXPECT_GT(total.gamesOver, 0) << "no game reached \"Game Over\"";
}
