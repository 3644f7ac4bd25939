#pragma once

#include "card.h"

#include <array>

// One side's fifteen tableau slots: five columns of 1 to 5 cards. Column c has its front card in
// slot c and runs back through slots c + 4, c + 7, c + 9 and c + 10 as far as its depth of c + 1
// goes; only front cards (slots 0 to 4) are played.
class Tableau {
public:
    static constexpr int kSlots = 15;
    static constexpr int kColumns = 5;

    // The slot of column c's card at depth d (0 = the front card).
    static int slotOf(int column, int depth);
    // Column and depth of a slot.
    static int columnOf(int slot);
    static int depthOf(int slot);

    Card operator[](int slot) const { return slots_[index(slot)]; }
    Card &operator[](int slot) { return slots_[index(slot)]; }

    bool frontRowEmpty() const;
    // The slots that hold a card.
    int cardCount() const;
    // After column c's front card has left: every slot of the column takes the card behind it and
    // the last slot is emptied, whether or not the slots behind hold cards.
    void closeUp(int column);

private:
    static std::size_t index(int slot);

    std::array<Card, kSlots> slots_ {};
};
