// The half-second watch: the round end first, else whether the player is stuck.
#include "card_table.h"

#include <optional>
#include <utility>

void CardTable::WatchTable()
{
    // When both front rows are empty at once, the round ends as the player's.
    if (BlueLayout().frontRowEmpty())
        EndRoundBlue();
    else if (RedLayout().frontRowEmpty())
        EndRoundRed();
    else
        StallWatch();
}

bool CardTable::BlueHasMove() const
{
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        const Card card = BlueLayout()[slot];
        if (fits(card, LeftCard()) || fits(card, RightCard()))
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
    for (const Pile which : {Pile::Left, Pile::Right}) {
        const Gaps &gaps = which == Pile::Left ? left : right;
        for (int slot = kFrontSlots - 1; slot >= 0 && !candidate; --slot) {
            if (gaps[static_cast<std::size_t>(slot)] == 1)
                candidate = {slot, which};
        }
        if (candidate)
            break;
    }

    if (BlueHasMove()) {
        turnStatus_ = TurnState::Move;
    } else if (candidate) {
        PlayRedCard(candidate->first, candidate->second);
    } else {
        turnStatus_ = TurnState::Spit;
        display_->setSpitButtonVisible(true);
    }
}
