#pragma once

#include <cassert>
#include <cstdint>

// The game's words, as every file of the game uses them. Several are the game's own names and
// mean more than their plain sense; each is given once here.
//   side      Red or Blue. Red is the computer, "Me" in the messages, at the top of the table;
//             Blue is the player, "You", at the bottom. Red, computer and Me name one side, as do
//             Blue, player and You; fields put the side first: RedLayout, BlueDeck.
//   deck      the 52 cards, built in a fixed order and shuffled before every deal (DeckCard).
//             RedDeck, BlueDeck and deck(side), though, are a side's draw pile: the cards it has
//             not laid out, face down, the next to be spat first (DrawPile; "reddeck=" in a line).
//   tableau   a side's fifteen slots in five columns of 1 to 5 cards (Tableau); its names are
//             RedLayout and BlueLayout, and the layout counts are the cards in it. The front
//             row is slots 0 to 4, one front card per column and the only ones played; the
//             slots behind hold covered cards. A side has cleared when its front row is empty.
//   pile      a centre pile, Left or Right, shared by both sides (CentrePile); "draw pile" is
//             always said in full. A centre pile has a top card, the one a card is played onto;
//             a count, the cards that went onto it this round (LeftCount, shown in lscorex); and
//             a history, the cards shown on it this round, oldest first.
//   stack     LeftStack and RightStack are the centre piles with their histories, and
//             ChangeStack shows a card on one; the draw-pile stack is the pictures of card backs
//             that show a draw pile on the table (RDeckImage, BDeckImage; "redbacks=").
//   spit      SpitCards, from the Spit button (SpitACard, the yellow FLUMO bar) or a click on the
//             player's draw-pile stack: the top card of the computer's draw pile goes onto the
//             left pile, the player's onto the right. The pile that an empty draw pile feeds is
//             turned over instead: the oldest card of its history comes back on top.
//   fit       a card fits a pile whose top card is one rank above or below it, Ace and King
//             counting as neighbours; the table watch plays for the computer only a card exactly
//             one rank away.
//   round     play from one deal until a side has cleared; the piles are then shared out, and
//             each side's total is the number of cards it is dealt next (MeCount, YouCount).
//   level     the game's stage, which sets the computer's pace (Timer1's interval). When the
//             player has cleared and a side is left with no cards, that side wins the level;
//             when the computer has cleared and holds no cards, the game is over.

// The computer ("Me") plays Red at the top of the table, the player ("You") Blue at the bottom.
enum class Side { Red, Blue };

// The two shared centre piles: the computer's draw pile feeds Left, the player's Right.
enum class Pile { Left, Right };

enum class Suit : std::uint8_t { Diamonds, Hearts, Clubs, Spades };

// A picture of the card-face library, 0..51, or no picture at all.
using Face = int;
constexpr Face kNoFace = -1;

// The face order, which the card-face library, the picture files and the picture generator all
// take from here: suit by suit from diamonds to spades, and within a suit 2, 3, ..., King, Ace.
inline constexpr int kFaceCount = 52;
inline constexpr int kFacesPerSuit = 13;

// The face picture of a card: suit * 13, then 2, 3, ..., King, Ace within the suit.
// rank 1..13 (1 = Ace), suit 0..3 (diamonds, hearts, clubs, spades).
constexpr int FaceIndex(int rank, int suit)
{
    assert(rank >= 1 && rank <= 13 && "a card without a rank has no face");
    assert(suit >= 0 && suit <= 3 && "suits run from diamonds (0) to spades (3)");
    return suit * kFacesPerSuit + (rank == 1 ? kFacesPerSuit - 1 : rank - 2);
}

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

// The card a face picture 0..51 shows: FaceIndex the other way round.
constexpr Card cardOfFace(Face face)
{
    assert(face >= 0 && face < kFaceCount && "the library has 52 faces");
    const int place = face % kFacesPerSuit;
    return Card(place == kFacesPerSuit - 1 ? Card::kAce : place + 2,
                static_cast<Suit>(face / kFacesPerSuit));
}

// The card fits a centre pile showing top: the pile shows a card and the ranks are neighbours.
inline bool fits(Card card, Card top)
{
    return card.isCard() && fits(card.rank(), top.rank());
}

// The turn as the table watch last found it: nothing yet, cleared by a click or a spit, the
// player has a move, or nobody has one and the Spit button is back.
enum class TurnState { Unset, Cleared, Move, Spit };
