/*
 * Tests the design part of PageEinstellungen on a FakePageHost: loading a design by mouse,
 * keyboard and Enter, saving, overwriting, deleting, and the colour chooser. The fixture fills a
 * temporary program folder, loads the settings and languages into the host's session, builds the
 * page and shows the settings. It then clears host.log, so each test sees only the status messages
 * and page shows its own actions cause. The tests read results from host.log, from
 * ScriptedMessages and ScriptedColorDialogs, from the entries and colour labels, and from the
 * bytes on disk.
 */
#include "controls/ucEntry.h"
#include "mainwindow/settingspages/ColorLabel.h"
#include "mainwindow/settingspages/PageEinstellungen.h"
#include "tests/mainwindow/settingspages/Printing.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ListClicks.h"
#include "tests/support/ScriptedColorDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Page 16 alone on a fake host: a settings file naming "designs/d.asd", the
// protected designs "p1.asd" (flag 1) and "p2.asd" (flag 2), a background
// picture and two sounds.
class DesignEditor : public ::testing::Test {
protected:
    DesignEditor()
    {
        // Each table gets 200 lines of the form "k#Text k#Text k". Any text number up to 200
        // therefore resolves to "Text k", which is why the tests expect strings such as "Text 15"
        // and "Text 5".
        for (const char* table : {"english-style.ass", "english-message.ass", "english-box.ass"}) {
            QStringList lines;
            for (int k = 1; k <= 200; ++k)
                lines << QStringLiteral("%1#Text %1#Text %1").arg(k);
            folder.writeLines(QStringLiteral("languages/") + QLatin1String(table), lines);
        }
        // A real 4 x 4 picture, so the background check during a save finds an existing file.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        picture.save(folder.file("bg.bmp"));
        // The sounds only have to exist; their four bytes are never played.
        folder.write("click.wav", "RIFF");
        folder.write("start.wav", "RIFF");
        // The fourth line names "designs/d.asd", which makes d.asd the design that is current and
        // active when the page opens.
        folder.writeLines("settings.aef", {" 0 ", "lists/l.adl", "notes.txt", "designs/d.asd", " 800 ", " 600 ",
                                           " 640 ", " 480 ", " 800 ", " 600 ", "DVD", "Extras", "€", " 1 ", " 0 "});
        writeDesign("d.asd", "0");
        writeDesign("p1.asd", "1");
        writeDesign("p2.asd", "2");

        Session& s = host.session();
        s.LoadEinstellungen();
        s.LoadLanguages();
        page = std::make_unique<PageEinstellungen>(
            host, [this] {
                host.log << QStringLiteral("applyLanguageAndDesign");
                return QStringList();
            });
        page->SetDesignEinstellungen();
        page->ShowEinstellungen();
        // Clears the log so that calls made while the page was being set up do not count against
        // any test.
        host.log.clear();
    }

    // A design with a relative background, one sound and a system colour.
    void writeDesign(const char* name, const char* flag) const
    {
        folder.writeLines(QStringLiteral("designs/") + QLatin1String(name),
                          {"bg.bmp", "click.wav", "", "", "255", "16711680", "0", "-2147483643", "65535",
                           QString::fromLatin1(flag)});
    }

    template <class T = QWidget>
    T* child(const char* name) const
    {
        // EXPECT_NE names the missing widget, but the null pointer is still returned, so the test
        // fails again wherever it is used.
        T* c = host.clientArea()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    ucEntry* entry(const char* name) const { return child<ucEntry>(name); }
    QListWidget* designList() const { return child<QListWidget>("FileDesign"); }
    // Chooses a design with the mouse.
    void chooseDesign(const QString& name) const
    {
        // ASSERT_TRUE inside a void helper returns only from this helper. The calling test goes on
        // running.
        ASSERT_TRUE(clickListItem(designList(), name)) << name.toStdString();
    }
    void click(const char* button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // Every file under the program folder with its bytes.
    QMap<QString, QByteArray> allFiles() const
    {
        QMap<QString, QByteArray> files;
        // Hidden files are listed too, so a stray file written under a dot name would show up in
        // the before and after comparison.
        QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            // A file that cannot be opened is left out of the map.
            if (f.open(QIODevice::ReadOnly))
                files.insert(path, f.readAll());
        }
        return files;
    }

    TempProgramFolder folder;
    // mutable because the const helpers such as child() reach widgets through the host.
    mutable FakePageHost host;
    std::unique_ptr<PageEinstellungen> page;
};

TEST_F(DesignEditor, ChoosingADesignShowsItsFullPathsColoursAndProtection)
{
    EXPECT_EQ(designList()->currentItem()->text(), QStringLiteral("d.asd"));
    EXPECT_EQ(entry("ucEntryEinstBG")->value(), folder.file("bg.bmp"));
    // The entry background colour comes from line eight of d.asd.
    EXPECT_EQ(child<ColorLabel>("btEinstColorEntryBG")->color(), -2147483643);

    // Flag 1 reads as protected. Flag 2 does not count for DesignGeschuetzt. The name entry shows
    // the file name without its four-character ".asd".
    const std::pair<const char*, bool> cases[] = {{"p1.asd", true}, {"p2.asd", false}, {"d.asd", false}};
    for (const auto& [name, isProtected] : cases) {
        chooseDesign(QString::fromLatin1(name));
        EXPECT_EQ(host.session().DesignGeschuetzt(), isProtected) << name;
        EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QString::fromLatin1(name).chopped(4));
    }
    EXPECT_TRUE(host.statusMessages.empty());
}

TEST_F(DesignEditor, SavingWritesTenLinesWithFullPathsAndTheLabelsColours)
{
    ScriptedColorDialogs colours;
    // 0x00123456 is 1193046, which appears as line five of the saved file.
    colours.expectChoose(0x00123456);
    QTest::mouseClick(child<ColorLabel>("btEinstColorFont"), Qt::LeftButton);

    entry("ucEntryEinstDesignName")->setValue(QStringLiteral("neu"));
    entry("ucEntryEinstSoundStart")->setValue(QStringLiteral("missing.wav"));
    entry("ucEntryEinstSoundHinweis")->setValue(QString());
    {
        // A full disk writes nothing and says why.
        const FileSizeLimit full(10);
        click("btDesignSpeichern");
    }
    EXPECT_EQ(host.log, QStringList{"StatusMsg 2 (cannot write " + folder.file("designs/neu.asd") +
                                    ": disk full or file too large)"});
    EXPECT_FALSE(QFile::exists(folder.file("designs/neu.asd")));
    host.log.clear();
    click("btDesignSpeichern");

    // Ten CRLF-ended lines. The background and the click sound are saved as full paths, and the
    // missing start sound and the emptied hint sound become empty lines. The other colours and
    // flag 0 carry over from d.asd.
    const QByteArray expected = folder.file("bg.bmp").toUtf8() + "\r\n" + folder.file("click.wav").toUtf8() +
                                "\r\n\r\n\r\n1193046\r\n16711680\r\n0\r\n-2147483643\r\n65535\r\n0\r\n";
    EXPECT_EQ(folder.read("designs/neu.asd"), expected);
    // A successful save reports status 1 and then shows page 16 again.
    EXPECT_EQ(host.log, (QStringList{"StatusMsg 1", "ShowPage 16"}));
    // the entries show what was written: full paths, the missing sound emptied
    EXPECT_EQ(entry("ucEntryEinstSoundKlick")->value(), folder.file("click.wav"));
    EXPECT_EQ(entry("ucEntryEinstSoundStart")->value(), QString());
}

TEST_F(DesignEditor, AMissingBackgroundPictureStopsTheSaveBeforeAnythingIsWritten)
{
    entry("ucEntryEinstDesignName")->setValue(QStringLiteral("neu"));
    entry("ucEntryEinstBG")->setValue(QStringLiteral("nowhere.jpg"));
    // Snapshot of every file, used to prove that the refused save changed nothing.
    const auto before = allFiles();
    click("btDesignSpeichern");
    // The message names the full path built from the relative name in the entry, and the entry
    // then shows that full path.
    EXPECT_EQ(host.log, QStringList{"StatusMsg 27 (" + folder.file("nowhere.jpg") + " does not exist)"});
    EXPECT_EQ(allFiles(), before);
    EXPECT_EQ(entry("ucEntryEinstBG")->value(), folder.file("nowhere.jpg"));
}

TEST_F(DesignEditor, OverwritingAsksFirstAndAFlagOtherThanZeroRefusesIt)
{
    // One row per existing target file: its flag, whether a question is expected with the scripted
    // answer, the expected log, and whether the file is replaced.
    const struct {
        const char* flag; // line 10 of the existing file; nullptr: a file of nine lines
        bool asked;
        MsgAnswer answer;
        QStringList log;
        bool replaced;
    } cases[] = {
        {"0", true, MsgAnswer::No, {}, false},
        {"0", true, MsgAnswer::Yes, {"StatusMsg 1", "ShowPage 16"}, true},
        {"1", false, MsgAnswer::No, {"StatusMsg 35"}, false},
        {"2", false, MsgAnswer::No, {"StatusMsg 35"}, false},
        {"-1", false, MsgAnswer::No, {"StatusMsg 35"}, false},
        // A flag that cannot be read refuses too, and says where.
        {"kein", false, MsgAnswer::No, {"StatusMsg 2 (designs/ziel.asd, line 10: 'kein' is not a number)"}, false},
        {nullptr, false, MsgAnswer::No, {"StatusMsg 2 (designs/ziel.asd, line 10: the file ends before this line)"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag ? c.flag : "nine lines");
        QStringList old = {"old.bmp", "", "", "", "1", "2", "3", "4", "5"};
        if (c.flag)
            old << QString::fromLatin1(c.flag);
        folder.writeLines("designs/ziel.asd", old);
        // Raw bytes kept so that every refused case can be checked as untouched.
        const QByteArray before = folder.read("designs/ziel.asd");
        host.log.clear();
        entry("ucEntryEinstDesignName")->setValue(QStringLiteral("ziel"));

        // An answer is scripted only for flag 0. Every other flag, and a file that cannot be read,
        // is refused without a question.
        ScriptedMessages messages;
        if (c.asked)
            messages.expectMessage(c.answer);
        click("btDesignSpeichern");
        if (c.asked) {
            EXPECT_EQ(messages.shown, QStringList{"Text 15"});
            EXPECT_EQ(messages.titles, QStringList{"Text 5"});
        }
        EXPECT_EQ(host.log, c.log);
        if (c.replaced)
            EXPECT_TRUE(folder.read("designs/ziel.asd").startsWith(folder.file("bg.bmp").toUtf8() + "\r\n"));
        else
            EXPECT_EQ(folder.read("designs/ziel.asd"), before);
    }
}

TEST_F(DesignEditor, ANameThatLeavesTheDesignsFolderOrHidesTheFileIsRefused)
{
    const auto before = allFiles();
    // A tab or a line break cannot reach the name: the entry keeps every
    // value on one line, as its own tests show.
    for (const char* name : {"../evil", "a/b", "a\\b", "/tmp/x", ".", "..", "", ".versteckt"}) {
        SCOPED_TRACE(name);
        host.log.clear();
        entry("ucEntryEinstDesignName")->setValue(QString::fromLatin1(name));
        click("btDesignSpeichern");
        EXPECT_EQ(host.log, QStringList{"StatusMsg 2"});
    }
    EXPECT_EQ(allFiles(), before);
    EXPECT_FALSE(QFileInfo::exists(folder.file("evil.asd")));
    // The static check accepts a name with spaces and a digit.
    EXPECT_TRUE(PageEinstellungen::isUsableDesignName(QStringLiteral("Mein Design 2")));
}

TEST_F(DesignEditor, TheActiveDesignIsKeptUnderAnySpellingOfItsPath)
{
    // A symbolic link gives one more spelling that resolves to d.asd.
    ASSERT_TRUE(QFile::link(folder.file("designs/d.asd"), folder.file("link.asd")));
    const QString spellings[] = {
        folder.file("designs/d.asd"),
        folder.file("designs/../designs/d.asd"),
        folder.file("designs//d.asd"),
        folder.file("designs/./d.asd"),
        QStringLiteral("designs\\d.asd"),
        folder.file("link.asd"),
    };
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        // The active design path is set directly in the options, and then d.asd is chosen and
        // deletion is tried under that spelling.
        host.session().Options().setDesignPath(spelling);
        chooseDesign(QStringLiteral("d.asd"));
        host.log.clear();
        click("btDesignLoeschen"); // no question is asked
        EXPECT_EQ(host.log, QStringList{"StatusMsg 28"});
        EXPECT_TRUE(QFileInfo::exists(folder.file("designs/d.asd")));
    }
}

TEST_F(DesignEditor, DeletingRefusesAProtectedDesignAndAsksForAnyOther)
{
    // p1 has flag 1, so delete refuses it with status 13 and asks nothing.
    chooseDesign(QStringLiteral("p1.asd"));
    click("btDesignLoeschen");
    EXPECT_EQ(host.log, QStringList{"StatusMsg 13"});
    EXPECT_TRUE(QFileInfo::exists(folder.file("designs/p1.asd")));

    // Flag 2 keeps a design from being overwritten, not from being deleted.
    chooseDesign(QStringLiteral("p2.asd"));
    {
        ScriptedMessages messages;
        // The first question is answered No, which leaves the file. The second is answered Yes and
        // deletes it. Both questions show text 8 under title text 5.
        messages.expectMessage(MsgAnswer::No).expectMessage(MsgAnswer::Yes);
        host.log.clear();
        click("btDesignLoeschen");
        EXPECT_EQ(host.log, QStringList());
        EXPECT_TRUE(QFileInfo::exists(folder.file("designs/p2.asd")));
        click("btDesignLoeschen");
        EXPECT_EQ(messages.shown, (QStringList{"Text 8", "Text 8"}));
        EXPECT_EQ(messages.titles, (QStringList{"Text 5", "Text 5"}));
    }
    // Only the confirmed delete logs status 5, followed by showing page 16 again.
    EXPECT_EQ(host.log, (QStringList{"StatusMsg 5", "ShowPage 16"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file("designs/p2.asd")));
}

TEST_F(DesignEditor, AClickLoadsTheDesignAndDeleteActsOnTheDesignShown)
{
    // A click on a protected design marks it, so it cannot be deleted.
    chooseDesign(QStringLiteral("p1.asd"));
    EXPECT_TRUE(host.session().DesignGeschuetzt());
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("p1"));
    click("btDesignLoeschen");
    EXPECT_EQ(host.log, QStringList{"StatusMsg 13"});

    // A click on the design already chosen loads it again over the edits.
    child<ColorLabel>("btEinstColorFont")->setColor(0x00010203);
    entry("ucEntryEinstDesignName")->setValue(QStringLiteral("edited"));
    chooseDesign(QStringLiteral("p1.asd"));
    // 255 and "p1" come from the file, so the edited colour and name are gone.
    EXPECT_EQ(child<ColorLabel>("btEinstColorFont")->color(), 255);
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("p1"));

    // A press on another line released elsewhere highlights it without
    // loading it: the delete still refuses the protected design shown.
    QListWidget* list = designList();
    QListWidgetItem* p2 = list->findItems(QStringLiteral("p2.asd"), Qt::MatchExactly).first();
    // The press lands on the p2 row and the release lands near the viewport's lower left. The
    // selection moves without the click that loads a design.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(p2).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(2, list->viewport()->height() - 2));
    ASSERT_TRUE(p2->isSelected());
    host.log.clear();
    click("btDesignLoeschen");
    EXPECT_EQ(host.log, QStringList{"StatusMsg 13"});
    EXPECT_TRUE(QFileInfo::exists(folder.file("designs/p1.asd")));
    EXPECT_TRUE(QFileInfo::exists(folder.file("designs/p2.asd")));

    // The keyboard chooses and loads as well.
    list->setFocus();
    // Up from the selected p2 row moves to p1 and loads it. A second Up reaches d, which is
    // unprotected.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("p1.asd"));
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("p1"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QStringLiteral("d"));
    EXPECT_FALSE(host.session().DesignGeschuetzt());
}

// Enter loads the current design again over the edits, as a click on it does.
TEST_F(DesignEditor, EnterLoadsTheCurrentDesignAsAClickDoes)
{
    QListWidget* list = designList();
    list->setFocus(Qt::TabFocusReason);
    // Return reloads d. Down then moves to p1, where keypad Enter reloads it.
    const std::pair<Qt::Key, const char*> cases[] = {{Qt::Key_Return, "d"}, {Qt::Key_Enter, "p1"}};
    for (const auto& [key, name] : cases) {
        child<ColorLabel>("btEinstColorFont")->setColor(0x00010203);
        entry("ucEntryEinstDesignName")->setValue(QStringLiteral("edited"));
        // The keypad Enter key carries KeypadModifier; Return carries no modifier.
        QTest::keyClick(list, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(entry("ucEntryEinstDesignName")->value(), QString::fromLatin1(name));
        EXPECT_EQ(child<ColorLabel>("btEinstColorFont")->color(), 255) << name;
        // Moves to the next design for the next case. After the last case this lands on p2, which
        // is not checked.
        QTest::keyClick(list, Qt::Key_Down);
    }
    EXPECT_TRUE(host.statusMessages.empty());
}

TEST_F(DesignEditor, TheColourChooserStartsAtTheLabelsColourAndCancelKeepsIt)
{
    const char* labels[] = {"btEinstColorFont", "btEinstColorBG", "btEinstColorEntryFont", "btEinstColorEntryBG",
                            "btEinstColorRating"};
    for (const char* name : labels) {
        SCOPED_TRACE(name);
        auto* label = child<ColorLabel>(name);
        const Color before = label->color();
        ScriptedColorDialogs colours;
        // The first dialog is cancelled and the second chooses 0x00ABCDEF.
        colours.expectCancel().expectChoose(0x00ABCDEF);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(label->color(), before);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(label->color(), 0x00ABCDEF);
        // A system colour starts the chooser at the colour it shows.
        const Color plainStart = ColorHelper::isSystemColor(before) ? ColorHelper::fromQColor(ColorHelper::toQColor(before))
                                                                     : before;
        // Both dialogs started at the same colour because the cancel kept the label's colour.
        EXPECT_EQ(colours.starts, (std::vector<std::int32_t>{plainStart, plainStart}));
    }
    EXPECT_TRUE(host.statusMessages.empty());
}

} // namespace
