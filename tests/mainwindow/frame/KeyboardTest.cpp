#include "tests/mainwindow/frame/TitlePagesFixture.h"

#include "controls/MenuLetters.h"
#include "controls/ucEntry.h"
#include "controls/ucZoom.h"
#include "mainwindow/frame/PageDVDScreen.h"
#include "mainwindow/frame/frmFullScreen.h"
#include "mainwindow/settingspages/ColorLabel.h"
#include "tests/support/ScriptedColorDialogs.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>

#include <functional>
#include <tuple>

// The habits a desktop user brings to the keyboard: menus by Alt and a
// letter, Enter on a button and in a search field, fields typed over when
// taken again, list boxes stepped from their first item, and everything the
// mouse reaches reached by keys.

namespace {

class KeyboardTest : public TitlePagesTest {
protected:
    KeyboardTest()
    {
        useCollection({title("Alien"), title("Ashes"), title("Brazil"), title("Casablanca"), title("Dune")});
        window->ShowPage(Page::SeiteDVDScreen);
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get());
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window->windowHandle(), k, mods); }
    void keys(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    bool active = false;
};

// While a message shows, the status line lies over no control of any page.
TEST_F(KeyboardTest, TheStatusLineLiesOverNoControlOfAnyPage)
{
    ASSERT_TRUE(active);
    for (const QSize size : {QSize(700, 666), QSize(1024, 768)}) {
        window->SetAllSizes(size.width(), size.height());
        for (int page = 1; page <= 23; ++page) {
            window->ShowPage(static_cast<Page>(page));
            window->StatusMsg(1);
            const QRect line = window->Statusleiste()->geometry();
            for (QWidget* w : window->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!w->isVisible() || w == window->Statusleiste() || w == window->BGImage())
                    continue;
                EXPECT_FALSE(w->geometry().intersects(line))
                    << page << " " << w->objectName().toStdString() << " at " << size.width();
            }
        }
    }
}

// The letter a menu caption marks, as Alt and the letter reach it.
Qt::Key letterKey(const QAction* action)
{
    const QString text = action->text();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&' && text.at(i + 1) != u'&')
            return static_cast<Qt::Key>(text.at(i + 1).toUpper().unicode());
        if (text.at(i) == u'&')
            ++i;
    }
    return Qt::Key_unknown;
}

// In both languages of the test's language files, whose captions all begin
// alike ("Stil 113", "Stil 112", ...): Alt and each menu's letter open that
// menu, the letters are unique within each menu, and a letter alone picks
// an item of the open menu.
TEST_F(KeyboardTest, AltAndALetterOpenEachMenuAndALetterPicksAnItemInBothLanguages)
{
    ASSERT_TRUE(active);
    for (const std::uint8_t language : {std::uint8_t{0}, std::uint8_t{1}}) {
        window->session().Options().setLanguage(language);
        window->SetLanguageAndDesign();
        const QString word = language == 0 ? QStringLiteral("Stil") : QStringLiteral("Style");
        ASSERT_EQ(MenuLetters::plain(window->menuAction(QStringLiteral("sammlung"))->text()), word + " 112");

        QList<QMenu*> menus;
        for (QAction* entry : window->menuBar()->actions()) {
            if (!entry->isVisible())
                continue;
            ASSERT_NE(letterKey(entry), Qt::Key_unknown) << entry->text().toStdString();
            if (entry->menu())
                menus << entry->menu();
        }
        // Every menu, nested ones too, has a letter for each item, none twice.
        for (qsizetype m = 0; m < menus.size(); ++m) {
            QSet<Qt::Key> letters;
            for (QAction* item : menus[m]->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const Qt::Key letter = letterKey(item);
                EXPECT_NE(letter, Qt::Key_unknown) << item->text().toStdString();
                EXPECT_FALSE(letters.contains(letter)) << item->text().toStdString();
                letters.insert(letter);
                if (item->menu())
                    menus << item->menu();
            }
        }

        for (QAction* entry : window->menuBar()->actions()) {
            QMenu* menu = entry->menu();
            if (!menu || !entry->isVisible() || !entry->isEnabled())
                continue;
            key(letterKey(entry), Qt::AltModifier);
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << entry->text().toStdString();
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            if (QApplication::activePopupWidget() == nullptr)
                key(Qt::Key_Escape); // the bar's own highlight
        }

        // Alt and the DVD menu's letter, then the search's letter: the search page.
        const struct {
            const char* menu;
            const char* item;
            Page page;
        } picks[] = {
            {"dvd", "menue_dvdSuchen", Page::SeiteSuche},
            {"sammlung", "menue_sammlungStatistik", Page::SeiteStatistik},
            {"einstellungen", "menue_einstellungenPasswort", Page::SeitePasswort},
        };
        for (const auto& pick : picks) {
            window->ShowPage(Page::SeiteDVDScreen);
            key(letterKey(window->menuAction(QString::fromLatin1(pick.menu))), Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr) << pick.menu;
            QTest::keyClick(popup, letterKey(window->menuAction(QString::fromLatin1(pick.item))));
            EXPECT_EQ(window->AktuelleSeite(), pick.page) << pick.item;
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << pick.item;
        }
        // The back item of the bar acts at once.
        key(letterKey(window->menuAction(QStringLiteral("zurueck"))), Qt::AltModifier);
        EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    }
}

TEST_F(KeyboardTest, EnterInTheSearchFieldSearchesAsTheButtonDoes)
{
    ASSERT_TRUE(active);
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(window->AktuelleSeite(), Page::SeiteSuche);
    keys(QStringLiteral("Ash"));
    key(Qt::Key_Return);
    EXPECT_EQ(child<ucText>("ucTextSuchergebnisse")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<ucText>("ucFilter")->text().right(5), QStringLiteral("[Ash]"));
    // The keypad's Enter too, and the keyboard stays in the field.
    child<QPushButton>("btNewSearch")->click();
    UserInput::put(child<ucEntry>("ucEntrySuche"), QStringLiteral("z"));
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(child<ucText>("ucTextSuchergebnisse")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<ucText>("ucFilter")->text().right(3), QStringLiteral("[z]"));
    EXPECT_TRUE(child("ucEntrySuche")->isAncestorOf(QApplication::focusWidget()));
}

// Enter on a button reached with Tab does what Space does.
TEST_F(KeyboardTest, EnterOnAFocusedButtonDoesWhatSpaceDoes)
{
    ASSERT_TRUE(active);
    const struct {
        const char* name;
        Page page;
        const char* button;
        std::function<bool()> done;
    } cases[] = {
        {"next title", Page::SeiteDVDScreen, "btSkipvor", [this] { return window->session().AktuelleDVDNr() == 2; }},
        {"notes saved", Page::SeiteNotizen, "btNotizenSpeichern", [this] { return status() == msg(1); }},
        {"new search", Page::SeiteSuche, "btNewSearch", [this] { return child<ucText>("ucFilter")->text().isEmpty(); }},
        {"close", Page::SeiteStatistik, "btClose", [this] { return window->AktuelleSeite() == Page::SeiteDVDScreen; }},
    };
    for (const auto& c : cases) {
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            window->session().selectTitle(1);
            window->ShowPage(c.page);
            if (c.page == Page::SeiteSuche) {
                keys(QStringLiteral("x"));
                key(Qt::Key_Return);
                ASSERT_FALSE(c.done()) << c.name;
            }
            window->StatusTimer_Timer();
            QWidget* button = child(c.button);
            for (int i = 0; i < 60 && QApplication::focusWidget() != button; ++i)
                key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), button) << c.name;
            ASSERT_FALSE(c.done()) << c.name;
            key(enter, enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(c.done()) << c.name << " " << enter;
        }
    }
}

// A switch that puts the keyboard in a one-line field holding text selects
// the text, so that typing replaces it.
TEST_F(KeyboardTest, TypingAfterASwitchReplacesTheFieldsText)
{
    ASSERT_TRUE(active);
    const struct {
        const char* item;
        const char* field;
    } cases[] = {
        {"menue_dvdSuchen", "ucEntrySuche"},
        {"menue_sammlungMehrfach", "ucEntryMBFind"},
        {"menue_sammlungImport", "ucEntryImportFile"},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {
            window->menuAction(QString::fromLatin1(c.item))->trigger();
            keys(QStringLiteral("Ashes"));
            EXPECT_EQ(child<ucEntry>(c.field)->value(), QStringLiteral("Ashes")) << c.item << round;
            key(Qt::Key_F2);
        }
    }
    // The position jump opened again takes a new number.
    for (const char* typed : {"2", "4"}) {
        window->ShowPage(Page::SeiteDVDScreen);
        QTest::mouseClick(child("lbPos"), Qt::LeftButton);
        keys(QString::fromLatin1(typed));
        EXPECT_EQ(child<ucEntry>("ucEntryPosJump")->value(), QString::fromLatin1(typed));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        keys(QString::fromLatin1(typed));
        EXPECT_EQ(child<ucEntry>("ucEntryPosJump")->value(), QString::fromLatin1(typed));
        key(Qt::Key_Return);
        EXPECT_EQ(window->session().AktuelleDVDNr(), QString::fromLatin1(typed).toInt());
    }
}

// Up and Down in every list box of the entry, edit and settings pages reach
// every item, first and last included, from whatever text the box shows.
TEST_F(KeyboardTest, UpAndDownReachEveryItemOfEveryListBox)
{
    ASSERT_TRUE(active);
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        window->session().ActorList().Add(QString::fromLatin1(name));
        window->session().DirectorList().Add(QString::fromLatin1(name));
        window->session().GenreList().Add(QString::fromLatin1(name));
    }
    window->SetLanguageAndDesign();
    // A fresh entry page: Format shows "" and Rating "0".
    window->ShowPage(Page::SeiteDVDEntry);
    key(Qt::Key_Tab);
    EXPECT_TRUE(child("ucEntryFormat")->isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Down);
    EXPECT_EQ(child<ucEntry>("ucEntryFormat")->value(), QStringLiteral("DVD"));
    key(Qt::Key_Tab);
    key(Qt::Key_Down);
    EXPECT_EQ(child<ucEntry>("ucEntryBewertung")->value(), QStringLiteral("1"));

    int boxes = 0;
    for (const Page page : {Page::SeiteDVDEntry, Page::SeiteDVDEdit, Page::SeiteEinstellungen}) {
        window->ShowPage(page);
        for (ucEntry* entry : window->clientArea()->findChildren<ucEntry*>(Qt::FindDirectChildrenOnly)) {
            if (!entry->isVisible() || entry->Style() != 2)
                continue;
            ++boxes;
            const std::string name = entry->objectName().toStdString() + " on " + std::to_string(int(page));
            // As the box shows them: the settings' boxes cut the test's long captions.
            QStringList items;
            for (int i = 0; i < entry->ComboCount(); ++i) {
                const QString item = entry->GetComboEntry(static_cast<std::int16_t>(i));
                items << (entry->MaxCharacters() > 0 ? item.left(entry->MaxCharacters()) : item);
            }
            ASSERT_GE(items.size(), 2) << name;
            entry->setFocus(Qt::TabFocusReason);
            QWidget* box = QApplication::focusWidget();
            ASSERT_TRUE(entry->isAncestorOf(box)) << name;
            const auto press = [&](Qt::Key k) {
                QTest::keyClick(box, k);
                return entry->value();
            };
            // Down from a text that is no item starts at the first; Up at the last.
            UserInput::put(entry, QStringLiteral("zz"));
            QStringList down;
            for (qsizetype i = 0; i <= items.size(); ++i)
                down << press(Qt::Key_Down);
            EXPECT_EQ(down, items + QStringList{items.back()}) << name;
            QStringList up;
            for (qsizetype i = 0; i < items.size(); ++i)
                up << press(Qt::Key_Up);
            QStringList back(items.rbegin() + 1, items.rend());
            EXPECT_EQ(up, back + QStringList{items.front()}) << name;
            UserInput::put(entry, QStringLiteral("zz"));
            EXPECT_EQ(press(Qt::Key_Up), items.back()) << name;
            // From an item the box shows, the next one.
            UserInput::put(entry, entry->GetComboEntry(0));
            EXPECT_EQ(press(Qt::Key_Down), items[1]) << name;
            EXPECT_TRUE(entry->ChangedEntry()) << name;
        }
    }
    // Format, rating, three genres, director and five actors twice; four settings.
    EXPECT_EQ(boxes, 2 * 11 + 4);
}

// Tab reaches each colour of the design, and Space or Enter there opens the
// colour chooser as a click does.
TEST_F(KeyboardTest, TabReachesEachColourAndSpaceOrEnterOpensTheChooser)
{
    ASSERT_TRUE(active);
    ScriptedColorDialogs colours;
    window->ShowPage(Page::SeiteEinstellungen);
    const char* labels[] = {"btEinstColorFont", "btEinstColorBG", "btEinstColorEntryFont", "btEinstColorEntryBG",
                            "btEinstColorRating"};
    int k = 0;
    for (const char* name : labels) {
        QWidget* label = child(name);
        int tabs = 0;
        while (QApplication::focusWidget() != label && tabs++ < 60)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), label) << name;
        const std::int32_t chosen = 0x102030 + k;
        colours.expectChoose(chosen);
        key(k % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
        EXPECT_EQ(colours.starts.size(), static_cast<size_t>(k + 1)) << name;
        EXPECT_EQ(child<ColorLabel>(name)->color(), chosen) << name;
        ++k;
    }
}

// The zoom page takes the keyboard: the arrows move the cover, + and - zoom it.
TEST_F(KeyboardTest, TheZoomPageMovesAndZoomsByKeys)
{
    ASSERT_TRUE(active);
    QImage big(1600, 2400, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(folder.file(QStringLiteral("cover/c.bmp"))));
    key(Qt::Key_F5);
    ASSERT_EQ(window->AktuelleSeite(), Page::SeiteZoom);
    auto* zoom = child<ucZoom>("ucZoom");
    ASSERT_TRUE(zoom->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), zoom);
    const clsZoomControl* z = zoom->zoomControl();
    ASSERT_NE(z, nullptr);
    const auto at = [z] { return std::tuple(z->getPictureLeft(), z->getPictureTop(), z->getPictureWidth()); };

    const auto start = at();
    key(Qt::Key_Plus);
    EXPECT_GT(std::get<2>(at()), std::get<2>(start));
    key(Qt::Key_Minus);
    EXPECT_EQ(at(), start);
    key(Qt::Key_Down);
    EXPECT_LT(std::get<1>(at()), std::get<1>(start));
    key(Qt::Key_Up);
    EXPECT_EQ(at(), start);
    key(Qt::Key_Right);
    const auto right = at();
    key(Qt::Key_Left);
    EXPECT_EQ(at(), start);
    EXPECT_NE(right, start);
    // Tab goes on to the position row below it.
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child("lbPos"));
}

// The long text over the cover comes before the position row below it, and
// the position opens its jump by Space or Enter.
TEST_F(KeyboardTest, TabFollowsTheLongTextPageTopToBottomAndSpaceOpensThePositionJump)
{
    ASSERT_TRUE(active);
    folder.writeLines(QStringLiteral("longtexts/c.txt"), {QStringLiteral("A long text.")});
    window->session().selectTitle(2);
    key(Qt::Key_F6);
    ASSERT_TRUE(child("ucTextZusatzinfo")->isVisible());
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        while (w && w->parentWidget() != window->clientArea())
            w = w->parentWidget();
        order << (w ? w->objectName() : QStringLiteral("window"));
    }
    EXPECT_EQ(order.join(u',').toStdString(), "ucTextZusatzinfo,btSkipzurueck,lbPos,btSkipvor");

    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
        window->ShowPage(Page::SeiteDVDScreen);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), child("lbPos"));
        key(k);
        EXPECT_TRUE(child("ucEntryPosJump")->isVisible());
        keys(QStringLiteral("5"));
        key(Qt::Key_Return);
        EXPECT_EQ(window->session().AktuelleDVDNr(), 5);
        window->session().selectTitle(2);
    }
}

// The menu key on the position and on the cover opens the popup the right
// button opens, with the keyboard in it: the arrows choose, Enter acts,
// Escape closes it and gives the keyboard back.
TEST_F(KeyboardTest, TheMenuKeyOpensThePopUpsOfThePositionAndTheCover)
{
    ASSERT_TRUE(active);
    window->session().selectTitle(2);
    window->ShowPage(Page::SeiteDVDScreen);
    QWidget* position = child("lbPos");
    QWidget* skipBar = child("ucSkipBarPopUp");
    position->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Menu);
    ASSERT_TRUE(skipBar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), skipBar);
    key(Qt::Key_Escape);
    EXPECT_FALSE(skipBar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), position);

    // Its second entry asks for the beginning of a title and jumps to it.
    key(Qt::Key_Menu);
    key(Qt::Key_Down);
    messages.expectInput(QStringLiteral("Cas"));
    key(Qt::Key_Return);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 4);
    EXPECT_FALSE(skipBar->isVisible());
    EXPECT_FALSE(QApplication::focusWidget() && QApplication::focusWidget()->isHidden());

    // The cover's first entry shows it full screen.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == window.get(); }, 2000));
    child("ImAnzeige")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Menu);
    ASSERT_TRUE(child("ucCoverPopUp")->isVisible());
    key(Qt::Key_Return);
    EXPECT_TRUE(window->FullScreen().isVisible());
    EXPECT_FALSE(child("ucCoverPopUp")->isVisible());
    QTest::keyClick(&window->FullScreen(), Qt::Key_Escape);
}

// Tab reaches the cover on the title view; Space or Enter shows it full
// screen, as a double-click does, and Escape, Space or Enter end that.
TEST_F(KeyboardTest, TheCoverGoesFullScreenByKeysAndBack)
{
    ASSERT_TRUE(active);
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return}) {
        for (const Qt::Key back : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_Return}) {
            window->ShowPage(Page::SeiteDVDScreen);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == window.get(); }, 2000));
            key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), child("ImAnzeige"));
            key(k);
            ASSERT_TRUE(window->FullScreen().isVisible());
            QTest::keyClick(&window->FullScreen(), back);
            EXPECT_FALSE(window->FullScreen().isVisible());
        }
    }
}

} // namespace
