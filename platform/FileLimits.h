#pragma once

#include <cstdint>

// The largest file of each kind that the program reads. Every reader compares
// the size with its limit before it reads or reserves a byte, so a file made
// to exhaust the memory is refused by its size alone. Each limit lies far
// above what the program writes into such a file. Free of Qt, so that the
// .xls helper process takes its limit from here too.
namespace FileLimits {

constexpr std::int64_t kMiB = std::int64_t(1) << 20;

// settings.aef: fifteen short lines.
constexpr std::int64_t kSettings = 1 * kMiB;
// A design file: ten short lines.
constexpr std::int64_t kDesign = 1 * kMiB;
// password.apw: one line of some 30,000 letters.
constexpr std::int64_t kPassword = 1 * kMiB;
// A language file: at most 500 lines of two texts.
constexpr std::int64_t kLanguage = 4 * kMiB;
// Any other file a help page takes in.
constexpr std::int64_t kHelp = 16 * kMiB;
// A help page, or a page it links to: what the browser lays out in about a
// second, whatever the markup (a long help text takes a tenth of it).
constexpr std::int64_t kHelpPage = 128 * 1024;
// A design's WAV sound.
constexpr std::int64_t kWave = 64 * kMiB;
// An .xls workbook.
constexpr std::int64_t kXls = 64 * kMiB;
// An .xlsx workbook, whole: room for pictures and other sheets beside the
// one that is read. The export holds it in memory while it saves, with the
// new one beside it.
constexpr std::int64_t kXlsx = 128 * kMiB;
// A sheet or the shared strings of an .xlsx workbook, once inflated.
constexpr std::int64_t kWorkbookPart = 64 * kMiB;
// The workbook, relationship and content-type parts of an .xlsx, once inflated.
constexpr std::int64_t kWorkbookSmallPart = 8 * kMiB;
// A BMP picture for a PDF: the largest pixel data the PDF writer takes
// (256 MB) and room for the headers and palette.
constexpr std::int64_t kBitmap = 257 * kMiB;
// A picture shown or printed (cover, portrait, background, splash, help):
// a phone's photo as JPEG takes some 5 to 25 MB, a cover scanned into an
// uncompressed BMP of 4000 x 3000 pixels 36 MB.
constexpr std::int64_t kPicture = 64 * kMiB;
// The filmographies of one quiz folder, all together: read once a game. A
// person's file is a few kB; this is room for tens of thousands of them.
constexpr std::int64_t kFilmographies = 64 * kMiB;
// Every other text file: lists, name lists, notes, long texts, templates,
// shelves. A list of 9999 titles with long fields takes about 33 MB.
constexpr std::int64_t kText = 128 * kMiB;

} // namespace FileLimits
