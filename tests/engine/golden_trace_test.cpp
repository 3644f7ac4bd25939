// Every recorded game played again: each event must leave the window showing what it showed when
// the game was recorded, message for message. The games were recorded by golden_record.
#include "golden_play.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at runs of whitespace, so spacing and a line end do not count as tokens.
std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The tokens of one line missing from the other, both ways: "expected b3=- L=18, got b3=40".
std::string difference(const std::string &expected, const std::string &actual)
{
    const std::vector<std::string> e = words(expected);
    const std::vector<std::string> a = words(actual);
    const std::multiset<std::string> inE(e.begin(), e.end());
    const std::multiset<std::string> inA(a.begin(), a.end());
    std::string missing;
    std::string extra;
    for (const std::string &word : e) {
        if (inA.count(word) == 0)
            missing += " " + word;
    }
    for (const std::string &word : a) {
        if (inE.count(word) == 0)
            extra += " " + word;
    }
    // Reached when both lines hold the same tokens although the lines themselves were unequal.
    if (missing.empty() && extra.empty())
        return "the same changes in another order";
    return "expected" + (missing.empty() ? std::string(" nothing") : missing) + ", got"
        + (extra.empty() ? std::string(" nothing") : extra);
}

// What one file contributed. An event counts once it has been played again, so lines skipped after
// a difference are not in it.
struct Replay {
    int games = 0;
    long events = 0;
};

// Plays every game of one file again; reports the first difference of each game.
Replay replayFile(const std::string &path)
{
    // Binary like the recording, so that each line is compared byte for byte on every platform.
    std::ifstream in(path, std::ios::binary);
    Replay replay;
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return replay;
    }
    std::unique_ptr<GoldenGame> game;
    int number = -1;
    int step = 0;
    bool diverged = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("game ", 0) == 0) {
            // stoi stops at the first character that is no digit: "12 clock 31234.5" gives 12.
            number = std::stoi(line.substr(5));
            game = std::make_unique<GoldenGame>(number);
            // The header is rebuilt from the new game, which shows whether the number still leads
            // to the same clock.
            EXPECT_EQ(goldenHeader(number, game->clock()), line) << path;
            step = 0;
            diverged = false;
            ++replay.games;
            continue;
        }
        if (!game) {
            ADD_FAILURE() << path << ": an event before the first game";
            return replay;
        }
        ++step;
        // After one difference the table is no longer the recorded one and later lines would
        // differ as a consequence, so they are skipped up to the next header.
        if (diverged)
            continue;
        // The event comes from the recording, not from chooseEvent. "P3 b3=- L=18" gives "P3"; a
        // line without a blank is taken whole.
        const std::string event = line.substr(0, line.find(' '));
        const std::string shown = game->play(event);
        ++replay.events;
        if (shown != line) {
            diverged = true;
            ADD_FAILURE() << "game " << number << ", event " << step << " (" << event
                          << "): " << difference(line, shown) << "\n  expected: " << line
                          << "\n  got:      " << shown;
        }
    }
    return replay;
}

} // namespace

TEST(GoldenTrace, EveryRecordedGameShowsWhatItShowedWhenRecorded)
{
    Replay total;
    for (int file = 0;; ++file) {
        char name[32];
        std::snprintf(name, sizeof name, "/games_%03d.txt", file);
        const std::string path = std::string(FLUMO_GOLDEN_DIR) + name;
        // The files are numbered without gaps, so the first number that is absent ends the run.
        if (!std::ifstream(path).good())
            break;
        const Replay replay = replayFile(path);
        total.games += replay.games;
        total.events += replay.events;
    }
    // 1000 is golden_record's default. With no files at all the total stays 0 and the test fails
    // here instead of passing on nothing.
    EXPECT_GE(total.games, 1000) << "the recording holds fewer games than were recorded";
    std::printf("%d games, %ld events played again\n", total.games, total.events);
}
