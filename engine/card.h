#pragma once

#include <cstdint>

// The computer ("Me") plays Red at the top of the table, the player ("You") Blue at the bottom.
enum class Side { Red, Blue };

// The two shared centre piles: the computer's draw pile feeds Left, the player's Right.
enum class Pile { Left, Right };

enum class Suit : std::uint8_t { Diamonds, Hearts, Clubs, Spades };

// A picture of the card-face library, 0..51, or no picture at all.
using Face = int;
constexpr Face kNoFace = -1;

// The face picture of a card: suit * 13, then 2, 3, ..., King, Ace within the suit.
// rank 1..13 (1 = Ace), suit 0..3 (diamonds, hearts, clubs, spades).
int FaceIndex(int rank, int suit);

// A card of this rank fits a centre pile showing top: the pile shows a card (top is not 0) and
// the ranks are neighbours, Ace and King included.
bool fits(int rank, int top);

// A playing card, or no card at all. Only the rank takes part in the rules; the suit only chooses
// the face picture.
class Card {
public:
    static constexpr int kAce = 1;
    static constexpr int kKing = 13;

    constexpr Card() = default;
    constexpr Card(int rank, Suit suit) : rank_(static_cast<std::uint8_t>(rank)), suit_(suit) { }

    // 1 (Ace) to 13 (King); 0 for no card.
    constexpr int rank() const { return rank_; }
    constexpr Suit suit() const { return suit_; }
    constexpr bool isCard() const { return rank_ != 0; }
    // kNoFace for no card.
    Face face() const;

    friend constexpr bool operator==(Card, Card) = default;

private:
    std::uint8_t rank_ = 0;
    Suit suit_ = Suit::Diamonds;
};

// The card fits a centre pile showing top: the pile shows a card and the ranks are neighbours.
inline bool fits(Card card, Card top)
{
    return card.isCard() && fits(card.rank(), top.rank());
}

// The turn as the table watch last found it: nothing yet, cleared by a click or a spit, the
// player has a move, or nobody has one and the Spit button is back.
enum class TurnState { Unset, Cleared, Move, Spit };
