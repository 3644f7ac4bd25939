#include "table_fixture.h"
#include "table_invariants.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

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
        if (line.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// The cell of the last card of a draw pile.
int lastDrawCell(const CardTable &table, Side side)
{
    const auto &cells = side == Side::Red ? table.RedDeck : table.BlueDeck;
    int last = 0;
    while (cellValue(cells[static_cast<std::size_t>(last + 1)]) != 0)
        ++last;
    return last;
}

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
// side. Every case below breaks one thing in it that a faulty rule could break.
class InvariantCheckTest : public TableTest {
protected:
    void SetUp() override
    {
        random.numbers = {0.13, 0.71, 0.42, 0.97, 0.05, 0.58, 0.33, 0.86, 0.21};
        table.StartGame();
        table.SpitCards();
        playSomething();
        table.SpitCards();
        playSomething();
        int tableauCards = 0;
        for (std::size_t slot = 0; slot < CardTable::kSlots; ++slot)
            tableauCards +=
                (cellValue(table.RedLayout[slot]) != 0) + (cellValue(table.BlueLayout[slot]) != 0);
        ASSERT_LT(tableauCards, 2 * CardTable::kSlots) << "a tableau card should have been played";
        ASSERT_EQ(checkTableInvariants(table, display), std::vector<std::string>());
    }

    // The player's first fitting card, else the computer's first.
    void playSomething()
    {
        for (CardTable::Int16 slot = 0; slot < CardTable::kFrontSlots; ++slot) {
            const int counted = table.LeftCount + table.RightCount;
            table.PlayBlueCard(slot);
            if (table.LeftCount + table.RightCount != counted)
                return;
        }
        table.SkipNextMove = 0;
        table.ComputerMove();
    }
};

TEST_F(InvariantCheckTest, NamesEachBrokenInvariant)
{
    struct Case {
        const char *fault;
        std::function<void(CardTable &, RecordingDisplay &)> breakIt;
        const char *invariant;
    };
    const Case cases[] = {
        {"a card vanishes from a draw pile",
         [](CardTable &t, RecordingDisplay &) {
             const auto cell = static_cast<std::size_t>(lastDrawCell(t, Side::Red));
             t.RedDeck[cell] = "0";
             t.RedDeckSuit[cell] = 0;
         },
         "cards:"},
        {"a tableau card is copied over another",
         [](CardTable &t, RecordingDisplay &d) {
             t.BlueLayout[6] = t.RedLayout[9];
             t.BlueLayoutSuit[6] = t.RedLayoutSuit[9];
             d.blueImage[6] = d.redImage[9];
         },
         "cards:"},
        {"a counter counts a card that never came",
         [](CardTable &t, RecordingDisplay &d) {
             ++t.RightCount;
             d.captions[Label::rscorex] = plainNumber(t.RightCount);
         },
         "cards:"},
        {"a column keeps a card behind an emptied front slot",
         [](CardTable &t, RecordingDisplay &) {
             t.BlueLayout[14] = t.BlueLayout[4];
             t.BlueLayoutSuit[14] = t.BlueLayoutSuit[4];
             t.BlueLayout[4] = "0";
             t.BlueLayoutSuit[4] = "0";
             t.BlueLayout[13] = "0";
             t.BlueLayoutSuit[13] = "0";
         },
         "columns:"},
        {"an empty slot keeps its suit",
         [](CardTable &t, RecordingDisplay &d) {
             std::size_t slot = 0;
             while (t.RedLayout[slot] == "0" || t.RedLayoutSuit[slot] == "0")
                 ++slot;
             t.RedLayout[slot] = "0";
             d.redImage[slot] = kNoFace;
         },
         "tableau:"},
        {"a slot holds a value with a blank",
         [](CardTable &t, RecordingDisplay &) { t.BlueLayout[7] = " 7"; }, "tableau:"},
        {"a draw pile has a hole",
         [](CardTable &t, RecordingDisplay &) {
             t.BlueDeck[1] = "0";
             t.BlueDeckSuit[1] = 0;
         },
         "draw piles:"},
        {"a draw pile keeps a suit after its last card",
         [](CardTable &t, RecordingDisplay &) {
             t.RedDeckSuit[static_cast<std::size_t>(lastDrawCell(t, Side::Red) + 1)] = 2;
         },
         "draw piles:"},
        {"the top card is not the newest of its history",
         [](CardTable &t, RecordingDisplay &) {
             t.LeftCard = static_cast<CardTable::Int16>(t.LeftCard % 13 + 1);
         },
         "centre piles:"},
        {"a history forgets its newest card",
         [](CardTable &t, RecordingDisplay &) {
             std::size_t last = 0;
             while (t.RightStack[last + 1] != 0)
                 ++last;
             t.RightStack[last] = 0;
             t.RightStackSuit[last] = 0;
         },
         "centre piles:"},
        {"a history records a card of the other pile",
         [](CardTable &t, RecordingDisplay &) {
             std::size_t end = 0;
             while (t.RightStack[end] != 0)
                 ++end;
             t.RightStack[end] = t.LeftStack[0];
             t.RightStackSuit[end] = t.LeftStackSuit[0];
         },
         "cards:"},
        {"lscorex lags behind LeftCount",
         [](CardTable &, RecordingDisplay &d) { d.captions[Label::lscorex] = "0"; }, "counters:"},
        {"rscorex shows a leading blank",
         [](CardTable &t, RecordingDisplay &d) {
             d.captions[Label::rscorex] = " " + plainNumber(t.RightCount);
         },
         "counters:"},
        {"a tableau picture shows a card the slot no longer holds",
         [](CardTable &, RecordingDisplay &d) { d.blueImage[3] = d.blueImage[3] + 1; },
         "pictures:"},
        {"a centre picture is left empty",
         [](CardTable &, RecordingDisplay &d) { d.rightImage = kNoFace; }, "pictures:"},
        {"a spit leaves the stack picture shown",
         [](CardTable &, RecordingDisplay &d) { d.redStack.visible[0] = true; }, "stack pictures:"},
        {"a picture in the middle of the stack is hidden",
         [](CardTable &, RecordingDisplay &d) { d.blueStack.visible[10] = false; },
         "stack pictures:"},
        {"the last picture of a stack is hidden instead of the first",
         [](CardTable &, RecordingDisplay &d) {
             d.redStack.visible[1] = true;
             d.redStack.visible[25] = false;
         },
         "stack pictures:"},
        {"a stack picture stands out of place",
         [](CardTable &, RecordingDisplay &d) { d.blueStack.top[20] = 259; }, "stack pictures:"},
        {"the totals do not make 52", [](CardTable &t, RecordingDisplay &) { t.YouCount = 27; },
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
             d.messages.push_back("Me:  0 You:  52");
             d.messages.push_back("Game Over");
         },
         "program end:"},
        {"the level label lags behind the level",
         [](CardTable &t, RecordingDisplay &) { ++t.Level; }, "level:"},
        {"SkipNextMove out of range", [](CardTable &t, RecordingDisplay &) { t.SkipNextMove = 2; },
         "flags:"},
    };
    const CardTable dealt = table;
    const RecordingDisplay shown = display;
    for (const Case &c : cases) {
        copyTableFields(table, dealt);
        display = shown;
        c.breakIt(table, display);
        const std::vector<std::string> broken = checkTableInvariants(table, display);
        EXPECT_TRUE(anyStartsWith(broken, c.invariant))
            << c.fault << ": expected a \"" << c.invariant << "\" report, got" << joined(broken);
    }
}

// Random play over many tables: every event a player or the clock can cause, the checker after
// each. FLUMO_INVARIANT_OPS sets the number of events (spread over the seeds) for a longer run,
// FLUMO_INVARIANT_SEED the first seed.
TEST(RandomPlay, KeepsEveryInvariantThroughRoundsLevelsAndGames)
{
    const long operations = environmentNumber("FLUMO_INVARIANT_OPS", 400000);
    const auto firstSeed = static_cast<std::uint32_t>(environmentNumber("FLUMO_INVARIANT_SEED", 1));
    constexpr std::uint32_t kSeeds = 16;
    const long perSeed = std::max(operations / static_cast<long>(kSeeds), 1L);

    const auto start = std::chrono::steady_clock::now();
    RunStats total;
    std::string deadlock;
    for (std::uint32_t seed = firstSeed; seed < firstSeed + kSeeds; ++seed) {
        SeededChoices choices(seed);
        TableDriver driver(choices);
        for (long event = 0; event < perSeed; ++event) {
            const std::vector<std::string> broken = driver.step();
            if (!broken.empty()) {
                ADD_FAILURE() << "seed " << seed << ", event " << event + 1 << ", after "
                              << driver.recentEvents() << ":" << joined(broken);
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
