/*
 * Builds the outlines of the four suits as vector paths, so one design serves at whatever size is
 * asked for. Each outline is drawn around the origin in fixed design units. The two public
 * functions then pick the design, scale it by the wanted width and move it to its centre, and
 * differ only in the sign of the scale.
 */
#include "suit_marks.h"

#include <QTransform>

namespace picgen {

namespace {

// Marks are designed in a box 20 units wide and 22 tall around the origin.
constexpr qreal kDesignWidth = 20;

// The control points lie slightly inside the straight edges, which makes the sides curve inwards.
// The mark spans 17.2 of the 20 units, so it comes out narrower than the width asked for.
QPainterPath diamond()
{
    QPainterPath p;
    p.moveTo(0, -11);
    p.quadTo(4, -5, 8.6, 0);
    p.quadTo(4, 5, 0, 11);
    p.quadTo(-4, 5, -8.6, 0);
    p.quadTo(-4, -5, 0, -11);
    return p;
}

QPainterPath heart()
{
    QPainterPath p;
    p.moveTo(0, -5.4);
    p.cubicTo(1.4, -11, 10, -11.4, 10, -3.6);
    p.cubicTo(10, 2.2, 3.6, 5.6, 0, 10.6);
    p.cubicTo(-3.6, 5.6, -10, 2.2, -10, -3.6);
    p.cubicTo(-10, -11.4, -1.4, -11, 0, -5.4);
    return p;
}

// Spades and clubs share the flared stem that real cards give them.
QPainterPath stem()
{
    QPainterPath p;
    p.moveTo(-1.2, 2);
    p.lineTo(1.2, 2);
    p.cubicTo(1.4, 6.5, 2.6, 9.4, 4.6, 11);
    p.lineTo(-4.6, 11);
    p.cubicTo(-2.6, 9.4, -1.4, 6.5, -1.2, 2);
    p.closeSubpath();
    return p;
}

QPainterPath spade()
{
    QPainterPath p;
    p.moveTo(0, -11);
    p.cubicTo(3, -5.6, 10, -2.8, 10, 2.6);
    p.cubicTo(10, 7.6, 3.6, 8.6, 0.8, 4.6);
    p.lineTo(-0.8, 4.6);
    p.cubicTo(-3.6, 8.6, -10, 7.6, -10, 2.6);
    p.cubicTo(-10, -2.8, -3, -5.6, 0, -11);
    // Uniting merges the overlap with the stem; merely adding it would leave a hole there under
    // the path's default odd-even fill.
    return p.united(stem());
}

QPainterPath club()
{
    QPainterPath p;
    p.addEllipse(QPointF(0, -5.8), 4.9, 4.9);
    QPainterPath left;
    left.addEllipse(QPointF(-5.3, 2.3), 4.9, 4.9);
    QPainterPath right;
    right.addEllipse(QPointF(5.3, 2.3), 4.9, 4.9);
    // The side circles stand 0.8 apart (centres 10.6, radii 4.9), so this triangle closes the
    // opening between the three leaves.
    QPainterPath middle;
    middle.addPolygon(QPolygonF({QPointF(-2.4, -2), QPointF(2.4, -2), QPointF(0, 3.5)}));
    return p.united(left).united(right).united(middle).united(stem());
}

QPainterPath designFor(Suit suit)
{
    switch (suit) {
    case Suit::Diamonds:
        return diamond();
    case Suit::Hearts:
        return heart();
    case Suit::Clubs:
        return club();
    case Suit::Spades:
        return spade();
    }
    return {};
}

} // namespace

// Points are scaled first and moved afterwards: width 10 at centre (30, 40) halves the design and
// puts the diamond's top (0, -11) at (30, 34.5).
QPainterPath suitPath(Suit suit, QPointF centre, qreal width)
{
    const qreal scale = width / kDesignWidth;
    return QTransform::fromTranslate(centre.x(), centre.y())
        .scale(scale, scale)
        .map(designFor(suit));
}

QPainterPath invertedSuitPath(Suit suit, QPointF centre, qreal width)
{
    const qreal scale = width / kDesignWidth;
    // Negating both axes is a half turn about the centre, so that same top lands at (30, 45.5).
    return QTransform::fromTranslate(centre.x(), centre.y())
        .scale(-scale, -scale)
        .map(designFor(suit));
}

} // namespace picgen
