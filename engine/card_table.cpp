/*
 * Ties the table to its caller's display, random source and clock, which must outlive it and its
 * copies.
 */
#include "card_table.h"

#include <cassert>

CardTable::CardTable(TableDisplay &display, RandomSource &random, const TimeOfDay &timeOfDay)
    : display_(&display), random_(&random), timeOfDay_(&timeOfDay)
{
}

Card CardTable::DeckCard(int cell) const
{
    assert(cell >= 1 && cell <= 52 && "the deck runs from cell 1 to cell 52");
    return deck_[static_cast<std::size_t>(cell)];
}
