#pragma once

#include "sources.h"
#include "table_display.h"

#include <array>
#include <cassert>
#include <map>
#include <string>
#include <vector>

// A table window without a window: keeps what every element shows, so a test can read the
// table as a player would see it, and records the messages and catch-ups in order.
class RecordingDisplay : public TableDisplay {
public:
    struct Stack {
        std::array<bool, 53> visible {};
        std::array<int, 53> top {};
    };

    std::array<Face, 15> redImage = filledWith(kNoFace);
    std::array<Face, 15> blueImage = filledWith(kNoFace);
    Face leftImage = kNoFace;
    Face rightImage = kNoFace;
    Stack redStack;
    Stack blueStack;
    std::map<Label, std::string> captions;
    bool spitButtonVisible = true; // the window creates the Spit button visible
    bool timer1 = false;
    bool timer2 = false;
    int timer1Interval = 8000;
    std::vector<std::string> messages;
    int catchUps = 0;
    bool ended = false;
    bool bordersRemoved = false;
    int centreAssignments = 0;

    void setTableauImage(Side side, int slot, Face face) override
    {
        assert(slot >= 0 && slot < 15);
        (side == Side::Red ? redImage : blueImage)[static_cast<std::size_t>(slot)] = face;
    }
    void setCentreImage(Pile pile, Face face) override
    {
        (pile == Pile::Left ? leftImage : rightImage) = face;
        ++centreAssignments;
    }
    void setStackVisible(Side side, int index, bool visible) override
    {
        stack(side).visible.at(static_cast<std::size_t>(index)) = visible;
    }
    bool isStackVisible(Side side, int index) const override
    {
        return stack(side).visible.at(static_cast<std::size_t>(index));
    }
    void setStackTop(Side side, int index, int top) override
    {
        stack(side).top.at(static_cast<std::size_t>(index)) = top;
    }
    void setCaption(Label label, std::string_view text) override
    {
        captions[label] = std::string(text);
    }
    std::string caption(Label label) const override
    {
        const auto it = captions.find(label);
        return it == captions.end() ? std::string() : it->second;
    }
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

    Stack &stack(Side side) { return side == Side::Red ? redStack : blueStack; }
    const Stack &stack(Side side) const { return side == Side::Red ? redStack : blueStack; }
    int visibleStackPictures(Side side) const
    {
        int n = 0;
        for (bool v : stack(side).visible)
            n += v ? 1 : 0;
        return n;
    }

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
