#include "tests/mainwindow/frame/StartupFixture.h"

#include "platform/RandomSource.h"
#include "session/Session.h"
#include "shelf/Regal.h"
#include "shelf/ShelfCanvas.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The main window started on a list of three titles, each with its spine on
// the shelf, the language files naming their lines.
class ShelfInWindow : public StartupTest {
protected:
    ShelfInWindow()
    {
        folder.writeLanguageTable("english-shelf.ass", "Regal", "Shelf");
        writeSettings(QStringLiteral("lists/l.adl"));
        writeList({{"A Winter for Foxes"}, {"Brazil"}, {"Casablanca"}});
        makePicture(QStringLiteral("shelf.gif"), 20, 10, "BMP");
        folder.writeLines(QStringLiteral("shelves/l.arf"),
                          {"shelf.gif", "3", "0", "100", "A Winter for Foxes", "0#0#7#100", "Brazil", "10#0#7#100",
                           "Casablanca", "20#0#7#100"});
        start();
    }

    Regal* openView()
    {
        window->menuAction(QStringLiteral("menue_ansichtRegal"))->trigger();
        Regal* regal = window->RegalWindow();
        EXPECT_NE(regal, nullptr);
        EXPECT_TRUE(regal && regal->isVisible());
        return regal;
    }
    void clickSpine(Regal* regal, int i)
    {
        ShelfCanvas* canvas = regal->canvas();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->movieRect(i).center());
    }
    void addTitle(const QString& name)
    {
        clsDatentraeger d;
        d.SetFilmname(name);
        window->session().changeCollection([&](clsDatentraegerList& list) { list.AddSortedDVD(d); });
    }

    MersenneRandomSource random{7};
    Random::Scoped randomScope{random};
};

TEST_F(ShelfInWindow, ASpineShowsItsOwnTitleAfterATitleWasAddedBeforeIt)
{
    Regal* regal = openView();
    addTitle(QStringLiteral("A 000"));
    clickSpine(regal, 1);
    EXPECT_FALSE(regal->isVisible());
    EXPECT_EQ(filmname(), QStringLiteral("A Winter for Foxes"));
    EXPECT_EQ(window->session().AktuelleDVDNr(), 2);

    // A title deleted while the view is open jumps nowhere and says so.
    regal = openView();
    window->session().changeCollection([](clsDatentraegerList& list) { list.RemoveDVD(3); }); // Brazil
    clickSpine(regal, 2);
    EXPECT_TRUE(regal->isVisible());
    EXPECT_EQ(status(), QStringLiteral("Meldung 33"));
    EXPECT_EQ(filmname(), QStringLiteral("A Winter for Foxes"));
}

// The notes page with unsaved text: a spine's click asks before the view
// hides, and Cancel leaves the notes, the title and the view as they were.
// The view takes the keyboard on the current title's spine; the arrows move
// its frame from spine to spine, and Enter or Space picks the framed one as
// a click does.
TEST_F(ShelfInWindow, TheKeyboardPicksASpineInTheView)
{
    for (const Qt::Key pick : {Qt::Key_Return, Qt::Key_Space}) {
        window->session().selectTitle(2);
        Regal* regal = openView();
        ASSERT_TRUE(QTest::qWaitForWindowActive(regal));
        ShelfCanvas* canvas = regal->canvas();
        EXPECT_EQ(regal->focusWidget(), canvas);
        EXPECT_TRUE(regal->testAttribute(Qt::WA_KeyboardFocusChange));
        EXPECT_EQ(canvas->keySpine(), 2);
        QTest::keyClick(canvas, Qt::Key_Right);
        QTest::keyClick(canvas, Qt::Key_Right); // past the last spine it stays
        EXPECT_EQ(canvas->keySpine(), 3);
        QTest::keyClick(canvas, Qt::Key_Up);
        QTest::keyClick(canvas, Qt::Key_Home);
        EXPECT_EQ(canvas->keySpine(), 1);
        QTest::keyClick(canvas, pick);
        EXPECT_FALSE(regal->isVisible());
        EXPECT_EQ(filmname(), QStringLiteral("A Winter for Foxes"));
    }
    // In the editor the keys leave the spines alone.
    window->menuAction(QStringLiteral("menue_sammlungRegal"))->trigger();
    Regal* regal = window->RegalWindow();
    ASSERT_TRUE(regal && regal->isVisible());
    EXPECT_FALSE(regal->canvas()->keyboardPicking());
}

TEST_F(ShelfInWindow, ASpineAsksAboutUnsavedNotesBeforeTheViewHides)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    window->ShowPage(Page::SeiteNotizen);
    auto* box = child<ucText>("ucTextNotizen")->findChild<QPlainTextEdit*>(QStringLiteral("TextBox"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("neu"));
    const QString typed = box->toPlainText();
    Regal* regal = openView();
    const QRect framed = regal->canvas()->blinkshape();

    ScriptedMessages boxes;
    boxes.expectMessage(MsgAnswer::Cancel);
    clickSpine(regal, 3);
    EXPECT_EQ(boxes.shown, QStringList{"Box 14"});
    EXPECT_EQ(boxes.buttons, std::vector<MsgButtons>{MsgButtons::YesNoCancel});
    EXPECT_TRUE(regal->isVisible());
    EXPECT_TRUE(regal->Timer()->isActive());
    EXPECT_TRUE(regal->canvas()->isDrawn());
    EXPECT_EQ(regal->canvas()->blinkshape(), framed);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteNotizen);
    EXPECT_EQ(box->toPlainText(), typed);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 1);
    EXPECT_FALSE(window->menuAction(QStringLiteral("menue_ansichtRegal"))->isEnabled());

    // Yes saves the notes, then the title is shown and the view hides.
    boxes.expectMessage(MsgAnswer::Yes);
    clickSpine(regal, 3);
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\nneu\r\n"));
    EXPECT_FALSE(regal->isVisible());
    EXPECT_FALSE(regal->Timer()->isActive());
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(filmname(), QStringLiteral("Casablanca"));
    // The switch counts as one: Back leads to the notes again.
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_EQ(window->VorherigeSeite(), Page::SeiteNotizen);
}

TEST_F(ShelfInWindow, AnOpenShelfWindowTakesTheCaptionOfANewLanguageAtOnce)
{
    Regal* regal = openView();
    EXPECT_EQ(regal->windowTitle(), QStringLiteral("Stil 2"));

    // The settings saved in the other language.
    window->session().Options().setLanguage(1);
    window->applyLanguageAndDesign();
    EXPECT_EQ(regal->windowTitle(), QStringLiteral("Style 2"));

    // Hidden by a spine's click, and opened again, it keeps the new one.
    clickSpine(regal, 2);
    ASSERT_FALSE(regal->isVisible());
    window->session().Options().setLanguage(0);
    window->applyLanguageAndDesign();
    EXPECT_EQ(regal->windowTitle(), QStringLiteral("Stil 2"));
    EXPECT_EQ(openView()->windowTitle(), QStringLiteral("Stil 2"));
}

} // namespace
