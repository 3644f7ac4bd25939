#include "picture_loader.h"

#include <algorithm>

#include <QGuiApplication>
#include <QImage>
#include <QResource>
#include <QScreen>

namespace {

// The pictures are compiled in: each is decoded from the resource's own bytes with its format
// named, so that the reader neither opens a file nor tries one format after another, and it is
// kept out of the pixmap cache, as each picture is decoded once and kept by its owner.
QPixmap decoded(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    return QPixmap::fromImage(QImage::fromData(resource.uncompressedData(), "PNG"));
}

} // namespace

qreal pictureRatio()
{
    qreal ratio = 1.0;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

QPixmap sharperAt(const QPixmap &sharp, qreal ratio)
{
    const QSize pixels = (QSizeF(sharp.size()) / 2.0 * ratio).toSize();
    QPixmap scaled = sharp.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QPixmap loadPicture(const QString &path, qreal ratio)
{
    // Every screen above 100 % gets the sharper picture. At 200 % it is the screen's own; between
    // 100 % and 200 % it is scaled smoothly to the screen's pixels once, here, so that the painter
    // puts it down pixel for pixel: the ordinary picture enlarged to 125 % doubles every fourth
    // pixel with hard edges, and the painter's own scaling of the sharper one drops rows and
    // columns unevenly, where the smooth scaling keeps every line of the card's drawing.
    if (ratio > 1) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        QPixmap sharp = decoded(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
        if (!sharp.isNull()) {
            if (ratio < 2)
                return sharperAt(sharp, ratio);
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return decoded(path);
}
