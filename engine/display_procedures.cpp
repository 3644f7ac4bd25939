// The only ways the engine shows the table: tableau slots, centre piles and their counters, and
// the draw-pile stacks.
#include "card_table.h"

#include <cassert>

void CardTable::showSlot(Side side, int slot)
{
    display_->setTableauImage(side, slot, tableau(side)[slot]);
}

void CardTable::ChangeStack(Pile which, Card card)
{
    pile(which).show(card);
    display_->setCentreImage(which, card);
}

void CardTable::showCount(Pile which)
{
    display_->setPileCount(which, pile(which).count());
}

void CardTable::showDrawPile(Side side)
{
    const DrawPile &p = drawPile(side);
    display_->setDrawPile(side, p.dealtBacks(), p.shownBacks());
}

void CardTable::RemoveDeck(Side side)
{
    // Taking a back off an empty stack changes nothing on the table.
    if (drawPile(side).shownBacks() == 0)
        return;
    drawPile(side).removeBack();
    showDrawPile(side);
}

void CardTable::CollapseColumn(Side side, int c)
{
    tableau(side).closeUp(c);
    for (int depth = 0; depth <= c; ++depth)
        showSlot(side, Tableau::slotOf(c, depth));
}

void CardTable::showWholeTable()
{
    for (const Side side : {Side::Red, Side::Blue}) {
        for (int slot = 0; slot < kSlots; ++slot)
            showSlot(side, slot);
        showDrawPile(side);
    }
    for (const Pile which : {Pile::Left, Pile::Right}) {
        display_->setCentreImage(which, pile(which).top());
        showCount(which);
    }
}
