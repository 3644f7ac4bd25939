#pragma once

#include "card_table.h"
#include "recording_display.h"
#include "sources.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What holds of a dealt table between two operations, read from the table and from what its
// window was told: every card of the deck is somewhere and nowhere twice, no column has a gap,
// each centre pile shows the newest card of its history and its history holds the cards counted
// onto it, each draw pile shows a back for every card dealt to it less those that have left it,
// the pictures, counters, stacks of backs, level and totals the window was told agree with the
// table, the hands make 52, and the program has ended only after "Game Over".
// Returns one line per broken invariant, starting with its name ("cards: ..."), then the table's
// line ("the table: red=..."); empty when all holds. After "Game Over" only what the round end
// leaves in place is checked.
std::vector<std::string> checkTableInvariants(const CardTable &table,
                                              const RecordingDisplay &display);

// The names of the fields in which two tables' lines differ, "left turn"; "" when none.
std::string tableDifferences(const CardTable &a, const CardTable &b);

// The same for what two displays were told and have recorded.
std::string displayDifferences(const RecordingDisplay &a, const RecordingDisplay &b);

// True when the round can never end: both front rows hold cards, both draw piles are spent, so a
// spit only turns the centre piles over, and no front card of either side is a neighbour of any
// card in either pile's history.
bool nothingCanEverMove(const CardTable &table);

// Where a run of random play takes its decisions from.
class PlayChoices {
public:
    virtual ~PlayChoices() = default;
    // A number from 0 to n - 1; n is at least 1.
    virtual unsigned below(unsigned n) = 0;
    // True once there is nothing left to decide from; a run stops there.
    virtual bool exhausted() const { return false; }
};

// Decisions from a seeded generator: the same seed plays the same run.
class SeededChoices final : public PlayChoices {
public:
    explicit SeededChoices(std::uint32_t seed) : engine_(seed) { }
    unsigned below(unsigned n) override { return static_cast<unsigned>(engine_() % n); }

private:
    std::mt19937 engine_;
};

// Decisions read from a fuzzer's input, one byte for each choice of up to 256 (more for larger
// ones); exhausted at the end of the input.
class ByteChoices final : public PlayChoices {
public:
    ByteChoices(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) { }
    unsigned below(unsigned n) override;
    bool exhausted() const override { return position_ >= size_; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// What a run has been through.
struct RunStats {
    long operations = 0;
    long rounds = 0; // round ends: the totals or a level message
    long levelsWonByPlayer = 0; // "You Win level"
    long levelsWonByComputer = 0; // "Me Win level"
    long gamesOver = 0; // "Game Over": the program ended and a new one was started
    long newGames = 0; // Game > Deal
    long refusedSpits = 0; // "You have a move."
    long deadlocks = 0; // rounds in which nothing could ever move again
    std::string firstDeadlock; // the table of the first of them
};

// Plays the game as a player and the window's two timers would: the program starts, then one
// event at a time a click on any of the player's fifteen slots, a spit (the Spit button and the
// player's stack call the same operation), a tick of Timer1 or of Timer2 once a spit has switched
// the timers on, now and then Game > Deal; messages are answered at once. The player mostly clicks
// a card that fits, spits when stuck, and plays quickly in some games and slowly in others, so
// that rounds end, levels are won and games reach "Game Over". After "Game Over" a new program
// starts. A round in which nothing can ever move again is dealt anew with Game > Deal.
class TableDriver {
public:
    // With checkProgress, a stretch of play in which no card moves although one still could is
    // reported as broken too.
    explicit TableDriver(PlayChoices &choices, bool checkProgress = true);

    // Plays one event and checks the table afterwards; returns the broken invariants, then the
    // table's line.
    std::vector<std::string> step();

    const RunStats &stats() const { return stats_; }
    // The last events, oldest first, to tell how a broken table came about.
    std::string recentEvents() const;

private:
    enum class Event { StartGame, NewGame, PlayBlueCard, SpitCards, ComputerMove, WatchTable };
    struct Played {
        Event event;
        int slot;
    };
    struct Style {
        unsigned player; // share of events, in percent, that are the player's
        unsigned timer1; // share that are ticks of Timer1; the rest are ticks of Timer2
        unsigned
            skill; // how often, in percent, the player clicks a card that fits when there is one
    };

    void startProgram();
    void chooseStyle();
    void playEvent();
    void playerAction();
    void run(Event event, int slot = 0);
    void tallyMessages();

    PlayChoices &choices_;
    bool checkProgress_;
    FixedTimeOfDay clock_;
    GameRandom random_;
    std::unique_ptr<RecordingDisplay> display_;
    std::unique_ptr<CardTable> table_;
    Style style_ {};
    bool dealAnew_ = false;
    long eventsWithoutProgress_ = 0;
    int cardsOnPiles_ = 0;
    long rounds_ = 0;
    std::deque<Played> recent_;
    RunStats stats_;
};
