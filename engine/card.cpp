/*
 * Tests whether ranks neighbour and picks a card's face picture.
 */
#include "card.h"

#include <cstdlib>

bool fits(int rank, int top)
{
    if (top == 0)
        return false;
    const int difference = std::abs(top - rank);
    // Ace on King gives 13 - 1 = 12.
    return difference == 1 || difference == 12;
}

Face Card::face() const
{
    return isCard() ? FaceIndex(rank_, static_cast<int>(suit_)) : kNoFace;
}
