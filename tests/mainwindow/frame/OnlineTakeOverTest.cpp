/*
 * Runs the online search and take-over flow of the new-title page against a real HTTP server on
 * the local machine, through the production HTTP client. Each test types into the page and clicks
 * its buttons. Scripted boxes answer the search prompt, and the server's request log shows what
 * was sent. The tests check how a taken result fills the page, when a save uploads the title, how
 * a failed search leaves the list, and that during a hanging request only the progress display
 * takes input.
 */
#include "tests/mainwindow/frame/EditPagesFixture.h"

#include "mainwindow/titlepages/PageDVDEntry.h"
#include "platform/HttpClient.h"
#include "platform/gui/QtProgressService.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ScriptedProgress.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>

namespace {

// The online search page inside the main window, answered by a real
// HTTP server on 127.0.0.1.
class OnlineTakeOverTest : public EditPagesTest {
protected:
    // Gives each test a cover picture and points the session at the local server. The canned
    // answer holds a count, then records split by "<br>", each with fields split by '#'.
    OnlineTakeOverTest()
    {
        picture(QStringLiteral("cover/a.bmp"));
        window->session().setServerUrl(server.baseUrl());
        server.answer(200, "<COUNT=2>Alien#Horror#SciFi##USA 1979#16#117#Ridley Scott#Sigourney Weaver"
                           "<br>Ronin#Action#Thriller#Crime#USA 1998#16#122#John Frankenheimer#Robert De Niro"
                           "#Jean Reno#Natascha McElhone#Stellan Skarsgard#Sean Bean");
    }

    LocalHttpServer server;
    // A 3000 ms request timeout. The scope member is declared after the client, so it ends before
    // the client is destroyed.
    QtHttpClient realHttp{3000};
    Http::Scoped httpScope{realHttp};
    ScriptedMessages messages;
    ScriptedProgress progress;
};

TEST_F(OnlineTakeOverTest, ATakenResultFillsTheClearedNewTitlePageAndIsNotSentBack)
{
    window->ShowPage(Page::SeiteDVDEntry);
    type("ucEntryTitel", "Typed before");
    type("ucEntryPreis", "15");
    // The prompt is answered "Ronin", which becomes the searchstring parameter of the single
    // request below.
    messages.expectInput(QStringLiteral("Ronin"));
    click("btInternetImport");

    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteWexul);
    EXPECT_EQ(server.requests, QStringList{"/getMovie.php?l=0&searchstring=Ronin"});
    auto* list = child<QListWidget>("ListWexul");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    EXPECT_FALSE(entry("ucEntryTitel")->isVisible());

    // Row 1 is the second record, so its fields are expected in the page's entries.
    list->setCurrentRow(1);
    click("btWexul");
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDEntry);
    EXPECT_FALSE(list->isVisible());
    const std::pair<const char*, const char*> expected[] = {
        {"ucEntryTitel", "Ronin"},
        {"ucEntryGenre1", "Action"},
        {"ucEntryGenre2", "Thriller"},
        {"ucEntryGenre3", "Crime"},
        {"ucEntryLandJahr", "USA 1998"},
        {"ucEntryFSK", "16"},
        {"ucEntryDauer", "122"},
        {"ucEntryRegie", "John Frankenheimer"},
        {"ucEntrySchauspieler1", "Robert De Niro"},
        {"ucEntrySchauspieler5", "Sean Bean"},
        // What the result does not name stays as the cleared page has it.
        {"ucEntryFormat", ""},
        {"ucEntryBewertung", "0"},
        {"ucEntryPreis", "0"},
        {"ucEntrySonstiges", ""},
        {"ucEntryBild", "cover/"},
        {"ucEntryTrailer", "trailer/"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_TRUE(entry(name)->isVisible()) << name;
        EXPECT_EQ(entry(name)->value(), QString::fromUtf8(value)) << name;
    }
    // The take-over flag is set, so the save below sends nothing: the request count stays at 1.
    EXPECT_TRUE(window->session().WexulUebernommen());

    type("ucEntryBild", "cover/a.bmp");
    click("btdvdjetzthinzufuegen");
    EXPECT_EQ(status(), "Meldung 7");
    EXPECT_EQ(storedNames(), QStringList{"Ronin"});
    EXPECT_EQ(server.requests.size(), 1); // the search only: no upload

    // A title typed by hand on the page cleared again is sent, under the wait cursor.
    bool waitCursor = false;
    // The handler records whether the wait cursor is set while the upload request is being served.
    server.setHandler([&](const QByteArray&) {
        waitCursor = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return LocalHttpServer::Response{};
    });
    window->ShowPage(Page::SeiteDVDEntry);
    // Showing the page again clears the take-over flag, so a title typed by hand is uploaded on
    // save.
    EXPECT_FALSE(window->session().WexulUebernommen());
    type("ucEntryTitel", "Heat");
    type("ucEntryBild", "cover/a.bmp");
    click("btdvdjetzthinzufuegen");
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(server.requests[1].startsWith("/addMovie.php?l=0&titel=Heat&")) << server.requests[1].toStdString();
    EXPECT_TRUE(waitCursor);
    // The wait cursor is removed once the request ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(OnlineTakeOverTest, ReopeningThePageSearchesAgainAndAFailedSearchLeavesTheListEmpty)
{
    messages.expectInput(QStringLiteral("Alien"));
    window->ShowPage(Page::SeiteWexul);
    ASSERT_EQ(child<QListWidget>("ListWexul")->count(), 2);

    // A status 500 answer empties the list and reports message 19 with the status. Taking with
    // nothing listed keeps the search page.
    server.answer(500, "");
    messages.expectInput(QStringLiteral("Alien"));
    window->ShowPage(Page::SeiteDVDScreen);
    window->ShowPage(Page::SeiteWexul);
    EXPECT_EQ(child<QListWidget>("ListWexul")->count(), 0);
    EXPECT_EQ(status(), "Meldung 19 (HTTP status 500)");
    click("btWexul"); // nothing to take
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteWexul);
}

// A service that never answers: the wait shows the progress display, the
// page's close box clicked meanwhile does nothing, then or later, and Cancel
// ends the wait at once.
TEST_F(OnlineTakeOverTest, DuringTheWaitOnlyItsDisplayTakesTheUsersInput)
{
    // Uses the real progress service, so an actual dialog appears during the wait.
    QtProgressService shownProgress;
    Progress::Scoped shown(shownProgress);
    LocalHttpServer::Response hanging;
    // A silent answer never replies, and the 20-second timeout is far above the 5000 ms limit
    // checked below. The wait can therefore end only by Cancel.
    hanging.silent = true;
    server.answer(hanging);
    realHttp.setTimeoutMs(20000);
    window->ShowPage(Page::SeiteDVDEntry);
    auto* closeBox = child<QPushButton>("btClose");
    int closeClicks = 0;
    QObject::connect(closeBox, &QPushButton::clicked, [&] { ++closeClicks; });

    bool displayShown = false;
    // Runs inside the wait's event loop. After 300 ms it clicks the close box through the window
    // system, a click that must not reach the button. After 200 more ms it clicks the dialog's
    // button, ending the wait.
    QTimer::singleShot(300, [&] {
        QProgressDialog* dialog = shownProgress.dialog();
        ASSERT_NE(dialog, nullptr);
        displayShown = dialog->isVisible();
        // Delivered as the window system delivers a click on the main window.
        ASSERT_TRUE(closeBox->isVisible());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          closeBox->mapTo(window.get(), closeBox->rect().center()));
        QTimer::singleShot(200, [&] {
            ASSERT_NE(shownProgress.dialog(), nullptr);
            QTest::mouseClick(shownProgress.dialog()->findChild<QPushButton*>(), Qt::LeftButton);
        });
    });
    messages.expectInput(QStringLiteral("Alien"));
    QElapsedTimer clock;
    clock.start();
    click("btInternetImport");

    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(displayShown);
    EXPECT_EQ(shownProgress.dialog(), nullptr);
    EXPECT_EQ(status(), "Meldung 53");
    // Whatever was held back would come now.
    QTest::qWait(200);
    EXPECT_EQ(closeClicks, 0);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteWexul);
    EXPECT_EQ(server.requests.size(), 1);
}

} // namespace
