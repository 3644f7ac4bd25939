// The half-second watch: the round end first, else whether the player is stuck.
#include "card_table.h"

#include <optional>
#include <utility>

bool CardTable::frontRowEmpty(Side side) const
{
    const auto &values = side == Side::Red ? RedLayout : BlueLayout;
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        if (cellValue(values[slot]) != 0)
            return false;
    }
    return true;
}

void CardTable::WatchTable()
{
    // When both front rows are empty at once, the round ends as the player's.
    if (frontRowEmpty(Side::Blue))
        EndRoundBlue();
    else if (frontRowEmpty(Side::Red))
        EndRoundRed();
    else
        StallWatch();
}

bool CardTable::BlueHasMove() const
{
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        const int value = cellValue(BlueLayout[slot]);
        if (value != 0 && (fits(value, LeftCard) || fits(value, RightCard)))
            return true;
    }
    return false;
}

void CardTable::StallWatch()
{
    // The watch keeps gaps of its own; LeftGap and RightGap belong to the timed move.
    Gaps left;
    Gaps right;
    computeGaps(left, right);

    // Only a difference of exactly 1 counts here: the watch never plays Ace on King.
    std::optional<std::pair<int, Pile>> candidate;
    for (const Pile pile : {Pile::Left, Pile::Right}) {
        const Gaps &gaps = pile == Pile::Left ? left : right;
        for (int slot = kFrontSlots - 1; slot >= 0 && !candidate; --slot) {
            if (gaps[slot] == 1)
                candidate = {slot, pile};
        }
        if (candidate)
            break;
    }

    if (BlueHasMove()) {
        TurnStatus = "move";
    } else if (candidate) {
        PlayRedCard(candidate->first, candidate->second);
    } else {
        TurnStatus = "SPIT!";
        display_->setSpitButtonVisible(true);
    }
}
