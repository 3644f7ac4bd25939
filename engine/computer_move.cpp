// The computer's timed move: at most one front card per tick of Timer1.
#include "card_table.h"

#include <cassert>
#include <cstdlib>

namespace {
constexpr CardTable::Int16 kNoGap = 9;
}

void CardTable::computeGaps(Gaps &left, Gaps &right) const
{
    // 9 marks a slot whose distance was not taken: an empty slot, or an empty pile.
    left.fill(kNoGap);
    right.fill(kNoGap);
    for (int slot = 0; slot < kFrontSlots; ++slot) {
        const int value = cellValue(RedLayout[slot]);
        if (value == 0)
            continue;
        if (LeftCard != 0)
            left[slot] = static_cast<Int16>(std::abs(LeftCard - value));
        if (RightCard != 0)
            right[slot] = static_cast<Int16>(std::abs(RightCard - value));
    }
}

void CardTable::ComputerMove()
{
    // A spit costs the computer exactly one tick.
    if (SkipNextMove == 1) {
        SkipNextMove = 0;
        return;
    }
    computeGaps(LeftGap, RightGap);
    display_->catchUp();
    // The left pile first, and the highest slot first.
    for (const Pile pile : {Pile::Left, Pile::Right}) {
        const Gaps &gaps = pile == Pile::Left ? LeftGap : RightGap;
        for (int slot = kFrontSlots - 1; slot >= 0; --slot) {
            if (gaps[slot] == 1 || gaps[slot] == 12) {
                PlayRedCard(slot, pile);
                return;
            }
        }
    }
}

void CardTable::PlayRedCard(int slot, Pile pile)
{
    assert(slot >= 0 && slot < kFrontSlots && "the computer plays front cards only");
    assert(fits(cellValue(RedLayout[slot]), pile == Pile::Left ? LeftCard : RightCard)
           && "the computer plays only a card that fits");
    playOntoPile(Side::Red, slot, pile);
}
