/*
 * Checks the full-screen cover window and the screen saver built on it. OpenFullscreen sizes the
 * window to the FixedScreen size, fits the cover to the full screen width at a height set by the
 * title's format, and centres it vertically. A picture it cannot use keeps the old picture and
 * geometry and sets message 27 with the cause. The saver, started from the menu, shows a cover
 * drawn with ScriptedRandom and draws again each time TimerSchoner fires; a click on the picture
 * stops the timer and hides the window.
 */
#include "tests/mainwindow/frame/StartupFixture.h"

#include "mainwindow/frame/frmFullScreen.h"
#include "tests/support/FixedScreen.h"
#include "tests/support/ScriptedRandom.h"

#include <QTimer>

namespace {

class FullScreenTest : public StartupTest {
protected:
    frmFullScreen& full() { return window->FullScreen(); }
    QLabel* pic() { return full().imPic(); }
    // The covers of the saver's titles differ in width so the shown one can be told.
    void writeSaverList()
    {
        // Each cover has a different width (10, 20, 30), so shownCoverWidth tells which title is
        // on screen.
        writeSettings(QStringLiteral("lists/l.adl"));
        makePicture(QStringLiteral("cover/1.jpg"), 10, 15, "JPG");
        makePicture(QStringLiteral("cover/2.jpg"), 20, 15, "JPG");
        makePicture(QStringLiteral("cover/3.jpg"), 30, 15, "JPG");
        writeList({{"Alpha", "DVD", 3, 0, 0, "cover/1.jpg"},
                   {"Beta", "BluRay", 3, 0, 0, "cover/2.jpg"},
                   {"Gamma", "HD-DVD", 3, 0, 0, "cover/3.jpg"}});
    }
    int shownCoverWidth() { return pic()->pixmap().width(); }

    FixedScreen screen;
};

TEST_F(FullScreenTest, CoverFillsTheScreenWidthAtTheHeightOfItsFormat)
{
    const QString path = makePicture(QStringLiteral("cover/c.jpg"), 60, 90, "JPG");
    // screen, format, expected picture geometry (pixels)
    const std::tuple<QSize, const char*, QRect> cases[] = {
        {{1024, 768}, "DVD", {0, 43, 1024, 682}},
        {{1024, 768}, "BluRay", {0, 128, 1024, 512}},
        {{1024, 768}, "VHS", {0, 43, 1024, 682}},
        {{1024, 768}, "VCD", {0, 128, 1024, 512}},
        {{1024, 768}, "dvd", {0, 43, 1024, 682}}, // any other text: the rule of "DVD"
        {{1800, 1000}, "HD-DVD", {0, 0, 1800, 1000}},  // exactly the screen's height
        {{1000, 600}, "DVD", {0, 0, 1000, 600}},       // taller than the screen: stretched
        {{3840, 2160}, "BluRay", {0, 120, 3840, 1920}}, // wider than 16-bit twips allow
        {{3840, 2160}, "DVD", {0, 0, 3840, 2160}},
    };
    // For example, DVD at 1024 wide gets 682 high at (768 - 682) / 2 = 43. At 1000 x 600 the same
    // rule would need about 666, more than 600, so the picture fills the screen. At 3840 x 2160,
    // BluRay's 1920 sits at (2160 - 1920) / 2 = 120.
    for (const auto& [size, format, rect] : cases) {
        screen.screen = size;
        ASSERT_TRUE(full().OpenFullscreen(path, QString::fromLatin1(format))) << format;
        EXPECT_EQ(full().geometry(), QRect(QPoint(0, 0), size)) << format;
        EXPECT_EQ(pic()->geometry(), rect) << format << " " << size.width();
    }
}

TEST_F(FullScreenTest, AMissingOrUndecodablePictureIsReportedAndTheWindowKeepsItsPicture)
{
    writeSettings(QStringLiteral("lists/none.adl"));
    start();
    const QString good = makePicture(QStringLiteral("cover/c.jpg"), 60, 90, "JPG");
    // A good picture is opened first so every failure below can be compared against a known
    // geometry and a 60 x 90 pixmap.
    ASSERT_TRUE(full().OpenFullscreen(good, QStringLiteral("DVD")));
    const QRect before = pic()->geometry();
    const QString broken = folder.write(QStringLiteral("cover/broken.jpg"), "not a picture");
    const QString text = folder.write(QStringLiteral("cover/c.txt"), "text");
    const QString missing = folder.file(QStringLiteral("cover/missing.jpg"));
    const std::pair<QString, QString> cases[] = {
        {broken, broken + " cannot be shown as a picture"},
        {text, text + " is no BMP, JPEG or GIF file"},
        {missing, missing + " does not exist"},
        {QString(), QStringLiteral("the title names no cover picture")},
    };
    for (const auto& [path, cause] : cases) {
        window->Statusleiste()->setText(QString());
        // The screen size differs from the good open, yet the picture's geometry must stay as it
        // was: a failed open does not lay the picture out anew.
        screen.screen = QSize(640, 480);
        EXPECT_FALSE(full().OpenFullscreen(path, QStringLiteral("BluRay"))) << path.toStdString();
        EXPECT_EQ(status(), "Meldung 27 (" + cause + ")") << path.toStdString();
        EXPECT_EQ(pic()->geometry(), before) << path.toStdString();
        EXPECT_EQ(pic()->pixmap().size(), QSize(60, 90));
    }
}

TEST_F(FullScreenTest, DoubleClickOnTheCoverShowsItFullScreenUntilClicked)
{
    writeSaverList();
    start();
    // A double click on the cover opens the current title, Alpha, with its 10-wide cover, and does
    // not start the saver timer.
    QTest::mouseDClick(child("ImAnzeige"), Qt::LeftButton);
    ASSERT_TRUE(full().isVisible());
    EXPECT_EQ(shownCoverWidth(), 10);
    EXPECT_EQ(pic()->geometry(), QRect(0, 43, 1024, 682));
    EXPECT_FALSE(window->TimerSchoner()->isActive());

    QTest::mouseClick(pic(), Qt::LeftButton);
    EXPECT_FALSE(full().isVisible());
    EXPECT_FALSE(window->TimerSchoner()->isActive());

    // A cover deleted since the title was shown: message 27 and no window.
    QFile::remove(folder.file(QStringLiteral("cover/1.jpg")));
    // The cover file is looked up again at each opening, so a file removed after the title was
    // shown is reported.
    window->ShowCoverVollbild();
    EXPECT_EQ(status(), "Meldung 27 (" + folder.file(QStringLiteral("cover/1.jpg")) + " does not exist)");
    EXPECT_FALSE(full().isVisible());
}

TEST_F(FullScreenTest, SaverShowsARandomCoverEveryFiveSecondsUntilThePictureIsClicked)
{
    writeSaverList();
    // These values pick titles 2, 3 and 1 in turn: 0.999 x 3 = 2.997 gives 2 + 1 = 3, and 0.0
    // gives 1.
    ScriptedRandom random{0.5, 0.999, 0.0};
    start();
    window->menue_sammlungSchoner_Click();
    QTimer* timer = window->TimerSchoner();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);
    ASSERT_TRUE(full().isVisible());
    EXPECT_EQ(shownCoverWidth(), 20); // Int(0.5 x 3) + 1 = title 2
    EXPECT_EQ(pic()->geometry(), QRect(0, 128, 1024, 512));

    // The timer slot is called directly, so each draw happens at once without waiting five
    // seconds.
    window->TimerSchoner_Timer();
    EXPECT_EQ(shownCoverWidth(), 30);
    window->TimerSchoner_Timer();
    EXPECT_EQ(shownCoverWidth(), 10);

    // A title whose cover has gone: message 27, the last picture stays, the saver goes on.
    QFile::remove(folder.file(QStringLiteral("cover/1.jpg")));
    window->TimerSchoner_Timer();
    EXPECT_EQ(status(), "Meldung 27 (" + folder.file(QStringLiteral("cover/1.jpg")) + " does not exist)");
    EXPECT_EQ(shownCoverWidth(), 10);
    // A missing cover does not stop the saver: the timer stays active for the next draw.
    EXPECT_TRUE(timer->isActive());

    QTest::mouseClick(pic(), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(full().isVisible());
}

TEST_F(FullScreenTest, SaverNeedsATitleAndEndsWhenTheCollectionEmpties)
{
    writeSettings(QStringLiteral("lists/none.adl"));
    // With no titles, the saver neither starts its timer nor creates the full-screen window at
    // all.
    ScriptedRandom random{0.0};
    start();
    window->menue_sammlungSchoner_Click();
    EXPECT_FALSE(window->TimerSchoner()->isActive());
    EXPECT_EQ(window->findChild<frmFullScreen*>(), nullptr);

    makePicture(QStringLiteral("cover/a.jpg"), 6, 9, "JPG");
    window->session().DVDListe().AddDVD(title({"Alpha", "DVD", 3, 0, 0, "cover/a.jpg"}));
    window->menue_sammlungSchoner_Click();
    ASSERT_TRUE(window->TimerSchoner()->isActive());
    // The collection is emptied while the saver runs, so its next tick finds no title and ends the
    // saver.
    window->session().DVDListe().ClearList();
    window->TimerSchoner_Timer();
    EXPECT_FALSE(window->TimerSchoner()->isActive());
    EXPECT_FALSE(full().isVisible());
}

} // namespace
