// The player's play: a click on a front card that fits a centre pile.
#include "card_table.h"

void CardTable::playOntoPile(Side side, int slot, Pile which)
{
    pile(which).addToCount();
    showCount(which);
    ChangeStack(which, tableau(side)[slot]);
    CollapseColumn(side, slot);
}

void CardTable::PlayBlueCard(int slot)
{
    // Any click clears the watch's finding, even one that plays nothing.
    turnStatus_ = TurnState::Cleared;
    // Only the front card of a column can be played; a covered card has nowhere to close up.
    if (slot < 0 || slot >= kFrontSlots)
        return;
    const Card card = BlueLayout()[slot];
    // A card that fits both piles goes to the left one.
    if (fits(card, LeftCard()))
        playOntoPile(Side::Blue, slot, Pile::Left);
    else if (fits(card, RightCard()))
        playOntoPile(Side::Blue, slot, Pile::Right);
}
