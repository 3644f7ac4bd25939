#pragma once

#include "card.h"
#include "piles.h"
#include "table_display.h"
#include "tableau.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class RandomSource;
class TimeOfDay;

// Why a table line could not be read, and where: the offset of the first character at fault.
struct NotationError {
    std::size_t position = 0;
    std::string reason;
};

// Working with table lines: one field's value ("" when the line has none), the line with one
// field set to a value (added at the end when the line has none), and a card as a line writes it.
std::string fieldOf(std::string_view line, std::string_view name);
std::string withField(std::string_view line, std::string_view name, std::string_view value);
std::string cardText(Card card);
std::string tableauText(const Tableau &tableau);

// The whole table and every rule of the game. The window forwards each event to one operation,
// which runs to its end; the engine tells the window what changes through the TableDisplay and
// never reads anything back.
// Between operations, once dealt: the 52 cards lie in the tableaus, the draw piles or are counted
// by the centre piles; no column has a gap; each centre pile shows the newest card of its history.
class CardTable {
public:
    static constexpr int kSlots = Tableau::kSlots;
    static constexpr int kFrontSlots = Tableau::kColumns;
    // The scratch of the computer's move: a front slot's distance to a centre card, or kNoGap
    // where it was not taken (an empty slot, or an empty pile).
    static constexpr int kNoGap = 9;
    using Gaps = std::array<int, kFrontSlots>;

    CardTable(TableDisplay &display, RandomSource &random, const TimeOfDay &timeOfDay);

    // --- The table as it is ---
    Card LeftCard() const { return piles_[0].top(); }
    Card RightCard() const { return piles_[1].top(); }
    int LeftCount() const { return piles_[0].count(); }
    int RightCount() const { return piles_[1].count(); }
    const CentrePile &LeftStack() const { return piles_[0]; }
    const CentrePile &RightStack() const { return piles_[1]; }
    const CentrePile &centrePile(Pile pile) const { return piles_[index(pile)]; }
    const Tableau &RedLayout() const { return tableaus_[0]; }
    const Tableau &BlueLayout() const { return tableaus_[1]; }
    const Tableau &layout(Side side) const { return tableaus_[index(side)]; }
    const DrawPile &RedDeck() const { return drawPiles_[0]; }
    const DrawPile &BlueDeck() const { return drawPiles_[1]; }
    const DrawPile &deck(Side side) const { return drawPiles_[index(side)]; }
    TurnState TurnStatus() const { return turnStatus_; }
    bool SkipNextMove() const { return skipNextMove_; }
    int MeCount() const { return meCount_; }
    int YouCount() const { return youCount_; }
    int Level() const { return level_; }
    // Counted by GetTotals: the cards in each side's tableau and draw pile.
    int RedLayoutCount() const { return layoutCounts_[0]; }
    int BlueLayoutCount() const { return layoutCounts_[1]; }
    int RedTotal() const { return deckTotals_[0]; }
    int BlueTotal() const { return deckTotals_[1]; }
    // The computer's last distances, as its move took them.
    const Gaps &LeftGap() const { return leftGap_; }
    const Gaps &RightGap() const { return rightGap_; }
    // The deck of the last deal, cells 1 to 52.
    Card DeckCard(int cell) const;

    // --- The table as one line of text (see table_notation.cpp) ---
    // "red=Kh/2c5d/... blue=... reddeck=... bluedeck=... redbacks=20/26 bluebacks=26/26 left=...
    // right=... counts=0,0 me=26 you=26 level=7 turn=move skip=0".
    std::string notation() const;
    // Lays the table out as the line says and shows it: the slots, the centre piles, their
    // counters and the draw-pile stacks. A field the line leaves out is empty (0, no cards,
    // unset). A line that no game can reach is refused too: a card in two places (but for the
    // one card a pile's history may record twice), a count on a pile with no history, more
    // than 52 cards in the tableaus, the draw piles and the counts. On a fault nothing changes
    // and the error says where and why.
    [[nodiscard]] std::optional<NotationError> setUp(std::string_view line);
    // The same, but a table that no game reaches is laid out too: only for the tests of the
    // table's invariant checks, which must be shown what a broken rule would leave behind.
    [[nodiscard]] std::optional<NotationError> setUpUnchecked(std::string_view line);

    // --- Deck and shuffle ---
    void BuildDeck();
    // Exactly 200 exchanges of two independently drawn cells: 400 random numbers.
    void ShuffleDeck();
    void SeedRandom();

    // --- Dealing, starting and levels ---
    void DealCards(); // MeCount cards to the computer, the rest to the player
    void StartGame(); // the window has opened: level 7
    void NewGame(); // Game > Deal: level 1
    void SetLevel(); // one level up, the computer's interval with it

    // --- Play ---
    // A click on the player's slot. Only a front card (slot 0..4) can be played.
    void PlayBlueCard(int slot);
    // The Spit button, or a click on the player's draw-pile stack.
    void SpitCards();
    // A tick of Timer1: the computer plays at most one front card.
    void ComputerMove();
    // A tick of Timer2: the round-end checks, else the stall watch.
    void WatchTable();
    bool BlueHasMove() const;

    // --- Round end ---
    void GetTotals();
    void EndRoundBlue();
    void EndRoundRed();

private:
    static std::size_t index(Side side) { return side == Side::Red ? 0 : 1; }
    static std::size_t index(Pile pile) { return pile == Pile::Left ? 0 : 1; }
    CentrePile &pile(Pile pile) { return piles_[index(pile)]; }
    Tableau &tableau(Side side) { return tableaus_[index(side)]; }
    DrawPile &drawPile(Side side) { return drawPiles_[index(side)]; }

    std::optional<NotationError> layOut(std::string_view line, bool refuseUnreachable);

    // --- Showing the table ---
    void showSlot(Side side, int slot);
    // Shows the card on the pile and records it in the pile's history.
    void ChangeStack(Pile pile, Card card);
    void showCount(Pile pile);
    void showDrawPile(Side side);
    // Takes one card back off the side's draw-pile stack.
    void RemoveDeck(Side side);
    // After the front card of column c (0..4) has left: the column closes up towards the front.
    void CollapseColumn(Side side, int c);
    void showWholeTable();

    // Even hands, a fresh seed, a deal, then SetLevel raises the level by one.
    void startFromLevel(int levelBefore);
    void playOntoPile(Side side, int slot, Pile pile);
    // Plays the computer's front card in slot (0..4) onto the pile it fits.
    void PlayRedCard(int slot, Pile pile);
    void feedPile(Pile pile);
    void recyclePile(Pile pile);
    void recycleBothPiles();
    void computeGaps(Gaps &left, Gaps &right) const;
    void computeNewCounts(Side cleared);
    void clearCentreCards();
    void StallWatch();

    std::array<CentrePile, 2> piles_ {};
    std::array<Tableau, 2> tableaus_ {};
    std::array<DrawPile, 2> drawPiles_ {};
    TurnState turnStatus_ = TurnState::Unset;
    bool skipNextMove_ = false;
    int meCount_ = 0;
    int youCount_ = 0;
    int level_ = 0;
    std::array<int, 2> layoutCounts_ {};
    std::array<int, 2> deckTotals_ {};
    Gaps leftGap_ {};
    Gaps rightGap_ {};
    // Cells 1 to 52 hold the deck being dealt.
    std::array<Card, 53> deck_ {};

    // Pointers rather than references, so that a table can be copied: a copy keeps its sources.
    TableDisplay *display_;
    RandomSource *random_;
    const TimeOfDay *timeOfDay_;
};
