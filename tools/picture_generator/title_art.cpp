/*
 * Paints a lettered strip and two small card compositions into images that the caller has already
 * sized. Drawing uses unscaled coordinates, and each paint function scales its painter by the
 * given scale, so one set of numbers serves every resolution. Cards are first painted into large
 * temporary images, then shrunk, tilted and drawn as textures. Lettering is measured and narrowed
 * where needed before it is centred and filled. Later drawing covers earlier drawing, so
 * backgrounds come first and the order of the calls matters.
 */
#include "title_art.h"

#include "card.h"
#include "card_art.h"
#include "glyphs.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace picgen {

namespace {

// The leading :: picks the global Suit, since picgen declares a Suit of its own in suit_marks.h.
constexpr int kFaceKingOfHearts = FaceIndex(Card::kKing, static_cast<int>(::Suit::Hearts));
constexpr int kFaceQueenOfSpades = FaceIndex(12, static_cast<int>(::Suit::Spades));
constexpr int kFaceAceOfHearts = FaceIndex(Card::kAce, static_cast<int>(::Suit::Hearts));

// Cards drawn small are rendered large first and scaled down smoothly, which keeps their
// one-pixel lines from breaking up.
constexpr qreal kCardSupersample = 4;

QImage renderedFace(int faceIndex)
{
    QImage image(QSize(kCardWidth, kCardHeight) * kCardSupersample, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(kCardSupersample, kCardSupersample);
    paintFace(painter, faceIndex);
    return image;
}

QImage renderedBack()
{
    // 72 x 96 at four times the size gives 288 x 384 pixels. paintBack takes the image and the
    // same factor directly, so no painter is opened here.
    QImage image(QSize(kCardWidth, kCardHeight) * kCardSupersample, QImage::Format_RGB32);
    paintBack(image, kCardSupersample);
    return image;
}

// Draws a card with its grey corners left out, turned by angle degrees about its centre. The
// card is first shrunk to its size on the device by averaging, since a texture sampled straight
// from the large picture would shimmer.
void drawCard(QPainter &painter, const QImage &card, QPointF centre, qreal width, qreal angle)
{
    const qreal height = width * kCardHeight / kCardWidth;
    // Read before the rotation below, which would mix the cosine of the angle into m11. The
    // caller's transform must therefore be a plain scale or shift. A width of 38 at scale 2 gives
    // a 76 x 101 pixel texture.
    const qreal deviceScale = painter.transform().m11();
    const QImage small = card.scaled(QSize(static_cast<int>(std::lround(width * deviceScale)),
                                           static_cast<int>(std::lround(height * deviceScale))),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QBrush brush(small);
    // Points are scaled first and then shifted, so the texture's top left pixel lands on the
    // rectangle's top left corner. Dividing by the rounded pixel size makes the texture span the
    // rectangle exactly.
    brush.setTransform(QTransform::fromTranslate(-width / 2, -height / 2)
                           .scale(width / small.width(), height / small.height()));
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    // Four units on a 72-wide card, kept in proportion: about 2.1 at width 38.
    const qreal radius = 4 * width / kCardWidth;
    painter.drawRoundedRect(QRectF(-width / 2, -height / 2, width, height), radius, radius);
    painter.restore();
}

// Shrinks the letters sideways until the text fits in maxWidth.
TextStyle fitted(QStringView text, TextStyle style, qreal maxWidth)
{
    // Text that already fits keeps its style; text measuring 220 against a limit of 110 has its
    // widthScale halved.
    const qreal width = textPath(text, style).boundingRect().width();
    if (width > maxWidth)
        style.widthScale *= maxWidth / width;
    return style;
}

void drawOutlinedText(QPainter &painter, const QPainterPath &text, const QColor &fill,
                      const QColor &outline, qreal outlineWidth)
{
    // The stroke straddles the edge of the letters and the fill then covers its inner half, so a
    // width of 2.5 shows as 1.25 outside them.
    painter.strokePath(text,
                       QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(text, fill);
}

QRgb swirlAt(QPointF point)
{
    // Two whirls of blue turning against each other.
    const QPointF whirls[] = {{60, 50}, {150, 85}};
    qreal wave = 0;
    for (int i = 0; i < 2; ++i) {
        const QPointF d = point - whirls[i];
        const qreal radius = std::hypot(d.x(), d.y());
        const qreal angle = std::atan2(d.y(), d.x());
        const qreal turn = i == 0 ? 1 : -1;
        // Three times the angle gives three arms and hides the jump of atan2 from pi to -pi, which
        // becomes whole periods of the sine. The divisor starts at 1, so the centre is harmless,
        // and halves the strength at radius 60.
        wave += std::sin(3 * angle + turn * radius / 7) / (1 + radius / 60);
    }
    // The two waves together can pass the range, so t is clamped to keep the mixed channels
    // between their ends. A wave of 0 gives t = 0.5 and the colour (20, 45, 173).
    const qreal t = std::clamp(0.5 + 0.35 * wave, 0.0, 1.0);
    const auto mix = [t](int dark, int light) {
        return static_cast<int>(std::lround(dark + (light - dark) * t));
    };
    return qRgb(mix(0, 40), mix(0, 90), mix(110, 235));
}

} // namespace

void paintSpitButton(QImage &image, qreal scale)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, 425, 17), kYellow);
    TextStyle style;
    style.height = 11;
    style.weight = 0.22;
    style.tracking = 0.4;
    painter.fillPath(centredTextPath(u"FLUMO", style, QPointF(212.5, 8.5)), kRed);
}

void paintAboutLogo(QImage &image, qreal scale)
{
    for (int y = 0; y < image.height(); ++y) {
        // Needs an image with 32 bits per pixel, as each row is written as QRgb values.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = swirlAt(QPointF((x + 0.5) / scale, (y + 0.5) / scale));
    }

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);

    // The centres are 23 apart and the cards 38 wide, so the king, drawn second, overlaps the
    // queen.
    drawCard(painter, renderedFace(kFaceQueenOfSpades), QPointF(50, 33), 38, 9);
    drawCard(painter, renderedFace(kFaceKingOfHearts), QPointF(27, 32), 38, -7);

    TextStyle title;
    title.height = 26;
    title.weight = 0.2;
    title.tracking = 0.2;
    title = fitted(u"FLUMO", title, 110);
    drawOutlinedText(painter, centredTextPath(u"FLUMO", title, QPointF(135, 30)), kYellow, kNavy,
                     2.5);

    TextStyle caption;
    caption.height = 6;
    caption.weight = 0.2;
    caption.tracking = 0.3;
    caption = fitted(u"A RACE AGAINST THE COMPUTER", caption, 185);
    drawOutlinedText(painter,
                     centredTextPath(u"A RACE AGAINST THE COMPUTER", caption, QPointF(98.5, 72)),
                     kWhite, kNavy, 1.2);

    TextStyle cardGame;
    cardGame.height = 28;
    cardGame.weight = 0.2;
    cardGame.tracking = 0.15;
    cardGame = fitted(u"CARD GAME", cardGame, 185);
    drawOutlinedText(painter, centredTextPath(u"CARD GAME", cardGame, QPointF(98.5, 99)), kYellow,
                     kNavy, 2.5);
}

void paintAboutIcon(QImage &image, qreal scale)
{
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, 32, 33), kSilver);
    drawCard(painter, renderedBack(), QPointF(12, 16.5), 19, -12);
    drawCard(painter, renderedFace(kFaceAceOfHearts), QPointF(20, 16.5), 19, 10);
}

} // namespace picgen
