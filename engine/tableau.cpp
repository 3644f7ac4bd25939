/*
 * Translates between the fifteen slots of a tableau and their columns and depths, and builds the
 * closing up of a column on that. kOffset leads from column and depth to the slot, kColumn and
 * kDepth lead back, so the three tables must agree.
 */
#include "tableau.h"

#include <cassert>

namespace {
// How far behind the front slot each depth of a column lies.
constexpr std::array<int, Tableau::kColumns> kOffset {0, 4, 7, 9, 10};
constexpr std::array<int, Tableau::kSlots> kColumn {0, 1, 2, 3, 4, 1, 2, 3, 4, 2, 3, 4, 3, 4, 4};
constexpr std::array<int, Tableau::kSlots> kDepth {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
} // namespace

std::size_t Tableau::index(int slot)
{
    assert(slot >= 0 && slot < kSlots && "a tableau has fifteen slots");
    return static_cast<std::size_t>(slot);
}

int Tableau::slotOf(int column, int depth)
{
    assert(column >= 0 && column < kColumns && depth >= 0 && depth <= column);
    return column + kOffset[static_cast<std::size_t>(depth)];
}

int Tableau::columnOf(int slot)
{
    return kColumn[index(slot)];
}

int Tableau::depthOf(int slot)
{
    return kDepth[index(slot)];
}

bool Tableau::frontRowEmpty() const
{
    for (int slot = 0; slot < kColumns; ++slot) {
        if (slots_[index(slot)].isCard())
            return false;
    }
    return true;
}

int Tableau::cardCount() const
{
    int count = 0;
    for (const Card card : slots_)
        count += card.isCard() ? 1 : 0;
    return count;
}

void Tableau::closeUp(int column)
{
    assert(column >= 0 && column < kColumns && "only a front slot heads a column");
    // Goes from front to back, so each card is copied before its slot is overwritten: in column 2,
    // slot 6 goes to 2, then 9 to 6, and 9 is emptied.
    for (int depth = 0; depth < column; ++depth)
        (*this)[slotOf(column, depth)] = (*this)[slotOf(column, depth + 1)];
    (*this)[slotOf(column, column)] = Card();
}
