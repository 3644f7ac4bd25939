// Dealing a round, starting a game and raising the level.
#include "card_table.h"

#include <cassert>
#include <cstdint>

void CardTable::DealCards()
{
    assert(MeCount >= 1 && MeCount <= 51 && "each side is dealt at least one card");

    for (int i = 0; i < 52; ++i) {
        display_->setStackVisible(Side::Red, i, false);
        display_->setStackVisible(Side::Blue, i, false);
    }
    LeftStack.fill(0);
    RightStack.fill(0);
    LeftStackSuit.fill(0);
    RightStackSuit.fill(0);
    for (int i = 0; i < 52; ++i) {
        RedDeck[i] = "0";
        BlueDeck[i] = "0";
        RedDeckSuit[i] = 0;
        BlueDeckSuit[i] = 0;
    }
    LeftCount = 0;
    RightCount = 0;
    display_->setCaption(Label::lscorex, "0");
    display_->setCaption(Label::rscorex, "0");
    LeftCard = 0;
    LeftSuit = 0;
    ChangeLeftStack();
    RightCard = 0;
    RightSuit = 0;
    ChangeRightStack();

    BuildDeck();
    ShuffleDeck();

    // The hands are consecutive stretches of the shuffled deck, the computer's first.
    for (int k = 1; k <= MeCount; ++k) {
        RedDeck[k - 1] = TextCell::number(DeckValue[k]);
        RedDeckSuit[k - 1] = DeckSuit[k];
        display_->setStackTop(Side::Red, k - 1, 1 + 2 * (k - 1));
        display_->setStackVisible(Side::Red, k - 1, true);
    }
    for (int k = MeCount + 1; k <= 52; ++k) {
        const int j = k - MeCount - 1;
        BlueDeck[j] = TextCell::number(DeckValue[k]);
        BlueDeckSuit[j] = DeckSuit[k];
        display_->setStackTop(Side::Blue, j, 260 - 2 * j);
        display_->setStackVisible(Side::Blue, j, true);
    }

    // The first fifteen cards of each hand fill its tableau in slot order, front row first.
    for (Int16 s = 0; s < kSlots; ++s) {
        RedLayout[s] = RedDeck[s];
        RedLayoutSuit[s] = TextCell::number(RedDeckSuit[s]);
        ChangeRedImage(s, RedLayout[s].view(), RedLayoutSuit[s].view());
        RedDeck[s] = "0";
        RedDeckSuit[s] = 0;
        BlueLayout[s] = BlueDeck[s];
        BlueLayoutSuit[s] = TextCell::number(BlueDeckSuit[s]);
        ChangeBlueImage(s, BlueLayout[s].view(), BlueLayoutSuit[s].view());
        BlueDeck[s] = "0";
        BlueDeckSuit[s] = 0;
    }

    // The rest of each hand becomes its draw pile from cell 0.
    for (int i = 15; i < 52; ++i) {
        RedDeck[i - 15] = RedDeck[i];
        BlueDeck[i - 15] = BlueDeck[i];
        RedDeckSuit[i - 15] = RedDeckSuit[i];
        BlueDeckSuit[i - 15] = BlueDeckSuit[i];
    }
    for (int i = 51; i >= 36; --i) {
        RedDeck[i] = "0";
        BlueDeck[i] = "0";
        RedDeckSuit[i] = 0;
        BlueDeckSuit[i] = 0;
    }
}

void CardTable::StartGame()
{
    display_->removeCardBorders();
    // The first game after the window opens is played at level 7.
    startFromLevel(6);
}

void CardTable::NewGame()
{
    startFromLevel(0);
}

void CardTable::startFromLevel(Int16 levelBefore)
{
    MeCount = 26;
    YouCount = 26;
    SeedRandom();
    display_->catchUp();
    Level = levelBefore;
    DealCards();
    SetLevel();
}

void CardTable::SetLevel()
{
    // Level is a 16-bit counter: it stops at its top rather than wrap round to negative levels.
    if (Level < INT16_MAX)
        ++Level;
    // Worked in int, so that no level overflows; from level 14 on the floor of 100 ms holds.
    int interval = Level <= 5 ? 1000 * (6 - Level) : 1000 - ((Level + 1) * 100 - 600);
    if (interval < 100)
        interval = 100;
    display_->catchUp();
    display_->setCaption(Label::lblLevel, signedNumber(Level) + " " + signedNumber(interval));
    display_->catchUp();
    display_->setTimer1Interval(interval);
    MeCount = 26;
    YouCount = 26;
}
