#pragma once

#include "table_display.h"
#include "tableau.h"

#include <QPoint>
#include <QRect>

#include <array>

class CardPicture;
class DrawPileStack;
class PictureButton;
class QLabel;
class QPixmap;
class QWidget;

// The client area of the table window, 574 x 374 in table green, and its named elements. They
// lie on the table in the game's stacking order, from the bottom: the labels and lines, the
// tableau slots (in each column the front card over the covered ones), the centre pictures, the
// computer's draw-pile stack, the player's (a higher index over a lower one), the Spit button.
// Indexed elements are named with an underscore before the index: "BlueImage_3", "RDeckImage_0".
struct TableElements {
    static constexpr int kSlots = Tableau::kSlots;
    static constexpr int kRedStack = 52;
    static constexpr int kBlueStack = 53;
    static constexpr QSize kClientSize {574, 374};

    QWidget *table = nullptr;
    std::array<CardPicture *, kSlots> redImage {};
    std::array<CardPicture *, kSlots> blueImage {};
    CardPicture *flumoLeftImage = nullptr;
    CardPicture *flumoRightImage = nullptr;
    DrawPileStack *rDeckImage = nullptr;
    DrawPileStack *bDeckImage = nullptr;
    QLabel *lscorex = nullptr;
    QLabel *rscorex = nullptr;
    QLabel *lblLevel = nullptr;
    QLabel *label2 = nullptr;
    QLabel *label1 = nullptr;
    QLabel *redTotal = nullptr;
    QLabel *blueTotal = nullptr;
    QWidget *line1 = nullptr;
    QWidget *line2 = nullptr;
    PictureButton *spitACard = nullptr;

    CardPicture *tableauImage(Side side, int slot) const;
    DrawPileStack *drawPile(Side side) const;
};

// Where slot 0..14 of a side's tableau lies: column c at x = 8 + 88c; the computer's covered
// cards step up from y = 32 and the player's down from y = 244, 8 pixels per card. The column
// and depth of a slot are the engine's (Tableau::columnOf, Tableau::depthOf).
QPoint slotPosition(Side side, int slot);

// Creates every element of the table on `table` with its start look: pictures empty with a
// sunken edge, the draw-pile stacks hidden, the Spit button visible.
TableElements buildTable(QWidget *table, const QPixmap &cardBack, const QPixmap &spitFace);
