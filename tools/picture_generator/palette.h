#pragma once

#include <QColor>
#include <QImage>
#include <QList>

namespace picgen {

// The sixteen colours of the classic VGA palette; the card pictures use nothing else.
inline const QColor kBlack {0, 0, 0};
inline const QColor kMaroon {128, 0, 0};
inline const QColor kGreen {0, 128, 0};
inline const QColor kOlive {128, 128, 0};
inline const QColor kNavy {0, 0, 128};
inline const QColor kPurple {128, 0, 128};
inline const QColor kTeal {0, 128, 128};
inline const QColor kSilver {192, 192, 192};
inline const QColor kGrey {128, 128, 128};
inline const QColor kRed {255, 0, 0};
inline const QColor kLime {0, 255, 0};
inline const QColor kYellow {255, 255, 0};
inline const QColor kBlue {0, 0, 255};
inline const QColor kFuchsia {255, 0, 255};
inline const QColor kAqua {0, 255, 255};
inline const QColor kWhite {255, 255, 255};

QList<QRgb> vgaPalette();

// Maps every pixel to the nearest VGA colour; drawings made without antialiasing in VGA colours
// come through unchanged.
QImage toVgaIndexed(const QImage &image);

// Keeps the exact colours when there are at most 256 of them, otherwise falls back to a fixed
// 256-entry palette, so the result never depends on the order the pixels were visited in.
QImage toIndexed256(const QImage &image);

QImage toRgb888(const QImage &image);

} // namespace picgen
