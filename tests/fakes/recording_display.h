#pragma once

#include "numbers.h"
#include "sources.h"
#include "table_display.h"

#include <array>
#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A table window without a window: keeps what it was last told for every element, so a test can
// read the table as a player would see it, and records the messages and catch-ups in order. The
// engine never reads any of it back.
class RecordingDisplay : public TableDisplay {
public:
    struct DrawPileShown {
        int dealt = 0;
        int shown = 0;
    };

    std::array<Face, 15> redImage = filledWith(kNoFace);
    std::array<Face, 15> blueImage = filledWith(kNoFace);
    Face leftImage = kNoFace;
    Face rightImage = kNoFace;
    int leftCount = 0; // the window starts with "0" in both counters
    int rightCount = 0;
    DrawPileShown redPile;
    DrawPileShown bluePile;
    int level = 1; // the window starts with "1" as the level's caption
    int interval = 0;
    std::optional<std::pair<int, int>> totals; // red, blue; none until a round has ended
    bool spitButtonVisible = true; // the window creates the Spit button visible
    bool timer1 = false;
    bool timer2 = false;
    int timer1Interval = 8000;
    std::vector<std::string> messages;
    int catchUps = 0;
    bool ended = false;
    bool bordersRemoved = false;
    int centreAssignments = 0;

    void setTableauImage(Side side, int slot, Card card) override
    {
        assert(slot >= 0 && slot < 15);
        (side == Side::Red ? redImage : blueImage)[static_cast<std::size_t>(slot)] = card.face();
    }
    void setCentreImage(Pile pile, Card card) override
    {
        (pile == Pile::Left ? leftImage : rightImage) = card.face();
        ++centreAssignments;
    }
    void setPileCount(Pile pile, int count) override
    {
        (pile == Pile::Left ? leftCount : rightCount) = count;
    }
    void setDrawPile(Side side, int dealt, int shown) override
    {
        assert(shown >= 0 && shown <= dealt);
        drawPile(side) = {dealt, shown};
    }
    void setLevel(int newLevel, int newInterval) override
    {
        level = newLevel;
        interval = newInterval;
    }
    void setDrawPileTotals(int red, int blue) override { totals = std::make_pair(red, blue); }
    void setSpitButtonVisible(bool visible) override { spitButtonVisible = visible; }
    void setTimerEnabled(TableTimer timer, bool enabled) override
    {
        (timer == TableTimer::Timer1 ? timer1 : timer2) = enabled;
    }
    void setTimer1Interval(int milliseconds) override { timer1Interval = milliseconds; }
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    void catchUp() override { ++catchUps; }
    void endProgram() override { ended = true; }
    void removeCardBorders() override { bordersRemoved = true; }

    DrawPileShown &drawPile(Side side) { return side == Side::Red ? redPile : bluePile; }
    const DrawPileShown &drawPile(Side side) const
    {
        return side == Side::Red ? redPile : bluePile;
    }
    // The level label as the window shows it: " 7  800".
    std::string levelCaption() const { return ::levelCaption(level, interval); }

private:
    static std::array<Face, 15> filledWith(Face face)
    {
        std::array<Face, 15> faces {};
        faces.fill(face);
        return faces;
    }
};

// Plays back a fixed list of numbers, then repeats it; records each seed.
class ScriptedRandom : public RandomSource {
public:
    std::vector<double> numbers {0.5};
    std::vector<float> seeds;
    std::size_t drawn = 0;

    void seed(float secondsSinceMidnight) override { seeds.push_back(secondsSinceMidnight); }
    double next() override { return numbers[drawn++ % numbers.size()]; }
};

class FixedTimeOfDay : public TimeOfDay {
public:
    double seconds = 45296.25; // 12:34:56.25
    double secondsSinceMidnight() const override { return seconds; }
};
