// The engine alone, with a display that does nothing: a deal, a tick of either timer, and whole
// rounds played by a scripted player against the computer.
#include "card_table.h"
#include "time_source.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

class NullDisplay final : public TableDisplay {
public:
    int messages = 0;
    bool ended = false;

    void setTableauImage(Side, int, Card) override { }
    void setCentreImage(Pile, Card) override { }
    void setPileCount(Pile, int) override { }
    void setDrawPile(Side, int, int) override { }
    void setLevel(int, int) override { }
    void setDrawPileTotals(int, int) override { }
    void setSpitButtonVisible(bool) override { }
    void setTimerEnabled(TableTimer, bool) override { }
    void setTimer1Interval(int) override { }
    void showMessage(std::string_view) override { ++messages; }
    void catchUp() override { }
    void endProgram() override { ended = true; }
    void removeCardBorders() override { }
};

struct Table {
    NullDisplay display;
    GameRandom random;
    SystemTimeOfDay clock;
    CardTable table {display, random, clock};
};

// The floor of a deal: the 400 random numbers its shuffle draws.
void BM_FourHundredRandomNumbers(benchmark::State &state)
{
    GameRandom random;
    random.seed(45296.25f);
    RandomSource &source = random;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 400; ++i)
            sum += source.next();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FourHundredRandomNumbers);

void BM_DealCards(benchmark::State &state)
{
    Table t;
    t.table.StartGame();
    for (auto _ : state) {
        t.table.DealCards();
        benchmark::DoNotOptimize(t.table.BlueLayout()[0]);
    }
}
BENCHMARK(BM_DealCards);

void BM_StartGame(benchmark::State &state)
{
    Table t;
    for (auto _ : state) {
        t.table.StartGame();
        benchmark::DoNotOptimize(t.table.Level());
    }
}
BENCHMARK(BM_StartGame);

// A table in mid-round: spat once, so both centre piles show a card.
void startRound(Table &t)
{
    t.table.StartGame();
    t.table.SpitCards();
}

// Times one tick at a time on the same mid-round table, put back after each tick.
template<void (CardTable::*Tick)()> void timeTicks(benchmark::State &state)
{
    Table t;
    startRound(t);
    if (t.table.setUp(withField(t.table.notation(), "skip", "0"))) {
        state.SkipWithError("the mid-round table cannot be laid out again");
        return;
    }
    const CardTable snapshot = t.table;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        (t.table.*Tick)();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        t.table = snapshot;
    }
}

void BM_ComputerMoveTick(benchmark::State &state)
{
    timeTicks<&CardTable::ComputerMove>(state);
}
BENCHMARK(BM_ComputerMoveTick)->UseManualTime();

void BM_WatchTableTick(benchmark::State &state)
{
    timeTicks<&CardTable::WatchTable>(state);
}
BENCHMARK(BM_WatchTableTick)->UseManualTime();

// One round: the player plays whatever fits, the computer ticks, the watch runs, the player spits
// when the watch calls for it. A round that cannot end (nothing ever fits again) is dealt anew.
void BM_WholeRound(benchmark::State &state)
{
    Table t;
    t.table.StartGame();
    long long operations = 0;
    for (auto _ : state) {
        const int messagesBefore = t.display.messages;
        for (int step = 0; step < 5000 && t.display.messages == messagesBefore; ++step) {
            for (int slot = 0; slot < 5; ++slot)
                t.table.PlayBlueCard(slot);
            t.table.ComputerMove();
            t.table.WatchTable();
            if (t.table.TurnStatus() == TurnState::Spit)
                t.table.SpitCards();
            operations += 8;
        }
        if (t.display.ended || t.display.messages == messagesBefore) {
            t.display.ended = false;
            t.table.NewGame();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["ops_per_round"] = benchmark::Counter(static_cast<double>(operations)
                                                         / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeRound);

} // namespace

BENCHMARK_MAIN();
