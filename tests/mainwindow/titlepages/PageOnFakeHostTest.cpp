/*
 * Runs the delete page against FakePageHost with a real Session, so no main window is needed.
 * After a Yes the page deletes the selected title. When the list path is a folder that cannot be
 * replaced, it reports a different status and keeps the collection as it was.
 */
#include "mainwindow/titlepages/PageLoeschen.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempProgramFolder.h"

#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A page needs no main window: a fake host with a real session will do.
TEST(PageOnFakeHost, TheDeletePageRemovesATitleOrKeepsItWhenTheFileCannotBeWritten)
{
    TempProgramFolder folder;
    FakePageHost host;
    Session& session = host.session();
    session.Options().setDvdListpath(folder.file(QStringLiteral("lists/a.adl")));
    session.changeCollection([](clsDatentraegerList& list) {
        for (const char* name : {"Alien", "Brazil", "Heat"}) {
            clsDatentraeger d;
            d.SetFilmname(QString::fromLatin1(name));
            list.AddDVD(d);
        }
    });
    PageLoeschen page(host);
    page.SetDesignLoeschen();
    page.ShowLoeschen();
    auto* list = host.clientArea()->findChild<QListView*>(QStringLiteral("ListLoeschen"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 3);

    ScriptedMessages messages;
    // Row 1 is "Brazil". After Yes the list shows two rows and the session holds two titles.
    list->setCurrentIndex(list->model()->index(1, 0));
    messages.expectMessage(MsgAnswer::Yes);
    page.btdvdjetztloeschen_Click();
    EXPECT_EQ(host.lastStatus(), 5);
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(session.DVDListe().getListSize(), 2);

    // The file inside makes blocked a folder that is not empty, so the list cannot be written
    // there.
    folder.write(QStringLiteral("blocked/inner"), "x");
    session.Options().setDvdListpath(folder.file(QStringLiteral("blocked")));
    list->setCurrentIndex(list->model()->index(0, 0));
    messages.expectMessage(MsgAnswer::Yes);
    page.btdvdjetztloeschen_Click();
    EXPECT_EQ(host.lastStatus(), 6);
    // The failed delete leaves both rows, with "Alien" still first.
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(session.DVDListe().getDataString(1, clsDatentraegerList::FieldFilmname), QStringLiteral("Alien"));
}

} // namespace
