/*
 * Packs square images into one icon file held in memory. The images are encoded as PNG first,
 * because the directory written ahead of them must state their sizes and offsets.
 */
#include "ico_file.h"

#include <QBuffer>
#include <QImageWriter>

namespace picgen {

namespace {

// Writes the low byte first: 256 in two bytes becomes 00 01.
void putLittleEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

QByteArray icoFile(const std::vector<QImage> &images)
{
    std::vector<QByteArray> entries;
    for (const QImage &image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // One image that is not square, is wider than 256 or cannot be encoded makes the whole
        // result empty, so no partial icon is returned.
        if (image.width() != image.height() || image.width() > 256
            || !QImageWriter(&buffer, "png").write(image))
            return {};
        entries.push_back(png);
    }
    constexpr int kHeader = 6;
    constexpr int kDirectoryEntry = 16;
    QByteArray out;
    putLittleEndian(out, 0, 2); // reserved
    putLittleEndian(out, 1, 2); // an icon, not a cursor
    putLittleEndian(out, static_cast<quint32>(images.size()), 2);
    // Image data starts after the header and the full directory: three images give 6 + 3 * 16 =
    // 54.
    auto offset = static_cast<quint32>(kHeader + kDirectoryEntry * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        // 256 is written as 0: the field has one byte.
        putLittleEndian(out, static_cast<quint32>(size % 256), 1); // width
        putLittleEndian(out, static_cast<quint32>(size % 256), 1); // height
        putLittleEndian(out, 0, 1); // no palette
        putLittleEndian(out, 0, 1); // reserved
        putLittleEndian(out, 1, 2); // colour planes
        putLittleEndian(out, 32, 2); // bits per pixel
        putLittleEndian(out, static_cast<quint32>(entries[i].size()), 4);
        putLittleEndian(out, offset, 4);
        offset += static_cast<quint32>(entries[i].size());
    }
    // The data must follow in directory order, since the offsets were summed that way.
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

} // namespace picgen
