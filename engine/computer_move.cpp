// The computer's timed move: at most one front card per tick of Timer1.
#include "card_table.h"

#include <cassert>
#include <cstdlib>

void CardTable::computeGaps(Gaps &left, Gaps &right) const
{
    left.fill(kNoGap);
    right.fill(kNoGap);
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        const int rank = RedLayout()[slot].rank();
        if (rank == 0)
            continue;
        const auto at = static_cast<std::size_t>(slot);
        if (LeftCard().isCard())
            left[at] = std::abs(LeftCard().rank() - rank);
        if (RightCard().isCard())
            right[at] = std::abs(RightCard().rank() - rank);
    }
}

void CardTable::ComputerMove()
{
    // A spit costs the computer exactly one tick.
    if (skipNextMove_) {
        skipNextMove_ = false;
        return;
    }
    computeGaps(leftGap_, rightGap_);
    display_->catchUp();
    // The left pile first, and the highest slot first.
    for (const Pile which : {Pile::Left, Pile::Right}) {
        const Gaps &gaps = which == Pile::Left ? leftGap_ : rightGap_;
        for (int slot = kFrontSlots - 1; slot >= 0; --slot) {
            const int gap = gaps[static_cast<std::size_t>(slot)];
            if (gap == 1 || gap == 12) {
                PlayRedCard(slot, which);
                return;
            }
        }
    }
}

void CardTable::PlayRedCard(int slot, Pile which)
{
    assert(slot >= 0 && slot < kFrontSlots && "the computer plays front cards only");
    assert(fits(RedLayout()[slot], centrePile(which).top())
           && "the computer plays only a card that fits");
    playOntoPile(Side::Red, slot, which);
}
