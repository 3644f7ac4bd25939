#pragma once

#include "table_display.h"
#include "text_cell.h"

#include <array>
#include <cstdint>

class RandomSource;
class TimeOfDay;

// The face picture of a card, 0..51: suit * 13, then 2, 3, ..., King, Ace within the suit.
// value 1..13 (1 = Ace), suit 0..3 (diamonds, hearts, clubs, spades).
int FaceIndex(int value, int suit);

// A card of value v fits a centre pile showing t: the pile is not empty and the ranks are
// neighbours, Ace and King included.
bool fits(int value, int top);

// The whole table and every rule of the game. The window forwards each event to one operation,
// which runs to its end; the engine shows what changes only through the TableDisplay.
// Between operations, once dealt: the 52 cards lie in the tableaus, the draw piles (contiguous
// from cell 0) or are counted in LeftCount and RightCount; no column has a gap; each centre top
// card is the newest entry of its pile's history.
class CardTable {
public:
    using Int16 = std::int16_t;
    static constexpr int kCells = 53;
    static constexpr int kSlots = 15;
    static constexpr int kFrontSlots = 5;

    CardTable(TableDisplay &display, RandomSource &random, const TimeOfDay &timeOfDay);

    // --- The table, in the order the game declares it ---
    Int16 LeftCard = 0;
    Int16 RightCard = 0;
    Int16 LeftSuit = 0;
    Int16 RightSuit = 0;
    std::array<TextCell, kCells> RedDeck {};
    std::array<TextCell, kCells> BlueDeck {};
    std::array<Int16, kCells> RedDeckSuit {};
    std::array<Int16, kCells> BlueDeckSuit {};
    std::array<TextCell, kCells> BlueLayout {};
    std::array<TextCell, kCells> RedLayout {};
    std::array<TextCell, kCells> BlueLayoutSuit {};
    std::array<TextCell, kCells> RedLayoutSuit {};
    TextCell TurnStatus;
    Int16 BlueLayoutCount = 0;
    Int16 RedLayoutCount = 0;
    std::array<Int16, kFrontSlots> LeftGap {};
    std::array<Int16, kFrontSlots> RightGap {};
    std::array<Int16, kCells> DeckValue {};
    std::array<Int16, kCells> DeckSuit {};
    Int16 MeCount = 0;
    Int16 YouCount = 0;
    Int16 LeftCount = 0;
    Int16 RightCount = 0;
    std::array<Int16, kCells> LeftStack {};
    std::array<Int16, kCells> RightStack {};
    std::array<Int16, kCells> LeftStackSuit {};
    std::array<Int16, kCells> RightStackSuit {};
    Int16 SkipNextMove = 0;
    Int16 Level = 0;

    // --- Deck and shuffle ---
    void BuildDeck();
    // Exactly 200 exchanges of two independently drawn cells: 400 random numbers.
    void ShuffleDeck();
    void SeedRandom();

    // --- Display procedures ---
    // Shows the card in the slot, or no picture when the value text reads 0.
    void ChangeRedImage(Int16 REDCARD, std::string_view redchange, std::string_view RedSuit);
    void ChangeBlueImage(Int16 BLUECARD, std::string_view bluechange, std::string_view BlueSuit);
    // Shows the pile's top card (or nothing) and records a shown card in its history.
    void ChangeLeftStack();
    void ChangeRightStack();
    // Hides the lowest-numbered visible stack picture; does nothing when none is visible.
    void RemoveRDeck();
    void RemoveBDeck();
    // After the front card of column c (0..4) has left: the column closes up towards the front.
    void CollapseColumn(Side side, int c);

    // --- Dealing, starting and levels ---
    void DealCards(); // MeCount cards to the computer, the rest to the player
    void StartGame(); // the window has opened: level 7
    void NewGame(); // Game > Deal: level 1
    void SetLevel(); // one level up, the computer's interval with it

    // --- Play ---
    // A click on the player's slot. Only a front card (slot 0..4) can be played.
    void PlayBlueCard(Int16 slot);
    // The Spit button, or a click on the player's draw-pile stack.
    void SpitCards();
    // A tick of Timer1: the computer plays at most one front card.
    void ComputerMove();
    // Plays the computer's front card in slot (0..4) onto the pile it fits.
    void PlayRedCard(int slot, Pile pile);
    // A tick of Timer2: the round-end checks, else the stall watch.
    void WatchTable();
    bool BlueHasMove() const;

    // --- Round end ---
    void GetTotals();
    void EndRoundBlue();
    void EndRoundRed();

private:
    using Gaps = std::array<Int16, kFrontSlots>;
    // One centre pile's fields, so that a rule is written once for both piles.
    struct PileState {
        Int16 &card;
        Int16 &suit;
        std::array<Int16, kCells> &stack;
        std::array<Int16, kCells> &stackSuit;
        Int16 &count;
        Label counter;
    };
    PileState pileState(Pile pile);
    std::array<TextCell, kCells> &layout(Side side);
    std::array<TextCell, kCells> &layoutSuit(Side side);

    // Even hands, a fresh seed, a deal, then SetLevel raises the level by one.
    void startFromLevel(Int16 levelBefore);
    void showSlot(Side side, int slot, std::string_view value, std::string_view suit);
    void PushStackCard(Pile pile);
    void ChangeStack(Pile pile);
    void RemoveDeckPicture(Side side);
    void playOntoPile(Side side, int slot, Pile pile);
    void feedPile(Pile pile);
    void recyclePile(Pile pile);
    void recycleBothPiles();
    void computeGaps(Gaps &left, Gaps &right) const;
    bool frontRowEmpty(Side side) const;
    void computeNewCounts(Side cleared);
    void clearCentreCards();
    void StallWatch();

    // Pointers rather than references, so that a table can be copied: a copy keeps its sources.
    TableDisplay *display_;
    RandomSource *random_;
    const TimeOfDay *timeOfDay_;
};
