/*
 * Reduces a finished drawing to sixteen colours, to at most 256, or to plain 24-bit RGB. Both
 * indexed forms choose a colour table first and then share one pass that replaces each pixel by
 * the index of its nearest table entry. No state is kept between calls, so equal pixels give equal
 * output.
 */
#include "palette.h"

#include <algorithm>
#include <limits>
#include <set>

namespace picgen {

namespace {

int colourDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// The strict comparison lets the first of equally near entries win, so table order decides ties
// and repeated colours resolve to their lowest index.
int nearestIndex(const QList<QRgb> &table, QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < table.size(); ++i) {
        const int distance = colourDistance(table[i], colour);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Indices are stored in one byte, so table may hold at most 256 entries. The new image starts
// without the source's resolution, hence the copying.
QImage indexedWithTable(const QImage &image, const QList<QRgb> &table)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_Indexed8);
    result.setColorTable(table);
    result.setDotsPerMeterX(source.dotsPerMeterX());
    result.setDotsPerMeterY(source.dotsPerMeterY());
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = static_cast<uchar>(nearestIndex(table, in[x] | 0xff000000u));
    }
    return result;
}

QList<QRgb> fallbackPalette()
{
    QList<QRgb> table = vgaPalette();
    constexpr int kCubeLevels[] = {0, 51, 102, 153, 204, 255};
    for (int r : kCubeLevels) {
        for (int g : kCubeLevels) {
            for (int b : kCubeLevels)
                table.append(qRgb(r, g, b));
        }
    }
    // The 16 VGA colours and 6 * 6 * 6 = 216 cube colours make 232 entries; greys 10 to 240 fill
    // the last 24.
    for (int i = 1; table.size() < 256; ++i)
        table.append(qRgb(i * 10, i * 10, i * 10));
    return table;
}

} // namespace

QList<QRgb> vgaPalette()
{
    QList<QRgb> table;
    for (const QColor &colour : {kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
                                 kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite})
        table.append(colour.rgb());
    return table;
}

QImage toVgaIndexed(const QImage &image)
{
    return indexedWithTable(image, vgaPalette());
}

QImage toIndexed256(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        colours.insert(line, line + source.width());
    }
    // With 256 colours or fewer each pixel finds itself in the table at distance 0. The set is
    // sorted by value, which fixes the table's order.
    if (colours.size() > 256)
        return indexedWithTable(source, fallbackPalette());
    return indexedWithTable(source, QList<QRgb>(colours.begin(), colours.end()));
}

QImage toRgb888(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace picgen
