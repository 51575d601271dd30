/*
 * Tests the settings page (page 16) by driving its widgets through a fake page host, the way a
 * user would. The fixture first writes a program folder with a settings file, two design files and
 * language files. It then loads them into the host's session and builds the page with a callback
 * that stands in for the window's language-and-design step. The host's page switching is routed to
 * the page's show and hide calls. Each test finds widgets by object name, types or clicks, and
 * then checks the status line, the bytes of the settings file and the session's options. Status
 * texts are the line names from the language files, so a refused save reads as a message name
 * followed by the caption of the entry at fault.
 */
#include "controls/ucEntry.h"
#include "controls/ucText.h"
#include "mainwindow/settingspages/ColorLabel.h"
#include "mainwindow/settingspages/PageEinstellungen.h"
#include "tests/mainwindow/settingspages/Printing.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixedScreen.h"
#include "tests/support/ListClicks.h"
#include "tests/support/PageTestSettings.h"
#include "tests/support/UserInput.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Page 16 on a fake host, as the program starts it: a settings file (window
// 800 x 700, trailer 640 x 480, shelf 800 x 600), the design "designs/d.asd"
// and a second design "designs/e2.asd", language files that name every line
// ("Stil 55", "Meldung 34"), on a screen of 1280 x 1024 pixels.
class SettingsPageTest : public ::testing::Test {
protected:
    // The files must all exist before the session loads them, and the session must be loaded
    // before the page is built and shown. Showing the page reads the active design file and the
    // settings, and fills every entry from them.
    SettingsPageTest()
    {
        PageTestSettings::writeLanguages(folder);
        // A real 8 x 8 image, so the background entry and each design's first line point at a
        // readable picture file.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        picture.save(folder.file(QStringLiteral("bg.bmp")));
        folder.write(QStringLiteral("click.wav"), "RIFF");
        folder.write(QStringLiteral("start.wav"), "RIFF");
        folder.writeLines(QStringLiteral("designs/d.asd"),
                          {QStringLiteral("bg.bmp"), QStringLiteral("click.wav"), QStringLiteral("start.wav"),
                           QString(), QStringLiteral("255"), QStringLiteral("16711680"), QStringLiteral("0"),
                           QStringLiteral("16777215"), QStringLiteral("65535"), QStringLiteral("0")});
        // The numbers carry blanks around them, and later tests still expect FormWidth() to be
        // 800. So the loader accepts padded numbers.
        folder.writeLines(QStringLiteral("settings.aef"),
                          {" 0 ", "lists/l.adl", "notes.txt", "designs/d.asd", " 800 ", " 700 ", " 640 ", " 480 ",
                           " 800 ", " 600 ", "DVD", "Extras", "€", " 1 ", " 0 "});
        // A second, valid design with no sounds and other colours, so that choosing it in the list
        // has something to switch to.
        folder.writeLines(QStringLiteral("designs/e2.asd"),
                          {QStringLiteral("bg.bmp"), QString(), QString(), QString(), QStringLiteral("111"),
                           QStringLiteral("222"), QStringLiteral("333"), QStringLiteral("444"), QStringLiteral("555"),
                           QStringLiteral("0")});
        host.session().LoadEinstellungen();
        host.session().LoadLanguages();
        // The callback logs its call and returns unreadLanguages. The last save in
        // ChecksRunInTheirOrder sets that list to show how unread language files replace the
        // success message.
        page = new PageEinstellungen(host, [this] {
            host.log << QStringLiteral("applyLanguageAndDesign");
            return unreadLanguages;
        });
        page->SetDesignEinstellungen();
        // A width of 800 is what the layout checks divide: the entry width is 800 / 2 - 40 = 360.
        page->SetSizes(800, 700);
        // The page switching of the window, as far as page 16 sees it.
        host.onHideAllPages = [this] { page->HideEinstellungen(); };
        // The page is hidden first and shown only for 16, so each ShowPage(SeiteEinstellungen)
        // runs ShowEinstellungen afresh. That refills every entry from the session, and the tests
        // use it to undo one case's typing before the next case.
        host.onShowPage = [this](int shown) {
            page->HideEinstellungen();
            if (shown == 16)
                page->ShowEinstellungen();
        };
        // The window must be shown for isVisible() to be true and for QTest mouse clicks to reach
        // the buttons.
        host.clientArea()->window()->show();
        host.ShowPage(Page::SeiteEinstellungen);
        // Clears whatever showing the page wrote, so each test sees only the messages its own
        // actions cause.
        host.clearStatusLine();
    }


    template <class T = QWidget>
    T* child(const char* name) const
    {
        // Looks the widget up by object name anywhere under the client area. EXPECT_NE is used
        // because ASSERT_* only works in functions returning void. A missing name records a
        // failure that carries the name, and the lookup still returns null.
        T* c = host.clientArea()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    ucEntry* entry(const char* name) const { return child<ucEntry>(name); }
    QListWidget* designList() const { return child<QListWidget>("FileDesign"); }
    ColorLabel* swatch(const char* name) const { return child<ColorLabel>(name); }

    // Writes an entry's text as the program does, past the typing limit.
    void put(const char* name, const QString& text) const { UserInput::put(entry(name), text); }

    // Chooses a design in the list with the mouse.
    void chooseDesign(const QString& name) const
    {
        // ASSERT is allowed here since the helper returns void. clickListItem answers false when
        // no item has that text.
        ASSERT_TRUE(clickListItem(designList(), name)) << name.toStdString();
    }

    void saveSettings() { click("btEinstSpeichern"); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    QString status() const { return host.statusLine(); }
    Session& session() const { return host.session(); }

    // Members are built in the order they are declared, so the folder and the fixed 1280 x 1024
    // screen exist before the host and the page that read them.
    TempProgramFolder folder;
    FixedScreen screen{QSize(1280, 1024)};
    RecordingSounds sounds;
    RecordingOpener opener;
    // Mutable so the const helpers can reach the client area and the session through it.
    mutable FakePageHost host;
    PageEinstellungen* page;
    // What the window's language step answers after a save.
    QStringList unreadLanguages;
};

TEST_F(SettingsPageTest, ShowingThePageFillsItFromTheSettingsAndChoosesTheActiveDesign)
{
    // Each entry's caption is the language line that names it. Values come from the settings or
    // the active design, with the full path for files.
    const struct {
        const char* entry;
        QString caption;
        QString value;
    } entries[] = {
        {"ucEntryEinstBreite", "Stil 55", "800"},
        {"ucEntryEinstHoehe", "Stil 56", "700"},
        {"ucEntryEinstTrailerBreite", "Stil 57", "640"},
        {"ucEntryEinstTrailerHoehe", "Stil 58", "480"},
        {"ucEntryEinstRegalBreite", "Stil 59", "800"},
        {"ucEntryEinstRegalHoehe", "Stil 60", "600"},
        {"ucEntryEinstFeld", "Stil 61", "Extras"},
        {"ucEntryEinstSWButtons", "Stil 62", "Stil 50"},
        {"ucEntryEinstSprache", "Stil 63", "Stil 47"},
        {"ucEntryEinstWaehrung", "Stil 64", "€"},
        {"ucEntryEinstBG", "Stil 65", folder.file("bg.bmp")},
        {"ucEntryEinstSoundKlick", "Stil 66", folder.file("click.wav")},
        {"ucEntryEinstSoundStart", "Stil 67", folder.file("start.wav")},
        {"ucEntryEinstSoundHinweis", "Stil 68", ""},
        {"ucEntryEinstStumm", "Stil 69", "Stil 51"},
        {"ucEntryEinstDesignName", "Stil 70", "d"},
    };
    // SCOPED_TRACE tags any failure in the loop with the entry's object name.
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        EXPECT_TRUE(entry(e.entry)->isVisible());
        EXPECT_EQ(entry(e.entry)->Caption(), e.caption);
        EXPECT_EQ(entry(e.entry)->value(), e.value);
    }
    EXPECT_EQ(entry("ucEntryEinstBG")->Style(), 3);
    // Style 2 marks a combo entry, which TypingStops also relies on when it looks for the "combo"
    // child. The language here shows no button.
    EXPECT_EQ(entry("ucEntryEinstSprache")->Style(), 2);
    EXPECT_FALSE(entry("ucEntryEinstSprache")->ButtonVisible());
    EXPECT_EQ(entry("ucEntryEinstDesignName")->Labelwidth(), 100);
    // Sound entries open their file dialog in the designs folder, with a filter for .wav and .mid
    // files.
    EXPECT_EQ(entry("ucEntryEinstSoundKlick")->DialogFolder(), folder.file("designs"));
    EXPECT_EQ(entry("ucEntryEinstSoundKlick")->DialogFilter(), QStringLiteral("Sound-Files (*.wav,*.mid) | *.wav;*.mid"));

    // The switch and sound settings show as the texts of combo entries, not as their stored
    // numbers. The currency combo offers only two texts, although a save accepts any text.
    const std::pair<const char*, QStringList> combos[] = {
        {"ucEntryEinstSWButtons", {"Stil 50", "Stil 51"}},
        {"ucEntryEinstStumm", {"Stil 50", "Stil 51"}},
        {"ucEntryEinstSprache", {"Stil 47", "Stil 48"}},
        {"ucEntryEinstWaehrung", {"€", "$"}},
    };
    for (const auto& [name, items] : combos) {
        QStringList shown;
        for (std::int16_t i = 0; i < entry(name)->ComboCount(); ++i)
            shown << entry(name)->GetComboEntry(i);
        EXPECT_EQ(shown, items) << name;
    }

    // Each colour row pairs a caption and a description text with a swatch. Font and background
    // share one caption; entry font and entry background share another.
    const struct {
        const char* text;
        const char* label;
        QString caption;
        QString shown;
        Color color;
    } colours[] = {
        {"ucTextEinstColorFont", "btEinstColorFont", "Stil 71", "Stil 52", 255},
        {"ucTextEinstColorBG", "btEinstColorBG", "Stil 71", "Stil 54", 16711680},
        {"ucTextEinstColorEntryFont", "btEinstColorEntryFont", "Stil 72", "Stil 52", 0},
        {"ucTextEinstColorEntryBG", "btEinstColorEntryBG", "Stil 72", "Stil 54", 16777215},
        {"ucTextEinstColorRating", "btEinstColorRating", "Stil 73", "Stil 53", 65535},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(child<ucText>(c.text)->Caption(), c.caption);
        EXPECT_EQ(child<ucText>(c.text)->text(), c.shown);
        EXPECT_EQ(swatch(c.label)->color(), c.color);
        // each swatch stands right beside its text
        EXPECT_EQ(swatch(c.label)->x(), child(c.text)->x() + child(c.text)->width());
        EXPECT_EQ(swatch(c.label)->y(), child(c.text)->y());
    }

    // Lists the files of the designs folder by name alone, and selects the one that the settings
    // name as active.
    QStringList listed;
    for (int i = 0; i < designList()->count(); ++i)
        listed << designList()->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"d.asd", "e2.asd"}));
    EXPECT_EQ(designList()->currentItem()->text(), QStringLiteral("d.asd"));
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("d"));
    // Follows from the last line of d.asd being 0.
    EXPECT_FALSE(session().DesignGeschuetzt());
    EXPECT_EQ(child<QPushButton>("btEinstSpeichern")->text(), QStringLiteral("Stil 76"));

    // Two columns from top 100: the language beside the background picture,
    // the width beside the first colour row.
    EXPECT_EQ(entry("ucEntryEinstSprache")->y(), 100);
    EXPECT_EQ(entry("ucEntryEinstBG")->y(), 100);
    // Rows are 25 pixels apart, so the width entry in the second row starts at 125, level with the
    // first colour row.
    EXPECT_EQ(entry("ucEntryEinstBreite")->y(), 125);
    EXPECT_EQ(child("ucTextEinstColorFont")->y(), 125);
    EXPECT_EQ(entry("ucEntryEinstBreite")->width(), 800 / 2 - 40);
    // The width entry lies in the right half of the 800-wide page and the background entry ends
    // before x 400, so they form two columns.
    EXPECT_GE(entry("ucEntryEinstBreite")->x(), 400);
    EXPECT_LT(entry("ucEntryEinstBG")->x() + entry("ucEntryEinstBG")->width(), 400);
    // Nine rows of 25 from the top 100, plus a 5-pixel gap: 100 + 225 + 5 = 330.
    EXPECT_EQ(designList()->y(), 100 + 9 * 25 + 5);
    EXPECT_EQ(child("btEinstSpeichern")->y(), child("btDesignLoeschen")->y());
}

TEST_F(SettingsPageTest, ChecksRunInTheirOrderAndTheFirstFailureNamesItsEntry)
{
    using Change = std::function<void()>;
    // Builds one deferred change per case. Every change runs only after the page has been shown
    // afresh for that case.
    const auto set = [this](const char* name, const char* text) {
        return Change([this, name, text] { put(name, QString::fromUtf8(text)); });
    };
    const struct {
        const char* what;
        std::vector<Change> changes;
        QString suffix;
    } cases[] = {
        {"language not in the list", {set("ucEntryEinstSprache", "Stil 49")}, " (Stil 63)"},
        {"language in other case", {set("ucEntryEinstSprache", "stil 47")}, " (Stil 63)"},
        {"width 699", {set("ucEntryEinstBreite", "699")}, " (Stil 55)"},
        {"width above the screen", {set("ucEntryEinstBreite", "1281")}, " (Stil 55)"},
        {"width no number", {set("ucEntryEinstBreite", "8OO")}, " (Stil 55)"},
        {"height 665", {set("ucEntryEinstHoehe", "665")}, " (Stil 56)"},
        {"height above the screen", {set("ucEntryEinstHoehe", "1025")}, " (Stil 56)"},
        {"trailer width 399", {set("ucEntryEinstTrailerBreite", "399")}, " (Stil 57)"},
        {"trailer height above the screen", {set("ucEntryEinstTrailerHoehe", "1100")}, " (Stil 58)"},
        {"shelf width 499", {set("ucEntryEinstRegalBreite", "499")}, " (Stil 59)"},
        {"shelf height empty", {set("ucEntryEinstRegalHoehe", "")}, " (Stil 60)"},
        {"no design chosen", {[this] { designList()->clearSelection(); }}, " (Stil 70)"},
        {"chosen design gone",
         {[this] { chooseDesign("e2.asd"); }, [this] { QFile::remove(folder.file("designs/e2.asd")); }},
         " (e2.asd)"},
        {"side switch unknown", {set("ucEntryEinstSWButtons", "Ja")}, " (Stil 62)"},
        {"sound unknown", {set("ucEntryEinstStumm", "")}, " (Stil 69)"},
        {"free field empty", {set("ucEntryEinstFeld", "")}, " (Stil 61)"},
        {"several wrong: the first is named",
         {set("ucEntryEinstFeld", ""), set("ucEntryEinstHoehe", "1"), set("ucEntryEinstSprache", "x")},
         " (Stil 63)"},
    };
    // Kept to prove that every refused save leaves the settings file byte for byte as it was.
    const QByteArray before = folder.read("settings.aef");
    const QByteArray e2 = folder.read("designs/e2.asd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores e2.asd, because the "chosen design gone" case deletes it.
        folder.write("designs/e2.asd", e2);
        host.ShowPage(Page::SeiteEinstellungen);
        host.clearStatusLine();
        for (const Change& change : c.changes)
            change();
        // Read after the changes and before the save, to show that a refused save does not reset
        // the page.
        const QString typed = entry("ucEntryEinstBreite")->value();
        saveSettings();
        EXPECT_EQ(status(), QStringLiteral("Meldung 34") + c.suffix);
        EXPECT_EQ(folder.read("settings.aef"), before);
        // The session's options stay unchanged too, so a refused save changes neither the file nor
        // memory.
        EXPECT_EQ(session().Options().FormWidth(), 800);
        EXPECT_EQ(session().Options().DesignPath(), folder.file("designs/d.asd"));
        EXPECT_EQ(entry("ucEntryEinstBreite")->value(), typed); // the page stays as typed
    }

    // All entries right: a fraction is cut to its whole part and the currency takes any text.
    folder.write("designs/e2.asd", e2);
    host.ShowPage(Page::SeiteEinstellungen);
    // "1000.7" is accepted and stored as 1000. "CHF" is not a combo item but is taken anyway.
    put("ucEntryEinstBreite", "1000.7");
    put("ucEntryEinstWaehrung", "CHF");
    {
        // First on a full disk: the file and the settings stay, and the message says why.
        const FileSizeLimit full(before.size() / 2);
        saveSettings();
    }
    // Meldung 24 carries the full path and the reason. The file keeps its old bytes, and the
    // session keeps width 800.
    EXPECT_EQ(status(), "Meldung 24 (cannot write " + folder.file("settings.aef") + ": disk full or file too large)");
    EXPECT_EQ(folder.read("settings.aef"), before);
    EXPECT_EQ(session().Options().FormWidth(), 800);
    // The typed values are still on the page after the failed save, so saving again with no
    // retyping succeeds with Meldung 1.
    saveSettings();
    EXPECT_EQ(status(), QStringLiteral("Meldung 1"));
    EXPECT_EQ(session().Options().FormWidth(), 1000);
    EXPECT_EQ(session().Options().CurrencyChar(), QStringLiteral("CHF"));

    // Saved, but language files the window could not read: they are named instead.
    unreadLanguages = {QStringLiteral("a.ass does not exist"), QStringLiteral("cannot read b.ass: denied")};
    put("ucEntryEinstBreite", "900");
    saveSettings();
    EXPECT_EQ(status(), QStringLiteral("Meldung 27 (a.ass does not exist; cannot read b.ass: denied)"));
    EXPECT_EQ(session().Options().FormWidth(), 900);
}

TEST_F(SettingsPageTest, ADesignWhoseNumberLinesAreDamagedCannotBeChosen)
{
    // A valid design. Each case breaks one line of a copy of it, or cuts it short, and the error
    // names the file, the 1-based line and the cause.
    const QStringList good = {"bg.bmp", "", "", "", "1", "2", "3", "4", "5", "0"};
    const struct {
        const char* file;
        int line; // 1-based line replaced, 0: the file is cut after 8 lines
        const char* text;
        const char* cause; // the file, its line and what is wrong there
    } cases[] = {
        {"colour.asd", 6, "blau", "designs/colour.asd, line 6: 'blau' is not a number"},
        {"huge.asd", 9, "99999999999", "designs/huge.asd, line 9: 99999999999 does not fit into a 32-bit integer"},
        {"flag.asd", 10, "ja", "designs/flag.asd, line 10: 'ja' is not a number"},
        {"short.asd", 0, "", "designs/short.asd, line 9: the file ends before this line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QStringList lines = good;
        if (c.line == 0)
            lines = lines.mid(0, 8);
        else
            lines[c.line - 1] = QString::fromLatin1(c.text);
        folder.writeLines(QStringLiteral("designs/") + QLatin1String(c.file), lines);
        host.ShowPage(Page::SeiteEinstellungen);
        host.clearStatusLine();
        // A fresh show must select d.asd again, or the checks below would not prove that the
        // choice was refused.
        ASSERT_EQ(designList()->currentItem()->text(), QStringLiteral("d.asd"));

        chooseDesign(QString::fromLatin1(c.file));
        EXPECT_EQ(status(), QStringLiteral("Meldung 27 (%1)").arg(QLatin1String(c.cause)));
        EXPECT_EQ(designList()->currentItem()->text(), QStringLiteral("d.asd"));
        EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("d"));
        // The swatch keeps d.asd's first colour (255), so nothing of the damaged design was
        // applied before it failed.
        EXPECT_EQ(swatch("btEinstColorFont")->color(), 255);
        EXPECT_FALSE(session().DesignGeschuetzt());
        // Removed so the next case's list holds only d.asd, e2.asd and its own damaged file.
        QFile::remove(folder.file(QStringLiteral("designs/") + QLatin1String(c.file)));
    }
}

TEST_F(SettingsPageTest, WithTheActiveDesignMissingNothingIsChosenAndTheSaveIsRefused)
{
    // The settings still name d.asd, which is now missing. Showing the page reports the full path
    // and selects nothing.
    ASSERT_TRUE(QFile::rename(folder.file("designs/d.asd"), folder.file("designs/old.asd")));
    host.ShowPage(Page::SeiteEinstellungen);
    EXPECT_EQ(status(), "Meldung 27 (" + folder.file("designs/d.asd") + " does not exist)");
    EXPECT_TRUE(designList()->selectedItems().isEmpty());
    // The design name entry is filled from the settings path even though the file is gone.
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("d")); // from the settings
    saveSettings();
    // With nothing selected, the save stops at the design check and names the design name caption,
    // Stil 70.
    EXPECT_EQ(status(), QStringLiteral("Meldung 34 (Stil 70)")); // the field to fill is named

    // Deleting with nothing chosen deletes nothing.
    click("btDesignLoeschen");
    // Meldung 29 answers a delete with no design chosen, and both remaining design files stay on
    // disk.
    EXPECT_EQ(status(), QStringLiteral("Meldung 29"));
    EXPECT_TRUE(QFileInfo::exists(folder.file("designs/old.asd")));
    EXPECT_TRUE(QFileInfo::exists(folder.file("designs/e2.asd")));
}

TEST_F(SettingsPageTest, TypingStopsAtEachEntrysLimitWhileLongerSettingsShowWhole)
{
    // Typing stops at each entry's limit: 4 digits for the width, 15 characters for the free
    // field, 30 for the design name and 3 for the currency. The background entry takes a single
    // character.
    const struct {
        const char* entry;
        const char* typed;
        QString kept;
    } cases[] = {
        {"ucEntryEinstBreite", "12345", "1234"},
        {"ucEntryEinstFeld", "Anmerkungen zum Film", "Anmerkungen zum"},
        {"ucEntryEinstDesignName", "ein_sehr_langer_name_fuer_ein_design", "ein_sehr_langer_name_fuer_ein_"},
        {"ucEntryEinstWaehrung", "EURO", "EUR"},
        {"ucEntryEinstBG", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // UserInput::put empties the entry without key events, so each typed text starts from
        // nothing.
        put(c.entry, QString());
        // Combo entries (Style 2) hold a child named "combo", and the others a child named "text".
        // Keys go to the child's focus proxy if it has one, and for a combo to its line edit.
        QWidget* box = entry(c.entry)->Style() == 2 ? entry(c.entry)->findChild<QWidget*>(QStringLiteral("combo"))
                                                    : entry(c.entry)->findChild<QWidget*>(QStringLiteral("text"));
        ASSERT_NE(box, nullptr);
        QWidget* target = box->focusProxy() ? box->focusProxy() : box;
        if (auto* combo = qobject_cast<QComboBox*>(box))
            target = combo->lineEdit();
        QTest::keyClicks(target, QString::fromLatin1(c.typed));
        EXPECT_EQ(entry(c.entry)->value(), c.kept);
    }

    // A size from a settings file is shown as it is, and refused until corrected.
    session().Options().setFormWidth(10000);
    host.ShowPage(Page::SeiteEinstellungen);
    host.clearStatusLine();
    EXPECT_EQ(entry("ucEntryEinstBreite")->value(), QStringLiteral("10000"));
    saveSettings();
    EXPECT_EQ(status(), QStringLiteral("Meldung 34 (Stil 55)"));
}

TEST_F(SettingsPageTest, SizeLimitsComeFromTheScreenTheMainWindowStandsOn)
{
    // The primary screen is 1280 x 1024; the main window stands on a larger one.
    screen.screens.insert(host.clientArea()->window(), QRect(1280, 0, 1920, 1200));
    host.ShowPage(Page::SeiteEinstellungen);
    put("ucEntryEinstBreite", "1900");
    put("ucEntryEinstRegalHoehe", "1150");
    saveSettings();
    EXPECT_EQ(status(), QStringLiteral("Meldung 1"));
    EXPECT_EQ(session().Options().FormWidth(), 1900);
    EXPECT_EQ(session().Options().RegalHeight(), 1150);

    // Back on the primary screen the same width is too wide.
    screen.screens.clear();
    host.ShowPage(Page::SeiteEinstellungen);
    put("ucEntryEinstBreite", "1900");
    saveSettings();
    EXPECT_EQ(status(), QStringLiteral("Meldung 34 (Stil 55)"));
}

} // namespace
