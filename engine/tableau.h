#pragma once

#include "card.h"

#include <array>
#include <cassert>
#include <cstddef>

// One side's fifteen tableau slots: five columns of 1 to 5 cards. Column c has its front card in
// slot c and runs back through slots c + 4, c + 7, c + 9 and c + 10 as far as its depth of c + 1
// goes; only front cards (slots 0 to 4) are played. The slot tables stand here alone: the table
// window places and names its slot pictures by them too.
class Tableau {
public:
    static constexpr int kSlots = 15;
    static constexpr int kColumns = 5;

    // The slot of column c's card at depth d (0 = the front card).
    static constexpr int slotOf(int column, int depth)
    {
        assert(column >= 0 && column < kColumns && depth >= 0 && depth <= column);
        return column + kOffset[static_cast<std::size_t>(depth)];
    }
    // Column and depth of a slot.
    static constexpr int columnOf(int slot) { return kColumn[index(slot)]; }
    static constexpr int depthOf(int slot) { return kDepth[index(slot)]; }

    Card operator[](int slot) const { return slots_[index(slot)]; }
    Card &operator[](int slot) { return slots_[index(slot)]; }

    bool frontRowEmpty() const;
    // The slots that hold a card.
    int cardCount() const;
    // After column c's front card has left: every slot of the column takes the card behind it and
    // the last slot is emptied, whether or not the slots behind hold cards.
    void closeUp(int column);

private:
    static constexpr std::size_t index(int slot)
    {
        assert(slot >= 0 && slot < kSlots && "a tableau has fifteen slots");
        return static_cast<std::size_t>(slot);
    }

    // How far behind the front slot each depth of a column lies.
    static constexpr std::array<int, kColumns> kOffset {0, 4, 7, 9, 10};
    static constexpr std::array<int, kSlots> kColumn {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 4, 4};
    static constexpr std::array<int, kSlots> kDepth {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};

    std::array<Card, kSlots> slots_ {};
};
