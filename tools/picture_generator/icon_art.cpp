#include "icon_art.h"

#include "palette.h"

#include <array>
#include <cassert>

#include <QPainter>

namespace picgen {

namespace {

// Every length in whole pixels of the picture it is drawn for, so that nothing is blurred by a
// tile edge or a letter falling between pixels.
struct TableauLayout {
    int size; // of the picture
    int margin; // transparent border around the white square
    int inset; // white between the square's top left edge and the first tile
    int tile;
    int gap;
    int lines; // of the grid a letter is drawn on, across and down: 3 or 5
    int stroke; // width of the letters on the top row; 0 leaves the top row plain
    int step; // between the grid lines
    int mark; // side of the white mark on the tiles below the top row; 0 leaves them plain
    bool smooth; // antialiasing for the slanted strokes of the M, where they are thick enough
};

// The window icon, the art the other sizes follow: five-pixel tiles carry letters three pixels
// square, the smallest that still read, on a one-pixel red border.
constexpr TableauLayout kWindowIcon {32, 0, 1, 5, 1, 3, 1, 1, 1, false};

// Drawn for each size rather than scaled: below 32 pixels a tile cannot hold a letter, at 16 not
// even a mark, so those sizes show the bare tableau; 24 is the 22-pixel drawing with a border, as
// the theme's 24-pixel icons usually are.
constexpr std::array<TableauLayout, 9> kApplicationIcons = {{
    {16, 0, 1, 2, 1, 0, 0, 0, 0, false},
    {22, 0, 1, 3, 1, 0, 0, 0, 1, false},
    {24, 1, 1, 3, 1, 0, 0, 0, 1, false},
    kWindowIcon,
    {48, 1, 1, 7, 2, 5, 1, 1, 1, false},
    {64, 2, 3, 9, 2, 5, 1, 1, 1, false},
    {128, 2, 3, 21, 3, 5, 3, 3, 3, true},
    {256, 4, 7, 42, 6, 5, 6, 6, 6, true},
    {512, 8, 14, 84, 12, 5, 12, 12, 12, true},
}};

// The letters as strokes through a three by three grid: at five pixels a tile only whole pixels
// stay readable.
const std::array<QPolygonF, 5> &smallLetters()
{
    static const std::array<QPolygonF, 5> kLetters = {
        QPolygonF({{0, 2}, {0, 0}, {2, 0}, {2, 0}}), // F, its bar added below
        QPolygonF({{0, 0}, {0, 2}, {2, 2}}), // L
        QPolygonF({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), // U
        QPolygonF({{0, 2}, {0, 0}, {1, 1}, {2, 0}, {2, 2}}), // M
        QPolygonF({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}), // O
    };
    return kLetters;
}

// The same letters through five by five, where a tile has room for the bar of the F in its
// middle and the M's slanted strokes meeting halfway down.
const std::array<QPolygonF, 5> &largeLetters()
{
    static const std::array<QPolygonF, 5> kLetters = {
        QPolygonF({{0, 4}, {0, 0}, {4, 0}}), // F, its bar added below
        QPolygonF({{0, 0}, {0, 4}, {4, 4}}), // L
        QPolygonF({{0, 0}, {0, 4}, {4, 4}, {4, 0}}), // U
        QPolygonF({{0, 4}, {0, 0}, {2, 2}, {4, 0}, {4, 4}}), // M
        QPolygonF({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}), // O
    };
    return kLetters;
}

void paintTableau(QPainter &painter, const TableauLayout &layout)
{
    // Five rows of tiles, each one shorter than the last and aligned to the right, as the
    // player's cards lie on the table.
    constexpr int kColumns = 5;
    const qreal square = layout.size - 2 * layout.margin;
    painter.fillRect(QRectF(layout.margin, layout.margin, square, square), kWhite);

    const int letterSide = (layout.lines - 1) * layout.step + layout.stroke;
    const bool large = layout.lines == 5;
    assert(layout.stroke == 0 || (layout.tile - letterSide) % 2 == 0);
    assert(layout.mark == 0 || (layout.tile - layout.mark) % 2 == 0);
    const qreal letterBorder = (layout.tile - letterSide) / 2.0;
    const qreal markBorder = (layout.tile - layout.mark) / 2.0;
    const int pitch = layout.tile + layout.gap;
    const QPointF origin(layout.margin + layout.inset, layout.margin + layout.inset);

    painter.setRenderHint(QPainter::Antialiasing, layout.smooth);
    painter.setPen(QPen(kWhite, layout.stroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int row = 0; row < kColumns; ++row) {
        for (int column = row; column < kColumns; ++column) {
            const QPointF corner = origin + QPointF(column * pitch, row * pitch);
            painter.fillRect(QRectF(corner, QSizeF(layout.tile, layout.tile)), kRed);
            if (row > 0) {
                if (layout.mark > 0)
                    painter.fillRect(QRectF(corner + QPointF(markBorder, markBorder),
                                            QSizeF(layout.mark, layout.mark)),
                                     kWhite);
                continue;
            }
            if (layout.stroke == 0)
                continue;
            // Strokes run along the middle of their pixels.
            const qreal toGrid = letterBorder + layout.stroke / 2.0;
            const QPointF grid = corner + QPointF(toGrid, toGrid);
            QTransform toTile;
            toTile.translate(grid.x(), grid.y());
            toTile.scale(layout.step, layout.step);
            const auto &letters = large ? largeLetters() : smallLetters();
            painter.drawPolyline(toTile.map(letters[static_cast<size_t>(column)]));
            if (column == 0)
                painter.drawLine(toTile.map(large ? QLineF(0, 2, 3, 2) : QLineF(0, 1, 1, 1)));
        }
    }
}

} // namespace

void paintFlumoIcon(QImage &image, qreal scale)
{
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintTableau(painter, kWindowIcon);
}

void paintApplicationIcon(QImage &image, qreal scale)
{
    assert(image.width() == image.height());
    const int size = static_cast<int>(image.width() / scale);
    for (const TableauLayout &layout : kApplicationIcons) {
        if (layout.size == size) {
            QPainter painter(&image);
            painter.scale(scale, scale);
            paintTableau(painter, layout);
            return;
        }
    }
    assert(false && "no drawing for this icon size");
}

} // namespace picgen
