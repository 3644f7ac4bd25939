// libFuzzer target for the table's line. An input is any bytes, read as a table line. A line that
// is refused must leave the table and its window as they were; a line that is taken must come
// back from notation() unchanged when laid out again, and the table must then stand a few
// operations of play (clicks on the player's slots, spits, ticks of both timers, Game > Deal,
// chosen from the input) without an assertion, each leaving a table whose line is taken too.
// AddressSanitizer and UndefinedBehaviorSanitizer abort as well. Built beside table_fuzzer (see
// table_fuzzer.cpp); run with the dictionary of the line's words:
//   build/fuzz/tests/fuzz/notation_fuzzer build/fuzz/notation_corpus \
//       -dict=tests/fuzz/notation.dict -max_len=600 -max_total_time=60
#include "card_table.h"
#include "recording_display.h"
#include "sources.h"
#include "table_invariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, const std::string &line)
{
    std::fprintf(stderr, "%s\n  the line: %s\n", what, line.c_str());
    std::abort();
}

// The choices of play come from the input too, so that a failure plays the same way again.
std::uint32_t seedOf(std::string_view bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// A table dealt as the program deals its first game, for a refused line to leave alone.
struct DealtTable {
    RecordingDisplay display;
    GameRandom random;
    FixedTimeOfDay clock;
    CardTable table {display, random, clock};

    DealtTable()
    {
        clock.seconds = 45296.5;
        table.StartGame();
        table.SpitCards();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char *>(data), size);
    DealtTable dealt;
    const std::string before = dealt.table.notation();
    const RecordingDisplay shown = dealt.display;
    const CardTable table = dealt.table;

    if (dealt.table.setUp(line)) {
        if (dealt.table.notation() != before || !tableDifferences(dealt.table, table).empty())
            fail("a refused line changed the table", std::string(line));
        if (const std::string changed = displayDifferences(dealt.display, shown); !changed.empty())
            fail(("a refused line changed the window: " + changed).c_str(), std::string(line));
        return 0;
    }

    const std::string written = dealt.table.notation();
    DealtTable again;
    if (const std::optional<NotationError> error = again.table.setUp(written))
        fail(("the table's own line is refused: " + error->reason).c_str(), written);
    if (again.table.notation() != written)
        fail("the table's line does not come back from it", written);

    std::mt19937 choices(seedOf(line));
    for (int operation = 0; operation < 24 && !again.display.ended; ++operation) {
        const unsigned roll = choices() % 100;
        if (roll < 40)
            again.table.PlayBlueCard(static_cast<int>(choices() % CardTable::kSlots));
        else if (roll < 55)
            again.table.SpitCards();
        else if (roll < 75)
            again.table.ComputerMove();
        else if (roll < 98)
            again.table.WatchTable();
        else
            again.table.NewGame();
        DealtTable check;
        const std::string after = again.table.notation();
        if (const std::optional<NotationError> error = check.table.setUp(after))
            fail(("play made a table whose line is refused: " + error->reason).c_str(), after);
    }
    return 0;
}
