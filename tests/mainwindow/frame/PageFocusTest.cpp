#include "tests/mainwindow/frame/TitlePagesFixture.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "tests/support/ScriptedProgress.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <functional>

// Where the keyboard is after a page switch: on the window itself, never on
// a control of a page that was hidden, which would still act on keys.

namespace {

class PageFocusTest : public TitlePagesTest {
protected:
    PageFocusTest()
    {
        useCollection({title("Alien"), title("Brazil"), title("Casablanca"), title("Dune")});
        window->ShowPage(Page::SeiteDVDScreen);
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get());
    }

    // Keys as the window system delivers them: shortcuts first, then the
    // control with the keyboard.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window->windowHandle(), k, mods); }
    void keys(const char* text)
    {
        for (; *text; ++text)
            QTest::keyClick(window->windowHandle(), *text);
    }

    // The last control of the shown page that Tab reaches: its action button
    // on most pages. Null when the page has none.
    QWidget* lastControl() const
    {
        QWidget* last = nullptr;
        for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
            if (window->clientArea()->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && w->objectName() != QLatin1String("btClose"))
                last = w;
        return last;
    }

    int count() const { return window->session().DVDListe().getListSize(); }

    bool active = false;
};

TEST_F(PageFocusTest, EverySwitchBetweenTwoPagesLeavesTheKeyboardOnTheWindow)
{
    ASSERT_TRUE(active);
    window->session().selectTitle(2);
    int withControls = 0;
    for (int from = 1; from <= 23; ++from) {
        for (int to = 1; to <= 23; ++to) {
            window->ShowPage(static_cast<Page>(from));
            QWidget* control = lastControl();
            if (control) {
                control->setFocus(Qt::MouseFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), control) << from;
                withControls += to == 1;
            }
            window->ShowPage(static_cast<Page>(to));
            ASSERT_EQ(window->AktuelleSeite(), static_cast<Page>(to));
            EXPECT_EQ(QApplication::focusWidget(), window.get())
                << from << " -> " << to << ": " << QApplication::focusWidget()->objectName().toStdString();
            // Tab goes on from there to a control of the page on screen.
            key(Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            EXPECT_TRUE(next == window.get() || next->isVisible())
                << from << " -> " << to << ": " << next->objectName().toStdString();
        }
    }
    // Only the about page has nothing that takes the keyboard.
    EXPECT_EQ(withControls, 22);
}

// Each way the program switches pages, from a page whose control has the keyboard.
TEST_F(PageFocusTest, EveryWayOfSwitchingLeavesTheKeyboardOnTheWindow)
{
    ASSERT_TRUE(active);
    struct Way {
        const char* name;
        Page from;
        const char* control; // given the keyboard first
        std::function<void()> go;
        const char* shown; // a control of the page switched to
    };
    const Way ways[] = {
        {"menu key", Page::SeiteSuche, "btNewSearch", [this] { key(Qt::Key_F2); }, "ucTextStatistik"},
        {"back", Page::SeiteNotizen, "btNotizenSpeichern", [this] { window->zurueck_Click(); }, "lbPos"},
        {"close button", Page::SeiteLoeschen, "btdvdjetztloeschen", [this] { click("btClose"); }, "lbPos"},
        {"shelf's title", Page::SeiteEinstellungen, "btEinstSpeichern",
         [this] { window->DVDScreenAufrufen(3); }, "lbPos"},
        {"jump by name", Page::SeiteListen, "btDVDdelete", [this] { window->JumpToDVD(QStringLiteral("Dune"), true); },
         "lbPos"},
        {"position jump", Page::SeiteDVDScreen, "btSkipvor",
         [this] {
             QTest::mouseClick(child("lbPos"), Qt::LeftButton);
             keys("3");
             key(Qt::Key_Return);
         },
         "lbPos"},
    };
    for (const Way& way : ways) {
        window->session().selectTitle(2);
        window->ShowPage(Page::SeiteDVDScreen);
        window->ShowPage(way.from);
        child(way.control)->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), child(way.control)) << way.name;
        way.go();
        EXPECT_TRUE(child(way.shown)->isVisible()) << way.name;
        EXPECT_EQ(QApplication::focusWidget(), window.get())
            << way.name << ": " << QApplication::focusWidget()->objectName().toStdString();
        const int current = window->session().AktuelleDVDNr();
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        EXPECT_EQ(window->session().AktuelleDVDNr(), current) << way.name;
        EXPECT_TRUE(child(way.shown)->isVisible()) << way.name;
    }
    EXPECT_EQ(window->session().AktuelleDVDNr(), 3);
}

TEST_F(PageFocusTest, SpaceAndEnterAfterAddingATitleWithTheMouseAddNothingMore)
{
    ASSERT_TRUE(active);
    RecordingHttp http;
    ScriptedProgress progress;
    window->session().setServerUrl(QStringLiteral("http://127.0.0.1:9"));
    window->ShowPage(Page::SeiteDVDEntry);
    UserInput::type(child<ucEntry>("ucEntryTitel"), QStringLiteral("Zardoz"));
    UserInput::type(child<ucEntry>("ucEntryBild"), QStringLiteral("cover/c.bmp"));
    auto* add = child<QPushButton>("btdvdjetzthinzufuegen");
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    ASSERT_EQ(count(), 5);
    ASSERT_EQ(http.requests.size(), 1);

    key(Qt::Key_Space);
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(TestTitles::namesIn(window->session().Options().DvdListpath()).size(), 5);
    EXPECT_EQ(http.requests.size(), 1);
    EXPECT_EQ(child<QLabel>("lbPos")->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(window->session().AktuelleDVDNr(), 5);
    EXPECT_EQ(QApplication::focusWidget(), window.get());
}

TEST_F(PageFocusTest, TypingAndShortcutsAfterASwitchNeverReachTheHiddenPage)
{
    ASSERT_TRUE(active);
    key(Qt::Key_F3);
    ASSERT_EQ(window->AktuelleSeite(), Page::SeiteNotizen);
    auto* search = child<ucEntry>("ucEntryNotizsuche");
    QTest::mouseClick(search->findChild<QLineEdit*>(QStringLiteral("text")), Qt::LeftButton);
    keys("Alien");
    EXPECT_EQ(search->value(), QStringLiteral("Alien"));
    click("btNotizenSpeichern");
    QTest::mouseClick(search->findChild<QLineEdit*>(QStringLiteral("text")), Qt::LeftButton);

    key(Qt::Key_F2);
    ASSERT_EQ(window->AktuelleSeite(), Page::SeiteStatistik);
    keys("xyz");
    key(Qt::Key_Backspace);
    EXPECT_EQ(search->value(), QStringLiteral("Alien"));
    // Ctrl+Z is the menu's long-text editor, not the hidden entry's undo.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteZusatztext);
    EXPECT_EQ(search->value(), QStringLiteral("Alien"));
}

TEST_F(PageFocusTest, TheHiddenTitleViewNeitherMovesOnKeysNorShowsItsControls)
{
    ASSERT_TRUE(active);
    auto* next = child<QPushButton>("btSkipvor");
    auto* back = child<QPushButton>("btSkipzurueck");
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(window->session().AktuelleDVDNr(), 2);
    ASSERT_EQ(QApplication::focusWidget(), next);

    key(Qt::Key_F3);
    key(Qt::Key_Space);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 2);

    // Filled behind the notes page, the view keeps its controls hidden.
    window->DVDScreen().btSkipvor_Click();
    EXPECT_EQ(window->session().AktuelleDVDNr(), 3);
    for (const char* name : {"btSkipvor", "btSkipzurueck", "ImAnzeige", "sw_zoom", "sw_regal"})
        EXPECT_FALSE(child(name)->isVisible()) << name;
    EXPECT_TRUE(child("ucTextNotizen")->isVisible());

    window->ShowPage(Page::SeiteDVDScreen);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(child("ImAnzeige")->isVisible());
}

} // namespace
