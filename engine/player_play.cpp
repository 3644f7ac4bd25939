// The player's play: a click on a front card that fits a centre pile.
#include "card_table.h"

void CardTable::playOntoPile(Side side, int slot, Pile pile)
{
    auto &values = layout(side);
    PileState p = pileState(pile);
    const int value = cellValue(values[slot]);
    ++p.count;
    display_->setCaption(p.counter, plainNumber(p.count));
    p.card = static_cast<Int16>(value);
    p.suit = static_cast<Int16>(cellValue(layoutSuit(side)[slot]));
    ChangeStack(pile);
    CollapseColumn(side, slot);
}

void CardTable::PlayBlueCard(Int16 slot)
{
    // Any click clears the watch's finding, even one that plays nothing.
    TurnStatus = "0";
    // Only the front card of a column can be played; a covered card has nowhere to close up.
    if (slot < 0 || slot >= kFrontSlots)
        return;
    const int value = cellValue(BlueLayout[slot]);
    if (value == 0)
        return;
    // A card that fits both piles goes to the left one.
    if (fits(value, LeftCard))
        playOntoPile(Side::Blue, slot, Pile::Left);
    else if (fits(value, RightCard))
        playOntoPile(Side::Blue, slot, Pile::Right);
}
