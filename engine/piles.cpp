/*
 * A draw pile is a window, begin_ to end_, that slides along a fixed array: taking a card moves
 * begin_ on, pushing one moves end_. A centre pile keeps its top card apart from its history, so
 * either can change without the other.
 */
#include "piles.h"

#include <algorithm>
#include <cassert>

Card DrawPile::operator[](int i) const
{
    assert(i >= 0 && i < size() && "a draw pile card is one of its cards");
    return cards_[at(begin_ + i)];
}

Card DrawPile::takeTop()
{
    if (empty())
        return Card();
    return cards_[at(begin_++)];
}

void DrawPile::push(Card card)
{
    assert(card.isCard() && "a draw pile holds cards only");
    // The window has reached the end of the array, so its cards move down over the taken ones:
    // with begin_ 3 and end_ 52, 49 cards go to 0..48 and the new one to 49.
    if (begin_ > 0 && end_ == kCapacity) {
        std::copy(cards_.begin() + begin_, cards_.end(), cards_.begin());
        end_ -= begin_;
        begin_ = 0;
    }
    assert(end_ < kCapacity && "a draw pile holds at most the deck");
    cards_[at(end_++)] = card;
}

void DrawPile::showBacks(int dealt, int shown)
{
    assert(shown >= 0 && shown <= dealt && "a pile shows no more backs than were dealt");
    dealtBacks_ = dealt;
    shownBacks_ = shown;
}

void DrawPile::removeBack()
{
    if (shownBacks_ > 0)
        --shownBacks_;
}

Card CentrePile::history(int i) const
{
    assert(i >= 0 && i < historySize_ && "a history card is one of its cards");
    return history_[static_cast<std::size_t>(i)];
}

void CentrePile::show(Card card)
{
    top_ = card;
    if (card.isCard() && historySize_ < kHistory)
        history_[static_cast<std::size_t>(historySize_++)] = card;
}

void CentrePile::dropBottom()
{
    if (historySize_ == 0)
        return;
    std::copy(history_.begin() + 1, history_.begin() + historySize_, history_.begin());
    --historySize_;
}

void CentrePile::clear()
{
    top_ = Card();
    count_ = 0;
    historySize_ = 0;
}
