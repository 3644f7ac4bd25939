/*
 * Draws playing-card faces and the card back as vector shapes in card units. paintFace turns a
 * face index into suit and rank, lays down the blank card, adds the corner indices and then
 * chooses one of three centres: an ace, rows of pips or a court figure. paintBack draws its blank
 * and border through a painter, then computes the woven pattern pixel by pixel. Later shapes cover
 * earlier ones, so the order of the drawing calls is part of each picture. The painter is the
 * shared state: helpers leave their pen and brush set, while turned drawing is kept between save
 * and restore.
 */
#include "card_art.h"

#include "card.h"
#include "glyphs.h"
#include "palette.h"
#include "suit_marks.h"

#include <array>
#include <cmath>
#include <numbers>

#include <QPainterPath>

namespace picgen {

namespace {

// The card's own ranks, 1 (Ace) to 13 (King).
constexpr int kAce = Card::kAce;
// Ranks from here up go to paintCourt. The King, 13, has no constant and takes the default branch
// there.
constexpr int kJack = 11;
constexpr int kQueen = 12;

constexpr qreal kCornerRadius = 4;
const QPointF kCardCentre(kCardWidth / 2.0, kCardHeight / 2.0);

// Off the pixel grid by more than the rasteriser's 1/64 pixel, so that no outline edge of the
// index runs through a pixel centre: there the tie rule would draw the upright and the turned
// index differently.
constexpr qreal kIndexX = 8.05;
constexpr qreal kIndexRankY = 8.55;
constexpr qreal kIndexSuitY = 20;
constexpr qreal kIndexSuitWidth = 8;
constexpr qreal kPipWidth = 12;

// The court figure lives in a frame; it draws its upper half in frame coordinates and the lower
// half is the same drawing turned about the card's centre, as on real court cards.
const QRectF kCourtFrame(15, 9, 42, 78);
// Must stay half the height of kCourtFrame (78 / 2). The clip in paintCourt uses it to end each
// half at the line where the two meet.
constexpr qreal kHalfHeight = 39;

QColor inkFor(Suit suit)
{
    return isRed(suit) ? kRed : kBlack;
}

// The one-unit line is centred on the path, so half a unit falls outside the given shape. The
// black pen and the fill brush stay set on the painter afterwards, so code that draws lines in
// another colour or width must set its own pen.
void drawOutlined(QPainter &painter, const QPainterPath &path, const QColor &fill)
{
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(fill);
    painter.drawPath(path);
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    // addPolygon leaves the outline open. Without this the edge from the last point back to the
    // first would be filled but not stroked.
    path.closeSubpath();
    return path;
}

QPainterPath ellipsePath(QPointF centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

void paintBlank(QPainter &painter)
{
    // The corners outside the rounding show the table's light grey, not transparency.
    painter.fillRect(QRectF(0, 0, kCardWidth, kCardHeight), kSilver);
    // The border is not stroked: a black rounded card is covered by a white one inset by one unit.
    // Taking one off the corner radius as well (4 becomes 3) keeps the border equally wide round
    // the corners.
    QPainterPath outer;
    outer.addRoundedRect(QRectF(0, 0, kCardWidth, kCardHeight), kCornerRadius, kCornerRadius);
    painter.fillPath(outer, kBlack);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(1, 1, kCardWidth - 2, kCardHeight - 2), kCornerRadius - 1,
                         kCornerRadius - 1);
    painter.fillPath(inner, kWhite);
}

// Needs a rank from 1 to 13, which is not checked: the rank less one is the array index, so 1
// gives "A" and 10 gives "10".
QString rankText(int rank)
{
    static const std::array<const char *, 13> kTexts = {"A", "2", "3",  "4", "5", "6", "7",
                                                        "8", "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(kTexts[static_cast<size_t>(rank - 1)]);
}

void paintIndex(QPainter &painter, Suit suit, int rank)
{
    const QString text = rankText(rank);
    TextStyle style;
    style.height = 9;
    style.weight = 0.24;
    if (text.size() > 1) {
        // "10" has to share the width of one letter, so it is narrower and lighter.
        style.weight = 0.2;
        style.widthScale = 0.8;
        style.tracking = -0.02;
    }
    const QPainterPath rankPath = centredTextPath(text, style, QPointF(kIndexX, kIndexRankY));
    const QPainterPath suitMark = suitPath(suit, QPointF(kIndexX, kIndexSuitY), kIndexSuitWidth);
    // Both corners fill the same two paths. The second pass turns the painter by 180 degrees about
    // the card's centre, so a point (x, y) lands at (kCardWidth - x, kCardHeight - y). Save and
    // restore keep that turn away from whatever is drawn next.
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            painter.translate(kCardWidth, kCardHeight);
            painter.rotate(180);
        }
        painter.fillPath(rankPath, inkFor(suit));
        painter.fillPath(suitMark, inkFor(suit));
        painter.restore();
    }
}

// Pip places as (column, row): columns 0..2 left to right, rows 0..1 top to bottom. Pips below
// the middle are drawn upside down.
struct PipPlace {
    int column;
    // A fraction of the way from the top row to the bottom row, not a row number. In paintPips
    // 0.25 becomes y = 17 + 0.25 * 62 = 32.5.
    qreal row;
};

// Builds the layouts from 4 up by adding to the four corner pips, so 9 is the corners plus five
// more. The order of places does not matter as long as pips do not overlap. A count outside 2 to
// 10 gives an empty list, and paintPips then draws nothing.
std::vector<PipPlace> pipLayout(int pipCount)
{
    const std::vector<PipPlace> sides = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    auto with = [](std::vector<PipPlace> base, std::initializer_list<PipPlace> extra) {
        base.insert(base.end(), extra);
        return base;
    };
    switch (pipCount) {
    case 2:
        return {{1, 0}, {1, 1}};
    case 3:
        return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4:
        return sides;
    case 5:
        return with(sides, {{1, 0.5}});
    case 6:
        return with(sides, {{0, 0.5}, {2, 0.5}});
    case 7:
        // The single pip at 0.25 has no partner at 0.75, so the seven is the one layout here that
        // looks different when the card is turned round.
        return with(sides, {{0, 0.5}, {2, 0.5}, {1, 0.25}});
    case 8:
        return with(sides, {{0, 0.5}, {2, 0.5}, {1, 0.25}, {1, 0.75}});
    case 9:
        return with(sides, {{0, 1 / 3.0}, {2, 1 / 3.0}, {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 0.5}});
    case 10:
        return with(
            sides,
            {{0, 1 / 3.0}, {2, 1 / 3.0}, {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 1 / 6.0}, {1, 5 / 6.0}});
    default:
        return {};
    }
}

void paintPips(QPainter &painter, Suit suit, int pipCount)
{
    constexpr std::array<qreal, 3> kColumns = {22, 36, 50};
    constexpr qreal kTopRow = 17;
    constexpr qreal kBottomRow = 79;
    for (const PipPlace &place : pipLayout(pipCount)) {
        const QPointF centre(kColumns[static_cast<size_t>(place.column)],
                             kTopRow + place.row * (kBottomRow - kTopRow));
        // The comparison is strict, so a pip exactly in the middle row stays upright. On a five,
        // the pips at row 1 are inverted and the centre one at 0.5 is not.
        const QPainterPath pip = place.row > 0.5 ? invertedSuitPath(suit, centre, kPipWidth)
                                                 : suitPath(suit, centre, kPipWidth);
        painter.fillPath(pip, inkFor(suit));
    }
}

void paintAceOfSpades(QPainter &painter)
{
    const QPointF centre(36, 47);
    painter.fillPath(suitPath(Suit::Spades, centre, 46), kBlack);

    // White tracery inside the spade: an inner contour, a small spade and a ring of beads.
    painter.setBrush(Qt::NoBrush);
    // With the brush emptied just before, drawPath strokes the two inner spades only. A brush left
    // from earlier drawing would fill them and hide the black spade.
    painter.setPen(QPen(kWhite, 1));
    painter.drawPath(suitPath(Suit::Spades, centre + QPointF(0, -1.5), 36));
    painter.drawPath(suitPath(Suit::Spades, centre + QPointF(0, -2), 14));
    for (int bead = 0; bead < 8; ++bead) {
        // Eight beads stand 45 degrees apart on a circle of radius 11 around (36, 45). Bead 0 is
        // at (47, 45) and bead 2, a quarter turn on, at (36, 56).
        const qreal angle = bead * std::numbers::pi / 4;
        const QPointF at =
            centre + QPointF(0, -2) + QPointF(11 * std::cos(angle), 11 * std::sin(angle));
        painter.fillPath(suitPath(Suit::Diamonds, at, 3), kWhite);
    }
    painter.setPen(QPen(kWhite, 1));
    painter.drawLine(QPointF(36, 58), QPointF(36, 67));
}

void paintAce(QPainter &painter, Suit suit)
{
    if (suit == Suit::Spades) {
        paintAceOfSpades(painter);
        return;
    }
    painter.fillPath(suitPath(suit, kCardCentre, 24), inkFor(suit));
}

struct CourtColours {
    QColor robe;
    QColor trim;
};

// Everything here is in frame coordinates, with x = 21 as the middle of the 42-unit frame. The
// robe, band and hanging sleeve run down to y = 40, past the clip at 39 set by paintCourt, so
// their bottom outlines are cut off and the two halves join without a line across the figure.
void paintRobe(QPainter &painter, const CourtColours &colours)
{
    drawOutlined(
        painter,
        [] {
            QPainterPath robe;
            robe.moveTo(3, 40);
            robe.lineTo(4, 28);
            robe.quadTo(5, 23.5, 11, 22.5);
            robe.lineTo(31, 22.5);
            robe.quadTo(37, 23.5, 38, 28);
            robe.lineTo(39, 40);
            robe.closeSubpath();
            return robe;
        }(),
        colours.robe);

    // An embroidered band down the front of the robe.
    drawOutlined(painter, polygonPath({{17.5, 22.5}, {24.5, 22.5}, {25.5, 40}, {16.5, 40}}),
                 kYellow);
    for (const qreal y : {27.0, 32.0, 37.0})
        painter.fillPath(suitPath(Suit::Diamonds, QPointF(21, y), 4), colours.trim);

    // Sleeves in the second colour: one hangs at the side, the other reaches for the hand.
    QPainterPath hanging;
    hanging.moveTo(11, 22.5);
    hanging.quadTo(6, 23, 5, 29);
    hanging.lineTo(4.5, 40);
    hanging.lineTo(11, 40);
    hanging.lineTo(11.5, 29);
    hanging.closeSubpath();
    drawOutlined(painter, hanging, colours.trim);
    // This sleeve ends near (35.5, 29.5), where each figure draws its hand as a last step. Moving
    // the cuff means moving the hand in paintKing, paintQueen and paintJack too.
    QPainterPath reaching;
    reaching.moveTo(29, 22.5);
    reaching.quadTo(35, 23, 36.5, 27);
    reaching.lineTo(33, 31.5);
    reaching.quadTo(30, 28, 27.5, 28.5);
    reaching.closeSubpath();
    drawOutlined(painter, reaching, colours.trim);
    painter.setPen(QPen(kBlack, 1));
    painter.drawLine(QPointF(5, 35), QPointF(11, 35));
    painter.drawLine(QPointF(5, 36.5), QPointF(11, 36.5));
}

void paintCollar(QPainter &painter)
{
    QPainterPath collar;
    collar.addRoundedRect(QRectF(13.5, 20, 15, 4), 2, 2);
    drawOutlined(painter, collar, kWhite);
    painter.setPen(QPen(kBlack, 1));
    for (const qreal x : {17.0, 21.0, 25.0})
        painter.drawLine(QPointF(x, 20.5), QPointF(x, 23.5));
}

// Has to follow paintHead, whose white fill would cover the features. For the King it also follows
// the beard, because the mouth at y = 17.5 lies over the beard's upper edge.
void paintFaceFeatures(QPainter &painter, bool lashes)
{
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRectF(18, 12, 1.2, 1.2), kBlack);
    painter.fillRect(QRectF(22.8, 12, 1.2, 1.2), kBlack);
    painter.setPen(QPen(kBlack, 0.8));
    painter.drawLine(QPointF(17.3, 10.6), QPointF(19.6, 10.6));
    painter.drawLine(QPointF(22.4, 10.6), QPointF(24.7, 10.6));
    if (lashes) {
        painter.drawLine(QPointF(17.4, 12.2), QPointF(17.9, 12.7));
        painter.drawLine(QPointF(24.6, 12.2), QPointF(24.1, 12.7));
    }
    painter.drawPolyline(QPolygonF({{21.3, 12.5}, {21.3, 15.6}, {20.3, 15.6}}));
    painter.setPen(QPen(kRed, 1));
    painter.drawLine(QPointF(19.5, 17.5), QPointF(22.5, 17.5));
}

// Drawn after the hair and collar, so that the chin, which reaches y = 20.2, overlaps the collar
// that starts at 20.
void paintHead(QPainter &painter)
{
    drawOutlined(painter, ellipsePath(QPointF(21, 14), 5, 6.2), kWhite);
}

void paintSideHair(QPainter &painter, qreal length)
{
    // The sign mirrors one lock about x = 21. The length counts from y = 10, so the King's 10 ends
    // at y = 20, the Queen's 12 at 22 and the Jack's 6 at 16.
    for (const qreal side : {-1.0, 1.0}) {
        QPainterPath lock;
        lock.moveTo(21 + side * 4.5, 9);
        lock.quadTo(21 + side * 7.5, 11, 21 + side * 7, 10 + length);
        lock.lineTo(21 + side * 4.6, 10 + length);
        lock.quadTo(21 + side * 5.5, 14, 21 + side * 4.5, 9);
        drawOutlined(painter, lock, kYellow);
    }
}

void paintKing(QPainter &painter, const CourtColours &colours)
{
    paintRobe(painter, colours);
    // A sword held upright.
    drawOutlined(painter, polygonPath({{34.5, 27}, {34.5, 4}, {35.5, 1.5}, {36.5, 4}, {36.5, 27}}),
                 kSilver);
    drawOutlined(painter, QPainterPath([] {
                     QPainterPath guard;
                     guard.addRect(QRectF(31.5, 25.5, 8, 2.5));
                     return guard;
                 }()),
                 kYellow);
    paintSideHair(painter, 10);
    paintCollar(painter);
    paintHead(painter);
    QPainterPath beard;
    beard.moveTo(16.2, 15);
    beard.quadTo(21, 19.5, 25.8, 15);
    beard.quadTo(25.5, 22, 21, 25);
    beard.quadTo(16.5, 22, 16.2, 15);
    drawOutlined(painter, beard, kYellow);
    painter.setPen(QPen(kBlack, 0.8));
    painter.drawLine(QPointF(21, 19.5), QPointF(21, 23.5));
    paintFaceFeatures(painter, false);
    // A crown of five points over a jewelled band.
    drawOutlined(
        painter,
        polygonPath({{15, 8.5}, {15, 1}, {18, 4.5}, {21, 0.5}, {24, 4.5}, {27, 1}, {27, 8.5}}),
        kYellow);
    painter.setPen(QPen(kBlack, 1));
    painter.drawLine(QPointF(15, 6), QPointF(27, 6));
    painter.fillRect(QRectF(17, 6.5, 2, 1.5), colours.trim);
    painter.fillRect(QRectF(20, 6.5, 2, 1.5), kRed);
    painter.fillRect(QRectF(23, 6.5, 2, 1.5), colours.trim);
    // The hand comes last so that it closes over the lower edge of the sword's guard, which ends
    // at y = 28.
    drawOutlined(painter, ellipsePath(QPointF(35.5, 29.5), 2.6, 2.2), kWhite);
}

void paintQueen(QPainter &painter, const CourtColours &colours)
{
    // A veil behind the head, falling to the shoulders.
    QPainterPath veil;
    // Must come before the robe, which covers the veil's lower edge at the shoulders. Hair and
    // head are painted over it later.
    veil.moveTo(12, 24);
    veil.cubicTo(11, 10, 14, 3, 21, 3);
    veil.cubicTo(28, 3, 31, 10, 30, 24);
    veil.closeSubpath();
    drawOutlined(painter, veil, colours.trim);
    paintRobe(painter, colours);
    // A flower on a long stem.
    painter.setPen(QPen(kGreen, 1.2));
    painter.drawLine(QPointF(35, 28), QPointF(35, 8));
    drawOutlined(painter, ellipsePath(QPointF(37.5, 16), 2, 1.1), kGreen);
    for (int petal = 0; petal < 5; ++petal) {
        // Starting at minus a quarter turn puts petal 0 straight up, at (35, 3.4), and the others
        // follow every 72 degrees. Neighbouring petals overlap, and the yellow centre drawn after
        // the loop covers their inner ends.
        const qreal angle = petal * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        drawOutlined(
            painter,
            ellipsePath(QPointF(35 + 2.6 * std::cos(angle), 6 + 2.6 * std::sin(angle)), 1.8, 1.8),
            kRed);
    }
    drawOutlined(painter, ellipsePath(QPointF(35, 6), 1.3, 1.3), kYellow);
    paintSideHair(painter, 12);
    paintCollar(painter);
    paintHead(painter);
    paintFaceFeatures(painter, true);
    // A small crown of arches with pearls on top.
    QPainterPath crown;
    crown.moveTo(16.5, 8.5);
    crown.lineTo(16.5, 4);
    crown.quadTo(18, 2, 19.5, 4.5);
    crown.quadTo(21, 1, 22.5, 4.5);
    crown.quadTo(24, 2, 25.5, 4);
    crown.lineTo(25.5, 8.5);
    crown.closeSubpath();
    drawOutlined(painter, crown, kYellow);
    for (const qreal x : {16.5, 21.0, 25.5})
        drawOutlined(painter, ellipsePath(QPointF(x, x == 21.0 ? 1.5 : 3), 1, 1), kWhite);
    painter.fillRect(QRectF(20, 6, 2, 1.5), kRed);
    drawOutlined(painter, ellipsePath(QPointF(35.5, 29.5), 2.6, 2.2), kWhite);
}

void paintJack(QPainter &painter, const CourtColours &colours)
{
    paintRobe(painter, colours);
    // A halberd: a staff with an axe blade and a spike.
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(kOlive);
    painter.drawRect(QRectF(34.5, 5, 2, 35));
    drawOutlined(painter, polygonPath({{36.5, 6}, {40.5, 4}, {40.5, 12}, {36.5, 10}}), kSilver);
    drawOutlined(painter, polygonPath({{34.5, 5}, {35.5, 0.5}, {36.5, 5}}), kSilver);
    paintSideHair(painter, 6);
    paintCollar(painter);
    paintHead(painter);
    paintFaceFeatures(painter, false);
    // A cap with a brim and a feather.
    QPainterPath feather;
    // The feather goes first so that the cap hides its root, and the brim then covers the cap's
    // flat lower edge at y = 7.
    feather.moveTo(25, 5);
    feather.cubicTo(28, 0.5, 32, 0, 33.5, 1);
    feather.cubicTo(31, 2, 29, 4, 26, 7);
    feather.closeSubpath();
    drawOutlined(painter, feather, kRed);
    QPainterPath cap;
    cap.moveTo(16, 7);
    cap.cubicTo(16, 1, 26, 1, 26, 7);
    cap.closeSubpath();
    drawOutlined(painter, cap, colours.trim);
    QPainterPath brim;
    brim.addRoundedRect(QRectF(13.5, 6, 15, 3), 1.5, 1.5);
    drawOutlined(painter, brim, colours.robe);
    drawOutlined(painter, ellipsePath(QPointF(35.5, 29.5), 2.6, 2.2), kWhite);
}

void paintCourt(QPainter &painter, Suit suit, int rank)
{
    painter.fillRect(kCourtFrame, kBlack);
    painter.fillRect(kCourtFrame.adjusted(1, 1, -1, -1), kWhite);

    // Each suit gets its own pair of robe colours so the twelve courts are not all alike.
    const bool redRobe = (static_cast<int>(suit) + rank) % 2 == 0;
    // There are two colour pairs, chosen by whether suit number plus rank is even. Within one suit
    // the Jack (11) and King (13) therefore match, and the Queen (12) has robe and trim swapped.
    const CourtColours colours {redRobe ? kRed : kBlue, redRobe ? kBlue : kRed};

    for (int half = 0; half < 2; ++half) {
        painter.save();
        if (half == 1) {
            painter.translate(kCardWidth, kCardHeight);
            painter.rotate(180);
        }
        // Applied after the turn, so in the second pass the offset runs from the opposite corner
        // of the card. The halves meet exactly only while kCourtFrame is centred on the card.
        painter.translate(kCourtFrame.topLeft());
        // In frame coordinates this allows x from 1 to 41 and y from 1 to 39: inside the black
        // frame line and above the middle. It keeps each half off the other, and also trims tall
        // parts such as the tips of the crowns. The restore below removes it.
        painter.setClipRect(QRectF(1, 1, kCourtFrame.width() - 2, kHalfHeight - 1));
        switch (rank) {
        case kJack:
            paintJack(painter, colours);
            break;
        case kQueen:
            paintQueen(painter, colours);
            break;
        default:
            paintKing(painter, colours);
            break;
        }
        painter.fillPath(suitPath(suit, QPointF(6, 6.5), 8), inkFor(suit));
        painter.restore();
    }
}

// One strand of the weave on the back: the colour of a point at position f (0..1) across a
// band, or nothing in the gap between bands.
enum class Strand { Gap, Edge, Body };

// Takes the fractional part of a band position, from 0 up to but not including 1. With the period
// of 8 in weaveAt, each band is a gap of 2 units, an edge of 1, a body of 4 and another edge of 1.
Strand strandAt(qreal f)
{
    if (f < 0.25)
        return Strand::Gap;
    if (f < 0.375 || f >= 0.875)
        return Strand::Edge;
    return Strand::Body;
}

QRgb weaveAt(QPointF point)
{
    // Two families of diagonal bands crossing over and under in a checkerboard.
    constexpr qreal kPeriod = 8;
    const qreal u = (point.x() + point.y()) / kPeriod;
    // 1000 is 125 whole periods, so adding it moves no band edge. Since 125 is odd, it does decide
    // which family lies on top at a given crossing.
    const qreal v = (point.x() - point.y() + 1000) / kPeriod;
    const qreal bandU = std::floor(u);
    const qreal bandV = std::floor(v);
    const Strand strandU = strandAt(u - bandU);
    const Strand strandV = strandAt(v - bandV);
    if (strandU == Strand::Gap && strandV == Strand::Gap)
        return kSilver.rgb();
    // A strand over a gap always shows. Where two strands cross, an even sum of band numbers puts
    // u on top. At (10.5, 4.5), u is 1.875, an edge, and v is 125.75, a body; 1 + 125 is even, so
    // the edge wins and the point is black.
    const bool uOnTop =
        strandV == Strand::Gap || (strandU != Strand::Gap && std::fmod(bandU + bandV, 2.0) == 0);
    const Strand top = uOnTop ? strandU : strandV;
    return top == Strand::Edge ? kBlack.rgb() : kBlue.rgb();
}

} // namespace

void paintFace(QPainter &painter, int faceIndex)
{
    const Card card = cardOfFace(faceIndex);
    // Converts by number, so both suit enumerations must list the suits with the same values.
    const auto suit = static_cast<Suit>(static_cast<int>(card.suit()));
    const int rank = card.rank();
    paintBlank(painter);
    paintIndex(painter, suit, rank);
    if (rank == kAce)
        paintAce(painter, suit);
    else if (rank >= kJack)
        paintCourt(painter, suit, rank);
    else
        paintPips(painter, suit, rank);
}

// The image must hold 32-bit pixels, because its rows are written as QRgb. The scale is the number
// of pixels per card unit and must be above zero, as pixel positions are divided by it.
void paintBack(QImage &image, qreal scale)
{
    const QRectF pattern(4, 4, kCardWidth - 8, kCardHeight - 8);
    {
        // The enclosing block ends this painter before the loop below writes to the image's memory
        // directly.
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintBlank(painter);
        painter.fillRect(pattern.adjusted(-1, -1, 1, 1), kBlack);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Samples at the pixel's centre. At scale 2, pixel 7 maps to 3.75 and keeps the black
            // border, while pixel 8 maps to 4.25 and is the first inside the pattern.
            const QPointF point((x + 0.5) / scale, (y + 0.5) / scale);
            if (pattern.contains(point))
                line[x] = weaveAt(point);
        }
    }
}

} // namespace picgen
