// Spitting: one card from each draw pile onto the centre, or a pile recycled from its bottom.
#include "card_table.h"

namespace {

using Int16 = CardTable::Int16;
using History = std::array<Int16, CardTable::kCells>;
using Cells = std::array<TextCell, CardTable::kCells>;

// The draw pile moves down one cell: cells 1 to 51 into 0 to 50.
void takeTopCard(Cells &deck, History &deckSuit)
{
    for (int i = 1; i < 52; ++i) {
        deck[i - 1] = deck[i];
        deckSuit[i - 1] = deckSuit[i];
    }
}

// The history moves down one cell, losing its bottom card; the top cell becomes empty.
void dropBottomCard(History &stack, History &stackSuit)
{
    for (int i = 0; i < CardTable::kCells - 1; ++i) {
        stack[i] = stack[i + 1];
        stackSuit[i] = stackSuit[i + 1];
    }
    stack[CardTable::kCells - 1] = 0;
    stackSuit[CardTable::kCells - 1] = 0;
}

} // namespace

void CardTable::feedPile(Pile pile)
{
    // The computer's draw pile feeds the left pile, the player's the right one.
    const Side side = pile == Pile::Left ? Side::Red : Side::Blue;
    auto &deck = side == Side::Red ? RedDeck : BlueDeck;
    auto &deckSuit = side == Side::Red ? RedDeckSuit : BlueDeckSuit;
    PileState p = pileState(pile);

    TurnStatus = "0";
    p.card = static_cast<Int16>(cellValue(deck[0]));
    p.suit = deckSuit[0];
    ChangeStack(pile);
    takeTopCard(deck, deckSuit);
    RemoveDeckPicture(side);
    ++p.count;
    display_->setCaption(p.counter, plainNumber(p.count));
}

void CardTable::recyclePile(Pile pile)
{
    PileState p = pileState(pile);
    const Int16 bottom = p.stack[0];
    const Int16 bottomSuit = p.stackSuit[0];
    // A pile of one card keeps its history, so the card is recorded a second time below.
    if (p.stack[1] != 0)
        dropBottomCard(p.stack, p.stackSuit);
    // The recycled card was counted when it first came onto the pile.
    p.card = bottom;
    p.suit = bottomSuit;
    ChangeStack(pile);
}

void CardTable::recycleBothPiles()
{
    PileState left = pileState(Pile::Left);
    PileState right = pileState(Pile::Right);
    const Int16 leftBottom = left.stack[0];
    const Int16 leftBottomSuit = left.stackSuit[0];
    const Int16 rightBottom = right.stack[0];
    const Int16 rightBottomSuit = right.stackSuit[0];
    // Both histories move down, even one with a single card or none.
    dropBottomCard(left.stack, left.stackSuit);
    dropBottomCard(right.stack, right.stackSuit);
    LeftCard = leftBottom;
    LeftSuit = leftBottomSuit;
    ChangeLeftStack();
    RightCard = rightBottom;
    RightSuit = rightBottomSuit;
    ChangeRightStack();
}

void CardTable::SpitCards()
{
    display_->setSpitButtonVisible(false);
    if (TurnStatus == "move") {
        display_->showMessage("You have a move.");
        return;
    }
    display_->setTimerEnabled(TableTimer::Timer1, true);
    display_->setTimerEnabled(TableTimer::Timer2, true);
    SkipNextMove = 1;

    const bool redHasCards = cellValue(RedDeck[0]) != 0;
    const bool blueHasCards = cellValue(BlueDeck[0]) != 0;
    if (redHasCards && blueHasCards) {
        TurnStatus = "0";
        LeftCard = static_cast<Int16>(cellValue(RedDeck[0]));
        LeftSuit = RedDeckSuit[0];
        ChangeLeftStack();
        RightCard = static_cast<Int16>(cellValue(BlueDeck[0]));
        RightSuit = BlueDeckSuit[0];
        ChangeRightStack();
        takeTopCard(RedDeck, RedDeckSuit);
        takeTopCard(BlueDeck, BlueDeckSuit);
        RemoveBDeck();
        RemoveRDeck();
        ++LeftCount;
        ++RightCount;
        display_->setCaption(Label::lscorex, plainNumber(LeftCount));
        display_->setCaption(Label::rscorex, plainNumber(RightCount));
    } else if (blueHasCards) {
        recyclePile(Pile::Left);
        feedPile(Pile::Right);
    } else if (redHasCards) {
        recyclePile(Pile::Right);
        feedPile(Pile::Left);
    } else if (LeftStack[1] != 0 || RightStack[1] != 0) {
        recycleBothPiles();
    }
}
