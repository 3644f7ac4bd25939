#pragma once

#include <QImage>
#include <QPainter>

namespace picgen {

inline constexpr int kCardWidth = 72;
inline constexpr int kCardHeight = 96;
// The face of a face index in the engine's face order (FaceIndex, engine/card.h). Draws in card
// coordinates (72 x 96).
void paintFace(QPainter &painter, int faceIndex);

// The back's weave is worked out pixel by pixel, so it needs the image and its scale.
void paintBack(QImage &image, qreal scale);

} // namespace picgen
