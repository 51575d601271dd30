#pragma once

// Picture files made in the test: a phone's photo that lies on its side
// with its turn in its EXIF data, and headers that claim more pixels than
// their file holds.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <array>
#include <cstdint>

namespace PictureFiles {

// A picture of the size whose top left corner is red and the rest blue.
inline QImage marked(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::blue);
    for (int y = 0; y < size.height() / 4; ++y)
        for (int x = 0; x < size.width() / 4; ++x)
            img.setPixelColor(x, y, Qt::red);
    return img;
}

inline QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// A JPEG as Qt writes it, stored size.width() x size.height(), with an EXIF
// segment whose orientation tag is orientation (6: turn 90 degrees
// clockwise to stand upright, as a phone held upright writes it).
inline QByteArray jpegWithOrientation(QSize stored, int orientation)
{
    const QByteArray jpeg = encoded(marked(stored), "JPG");
    // TIFF header (big-endian), one directory of one entry: tag 0x0112,
    // type SHORT, count 1, the value in the first two of four bytes.
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08"
                    "\x00\x01"
                    "\x01\x12\x00\x03\x00\x00\x00\x01",
                    18);
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2 + 4, '\0'); // value padding, no next directory
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment += char((app1.size() + 2) >> 8);
    segment += char((app1.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + app1 + jpeg.mid(2);
}

inline std::uint32_t crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small picture of the format whose header claims width x height pixels;
// the pixel data stays that of the small picture.
inline QByteArray claiming(const char* format, int width, int height)
{
    const QByteArray f(format);
    if (f == "GIF") {
        // 2 x 2, two colours; the screen and the image both claim the size.
        QByteArray gif = QByteArray::fromHex("474946383961" "02000200" "800000" "000000ffffff"
                                             "2c" "00000000" "02000200" "00" "02" "02845100" "3b");
        qToLittleEndian<quint16>(width, gif.data() + 6);
        qToLittleEndian<quint16>(height, gif.data() + 8);
        qToLittleEndian<quint16>(width, gif.data() + 24);
        qToLittleEndian<quint16>(height, gif.data() + 26);
        return gif;
    }
    QByteArray bytes = encoded(marked(QSize(8, 8)), format);
    if (f == "PNG") {
        // IHDR's width and height, then its checksum anew.
        qToBigEndian<quint32>(width, bytes.data() + 16);
        qToBigEndian<quint32>(height, bytes.data() + 20);
        qToBigEndian<quint32>(crc32(bytes.mid(12, 17)), bytes.data() + 29);
    } else if (f == "BMP") {
        qToLittleEndian<qint32>(width, bytes.data() + 18);
        qToLittleEndian<qint32>(height, bytes.data() + 22);
    } else if (f == "JPG") {
        // The frame header: FF C0, length, precision, height, width.
        const qsizetype sof = bytes.indexOf(QByteArrayView("\xFF\xC0", 2));
        qToBigEndian<quint16>(height, bytes.data() + sof + 5);
        qToBigEndian<quint16>(width, bytes.data() + sof + 7);
    }
    return bytes;
}

} // namespace PictureFiles
