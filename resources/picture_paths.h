#pragma once

#include "card.h"

#include <QString>

namespace flumo::pictures {

// Resource paths of the pictures that flumo_resources compiles in. Each has a twice-as-large
// sibling ending in "@2x.png" for high-density screens.

inline constexpr int kFaceCount = ::kFaceCount;

// The picture of a face index in the engine's face order (FaceIndex, engine/card.h).
QString face(int faceIndex);

QString back();
QString spitButton();
QString windowIcon();
QString aboutLogo();
QString aboutIcon();

} // namespace flumo::pictures
