/*
 * Tests the page that shows, edits and saves notes.txt in the program folder, shown on the test
 * host as page 6. The fixture builds the page and routes page 6 to ShowNotizen and HideNotizen. So
 * showPage(6) opens the page, and showPage with any other number leaves it, asking first about
 * unsaved edits. The tests cover creating the file on first opening, files that cannot be read or
 * written, the three answers to the leave question, and find next in the text.
 */
#include "controls/ucEntry.h"
#include "mainwindow/titlepages/PageNotizen.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "platform/RegularFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/SparseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

class NotizenTest : public TitlePagesOnHostTest {
protected:
    NotizenTest()
    {
        auto* page = new PageNotizen(host);
        page->SetDesignNotizen();
        page->SetSizes(800, 600);
        route({6}, [page](int) { page->ShowNotizen(); }, [page] { page->HideNotizen(); });
        showWindow();
    }

    // The notes control and, inside it, the plain text box that holds the cursor and the
    // selection.
    ucText* notes() const { return child<ucText>("ucTextNotizen"); }
    QPlainTextEdit* box() const { return notes()->findChild<QPlainTextEdit*>(QStringLiteral("TextBox")); }

    // Clears the inner line edit, then types key by key, so the control sees the same text changes
    // a user's typing gives.
    void search(const QString& text)
    {
        auto* entry = child<ucEntry>("ucEntryNotizsuche")->findChild<QLineEdit*>(QStringLiteral("text"));
        entry->clear();
        QTest::keyClicks(entry, text);
    }
    // The selection as (start, length) in the box.
    std::pair<int, int> marked() const
    {
        // With nothing selected the length is 0.
        const QTextCursor c = box()->textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
};

TEST_F(NotizenTest, OpeningWithoutAFileCreatesAnEmptyOne)
{
    showPage(6);
    // The new file holds only "\r\n", the line end every save appends. Yet the page shows empty
    // text and counts it unchanged, so leaving asks nothing.
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("\r\n"));
    EXPECT_EQ(notes()->text(), QString());
    EXPECT_FALSE(notes()->Changed());
    for (const char* name : {"ucTextNotizen", "ucEntryNotizsuche", "btNotizenSpeichern", "btNotizenSuche"})
        EXPECT_TRUE(child(name)->isVisible()) << name;
    showPage(1); // unchanged: no question
    EXPECT_FALSE(notes()->isVisible());
}

TEST_F(NotizenTest, ANotesFileThatCannotBeMadeIsNamedWhenThePageOpens)
{
    {
        const FileSizeLimit full(1); // no room for the one line break
        showPage(6);
    }
    // The failure names the file and its cause. No half-made file is left behind, and the page
    // still opens with empty text.
    EXPECT_EQ(status(), msg(27) + " (cannot write " + folder.file(QStringLiteral("notes.txt")) +
                            ": disk full or file too large)");
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("notes.txt"))));
    EXPECT_EQ(notes()->text(), QString());
    EXPECT_TRUE(notes()->isVisible());
}

// The page shows none of what such a file holds: a save would lose it unseen.
TEST_F(NotizenTest, ANotesFileThatCannotBeReadIsNamedAndNotOverwritten)
{
    const QString path = folder.file(QStringLiteral("notes.txt"));
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> make; // what stands there, removed with its result
        QString cause;
        // Tells whether what stands at the path survived whole: the full-size file, the pipe, or
        // the folder with its content.
        std::function<bool()> whole;
    } cases[] = {
        {"too large",
         [&] {
             makeSparseFile(path, kTwoGigabytes, "alt\r\n");
             // A shared_ptr that holds null with a deleter still calls the deleter when released,
             // so the sparse file is removed at the end of its pass.
             return std::shared_ptr<void>(nullptr, [&](void*) { QFile::remove(path); });
         },
         tooLargeCause(path, "128 MB"), [&] { return QFileInfo(path).size() == kTwoGigabytes; }},
        {"named pipe", [&] { return std::make_shared<NamedPipe>(path); }, path + " is a named pipe, not a file",
         [&] { return RegularFile::kindOf(path) == RegularFile::Kind::NamedPipe; }},
        {"folder",
         [&] {
             QDir().mkpath(path + "/inside");
             return std::shared_ptr<void>(nullptr, [&](void*) { QDir(path).removeRecursively(); });
         },
         path + " is a folder, not a file", [&] { return QFileInfo::exists(path + "/inside"); }},
    };
    // The one message every refused save must give, whatever stands at the path.
    const QString refused = msg(19) + " (" + path + " could not be read, so it is not overwritten)";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held for the whole pass, so the obstacle stands until the next case makes its own.
        const std::shared_ptr<void> standing = c.make();
        showPage(6);
        EXPECT_EQ(status(), msg(27) + " (" + c.cause + ")");
        EXPECT_EQ(notes()->text(), QString());
        EXPECT_FALSE(notes()->Changed());

        typeInto("ucTextNotizen", QStringLiteral("neu"));
        click("btNotizenSpeichern");
        // Saving is refused, the edit stays marked as changed, and the obstacle is untouched.
        EXPECT_EQ(status(), refused);
        EXPECT_TRUE(notes()->Changed());
        EXPECT_TRUE(c.whole());

        messages.expectMessage(MsgAnswer::No); // the leave question still comes
        showPage(1);
        EXPECT_EQ(messages.shown.size(), 1);
        messages.shown.clear();
        EXPECT_TRUE(c.whole());
    }
}

// Yes on leaving cannot save either: the notes are kept for the page, and
// once the file is moved away they may be saved in its place.
TEST_F(NotizenTest, NotesKeptFromAnUnreadFileAreSavedOnceItIsGone)
{
    const QString path = folder.file(QStringLiteral("notes.txt"));
    makeSparseFile(path, kTwoGigabytes);
    showPage(6);
    typeInto("ucTextNotizen", QStringLiteral("neu"));
    messages.expectMessage(MsgAnswer::Yes);
    showPage(1);
    // Yes tried to save and was refused the same way the button is.
    EXPECT_EQ(status(), msg(19) + " (" + path + " could not be read, so it is not overwritten)");
    // The 2 GB file still has its full size.
    EXPECT_EQ(QFileInfo(path).size(), kTwoGigabytes);

    ASSERT_TRUE(QFile::rename(path, path + ".big"));
    showPage(6);
    // The page kept the typed text while hidden and still counts it as changed. Saving now writes
    // it where the unreadable file stood.
    EXPECT_EQ(notes()->text(), QStringLiteral("neu"));
    EXPECT_TRUE(notes()->Changed());
    click("btNotizenSpeichern");
    EXPECT_EQ(status(), msg(1));
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("neu\r\n"));

    // Read again, the file is the page's own once more.
    showPage(1);
    showPage(6);
    typeInto("ucTextNotizen", QStringLiteral("!"));
    click("btNotizenSpeichern");
    // The typed "!" comes after "neu\r\n", and the save adds one line end.
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("neu\r\n!\r\n"));
}

TEST_F(NotizenTest, SaveWritesTheTextWithOneLineEndAndReadsItBack)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    showPage(6);
    // The text is shown as the file holds it, line end included.
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\n"));
    typeInto("ucTextNotizen", QStringLiteral("neu"));
    EXPECT_TRUE(notes()->Changed());
    click("btNotizenSpeichern");
    // "alt\r\n" plus the typed "neu" gives "alt\r\nneu", saved with one line end added.
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\nneu\r\n"));
    EXPECT_FALSE(notes()->Changed());
    EXPECT_EQ(status(), msg(1));
    showPage(1); // saved: no question
    showPage(6);
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\nneu\r\n"));
}

TEST_F(NotizenTest, ASaveOnAFullDiskKeepsTheFileAndSaysWhy)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    showPage(6);
    typeInto("ucTextNotizen", QStringLiteral("neu"));
    {
        // The new text needs 10 bytes and the limit allows 5. The save fails, the old 5 bytes
        // remain and the edit stays unsaved.
        const FileSizeLimit full(5);
        click("btNotizenSpeichern");
    }
    EXPECT_EQ(status(), msg(19) + " (cannot write " + folder.file(QStringLiteral("notes.txt")) +
                            ": disk full or file too large)");
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));
    EXPECT_TRUE(notes()->Changed());
}

TEST_F(NotizenTest, LeavingAfterAnEditAsksWhetherToSave)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    showPage(6);
    typeInto("ucTextNotizen", QStringLiteral("x"));
    messages.expectMessage(MsgAnswer::No);
    showPage(5);
    // One question is asked; No drops the edit and leaves the file alone.
    EXPECT_EQ(messages.shown, QStringList{"Box 14"});
    EXPECT_EQ(messages.titles, QStringList{"Box 5"});
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));
    showPage(6);
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\n")); // the edit is gone

    typeInto("ucTextNotizen", QStringLiteral("y"));
    messages.expectMessage(MsgAnswer::Yes);
    showPage(1);
    // Yes saves before the page goes.
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\ny\r\n"));
}

// The main window asks before it switches; a page hidden without that
// question cannot stay, so Cancel keeps the notes until it opens again.
TEST_F(NotizenTest, CancelWhereThePageGoesAnywayKeepsTheNotesForItsNextOpening)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    showPage(6);
    typeInto("ucTextNotizen", QStringLiteral("x"));
    messages.expectMessage(MsgAnswer::Cancel);
    showPage(5);
    // Cancel cannot keep the page: it is hidden anyway, nothing is written, and the edit is kept.
    EXPECT_EQ(messages.buttons, std::vector<MsgButtons>{MsgButtons::YesNoCancel});
    EXPECT_FALSE(notes()->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));

    showPage(6);
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\nx"));
    EXPECT_TRUE(notes()->Changed());
    messages.expectMessage(MsgAnswer::No);
    showPage(1);
    showPage(6);
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\n"));
}

TEST_F(NotizenTest, FindNextMarksEachHitThenStartsAgain)
{
    folder.write(QStringLiteral("notes.txt"), "ABC\r\nx ABC\r\n");
    showPage(6);
    search(QStringLiteral("abc"));
    // In the box a line break counts as one character: "ABC", the break, "x" and a blank come
    // first, so the second hit starts at 6. The search ignores case.
    const std::pair<int, int> expected[] = {{0, 3}, {6, 3}};
    for (const auto& hit : expected) {
        click("btNotizenSuche");
        EXPECT_EQ(marked(), hit);
    }
    click("btNotizenSuche"); // a miss: no mark, no message
    EXPECT_EQ(status(), QString());
    click("btNotizenSuche");
    EXPECT_EQ(marked(), (std::pair<int, int>{0, 3}));

    click("btNotizenSuche"); // now at the second hit's start
    search(QStringLiteral("ab")); // a new search text starts from the top
    click("btNotizenSuche");
    EXPECT_EQ(marked(), (std::pair<int, int>{0, 2}));
}

} // namespace

namespace {

TEST_F(NotizenTest, LayoutAt800By600)
{
    EXPECT_EQ(notes()->geometry(), QRect(30, 30, 740, 450));
    QWidget* save = child("btNotizenSpeichern");
    QWidget* find = child("btNotizenSuche");
    QWidget* entry = child("ucEntryNotizsuche");
    // The buttons sit 5 pixels below the 450-pixel box (30 + 450 + 5 = 485). The find button's
    // right edge lines up with the box's (30 + 740), and the 250-pixel search entry sits directly
    // to its left.
    EXPECT_EQ(save->pos(), QPoint(30, 485));
    EXPECT_EQ(find->x() + find->width(), 770);
    EXPECT_EQ(find->y(), 485);
    EXPECT_EQ(entry->geometry(), QRect(find->x() - 250, 485, 250, entry->height()));
}

} // namespace
