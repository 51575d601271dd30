/*
 * Drives the long-text editor on a fake host, with Alien as the only title. The editor is routed
 * to page 14 for the current title's own text and to page 17 for the template. Opening shows the
 * title's own file or, if it has none, the template. Saving writes the file of the page shown, and
 * leaving with unsaved changes asks whether to save. The tests cover deleting a long text, disks
 * that cannot take a write, files that cannot be read and so are never overwritten, and long texts
 * shared by covers of one name.
 */
#include "mainwindow/titlepages/PageZusatztext.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "platform/RegularFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/SparseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Writes the template as "Vorlage" plus a line break and gives Alien the cover cover/alien.bmp,
// whose base name names its long text.
class ZusatztextTest : public TitlePagesOnHostTest {
protected:
    ZusatztextTest()
    {
        auto* page = new PageZusatztext(host);
        page->SetDesignZusatztext();
        page->SetSizes(800, 600);
        // The flag is true only for page 17, so page 14 opens the title's own text.
        route({14, 17}, [page](int shown) { page->ShowZusatztext(shown == 17); }, [page] { page->HideZusatztext(); });
        showWindow();
        folder.write(QStringLiteral("longtext-standard.txt"), "Vorlage\r\n");
        QFile::copy(folder.file(QStringLiteral("cover/c.bmp")), folder.file(QStringLiteral("cover/alien.bmp")));
        clsDatentraeger alien = title(QStringLiteral("Alien"));
        alien.SetBildpfad(QStringLiteral("cover/alien.bmp"));
        useCollection({alien});
        showPage(1); // Alien is the current title, shown on page 1
        // Clearing the status lets each test's first check see only messages its own steps cause.
        clearStatus();
    }
    ucText* editor() const { return child<ucText>("ucTextZusatztextBearbeitung"); }
    // Alien's own long text, relative to the program folder.
    QString own() const { return QStringLiteral("longtexts/alien.txt"); }
};

TEST_F(ZusatztextTest, ATitleWithoutLongTextOpensWithTheTemplate)
{
    showPage(14);
    EXPECT_EQ(editor()->text(), QStringLiteral("Vorlage\r\n"));
    // An unchanged template means leaving asks nothing, which the next step relies on.
    EXPECT_FALSE(editor()->Changed());
    EXPECT_TRUE(child("btZusatztextLoeschen")->isVisible());
    showPage(1); // no question, nothing written
    EXPECT_FALSE(QFile::exists(folder.file(own())));
    // The delete button shows only while page 14 is open; it is hidden once the page is left and,
    // as the next test shows, on page 17.
    EXPECT_FALSE(child("btZusatztextLoeschen")->isVisible());

    folder.write(own(), "Eigener\r\n");
    showPage(14);
    EXPECT_EQ(editor()->text(), QStringLiteral("Eigener\r\n"));
}

TEST_F(ZusatztextTest, SaveWritesTheFileOfThePage)
{
    showPage(14);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("A"));
    click("btZusatztextSpeichern");
    // The file gets a line break after the typed A.
    EXPECT_EQ(folder.read(own()), QByteArray("Vorlage\r\nA\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\n"));
    EXPECT_EQ(status(), msg(1));
    EXPECT_FALSE(editor()->Changed());

    showPage(17);
    EXPECT_FALSE(child("btZusatztextLoeschen")->isVisible());
    EXPECT_EQ(editor()->text(), QStringLiteral("Vorlage\r\n"));
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("S"));
    click("btZusatztextSpeichern");
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\nS\r\n"));
    EXPECT_EQ(folder.read(own()), QByteArray("Vorlage\r\nA\r\n"));
}

TEST_F(ZusatztextTest, LeavingAfterAnEditSavesToTheFileOfThePageOnYes)
{
    showPage(14);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("B"));
    messages.expectMessage(MsgAnswer::Yes);
    showPage(17);
    // Leaving page 14 asks with Box 14 titled Box 5, and Yes saves to the title's file, the page
    // being left, not to the template that opens.
    EXPECT_EQ(messages.shown, QStringList{"Box 14"});
    EXPECT_EQ(messages.titles, QStringList{"Box 5"});
    EXPECT_EQ(folder.read(own()), QByteArray("Vorlage\r\nB\r\n"));
    EXPECT_EQ(status(), msg(1));

    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("C"));
    // No on leaving the template page leaves the template file as it was.
    messages.expectMessage(MsgAnswer::No);
    showPage(1);
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\n"));
}

TEST_F(ZusatztextTest, DeleteShowsTheTemplateAndLeavingAsksAgain)
{
    folder.write(own(), "Eigener\r\n");
    showPage(14);
    messages.expectMessage(MsgAnswer::No);
    // Delete asks with Box 8 first, and No keeps the file.
    click("btZusatztextLoeschen");
    EXPECT_TRUE(QFile::exists(folder.file(own())));

    messages.expectMessage(MsgAnswer::Yes);
    click("btZusatztextLoeschen");
    EXPECT_EQ(messages.shown, (QStringList{"Box 8", "Box 8"}));
    EXPECT_FALSE(QFile::exists(folder.file(own())));
    EXPECT_EQ(editor()->text(), QStringLiteral("Vorlage\r\n"));
    // After the delete, the editor shows the template marked as changed, so leaving asks again; No
    // then writes nothing and the file stays gone.
    EXPECT_TRUE(editor()->Changed());
    EXPECT_EQ(status(), msg(5));

    messages.expectMessage(MsgAnswer::No);
    showPage(1);
    EXPECT_FALSE(QFile::exists(folder.file(own())));
}

TEST_F(ZusatztextTest, DeletingALongTextThatDoesNotExistGoesOn)
{
    QFile::remove(folder.file(QStringLiteral("longtext-standard.txt")));
    showPage(14);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("neu"));
    messages.expectMessage(MsgAnswer::Yes);
    // With no own file, the delete still reports message 5 and goes on.
    click("btZusatztextLoeschen");
    EXPECT_EQ(status(), msg(5));
    EXPECT_EQ(editor()->text(), QString());
    // A missing template is created as it is read.
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("\r\n"));
    EXPECT_FALSE(QFile::exists(folder.file(own())));
}

TEST_F(ZusatztextTest, ATemplateThatCannotBeMadeIsNamedAfterTheDelete)
{
    QFile::remove(folder.file(QStringLiteral("longtext-standard.txt")));
    folder.write(own(), "Eigener\r\n");
    showPage(14);
    messages.expectMessage(MsgAnswer::Yes);
    {
        const FileSizeLimit full(1); // no room for the one line break
        click("btZusatztextLoeschen");
    }
    EXPECT_FALSE(QFile::exists(folder.file(own())));
    // The own file is already deleted when the template cannot be made; the message names the
    // template's path, and the editor stays empty.
    EXPECT_EQ(status(), msg(27) + " (cannot write " + folder.file(QStringLiteral("longtext-standard.txt")) +
                            ": disk full or file too large)");
    EXPECT_EQ(editor()->text(), QString());
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("longtext-standard.txt"))));
}

TEST_F(ZusatztextTest, AFailedSaveIsReportedAndTheTextStaysChanged)
{
    showPage(14);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("x"));
    {
        // One byte cannot hold "Vorlage", the typed x and two line breaks, so the save fails and
        // no file is created.
        const FileSizeLimit full(1);
        click("btZusatztextSpeichern");
    }
    EXPECT_EQ(status(), notWritten(19, folder.file(own())) + "disk full or file too large)");
    EXPECT_FALSE(QFile::exists(folder.file(own())));
    EXPECT_TRUE(editor()->Changed());
    // No on leaving drops the changed text, so the test ends without an open question.
    messages.expectMessage(MsgAnswer::No);
    showPage(1);
}

// The editor shows none of what such a file holds: a save would lose it unseen.
TEST_F(ZusatztextTest, ALongTextThatCannotBeReadIsNamedAndNotOverwritten)
{
    const QString path = folder.file(own());
    QDir().mkpath(folder.file(QStringLiteral("longtexts")));
    const QString refused = msg(19) + " (" + path + " could not be read, so it is not overwritten)";
    // For each kind of unreadable file, opening names the cause and shows an empty editor. A save,
    // and the save asked for on leaving, are both refused with the file's path.
    const auto openAndTrySaving = [&](const QString& cause) {
        showPage(14);
        EXPECT_EQ(status(), msg(27) + " (" + cause + ")");
        EXPECT_EQ(editor()->text(), QString()); // not the template: the title has a long text
        EXPECT_FALSE(editor()->Changed());
        typeInto("ucTextZusatztextBearbeitung", QStringLiteral("neu"));
        click("btZusatztextSpeichern");
        EXPECT_EQ(status(), refused);
        EXPECT_TRUE(editor()->Changed());
        messages.expectMessage(MsgAnswer::Yes); // leaving cannot save it either
        showPage(1);
        EXPECT_EQ(status(), refused);
        messages.expectMessage(MsgAnswer::No); // the kept text, given up
        showPage(14);
        showPage(1);
    };
    {
        SCOPED_TRACE("too large");
        makeSparseFile(path, kTwoGigabytes, "Eigener\r\n");
        // A sparse 2 GB file exceeds the 128 MB read limit named in the cause, and it keeps its
        // full size afterwards.
        openAndTrySaving(tooLargeCause(path, "128 MB"));
        EXPECT_EQ(QFileInfo(path).size(), kTwoGigabytes);
        QFile::remove(path);
    }
    {
        SCOPED_TRACE("named pipe");
        const NamedPipe pipe(path);
        openAndTrySaving(pipe.refusal());
        EXPECT_EQ(RegularFile::kindOf(path), RegularFile::Kind::NamedPipe);
    }
    {
        SCOPED_TRACE("folder");
        QDir().mkpath(path + "/inside");
        // A folder at the file's path is refused as not a file, and what it holds survives.
        openAndTrySaving(path + " is a folder, not a file");
        EXPECT_TRUE(QFileInfo::exists(path + "/inside"));
        QDir(path).removeRecursively();
    }
    // None of the refusals touches the template.
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\n"));
}

// Only the file that could not be read is guarded: a title without a long
// text of its own still gets one when the template could not be read.
TEST_F(ZusatztextTest, ATemplateThatCannotBeReadIsNotOverwrittenButATitleSavesItsOwn)
{
    // A 2 GB template cannot be read, so both pages report it on opening.
    const QString templ = folder.file(QStringLiteral("longtext-standard.txt"));
    makeSparseFile(templ, kTwoGigabytes);
    const QString unusable = msg(27) + " (" + tooLargeCause(templ, "128 MB") + ")";

    showPage(14);
    EXPECT_EQ(status(), unusable);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("eigen"));
    click("btZusatztextSpeichern");
    EXPECT_EQ(status(), msg(1));
    // The title's file holds only what was typed, since the unreadable template gave the editor no
    // text.
    EXPECT_EQ(folder.read(own()), QByteArray("eigen\r\n"));

    showPage(17);
    EXPECT_EQ(status(), unusable);
    EXPECT_EQ(editor()->text(), QString());
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("Vorlage"));
    click("btZusatztextSpeichern");
    // The template's own save is refused with the same wording as a title's file, and the template
    // keeps its size.
    EXPECT_EQ(status(), msg(19) + " (" + templ + " could not be read, so it is not overwritten)");
    EXPECT_EQ(QFileInfo(templ).size(), kTwoGigabytes);
    messages.expectMessage(MsgAnswer::No);
    showPage(1);
}

TEST_F(ZusatztextTest, TitlesWithCoversOfOneNameShareTheirLongText)
{
    folder.write(own(), "Gemeinsam\r\n");
    // The cover moves to another folder and extension but keeps the base name alien, so the same
    // long text opens.
    session().DVDListe().setDVDString(session().AktuelleDVDNr(),
                                              folder.file(QStringLiteral("other/alien.gif")),
                                              clsDatentraegerList::FieldBildpfad);
    showPage(14);
    EXPECT_EQ(editor()->text(), QStringLiteral("Gemeinsam\r\n"));
}

} // namespace

namespace {

TEST_F(ZusatztextTest, LayoutAt800By600)
{
    // The editor spans 740, which is 800 less 30 on each side, and ends at 480. The buttons start
    // 5 below at 485 and split that width into 370 each, the second starting at 30 + 370 = 400.
    EXPECT_EQ(editor()->geometry(), QRect(30, 30, 740, 450));
    EXPECT_EQ(child("btZusatztextSpeichern")->geometry(), QRect(30, 485, 370, 25));
    EXPECT_EQ(child("btZusatztextLoeschen")->geometry(), QRect(400, 485, 370, 25));
}

} // namespace
