#pragma once

#include <QString>

namespace flumo::pictures {

// Resource paths of the pictures that flumo_resources compiles in. Each has a twice-as-large
// sibling ending in "@2x.png" for high-density screens.

inline constexpr int kFaceCount = 52;

// Face index = 13 * suit + rank; suits run diamonds, hearts, clubs, spades and ranks run 2..10,
// Jack, Queen, King, Ace.
QString face(int faceIndex);

QString back();
QString spitButton();
QString windowIcon();
QString aboutLogo();
QString aboutIcon();

} // namespace flumo::pictures
