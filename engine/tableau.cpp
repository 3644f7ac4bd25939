/*
 * Tells whether a tableau's front row is empty and how many cards it holds, and moves a column
 * forward once its front card has gone.
 */
#include "tableau.h"

#include <cassert>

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
    // Front to back, so each card behind is copied before its slot is overwritten: in column 2,
    // slot 6 goes to 2, 9 to 6, then 9 is emptied.
    for (int depth = 0; depth < column; ++depth)
        (*this)[slotOf(column, depth)] = (*this)[slotOf(column, depth + 1)];
    (*this)[slotOf(column, column)] = Card();
}
