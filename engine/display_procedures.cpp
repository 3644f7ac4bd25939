// The only ways the engine shows cards: tableau slots, centre piles and the draw-pile stacks.
#include "card_table.h"

#include <cassert>

void CardTable::showSlot(Side side, int slot, std::string_view value, std::string_view suit)
{
    const int cardValue = cellValue(value);
    display_->setTableauImage(side, slot,
                              cardValue == 0 ? kNoFace : FaceIndex(cardValue, cellValue(suit)));
}

void CardTable::ChangeRedImage(Int16 REDCARD, std::string_view redchange, std::string_view RedSuit)
{
    showSlot(Side::Red, REDCARD, redchange, RedSuit);
}

void CardTable::ChangeBlueImage(Int16 BLUECARD, std::string_view bluechange,
                                std::string_view BlueSuit)
{
    showSlot(Side::Blue, BLUECARD, bluechange, BlueSuit);
}

void CardTable::PushStackCard(Pile pile)
{
    PileState p = pileState(pile);
    if (p.card == 0)
        return;
    for (int cell = 0; cell < kCells; ++cell) {
        if (p.stack[cell] == 0) {
            p.stack[cell] = p.card;
            p.stackSuit[cell] = p.suit;
            return;
        }
    }
    // A full history records nothing more; the card is still shown.
}

void CardTable::ChangeStack(Pile pile)
{
    const PileState p = pileState(pile);
    display_->setCentreImage(pile, p.card == 0 ? kNoFace : FaceIndex(p.card, p.suit));
    PushStackCard(pile);
}

void CardTable::ChangeLeftStack()
{
    ChangeStack(Pile::Left);
}

void CardTable::ChangeRightStack()
{
    ChangeStack(Pile::Right);
}

void CardTable::RemoveDeckPicture(Side side)
{
    // RDeckImage has 52 pictures, BDeckImage 53.
    const int pictures = side == Side::Red ? 52 : 53;
    for (int i = 0; i < pictures; ++i) {
        if (display_->isStackVisible(side, i)) {
            display_->setStackVisible(side, i, false);
            return;
        }
    }
}

void CardTable::RemoveRDeck()
{
    RemoveDeckPicture(Side::Red);
}

void CardTable::RemoveBDeck()
{
    RemoveDeckPicture(Side::Blue);
}

void CardTable::CollapseColumn(Side side, int c)
{
    assert(c >= 0 && c < kFrontSlots && "only a front slot heads a column");
    auto &values = layout(side);
    auto &suits = layoutSuit(side);
    // Behind front slot c the column runs through c + 4, c + 7, c + 9 and c + 10.
    int prev = 0;
    int next = 0;
    int step = 4;
    for (int moved = 0; moved < c; ++moved) {
        next += step;
        values[c + prev] = values[c + next];
        suits[c + prev] = suits[c + next];
        showSlot(side, c + prev, values[c + prev].view(), suits[c + prev].view());
        prev = next;
        --step;
    }
    values[c + next] = "0";
    suits[c + next] = "0";
    showSlot(side, c + next, "0", "0");
}
