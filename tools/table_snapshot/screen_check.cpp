#include "screen_check.h"

#include "card_faces.h"
#include "card_names.h"
#include "look.h"
#include "picture_loader.h"
#include "picture_paths.h"
#include "table_elements.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include <QPainter>
#include <QStringList>
#include <QtMath>

namespace {

// The regions read, in table pixels: the front slots of each column, then the centre piles.
constexpr int kRegions = 12;
constexpr QPoint kLeftPile {144, 136};
constexpr QPoint kRightPile {224, 136};
// The Spit bar lies over the bottom of the centre piles and the top of the player's front cards
// while it shows: those rows of the cards are not read then.
constexpr QRect kSpitBar {8, 228, 425, 17};

QPoint regionPosition(int region)
{
    if (region < 5)
        return slotPosition(Side::Red, region);
    if (region < 10)
        return slotPosition(Side::Blue, region - 5);
    return region == 10 ? kLeftPile : kRightPile;
}

// A picture as a screen of the given density shows it: as it is where the density is its own, else
// scaled by the toolkit's painter as a widget's painting would scale it (the sharper pictures at
// 150 %).
QImage asShown(const QPixmap &picture, qreal ratio)
{
    if (qFuzzyCompare(picture.devicePixelRatio(), ratio))
        return picture.toImage().convertToFormat(QImage::Format_RGB32);
    const QSizeF size = picture.deviceIndependentSize() * ratio;
    QImage shown(qCeil(size.width()), qCeil(size.height()), QImage::Format_RGB32);
    shown.fill(look::kTableGreen);
    shown.setDevicePixelRatio(ratio);
    QPainter(&shown).drawPixmap(0, 0, picture);
    shown.setDevicePixelRatio(1);
    return shown;
}

// The game's 52 faces and its back as the screen shows them at one density.
struct Pictures {
    qreal scale;
    std::vector<QImage> images; // faces 0..51, then the back
    QImage spitFace;

    // Above 100 % a screen shows the sharper pictures, whatever the game's loader would choose:
    // the reading holds the game to that. Between 100 % and 200 % they are scaled smoothly to the
    // screen's pixels.
    explicit Pictures(qreal ratio) : scale(ratio)
    {
        const qreal drawnFor = ratio > 1 ? 2 : 1;
        const auto atScale = [ratio](const QPixmap &picture) {
            return asShown(ratio > 1 && ratio < 2 ? sharperAt(picture, ratio) : picture, ratio);
        };
        const CardFaces faces(drawnFor);
        for (int face = 0; face < CardFaces::kFaces; ++face)
            images.push_back(atScale(faces.face(face)));
        images.push_back(atScale(loadPicture(flumo::pictures::back(), drawnFor)));
        spitFace = atScale(loadPicture(flumo::pictures::spitButton(), drawnFor));
    }

    // A point or size of the table, in the screen's pixels.
    QPoint at(QPoint point) const { return (QPointF(point) * scale).toPoint(); }
    int at(int length) const { return qRound(length * scale); }
};

// Rows [first, end) of the screenshot that are not compared.
struct Skip {
    int first = 0;
    int end = 0;
};

bool sameRows(const QImage &shot, QPoint at, const QImage &picture, Skip skip = {})
{
    if (at.x() < 0 || at.y() < 0 || at.x() + picture.width() > shot.width()
        || at.y() + picture.height() > shot.height())
        return false;
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * sizeof(QRgb);
    for (int y = 0; y < picture.height(); ++y) {
        if (at.y() + y >= skip.first && at.y() + y < skip.end)
            continue;
        const auto *screen =
            reinterpret_cast<const QRgb *>(shot.constScanLine(at.y() + y)) + at.x();
        if (std::memcmp(screen, picture.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

bool isGreen(const QImage &shot, int x, int y)
{
    return x >= 0 && y >= 0 && x < shot.width() && y < shot.height()
        && (shot.pixel(x, y) & 0xffffff) == (look::kTableGreen.rgb() & 0xffffff);
}

bool allGreen(const QImage &shot, QPoint at, QSize size, Skip skip)
{
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if ((at.y() + y < skip.first || at.y() + y >= skip.end)
                && !isGreen(shot, at.x() + x, at.y() + y))
                return false;
    return true;
}

int readRegion(const QImage &shot, QPoint at, const Pictures &pictures, Skip skip)
{
    for (std::size_t i = 0; i < pictures.images.size(); ++i)
        if (sameRows(shot, at, pictures.images[i], skip))
            return static_cast<int>(i);
    return allGreen(shot, at, pictures.images.front().size(), skip) ? ScreenCheck::kEmpty
                                                                    : ScreenCheck::kUnknown;
}

// Whether the Spit bar shows its face: one row through its middle, clear of the focus frame.
bool spitBarShown(const QImage &shot, QPoint origin, const Pictures &pictures)
{
    const int row = pictures.at(kSpitBar.height() / 2);
    const int margin = pictures.at(4);
    const QImage middle =
        pictures.spitFace.copy(margin, row, pictures.spitFace.width() - 2 * margin, 1);
    return sameRows(shot, origin + pictures.at(kSpitBar.topLeft() + QPoint(4, 0)) + QPoint(0, row),
                    middle);
}

ScreenCheck readTable(const QImage &shot, QPoint origin, const Pictures &pictures)
{
    ScreenCheck check;
    check.found = true;
    check.origin = origin;
    check.scale = pictures.scale;
    Skip skip;
    check.spitBar = spitBarShown(shot, origin, pictures);
    if (check.spitBar) {
        skip.first = origin.y() + pictures.at(kSpitBar.top());
        skip.end = origin.y() + pictures.at(kSpitBar.bottom() + 1);
    }
    for (int region = 0; region < kRegions; ++region) {
        const int seen =
            readRegion(shot, origin + pictures.at(regionPosition(region)), pictures, skip);
        if (region < 5)
            check.redFront[static_cast<std::size_t>(region)] = seen;
        else if (region < 10)
            check.blueFront[static_cast<std::size_t>(region - 5)] = seen;
        else
            (region == 10 ? check.left : check.right) = seen;
    }
    return check;
}

int cardsRead(const ScreenCheck &check)
{
    int read = 0;
    for (const auto &row : {check.redFront, check.blueFront})
        for (int seen : row)
            read += seen != ScreenCheck::kUnknown;
    return read + (check.left != ScreenCheck::kUnknown) + (check.right != ScreenCheck::kUnknown);
}

QString seenName(int seen)
{
    switch (seen) {
    case ScreenCheck::kEmpty:
        return QStringLiteral("empty");
    case ScreenCheck::kUnknown:
        return QStringLiteral("NOT A CARD PICTURE");
    case ScreenCheck::kBack:
        return QStringLiteral("card back");
    default:
        return cardName(seen);
    }
}

} // namespace

bool ScreenCheck::passed() const
{
    if (!found)
        return false;
    std::array<int, 53> shown {};
    int faces = 0;
    for (const auto &row : {redFront, blueFront})
        for (int seen : row) {
            if (seen == kUnknown)
                return false;
            if (seen >= 0 && seen < kBack) {
                ++faces;
                if (++shown[static_cast<std::size_t>(seen)] > 1)
                    return false;
            }
        }
    for (int seen : {left, right}) {
        if (seen == kUnknown)
            return false;
        if (seen >= 0 && seen < kBack && ++shown[static_cast<std::size_t>(seen)] > 1)
            return false;
        faces += seen >= 0 && seen < kBack;
    }
    return faces > 0;
}

QString ScreenCheck::describe() const
{
    if (!found)
        return QStringLiteral("no table with the game's card pictures on the screen");
    const auto row = [](const std::array<int, 5> &cards) {
        QStringList names;
        for (int seen : cards)
            names << seenName(seen);
        return names.join(QStringLiteral(", "));
    };
    return QStringLiteral("table at %1,%2 (pictures at %3x)\ncomputer's front row: %4\nyour front "
                          "row: %5\nleft pile: %6; right pile: %7\nSpit bar: %8")
        .arg(origin.x())
        .arg(origin.y())
        .arg(scale)
        .arg(row(redFront), row(blueFront), seenName(left), seenName(right),
             spitBar ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

ScreenCheck checkScreen(const QImage &screenshot)
{
    const QImage shot = screenshot.convertToFormat(QImage::Format_RGB32);
    ScreenCheck best;
    int bestRead = 2; // fewer regions read than this is no table
    // Screens at 100 %, 200 %, and the scales between, where the sharper pictures come scaled
    // down.
    for (qreal scale : {1.0, 2.0, 1.5, 1.25, 1.75}) {
        const Pictures pictures(scale);
        // The table's top-left corner is table green with something else (the menu bar, the
        // frame, the screen's edge) left of it and above it.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                if (!isGreen(shot, x, y) || isGreen(shot, x - 1, y) || isGreen(shot, x, y - 1))
                    continue;
                const ScreenCheck check = readTable(shot, {x, y}, pictures);
                const int read = cardsRead(check);
                if (read > bestRead || (read == bestRead && check.passed() && !best.passed())) {
                    best = check;
                    bestRead = read;
                }
            }
        if (best.passed())
            break;
    }
    return best;
}
