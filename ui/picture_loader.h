#pragma once

#include <QPixmap>
#include <QString>

// The device pixel ratio the pictures are chosen for: the highest of the screens'.
qreal pictureRatio();

// Decodes the resource picture at path, its "@2x" sibling where ratio calls for one, so that
// either way it covers the same logical pixels. A missing picture gives a null pixmap. Between
// 100 % and 200 % the sharper picture comes scaled smoothly to the screen's own pixels.
QPixmap loadPicture(const QString &path, qreal ratio);

// A sharper picture (drawn for 200 %) scaled smoothly to the pixels of a screen at ratio, which
// lies between 1 and 2: its logical size stays that of the ordinary picture.
QPixmap sharperAt(const QPixmap &sharp, qreal ratio);
