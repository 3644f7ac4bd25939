// Checks the pictures as the game sees them: through the resource system of a program that links
// flumo_resources. The desktop's application icons are installed files, read from the source tree.

#include "picture_paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

constexpr int kRanksPerSuit = 13;
constexpr int kCardWidth = 72;
constexpr int kCardHeight = 96;
constexpr int kAce = 12;
constexpr int kJack = 9;

enum class Kind { Vga16, Indexed256, Rgb24, Argb32 };

const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kYellow = qRgb(255, 255, 0);

const std::set<QRgb> &vgaColours()
{
    static const std::set<QRgb> kColours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return kColours;
}

QString faceName(int face)
{
    return QStringLiteral("cards/face_%1").arg(face, 2, 10, QChar('0'));
}

QString resourcePath(const QString &name, int scale)
{
    return QStringLiteral(":/") + name + (scale == 2 ? QStringLiteral("@2x.png") : ".png");
}

QString appIconPath(int size)
{
    return QStringLiteral(FLUMO_RESOURCE_DIR
                          "/icons/hicolor/%1x%1/apps/io.github.flumogame.flumo.png")
        .arg(size);
}

QImage loadRgb(const QString &name, int scale = 1)
{
    return QImage(resourcePath(name, scale)).convertToFormat(QImage::Format_RGB32);
}

bool isRedSuit(int face)
{
    return face / kRanksPerSuit < 2;
}

int countPixels(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &wanted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool isInk(QRgb colour)
{
    return colour != kWhite;
}

// Pieces of ink that touch, diagonals included: on a number card, one per pip.
int inkComponents(const QImage &image, const QRect &area)
{
    std::vector<char> seen(static_cast<size_t>(area.width() * area.height()), 0);
    const auto at = [&](int x, int y) -> char & {
        return seen[static_cast<size_t>((y - area.top()) * area.width() + (x - area.left()))];
    };
    int components = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (at(x, y) || !isInk(image.pixel(x, y)))
                continue;
            ++components;
            std::vector<QPoint> stack {{x, y}};
            at(x, y) = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        if (!area.contains(q) || at(q.x(), q.y()) || !isInk(image.pixel(q)))
                            continue;
                        at(q.x(), q.y()) = 1;
                        stack.push_back(q);
                    }
                }
            }
        }
    }
    return components;
}

bool isRed(QRgb colour)
{
    return colour == kRed;
}

// Judged from the picture alone, whatever its size: the red of the tiles fills a square of five
// by five cells, a tile in every cell on or right of the diagonal and none elsewhere; from 32
// pixels up the top row's tiles carry letters, so less of them is red than of the last tile.
QString tableauFault(const QImage &icon)
{
    QRect red;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (isRed(icon.pixel(x, y)))
                red |= QRect(x, y, 1, 1);
        }
    }
    if (red.isEmpty() || red.width() != red.height())
        return QStringLiteral("the red tiles do not fill a square");
    // Each tile lies wholly inside its cell, whatever the gaps between the tiles.
    const auto cell = [&red](int row, int column) {
        return QRect(
            QPoint(red.left() + column * red.width() / 5, red.top() + row * red.height() / 5),
            QPoint(red.left() + (column + 1) * red.width() / 5 - 1,
                   red.top() + (row + 1) * red.height() / 5 - 1));
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QRect area = cell(row, column);
            const double share =
                countPixels(icon, area, isRed) / double(area.width() * area.height());
            if (column >= row ? share < 0.35 : share > 0)
                return QStringLiteral("row %1, column %2 is %3 red")
                    .arg(row)
                    .arg(column)
                    .arg(share);
        }
    }
    const int lastTileRed = countPixels(icon, cell(4, 4), isRed);
    for (int column = 0; column < 5; ++column) {
        if ((countPixels(icon, cell(0, column), isRed) < lastTileRed) != (icon.width() >= 32))
            return QStringLiteral("the top row's column %1 is lettered wrongly").arg(column);
    }
    return {};
}

// The card's middle, between the two index columns.
const QRect kMiddle(15, 2, 43, 92);
// The rank and suit mark at the top left.
const QRect kIndex(2, 2, 12, 24);

} // namespace

Q_DECLARE_METATYPE(Kind)

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsListed();
    void sizesAndFormats_data();
    void sizesAndFormats();
    void cardOutline_data();
    void cardOutline();
    void suitColours_data();
    void suitColours();
    void pipsMatchRank_data();
    void pipsMatchRank();
    void suitShapes_data();
    void suitShapes();
    void rankIndexMatchesAcrossSuits();
    void courtsAndAces();
    void lowerIndexIsTurned();
    void doubleSizeShowsTheSameCard();
    void back();
    void spitButton();
    void tableauIcon();
    void aboutLogo();
};

void PicturesTest::everyPictureIsListed()
{
    QCOMPARE(QDir(QStringLiteral(":/cards")).entryList(QDir::Files).size(), (kFaceCount + 1) * 2);
    QCOMPARE(flumo::pictures::face(0), QStringLiteral(":/cards/face_00.png"));
    QCOMPARE(flumo::pictures::face(51), QStringLiteral(":/cards/face_51.png"));
    QStringList paths = {flumo::pictures::back(), flumo::pictures::spitButton(),
                         flumo::pictures::windowIcon(), flumo::pictures::aboutLogo(),
                         flumo::pictures::aboutIcon()};
    for (int face = 0; face < flumo::pictures::kFaceCount; ++face)
        paths.append(flumo::pictures::face(face));
    for (const QString &path : paths) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(QFile::exists(QString(path).replace(".png", "@2x.png")), qPrintable(path));
    }
}

void PicturesTest::sizesAndFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Kind>("kind");
    for (int face = 0; face < kFaceCount; ++face)
        QTest::newRow(qPrintable(faceName(face)))
            << faceName(face) << QSize(kCardWidth, kCardHeight) << Kind::Vga16;
    QTest::newRow("back") << "cards/back" << QSize(kCardWidth, kCardHeight) << Kind::Vga16;
    QTest::newRow("spit_button") << "spit_button" << QSize(425, 17) << Kind::Rgb24;
    QTest::newRow("flumo_icon") << "flumo_icon" << QSize(32, 32) << Kind::Indexed256;
    QTest::newRow("about_logo") << "about_logo" << QSize(197, 122) << Kind::Rgb24;
    QTest::newRow("about_icon") << "about_icon" << QSize(32, 33) << Kind::Rgb24;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        QTest::addRow("application icon %d", size)
            << appIconPath(size) << QSize(size, size) << Kind::Argb32;
}

void PicturesTest::sizesAndFormats()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(Kind, kind);
    // The application icons are drawn once for each size the desktop asks for.
    const bool installed = kind == Kind::Argb32;
    for (const int scale : installed ? QList<int> {1} : QList<int> {1, 2}) {
        QFile file(installed ? name : resourcePath(name, scale));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray png = file.readAll();
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        // IHDR: colour type 3 is a palette, 2 is RGB without alpha.
        const int bitDepth = static_cast<uchar>(png.at(24));
        const int colourType = static_cast<uchar>(png.at(25));

        const QImage image = QImage::fromData(png, "PNG");
        QCOMPARE(image.size(), size * scale);
        switch (kind) {
        case Kind::Vga16: {
            QCOMPARE(colourType, 3);
            QCOMPARE(image.format(), QImage::Format_Indexed8);
            QVERIFY(image.colorCount() <= 16);
            for (const QRgb colour : image.colorTable())
                QVERIFY2(vgaColours().contains(colour), qPrintable(QString::number(colour, 16)));
            break;
        }
        case Kind::Indexed256:
            QCOMPARE(colourType, 3);
            QCOMPARE(image.format(), QImage::Format_Indexed8);
            QVERIFY(image.colorCount() <= 256);
            break;
        case Kind::Rgb24:
            QCOMPARE(colourType, 2);
            QCOMPARE(bitDepth, 8);
            QVERIFY(!image.hasAlphaChannel());
            break;
        case Kind::Argb32: {
            // IHDR: colour type 6 is RGB with alpha.
            QCOMPARE(colourType, 6);
            QCOMPARE(bitDepth, 8);
            const QString fault = tableauFault(image.convertToFormat(QImage::Format_ARGB32));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            break;
        }
        }
    }
}

void PicturesTest::cardOutline_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, 2}) {
        for (int face = 0; face < kFaceCount; ++face)
            QTest::addRow("%s@%d", qPrintable(faceName(face)), scale) << faceName(face) << scale;
        QTest::addRow("back@%d", scale) << "cards/back" << scale;
    }
}

void PicturesTest::cardOutline()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage card = loadRgb(name, scale);
    const int w = card.width();
    const int h = card.height();
    // Light grey beyond the rounded corners, a black line of one logical pixel, then white.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(card.pixel(corner), kSilver);
    for (int i = 0; i < scale; ++i) {
        QCOMPARE(card.pixel(i, h / 2), kBlack);
        QCOMPARE(card.pixel(w - 1 - i, h / 2), kBlack);
        QCOMPARE(card.pixel(w / 2, i), kBlack);
        QCOMPARE(card.pixel(w / 2, h - 1 - i), kBlack);
    }
    QCOMPARE(card.pixel(scale, h / 2), kWhite);
    QCOMPARE(card.pixel(w / 2, scale), kWhite);
}

void PicturesTest::suitColours_data()
{
    QTest::addColumn<int>("face");
    for (int face = 0; face < kFaceCount; ++face)
        QTest::newRow(qPrintable(faceName(face))) << face;
}

void PicturesTest::suitColours()
{
    QFETCH(int, face);
    const QImage card = loadRgb(faceName(face));
    const QRgb ink = isRedSuit(face) ? kRed : kBlack;
    const QRgb other = isRedSuit(face) ? kBlack : kRed;
    QVERIFY(countPixels(card, kIndex, [ink](QRgb c) { return c == ink; }) > 20);
    QCOMPARE(countPixels(card, kIndex, [ink](QRgb c) { return c != ink && c != kWhite; }), 0);
    // Number cards and plain Aces are drawn in the suit's colour alone; courts are colourful.
    if (face % kRanksPerSuit < kJack || face % kRanksPerSuit == kAce)
        QCOMPARE(countPixels(card, kMiddle, [other](QRgb c) { return c == other; }), 0);
}

void PicturesTest::pipsMatchRank_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pips");
    for (int face = 0; face < kFaceCount; ++face) {
        const int rank = face % kRanksPerSuit;
        if (rank < kJack)
            QTest::newRow(qPrintable(faceName(face))) << face << rank + 2;
        else if (rank == kAce && face != kFaceCount - 1)
            QTest::newRow(qPrintable(faceName(face))) << face << 1;
    }
}

void PicturesTest::pipsMatchRank()
{
    QFETCH(int, face);
    QFETCH(int, pips);
    QCOMPARE(inkComponents(loadRgb(faceName(face)), kMiddle), pips);
}

void PicturesTest::suitShapes_data()
{
    QTest::addColumn<int>("suit");
    QTest::addColumn<bool>("pointedTop");
    QTest::addColumn<int>("topLobes");
    QTest::newRow("diamonds") << 0 << true << 1;
    QTest::newRow("hearts") << 1 << false << 2;
    QTest::newRow("clubs") << 2 << false << 1;
    QTest::newRow("spades") << 3 << true << 1;
}

void PicturesTest::suitShapes()
{
    // The top row of the upper pip of the 2 tells the suits apart: diamonds and spades come to a
    // point, a heart shows two lobes, a club one round lobe.
    QFETCH(int, suit);
    QFETCH(bool, pointedTop);
    QFETCH(int, topLobes);
    const QImage card = loadRgb(faceName(suit * kRanksPerSuit));
    int top = kMiddle.top();
    while (countPixels(card, QRect(kMiddle.left(), top, kMiddle.width(), 1), isInk) == 0)
        ++top;
    int inkPixels = 0;
    int lobes = 0;
    bool previous = false;
    for (int x = kMiddle.left(); x <= kMiddle.right(); ++x) {
        const bool ink = isInk(card.pixel(x, top));
        inkPixels += ink ? 1 : 0;
        lobes += ink && !previous ? 1 : 0;
        previous = ink;
    }
    QCOMPARE(lobes, topLobes);
    QCOMPARE(inkPixels <= 2, pointedTop);
}

void PicturesTest::rankIndexMatchesAcrossSuits()
{
    // The rank at the top left has the same shape in every suit and a different one for every
    // rank, so a face saved under another rank's number shows up here.
    const QRect rankArea(2, 2, 12, 12);
    const auto inkMask = [&rankArea](int face) {
        return loadRgb(faceName(face)).copy(rankArea).createMaskFromColor(kWhite, Qt::MaskOutColor);
    };
    std::vector<QImage> masks;
    for (int rank = 0; rank < kRanksPerSuit; ++rank) {
        masks.push_back(inkMask(rank));
        for (int suit = 1; suit < 4; ++suit)
            QVERIFY2(inkMask(suit * kRanksPerSuit + rank) == masks.back(),
                     qPrintable(faceName(suit * kRanksPerSuit + rank)));
        for (int lower = 0; lower < rank; ++lower)
            QVERIFY2(masks[static_cast<size_t>(lower)] != masks.back(), qPrintable(faceName(rank)));
    }
}

void PicturesTest::courtsAndAces()
{
    const auto isYellow = [](QRgb c) {
        return c == kYellow;
    };
    const auto frameLine = [](const QImage &card) {
        return countPixels(card, QRect(15, 10, 1, 76), [](QRgb c) { return c == kBlack; }) == 76;
    };
    for (int face = 0; face < kFaceCount; ++face) {
        const QImage card = loadRgb(faceName(face));
        const bool court = face % kRanksPerSuit >= kJack && face % kRanksPerSuit < kAce;
        QVERIFY2(frameLine(card) == court, qPrintable(faceName(face)));
        QVERIFY2((countPixels(card, kMiddle, isYellow) > 30) == court, qPrintable(faceName(face)));
    }
    // Jack, Queen and King of a suit are different figures.
    QVERIFY(loadRgb(faceName(9)) != loadRgb(faceName(10)));
    QVERIFY(loadRgb(faceName(10)) != loadRgb(faceName(11)));
    // The Ace of spades carries a large ornamented spade, unlike the single pip of other Aces.
    const QImage aceOfSpades = loadRgb(faceName(kFaceCount - 1));
    const QImage aceOfClubs = loadRgb(faceName(kFaceCount - 1 - kRanksPerSuit));
    QVERIFY(countPixels(aceOfSpades, kMiddle, isInk) > 2 * countPixels(aceOfClubs, kMiddle, isInk));
    QVERIFY(inkComponents(aceOfSpades, kMiddle) > 1);
}

void PicturesTest::lowerIndexIsTurned()
{
    for (int face = 0; face < kFaceCount; ++face) {
        const QImage card = loadRgb(faceName(face));
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
        const QImage turned = card.flipped(Qt::Horizontal | Qt::Vertical);
#else
        const QImage turned = card.mirrored(true, true);
#endif
        QVERIFY2(card.copy(kIndex) == turned.copy(kIndex), qPrintable(faceName(face)));
    }
}

void PicturesTest::doubleSizeShowsTheSameCard()
{
    // Drawn twice as large, each card keeps its colours in the same proportions; a @2x picture of
    // another card would not.
    for (int face = 0; face <= kFaceCount; ++face) {
        const QString name = face < kFaceCount ? faceName(face) : QStringLiteral("cards/back");
        const QImage single = loadRgb(name, 1);
        const QImage twice = loadRgb(name, 2);
        for (const QRgb colour : vgaColours()) {
            const auto is = [colour](QRgb c) {
                return c == colour;
            };
            const double share =
                countPixels(single, single.rect(), is) / double(single.width() * single.height());
            const double shareTwice =
                countPixels(twice, twice.rect(), is) / double(twice.width() * twice.height());
            QVERIFY2(std::abs(share - shareTwice) < 0.02,
                     qPrintable(name + " " + QString::number(colour, 16)));
        }
    }
}

void PicturesTest::back()
{
    const QImage card = loadRgb(QStringLiteral("cards/back"));
    const QRect weave(8, 8, kCardWidth - 16, kCardHeight - 16);
    for (const QRgb colour : {kBlue, kSilver, kBlack})
        QVERIFY(countPixels(card, weave, [colour](QRgb c) { return c == colour; }) > 200);
    QCOMPARE(
        countPixels(card, weave, [](QRgb c) { return c != kBlue && c != kSilver && c != kBlack; }),
        0);
}

void PicturesTest::spitButton()
{
    const QImage button = loadRgb(QStringLiteral("spit_button"));
    const auto notYellow = [](QRgb c) {
        return c != kYellow;
    };
    QCOMPARE(countPixels(button, QRect(0, 0, 150, 17), notYellow), 0);
    QCOMPARE(countPixels(button, QRect(275, 0, 150, 17), notYellow), 0);
    QVERIFY(countPixels(button, QRect(150, 0, 125, 17), [](QRgb c) { return c == kRed; }) > 50);
}

void PicturesTest::tableauIcon()
{
    // Rows of five, four, three, two and one tile, each row aligned to the right.
    const QImage icon = loadRgb(QStringLiteral("flumo_icon"));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QRgb corner = icon.pixel(1 + 6 * column, 1 + 6 * row);
            QCOMPARE(corner, column >= row ? kRed : kWhite);
        }
    }
    // Each tile of the top row carries a letter: more white than the marks further down.
    const auto isWhite = [](QRgb c) {
        return c == kWhite;
    };
    for (int column = 0; column < 5; ++column)
        QVERIFY(countPixels(icon, QRect(1 + 6 * column, 1, 5, 5), isWhite)
                > countPixels(icon, QRect(25, 1 + 6 * 4, 5, 5), isWhite));
    // The desktop's icon at the window icon's size is the same drawing.
    QCOMPARE(QImage(appIconPath(32)).convertToFormat(QImage::Format_RGB32), icon);
}

void PicturesTest::aboutLogo()
{
    const QImage logo = loadRgb(QStringLiteral("about_logo"));
    const auto isYellowish = [](QRgb c) {
        return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
    };
    const auto isBluish = [](QRgb c) {
        return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 40;
    };
    // FLUMO at the upper right, CARD GAME across the lower half, all on blue.
    QVERIFY(countPixels(logo, QRect(98, 0, 99, 61), isYellowish) > 300);
    QVERIFY(countPixels(logo, QRect(0, 80, 197, 42), isYellowish) > 800);
    QVERIFY(countPixels(logo, logo.rect(), isBluish) > logo.width() * logo.height() / 3);
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
