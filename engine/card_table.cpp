#include "card_table.h"

#include <cassert>
#include <cstdlib>

CardTable::CardTable(TableDisplay &display, RandomSource &random, const TimeOfDay &timeOfDay)
    : display_(&display), random_(&random), timeOfDay_(&timeOfDay)
{
}

int FaceIndex(int value, int suit)
{
    assert(value >= 1 && value <= 13 && "a card without a value has no face");
    assert(suit >= 0 && suit <= 3 && "suits run from diamonds (0) to spades (3)");
    return suit * 13 + (value == 1 ? 12 : value - 2);
}

bool fits(int value, int top)
{
    if (top == 0)
        return false;
    const int difference = std::abs(top - value);
    return difference == 1 || difference == 12;
}

CardTable::PileState CardTable::pileState(Pile pile)
{
    if (pile == Pile::Left)
        return {LeftCard, LeftSuit, LeftStack, LeftStackSuit, LeftCount, Label::lscorex};
    return {RightCard, RightSuit, RightStack, RightStackSuit, RightCount, Label::rscorex};
}

std::array<TextCell, CardTable::kCells> &CardTable::layout(Side side)
{
    return side == Side::Red ? RedLayout : BlueLayout;
}

std::array<TextCell, CardTable::kCells> &CardTable::layoutSuit(Side side)
{
    return side == Side::Red ? RedLayoutSuit : BlueLayoutSuit;
}
