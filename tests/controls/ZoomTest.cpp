/*
 * Tests the ucZoom control: how it lays out a PictureBox framed by four move buttons and two zoom
 * buttons, how InitializeIt loads a picture, and how the buttons scroll and zoom it. It also
 * checks that unreadable or non-file paths leave the control without a zoom control. Test pictures
 * are built in memory as colour bands 200 pixels wide, so the colour of one pixel of the
 * PictureBox image shows which part of the picture is on screen. Children are found by object
 * name, so every check here depends on those names.
 */
#include "controls/PictureBox.h"
#include "controls/ucZoom.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives an empty QRect when no child has that object name, so a renamed child fails the comparison
// instead of crashing the test.
QRect geometryOf(const ucZoom& zoom, const char* name)
{
    auto* w = zoom.findChild<QWidget*>(QLatin1String(name));
    return w ? w->geometry() : QRect();
}

// Columns in bands of 200 pixels: red, green, blue, then yellow.
QImage bandedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    const QColor bands[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Each band is 200 wide and the index is clamped to 3, so anything from x = 800 on stays
    // yellow. A 1000-pixel-wide picture is red 0–199, green 200–399, blue 400–599, and yellow
    // 600–999.
    for (int x = 0; x < width; x += 200)
        p.fillRect(x, 0, 200, height, bands[std::min(x / 200, 3)]);
    return image;
}

// Qt reads GIF but cannot write it: a minimal GIF of the picture's colours,
// at most 128 of them, with 8-bit LZW codes and a clear code often enough
// that the code width never grows.
QByteArray gifOf(const QImage& image)
{
    // The palette collects colours in first-seen order, and each pixel is stored as its palette
    // index. The banded pictures have only four colours, which is well under the 128 the header
    // promises.
    QList<QRgb> palette;
    QByteArray indices;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            qsizetype i = palette.indexOf(c);
            if (i < 0) {
                i = palette.size();
                palette.append(c);
            }
            // An index is always below 128, so it fits in a char and never collides with the clear
            // code (128) or the end code (129).
            indices.append(static_cast<char>(i));
        }
    // Pads the palette with black entries up to exactly the 128 colours the header declares, so
    // the colour table has the length a reader expects.
    palette.resize(128);
    QByteArray gif("GIF89a");
    const auto le16 = [&gif](int v) {
        gif.append(static_cast<char>(v & 0xFF));
        gif.append(static_cast<char>(v >> 8));
    };
    le16(image.width());
    le16(image.height());
    gif.append(static_cast<char>(0xE6)); // global table of 128 colours
    gif.append(2, 0);
    for (QRgb c : palette) {
        gif.append(static_cast<char>(qRed(c)));
        gif.append(static_cast<char>(qGreen(c)));
        gif.append(static_cast<char>(qBlue(c)));
    }
    gif.append(0x2C);
    le16(0);
    le16(0);
    le16(image.width());
    le16(image.height());
    gif.append(char(0));
    gif.append(char(7)); // minimum code size: codes are 8 bits wide
    QByteArray codes;
    // After a clear, the next free LZW code is 130, and each further literal adds one table entry.
    // After 100 codes the table reaches about 229, still below 256, where codes would widen to 9
    // bits, so every code can be written as one byte.
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 100 == 0)
            codes.append(static_cast<char>(128)); // clear
        codes.append(indices[i]);
    }
    codes.append(static_cast<char>(129)); // end
    // GIF image data goes out in sub-blocks of at most 255 bytes, each preceded by its length. The
    // zero byte after the loop ends the data, and 0x3B ends the file.
    for (qsizetype i = 0; i < codes.size(); i += 255) {
        const QByteArray block = codes.mid(i, 255);
        gif.append(static_cast<char>(block.size()));
        gif.append(block);
    }
    gif.append(char(0));
    gif.append(0x3B);
    return gif;
}

// Reads from the image the PictureBox paints, not from the loaded picture, so it shows what is
// actually displayed after scrolling or zooming.
QColor pixel(const ucZoom& zoom, int x, int y)
{
    return zoom.findChild<PictureBox*>(QStringLiteral("PictureBox"))->image().pixelColor(x, y);
}

void click(const ucZoom& zoom, const char* name)
{
    QTest::mouseClick(zoom.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

} // namespace

TEST(Zoom, SetSizeLaysTheChildrenAroundThePictureBox)
{
    ucZoom zoom;
    // The widget is 600×600, but SetSize(500, 400) lays the children out for 500×400. The box is
    // inset 25 on each side (450×350 at 25,25), and the four 25-pixel buttons fill the edges.
    zoom.resize(600, 600);
    zoom.SetSize(500, 400);
    EXPECT_EQ(geometryOf(zoom, "PictureBox"), QRect(25, 25, 450, 350));
    EXPECT_EQ(geometryOf(zoom, "btOben"), QRect(25, 0, 450, 25));
    EXPECT_EQ(geometryOf(zoom, "btUnten"), QRect(25, 375, 450, 25));
    EXPECT_EQ(geometryOf(zoom, "btLinks"), QRect(0, 25, 25, 350));
    EXPECT_EQ(geometryOf(zoom, "btRechts"), QRect(475, 25, 25, 350));
    // The zoom buttons are 28 square, 5 pixels in from the box's lower right corner: 25 + 450 − 5
    // − 28 = 442 and 25 + 350 − 5 − 28 = 342. Zoom-in sits 33 further left, at 409.
    EXPECT_EQ(geometryOf(zoom, "btZoomOut"), QRect(442, 342, 28, 28));
    EXPECT_EQ(geometryOf(zoom, "btZoomIn"), QRect(409, 342, 28, 28));
    EXPECT_EQ(zoom.size(), QSize(600, 600)); // the owner sizes the control itself
}

TEST(Zoom, SetSizeBelowTheMinimumUsesTwoHundredSquare)
{
    const char* names[] = {"PictureBox", "btOben", "btUnten", "btLinks", "btRechts", "btZoomIn", "btZoomOut"};
    ucZoom reference;
    reference.SetSize(200, 200);
    EXPECT_EQ(geometryOf(reference, "PictureBox"), QRect(25, 25, 150, 150));
    // One small side is enough: (400, 199) is expected to lay out exactly like 200×200, not like
    // 400×200. Zero and negative sizes get the same layout.
    for (QSize small : {QSize(150, 400), QSize(400, 199), QSize(0, 0), QSize(-5, 300)}) {
        ucZoom zoom;
        zoom.SetSize(small.width(), small.height());
        for (const char* name : names)
            EXPECT_EQ(geometryOf(zoom, name), geometryOf(reference, name)) << name << " at " << small.width();
    }
}

TEST(Zoom, ShowsTheUpperLeftPartAndMovesWithTheButtons)
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("cover/big.bmp"));
    QDir().mkpath(folder.file(QStringLiteral("cover")));
    // 1000×800 is larger than the 450×350 box in both directions, so there is room to scroll right
    // and down.
    ASSERT_TRUE(bandedPicture(1000, 800).save(path, "BMP"));

    ucZoom zoom;
    zoom.resize(500, 400);
    zoom.show();
    zoom.InitializeIt(path, 500, 400);
    EXPECT_EQ(zoom.ImagePath(), path);
    ASSERT_NE(zoom.zoomControl(), nullptr);
    EXPECT_EQ(zoom.zoomControl()->getPictureWidth(), 1000);
    EXPECT_EQ(zoom.zoomControl()->getPictureHeight(), 800);
    EXPECT_EQ(pixel(zoom, 10, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(zoom, 210, 340), QColor(Qt::green));
    // At natural size the box shows picture pixels 0–449 by 0–349. Pixel x = 449 falls in the
    // 400–599 band, which is blue.
    EXPECT_EQ(pixel(zoom, 449, 349), QColor(Qt::blue));

    // One step right moves the picture left by 200. Box pixel 10 then shows picture x = 210
    // (green), and box pixel 210 shows x = 410 (blue).
    click(zoom, "btRechts");
    EXPECT_EQ(zoom.zoomControl()->getPictureLeft(), -200);
    EXPECT_EQ(pixel(zoom, 10, 10), QColor(Qt::green));
    EXPECT_EQ(pixel(zoom, 210, 10), QColor(Qt::blue));

    click(zoom, "btUnten");
    EXPECT_EQ(zoom.zoomControl()->getPictureTop(), -200);
    // Up and left undo the earlier down and right steps, bringing both offsets back to 0.
    click(zoom, "btOben");
    click(zoom, "btLinks");
    EXPECT_EQ(zoom.zoomControl()->getPictureTop(), 0);
    EXPECT_EQ(pixel(zoom, 10, 10), QColor(Qt::red));

    click(zoom, "btZoomIn");
    EXPECT_EQ(zoom.zoomControl()->getPictureWidth(), 1200);
    // Factor 1.2 turns the 1000-pixel width into 1200 and the first band into 0–239, so x = 230,
    // which was green at 1.0, is now red.
    EXPECT_EQ(pixel(zoom, 230, 10), QColor(Qt::red)); // the first band is now 240 wide
    click(zoom, "btZoomOut");
    EXPECT_EQ(zoom.zoomControl()->getPictureWidth(), 1000);

    // A new picture starts again at factor 1.0 without offset.
    click(zoom, "btRechts");
    // The control is still scrolled right here, so this checks that loading again resets the
    // offset and the zoom factor.
    zoom.InitializeIt(path, 500, 400);
    EXPECT_EQ(zoom.zoomControl()->getPictureLeft(), 0);
    EXPECT_EQ(zoom.zoomControl()->getZoomSize(), 1.0);
}

TEST(Zoom, AFittedStepKeepsWhatWasDrawnBeyondThePicture)
{
    TempProgramFolder folder;
    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(0, 280, 500, 20, Qt::green);
    const QString path = folder.file(QStringLiteral("small.bmp"));
    ASSERT_TRUE(image.save(path, "BMP"));

    ucZoom zoom;
    zoom.resize(500, 400);
    zoom.InitializeIt(path, 500, 400);
    // One zoom-out step from a 500×300 picture fits it to the box width: factor 0.9 gives 450×270.
    // The green strip at rows 280–299 moves to rows 252–269, so row 262 is green.
    click(zoom, "btZoomOut"); // fitted to the 450 wide box: 450 x 270
    EXPECT_EQ(zoom.zoomControl()->getPictureWidth(), 450);
    EXPECT_EQ(zoom.zoomControl()->getPictureHeight(), 270);
    EXPECT_EQ(pixel(zoom, 10, 262), QColor(Qt::green));
    // Below the fitted picture the natural-size drawing is still there.
    EXPECT_EQ(pixel(zoom, 10, 275), QColor(Qt::red));
    // Rows 270 and below are not repainted. Row 275 still shows the red of the unscaled picture,
    // and row 290 the green of its strip at 280–299.
    EXPECT_EQ(pixel(zoom, 10, 290), QColor(Qt::green));
}

// A named pipe with a picture's name is no picture, and is not waited on.
TEST(Zoom, ANamedPipeGivesNoPicture)
{
    TempProgramFolder folder;
    const NamedPipe pipe(folder.file(QStringLiteral("cover/pipe.jpg")));
    ucZoom zoom;
    zoom.InitializeIt(pipe.path(), 500, 400);
    EXPECT_EQ(zoom.ImagePath(), pipe.path());
    // The path is still stored even though no picture was loaded.
    EXPECT_EQ(zoom.zoomControl(), nullptr);
}

TEST(Zoom, ReadsJpegAndGifPictures)
{
    TempProgramFolder folder;
    for (const char* format : {"JPEG", "GIF"}) {
        const QString path = folder.file(QStringLiteral("cover.") + QString::fromLatin1(format).toLower());
        // Qt has no GIF writer, so the GIF is written by gifOf. JPEG goes through QImage::save.
        if (QByteArray(format) == "GIF") {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(gifOf(bandedPicture(640, 480)));
        } else {
            ASSERT_TRUE(bandedPicture(640, 480).save(path, format)) << format;
        }
        ucZoom zoom;
        zoom.InitializeIt(path, 300, 300);
        ASSERT_NE(zoom.zoomControl(), nullptr) << format;
        EXPECT_EQ(zoom.zoomControl()->getPictureWidth(), 640) << format;
        EXPECT_EQ(zoom.zoomControl()->getPictureHeight(), 480) << format;
        // The ranges allow for JPEG's lossy colours. Pixel (50, 50) lies in the red band of either
        // format.
        EXPECT_GT(pixel(zoom, 50, 50).red(), 200) << format;
        EXPECT_LT(pixel(zoom, 50, 50).green(), 60) << format;
    }
}

TEST(Zoom, AnUnreadablePictureLeavesTheBoxEmpty)
{
    TempProgramFolder folder;
    const QString broken = folder.write(QStringLiteral("broken.jpg"), QByteArray("no picture at all"));
    const QString empty = folder.write(QStringLiteral("empty.bmp"), QByteArray());
    const QString missing = folder.file(QStringLiteral("missing.gif"));
    const QString good = folder.file(QStringLiteral("good.bmp"));
    ASSERT_TRUE(bandedPicture(1000, 800).save(good, "BMP"));

    for (const QString& path : {broken, empty, missing}) {
        ucZoom zoom;
        // A good picture is loaded first, so each case checks that a failed load also clears what
        // was shown before.
        zoom.InitializeIt(good, 500, 400);
        zoom.InitializeIt(path, 300, 250);
        EXPECT_EQ(zoom.ImagePath(), path);
        EXPECT_EQ(zoom.zoomControl(), nullptr);
        EXPECT_TRUE(zoom.findChild<PictureBox*>(QStringLiteral("PictureBox"))->picture().isNull());
        // SetSize(300, 250) still applies, with the 25-pixel inset giving a 250×200 box at (25,
        // 25).
        EXPECT_EQ(geometryOf(zoom, "PictureBox"), QRect(25, 25, 250, 200)); // still laid out
        // The old picture is gone and the buttons have nothing to move.
        EXPECT_NE(pixel(zoom, 10, 10), QColor(Qt::red));
        // With no zoom control, every button click must be harmless and must not create a zoom
        // control.
        for (const char* name : {"btRechts", "btUnten", "btLinks", "btOben", "btZoomIn", "btZoomOut"})
            click(zoom, name);
        EXPECT_EQ(zoom.zoomControl(), nullptr);
    }
}

TEST(Zoom, ImagePathOnlyStoresThePath)
{
    ucZoom zoom;
    EXPECT_EQ(zoom.ImagePath(), QString());
    // No picture is loaded, so the zoom control stays null.
    zoom.setImagePath(QStringLiteral("cover/x.jpg"));
    EXPECT_EQ(zoom.ImagePath(), QStringLiteral("cover/x.jpg"));
    EXPECT_EQ(zoom.zoomControl(), nullptr);
}
