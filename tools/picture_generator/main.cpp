// Draws every picture of the game, each at its own size and at twice that size, and writes
// them as PNG files together with the resource list that compiles them into the game. The
// desktop's application icons are drawn beside them, once for each size; they are installed as
// files, so the resource list leaves them out. The Windows program's icon (flumo.ico) gathers
// the same drawings from 16 to 256 pixels.

#include "card.h"
#include "card_art.h"
#include "ico_file.h"
#include "icon_art.h"
#include "palette.h"
#include "title_art.h"

#include <cstdio>
#include <functional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

namespace {

using namespace picgen;

enum class Depth { Vga16, Indexed256, Rgb24, Argb32 };

struct Picture {
    QString name; // relative to the output folder, without ".png"
    QSize size;
    Depth depth;
    std::function<void(QImage &, qreal)> paint;
    bool embedded = true; // compiled into the game, at its size and at twice that size
};

// 96 dots per inch, written into every file so that nothing about the machine leaks in.
constexpr int kDotsPerMeter = 3780;

std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    const QSize cardSize(kCardWidth, kCardHeight);
    for (int face = 0; face < kFaceCount; ++face) {
        pictures.push_back({QStringLiteral("cards/face_%1").arg(face, 2, 10, QLatin1Char('0')),
                            cardSize, Depth::Vga16, [face](QImage &image, qreal scale) {
                                QPainter painter(&image);
                                painter.scale(scale, scale);
                                paintFace(painter, face);
                            }});
    }
    pictures.push_back({QStringLiteral("cards/back"), cardSize, Depth::Vga16, paintBack});
    pictures.push_back(
        {QStringLiteral("spit_button"), QSize(425, 17), Depth::Rgb24, paintSpitButton});
    pictures.push_back(
        {QStringLiteral("flumo_icon"), QSize(32, 32), Depth::Indexed256, paintFlumoIcon});
    pictures.push_back(
        {QStringLiteral("about_logo"), QSize(197, 122), Depth::Rgb24, paintAboutLogo});
    pictures.push_back({QStringLiteral("about_icon"), QSize(32, 33), Depth::Rgb24, paintAboutIcon});
    for (const int size : kApplicationIconSizes) {
        pictures.push_back(
            {QStringLiteral("icons/hicolor/%1x%1/apps/io.github.flumogame.flumo").arg(size),
             QSize(size, size), Depth::Argb32, paintApplicationIcon, false});
    }
    return pictures;
}

QImage render(const Picture &picture, int scale)
{
    const bool alpha = picture.depth == Depth::Argb32;
    QImage canvas(picture.size * scale, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    canvas.fill(alpha ? Qt::transparent : Qt::white);
    picture.paint(canvas, scale);
    QImage result;
    switch (picture.depth) {
    case Depth::Vga16:
        result = toVgaIndexed(canvas);
        break;
    case Depth::Indexed256:
        result = toIndexed256(canvas);
        break;
    case Depth::Rgb24:
        result = toRgb888(canvas);
        break;
    case Depth::Argb32:
        result = canvas;
        break;
    }
    result.setDotsPerMeterX(kDotsPerMeter);
    result.setDotsPerMeterY(kDotsPerMeter);
    return result;
}

bool save(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

// The application icon at the sizes Windows shows it: lists, the task bar, Explorer's views.
bool writeIco(const QString &path)
{
    std::vector<QImage> images;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        paintApplicationIcon(image, 1);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        images.push_back(image);
    }
    const QByteArray data = icoFile(images);
    QFile file(path);
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeResourceList(const QString &path, const QStringList &files)
{
    QFile file(path);
    // Lines end in a bare line feed on every system, so that the list drawn on Windows is the
    // committed one byte for byte.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &name : files)
        out << "    <file>" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing into images needs no screen; the offscreen platform lets this run anywhere.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: picture_generator OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(arguments.at(1));
    if (!output.mkpath(QStringLiteral("cards"))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output.filePath("cards")));
        return 1;
    }

    QStringList files;
    int written = 0;
    for (const Picture &picture : allPictures()) {
        if (!picture.embedded) {
            const QString name = picture.name + ".png";
            if (!output.mkpath(QFileInfo(name).path())
                || !save(render(picture, 1), output.filePath(name)))
                return 1;
            ++written;
            continue;
        }
        for (const int scale : {1, 2}) {
            const QString name = picture.name + (scale == 2 ? "@2x.png" : ".png");
            if (!save(render(picture, scale), output.filePath(name)))
                return 1;
            files.append(name);
            ++written;
        }
    }
    if (!writeIco(output.filePath(QStringLiteral("flumo.ico"))))
        return 1;
    ++written;
    files.sort();
    if (!writeResourceList(output.filePath(QStringLiteral("pictures.qrc")), files))
        return 1;
    std::printf("wrote %d pictures to %s\n", written, qPrintable(output.absolutePath()));
    return 0;
}
