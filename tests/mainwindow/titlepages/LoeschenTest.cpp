/*
 * Tests the delete page, routed as page 13 on the edit-page fixture. The constructor adds three
 * titles, saves them to the list file, makes the third current and shows the page, so every test
 * starts from Alien, Brazil, Heat with Heat current. Rows are picked with real mouse clicks on the
 * view, and ScriptedMessages supplies the yes or no answer to the confirmation. Each test then
 * checks the view, the stored list file, the session and the status line.
 */
#include "mainwindow/titlepages/PageLoeschen.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"

#include "tests/support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QListView>

namespace {

class LoeschenTest : public EditPagesOnHostTest {
protected:
    LoeschenTest()
    {
        auto* page = new PageLoeschen(host);
        page->SetDesignLoeschen();
        page->SetSizes(800, 600);
        route({13}, [page](int) { page->ShowLoeschen(); }, [page] { page->HideLoeschen(); });
        showWindow();
        addTitles({"Alien", "Brazil", "Heat"});
        // Saving first makes the file match the session, so NoChangesNothing can compare its bytes
        // before and after.
        session().SaveDVDList();
        session().selectTitle(3);
        showPage(13);
    }

    void select(int row)
    {
        auto* list = child<QListView>("ListLoeschen");
        // Clicks the centre of the row's visual rectangle, so the row must already be laid out in
        // the view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }
};

TEST_F(LoeschenTest, ThePageListsTheCollectionInOrder)
{
    EXPECT_EQ(listItems("ListLoeschen"), QStringList({"Alien", "Brazil", "Heat"}));
    auto* list = child("ListLoeschen");
    EXPECT_EQ(list->geometry(), QRect(200, 30, 400, 450));
    // The button sits 5 pixels below the list's bottom edge, at 30 + 450 + 5 = 485.
    EXPECT_EQ(child("btdvdjetztloeschen")->y(), 30 + 450 + 5);
    EXPECT_EQ(child<QPushButton>("btdvdjetztloeschen")->text(), "Stil 17");
}

TEST_F(LoeschenTest, YesDeletesWritesTheListAndMakesTheFirstTitleCurrent)
{
    ScriptedMessages boxes;
    boxes.expectMessage(MsgAnswer::Yes);
    select(1);
    click("btdvdjetztloeschen");

    EXPECT_EQ(boxes.shown, QStringList({"Box 8"}));
    EXPECT_EQ(boxes.titles, QStringList({"Box 5"}));
    EXPECT_EQ(status(), "Meldung 5");
    EXPECT_EQ(listItems("ListLoeschen"), QStringList({"Alien", "Heat"}));
    EXPECT_EQ(storedNames(), QStringList({"Alien", "Heat"}));
    // After a deletion the first title becomes current, replacing the former current title 3.
    EXPECT_EQ(session().AktuelleDVDNr(), 1);
    EXPECT_EQ(currentPage(), 13);
}

// The names are read as their lines are shown; the keys choose the line and
// the title under it goes, also far down a long list.
TEST_F(LoeschenTest, AKeyChosenLineOfALongListDeletesThatTitle)
{
    // Titles 4 to 2000 follow the three from the constructor, giving 2000 rows. Leaving and
    // showing the page again rebuilds the view from the session.
    for (int i = 4; i <= 2000; ++i)
        session().DVDListe().AddDVD(title(QStringLiteral("Title %1").arg(i)));
    session().SaveDVDList();
    showPage(1);
    showPage(13);
    ASSERT_EQ(listItems("ListLoeschen").size(), 2000);
    auto* list = child<QListView>("ListLoeschen");
    QCoreApplication::processEvents(); // the view lays out its lines once shown
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    // End moves to the last row (Title 2000), Up to the one before it.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().data().toString(), "Title 1999");

    ScriptedMessages boxes;
    boxes.expectMessage(MsgAnswer::Yes);
    click("btdvdjetztloeschen");
    EXPECT_EQ(status(), "Meldung 5");
    const QStringList shown = listItems("ListLoeschen");
    ASSERT_EQ(shown.size(), 1999);
    // Only Title 1999 is gone: the three last rows skip from 1998 to 2000.
    EXPECT_EQ(shown.mid(1996), QStringList({"Title 1997", "Title 1998", "Title 2000"}));
    EXPECT_EQ(storedNames(), shown);
}

TEST_F(LoeschenTest, NoChangesNothing)
{
    ScriptedMessages boxes;
    boxes.expectMessage(MsgAnswer::No);
    const QByteArray before = folder.read("lists/test.adl");
    select(0);
    click("btdvdjetztloeschen");
    EXPECT_EQ(status(), "");
    EXPECT_EQ(listItems("ListLoeschen"), QStringList({"Alien", "Brazil", "Heat"}));
    EXPECT_EQ(session().DVDListe().getListSize(), 3);
    EXPECT_EQ(folder.read("lists/test.adl"), before);
    EXPECT_EQ(session().AktuelleDVDNr(), 3);
}

TEST_F(LoeschenTest, NothingSelectedOrAnEmptyCollectionAsksNothing)
{
    ScriptedMessages boxes; // fails on any question
    click("btdvdjetztloeschen");
    EXPECT_EQ(status(), "Meldung 29");

    // With an empty collection the click at row 0 hits no row, so nothing is selected.
    session().DVDListe().ClearList();
    select(0);
    click("btdvdjetztloeschen");
    EXPECT_EQ(status(), "Meldung 29");
}

TEST_F(LoeschenTest, DeletingTheLastTitleLeavesAnEmptyListAndNoCurrentTitle)
{
    ScriptedMessages boxes;
    // One Yes for each of the three deletions.
    boxes.expectMessage(MsgAnswer::Yes).expectMessage(MsgAnswer::Yes).expectMessage(MsgAnswer::Yes);
    for (int i = 0; i < 3; ++i) {
        select(0);
        click("btdvdjetztloeschen");
    }
    EXPECT_TRUE(listItems("ListLoeschen").isEmpty());
    // Deleting every title writes the empty-list bytes and leaves no current title.
    EXPECT_EQ(folder.read("lists/test.adl"), "LIST VERSION#0\r\nCOUNT#0\r\n");
    EXPECT_EQ(session().AktuelleDVDNr(), 0);
}

TEST_F(LoeschenTest, AListThatCannotBeWrittenKeepsTheTitle)
{
    ScriptedMessages boxes;
    boxes.expectMessage(MsgAnswer::Yes);
    QFile::remove(listPath());
    // A folder in the list file's place makes saving fail. The title stays in the view and the
    // session, and Heat stays current as title 3.
    QDir().mkpath(listPath());
    select(1);
    click("btdvdjetztloeschen");
    EXPECT_TRUE(status().startsWith(notWritten(6, listPath()))) << status().toStdString();
    EXPECT_EQ(listItems("ListLoeschen"), QStringList({"Alien", "Brazil", "Heat"}));
    ASSERT_EQ(session().DVDListe().getListSize(), 3);
    EXPECT_EQ(session().DVDListe().getDVD(2).GetFilmname(), "Brazil");
    EXPECT_EQ(session().AktuelleDVDNr(), 3);
}

} // namespace
