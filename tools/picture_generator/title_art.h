#pragma once

#include <QImage>

namespace picgen {

// Each paints a whole picture into image (opaque RGB32) whose size is the logical size times
// scale.
void paintSpitButton(QImage &image, qreal scale);
void paintAboutLogo(QImage &image, qreal scale);
void paintAboutIcon(QImage &image, qreal scale);

} // namespace picgen
