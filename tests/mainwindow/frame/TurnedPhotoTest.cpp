/*
 * Checks that a JPEG stored 60 x 40 with EXIF orientation 6 is drawn and printed at its upright
 * size of 40 x 60 wherever the program shows a cover picture. Before each test the fixture writes
 * the picture, a language table, the settings and a one-row list into the test folder. The first
 * test calls start() and then goes through the pages, the entry page's preview, full screen and
 * the printer in that order. The second test checks the splash, the window background and the
 * shelf background.
 */
#include "tests/mainwindow/frame/StartupFixture.h"

#include "controls/PictureBox.h"
#include "controls/ucEntry.h"
#include "controls/ucZoom.h"
#include "mainwindow/frame/Preview.h"
#include "mainwindow/frame/frmFullScreen.h"
#include "mainwindow/frame/frmSplash.h"
#include "platform/RandomSource.h"
#include "shelf/Regal.h"
#include "shelf/ShelfCanvas.h"
#include "tests/support/FixedScreen.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RecordingPrinter.h"
#include "tests/support/SparseFile.h"

#include <QAction>
#include <QPushButton>

namespace {

// A phone photo stored 60 x 40 with the EXIF turn 6: it stands 40 x 60.
const QSize kStored(60, 40);
const QSize kUpright(40, 60);

class TurnedPhoto : public StartupTest {
protected:
    TurnedPhoto()
    {
        folder.write(QStringLiteral("cover/phone.jpg"), PictureFiles::jpegWithOrientation(kStored, 6));
        folder.writeLanguageTable("english-shelf.ass", "Regal", "Shelf");
        writeSettings(QStringLiteral("lists/l.adl"));
        writeList({{"Harbour", "DVD", 3, 0, 0, "cover/phone.jpg"}});
    }

    // Returns the picture size that the zoom control reports. It returns an empty QSize when there
    // is no control, so the caller's size check fails instead of dereferencing null.
    QSize zoomed(const ucZoom* zoom)
    {
        EXPECT_NE(zoom->zoomControl(), nullptr);
        if (!zoom->zoomControl())
            return {};
        return {zoom->zoomControl()->getPictureWidth(), zoom->zoomControl()->getPictureHeight()};
    }

    FixedScreen screen;
    // The fixed seed of 7 gives the same random sequence on every run.
    MersenneRandomSource random{7};
    Random::Scoped randomScope{random};
};

TEST_F(TurnedPhoto, StandsUprightOnEveryViewAndOnPaper)
{
    start();
    // Clears the status bar so that the final status() check sees only what the steps below leave
    // there.
    window->Statusleiste()->setText(QString());

    // Page 1.
    EXPECT_EQ(child<QLabel>("ImAnzeige")->pixmap().size(), kUpright);
    // Page 2.
    window->ShowPage(Page::SeiteZoom);
    EXPECT_EQ(zoomed(child<ucZoom>("ucZoom")), kUpright);
    // The entry page's preview, asked by its button.
    window->ShowPage(Page::SeiteDVDEntry);
    auto* bild = child<ucEntry>("ucEntryBild");
    // Points the entry at the full path of the stored picture, so the preview button has a file to
    // show.
    bild->setValue(folder.file(QStringLiteral("cover/phone.jpg")));
    QTest::mouseClick(bild->findChild<QPushButton*>(QStringLiteral("btPreview")), Qt::LeftButton);
    auto* preview = window->findChild<Preview*>(QStringLiteral("Preview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(zoomed(preview->ucZoom1()), kUpright);
    // Full screen, by a double click on the cover.
    window->ShowPage(Page::SeiteDVDScreen);
    QTest::mouseDClick(child("ImAnzeige"), Qt::LeftButton);
    EXPECT_TRUE(window->FullScreen().isVisible());
    EXPECT_EQ(window->FullScreen().imPic()->pixmap().size(), kUpright);
    // On paper.
    RecordingPrinter printer;
    ScriptedMessages boxes;
    // The print command asks one question before it prints, and the script answers it Yes.
    boxes.expectMessage(MsgAnswer::Yes);
    window->menuAction(QStringLiteral("menue_dvdCoverDrucken"))->trigger();
    ASSERT_EQ(printer.pages.size(), 1);
    EXPECT_EQ(printer.pages[0].picture.size(), kUpright);
    // The top left corner of the stored picture is the top right of the upright one.
    EXPECT_GT(printer.pages[0].picture.pixelColor(kUpright.width() - 1, 0).red(), 200);
    EXPECT_EQ(status(), QString());
}

TEST_F(TurnedPhoto, StandsUprightAsTheShelfsAndTheWindowsBackgroundAndOnTheSplash)
{
    // The shelf file names the turned photo as its first line.
    folder.writeLines(QStringLiteral("shelves/l.arf"), {"cover/phone.jpg", "0", "0", "100"});
    // Both files hold the turned JPEG bytes even though their names end in .bmp.
    folder.write(QStringLiteral("bg.bmp"), PictureFiles::jpegWithOrientation(kStored, 6));
    folder.write(QStringLiteral("Wexul.bmp"), PictureFiles::jpegWithOrientation(kStored, 6));
    // The splash is built on the main window and is loaded only by the explicit Form_Load call.
    frmSplash splash(*window);
    splash.Form_Load();
    EXPECT_EQ(splash.findChild<PictureBox*>(QStringLiteral("Picture1"))->picture().size(), kUpright);
    EXPECT_EQ(child<QLabel>("BGImage")->pixmap().size(), kUpright);

    // Opening the shelf view from the menu is what creates RegalWindow.
    window->menuAction(QStringLiteral("menue_ansichtRegal"))->trigger();
    ASSERT_NE(window->RegalWindow(), nullptr);
    EXPECT_EQ(window->RegalWindow()->canvas()->background().size(), kUpright);
}

} // namespace
