/*
 * Checks the main window frame through the FrameTest fixture: the page history behind the back
 * command, the menu items with their shortcuts and pages, the status line with its timer and alert
 * sound, which sound files play, captions and colours from language and design, backgrounds that
 * fail to load, the title-view layout at several sizes, and the settings, collection and
 * favourites files. Each test drives the window through its public slots, such as ShowPage,
 * zurueck_Click, SetAllSizes and StatusMsg. It then reads the results back through object-name
 * lookups, the session, and the fixture's recorders (sounds.played, opener.urls,
 * ScriptedMessages). Tests that look at captions, colours or the status line call
 * SetLanguageAndDesign first, because those come from it.
 */
#include "tests/mainwindow/frame/FrameFixture.h"

#include "controls/ColorHelper.h"
#include "controls/MenuLetters.h"
#include "controls/ucEntry.h"
#include "controls/ucPopUpMenu.h"
#include "controls/ucRating.h"
#include "controls/ucText.h"
#include "controls/ucTitle.h"
#include "platform/RuntimeError.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Builds a collection entry that carries only a film name, enough to tell titles apart in the
// collection.
clsDatentraeger named(const char* name)
{
    clsDatentraeger d;
    d.SetFilmname(QString::fromUtf8(name));
    return d;
}

// Finds a descendant widget by object name and type. A missing widget is recorded as a non-fatal
// failure naming it, and null is returned, so callers that dereference the result take its
// existence for granted.
template <class T = QWidget>
T* child(const MainWindow& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Back swaps the current and previous page. Trace: Listen then Statistik, back gives Listen, back
// again gives Statistik. Showing the page already current makes previous equal current, so back
// then changes nothing.
TEST_F(FrameTest, BackTogglesBetweenTheLastTwoPages)
{
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    window->zurueck_Click(); // right after start-up: nothing
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_EQ(window->VorherigeSeite(), Page::SeiteDVDScreen);

    window->ShowPage(Page::SeiteListen);
    window->ShowPage(Page::SeiteStatistik);
    window->zurueck_Click();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteListen);
    window->zurueck_Click();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteStatistik);

    window->ShowPage(Page::SeiteStatistik); // the same page twice: back then does nothing
    window->zurueck_Click();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteStatistik);

    // The page value is stored without a range check, and the page left behind becomes the
    // previous one.
    window->ShowPage(static_cast<Page>(99)); // stored all the same
    EXPECT_EQ(window->AktuelleSeite(), static_cast<Page>(99));
    EXPECT_EQ(window->VorherigeSeite(), Page::SeiteStatistik);

    window->ShowPage(Page::SeiteHilfe);
    // The close box returns to the title view and keeps the closed page as the previous one.
    window->btClose_Click();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_EQ(window->VorherigeSeite(), Page::SeiteHilfe);
}

// Shows pages 1 to 23 in turn after a full layout. Once a service address is set, the online
// search page prompts once for its search text, and the scripted box answers that prompt with
// empty text.
TEST_F(FrameTest, EveryPageCanBeShownAndTheTitleViewComesBack)
{
    window->SetLanguageAndDesign();
    window->SetAllSizes(800, 600);
    window->show();
    // The online search page asks for its text at once, once a service address is set.
    window->session().setServerUrl(QStringLiteral("http://127.0.0.1:9"));
    ScriptedMessages boxes;
    boxes.expectInput(QString());
    for (int page = 1; page <= 23; ++page) {
        window->ShowPage(static_cast<Page>(page));
        EXPECT_EQ(window->AktuelleSeite(), static_cast<Page>(page));
    }
    // Help and the title view exclude each other: showing one hides the other's widgets.
    auto* help = child(*window, "WebBrowser");
    window->ShowPage(Page::SeiteHilfe);
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(child(*window, "ucTextGenre")->isVisible());
    window->ShowPage(Page::SeiteDVDScreen);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(child(*window, "ucTextGenre")->isVisible());
    EXPECT_TRUE(child(*window, "lbPos")->isVisible());
}

// One menu item: its object name, the shortcut it must carry (an empty sequence for none), and the
// page that triggering it must open.
struct MenuCase {
    const char* item;
    QKeySequence shortcut;
    int page; // 0: not a page item
};

// Each item is checked for its shortcut, and each page item is triggered and must land on its
// page.
TEST_F(FrameTest, MenuItemsHaveTheirShortcutsAndPages)
{
    const MenuCase cases[] = {
        {"menue_sonstigesHilfe", Qt::Key_F1, 19},
        {"menue_sammlungStatistik", Qt::Key_F2, 5},
        {"menue_sammlungNotizen", Qt::Key_F3, 6},
        {"menue_sammlungRegal", Qt::Key_F4, 0},
        {"menue_ansichtZoom", Qt::Key_F5, 2},
        {"menue_ansichtZusatzinfos", Qt::Key_F6, 3},
        {"menue_ansichtTrailer", Qt::Key_F7, 0},
        {"menue_ansichtRegal", Qt::Key_F8, 0},
        {"menue_dvdSuchen", QKeySequence(Qt::CTRL | Qt::Key_S), 11},
        {"menue_dvdHinzufuegen", QKeySequence(Qt::CTRL | Qt::Key_H), 12},
        {"menue_dvdBearbeiten", QKeySequence(Qt::CTRL | Qt::Key_B), 15},
        {"menue_dvdZusatzinfosbearbeiten", QKeySequence(Qt::CTRL | Qt::Key_Z), 14},
        {"menue_dvdLoeschen", QKeySequence(Qt::CTRL | Qt::Key_L), 13},
        {"aktuelledvd", {}, 1},
        {"menue_sammlungAuswahl", {}, 4},
        {"menue_sammlungTop30Bewertung", {}, 21},
        {"menue_sammlungTop30Spieldauer", {}, 22},
        {"menue_sammlungTop30Preis", {}, 23},
        {"menue_sammlungMehrfach", {}, 8},
        {"menue_sammlungImport", {}, 9},
        {"menue_sammlungExport", {}, 10},
        {"menue_einstellungenAllgemein", {}, 16},
        {"menue_einstellungenZusatzstandard", {}, 17},
        {"menue_einstellungenPasswort", {}, 18},
        {"about", {}, 20},
    };
    // With a title current, so that the title view leaves its items enabled.
    window->session().DVDListe().AddDVD(named("Brazil"));
    // Selects the one title just added, so the title-view items stay enabled and their triggers
    // reach their pages.
    window->session().selectTitle(1);
    for (const MenuCase& c : cases) {
        QAction* a = window->menuAction(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(a->shortcut(), c.shortcut) << c.item;
        if (c.page) {
            a->trigger();
            EXPECT_EQ(window->AktuelleSeite(), static_cast<Page>(c.page)) << c.item;
        }
    }
    // The games item is visible but disabled.
    EXPECT_TRUE(window->menuAction(QStringLiteral("admintools"))->isVisible());
    EXPECT_TRUE(window->menuAction(QStringLiteral("menue_spieleVideothek"))->isVisible());
    EXPECT_FALSE(window->menuAction(QStringLiteral("menue_spieleVideothek"))->isEnabled());
}

// Real key events reach the menu shortcuts only while the window is active, so the test waits for
// activation before pressing keys.
TEST_F(FrameTest, ShortcutKeysReachTheirItemsUntilTheMenuIsDisabled)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteStatistik);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteSuche);

    // Disabling the "dvd" menu disables its actions. Ctrl+L then leaves the search page as it is;
    // once re-enabled, the same key opens the delete page.
    window->setMenuEnabled(QStringLiteral("dvd"), false);
    EXPECT_FALSE(window->menuAction(QStringLiteral("menue_dvdLoeschen"))->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteSuche);
    window->setMenuEnabled(QStringLiteral("dvd"), true);
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteLoeschen);
}

// StatusMsg(n, suffix) writes "Meldung n" with the suffix joined directly, shows the line and
// starts a 5000 ms timer. The alert sound plays only after Options().setSound(1).
TEST_F(FrameTest, StatusLineShowsTheMessageForFiveSecondsWithTheAlertSound)
{
    window->SetLanguageAndDesign();
    const QString alert = folder.write(QStringLiteral("sounds/alert.wav"), "RIFF");
    window->session().Options().setSoundAlert(alert);
    ucText* line = window->Statusleiste();

    window->StatusMsg(7, QStringLiteral("x.adl"));
    EXPECT_EQ(line->text(), QStringLiteral("Meldung 7x.adl")); // the suffix follows directly
    EXPECT_FALSE(line->isHidden());
    EXPECT_TRUE(window->StatusTimer()->isActive());
    EXPECT_EQ(window->StatusTimer()->interval(), 5000);
    EXPECT_TRUE(sounds.played.isEmpty()); // sounds are off

    window->session().Options().setSound(1);
    window->StatusMsg(8);
    EXPECT_EQ(line->text(), QStringLiteral("Meldung 8"));
    EXPECT_EQ(sounds.played, QStringList{alert});

    // Calling the timer's slot directly hides and empties the line and stops the timer, without a
    // real five-second wait.
    window->StatusTimer_Timer(); // what the timer runs after 5000 ms
    EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(line->text(), QString());
    EXPECT_FALSE(window->StatusTimer()->isActive());
}

// A cause of megabytes is shown cut short, on the line and in its tool tip;
// its beginning and its end stay.
TEST_F(FrameTest, AStatusMessageOfMegabytesIsShownCutShort)
{
    window->SetLanguageAndDesign();
    ucText* line = window->Statusleiste();
    // Roughly two million characters between "start " and " end", so both ends can be checked
    // after cutting.
    const QString cause = QStringLiteral("start ") + QString(2 * 1024 * 1024, u'a') + QStringLiteral(" end");
    window->StatusMsg(19, QStringLiteral(" (") + cause + u')');
    const QString shown = line->text();
    // The shown text keeps at most 401 characters, with its head and tail joined by an ellipsis
    // (U+2026). The tool tips of the line's child widgets also stay under 1000 characters.
    EXPECT_LE(shown.size(), 401);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Meldung 19 (start aaa"))) << shown.left(40).toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("aaa end)"))) << shown.right(40).toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    for (const QWidget* w : line->findChildren<QWidget*>())
        EXPECT_LT(w->toolTip().size(), 1000) << w->metaObject()->className();
    // A character beyond 16 bits is never cut in two, at either end.
    const QString clef = QStringLiteral("\U0001D11E");
    // "Meldung 19" takes 10 UTF-16 units, so the 189 x's end at unit 199. The test expects the
    // ellipsis right after them and a whole clef after it: neither cut may split a pair.
    window->StatusMsg(19, QString(189, u'x') + clef.repeated(300) + u'y');
    const QString cut = line->text();
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);
    EXPECT_TRUE(cut.contains(QString(189, u'x') + QChar(0x2026) + clef)) << cut.left(220).toStdString();
}

// Only existing files ending in wav or mid play, in either letter case ("b.MID" plays). An mp3
// file, a sound kind outside the enum, a missing file and an empty path play nothing, and the
// played list keeps call order.
TEST_F(FrameTest, OnlyExistingMidOrWavFilesOfTheRightKindPlay)
{
    window->session().Options().setSound(1);
    const QString wav = folder.write(QStringLiteral("a.wav"), "x");
    const QString mid = folder.write(QStringLiteral("b.MID"), "x");
    const QString mp3 = folder.write(QStringLiteral("c.mp3"), "x");
    window->session().Options().setSoundClick(wav);
    window->session().Options().setSoundStart(mid);
    window->session().Options().setSoundAlert(mp3);
    window->PlaySound(SoundKind::Click);
    window->PlaySound(SoundKind::Start);
    window->PlaySound(SoundKind::Alert); // mp3 is not a sound here
    window->PlaySound(static_cast<SoundKind>(4));
    window->session().Options().setSoundClick(folder.file(QStringLiteral("missing.wav")));
    window->PlaySound(SoundKind::Click);
    window->session().Options().setSoundClick(QString());
    window->PlaySound(SoundKind::Click);
    EXPECT_EQ(sounds.played, (QStringList{wav, mid}));
}

// giveBackground supplies a readable background, so no status message is shown. Captions come from
// the fixture's language texts, which read "Stil N" in language 0. Colours are compared as
// integers.
TEST_F(FrameTest, LanguageAndDesignReachCaptionsColoursAndMenus)
{
    giveBackground();
    window->SetLanguageAndDesign();
    EXPECT_TRUE(window->Statusleiste()->isHidden()); // the background was found

    EXPECT_EQ(child<ucText>(*window, "ucTextGenre")->Caption(), QStringLiteral("Stil 14"));
    EXPECT_EQ(child<ucText>(*window, "ucTextSchauspieler5")->Caption(), QStringLiteral("Stil 11"));
    EXPECT_EQ(child<ucText>(*window, "ucTextSonstiges")->Caption(), QStringLiteral("Extras"));
    EXPECT_EQ(child<ucText>(*window, "ucTextGenre")->fontcolor(), 0x000000FF);
    EXPECT_EQ(child<ucText>(*window, "ucTextGenre")->EntryFontColor(), 0x0000FF00);
    EXPECT_EQ(child<ucRating>(*window, "ucRating")->StarColor(), 0x0000FFFF);
    EXPECT_EQ(child<ucRating>(*window, "ucRating")->MarginY(), 3);
    EXPECT_EQ(child<ucTitle>(*window, "ucFilmname")->backColor(), 0x00FF0000);
    // The position entry, made when first opened, takes the design it missed.
    EXPECT_EQ(window->findChild<ucEntry*>(QStringLiteral("ucEntryPosJump")), nullptr);
    emit child<ucPopUpMenu>(*window, "ucSkipBarPopUp")->element1Clicked();
    EXPECT_EQ(child<ucEntry>(*window, "ucEntryPosJump")->MaxCharacters(), 4);
    EXPECT_EQ(child<ucEntry>(*window, "ucEntryPosJump")->Caption(), QStringLiteral("Stil 78"));
    EXPECT_EQ(child<ucEntry>(*window, "ucEntryPosJump")->EntryFontColor(), 0x0000FF00);
    EXPECT_EQ(child<QPushButton>(*window, "btPosJump")->text(), QStringLiteral("Stil 80"));
    EXPECT_EQ(child<QLabel>(*window, "lbPos")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window->Statusleiste()->Caption(), QStringLiteral("Stil 79"));

    // MenuLetters::plain strips the accelerator marks from a menu text before comparing it.
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("aktuelledvd"))->text()), QStringLiteral("Stil 113"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_sammlungStatistik"))->text()),
              QStringLiteral("Stil 46"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_dvdCoverDrucken"))->text()),
              QStringLiteral("Stil 178"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("zurueck"))->text()), QStringLiteral("| Stil 83"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_spieleQuiz"))->text()), QStringLiteral("Quiz"));
    EXPECT_EQ(window->RegalCaption(), QStringLiteral("Stil 2"));

    // Saving the settings in the other language redoes every caption.
    window->session().Options().setLanguage(1);
    window->session().Options().setOwnLabelCaption(QStringLiteral("Misc"));
    window->SetLanguageAndDesign();
    EXPECT_EQ(child<ucText>(*window, "ucTextGenre")->Caption(), QStringLiteral("Style 14"));
    EXPECT_EQ(child<ucText>(*window, "ucTextSonstiges")->Caption(), QStringLiteral("Misc"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("zurueck"))->text()), QStringLiteral("| Style 83"));
    EXPECT_EQ(window->RegalCaption(), QStringLiteral("Style 2"));
    EXPECT_EQ(child<ucEntry>(*window, "ucEntryPosJump")->Caption(), QStringLiteral("Style 78"));
    EXPECT_EQ(child<QPushButton>(*window, "btPosJump")->text(), QStringLiteral("Style 80"));
}

// A background that cannot be loaded keeps the previous pixmap unchanged. Message 27 names the
// path and the cause, which differs for a file that is not a picture and a file that does not
// exist.
TEST_F(FrameTest, ABackgroundThatCannotBeShownKeepsTheOldOneWithMessage27)
{
    giveBackground();
    window->SetLanguageAndDesign();
    const QImage before = window->BGImage()->pixmap().toImage();
    ASSERT_FALSE(before.isNull());

    folder.write(QStringLiteral("broken.jpg"), "not a picture");
    window->session().Options().setBGpath(folder.file(QStringLiteral("broken.jpg")));
    window->SetLanguageAndDesign();
    EXPECT_EQ(window->Statusleiste()->text(),
              "Meldung 27 (" + folder.file(QStringLiteral("broken.jpg")) + " cannot be shown as a picture)");
    EXPECT_EQ(window->BGImage()->pixmap().toImage(), before);

    window->session().Options().setBGpath(folder.file(QStringLiteral("missing.bmp")));
    window->SetLanguageAndDesign();
    EXPECT_EQ(window->Statusleiste()->text(), "Meldung 27 (" + folder.file(QStringLiteral("missing.bmp")) + " does not exist)");
    EXPECT_EQ(window->BGImage()->pixmap().toImage(), before);
}

// Geometry of a named widget, relative to its parent.
QRect geometryOf(const MainWindow& w, const char* name) { return child(w, name)->geometry(); }

// At 800x600, the status line starts at 525 and the position row sits at 500 with height 25. The
// skip buttons are 30 wide at x 10 and 760, and the label spans the 720 pixels between them.
// Two-column fields are (800 - 2*10 margin - 20 gap) / 2 = 380 wide, at x 10 and 410.
TEST_F(FrameTest, TitleViewGeometryAt800By600)
{
    window->SetLanguageAndDesign();
    window->SetAllSizes(800, 600);
    const QRect status = window->Statusleiste()->geometry();
    EXPECT_EQ(status.top(), 525);
    EXPECT_EQ(status.left(), 0);
    EXPECT_EQ(status.width(), 800);
    EXPECT_EQ(geometryOf(*window, "lbPos"), QRect(40, 500, 720, 25));
    EXPECT_EQ(geometryOf(*window, "btSkipzurueck"), QRect(10, 500, 30, 25));
    EXPECT_EQ(geometryOf(*window, "btSkipvor"), QRect(760, 500, 30, 25));
    EXPECT_EQ(geometryOf(*window, "ucTextLandJahr").left(), 10);
    EXPECT_EQ(geometryOf(*window, "ucTextLandJahr").width(), 380);
    EXPECT_EQ(geometryOf(*window, "ucTextSchauspieler1").left(), 410);
    EXPECT_EQ(geometryOf(*window, "ucTextSchauspieler1").width(), 380);
    EXPECT_EQ(geometryOf(*window, "ucTextGenre").left(), 10);
    EXPECT_EQ(geometryOf(*window, "ucTextGenre").width(), 780);
    const QRect rating = geometryOf(*window, "ucRating");
    const QRect title = geometryOf(*window, "ucFilmname");
    EXPECT_EQ(rating.top(), 10);
    EXPECT_EQ(title.top(), 10);
    // The title sits 5 pixels right of the rating and fills the width up to the right margin: 800
    // - 20 - rating - 5.
    EXPECT_EQ(title.left(), 10 + rating.width() + 5);
    EXPECT_EQ(title.width(), 800 - 20 - rating.width() - 5);
    // Each row of two fields shares its top; the cover ends 15 above the position row.
    EXPECT_EQ(geometryOf(*window, "ucTextRegie").top(), geometryOf(*window, "ucTextSchauspieler5").top());
    const QRect cover = geometryOf(*window, "ImAnzeige");
    // The cover ends at 525 - 25 - 15 = 485: 15 pixels above the position row, which is itself
    // above the status line.
    EXPECT_EQ(cover.top() + cover.height(), 525 - 25 - 15);
    EXPECT_EQ(geometryOf(*window, "sw_zoom").bottom(), cover.bottom());
    // The jump entry and its button, made after the layout, are centred as a
    // pair on the position row, and follow a later layout.
    emit child<ucPopUpMenu>(*window, "ucSkipBarPopUp")->element1Clicked();
    // The pair's centring is checked at two widths, so the layout must move the lazily made entry
    // each time. For width w and button width b, the entry starts at (w - 250 - b) / 2.
    for (const int width : {800, 700}) {
        window->SetAllSizes(width, 600);
        const QRect jump = geometryOf(*window, "ucEntryPosJump");
        const QRect jumpButton = geometryOf(*window, "btPosJump");
        EXPECT_EQ(jump.width(), 250);
        EXPECT_EQ(jumpButton.left(), jump.left() + 250);
        EXPECT_EQ(jump.left(), (width - (250 + jumpButton.width())) / 2);
        EXPECT_EQ(jump.top(), 500);
        EXPECT_EQ(jumpButton.top(), 500);
        EXPECT_EQ(jump.height(), 25);
        EXPECT_EQ(jumpButton.height(), 25);
    }
    window->SetAllSizes(800, 600);

    // Help and about rows, on pages made after the layout.
    window->ShowPage(Page::SeiteHilfe);
    window->ShowPage(Page::SeiteAbout);
    // The help browser keeps a 30-pixel margin: 800 - 60 = 740 wide and 480 tall. The second about
    // label starts 20 pixels below the first.
    EXPECT_EQ(geometryOf(*window, "WebBrowser"), QRect(30, 30, 740, 480));
    EXPECT_EQ(geometryOf(*window, "lbAbout1").topLeft(), QPoint(30, 200));
    EXPECT_EQ(geometryOf(*window, "lbAbout2").top(), 200 + geometryOf(*window, "lbAbout1").height() + 20);

    // The same size twice gives the same geometry.
    const QRect before = geometryOf(*window, "ucTextSonstiges");
    window->SetAllSizes(800, 600);
    EXPECT_EQ(geometryOf(*window, "ucTextSonstiges"), before);
}

// Tiny, zero, negative and very large sizes must lay out without throwing and without any negative
// width or height.
TEST_F(FrameTest, ATinyOrHugeWindowIsLaidOutWithoutFailing)
{
    window->SetLanguageAndDesign();
    window->ShowPage(Page::SeiteHilfe);
    window->ShowPage(Page::SeiteAbout);
    for (const QSize size : {QSize(120, 90), QSize(0, 0), QSize(-50, -20), QSize(40000, 40000)}) {
        EXPECT_NO_THROW(window->SetAllSizes(size.width(), size.height())) << size.width();
        for (const char* name : {"ucTextGenre", "lbPos", "ImAnzeige", "ucFilmname", "WebBrowser", "lbAbout1"}) {
            EXPECT_GE(geometryOf(*window, name).width(), 0) << name;
            EXPECT_GE(geometryOf(*window, name).height(), 0) << name;
        }
    }
    // At 120x90 the cover's height is clamped to 0.
    window->SetAllSizes(120, 90); // no room left for the cover
    EXPECT_EQ(geometryOf(*window, "ImAnzeige").height(), 0);
}

TEST_F(FrameTest, SettingsAndPasswordFilesAreReadAndWritten)
{
    // Fifteen lines, with spaces around the numbers and backslashes in the paths. The reads below
    // show the numbers trimmed and the paths resolved inside the folder with forward slashes.
    folder.writeLines(QStringLiteral("settings.aef"),
                      {" 1 ", "lists\\a.adl", "notes.txt", "designs\\d.asd", " 800 ", " 600 ", " 320 ", " 240 ",
                       " 640 ", " 480 ", "DVD", "Extras", "EUR", " 1 ", " 0 "});
    window->session().LoadEinstellungen();
    EXPECT_EQ(window->session().Options().Language(), 1);
    EXPECT_EQ(window->session().Options().FormWidth(), 800);
    EXPECT_EQ(window->session().Options().DvdListpath(), folder.file(QStringLiteral("lists/a.adl")));
    window->session().Options().setFormWidth(1024);
    window->session().SaveEinstellungen();
    // A separate options object reads the saved file back, showing the changed width was written.
    clsOptions back;
    back.Load(folder.file(QStringLiteral("settings.aef")));
    EXPECT_EQ(back.FormWidth(), 1024);

    // Without a password file, the password reads as empty text.
    window->session().LoadPassword(); // no file: no password
    EXPECT_EQ(window->session().PasswordFunctions().GetPassword(), QString());
}

TEST_F(FrameTest, NeighbouringWindowsAnswerWithTheirMessages)
{
    window->SetLanguageAndDesign();
    window->session().Options().setDvdListpath(folder.file(QStringLiteral("lists/a.adl")));

    // Each game item answers with message 20.
    window->menuAction(QStringLiteral("menue_spieleQuiz"))->trigger();
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 20"));
    window->Statusleiste()->setText(QString());
    window->menuAction(QStringLiteral("menue_spieleHangman"))->trigger();
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 20"));

    // The shelf view gives message 32 while no shelf file exists. Once a shelf file is there, it
    // gives 31, because the list file it reads is still missing.
    window->menuAction(QStringLiteral("menue_ansichtRegal"))->trigger();
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 32"));
    folder.write(QStringLiteral("shelves/a.arf"), "shelf.gif\r\n0\r\n0\r\n100\r\n");
    window->menuAction(QStringLiteral("menue_ansichtRegal"))->trigger();
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 31")); // the list file itself is missing

    window->menuAction(QStringLiteral("menue_internetFavoritenLoeschen"))->trigger();
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 33"));

    // The update item opens, through the fixture's opener, an address built from the service
    // address with language and version parameters.
    window->session().setServerUrl(QStringLiteral("http://example.invalid"));
    window->menuAction(QStringLiteral("menue_internetUpdate"))->trigger();
    EXPECT_EQ(opener.urls,
              QStringList{"http://example.invalid/update.php?lang=0&versmajor=4&versminor=2&versrevision=0"});

    ScriptedMessages boxes;
    // The cover-print question, box 25 with title box 26, is answered Yes. The print then stops
    // with message 27, because the list is empty.
    boxes.expectMessage(MsgAnswer::Yes);
    window->menuAction(QStringLiteral("menue_dvdCoverDrucken"))->trigger();
    EXPECT_EQ(boxes.shown, QStringList{"Box 25"});
    EXPECT_EQ(boxes.titles, QStringList{"Box 26"});
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 27 (the list holds no title)"));
}

TEST_F(FrameTest, FavouritesMenuListsTheStoredFavouritesAndTheAddEntry)
{
    // Each favourites line is "name#address". Items are labelled "k: name", the next free item
    // shows the add entry, and later items are hidden.
    folder.writeLines(QStringLiteral("favorites.txt"), {"Films#http://a.invalid", "News#http://b.invalid"});
    window->SetLanguageAndDesign();
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_internetFavoriten1"))->text()), QStringLiteral("1: Films"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_internetFavoriten2"))->text()), QStringLiteral("2: News"));
    EXPECT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("menue_internetFavoriten3"))->text()), QStringLiteral("(Stil 82)"));
    EXPECT_TRUE(window->menuAction(QStringLiteral("menue_internetFavoriten3"))->isVisible());
    EXPECT_FALSE(window->menuAction(QStringLiteral("menue_internetFavoriten4"))->isVisible());
    window->menuAction(QStringLiteral("menue_internetFavoriten2"))->trigger();
    EXPECT_EQ(opener.urls, QStringList{"http://b.invalid"});
}

// Five favourites check that each numbered item opens the address of its own line, in order.
TEST_F(FrameTest, EachFavouriteItemOpensItsOwnFavourite)
{
    QStringList lines, urls;
    for (int k = 1; k <= 5; ++k) {
        urls << QStringLiteral("http://%1.invalid").arg(k);
        lines << QStringLiteral("F%1#").arg(k) + urls.back();
    }
    folder.writeLines(QStringLiteral("favorites.txt"), lines);
    window->SetLanguageAndDesign();
    for (int k = 1; k <= 5; ++k)
        window->menuAction(QStringLiteral("menue_internetFavoriten%1").arg(k))->trigger();
    EXPECT_EQ(opener.urls, urls);
}

} // namespace

namespace {


// The list holds "Alien" twice, at positions 1 and 3. A loose match ignores case and takes the
// first hit: "alien" gives 1, "ALIENS" gives 2. An empty name lands on title 1. Each hit opens the
// title view.
TEST_F(FrameTest, JumpToDVDFindsTheFirstMatchInCollectionOrder)
{
    window->SetLanguageAndDesign();
    for (const char* n : {"Alien", "Aliens", "Alien"})
        window->session().DVDListe().AddDVD(named(n));
    const std::tuple<const char*, bool, int> cases[] = {
        {"alien", false, 1}, {"ALIENS", false, 2}, {"Alien", true, 1}, {"", false, 1},
    };
    for (const auto& [name, exact, pos] : cases) {
        // Resets the selection and leaves the title view before each jump, so every case must both
        // select and switch the page itself.
        window->session().selectTitle(0);
        window->ShowPage(Page::SeiteListen);
        window->JumpToDVD(QString::fromUtf8(name), exact);
        EXPECT_EQ(window->session().AktuelleDVDNr(), pos) << name;
        EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen) << name;
    }
    window->ShowPage(Page::SeiteListen);
    // An exact match counts case, so "aliens" finds nothing. The result is message 33, with the
    // page and the selection (title 1 from the last case) unchanged.
    window->JumpToDVD(QStringLiteral("aliens"), true); // case counts
    EXPECT_EQ(window->Statusleiste()->text(), QStringLiteral("Meldung 33"));
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteListen);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 1);
}

TEST_F(FrameTest, TheCollectionIsSavedAndLoadedThroughTheSettingsPath)
{
    window->session().Options().setDvdListpath(folder.file(QStringLiteral("lists/c.adl")));
    // An empty collection still writes a header with a count of 0.
    window->session().SaveDVDList(); // an empty collection still writes its file
    EXPECT_EQ(folder.read(QStringLiteral("lists/c.adl")), QByteArray("LIST VERSION#0\r\nCOUNT#0\r\n"));
    window->session().DVDListe().AddDVD(named("Brazil"));
    window->session().SaveDVDList();
    window->session().DVDListe().ClearList();
    window->session().LoadDVDList();
    EXPECT_EQ(window->session().DVDListe().getListSize(), 1);
    window->session().Options().setDvdListpath(folder.file(QStringLiteral("lists/none.adl")));
    // Loading from a path with no file throws RuntimeError instead of leaving the list empty.
    EXPECT_THROW(window->session().LoadDVDList(), RuntimeError);
}

} // namespace
