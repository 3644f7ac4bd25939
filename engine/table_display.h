#pragma once

#include <string>
#include <string_view>

// The computer ("Me") plays Red at the top of the table, the player ("You") Blue at the bottom.
enum class Side { Red, Blue };

// The two shared centre piles: the computer's draw pile feeds Left, the player's Right.
enum class Pile { Left, Right };

// The text labels whose captions the engine writes.
enum class Label { lscorex, rscorex, lblLevel, RedTotal, BlueTotal };

enum class TableTimer { Timer1, Timer2 };

// A picture of the card-face library, 0..51, or no picture at all.
using Face = int;
constexpr Face kNoFace = -1;

// The table window as the engine sees it: the named elements it may set, and the few it reads
// back. Every call changes its element at once and returns; showMessage returns when the player
// has closed the message.
class TableDisplay {
public:
    virtual ~TableDisplay() = default;

    // RedImage(slot) and BlueImage(slot), slot 0..14.
    virtual void setTableauImage(Side side, int slot, Face face) = 0;
    // FlumoLeftImage and FlumoRightImage.
    virtual void setCentreImage(Pile pile, Face face) = 0;

    // The draw-pile stack pictures: RDeckImage(0..51) for Red, BDeckImage(0..52) for Blue.
    virtual void setStackVisible(Side side, int index, bool visible) = 0;
    virtual bool isStackVisible(Side side, int index) const = 0;
    virtual void setStackTop(Side side, int index, int top) = 0;

    // Captions read back exactly as they were written.
    virtual void setCaption(Label label, std::string_view text) = 0;
    virtual std::string caption(Label label) const = 0;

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
