// Dealing a round, starting a game and raising the level.
#include "card_table.h"
#include "numbers.h"

#include <cassert>
#include <cstdint>

void CardTable::DealCards()
{
    assert(meCount_ >= 1 && meCount_ <= 51 && "each side is dealt at least one card");

    for (const Pile which : {Pile::Left, Pile::Right}) {
        pile(which).clear();
        showCount(which);
        ChangeStack(which, Card());
    }

    BuildDeck();
    ShuffleDeck();

    // The hands are consecutive stretches of the shuffled deck, the computer's first. The first
    // fifteen cards of each hand fill its tableau in slot order, front row first; the rest become
    // its draw pile. The stack shows a back for every card of the hand.
    const int hands[2] = {meCount_, 52 - meCount_};
    int cell = 1;
    for (const Side side : {Side::Red, Side::Blue}) {
        const int cards = hands[index(side)];
        Tableau &slots = tableau(side);
        DrawPile &draw = drawPile(side);
        draw.clear();
        for (int k = 0; k < cards; ++k, ++cell) {
            if (k < kSlots)
                slots[k] = deck_[static_cast<std::size_t>(cell)];
            else
                draw.push(deck_[static_cast<std::size_t>(cell)]);
        }
        for (int slot = cards; slot < kSlots; ++slot)
            slots[slot] = Card();
        draw.showBacks(cards, cards);
        showDrawPile(side);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        showSlot(Side::Red, slot);
        showSlot(Side::Blue, slot);
    }
}

void CardTable::StartGame()
{
    display_->removeCardBorders();
    // The first game after the window opens is played at level 7.
    startFromLevel(6);
}

void CardTable::NewGame()
{
    startFromLevel(0);
}

void CardTable::startFromLevel(int levelBefore)
{
    meCount_ = 26;
    youCount_ = 26;
    SeedRandom();
    display_->catchUp();
    level_ = levelBefore;
    DealCards();
    SetLevel();
}

void CardTable::SetLevel()
{
    // The level stops at the top of its 16-bit counter rather than wrap round to negative levels.
    if (level_ < INT16_MAX)
        ++level_;
    // From level 14 on the floor of 100 ms holds.
    int interval = level_ <= 5 ? 1000 * (6 - level_) : 1000 - ((level_ + 1) * 100 - 600);
    if (interval < 100)
        interval = 100;
    display_->catchUp();
    display_->setLevel(level_, interval);
    display_->catchUp();
    display_->setTimer1Interval(interval);
    meCount_ = 26;
    youCount_ = 26;
}
