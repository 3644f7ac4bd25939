#pragma once

#include "table_display.h"

#include <QString>

// A card's name in plain words from its face index 0..51, as a screen reader says it:
// "seven of hearts", "ace of spades". Any other number has no name (empty text).
QString cardName(int face);

// What a tableau slot shows, for the screen reader: "Your column 3: seven of hearts" for a front
// card, "Computer's column 5, covered card 2: empty" for the second card behind a front card.
// Columns are counted from 1, left to right; depth 0 is the front card.
QString tableauDescription(Side side, int column, int depth, Face face);

// What a centre pile shows: "Left pile: queen of spades", "Right pile: empty".
QString pileDescription(Pile pile, Face face);
