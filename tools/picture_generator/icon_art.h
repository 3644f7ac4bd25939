#pragma once

#include <QImage>

namespace picgen {

// The game's icon: a white square with red tiles laid out like the player's tableau, the top row
// lettered F L U M O.

// The window icon: 32 pixels, opaque, drawn at scale times that size.
void paintFlumoIcon(QImage &image, qreal scale);

// The desktop's application icon, drawn for the size of image (ARGB32, square, transparent on
// entry) so that every tile and letter stroke sits on whole pixels at that size.
void paintApplicationIcon(QImage &image, qreal scale);

// The sizes the desktop's icon theme asks for.
inline constexpr int kApplicationIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

} // namespace picgen
