// Spitting: one card from each draw pile onto the centre, or a pile recycled from its bottom.
#include "card_table.h"

void CardTable::feedPile(Pile which)
{
    // The computer's draw pile feeds the left pile, the player's the right one.
    const Side side = which == Pile::Left ? Side::Red : Side::Blue;
    turnStatus_ = TurnState::Cleared;
    ChangeStack(which, drawPile(side).takeTop());
    RemoveDeck(side);
    pile(which).addToCount();
    showCount(which);
}

void CardTable::recyclePile(Pile which)
{
    CentrePile &p = pile(which);
    const Card bottom = p.historySize() > 0 ? p.history(0) : Card();
    // A pile of one card keeps its history, so the card is recorded a second time below.
    if (p.historySize() > 1)
        p.dropBottom();
    // The recycled card was counted when it first came onto the pile.
    ChangeStack(which, bottom);
}

void CardTable::recycleBothPiles()
{
    Card bottoms[2];
    for (const Pile which : {Pile::Left, Pile::Right}) {
        CentrePile &p = pile(which);
        bottoms[index(which)] = p.historySize() > 0 ? p.history(0) : Card();
        // Both histories move down, even one with a single card or none.
        p.dropBottom();
    }
    ChangeStack(Pile::Left, bottoms[0]);
    ChangeStack(Pile::Right, bottoms[1]);
}

void CardTable::SpitCards()
{
    display_->setSpitButtonVisible(false);
    // The one refusal with a message: the watch has found the player a card to play.
    if (turnStatus_ == TurnState::Move) {
        display_->showMessage("You have a move.");
        return;
    }
    display_->setTimerEnabled(TableTimer::Timer1, true);
    display_->setTimerEnabled(TableTimer::Timer2, true);
    skipNextMove_ = true;

    const bool redHasCards = !RedDeck().empty();
    const bool blueHasCards = !BlueDeck().empty();
    if (redHasCards && blueHasCards) {
        feedPile(Pile::Left);
        feedPile(Pile::Right);
    } else if (blueHasCards) {
        recyclePile(Pile::Left);
        feedPile(Pile::Right);
    } else if (redHasCards) {
        recyclePile(Pile::Right);
        feedPile(Pile::Left);
    } else if (LeftStack().historySize() > 1 || RightStack().historySize() > 1) {
        recycleBothPiles();
    }
}
