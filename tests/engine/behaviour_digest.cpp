// The behaviour digest: plays a fixed set of games headless and prints one number, so that any
// change in play shows as a changed number, as a chess engine's bench prints its node count.
//   behaviour_digest [--expect NUMBER]
// With --expect it also ends with 1, saying so on standard error, when the number differs.
//
// The games are golden_play's random games numbered 1000 to 1249, which the golden traces (games
// 0 to 999) do not hold. After every event the digest takes in what the window was told, as the
// traces do, and also what the window never shows: the table's whole line (the order of both
// draw piles, the piles' histories, the watch's finding, the skipped tick) and the distances the
// computer's last move took. It says only that something changed; the traces say where.
#include "golden_play.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kFirstGame = 1000;
constexpr int kGames = 250;

// FNV-1a, 64 bits: the same number on every system and compiler.
class Digest {
public:
    void add(std::string_view text)
    {
        for (const char c : text) {
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 1099511628211ull;
        }
        value_ ^= '\n';
        value_ *= 1099511628211ull;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::string gapsText(const CardTable &table)
{
    std::string out = "gaps";
    for (const int gap : table.LeftGap())
        out += ' ' + std::to_string(gap);
    for (const int gap : table.RightGap())
        out += ' ' + std::to_string(gap);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const char *expected = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--expect") == 0) {
        expected = argv[2];
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: behaviour_digest [--expect NUMBER]\n");
        return 2;
    }

    Digest digest;
    for (int number = kFirstGame; number < kFirstGame + kGames; ++number) {
        GoldenGame game(number);
        digest.add(goldenHeader(number, game.clock()));
        for (std::string event = game.chooseEvent(); !event.empty(); event = game.chooseEvent()) {
            digest.add(game.play(event));
            digest.add(game.table().notation());
            digest.add(gapsText(game.table()));
        }
    }

    const std::string value = std::to_string(digest.value());
    std::printf("%s\n", value.c_str());
    if (expected != nullptr && value != expected) {
        std::fprintf(stderr,
                     "behaviour_digest: play has changed: the digest is %s, not %s; if the change "
                     "is meant, commit the new number\n",
                     value.c_str(), expected);
        return 1;
    }
    return 0;
}
