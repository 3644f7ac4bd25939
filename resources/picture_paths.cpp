/*
 * Builds the Qt resource path of each picture; only card faces need a number worked in.
 */
#include "picture_paths.h"

namespace flumo::pictures {

QString face(int faceIndex)
{
    Q_ASSERT(faceIndex >= 0 && faceIndex < kFaceCount);
    // Pads to two digits, so face 7 is face_07.png and face 12 is face_12.png.
    return QStringLiteral(":/cards/face_%1.png").arg(faceIndex, 2, 10, QLatin1Char('0'));
}

QString back()
{
    return QStringLiteral(":/cards/back.png");
}
QString spitButton()
{
    return QStringLiteral(":/spit_button.png");
}
QString windowIcon()
{
    return QStringLiteral(":/flumo_icon.png");
}
QString aboutLogo()
{
    return QStringLiteral(":/about_logo.png");
}
QString aboutIcon()
{
    return QStringLiteral(":/about_icon.png");
}

} // namespace flumo::pictures
