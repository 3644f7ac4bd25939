#pragma once

#include "card.h"

#include <array>
#include <cstddef>

// A side's face-down draw pile: the cards in the order they will be spat, and the stack of card
// backs the table shows for it. The deal shows one back for every card the side was dealt, its
// tableau's cards included, and each card spat takes one back away.
class DrawPile {
public:
    static constexpr int kCapacity = 52;

    int size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }
    // Card i from the top, 0 being the next to be spat.
    Card operator[](int i) const;
    Card top() const { return empty() ? Card() : cards_[at(begin_)]; }

    // Takes the top card off; no card when the pile is empty.
    Card takeTop();
    void push(Card card);
    void clear() { begin_ = end_ = 0; }

    // The backs shown: `dealt` at the deal, one fewer for each card spat since.
    int dealtBacks() const { return dealtBacks_; }
    int shownBacks() const { return shownBacks_; }
    void showBacks(int dealt, int shown);
    // Takes one back away; none when none is left.
    void removeBack();

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }

    std::array<Card, kCapacity> cards_ {};
    int begin_ = 0;
    int end_ = 0;
    int dealtBacks_ = 0;
    int shownBacks_ = 0;
};

// A centre pile: the card on top, how many cards have gone onto it this round, and its history,
// the cards shown on it this round, oldest first. The history holds 53 cards; a full history
// records nothing more.
class CentrePile {
public:
    static constexpr int kHistory = 53;

    Card top() const { return top_; }
    // Cards that went onto the pile from a tableau or a draw pile this round.
    int count() const { return count_; }
    int historySize() const { return historySize_; }
    // History card i, 0 being the oldest.
    Card history(int i) const;

    // Shows the card on top; a card, also the one already on top, goes into the history.
    void show(Card card);
    // The pile keeps its history and its count but shows no card.
    void clearTop() { top_ = Card(); }
    // Puts a card on top without recording it, as a table is laid out from its line.
    void setTop(Card card) { top_ = card; }
    // Drops the oldest card of the history; an empty history stays empty.
    void dropBottom();
    void setCount(int count) { count_ = count; }
    void addToCount() { ++count_; }
    // No card, no history, no count.
    void clear();

private:
    Card top_;
    int count_ = 0;
    int historySize_ = 0;
    std::array<Card, kHistory> history_ {};
};
