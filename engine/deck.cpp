// The deck: built in a fixed order before every deal and shuffled by random exchanges.
#include "card_table.h"
#include "sources.h"

#include <cassert>
#include <utility>

void CardTable::BuildDeck()
{
    for (int rank = Card::kAce; rank <= Card::kKing; ++rank) {
        // Writes cells 1 to 52 once each: Ace of diamonds to 1, King of spades to 13 + 39 = 52.
        for (int suit = 0; suit < 4; ++suit)
            deck_[static_cast<std::size_t>(rank + 13 * suit)] = Card(rank, static_cast<Suit>(suit));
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
        // Separate statements fix the order of the two draws; when both give the same cell, the
        // deck stays as it is.
        const std::size_t a = drawCell();
        const std::size_t b = drawCell();
        std::swap(deck_[a], deck_[b]);
    }
}

// startFromLevel calls this before DealCards, so the shuffle draws from the new seed.
void CardTable::SeedRandom()
{
    random_->seed(static_cast<float>(timeOfDay_->secondsSinceMidnight()));
}
