#pragma once

#include <QImage>
#include <QPainter>

namespace picgen {

inline constexpr int kCardWidth = 72;
inline constexpr int kCardHeight = 96;
inline constexpr int kFaceCount = 52;

// Face index = 13 * suit + rank; suits run diamonds, hearts, clubs, spades and ranks run
// 2..10, Jack, Queen, King, Ace. Draws in card coordinates (72 x 96).
void paintFace(QPainter &painter, int faceIndex);

// The back's weave is worked out pixel by pixel, so it needs the image and its scale.
void paintBack(QImage &image, qreal scale);

} // namespace picgen
