#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace picgen {

// A Windows icon file holding each of images (square, 1 to 256 pixels) as a PNG entry, the
// form Windows reads for every size since Vista. Empty when an image cannot be encoded.
QByteArray icoFile(const std::vector<QImage> &images);

} // namespace picgen
