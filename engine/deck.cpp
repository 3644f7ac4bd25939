// The deck: built in a fixed order before every deal and shuffled by random exchanges.
#include "card_table.h"
#include "sources.h"

#include <cassert>
#include <utility>

void CardTable::BuildDeck()
{
    for (Int16 value = 1; value <= 13; ++value) {
        for (Int16 suit = 0; suit < 4; ++suit) {
            DeckValue[value + 13 * suit] = value;
            DeckSuit[value + 13 * suit] = suit;
        }
    }
}

void CardTable::ShuffleDeck()
{
    auto drawCell = [this] {
        const double r = random_->next();
        assert(r >= 0.0 && r < 1.0 && "the random source gives numbers in [0, 1)");
        return static_cast<std::size_t>(r * 52) + 1;
    };
    for (int step = 0; step < 200; ++step) {
        const std::size_t a = drawCell();
        const std::size_t b = drawCell();
        std::swap(DeckValue[a], DeckValue[b]);
        std::swap(DeckSuit[a], DeckSuit[b]);
    }
}

void CardTable::SeedRandom()
{
    random_->seed(static_cast<float>(timeOfDay_->secondsSinceMidnight()));
}
