#include "picture_loader.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

qreal pictureRatio()
{
    qreal ratio = 1.0;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = std::max(ratio, screen->devicePixelRatio());
    return ratio;
}

QPixmap loadPicture(const QString &path, qreal ratio)
{
    // Screens at 150 % and more get the sharper picture, which the painter scales down a little.
    if (ratio >= 1.5) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        QPixmap sharp(path.left(dot) + QStringLiteral("@2x") + path.mid(dot));
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    return QPixmap(path);
}
