/*
 * Checks PictureFile::read, which takes a path, a rule on the names it accepts and a text to give
 * when no path is named, and answers a Read that holds either a picture or a refusal naming the
 * file and its cause. Each test writes its files into a TempProgramFolder, using PictureFiles
 * helpers that encode, mark, cut or only claim a size. It then compares each refusal word for
 * word, along with the picture's size and chosen pixels. The last test ties hasPictureEnding to
 * clsPathFunctions::checkIfFileExists.
 */
#include "platform/gui/PictureFile.h"

#include "data/clsPathFunctions.h"
#include "platform/FileLimits.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Names = PictureFile::Names;

// Each case writes the same 40 x 30 photo with a different orientation value. For 6 the shown size
// swaps to 30 x 40, and the stored corner must appear at (29, 0), the last column of the first
// row.
TEST(PictureFile, APhotoWithItsTurnInItsExifDataStandsUpright)
{
    TempProgramFolder folder;
    const struct {
        int orientation;
        QSize shown;
        QPoint red; // where the stored top left corner lands
    } cases[] = {
        {1, {40, 30}, {0, 0}},  // as stored
        {6, {30, 40}, {29, 0}}, // turned clockwise: the top left goes to the top right
        {8, {30, 40}, {0, 39}}, // turned the other way
        {3, {40, 30}, {39, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString path = folder.write(QStringLiteral("cover/photo.jpg"),
                                          PictureFiles::jpegWithOrientation(QSize(40, 30), c.orientation));
        const PictureFile::Read read = PictureFile::read(path, Names::BmpJpegGif, QString());
        ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
        EXPECT_EQ(read.picture.size(), c.shown);
        // The colour bounds are loose because JPEG's lossy coding does not keep the marked pixel's
        // exact values.
        EXPECT_GT(read.picture.pixelColor(c.red).red(), 200);
        EXPECT_LT(read.picture.pixelColor(c.red).blue(), 60);
    }
}

TEST(PictureFile, PicturesAreTakenByTheirContentsAndRelativePathsLieInTheProgramFolder)
{
    TempProgramFolder folder;
    const QImage img = PictureFiles::marked(QSize(12, 8));
    // The name only has to end in bmp, jpg or gif; what the file holds decides how it is read.
    const std::pair<const char*, QByteArray> cases[] = {
        {"cover/a.bmp", PictureFiles::encoded(img, "BMP")},
        {"cover/b.GIF", PictureFiles::encoded(img, "PNG")},
        {"cover/c.jpg", PictureFiles::encoded(img, "JPG")},
        {"cover\\d.Jpg", PictureFiles::encoded(img, "BMP")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // On disk the backslash becomes a folder separator, while read is handed the name as
        // written. For "cover\\d.Jpg" it must therefore take the backslash as a separator and the
        // relative name as lying in the program folder.
        folder.write(QString::fromLatin1(name).replace(u'\\', u'/'), bytes);
        const PictureFile::Read read = PictureFile::read(QString::fromLatin1(name), Names::BmpJpegGif, QString());
        ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
        // Every case holds a 12 x 8 picture whatever its encoding, so "b.GIF" with PNG bytes and
        // "d.Jpg" with BMP bytes still read.
        EXPECT_EQ(read.picture.size(), QSize(12, 8));
    }
    const QString png = folder.write(QStringLiteral("back.png"), PictureFiles::encoded(img, "PNG"));
    // Names::Any lifts the ending rule, so a .png name is accepted; with BmpJpegGif the same kind
    // of name is refused, as the next test shows.
    EXPECT_TRUE(PictureFile::read(png, Names::Any, QString()).ok());
    // Some writers leave out the trailer after a GIF's last block.
    const QString gif = folder.write(QStringLiteral("icon.gif"), PictureFiles::claiming("GIF", 2, 2).chopped(1));
    // chopped(1) drops only the last byte and the picture still reads, while cut.gif below loses
    // three bytes and is refused as cut short.
    EXPECT_EQ(PictureFile::read(gif, Names::BmpJpegGif, QString()).picture.size(), QSize(2, 2));
}

TEST(PictureFile, EachPictureThatCannotBeShownIsRefusedWithItsCause)
{
    TempProgramFolder folder;
    // at gives the full path in the folder, which every refusal quotes, even when read was given a
    // relative path.
    const auto at = [&](const char* name) { return folder.file(QString::fromLatin1(name)); };
    const QByteArray photo = PictureFiles::jpegWithOrientation(QSize(40, 30), 6);
    const QByteArray png = PictureFiles::encoded(PictureFiles::marked(QSize(40, 30)), "PNG");
    folder.write(QStringLiteral("text.jpg"), "not a picture at all");
    folder.write(QStringLiteral("empty.gif"), QByteArray());
    folder.write(QStringLiteral("a.png"), png);
    folder.write(QStringLiteral(".hidden.jpg"), photo);
    // header.jpg keeps only the first 120 bytes while cut.jpg loses only its last 40, so one fails
    // in its header and the other in its pixels, with different refusals.
    folder.write(QStringLiteral("header.jpg"), photo.left(120));
    folder.write(QStringLiteral("cut.jpg"), photo.left(photo.size() - 40));
    folder.write(QStringLiteral("cut.gif"), PictureFiles::claiming("GIF", 2, 2).chopped(3));
    const QByteArray bmp = PictureFiles::encoded(PictureFiles::marked(QSize(40, 30)), "BMP");
    folder.write(QStringLiteral("cut.bmp"), bmp.chopped(bmp.size() / 3));
    folder.write(QStringLiteral("cut.png"), png.left(png.size() / 2));
    QDir().mkpath(at("folder.jpg"));
    // The file is one byte over FileLimits::kPicture; the refusal still shows 64.0 MB because the
    // size is given to one decimal, while the limit itself is named as 64 MB.
    makeSparseFile(at("huge.jpg"), FileLimits::kPicture + 1, photo);
    const NamedPipe pipe(at("pipe.jpg"), 100);

    const struct {
        const char* what;
        QString path;
        Names names;
        QString cause;
    } cases[] = {
        {"none named", QString(), Names::Any, QStringLiteral("the title names no cover picture")},
        {"missing", QStringLiteral("cover/none.jpg"), Names::BmpJpegGif,
         at("cover/none.jpg") + QStringLiteral(" does not exist")},
        {"a folder", at("folder.jpg"), Names::Any, at("folder.jpg") + QStringLiteral(" is a folder, not a file")},
        {"a named pipe", at("pipe.jpg"), Names::Any, at("pipe.jpg") + QStringLiteral(" is a named pipe, not a file")},
        {"hidden", at(".hidden.jpg"), Names::Any, at(".hidden.jpg") + QStringLiteral(" cannot be used")},
        {"not bmp, jpg or gif by name", at("a.png"), Names::BmpJpegGif,
         at("a.png") + QStringLiteral(" is no BMP, JPEG or GIF file")},
        {"not a picture", at("text.jpg"), Names::Any, at("text.jpg") + QStringLiteral(" cannot be shown as a picture")},
        {"empty", at("empty.gif"), Names::Any, at("empty.gif") + QStringLiteral(" cannot be shown as a picture")},
        {"too large a file", at("huge.jpg"), Names::Any,
         at("huge.jpg") + QStringLiteral(" is too large to be read: 64.0 MB, more than the 64 MB such a file may hold")},
        {"cut short in its header", at("header.jpg"), Names::Any,
         at("header.jpg") + QStringLiteral(" cannot be shown as a picture")},
        {"JPEG cut short in its pixels", at("cut.jpg"), Names::Any,
         at("cut.jpg") + QStringLiteral(" is cut short: its picture ends before its last pixel")},
        {"GIF cut short", at("cut.gif"), Names::Any,
         at("cut.gif") + QStringLiteral(" is cut short: its picture ends before its last pixel")},
        {"BMP cut short", at("cut.bmp"), Names::Any,
         at("cut.bmp") + QStringLiteral(" is cut short: its picture ends before its last pixel")},
        {"PNG cut short", at("cut.png"), Names::Any, at("cut.png") + QStringLiteral(" cannot be shown as a picture")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case is handed the same fallback text, and only the case with an empty path gets
        // it back. The cut-short wording goes only to JPEG, GIF and BMP; a PNG cut in half gets
        // the general refusal.
        const PictureFile::Read read =
            PictureFile::read(c.path, c.names, QStringLiteral("the title names no cover picture"));
        EXPECT_EQ(read.refusal.toStdString(), c.cause.toStdString());
        EXPECT_TRUE(read.picture.isNull());
    }
}

TEST(PictureFile, PixelsAreCountedFromTheHeaderBeforeAnyIsMade)
{
    TempProgramFolder folder;
    const struct {
        const char* format;
        int side;
        const char* cause;
    } cases[] = {
        {"PNG", 60000, " has 60000 x 60000 pixels, more than the 50 million a picture may have"},
        {"JPG", 60000, " has 60000 x 60000 pixels, more than the 50 million a picture may have"},
        {"GIF", 60000, " has 60000 x 60000 pixels, more than the 50 million a picture may have"},
        {"BMP", 16000, " has 16000 x 16000 pixels, more than the 50 million a picture may have"},
        // Qt's own reading of the header refuses a larger bitmap.
        {"BMP", 60000, " cannot be shown as a picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = folder.write(QStringLiteral("bomb.") + QString::fromLatin1(c.format).toLower(),
                                          PictureFiles::claiming(c.format, c.side, c.side));
        const PictureFile::Read read = PictureFile::read(path, Names::Any, QString());
        EXPECT_EQ(read.refusal.toStdString(), (path + QLatin1String(c.cause)).toStdString());
        EXPECT_TRUE(read.picture.isNull());
    }
    // The bound itself: a 50-megapixel phone photo's size passes the count
    // (and then fails on its few real pixels), one row more does not.
    const QString fits = folder.write(QStringLiteral("fits.png"), PictureFiles::claiming("PNG", 8160, 6120));
    // 8160 x 6120 is 49,939,200 pixels, under the bound, so this file passes the count and gets
    // the general refusal later. 8160 x 6128 is 50,004,480, and its refusal shows the bound is
    // 50,000,000 rather than 50 x 1,048,576.
    EXPECT_EQ(PictureFile::read(fits, Names::Any, QString()).refusal,
              fits + QStringLiteral(" cannot be shown as a picture"));
    const QString over = folder.write(QStringLiteral("over.png"), PictureFiles::claiming("PNG", 8160, 6128));
    EXPECT_EQ(PictureFile::read(over, Names::Any, QString()).refusal,
              over + QStringLiteral(" has 8160 x 6128 pixels, more than the 50 million a picture may have"));
}

// Each name is written under p/ with one byte of content. hasPictureEnding must then agree with
// checkIfFileExists(path, 1), except that a name beginning with a dot, here only ".jpg", is
// expected to pass whatever that call answers. The list covers a trailing space, a second ending,
// a missing dot and upper-case endings.
TEST(PictureFile, TheEndingRuleIsTheExistenceTestsForFullPaths)
{
    TempProgramFolder folder;
    for (const char* name : {"a.jpg", "a.JPG", "a.Gif", "b.bmp", "a.jpeg", "a.png", "xjpg", "jpg", ".jpg", "a.jpg.txt",
                             "a.bmp ", "cover.gif"}) {
        SCOPED_TRACE(name);
        const QString path = folder.write(QStringLiteral("p/") + QString::fromLatin1(name), "x");
        EXPECT_EQ(PictureFile::hasPictureEnding(path), clsPathFunctions::checkIfFileExists(path, 1) || name[0] == '.');
    }
}

} // namespace
