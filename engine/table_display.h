#pragma once

#include "card.h"

#include <string_view>

enum class TableTimer { Timer1, Timer2 };

// The table window as the engine sees it: the engine tells it what changed and never asks it
// anything back. Every call changes its element at once and returns; showMessage returns when the
// player has closed the message.
class TableDisplay {
public:
    virtual ~TableDisplay() = default;

    // RedImage(slot) and BlueImage(slot), slot 0..14: a card, or no card (no picture).
    virtual void setTableauImage(Side side, int slot, Card card) = 0;
    // FlumoLeftImage and FlumoRightImage: the pile's top card, or no card.
    virtual void setCentreImage(Pile pile, Card card) = 0;
    // lscorex and rscorex: the cards played onto the pile this round, as the counter shows them.
    virtual void setPileCount(Pile pile, int count) = 0;
    // The draw-pile stack, RDeckImage or BDeckImage: the deal put down `dealt` card backs,
    // numbered from 0, and the lowest-numbered dealt - shown of them have been taken away again.
    virtual void setDrawPile(Side side, int dealt, int shown) = 0;
    // lblLevel: the level and the computer's interval in milliseconds.
    virtual void setLevel(int level, int interval) = 0;
    // RedTotal and BlueTotal: the cards left in each draw pile when the round ended.
    virtual void setDrawPileTotals(int red, int blue) = 0;

    virtual void setSpitButtonVisible(bool visible) = 0; // SpitACard
    virtual void setTimerEnabled(TableTimer timer, bool enabled) = 0;
    virtual void setTimer1Interval(int milliseconds) = 0;

    // A modal message with one OK button, captioned "FLUMO".
    virtual void showMessage(std::string_view text) = 0;
    // Repaints what has changed so far, in the middle of an operation; handles no input.
    virtual void catchUp() = 0;
    // Ends the program, as Game > Exit does.
    virtual void endProgram() = 0;
    // Takes the sunken border off the centre pictures and both tableaus.
    virtual void removeCardBorders() = 0;
};
