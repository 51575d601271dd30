#include "tests/mainwindow/frame/TitlePagesFixture.h"
#include "controls/ucOption.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "tests/support/ScriptedProgress.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <functional>
#include <map>

// Where the keyboard is after a page switch: in the first field of a page
// made for typing, else on the window itself; never on a control of a page
// that was hidden, which would still act on keys. And where Tab takes it.

namespace {

// The control that takes the keyboard after a switch to a page made for typing.
const std::map<Page, QString> kFirstField = {
    {Page::SeiteListen, QStringLiteral("FileDVDlist")},
    {Page::SeiteNotizen, QStringLiteral("ucTextNotizen")},
    {Page::SeiteMB, QStringLiteral("ucEntryMBFind")},
    {Page::SeiteImport, QStringLiteral("ucEntryImportFile")},
    {Page::SeiteSuche, QStringLiteral("ucEntrySuche")},
    {Page::SeiteDVDEntry, QStringLiteral("ucEntryTitel")},
    {Page::SeiteZusatztext, QStringLiteral("ucTextZusatztextBearbeitung")},
    {Page::SeiteDVDEdit, QStringLiteral("ucEntryTitel")},
    {Page::SeiteZusatztextStandard, QStringLiteral("ucTextZusatztextBearbeitung")},
    {Page::SeitePasswort, QStringLiteral("ucEntryPwOld")},
    // The zoom takes the keys that move and zoom the cover.
    {Page::SeiteZoom, QStringLiteral("ucZoom")},
};

QString firstFieldOf(Page page)
{
    const auto it = kFirstField.find(page);
    return it == kFirstField.end() ? QStringLiteral("window") : it->second;
}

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

    // Where the keyboard is, by the name of the page's control: an entry's or
    // a text's box by the control, an entry's small buttons by the control
    // and their caption ("ucEntryGenre1 <"), an option list by the list.
    QString keyboardAt() const
    {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return QStringLiteral("nothing");
        if (w == window.get())
            return QStringLiteral("window");
        QWidget* control = w;
        while (control->parentWidget() && control->parentWidget() != window->clientArea())
            control = control->parentWidget();
        auto* button = qobject_cast<QPushButton*>(w);
        if (control != w && button)
            return control->objectName() + u' ' + button->text();
        return control->objectName();
    }

    // Tab (or Shift+Tab) pressed once round the page from where the keyboard
    // is: the controls it reaches, in order.
    QStringList round(Qt::KeyboardModifiers mods = {})
    {
        QStringList names;
        for (int i = 0; i < 100; ++i) {
            key(Qt::Key_Tab, mods);
            const QString name = keyboardAt();
            if (!names.isEmpty() && name == names.front())
                break;
            names << name;
        }
        return names;
    }

    bool active = false;
};

TEST_F(PageFocusTest, EverySwitchBetweenTwoPagesPutsTheKeyboardInTheFirstFieldOrOnTheWindow)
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
            EXPECT_EQ(keyboardAt(), firstFieldOf(static_cast<Page>(to))) << from << " -> " << to;
            EXPECT_TRUE(QApplication::focusWidget()->isVisible()) << from << " -> " << to;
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
    EXPECT_EQ(child<ucText>("ucTextNotizen")->text(), QStringLiteral(" ")); // the notes took it

    // Filled behind the notes page, the view keeps its controls hidden.
    window->DVDScreen().btSkipvor_Click();
    EXPECT_EQ(window->session().AktuelleDVDNr(), 3);
    for (const char* name : {"btSkipvor", "btSkipzurueck", "ImAnzeige", "sw_zoom", "sw_regal"})
        EXPECT_FALSE(child(name)->isVisible()) << name;
    EXPECT_TRUE(child("ucTextNotizen")->isVisible());

    messages.expectMessage(MsgAnswer::No); // the blank is not kept
    window->ShowPage(Page::SeiteDVDScreen);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(child("ImAnzeige")->isVisible());
}

// Each way a user reaches a page: a page made for typing takes the keyboard
// in its first field, any other leaves it on the window; Back to the page
// does the same, and its close button leaves the keyboard on the window.
TEST_F(PageFocusTest, EveryWayToAPageForTypingPutsTheKeyboardInItsFirstField)
{
    ASSERT_TRUE(active);
    const auto item = [this](const char* name) {
        return [this, name] { window->menuAction(QString::fromLatin1(name))->trigger(); };
    };
    const auto shortcut = [this](Qt::Key k, Qt::KeyboardModifiers mods = {}) { return [=, this] { key(k, mods); }; };
    struct Way {
        const char* name;
        std::function<void()> go;
        Page page;
    };
    const Way ways[] = {
        {"F3", shortcut(Qt::Key_F3), Page::SeiteNotizen},
        {"Ctrl+S", shortcut(Qt::Key_S, Qt::ControlModifier), Page::SeiteSuche},
        {"Ctrl+H", shortcut(Qt::Key_H, Qt::ControlModifier), Page::SeiteDVDEntry},
        {"Ctrl+B", shortcut(Qt::Key_B, Qt::ControlModifier), Page::SeiteDVDEdit},
        {"Ctrl+Z", shortcut(Qt::Key_Z, Qt::ControlModifier), Page::SeiteZusatztext},
        {"long-text template", item("menue_einstellungenZusatzstandard"), Page::SeiteZusatztextStandard},
        {"mass change", item("menue_sammlungMehrfach"), Page::SeiteMB},
        {"import", item("menue_sammlungImport"), Page::SeiteImport},
        {"password", item("menue_einstellungenPasswort"), Page::SeitePasswort},
        {"list files", item("menue_sammlungAuswahl"), Page::SeiteListen},
        // Pages with nothing to type into.
        {"F2", shortcut(Qt::Key_F2), Page::SeiteStatistik},
        {"Ctrl+L", shortcut(Qt::Key_L, Qt::ControlModifier), Page::SeiteLoeschen},
        {"export", item("menue_sammlungExport"), Page::SeiteExport},
        {"settings", item("menue_einstellungenAllgemein"), Page::SeiteEinstellungen},
        {"top 30", item("menue_sammlungTop30Preis"), Page::SeiteTop30Preis},
        {"F1", shortcut(Qt::Key_F1), Page::SeiteHilfe},
        {"about", item("about"), Page::SeiteAbout},
    };
    for (const Way& way : ways) {
        window->ShowPage(Page::SeiteDVDScreen);
        QTest::mouseClick(child("btSkipvor"), Qt::LeftButton);
        way.go();
        ASSERT_EQ(window->AktuelleSeite(), way.page) << way.name;
        EXPECT_EQ(keyboardAt(), firstFieldOf(way.page)) << way.name;

        key(way.page == Page::SeiteStatistik ? Qt::Key_F1 : Qt::Key_F2);
        item("zurueck")();
        ASSERT_EQ(window->AktuelleSeite(), way.page) << way.name;
        EXPECT_EQ(keyboardAt(), firstFieldOf(way.page)) << way.name << ", back";

        click("btClose");
        EXPECT_EQ(keyboardAt(), QStringLiteral("window")) << way.name << ", closed";
    }
}

// Tab goes through each page as its controls stand, top to bottom and left
// to right (a column of the page before the one beside it), an option list
// before what acts on its choice, the close button last; Shift+Tab goes the
// same way back. On a page made for typing Tab starts at the first field,
// on any other at the window.
TEST_F(PageFocusTest, TabGoesThroughEachPageAsItsControlsStandAndShiftTabBack)
{
    ASSERT_TRUE(active);
    window->session().selectTitle(2);
    const auto withList = [](const QString& entry) {
        return QStringList{entry, entry + QStringLiteral(" <"), entry + QStringLiteral(" >")};
    };
    const auto withFile = [](const QString& entry) { return QStringList{entry, entry + QStringLiteral(" +")}; };
    QStringList entryRows = {QStringLiteral("ucEntryTitel"), QStringLiteral("ucEntryFormat"),
                             QStringLiteral("ucEntryBewertung")};
    for (int i = 1; i <= 3; ++i)
        entryRows << withList(QStringLiteral("ucEntryGenre%1").arg(i));
    entryRows << QStringList{QStringLiteral("ucEntryLandJahr"), QStringLiteral("ucEntryFSK"),
                             QStringLiteral("ucEntryDauer"), QStringLiteral("ucEntryPreis"),
                             QStringLiteral("ucEntrySonstiges")};
    entryRows << withList(QStringLiteral("ucEntryRegie"));
    for (int i = 1; i <= 5; ++i)
        entryRows << withList(QStringLiteral("ucEntrySchauspieler%1").arg(i));
    entryRows << QStringList{QStringLiteral("ucEntryBild"), QStringLiteral("ucEntryBild #"),
                             QStringLiteral("ucEntryBild +")}
              << withFile(QStringLiteral("ucEntryTrailer"));

    struct Row {
        Page page;
        QStringList order;
    };
    const Row rows[] = {
        {Page::SeiteDVDScreen, {"ImAnzeige", "btSkipzurueck", "lbPos", "btSkipvor"}},
        {Page::SeiteListen, {"FileDVDlist", "btDVDtake", "btDVDcreate", "btDVDcopy", "btDVDdelete", "btClose"}},
        {Page::SeiteStatistik, {"ucTextStatistik", "btClose"}},
        {Page::SeiteNotizen,
         {"ucTextNotizen", "btNotizenSpeichern", "ucEntryNotizsuche", "btNotizenSuche", "btClose"}},
        {Page::SeiteWexul, {"ListWexul", "btWexul", "btWexulAgain", "btClose"}},
        {Page::SeiteMB,
         {"ucOptionMBOrt", "ucOptionMBModus", "ucEntryMBFind", "ucEntryMBReplace", "btMB", "btClose"}},
        {Page::SeiteImport,
         QStringList{"btImpReset", "ListImpSpaltenOrder", "btImpOben", "btImpUnten", "btImpEntfernen",
                     "CheckImpFirstLine"}
             << withFile(QStringLiteral("ucEntryImportFile"))
             << QStringList{"ucEntryImpNewListName", "ucEntryImpAnzahl", "btImportieren", "btClose"}},
        {Page::SeiteExport,
         {"btExcelExport", "ucOptionExport", "btPDFerstellen", "ucEntryExpHtmlCaption", "ucEntryExpHtmlFont",
          "ucEntryExpHtmlBg", "ucEntryExpHtmlSite", "btHTMLexport", "btQuorExport", "btClose"}},
        {Page::SeiteSuche,
         {"ucEntrySuche", "ucOptionSuche", "btDVDjetztsuchen", "btNewSearch", "ListSuchen", "btClose"}},
        {Page::SeiteDVDEntry,
         QStringList{"btInternetImport", "btReset"} << entryRows
                                                     << QStringList{"btdvdjetzthinzufuegen", "btClose"}},
        {Page::SeiteLoeschen, {"ListLoeschen", "btdvdjetztloeschen", "btClose"}},
        {Page::SeiteZusatztext,
         {"ucTextZusatztextBearbeitung", "btZusatztextSpeichern", "btZusatztextLoeschen", "btClose"}},
        {Page::SeiteDVDEdit, entryRows + QStringList{"btDVDjetztBearbeiten", "btClose"}},
        {Page::SeiteEinstellungen,
         withFile(QStringLiteral("ucEntryEinstBG"))
             << QStringList{"btEinstColorFont", "btEinstColorBG", "btEinstColorEntryFont", "btEinstColorEntryBG",
                            "btEinstColorRating"}
             << withFile(QStringLiteral("ucEntryEinstSoundKlick"))
                                                    << withFile(QStringLiteral("ucEntryEinstSoundStart"))
                                                    << withFile(QStringLiteral("ucEntryEinstSoundHinweis"))
                                                    << QStringList{"FileDesign",
                                                                   "ucEntryEinstDesignName",
                                                                   "btDesignSpeichern",
                                                                   "btDesignLoeschen",
                                                                   "ucEntryEinstSprache",
                                                                   "ucEntryEinstBreite",
                                                                   "ucEntryEinstHoehe",
                                                                   "ucEntryEinstTrailerBreite",
                                                                   "ucEntryEinstTrailerHoehe",
                                                                   "ucEntryEinstRegalBreite",
                                                                   "ucEntryEinstRegalHoehe",
                                                                   "ucEntryEinstFeld",
                                                                   "ucEntryEinstWaehrung",
                                                                   "ucEntryEinstSWButtons",
                                                                   "ucEntryEinstStumm",
                                                                   "btEinstSpeichern",
                                                                   "btClose"}},
        {Page::SeiteZusatztextStandard, {"ucTextZusatztextBearbeitung", "btZusatztextSpeichern", "btClose"}},
        {Page::SeitePasswort, {"ucEntryPwOld", "ucEntryPwNew", "ucEntryPwNew2", "btPwChange", "btPwDelete", "btClose"}},
        {Page::SeiteHilfe, {"WebBrowser", "btClose"}},
        {Page::SeiteAbout, {"btClose"}},
        {Page::SeiteTop30Bewertung, {"ucBarStatistik", "btClose"}},
        {Page::SeiteTop30Preis, {"ucBarStatistik", "btClose"}},
    };
    for (const Row& row : rows) {
        const int page = static_cast<int>(row.page);
        window->ShowPage(row.page);
        const QString start = keyboardAt();
        ASSERT_EQ(start, firstFieldOf(row.page)) << page;

        QStringList forward = round();
        // From a first field the round ends where it started.
        if (start != QLatin1String("window")) {
            ASSERT_EQ(forward.back(), start) << page;
            std::rotate(forward.begin(), forward.end() - 1, forward.end());
            std::rotate(forward.begin(), std::find(forward.begin(), forward.end(), row.order.front()),
                        forward.end());
        }
        EXPECT_EQ(forward.join(u',').toStdString(), row.order.join(u',').toStdString()) << page;

        QStringList backward = round(Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        std::rotate(backward.begin(), std::find(backward.begin(), backward.end(), row.order.front()),
                    backward.end());
        EXPECT_EQ(backward.join(u',').toStdString(), row.order.join(u',').toStdString()) << page << ", back";
    }

    // The position entry opened on the title view stands between the skip buttons.
    window->ShowPage(Page::SeiteDVDScreen);
    QTest::mouseClick(child("lbPos"), Qt::LeftButton);
    ASSERT_EQ(keyboardAt(), QStringLiteral("ucEntryPosJump"));
    EXPECT_EQ(round().join(u',').toStdString(), "btPosJump,btSkipvor,ImAnzeige,btSkipzurueck,lbPos,ucEntryPosJump");
}

// Typed after F3, a text goes into the notes; Tab leaves them for the next
// control, whose Space neither closes the page nor writes into the notes;
// Ctrl+Tab writes a tab.
TEST_F(PageFocusTest, TabLeavesTheNotesAndCtrlTabWritesATabIntoThem)
{
    ASSERT_TRUE(active);
    key(Qt::Key_F3);
    auto* notes = child<ucText>("ucTextNotizen");
    keys("Hello");
    EXPECT_EQ(notes->text(), QStringLiteral("Hello"));

    key(Qt::Key_Tab);
    keys(" notes");
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteNotizen);
    EXPECT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->text(), QStringLiteral("Hello"));
    EXPECT_EQ(keyboardAt(), QStringLiteral("btNotizenSpeichern"));
    // Its Space saved them.
    EXPECT_EQ(status(), msg(1));
    EXPECT_FALSE(notes->Changed());

    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(keyboardAt(), QStringLiteral("ucTextNotizen"));
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Tab, Qt::ControlModifier);
    keys("notes");
    EXPECT_EQ(notes->text(), QStringLiteral("Hello\tnotes"));
    EXPECT_EQ(keyboardAt(), QStringLiteral("ucTextNotizen"));
}

// A place chosen with the arrows, then Tab and Space: the mode list takes
// them, the page stays, and the change uses the place chosen.
TEST_F(PageFocusTest, APlaceChosenWithTheArrowsKeepsThePageOnTabAndSpace)
{
    ASSERT_TRUE(active);
    window->menuAction(QStringLiteral("menue_sammlungMehrfach"))->trigger();
    ASSERT_EQ(keyboardAt(), QStringLiteral("ucEntryMBFind"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(keyboardAt(), QStringLiteral("ucOptionMBOrt"));
    for (int i = 1; i < 8; ++i)
        key(Qt::Key_Down);
    auto* place = child<ucOption>("ucOptionMBOrt");
    EXPECT_EQ(place->Selected(), 8);

    key(Qt::Key_Tab);
    EXPECT_EQ(keyboardAt(), QStringLiteral("ucOptionMBModus"));
    key(Qt::Key_Space);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteMB);
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(place->Selected(), 8);
    EXPECT_EQ(child<ucOption>("ucOptionMBModus")->Selected(), 1);

    // Back on the page later, Tab enters each list at its chosen option.
    key(Qt::Key_F2);
    window->menuAction(QStringLiteral("menue_sammlungMehrfach"))->trigger();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(place->option(7)));
}

} // namespace

// Alt alone takes the keyboard to the menu bar, as on the desktops the
// program comes from; the arrows and Enter then reach every menu item.
TEST_F(PageFocusTest, AltReachesTheMenusWithoutAMouse)
{
    ASSERT_TRUE(active);
    key(Qt::Key_Alt);
    // "Aktuelle DVD", "Sammlung", "DVD": the search is the first item of the third.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("dvd"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteSuche);
    EXPECT_EQ(keyboardAt(), QStringLiteral("ucEntrySuche"));

    // Alt pressed again and Escape leave the keyboard where it was.
    key(Qt::Key_Alt);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteSuche);
    EXPECT_EQ(keyboardAt(), QStringLiteral("ucEntrySuche"));
}
