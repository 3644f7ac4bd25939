// The end of a round: the cards are counted, the centre piles shared out and the next round dealt.
#include "card_table.h"
#include "numbers.h"

void CardTable::GetTotals()
{
    for (const Side side : {Side::Red, Side::Blue}) {
        layoutCounts_[index(side)] = layout(side).cardCount();
        deckTotals_[index(side)] = deck(side).size();
    }
    display_->setDrawPileTotals(RedTotal(), BlueTotal());
}

void CardTable::computeNewCounts(Side cleared)
{
    GetTotals();
    int you = BlueLayoutCount() + BlueTotal();
    int me = RedLayoutCount() + RedTotal();
    // The side that cleared takes the smaller pile; on equal counts the player takes the right.
    const bool playerTakesLeft =
        cleared == Side::Blue ? LeftCount() < RightCount() : LeftCount() > RightCount();
    you += playerTakesLeft ? LeftCount() : RightCount();
    me += playerTakesLeft ? RightCount() : LeftCount();
    youCount_ = you;
    meCount_ = me;
}

void CardTable::clearCentreCards()
{
    // The centre pictures keep showing the last cards until the deal draws the piles empty.
    pile(Pile::Left).clearTop();
    pile(Pile::Right).clearTop();
}

namespace {

// The counters go back to 0 on the table while the piles still hold their counts for the deal.
void showCountersCleared(TableDisplay &display)
{
    display.setPileCount(Pile::Left, 0);
    display.setPileCount(Pile::Right, 0);
}

} // namespace

void CardTable::EndRoundBlue()
{
    computeNewCounts(Side::Blue);
    if (youCount_ == 0) {
        display_->showMessage("You Win level " + signedNumber(level_) + "!");
        SetLevel();
        showCountersCleared(*display_);
        clearCentreCards();
        display_->catchUp();
    } else if (meCount_ == 0) {
        display_->showMessage("Me Win level " + signedNumber(level_) + "!");
        SetLevel();
    } else {
        showCountersCleared(*display_);
        display_->catchUp();
        clearCentreCards();
        display_->showMessage("You: " + signedNumber(youCount_) + " Me: " + signedNumber(meCount_));
    }
    DealCards();
}

void CardTable::EndRoundRed()
{
    computeNewCounts(Side::Red);
    showCountersCleared(*display_);
    display_->catchUp();
    clearCentreCards();
    display_->showMessage("Me: " + signedNumber(meCount_) + " You: " + signedNumber(youCount_));
    if (meCount_ == 0) {
        display_->showMessage("Game Over");
        display_->endProgram();
        return;
    }
    DealCards();
}
