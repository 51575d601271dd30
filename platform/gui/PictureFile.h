#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

// Every picture the program shows or prints is read here, one way: turned
// upright as the file says (a phone stores its photos sideways with the
// turn in their EXIF data), bounded by its file size and by the pixels its
// header declares before a pixel is decoded, and refused with one set of
// causes. Safe on another thread: it touches nothing but the file.
class PictureFile {
public:
    // Which file names are taken as pictures: any, or only those ending in
    // bmp, jpg or gif (in any case), as the cover and its windows demand.
    enum class Names { Any, BmpJpegGif };

    // The most pixels a picture may declare: a phone's photo of 50
    // megapixels (8160 x 6120) fits. Decoded it takes 4 bytes a pixel,
    // and as much again while it is turned upright.
    static constexpr std::int64_t kMaxPixels = 50'000'000;

    struct Read {
        QImage picture;  // null when refused
        QString refusal; // why not, for a status line ("" for an empty path that noneNamed leaves unnamed)
        bool ok() const { return !picture.isNull(); }
    };

    // Reads the picture at path (relative paths lie in the program folder).
    // Refused: an empty path (noneNamed says so in the caller's words),
    // something other than a file, no such file, a hidden file, a name the
    // caller does not take, a file larger than its limit, a picture of more
    // than kMaxPixels, one cut short, or no picture at all.
    static Read read(const QString& path, Names names, const QString& noneNamed);

    // Whether the full path ends in bmp, jpg or gif, in any case: the rule
    // of the existence test for pictures.
    static bool hasPictureEnding(const QString& path);
};
