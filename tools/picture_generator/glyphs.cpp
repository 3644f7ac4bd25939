/*
 * Turns text into outlines that can be filled, using built-in letter shapes instead of fonts. Each
 * character is looked up as a thin centre line, narrowed and moved to its place, then widened into
 * a stroke with round ends. The strokes are gathered into one path, which is finally scaled to the
 * requested height. Centring is a separate step on the finished outline, and no state is kept
 * between calls.
 */
#include "glyphs.h"

#include <QPainterPathStroker>
#include <QTransform>

namespace picgen {

namespace {

// Skeletons live in a box 10 units tall with y growing downwards and the baseline at 10.
constexpr qreal kCapHeight = 10;

// The width measures the centre line alone; textPath adds the stroke's thickness when it advances.
// An empty path with a width is a blank.
struct Skeleton {
    qreal width = 0;
    QPainterPath path;
};

// Shared by the six and the nine. The stem's curve ends at the left side of the bowl, so the two
// strokes merge there.
QPainterPath sixSkeleton()
{
    QPainterPath p;
    p.moveTo(5.4, 1.0);
    p.cubicTo(3.8, -0.5, 0, -0.4, 0, 6.4);
    p.addEllipse(QRectF(0, 3.7, 6, 6.3));
    return p;
}

// Lower-case letters are drawn as capitals. Each moveTo lifts the pen, so one letter can hold
// several strokes. Control points may lie outside the box because a cubic curve does not reach
// them: the top of the 2 uses -0.9, yet the curve stays at about 0.04.
Skeleton skeletonFor(QChar c)
{
    QPainterPath p;
    switch (c.toUpper().unicode()) {
    case '0':
        p.addEllipse(QRectF(0, 0, 6, 10));
        return {6, p};
    case '1':
        p.moveTo(0, 2.2);
        p.lineTo(2.4, 0);
        p.lineTo(2.4, 10);
        return {2.4, p};
    case '2':
        p.moveTo(0.2, 2.8);
        p.cubicTo(0.6, -0.9, 6, -0.9, 6, 2.9);
        p.cubicTo(6, 5.3, 2.8, 6.6, 0, 10);
        p.lineTo(6.2, 10);
        return {6.2, p};
    case '3':
        p.moveTo(0.3, 1.6);
        p.cubicTo(1.6, -0.5, 5.8, -0.4, 5.8, 2.5);
        p.cubicTo(5.8, 4.2, 4.2, 4.8, 2.6, 4.8);
        p.cubicTo(4.6, 4.8, 6.1, 5.8, 6.1, 7.4);
        p.cubicTo(6.1, 10.7, 1.2, 10.8, 0, 8.5);
        return {6.1, p};
    case '4':
        p.moveTo(4.6, 10);
        p.lineTo(4.6, 0);
        p.lineTo(0, 7);
        p.lineTo(6.4, 7);
        return {6.4, p};
    case '5':
        p.moveTo(5.7, 0);
        p.lineTo(0.9, 0);
        p.lineTo(0.5, 4.5);
        p.cubicTo(3.2, 2.8, 6.1, 3.8, 6.1, 6.8);
        p.cubicTo(6.1, 10.7, 1.2, 10.8, 0, 8.7);
        return {6.1, p};
    case '6':
        return {6, sixSkeleton()};
    case '7':
        p.moveTo(0, 0);
        p.lineTo(6, 0);
        p.cubicTo(3.8, 2.8, 2.4, 6, 2.2, 10);
        return {6, p};
    case '8':
        p.addEllipse(QRectF(0.5, 0, 5, 4.6));
        p.addEllipse(QRectF(0, 4.6, 6, 5.4));
        return {6, p};
    case '9':
        // The matrix sends (x, y) to (6 - x, 10 - y), a half turn within the 6 by 10 box, so the
        // start of the stem at (5.4, 1) moves to (0.6, 9).
        return {6, QTransform(-1, 0, 0, -1, 6, 10).map(sixSkeleton())};
    case 'A':
        p.moveTo(0, 10);
        p.lineTo(3.3, 0);
        p.lineTo(6.6, 10);
        p.moveTo(1.2, 6.6);
        p.lineTo(5.4, 6.6);
        return {6.6, p};
    case 'B':
        p.moveTo(0, 4.7);
        p.lineTo(3.3, 4.7);
        p.cubicTo(6.5, 4.7, 6.5, 10, 3.3, 10);
        p.lineTo(0, 10);
        p.lineTo(0, 0);
        p.lineTo(3, 0);
        p.cubicTo(5.8, 0, 5.8, 4.7, 3, 4.7);
        // The width is how far the curve really reaches, not its control point: with ends at 3.3
        // and controls at 6.5 the lower bowl peaks at 5.7. A new letter needs the same care, or
        // its spacing will be off.
        return {5.7, p};
    case 'C':
        p.moveTo(6, 1.8);
        p.cubicTo(4.8, -0.6, 0, -0.8, 0, 5);
        p.cubicTo(0, 10.8, 4.8, 10.6, 6, 8.2);
        return {6, p};
    case 'D':
        p.moveTo(0, 0);
        p.lineTo(0, 10);
        p.lineTo(2.4, 10);
        p.cubicTo(6.6, 10, 6.6, 0, 2.4, 0);
        p.closeSubpath();
        return {5.6, p};
    case 'E':
        p.moveTo(5, 0);
        p.lineTo(0, 0);
        p.lineTo(0, 10);
        p.lineTo(5, 10);
        p.moveTo(0, 4.9);
        p.lineTo(4.2, 4.9);
        return {5, p};
    case 'F':
        p.moveTo(5, 0);
        p.lineTo(0, 0);
        p.lineTo(0, 10);
        p.moveTo(0, 4.9);
        p.lineTo(4.2, 4.9);
        return {5, p};
    case 'G':
        p.moveTo(6, 1.8);
        p.cubicTo(4.8, -0.6, 0, -0.8, 0, 5);
        p.cubicTo(0, 10.8, 6.2, 10.8, 6.2, 6.2);
        p.lineTo(6.2, 5.6);
        p.lineTo(3.4, 5.6);
        return {6.2, p};
    case 'H':
        p.moveTo(0, 0);
        p.lineTo(0, 10);
        p.moveTo(6, 0);
        p.lineTo(6, 10);
        p.moveTo(0, 5);
        p.lineTo(6, 5);
        return {6, p};
    case 'I':
        p.moveTo(0, 0);
        p.lineTo(0, 10);
        // The width of zero is intentional: a single upright takes up only the stroke's thickness,
        // which textPath adds.
        return {0, p};
    case 'J':
        p.moveTo(5, 0);
        p.lineTo(5, 6.8);
        p.cubicTo(5, 10.7, 0.2, 10.7, 0, 7.4);
        return {5, p};
    case 'K':
        p.moveTo(0, 0);
        p.lineTo(0, 10);
        p.moveTo(6, 0);
        p.lineTo(0, 6.2);
        p.moveTo(2.1, 4.1);
        p.lineTo(6.2, 10);
        return {6.2, p};
    case 'L':
        p.moveTo(0, 0);
        p.lineTo(0, 10);
        p.lineTo(5, 10);
        return {5, p};
    case 'M':
        p.moveTo(0, 10);
        p.lineTo(0, 0);
        p.lineTo(3.6, 7.2);
        p.lineTo(7.2, 0);
        p.lineTo(7.2, 10);
        return {7.2, p};
    case 'N':
        p.moveTo(0, 10);
        p.lineTo(0, 0);
        p.lineTo(6, 10);
        p.lineTo(6, 0);
        return {6, p};
    case 'O':
        p.addEllipse(QRectF(0, 0, 6.8, 10));
        return {6.8, p};
    case 'P':
        p.moveTo(0, 10);
        p.lineTo(0, 0);
        p.lineTo(3, 0);
        p.cubicTo(6.2, 0, 6.2, 5.4, 3, 5.4);
        p.lineTo(0, 5.4);
        return {5.4, p};
    case 'Q':
        p.addEllipse(QRectF(0, 0, 6.8, 10));
        p.moveTo(4, 7);
        p.lineTo(7, 10.2);
        return {7, p};
    case 'R':
        p.moveTo(0, 10);
        p.lineTo(0, 0);
        p.lineTo(3, 0);
        p.cubicTo(6.1, 0, 6.1, 5.2, 3, 5.2);
        p.lineTo(0, 5.2);
        p.moveTo(3, 5.2);
        p.lineTo(5.8, 10);
        return {5.8, p};
    case 'S':
        p.moveTo(5.6, 1.6);
        p.cubicTo(4.6, -0.5, 0.2, -0.6, 0.2, 2.6);
        p.cubicTo(0.2, 5.3, 6, 4.6, 6, 7.4);
        p.cubicTo(6, 10.8, 1, 10.6, 0, 8.3);
        return {6, p};
    case 'T':
        p.moveTo(0, 0);
        p.lineTo(6.4, 0);
        p.moveTo(3.2, 0);
        p.lineTo(3.2, 10);
        return {6.4, p};
    case 'U':
        p.moveTo(0, 0);
        p.lineTo(0, 6.6);
        p.cubicTo(0, 10.7, 6, 10.7, 6, 6.6);
        p.lineTo(6, 0);
        return {6, p};
    case 'V':
        p.moveTo(0, 0);
        p.lineTo(3.2, 10);
        p.lineTo(6.4, 0);
        return {6.4, p};
    case 'W':
        p.moveTo(0, 0);
        p.lineTo(2.1, 10);
        p.lineTo(4.2, 2.4);
        p.lineTo(6.3, 10);
        p.lineTo(8.4, 0);
        return {8.4, p};
    case 'X':
        p.moveTo(0, 0);
        p.lineTo(6, 10);
        p.moveTo(6, 0);
        p.lineTo(0, 10);
        return {6, p};
    case 'Y':
        p.moveTo(0, 0);
        p.lineTo(3.2, 5.2);
        p.lineTo(6.4, 0);
        p.moveTo(3.2, 5.2);
        p.lineTo(3.2, 10);
        return {6.4, p};
    case 'Z':
        p.moveTo(0, 0);
        p.lineTo(6, 0);
        p.lineTo(0, 10);
        p.lineTo(6, 10);
        return {6, p};
    case '.':
        // A tiny ellipse gives the stroker something to widen; the visible size of the dot comes
        // almost entirely from the stroke.
        p.addEllipse(QRectF(0.6, 9.4, 0.2, 0.2));
        return {1.4, p};
    case '-':
        p.moveTo(0, 5.4);
        p.lineTo(3.6, 5.4);
        return {3.6, p};
    default:
        return {3.6, p}; // a space, and the width of anything unknown
    }
}

} // namespace

// Works in skeleton units, 10 to the cap height, and scales once at the end. The height therefore
// includes the stroke, which adds half its width above and below the centre line.
QPainterPath textPath(QStringView text, const TextStyle &style)
{
    const qreal strokeWidth = style.weight * kCapHeight;
    QPainterPathStroker stroker;
    stroker.setWidth(strokeWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);

    QPainterPath result;
    // Strokes overlap where lines cross or tracking is negative. The default odd-even rule would
    // leave holes there; the winding rule keeps them solid.
    result.setFillRule(Qt::WindingFill);
    // Starting half a stroke in puts the left edge of the ink at 0 rather than the centre line.
    qreal x = strokeWidth / 2;
    for (const QChar c : text) {
        const Skeleton glyph = skeletonFor(c);
        // Points are scaled first and then moved, so narrowing works from the letter's own left
        // edge. It happens before stroking, which keeps the pen's width unchanged.
        const QTransform place =
            QTransform::fromTranslate(x, strokeWidth / 2).scale(style.widthScale, 1);
        // Blanks add no outline but still advance x below.
        if (!glyph.path.isEmpty())
            result.addPath(stroker.createStroke(place.map(glyph.path)));
        x += glyph.width * style.widthScale + strokeWidth + style.tracking * kCapHeight;
    }
    // For a height of 9 and a weight of 0.24 this is 9 / 12.4, about 0.73.
    const qreal scale = style.height / (kCapHeight + strokeWidth);
    return QTransform::fromScale(scale, scale).map(result);
}

// Centres on the bounds of the finished outline, so the tracking added after the last letter does
// not pull the text sideways.
QPainterPath centredTextPath(QStringView text, const TextStyle &style, QPointF centre)
{
    const QPainterPath path = textPath(text, style);
    const QRectF ink = path.boundingRect();
    return path.translated(centre - ink.center());
}

} // namespace picgen
