#include "draw_pile.h"

#include "look.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kStackX = 476;
constexpr QSize kBackSize {76, 100};
// How far each back lies from the one before it, and so how much of it the next leaves in sight.
constexpr int kStep = 2;

} // namespace

DrawPileStack::DrawPileStack(Side side, const QPixmap &back, QWidget *table)
    : CardPicture(table), side_(side)
{
    setObjectName(side == Side::Red ? QStringLiteral("RDeckImage") : QStringLiteral("BDeckImage"));
    setBackground(look::kTableGreen);
    setSunkenBorder(true);
    setPicture(back);
    // What stays of the player's stack when it shrinks at its lower end stays where it was.
    setAttribute(Qt::WA_StaticContents);
    hide();
}

QRect DrawPileStack::backRect(Side side, int k)
{
    return {QPoint(kStackX, side == Side::Red ? 1 + kStep * k : 260 - kStep * k), kBackSize};
}

bool DrawPileStack::setPile(int dealt, int shown)
{
    const int first = dealt - shown;
    if (first == first_ && dealt == end_)
        return false;
    // A spit takes the lowest back away. The player's stack keeps its top where it is and only
    // loses the strip at its lower end, so nothing of what stays needs painting again; the
    // computer's stack moves up, and a new deal changes which back lies on top.
    const bool samePicture = side_ == Side::Blue && dealt == end_ && shown > 0 && !isHidden();
    first_ = first;
    end_ = dealt;
    setAccessibleDescription(shown == 1 ? QStringLiteral("1 card")
                                        : QStringLiteral("%1 cards").arg(shown));
    if (shown <= 0) {
        hide();
        return true;
    }
    // Named when first shown: naming an element has the toolkit build its accessibility
    // interface there and then, and no one can reach a hidden stack to ask.
    if (accessibleName().isEmpty())
        setAccessibleName(side_ == Side::Red ? QStringLiteral("Computer's draw pile")
                                             : QStringLiteral("Your draw pile"));
    setGeometry(backRect(side_, first).united(backRect(side_, dealt - 1)));
    if (!samePicture)
        update();
    show();
    return true;
}

void DrawPileStack::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPoint origin = pos();
    // The top back shows whole; of each back beneath it only the rows that the next one leaves
    // uncovered: the computer's at their upper edge, the player's at their lower edge. Where an
    // edge leaves a pixel out at some scales, the table shows, never the back beneath.
    for (int k = first_; k < end_; ++k) {
        const QRect back = backRect(side_, k).translated(-origin);
        QRect seen = back;
        if (k < end_ - 1) {
            seen.setHeight(kStep);
            if (side_ == Side::Blue)
                seen.moveBottom(back.bottom());
        }
        if (!event->region().intersects(seen))
            continue;
        painter.setClipRect(seen);
        painter.fillRect(seen, background());
        paintPicture(painter, back);
    }
}
