// libFuzzer target for the table. An input is a game played out: its first bytes choose the time
// of day the program starts at (the seed of its deals) and how quickly the player plays, every
// later byte the next event or its slot: a click on one of the player's fifteen slots, a spit, a
// tick of Timer1 or Timer2, Game > Deal (see TableDriver). After "Game Over" a new program starts.
// The table's invariants are checked after every event; a broken one aborts with the broken
// invariants, the line of the table they broke in and the events that led to it. The engine's
// own asserts, AddressSanitizer and UndefinedBehaviorSanitizer abort as well.
//
// Build, with clang (Qt is needed by the configure step only):
//   CXX=clang++ cmake -B build/fuzz -G Ninja -DFLUMO_FUZZ=ON -DFLUMO_BUILD_BENCH=OFF \
//       -DCMAKE_BUILD_TYPE=Debug
//   cmake --build build/fuzz --target table_fuzzer
// Run for a minute, keeping what it learns in a corpus folder; -len_control=0 lets inputs grow to
// the full length at once, long enough (a byte an event) for rounds to end and levels to be won:
//   mkdir -p build/fuzz/corpus
//   build/fuzz/tests/fuzz/table_fuzzer build/fuzz/corpus -max_len=4096 -len_control=0 \
//       -max_total_time=60
// A failure leaves crash-<sha1> in the working folder; play it again with
//   build/fuzz/tests/fuzz/table_fuzzer crash-<sha1>
#include "table_invariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ByteChoices choices(data, size);
    // A fuzzed player may never play a card at all, so a long stretch without one is no fault.
    TableDriver driver(choices, false);
    while (!choices.exhausted()) {
        const std::vector<std::string> broken = driver.step();
        if (broken.empty())
            continue;
        std::fprintf(stderr, "Broken table after %ld events (the last: %s):\n",
                     driver.stats().operations, driver.recentEvents().c_str());
        for (const std::string &line : broken)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::abort();
    }
    return 0;
}
