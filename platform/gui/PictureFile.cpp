#include "platform/gui/PictureFile.h"

#include "platform/FileLimits.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringView>
#include <QtEndian>

#include <cstdlib>

namespace {

QStringView nameOf(const QString& full) { return QStringView(full).sliced(full.lastIndexOf(u'/') + 1); }

// The JPEG decoder fills a stream that ends before its end-of-image marker
// with grey and says nothing; such a file was cut short. The marker is
// looked for after the segments before the first scan, so that the end of
// a thumbnail inside the EXIF data does not count.
bool jpegCutShort(const QByteArray& bytes)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    qsizetype i = 2; // after the start-of-image marker
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF)
            return false; // a stream the decoder took although it is odd: its verdict holds
        const unsigned char marker = at(i + 1);
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // markers without a length
            i += 2;
            continue;
        }
        i += 2 + ((qsizetype(at(i + 2)) << 8) | at(i + 3));
        if (marker == 0xDA) // the first scan: the image's data follows
            return bytes.indexOf(QByteArrayView("\xFF\xD9", 2), i) < 0;
    }
    return true;
}

// The GIF decoder shows what came before the end of a stream cut short.
// Its blocks must all be whole; the trailer after them some writers leave out.
bool gifCutShort(const QByteArray& bytes)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const auto colourTable = [&](qsizetype flagsAt) { return (at(flagsAt) & 0x80) ? 3 * (2 << (at(flagsAt) & 7)) : 0; };
    if (bytes.size() < 13)
        return true;
    qsizetype i = 13 + colourTable(10);
    // Data sub-blocks: a length byte and that many bytes, until a length of 0.
    const auto skipBlocks = [&] {
        while (i < bytes.size() && at(i) != 0)
            i += 1 + at(i);
        ++i;
    };
    while (i < bytes.size()) {
        switch (at(i)) {
        case 0x3B: return false;
        case 0x21: // extension: its label, then its blocks
            i += 2;
            skipBlocks();
            break;
        case 0x2C: // image: descriptor, local colour table, code size, blocks
            if (i + 10 > bytes.size())
                return true;
            i += 10 + colourTable(i + 9) + 1;
            skipBlocks();
            break;
        default: return false; // odd, but taken by the decoder: its verdict holds
        }
    }
    return i > bytes.size();
}

// The BMP decoder fills the rows an uncompressed bitmap lacks; the rows it
// declares must all be in the file.
bool bmpCutShort(const QByteArray& bytes)
{
    if (bytes.size() < 34)
        return false;
    const auto le32 = [&](qsizetype i) { return qFromLittleEndian<qint32>(bytes.constData() + i); };
    const auto le16 = [&](qsizetype i) { return qFromLittleEndian<quint16>(bytes.constData() + i); };
    const qint32 headerSize = le32(14);
    const qint32 compression = le32(30);
    if (headerSize < 40 || (compression != 0 && compression != 3)) // OS/2 headers and run lengths: the decoder's say
        return false;
    const std::int64_t stride = (std::int64_t(le32(18)) * le16(28) + 31) / 32 * 4;
    return std::int64_t(le32(10)) + stride * std::abs(std::int64_t(le32(22))) > bytes.size();
}

} // namespace

bool PictureFile::hasPictureEnding(const QString& path)
{
    // The existence test's rule: the last three letters of the full path.
    const QString full = Paths::resolve(path);
    if (full.size() < 5)
        return false;
    const QStringView ending = QStringView(full).right(3);
    return ending.compare(u"bmp", Qt::CaseInsensitive) == 0 || ending.compare(u"jpg", Qt::CaseInsensitive) == 0 ||
           ending.compare(u"gif", Qt::CaseInsensitive) == 0;
}

PictureFile::Read PictureFile::read(const QString& path, Names names, const QString& noneNamed)
{
    if (path.isEmpty())
        return {{}, noneNamed};
    const QString full = Paths::resolve(path);
    const RegularFile::Kind kind = RegularFile::kindOf(full);
    if (QString why = RegularFile::refusal(full, kind); !why.isEmpty())
        return {{}, why};
    if (kind == RegularFile::Kind::Missing)
        return {{}, QStringLiteral("%1 does not exist").arg(full)};
    if (nameOf(full).startsWith(u'.')) // hidden files are passed over, as by the existence test
        return {{}, QStringLiteral("%1 cannot be used").arg(full)};
    if (names == Names::BmpJpegGif && !hasPictureEnding(full))
        return {{}, QStringLiteral("%1 is no BMP, JPEG or GIF file").arg(full)};

    QByteArray bytes;
    try {
        bytes = RegularFile::readAll(full, FileLimits::kPicture);
    } catch (const RuntimeError& e) {
        return {{}, e.detail()};
    }
    const QString noPicture = QStringLiteral("%1 cannot be shown as a picture").arg(full);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // Qt's own bound (128 MB) would refuse a photo within ours; 4 bytes a pixel.
    reader.setAllocationLimit(int((kMaxPixels * 4 + FileLimits::kMiB - 1) / FileLimits::kMiB));
    // The size from the header alone: a picture is refused before its pixels are made.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {{}, noPicture};
    if (std::int64_t(size.width()) * size.height() > kMaxPixels)
        return {{}, QStringLiteral("%1 has %2 x %3 pixels, more than the %4 million a picture may have")
                        .arg(full)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(kMaxPixels / 1'000'000)};
    QImage picture = reader.read();
    if (picture.isNull())
        return {{}, noPicture};
    if ((bytes.startsWith("\xFF\xD8") && jpegCutShort(bytes)) || (bytes.startsWith("GIF8") && gifCutShort(bytes)) ||
        (bytes.startsWith("BM") && bmpCutShort(bytes)))
        return {{}, QStringLiteral("%1 is cut short: its picture ends before its last pixel").arg(full)};
    return {std::move(picture), QString()};
}
