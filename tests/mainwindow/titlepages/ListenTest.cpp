#include "data/MessageTexts.h"
#include "mainwindow/titlepages/PageListen.h"
#include "platform/RuntimeError.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "tests/support/NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

namespace {

// Adds to the title-page fixture a PageListen bound to page 4, plus helpers that read and choose
// entries in its file list by their exact text.
class ListenTest : public TitlePagesOnHostTest {
protected:
    ListenTest()
    {
        auto* page = new PageListen(host);
        // Design and sizes are fixed here, so LayoutAt800By600 can compare exact geometry for an
        // 800 by 600 page.
        page->SetDesignListen();
        page->SetSizes(800, 600);
        // Only page 4 is routed: showPage(4) calls ShowListen and leaving for another page calls
        // HideListen. The page number passed to the show callback is ignored.
        route({4}, [page](int) { page->ShowListen(); }, [page] { page->HideListen(); });
        showWindow();
    }

    QListWidget* files() const { return child<QListWidget>("FileDVDlist"); }

    QStringList entries() const
    {
        QStringList names;
        // Item texts are collected in display order, so comparing the result also checks the order
        // the page sorts the files in.
        for (int i = 0; i < files()->count(); ++i)
            names << files()->item(i)->text();
        return names;
    }

    void select(const QString& entry)
    {
        const auto found = files()->findItems(entry, Qt::MatchExactly);
        // In a void helper, a failed ASSERT only returns from the helper, so the calling test goes
        // on without the selection; the message names the entry.
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        files()->setCurrentItem(found.first());
    }

    QByteArray settingsFile() const { return folder.read(QStringLiteral("settings.aef")); }
};

// Exact bytes of a freshly created list: the header line and a zero count, each ending in CRLF.
const QByteArray kEmptyList = "LIST VERSION#0\r\nCOUNT#0\r\n";
// Exact bytes of the shelf written when none exists, four CRLF-ended lines, compared byte for byte
// below.
const QByteArray kDefaultShelf = "shelf.gif\r\n0\r\n0\r\n100\r\n";

TEST_F(ListenTest, ShowsTheCurrentListAndSelectsTheFirstFile)
{
    useCollection({title("Alien")}, QStringLiteral("Meine Filme"));
    writeList(QStringLiteral("b"), {});
    writeList(QStringLiteral("A"), {});
    // Not an .adl file, so it must stay out of the entries checked next.
    folder.write(QStringLiteral("lists/notes.txt"), "x");
    showPage(4);
    // The order A, b, Meine Filme shows that sorting ignores case: a case-sensitive sort would put
    // "Meine Filme.adl" before "b.adl".
    EXPECT_EQ(entries(), (QStringList{"A.adl", "b.adl", "Meine Filme.adl"}));
    EXPECT_EQ(files()->currentItem()->text(), QStringLiteral("A.adl"));
    // The label shows the current collection's name without the .adl extension.
    EXPECT_EQ(child<ucText>("ucTextDVDListe")->text(), QStringLiteral("Meine Filme"));
    for (const char* name : {"ucTextDVDListe", "FileDVDlist", "btDVDtake", "btDVDcreate", "btDVDcopy", "btDVDdelete"})
        EXPECT_TRUE(child(name)->isVisible()) << name;
    // Moving to page 5 runs HideListen, which hides the file list.
    showPage(5);
    EXPECT_FALSE(files()->isVisible());
}

TEST_F(ListenTest, CreateWritesAnEmptyListAndADefaultShelfThatCanBeTaken)
{
    useCollection({title("Alien"), title("Brazil")});
    showPage(4);
    messages.expectInput(QStringLiteral("neu"));
    click("btDVDcreate");
    // Exactly one input box is expected, with this text and title.
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Box 10")});
    EXPECT_EQ(messages.titles, QStringList{QStringLiteral("Box 12")});
    EXPECT_EQ(folder.read(QStringLiteral("lists/neu.adl")), kEmptyList);
    EXPECT_EQ(folder.read(QStringLiteral("shelves/neu.arf")), kDefaultShelf);
    EXPECT_TRUE(entries().contains(QStringLiteral("neu.adl")));
    // Creating only writes files; the loaded collection keeps both titles.
    EXPECT_EQ(session().DVDListe().getListSize(), 2); // creating takes nothing
    EXPECT_EQ(status(), QString());

    select(QStringLiteral("neu.adl"));
    // Showing the page again moves the selection back to the first file, so neu.adl must be chosen
    // anew before taking it.
    showPage(4); // selects the first file again
    select(QStringLiteral("neu.adl"));
    click("btDVDtake");
    // Taking the empty list leaves no titles and no current title (0), and switches to page 1.
    EXPECT_EQ(session().DVDListe().getListSize(), 0);
    EXPECT_EQ(session().AktuelleDVDNr(), 0);
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(session().Options().DvdListpath(), folder.file(QStringLiteral("lists/neu.adl")));
    // The settings file stores the full path of the taken list on its own CRLF-ended line.
    EXPECT_TRUE(settingsFile().contains(folder.file(QStringLiteral("lists/neu.adl")).toUtf8() + "\r\n"));
}

TEST_F(ListenTest, CreateKeepsAnExistingShelfAndRefusesAnExistingList)
{
    folder.write(QStringLiteral("shelves/x.arf"), "mine\r\n");
    showPage(4);
    messages.expectInput(QStringLiteral("x"));
    click("btDVDcreate");
    // An existing shelf does not stop the list from being written; the shelf keeps its bytes and
    // the status is message 26.
    EXPECT_EQ(folder.read(QStringLiteral("lists/x.adl")), kEmptyList);
    EXPECT_EQ(folder.read(QStringLiteral("shelves/x.arf")), QByteArray("mine\r\n"));
    EXPECT_EQ(status(), msg(26));

    folder.write(QStringLiteral("lists/x.adl"), "kept");
    messages.expectInput(QStringLiteral("x"));
    // A second create under the same name is refused with message 9, and the existing list keeps
    // its contents.
    click("btDVDcreate");
    EXPECT_EQ(status(), msg(9));
    EXPECT_EQ(folder.read(QStringLiteral("lists/x.adl")), QByteArray("kept"));
}

TEST_F(ListenTest, CreateWhoseShelfCannotBeWrittenSaysTheListWasCreated)
{
    QDir(folder.file(QStringLiteral("shelves"))).removeRecursively();
    // A plain file named shelves makes writing shelves/neu.arf fail with "Not a directory", while
    // the list is still written and listed.
    folder.write(QStringLiteral("shelves"), "a file where the folder belongs");
    showPage(4);
    messages.expectInput(QStringLiteral("neu"));
    click("btDVDcreate");
    EXPECT_EQ(folder.read(QStringLiteral("lists/neu.adl")), kEmptyList);
    EXPECT_TRUE(entries().contains(QStringLiteral("neu.adl")));
    EXPECT_EQ(status(), msg(MessageText::ShelfNotMade) + QStringLiteral(" (cannot write ") +
                            folder.file(QStringLiteral("shelves/neu.arf")) + QStringLiteral(": Not a directory)"));
}

TEST_F(ListenTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    writeList(QStringLiteral("a"), {title("Alien")});
    showPage(4);
    // Refused names: empty, with a slash or backslash, the two dot names, with a tab or newline,
    // and a path climbing out of the folder.
    const QString names[] = {QString(), QStringLiteral("sub/x"), QStringLiteral("..\\x"), QStringLiteral("."),
                             QStringLiteral(".."), QStringLiteral("a\tb"), QStringLiteral("a\nb"),
                             QStringLiteral("../../escape")};
    for (const char* button : {"btDVDcreate", "btDVDcopy"}) {
        for (const QString& name : names) {
            clearStatus();
            // Selecting a source first keeps copy from reporting the missing selection (message
            // 11). That way a non-empty refused name gives message 10 for both buttons.
            select(QStringLiteral("a.adl"));
            messages.expectInput(name);
            click(button);
            // No name at all is missing input; any other refused name is not valid.
            EXPECT_EQ(status(), msg(name.isEmpty() ? 11 : 10)) << button << " " << name.toStdString();
        }
    }
    // Nothing was written anywhere: lists holds only a.adl, no shelves folder was made, and no
    // .adl appeared above the folder or in the working directory.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("lists"))).entryList(QDir::Files), QStringList{"a.adl"});
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("shelves"))).exists());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("escape.adl"))));
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.adl")}).isEmpty());
}

TEST_F(ListenTest, CopyTakesTheListAsItIsAndItsShelf)
{
    // The source path is kept to check at the end that copying never removes or moves the source
    // list.
    const QString source = writeList(QStringLiteral("a"), {title("Alien")});
    // A shelf as another program wrote it: a relative picture, bare numbers, LF line ends.
    const QByteArray shelfBytes = "pics/wood.jpg\n1\n0\n90\nAlien\n3#4#7#100\n";
    folder.write(QStringLiteral("shelves/a.arf"), shelfBytes);
    writeList(QStringLiteral("ohne"), {});
    showPage(4);

    select(QStringLiteral("a.adl"));
    messages.expectInput(QStringLiteral("b"));
    click("btDVDcopy");
    // The list bytes are copied unchanged, not parsed and written again.
    EXPECT_EQ(folder.read(QStringLiteral("lists/b.adl")), folder.read(QStringLiteral("lists/a.adl")));
    // The shelf file is copied as it is.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/b.arf")), shelfBytes);
    // After copying, the selection stays on the source entry.
    EXPECT_EQ(files()->currentItem()->text(), QStringLiteral("a.adl"));

    // A list without a shelf file gives a new, empty shelf that can be read.
    select(QStringLiteral("ohne.adl"));
    messages.expectInput(QStringLiteral("c"));
    click("btDVDcopy");
    // A source without a shelf file gets the same default shelf that create writes.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/c.arf")), QByteArray("shelf.gif\r\n0\r\n0\r\n100\r\n"));

    // Onto an existing list, and onto an existing shelf file.
    clearStatus();
    select(QStringLiteral("a.adl"));
    messages.expectInput(QStringLiteral("ohne"));
    click("btDVDcopy");
    // Copying onto an existing list name is refused with message 9.
    EXPECT_EQ(status(), msg(9));
    folder.write(QStringLiteral("shelves/d.arf"), "old");
    select(QStringLiteral("a.adl"));
    messages.expectInput(QStringLiteral("d"));
    click("btDVDcopy");
    // An existing target shelf is not overwritten. The list is still copied and the status is
    // message 26.
    EXPECT_EQ(status(), msg(26));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("lists/d.adl"))));
    EXPECT_EQ(folder.read(QStringLiteral("shelves/d.arf")), QByteArray("old"));
    EXPECT_TRUE(QFile::exists(source));

    // A shelf file that cannot be read is not copied: the list is, and the message says both.
    writeList(QStringLiteral("kaputt"), {});
    // Writing a file inside kaputt.arf makes it a folder, so reading it as a shelf fails.
    folder.write(QStringLiteral("shelves/kaputt.arf/inner"), "x");
    showPage(4);
    clearStatus();
    select(QStringLiteral("kaputt.adl"));
    messages.expectInput(QStringLiteral("e"));
    click("btDVDcopy");
    const QString kaputt = folder.file(QStringLiteral("shelves/kaputt.arf"));
    EXPECT_EQ(status(), msg(MessageText::ShelfNotCopied) + QStringLiteral(" (") + kaputt +
                            QStringLiteral(" is a folder, not a file)"));
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("lists/e.adl"))));

    // So is a named pipe in the shelf file's place, at once: no waiting on it.
    writeList(QStringLiteral("rohr"), {});
    {
        // The pipe exists only inside this block. refusal() gives the cause text the page is
        // expected to report for it, and the copy must not block waiting for a writer.
        const NamedPipe pipe(folder.file(QStringLiteral("shelves/rohr.arf")));
        showPage(4);
        clearStatus();
        select(QStringLiteral("rohr.adl"));
        messages.expectInput(QStringLiteral("f"));
        click("btDVDcopy");
        EXPECT_EQ(status(), msg(MessageText::ShelfNotCopied) + QStringLiteral(" (") + pipe.refusal() + u')');
        EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("lists/f.adl"))));
    }
    // The shelf that was a folder produced no target shelf file for e.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("shelves/e.arf"))));
}

TEST_F(ListenTest, CopyWithoutASelectionAsksAndRefuses)
{
    // With no .adl files there is no selection, so copy gives message 11 and writes nothing.
    showPage(4); // an empty lists folder
    messages.expectInput(QStringLiteral("b"));
    click("btDVDcopy");
    EXPECT_EQ(status(), msg(11));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("lists/b.adl"))));
}

TEST_F(ListenTest, DeleteAsksAndLeavesTheShelfFile)
{
    useCollection({title("Alien")});
    writeList(QStringLiteral("alt"), {});
    folder.write(QStringLiteral("shelves/alt.arf"), "shelf");
    showPage(4);

    select(QStringLiteral("alt.adl"));
    // Answering No leaves the list in place; Yes below deletes it.
    messages.expectMessage(MsgAnswer::No);
    click("btDVDdelete");
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("lists/alt.adl"))));

    select(QStringLiteral("alt.adl"));
    messages.expectMessage(MsgAnswer::Yes);
    click("btDVDdelete");
    // Both clicks showed the same confirmation box, once for each answer.
    EXPECT_EQ(messages.shown, (QStringList{"Box 8", "Box 8"}));
    EXPECT_EQ(messages.titles, (QStringList{"Box 5", "Box 5"}));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("lists/alt.adl"))));
    // Deleting a list leaves its shelf file with its bytes untouched.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/alt.arf")), QByteArray("shelf"));
    // main.adl is the current collection's file, written by useCollection.
    EXPECT_EQ(entries(), QStringList{"main.adl"});
    EXPECT_EQ(status(), msg(5));
}

TEST_F(ListenTest, TheCurrentCollectionIsNeverDeletedHoweverItsPathIsSpelled)
{
    const QString real = writeList(QStringLiteral("main"), {title("Alien")});
    QFile::link(real, folder.file(QStringLiteral("link.adl")));
    QFile::link(folder.file(QStringLiteral("lists")), folder.file(QStringLiteral("alias")));
    // Every spelling names the same file: dot segments, doubled slashes, backslashes, a relative
    // path, a link to the file and a path through a linked folder.
    const QString spellings[] = {
        real,
        folder.path() + QStringLiteral("/lists/../lists/main.adl"),
        folder.path() + QStringLiteral("//lists/./main.adl"),
        folder.path() + QStringLiteral("\\lists\\main.adl"),
        QStringLiteral("lists/main.adl"),
        folder.file(QStringLiteral("link.adl")),
        folder.file(QStringLiteral("alias/main.adl")),
    };
    showPage(4);
    for (const QString& path : spellings) {
        session().Options().setDvdListpath(path);
        clearStatus();
        select(QStringLiteral("main.adl"));
        click("btDVDdelete"); // no question is asked
        // Each spelling is recognised as the current collection and refused with message 28, and
        // the file survives.
        EXPECT_EQ(status(), msg(28)) << path.toStdString();
        EXPECT_TRUE(QFile::exists(real));
    }
}

TEST_F(ListenTest, AConvertedListIsReportedAfterPageOneWhoseCoverIsMissing)
{
    useCollection({title("Alien")});
    // The older layout: the count, then 16 lines a title; its cover is missing.
    folder.writeLines(QStringLiteral("lists/alt.adl"),
                      {" 1 ", "Zorro", " 4 ", "Drama", "USA 1999", " 16 ", " 120 ", " 1500 ", "", "A", "", "", "", "",
                       "Reg", "cover\\fehlt.jpg", ""});
    showPage(4);
    select(QStringLiteral("alt.adl"));
    click("btDVDtake");
    EXPECT_EQ(session().DVDListe().getDataString(1, 1), QStringLiteral("Zorro"));
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(status(), msg(37));
    // The host log shows page 1 being shown before status message 37 is posted, so the message is
    // not lost to the page change.
    EXPECT_LT(host.log.indexOf("ShowPage 1"), host.log.indexOf("StatusMsg 37"));
    // Taking the list rewrote it in the current layout, with the header line.
    EXPECT_TRUE(folder.read(QStringLiteral("lists/alt.adl")).startsWith("LIST VERSION#0\r\n"));
}

TEST_F(ListenTest, AListThatCannotBeReadLeavesEverythingAsItWas)
{
    useCollection({title("Alien"), title("Brazil")});
    session().selectTitle(2);
    const QString before = session().Options().DvdListpath();
    // Announces three titles but holds one.
    const QString one = writeList(QStringLiteral("kaputt"), {title("Casablanca")});
    QByteArray bytes = folder.read(QStringLiteral("lists/kaputt.adl"));
    // The count now announces three titles, but the file holds only one.
    bytes.replace("COUNT#1", "COUNT#3");
    folder.write(QStringLiteral("lists/kaputt.adl"), bytes);
    folder.write(QStringLiteral("lists/zahl.adl"), "LIST VERSION#0\r\nCOUNT#x\r\n");

    showPage(4);
    // The message names the file, the line and what is wrong there.
    const std::pair<const char*, const char*> entries[] = {
        {"kaputt.adl", "lists/kaputt.adl, line 17: the file ends before this line"},
        {"zahl.adl", "lists/zahl.adl, line 2: 'x' is not a number"},
    };
    for (const auto& [entry, cause] : entries) {
        clearStatus();
        select(QString::fromLatin1(entry));
        click("btDVDtake");
        EXPECT_EQ(status(), msg(27) + QStringLiteral(" (%1)").arg(QLatin1String(cause))) << entry;
        // After each failed take the session keeps both titles, Brazil as current title 2, the old
        // list path and page 4, and no settings file is created.
        EXPECT_EQ(session().DVDListe().getListSize(), 2);
        EXPECT_EQ(session().DVDListe().getDataString(2, 1), QStringLiteral("Brazil"));
        EXPECT_EQ(session().AktuelleDVDNr(), 2);
        EXPECT_EQ(session().Options().DvdListpath(), before);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("settings.aef"))));
        EXPECT_EQ(currentPage(), 4);
    }
}

TEST_F(ListenTest, AListWhoseNameTheSettingsCannotKeepIsNotTaken)
{
    useCollection({title("Alien"), title("Brazil")});
    session().selectTitle(2);
    const QString before = session().Options().DvdListpath();
    writeList(QStringLiteral("neu"), {title("Casablanca")});
    // A folder in the settings file's place makes saving the settings fail.
    folder.write(QStringLiteral("settings.aef/blocked"), "x"); // a folder where the file belongs

    showPage(4);
    select(QStringLiteral("neu.adl"));
    click("btDVDtake");
    EXPECT_EQ(status(), notWritten(MessageText::Failed, folder.file(QStringLiteral("settings.aef"))) +
                            QStringLiteral("it is a folder)"));
    // The next start opens the list the settings name: it stays the one in use.
    EXPECT_EQ(session().Options().DvdListpath(), before);
    EXPECT_EQ(session().DVDListe().getListSize(), 2);
    EXPECT_EQ(session().DVDListe().getDataString(2, 1), QStringLiteral("Brazil"));
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
    EXPECT_EQ(currentPage(), 4);

    // Once the settings can be written, the same list is taken.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("settings.aef"))).removeRecursively());
    // The selection is unchanged since the failed click, so the same list is taken without
    // selecting it again.
    click("btDVDtake");
    EXPECT_EQ(session().Options().DvdListpath(), folder.file(QStringLiteral("lists/neu.adl")));
    EXPECT_TRUE(settingsFile().contains("lists/neu.adl"));
    EXPECT_EQ(session().DVDListe().getDataString(1, 1), QStringLiteral("Casablanca"));
    EXPECT_EQ(currentPage(), 1);
}

TEST_F(ListenTest, AnEmptyFolderHasNothingToTakeOrDelete)
{
    // With no .adl files, take and delete both report message 29.
    showPage(4);
    click("btDVDtake");
    EXPECT_EQ(status(), msg(29));
    clearStatus();
    click("btDVDdelete");
    EXPECT_EQ(status(), msg(29));
}

} // namespace

namespace {

TEST_F(ListenTest, LayoutAt800By600)
{
    const struct {
        const char* name;
        QRect geometry;
    } expected[] = {
        {"ucTextDVDListe", {175, 30, 450, 20}}, {"FileDVDlist", {175, 50, 450, 300}},
        {"btDVDtake", {175, 360, 450, 25}},     {"btDVDcreate", {175, 415, 450, 25}},
        {"btDVDcopy", {175, 440, 450, 25}},     {"btDVDdelete", {175, 465, 450, 25}},
    };
    for (const auto& e : expected)
        EXPECT_EQ(child(e.name)->geometry(), e.geometry) << e.name;
}

} // namespace

namespace {

TEST_F(ListenTest, TakingARepairedListLetsItBeWrittenAgain)
{
    const QString path = folder.file(QStringLiteral("lists/main.adl"));
    folder.write(QStringLiteral("lists/main.adl"), "LIST VERSION#0\r\nCOUNT#3\r\n");
    session().Options().setDvdListpath(path);
    // A list whose count promises more titles than it holds fails to load.
    EXPECT_THROW(session().LoadDVDList(), RuntimeError);
    // While the list is unread, saving throws instead of overwriting the file with an empty
    // collection.
    EXPECT_THROW(session().SaveDVDList(), RuntimeError); // not overwritten while unread

    writeList(QStringLiteral("main"), {title("Alien")});
    showPage(4);
    select(QStringLiteral("main.adl"));
    // Taking the repaired list through the page loads it and allows saving again, so after adding
    // Brazil the file holds two titles.
    click("btDVDtake");
    session().DVDListe().AddDVD(title("Brazil"));
    EXPECT_NO_THROW(session().SaveDVDList());
    EXPECT_TRUE(folder.read(QStringLiteral("lists/main.adl")).contains("COUNT#2"));
}

} // namespace
