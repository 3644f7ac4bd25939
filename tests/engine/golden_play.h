#pragma once

#include "card_table.h"
#include "recording_display.h"
#include "sources.h"
#include "table_display.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

// What the table window shows at one moment, element by element, written as "name=value" tokens:
// the fifteen slot faces of each side (r0..r14, b0..b14), the centre faces (L, R), the captions
// (lc, rc: the pile counters; lv: the level; rt, bt: the totals), each draw pile as its first
// picture and how many it shows (rp, bp: "3+20", or "0" when none shows), the Spit button (sp),
// the timers and Timer1's interval (t1, t2, iv), the removed card borders (brd) and the end of the
// program (end). Blanks in captions are written as '_'.
struct ShownTable {
    std::array<Face, 15> red {};
    std::array<Face, 15> blue {};
    Face left = kNoFace;
    Face right = kNoFace;
    std::string leftCounter = "0";
    std::string rightCounter = "0";
    std::string level = "1";
    std::string redTotal;
    std::string blueTotal;
    int redFirst = 0;
    int redShown = 0;
    int blueFirst = 0;
    int blueShown = 0;
    bool spitButton = true;
    bool timer1 = false;
    bool timer2 = false;
    int interval = 8000;
    bool bordersRemoved = false;
    bool ended = false;

    static constexpr int kElements = 45;

    ShownTable();
    // Element 0..44 in the order above, as its token: "b3=40".
    std::string token(int element) const;
};

// A window without a window: keeps a ShownTable up to date from what the engine tells it and
// writes, at each message and at the end of each event, what changed since the last time.
class TraceDisplay : public TableDisplay {
public:
    TraceDisplay();
    const ShownTable &shown() const { return shown_; }
    // The changes since the last call, with every message in its place: "!text" after the
    // changes that were on the table while the message was open.
    std::string takeChanges();

    void setTableauImage(Side side, int slot, Card card) override;
    void setCentreImage(Pile pile, Card card) override;
    void setPileCount(Pile pile, int count) override;
    void setDrawPile(Side side, int dealt, int shown) override;
    void setLevel(int level, int interval) override;
    void setDrawPileTotals(int red, int blue) override;
    void setSpitButtonVisible(bool visible) override
    {
        shown_.spitButton = visible;
        refresh(39);
    }
    void setTimerEnabled(TableTimer timer, bool enabled) override;
    void setTimer1Interval(int milliseconds) override
    {
        shown_.interval = milliseconds;
        refresh(42);
    }
    void showMessage(std::string_view text) override;
    void catchUp() override { }
    void endProgram() override
    {
        shown_.ended = true;
        refresh(44);
    }
    void removeCardBorders() override
    {
        shown_.bordersRemoved = true;
        refresh(43);
    }

private:
    void refresh(int element);
    void appendChanges();

    ShownTable shown_;
    // Each element's token as it is now, and as it was last written.
    std::array<std::string, ShownTable::kElements> current_;
    std::array<std::string, ShownTable::kElements> written_;
    std::string changes_;
};

// One game of random play as a player and the window's timers make it: the program starts, then
// clicks on any of the player's fifteen slots, spits (refused ones too), ticks of Timer1 and
// Timer2 once a spit has switched them on, and now and then Game > Deal, until "Game Over" or the
// game's number of events. The player decides from what the window shows alone, with one of four
// styles from a slow player (the computer wins) to a quick one (levels are won).
class GoldenGame {
public:
    // Game n of the recording: its clock, its style and its choices follow from n.
    explicit GoldenGame(int number);

    double clock() const { return clock_.seconds; }
    // The next event's code: "G" (the program starts), "N" (Game > Deal), "P3" (a click on the
    // player's slot 3), "S" (a spit), "C" (a tick of Timer1), "W" (a tick of Timer2); "" when the
    // game is over.
    std::string chooseEvent();
    // Plays an event given by its code and returns what the window showed: "P3 b3=- L=18 ...".
    std::string play(const std::string &event);
    int events() const { return events_; }
    // The table being played, for what the window does not show of it.
    const CardTable &table() const { return table_; }

private:
    // A number from 0 to n - 1.
    unsigned below(unsigned n);

    FixedTimeOfDay clock_;
    GameRandom random_;
    TraceDisplay display_;
    CardTable table_;
    std::mt19937 choices_;
    int style_ = 0;
    int events_ = 0;
    int length_ = 0;
};

// The header line of a recorded game: "game 12 clock 31234.5".
std::string goldenHeader(int number, double clock);
