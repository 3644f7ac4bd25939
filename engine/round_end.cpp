// The end of a round: the cards are counted, the centre piles shared out and the next round dealt.
#include "card_table.h"

void CardTable::GetTotals()
{
    Int16 blueSlots = 0;
    Int16 redSlots = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (cellValue(BlueLayout[slot]) != 0)
            ++blueSlots;
        if (cellValue(RedLayout[slot]) != 0)
            ++redSlots;
    }
    BlueLayoutCount = blueSlots;
    RedLayoutCount = redSlots;

    int redDeckCards = 0;
    int blueDeckCards = 0;
    for (int cell = 0; cell < 52; ++cell) {
        if (cellValue(RedDeck[cell]) > 0)
            ++redDeckCards;
        if (cellValue(BlueDeck[cell]) > 0)
            ++blueDeckCards;
    }
    // The draw-pile counts travel to the round end through these two captions.
    display_->setCaption(Label::RedTotal, plainNumber(redDeckCards));
    display_->setCaption(Label::BlueTotal, plainNumber(blueDeckCards));
}

void CardTable::computeNewCounts(Side cleared)
{
    GetTotals();
    int you = BlueLayoutCount + cellValue(display_->caption(Label::BlueTotal));
    int me = RedLayoutCount + cellValue(display_->caption(Label::RedTotal));
    // The side that cleared takes the smaller pile; on equal counts the player takes the right.
    const bool playerTakesLeft =
        cleared == Side::Blue ? LeftCount < RightCount : LeftCount > RightCount;
    you += playerTakesLeft ? LeftCount : RightCount;
    me += playerTakesLeft ? RightCount : LeftCount;
    YouCount = static_cast<Int16>(you);
    MeCount = static_cast<Int16>(me);
}

void CardTable::clearCentreCards()
{
    // The centre pictures keep showing the last cards until the deal draws the piles empty.
    LeftCard = 0;
    RightCard = 0;
    LeftSuit = 0;
    RightSuit = 0;
}

void CardTable::EndRoundBlue()
{
    computeNewCounts(Side::Blue);
    if (YouCount == 0) {
        display_->showMessage("You Win level " + signedNumber(Level) + "!");
        SetLevel();
        display_->setCaption(Label::lscorex, "0");
        display_->setCaption(Label::rscorex, "0");
        clearCentreCards();
        display_->catchUp();
    } else if (MeCount == 0) {
        display_->showMessage("Me Win level " + signedNumber(Level) + "!");
        SetLevel();
    } else {
        display_->setCaption(Label::lscorex, "0");
        display_->setCaption(Label::rscorex, "0");
        display_->catchUp();
        clearCentreCards();
        display_->showMessage("You: " + signedNumber(YouCount) + " Me: " + signedNumber(MeCount));
    }
    DealCards();
}

void CardTable::EndRoundRed()
{
    computeNewCounts(Side::Red);
    display_->setCaption(Label::lscorex, "0");
    display_->setCaption(Label::rscorex, "0");
    display_->catchUp();
    clearCentreCards();
    display_->showMessage("Me: " + signedNumber(MeCount) + " You: " + signedNumber(YouCount));
    if (MeCount == 0) {
        display_->showMessage("Game Over");
        display_->endProgram();
        return;
    }
    DealCards();
}
