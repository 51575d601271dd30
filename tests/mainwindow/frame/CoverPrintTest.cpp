/*
 * Checks the print-cover command. After a confirmation question, the command loads the current
 * title's cover, checks it, and hands it to a RecordingPrinter stretched over an area chosen by
 * the title's format. Any failure ends in a status message that names the cause, and no page is
 * printed. current() replaces the collection with one selected title. picture() writes a 40 x 30
 * blue image with a red top left pixel. print() answers the question, triggers the menu item and
 * returns the status line, which stays empty when the command succeeds.
 */
#include "tests/mainwindow/frame/FrameFixture.h"

#include "controls/ucPopUpMenu.h"
#include "controls/ucText.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "platform/FileLimits.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SparseFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

namespace {

class CoverPrint : public FrameTest {
protected:
    CoverPrint() { window->SetLanguageAndDesign(); }

    // Makes a title of the format with the cover at the relative path and
    // makes it the current one.
    void current(const QString& format, const QString& cover)
    {
        clsDatentraeger d;
        d.SetFilmname(QStringLiteral("Harbour"));
        d.SetFormat(format);
        d.SetBildpfad(cover);
        // The list is cleared first so the new title is number 1, the one selectTitle(1) picks.
        window->session().DVDListe().ClearList();
        window->session().DVDListe().AddDVD(d);
        window->session().selectTitle(1);
    }

    QString picture(const QString& relative, const char* format = nullptr)
    {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.setPixelColor(0, 0, Qt::red); // the top left corner
        QDir().mkpath(QFileInfo(folder.file(relative)).absolutePath());
        EXPECT_TRUE(img.save(folder.file(relative), format));
        return relative;
    }

    // Answers the confirmation and runs the command; the status line afterwards.
    QString print(MsgAnswer answer = MsgAnswer::Yes)
    {
        ScriptedMessages boxes;
        boxes.expectMessage(answer);
        // The status is cleared before the command, so an empty return means the command set no
        // message.
        window->Statusleiste()->setText(QString());
        window->menuAction(QStringLiteral("menue_dvdCoverDrucken"))->trigger();
        // The question comes every time, also in the cases that later print nothing.
        EXPECT_EQ(boxes.shown, QStringList{"Box 25"});
        EXPECT_EQ(boxes.titles, QStringList{"Box 26"});
        return window->Statusleiste()->text();
    }

    RecordingPrinter printer;
};

TEST_F(CoverPrint, TheCoverIsStretchedToThePlaceOfItsFormat)
{
    const QString cover = picture(QStringLiteral("cover/harbour.jpg"), "JPG");
    // Format names not listed fall back to the DVD area, as the empty and "Laserdisc" rows show.
    // Case does not matter ("Vhs", "Cd"), and "hddvd" is taken as "HD-DVD".
    const struct {
        const char* format;
        QRectF area;
    } cases[] = {
        {"DVD", {0.4, 1.7, 27.2, 18.3}},   {"", {0.4, 1.7, 27.2, 18.3}},     {"Laserdisc", {0.4, 1.7, 27.2, 18.3}},
        {"BluRay", {0.5, 3, 26.9, 14.9}},  {"HD-DVD", {0.5, 3, 26.9, 14.9}}, {"hddvd", {0.5, 3, 26.9, 14.9}},
        {"VCD", {2, 4, 24.2, 12}},         {"Cd", {2, 4, 24.2, 12}},         {"VHS", {1, 1.5, 25.8, 19.4}},
        {"Vhs", {1, 1.5, 25.8, 19.4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        current(QString::fromLatin1(c.format), cover);
        printer.pages.clear();
        EXPECT_EQ(print(), QString());
        ASSERT_EQ(printer.pages.size(), 1);
        EXPECT_EQ(printer.pages[0].area, c.area);
        // The page keeps the picture at its own 40 x 30 pixels; only the area it is stretched to
        // depends on the format.
        EXPECT_EQ(printer.pages[0].picture.size(), QSize(40, 30));
    }
}

TEST_F(CoverPrint, BitmapAndGifCoversPrintAsWell)
{
    // b.GIF holds PNG data: the name's ending decides whether the file is accepted, and the
    // decoder still reads its contents.
    for (const auto& [file, format] : {std::pair{"cover/a.bmp", "BMP"}, std::pair{"cover/b.GIF", "PNG"}}) {
        SCOPED_TRACE(file);
        // A picture is taken by its contents; the name only has to end in bmp, jpg or gif.
        current(QStringLiteral("DVD"), picture(QString::fromLatin1(file), format));
        printer.pages.clear();
        EXPECT_EQ(print(), QString());
        ASSERT_EQ(printer.pages.size(), 1);
        EXPECT_EQ(printer.pages[0].picture.pixelColor(0, 0), QColor(Qt::red));
    }
}

TEST_F(CoverPrint, NothingIsPrintedWithoutAUsableCoverOrPrinter)
{
    folder.write(QStringLiteral("cover/broken.jpg"), "not a picture");
    // The header claims 60000 x 60000 = 3.6 billion pixels, above the 50 million the message names
    // as the limit.
    folder.write(QStringLiteral("cover/bomb.jpg"), PictureFiles::claiming("JPG", 60000, 60000));
    const QByteArray photo = PictureFiles::jpegWithOrientation(QSize(40, 30), 6);
    // A JPEG with its last 40 bytes cut off.
    folder.write(QStringLiteral("cover/cut.jpg"), photo.left(photo.size() - 40));
    // A sparse file one byte over FileLimits::kPicture with the photo at its start, so only its
    // size makes it unusable.
    makeSparseFile(folder.file(QStringLiteral("cover/huge.jpg")), FileLimits::kPicture + 1, photo);
    const auto at = [&](const char* name) { return folder.file(QString::fromLatin1(name)); };
    const struct {
        const char* what;
        QString cover;
        PrintResult printer;
        QString status;
        // Every picture fault leaves the printer uncalled (0). The two printer cases call it once
        // and still record no page.
        int calls;
    } cases[] = {
        {"no cover named", QString(), PrintResult::Printed,
         QStringLiteral("Meldung 27 (the title names no cover picture)"), 0},
        {"no cover file", QStringLiteral("cover/none.jpg"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/none.jpg") + " does not exist)", 0},
        {"not bmp, jpg or gif", picture(QStringLiteral("cover/a.png"), "PNG"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/a.png") + " is no BMP, JPEG or GIF file)", 0},
        {"a picture that cannot be loaded", QStringLiteral("cover/broken.jpg"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/broken.jpg") + " cannot be shown as a picture)", 0},
        {"too many pixels", QStringLiteral("cover/bomb.jpg"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/bomb.jpg") +
             " has 60000 x 60000 pixels, more than the 50 million a picture may have)",
         0},
        {"cut short", QStringLiteral("cover/cut.jpg"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/cut.jpg") + " is cut short: its picture ends before its last pixel)", 0},
        {"too large a file", QStringLiteral("cover/huge.jpg"), PrintResult::Printed,
         "Meldung 27 (" + at("cover/huge.jpg") +
             " is too large to be read: 64.0 MB, more than the 64 MB such a file may hold)",
         0},
        {"no printer", picture(QStringLiteral("cover/b.jpg"), "JPG"), PrintResult::NoPrinter,
         QStringLiteral("Meldung 33 (no printer was found)"), 1},
        {"the printer refuses", QStringLiteral("cover/b.jpg"), PrintResult::Failed,
         QStringLiteral("Meldung 19 (the printer did not take the job)"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        current(QStringLiteral("DVD"), c.cover);
        printer.answer = c.printer;
        // The call count is reset per case because printer is shared by the whole loop.
        printer.calls = 0;
        EXPECT_EQ(print(), c.status);
        EXPECT_EQ(printer.calls, c.calls);
        EXPECT_TRUE(printer.pages.isEmpty());
    }

    // An empty collection has no cover.
    window->session().DVDListe().ClearList();
    // With an empty list, title 0 is selected, and the message names the empty list instead of a
    // missing cover.
    window->session().selectTitle(0);
    printer.answer = PrintResult::Printed;
    EXPECT_EQ(print(), QStringLiteral("Meldung 27 (the list holds no title)"));
    EXPECT_TRUE(printer.pages.isEmpty());
}

TEST_F(CoverPrint, TheCommandClosesThePopUpsAndNoPrintsNothing)
{
    current(QStringLiteral("DVD"), picture(QStringLiteral("cover/c.jpg"), "JPG"));
    auto* popUp = window->findChild<ucPopUpMenu*>(QStringLiteral("ucCoverPopUp"));
    ASSERT_NE(popUp, nullptr);
    window->show();
    // The cover pop-up is open when the command runs; even a No answer leaves it closed
    // afterwards.
    window->DVDScreen().ShowCoverPopUp(5, 5);
    ASSERT_TRUE(popUp->isVisible());
    EXPECT_EQ(print(MsgAnswer::No), QString());
    EXPECT_FALSE(popUp->isVisible());
    EXPECT_EQ(printer.calls, 0);
}

} // namespace
