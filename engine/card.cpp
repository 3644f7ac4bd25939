/*
 * Rank and suit arithmetic behind the face pictures and the neighbour rule.
 */
#include "card.h"

#include <cassert>
#include <cstdlib>

int FaceIndex(int rank, int suit)
{
    assert(rank >= 1 && rank <= 13 && "a card without a rank has no face");
    assert(suit >= 0 && suit <= 3 && "suits run from diamonds (0) to spades (3)");
    return suit * 13 + (rank == 1 ? 12 : rank - 2);
}

bool fits(int rank, int top)
{
    // Without this test an Ace would fit an empty pile, since |0 - 1| is 1.
    if (top == 0)
        return false;
    const int difference = std::abs(top - rank);
    return difference == 1 || difference == 12;
}

Face Card::face() const
{
    return isCard() ? FaceIndex(rank_, static_cast<int>(suit_)) : kNoFace;
}
