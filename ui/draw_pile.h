#pragma once

#include "card.h"
#include "card_picture.h"

#include <QRect>

// A side's draw-pile stack, RDeckImage or BDeckImage, as one element: the card backs the deal put
// down, each inside its sunken edge and 2 pixels from the next, back k lying over back k - 1.
// The element covers exactly the backs it shows and is hidden while it shows none, so a click
// anywhere on it is a click on a back. The screen reader reads it as the side's draw pile with
// the number of backs it shows.
class DrawPileStack : public CardPicture {
    Q_OBJECT

public:
    DrawPileStack(Side side, const QPixmap &back, QWidget *table);

    // The deal put down `dealt` backs, numbered from 0, and the lowest-numbered dealt - shown of
    // them have been taken away again. False when the stack already showed just these.
    bool setPile(int dealt, int shown);
    int dealt() const { return end_; }
    int shown() const { return end_ - first_; }
    // Where back k (0..51 of the computer's, 0..52 of the player's) lies while the stack shows it:
    // the computer's step down from y = 1, the player's up from y = 260, 2 pixels a back.
    static QRect backRect(Side side, int k);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Side side_;
    int first_ = 0;
    int end_ = 0;
};
