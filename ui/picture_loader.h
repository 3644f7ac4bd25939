#pragma once

#include <QPixmap>
#include <QString>

// The device pixel ratio the pictures are chosen for: the highest of the screens'.
qreal pictureRatio();

// Decodes the resource picture at path, its "@2x" sibling where ratio calls for one, so that
// either way it covers the same logical pixels. A missing picture gives a null pixmap.
QPixmap loadPicture(const QString &path, qreal ratio);
