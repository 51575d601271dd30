/*
 * Tests the new-title page (12) and the edit page (15) of PageDVDEntry on a host fixture from
 * EditPagesOnHostTest. The fixture builds the page and routes pages 12 and 15 to its show and hide
 * calls. It also shows the window, writes a cover picture and sets a server URL so that titles
 * added by hand get uploaded. Tests type into entries by object name, then click the add or change
 * button or call SaveDVDEntry directly. They check the status line, the session's title list and
 * current position, the list and name files on disk, and the HTTP requests the fixture records.
 * DVDEditTest builds on this with four saved titles, "Heat" at position 3.
 */
#include "mainwindow/titlepages/PageDVDEntry.h"
#include "data/clsDefaultListFileHandler.h"
#include "session/Session.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedProgress.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

namespace {

class DVDEntryTest : public EditPagesOnHostTest {
protected:
    // Design and sizes are set before routing and showing, so the first show lays out a styled
    // page.
    DVDEntryTest() : page(new PageDVDEntry(host))
    {
        page->SetDesignDVDEntry();
        page->SetSizes(800, 600);
        page->SetSizesEditButton(800, 600);
        // Page 12 shows the new-title form and page 15 the edit form. Leaving either page hides
        // both, so the two forms never show at once.
        route({12, 15},
              [this](int shown) {
                  if (shown == 12)
                      page->ShowDVDEntry();
                  else
                      page->ShowDVDEdit();
              },
              [this] {
                  page->HideDVDEntry();
                  page->HideDVDEdit();
              });
        showWindow();
        // The cover is a real picture, so the cover check passes. The value kept here is what a
        // stored title's picture path is later compared with.
        cover = picture(QStringLiteral("cover/a.bmp"));
        // With a server set, a title added by hand sends one request. OnlyTitlesTypedByHand shows
        // that an empty URL sends none.
        session().setServerUrl(QStringLiteral("http://films.example"));
    }

    // A complete, valid new title on page 12.
    void typeValidTitle(const QString& name = QStringLiteral("Heat"))
    {
        // Showing page 12 first clears whatever a previous case left, so every call starts from a
        // blank form.
        showPage(12);
        type("ucEntryTitel", name);
        type("ucEntryFormat", "BluRay");
        type("ucEntryBewertung", "4");
        type("ucEntryGenre1", "Crime");
        type("ucEntryGenre2", "Drama");
        type("ucEntryLandJahr", "USA 1995");
        type("ucEntryFSK", "16");
        type("ucEntryDauer", "170");
        type("ucEntryPreis", "1999");
        type("ucEntrySonstiges", "two discs");
        type("ucEntryRegie", "Michael Mann");
        type("ucEntrySchauspieler1", "Al Pacino");
        type("ucEntrySchauspieler2", "Robert De Niro");
        // A relative cover path. The stored title holds it made full. The trailer is left at its
        // folder default and is stored empty.
        type("ucEntryBild", "cover/a.bmp");
    }

    // replace false adds a new title, while true changes the current one. The result tells whether
    // the title was stored.
    bool save(bool replace) { return page->SaveDVDEntry(replace); }

    ScriptedProgress progress;
    PageDVDEntry* page;
    QString cover;
};

TEST_F(DVDEntryTest, TheNewTitlePageStartsClearedAndStyled)
{
    showPage(12);
    type("ucEntryTitel", "Left over");
    // Showing page 12 again clears the entries and resets this flag to false.
    session().setWexulUebernommen(true);
    showPage(12);

    EXPECT_EQ(entry("ucEntryTitel")->value(), "");
    // Number entries start at "0", and the path entries start at their folder names "cover/" and
    // "trailer/".
    for (const char* name : {"ucEntryBewertung", "ucEntryFSK", "ucEntryDauer", "ucEntryPreis"})
        EXPECT_EQ(entry(name)->value(), "0") << name;
    EXPECT_EQ(entry("ucEntryBild")->value(), "cover/");
    EXPECT_EQ(entry("ucEntryTrailer")->value(), "trailer/");
    EXPECT_FALSE(session().WexulUebernommen());

    EXPECT_TRUE(child("btdvdjetzthinzufuegen")->isVisible());
    EXPECT_TRUE(child("btReset")->isVisible());
    EXPECT_FALSE(child("btDVDjetztBearbeiten")->isVisible());
    // Repeated fields carry their number after '#' in the caption. The extra field takes its
    // caption from the settings ("Extras").
    EXPECT_EQ(entry("ucEntrySchauspieler3")->Caption(), "Stil 11#3");
    EXPECT_EQ(entry("ucEntryGenre2")->Caption(), "Stil 14#2");
    EXPECT_EQ(entry("ucEntrySonstiges")->Caption(), "Extras");
    EXPECT_EQ(entry("ucEntryBild")->Style(), 4);
    EXPECT_EQ(entry("ucEntryTrailer")->Style(), 3);
    EXPECT_EQ(entry("ucEntryTrailer")->DialogFolder(), folder.file("trailer"));
    EXPECT_EQ(entry("ucEntryFormat")->GetComboEntry(2), "HD-DVD");
    EXPECT_EQ(entry("ucEntryBewertung")->ComboCount(), 5);

    // Rows 700 wide at left 50; the reset button flush right with them.
    ucEntry* titel = entry("ucEntryTitel");
    // Rows start at x 50 and are 700 wide, so they end at 750, where the reset button's right edge
    // stands.
    EXPECT_EQ(titel->geometry().left(), 50);
    EXPECT_EQ(titel->width(), 700);
    auto* reset = child("btReset");
    EXPECT_EQ(reset->x() + reset->width(), 750);
    EXPECT_EQ(child("btDVDjetztBearbeiten")->y(), child("btdvdjetzthinzufuegen")->y());

    type("ucEntryTitel", "x");
    click("btReset");
    EXPECT_EQ(entry("ucEntryTitel")->value(), "");
}

TEST_F(DVDEntryTest, AddingStoresTheTitleWritesTheListShowsAndUploadsIt)
{
    // "Heat" sorts between the two titles, so it lands at 1-based position 2, which becomes the
    // current title.
    addTitles({"Alien", "Zodiac"});
    typeValidTitle();
    // "99.9" is stored as 99, its whole part.
    type("ucEntryDauer", "99.9"); // the whole part counts
    click("btdvdjetzthinzufuegen");

    EXPECT_EQ(status(), "Meldung 7");
    ASSERT_EQ(session().DVDListe().getListSize(), 3);
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
    // After a successful add the window goes to page 1.
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(storedNames(), QStringList({"Alien", "Heat", "Zodiac"}));

    const clsDatentraeger d = session().DVDListe().getDVD(2);
    EXPECT_EQ(d.GetFormat(), "BluRay");
    EXPECT_EQ(d.GetBewertung(), 4);
    // Two genres are joined with '/'.
    EXPECT_EQ(d.GetGenre(), "Crime/Drama");
    EXPECT_EQ(d.GetFsk(), 16);
    EXPECT_EQ(d.GetLaenge(), 99);
    EXPECT_EQ(d.GetKaufpreis(), 1999);
    EXPECT_EQ(d.GetSchauspieler2(), "Robert De Niro");
    // The relative "cover/a.bmp" is stored as the full path, and the entry shows that path after
    // saving.
    EXPECT_EQ(d.GetBildpfad(), cover); // the relative path made full
    EXPECT_EQ(d.GetTrailerpfad(), "");
    EXPECT_EQ(entry("ucEntryBild")->value(), cover);
    EXPECT_EQ(entry("ucEntryTrailer")->value(), "");

    ASSERT_EQ(http.requests.size(), 1);
    // Every parameter is sent even when empty. Blanks become %20.
    EXPECT_EQ(http.requests[0], "http://films.example/addMovie.php?l=0&titel=Heat&genre1=Crime&genre2=Drama&genre3="
                                "&landjahr=USA%201995&fsk=16&dauer=99&regie=Michael%20Mann&s1=Al%20Pacino"
                                "&s2=Robert%20De%20Niro&s3=&s4=&s5=");
}

// A film name and a director pasted with line breaks are one line at once:
// the title is stored, shown, written and sent as the entries show it, and
// the list file read again gives the same names.
TEST_F(DVDEntryTest, PastedLineBreaksAreBlanksInTheEntriesAndEverywhereAfter)
{
    typeValidTitle();
    for (const auto& [name, pasted] : {std::pair("ucEntryTitel", "Zzz Paste\nTest"),
                                       std::pair("ucEntryRegie", "Michael\r\nMann\u2028")}) {
        // Pasting replaces the selection in the entry's line edit, the way a user's paste does.
        QLineEdit* box = UserInput::box(entry(name));
        box->selectAll();
        UserInput::paste(box, QString::fromUtf8(pasted));
    }
    EXPECT_EQ(entry("ucEntryTitel")->value(), "Zzz Paste Test");
    // "\n" and "\r\n" each become one blank, and the trailing U+2028 becomes a blank too, which
    // leaves "Michael Mann ".
    EXPECT_EQ(entry("ucEntryRegie")->value(), "Michael Mann ");
    click("btdvdjetzthinzufuegen");

    EXPECT_EQ(status(), "Meldung 7");
    EXPECT_EQ(host.log.filter("JumpToDVD"), QStringList{"JumpToDVD Zzz Paste Test"});
    EXPECT_EQ(session().DVDListe().getDataString(1, clsDatentraegerList::FieldFilmname), "Zzz Paste Test");
    // A list read back from the file equals the one in memory, so the blanks survive writing and
    // reading.
    clsDatentraegerList reread;
    reread.Load(listPath());
    EXPECT_EQ(reread.getDVD(1), session().DVDListe().getDVD(1));
    ASSERT_EQ(http.requests.size(), 1);
    EXPECT_TRUE(http.requests[0].contains("titel=Zzz%20Paste%20Test&")) << http.requests[0].toStdString();
}

TEST_F(DVDEntryTest, UploadValuesArePercentEncoded)
{
    typeValidTitle(QStringLiteral("Tom & Jerry #2?"));
    // The joined genre is "Kinder/Familie". The upload splits it at '/', so genre1 and genre2
    // carry the two halves and genre3 is empty.
    type("ucEntryGenre1", "Kinder/Familie");
    type("ucEntryGenre2", "");
    type("ucEntrySchauspieler1", QStringLiteral("Zoë"));
    click("btdvdjetzthinzufuegen");
    ASSERT_EQ(http.requests.size(), 1);
    const QString url = http.requests[0];
    // '&' becomes %26, '#' %23 and '?' %3F. "Zoë" is sent as its UTF-8 bytes C3 AB.
    EXPECT_TRUE(url.startsWith("http://films.example/addMovie.php?l=0&titel=Tom%20%26%20Jerry%20%232%3F&genre1=Kinder"
                               "&genre2=Familie&genre3=&"))
        << url.toStdString();
    EXPECT_TRUE(url.contains("&s1=Zo%C3%AB&s2=")) << url.toStdString();
}

TEST_F(DVDEntryTest, OnlyTitlesTypedByHandAreSentAndOnlyToAServer)
{
    typeValidTitle(QStringLiteral("From search"));
    // A title taken over from the search is stored but not uploaded.
    session().setWexulUebernommen(true);
    click("btdvdjetzthinzufuegen");
    EXPECT_EQ(status(), "Meldung 7");

    // Without a server URL nothing is sent either. Both titles are stored, and no request at all
    // is recorded.
    session().setServerUrl(QString());
    typeValidTitle(QStringLiteral("No server"));
    click("btdvdjetzthinzufuegen");
    EXPECT_EQ(status(), "Meldung 7");
    EXPECT_TRUE(http.requests.isEmpty());
    EXPECT_EQ(session().DVDListe().getListSize(), 2);
}

TEST_F(DVDEntryTest, AFailedUploadIsReportedAsSuchAndTheTitleStaysStored)
{
    // With no answer prepared, the upload fails. The save still returns true and the title keeps
    // its place, and Meldung 23 reports the service's failure.
    http.answer.reset();
    typeValidTitle();
    EXPECT_TRUE(save(false));
    EXPECT_EQ(status(), "Meldung 23 (the title service did not take the title)");
    EXPECT_EQ(storedNames(), QStringList({"Heat"}));
    EXPECT_EQ(session().AktuelleDVDNr(), 1);
    EXPECT_EQ(http.requests.size(), 1);
}

TEST_F(DVDEntryTest, TheUploadWaitsUnderADisplayWhoseCancelEndsItAndKeepsTheTitle)
{
    // A service that never answers: only the display's Cancel ends the wait.
    struct SilentService : HttpClient {
        Http::Scoped scope{*this};
        using HttpClient::get;
        Answer get(const QString&, const GoOn& goOn) override
        {
            // Spins until the display's callback turns false, then returns no value with
            // "cancelled".
            while (goOn && goOn()) {
            }
            return {std::nullopt, QStringLiteral("cancelled")};
        }
    } service;
    // The scripted display reports Cancel, which ends the service's loop.
    progress.cancelAfter(0);
    typeValidTitle();
    EXPECT_TRUE(save(false));
    // The display's title is the "Box 31" line, and its label is the film name. It is closed once
    // the wait ends.
    EXPECT_EQ(progress.titles, QStringList({"Box 31"}));
    EXPECT_EQ(progress.labels.value(0), QStringLiteral("Heat"));
    EXPECT_FALSE(progress.open);
    // Said as a cancel, not as a failure of the service.
    EXPECT_EQ(status(), "Meldung 59");
    EXPECT_EQ(storedNames(), QStringList({"Heat"}));
}

// One failing input: the entries to type over a valid title, and the status line expected
// afterwards.
struct CheckCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> typed;
    const char* message;
};

TEST_F(DVDEntryTest, ChecksRunInOrderAndStoreNothing)
{
    // A file that exists but is no picture, so the "not a picture" case fails on its content
    // rather than on a missing file.
    folder.write("cover/notes.txt", "x");
    // Many cases also break a later entry. The earlier check is still the one named, which shows
    // the order: cover, film name, rating, age rating, running time, price, actors, trailer.
    // Out-of-range numbers give Meldung 25, while a price that is no whole number gives Meldung
    // 24.
    const CheckCase cases[] = {
        {"cover left at its folder", {{"ucEntryBild", "cover/"}}, "Meldung 11"},
        {"cover folder written the Windows way", {{"ucEntryBild", "cover\\"}}, "Meldung 11"},
        {"cover empty", {{"ucEntryBild", ""}, {"ucEntryBewertung", "9"}}, "Meldung 11"},
        {"cover missing", {{"ucEntryBild", "cover/none.bmp"}, {"ucEntryBewertung", "9"}}, "Meldung 11"},
        {"cover not a picture", {{"ucEntryBild", "cover/notes.txt"}}, "Meldung 11"},
        {"no film name", {{"ucEntryTitel", ""}, {"ucEntryBewertung", "9"}}, "Meldung 11"},
        {"rating 6", {{"ucEntryBewertung", "6"}, {"ucEntryFSK", "99"}}, "Meldung 25 (Stil 5)"},
        {"rating a letter", {{"ucEntryBewertung", "x"}}, "Meldung 25 (Stil 5)"},
        {"age rating 22", {{"ucEntryFSK", "22"}, {"ucEntryDauer", "9999"}}, "Meldung 25 (Stil 7)"},
        {"running time 3001", {{"ucEntryDauer", "3001"}, {"ucEntryPreis", "-1"}}, "Meldung 25 (Stil 8)"},
        {"price 30001", {{"ucEntryPreis", "30001"}}, "Meldung 25 (Stil 9)"},
        {"price with a decimal comma", {{"ucEntryPreis", "12,50"}, {"ucEntrySchauspieler1", "a#b"}},
         "Meldung 24 (Stil 9)"},
        {"price with a point", {{"ucEntryPreis", "12.5"}}, "Meldung 24 (Stil 9)"},
        {"# in an actor", {{"ucEntrySchauspieler3", "Cher#Sonny"}, {"ucEntryTrailer", "trailer/none.avi"}},
         "Meldung 25 (Stil 11#3)"},
        {"trailer missing", {{"ucEntryTrailer", "trailer/none.avi"}}, "Meldung 27"},
    };
    for (const CheckCase& c : cases) {
        typeValidTitle();
        for (const auto& [name, text] : c.typed)
            type(name, QString::fromUtf8(text));
        click("btdvdjetzthinzufuegen");
        EXPECT_EQ(status(), c.message) << c.what;
        EXPECT_EQ(session().DVDListe().getListSize(), 0) << c.what;
        EXPECT_EQ(currentPage(), 12) << c.what;
        // Calling the save directly after the refused click also returns false, so the failure
        // does not depend on the button path.
        EXPECT_FALSE(save(false)) << c.what;
    }
    // No case wrote the list file or the actor file, and none sent a request.
    EXPECT_FALSE(QFile::exists(listPath()));
    EXPECT_FALSE(QFile::exists(folder.file("actor.txt")));
    EXPECT_TRUE(http.requests.isEmpty());
}

TEST_F(DVDEntryTest, GenresAreJoinedWithoutTheEmptyOnesAfterTheFirst)
{
    const std::pair<std::array<const char*, 3>, const char*> cases[] = {
        {{"Drama", "", "Thriller"}, "Drama/Thriller"},
        {{"", "Drama", ""}, "/Drama"},
        {{"A", "B", "C"}, "A/B/C"},
        {{"", "", ""}, ""},
    };
    int n = 0;
    for (const auto& [genres, joined] : cases) {
        // A new name per case, so each save adds a title, and the current position points at the
        // title just added.
        typeValidTitle(QStringLiteral("T%1").arg(++n));
        for (int i = 0; i < 3; ++i)
            type(QStringLiteral("ucEntryGenre%1").arg(i + 1), genres[i]);
        ASSERT_TRUE(save(false));
        // The joined genre is read from the title at the current position, which is the one just
        // saved.
        EXPECT_EQ(session().DVDListe().getDVD(session().AktuelleDVDNr()).GetGenre(), joined);
    }
}

TEST_F(DVDEntryTest, NameFilesTakeTheListsOfTheFirstEntries)
{
    session().ActorList().Add("Old Actor");
    session().DirectorList().Add("Old Director");
    session().LoadLanguages();
    page->SetDesignDVDEntry();
    typeValidTitle();

    // Types a name and presses the entry's own add button, which puts the name into the entry's
    // list.
    auto addToList = [&](const char* entryName, const char* name) {
        type(entryName, name);
        QTest::mouseClick(entry(entryName)->findChild<QPushButton*>("btAdd"), Qt::LeftButton);
    };
    addToList("ucEntrySchauspieler1", "New One");
    // A name added through the third actor entry does not reach actor.txt. Only the first actor,
    // first genre and director lists are written.
    addToList("ucEntrySchauspieler3", "Only Third");
    addToList("ucEntryGenre1", "Western");
    addToList("ucEntryRegie", "New Director");
    type("ucEntrySchauspieler1", "Al Pacino");
    ASSERT_TRUE(save(false));

    // Names are written one a line with CRLF, the old ones first.
    EXPECT_EQ(folder.read("actor.txt"), "Old Actor\r\nNew One\r\n");
    EXPECT_EQ(folder.read("genre0.txt"), "Western\r\n");
    EXPECT_EQ(folder.read("director.txt"), "Old Director\r\nNew Director\r\n");
    EXPECT_EQ(session().ActorList().getListSize(), 2);
}

// n names, one a line, as a name file holds them.
QByteArray nameFile(const QString& prefix, int n)
{
    // About 20 bytes a name, reserved up front to avoid regrowing.
    QByteArray bytes;
    bytes.reserve(n * 20);
    for (int i = 1; i <= n; ++i)
        bytes += (prefix + QString::number(i)).toUtf8() + "\r\n";
    return bytes;
}

// A full collection of 9999 titles with five actors each can hold almost
// 200,000 names: every one survives adding and changing titles, and a
// restart reads them all back.
TEST_F(DVDEntryTest, EveryNameOfALongListSurvivesAddingChangingAndARestart)
{
    for (const int n : {40000, 199999}) {
        SCOPED_TRACE(n);
        const QByteArray actors = nameFile(QStringLiteral("Actor "), n);
        const QByteArray directors = nameFile(QStringLiteral("Director "), n);
        folder.write("actor.txt", actors);
        folder.write("director.txt", directors);
        // An empty list means every name file was read.
        ASSERT_EQ(session().LoadNameLists(), QStringList());
        page->SetDesignDVDEntry();

        typeValidTitle(QStringLiteral("Heat %1").arg(n));
        type("ucEntrySchauspieler1", "New One");
        QTest::mouseClick(entry("ucEntrySchauspieler1")->findChild<QPushButton*>("btAdd"), Qt::LeftButton);
        ASSERT_TRUE(save(false));
        EXPECT_EQ(status(), msg(7));
        // Adding appends only the new name. All n old lines come back unchanged.
        EXPECT_EQ(folder.read("actor.txt"), actors + "New One\r\n");
        EXPECT_EQ(folder.read("director.txt"), directors);

        // Selects the last position, then changes the price on page 15. The name files must stay
        // as they were.
        ASSERT_TRUE(session().selectTitle(session().DVDListe().getListSize()));
        showPage(15);
        type("ucEntryPreis", "999");
        click("btDVDjetztBearbeiten");
        EXPECT_EQ(status(), msg(3));
        EXPECT_EQ(folder.read("actor.txt"), actors + "New One\r\n");
        EXPECT_EQ(folder.read("director.txt"), directors);

        Session restarted;
        // The restarted session is given the same language setting before it reads the name lists.
        restarted.Options().setLanguage(session().Options().Language());
        ASSERT_EQ(restarted.LoadNameLists(), QStringList());
        // n names from the file plus "New One".
        ASSERT_EQ(restarted.ActorList().getListSize(), n + 1);
        // getElement(k) gives "Actor k" here, so positions are 1-based. 32768 lies one past the
        // largest 16-bit signed value.
        EXPECT_EQ(restarted.ActorList().getElement(32768), QStringLiteral("Actor 32768"));
        EXPECT_EQ(restarted.ActorList().getElement(n), QStringLiteral("Actor %1").arg(n));
        EXPECT_EQ(restarted.DirectorList().getListSize(), n);
    }
}

// A name list beyond the bound a name file may hold is refused by the file's
// name and never overwritten; the other name files are still written.
TEST_F(DVDEntryTest, ANameListBeyondItsBoundIsRefusedByNameAndItsFileKept)
{
    const int bound = clsDefaultListFileHandler::kMaxLines;
    const QString actorFile = folder.file("actor.txt");

    // Too long already at the start: the list stays empty and its file is kept.
    const QByteArray tooLong = nameFile(QStringLiteral("Actor "), bound + 1);
    folder.write("actor.txt", tooLong);
    // A file over the bound is reported by its path and leaves the list empty.
    const QStringList unread = session().LoadNameLists();
    ASSERT_EQ(unread.size(), 1);
    EXPECT_TRUE(unread[0].startsWith(actorFile)) << unread[0].toStdString();
    page->SetDesignDVDEntry();
    typeValidTitle(QStringLiteral("Alien"));
    type("ucEntryRegie", "New Director");
    QTest::mouseClick(entry("ucEntryRegie")->findChild<QPushButton*>("btAdd"), Qt::LeftButton);
    // The title is still stored, and director.txt is written. Only actor.txt is refused with
    // Meldung 22, and it keeps its bytes.
    ASSERT_TRUE(save(false));
    EXPECT_EQ(status(), msg(22) + " (" + RuntimeError::notOverwritten(actorFile).detail() + ")");
    EXPECT_EQ(folder.read("actor.txt"), tooLong);
    EXPECT_EQ(folder.read("director.txt"), "New Director\r\n");

    // Taken past the bound on the page: refused, and nothing of the list lost.
    const QByteArray full = nameFile(QStringLiteral("Actor "), bound - 1);
    folder.write("actor.txt", full);
    ASSERT_EQ(session().LoadNameLists(), QStringList());
    page->SetDesignDVDEntry();
    typeValidTitle(QStringLiteral("Brazil"));
    for (const char* name : {"New One", "New Two"}) {
        type("ucEntrySchauspieler1", name);
        QTest::mouseClick(entry("ucEntrySchauspieler1")->findChild<QPushButton*>("btAdd"), Qt::LeftButton);
    }
    ASSERT_TRUE(save(false));
    EXPECT_EQ(status(), msg(22) + " (" + clsDefaultListFileHandler::tooManyLines(actorFile).detail() + ")");
    EXPECT_EQ(folder.read("actor.txt"), full);
    // The session's list stays at bound - 1 names, and both titles are stored.
    EXPECT_EQ(session().ActorList().getListSize(), bound - 1);
    EXPECT_EQ(storedNames(), QStringList({"Alien", "Brazil"}));
}

// Before a list is taken (a first start, or settings that could not be
// read) there is no file to write: the user learns where to take or make one.
TEST_F(DVDEntryTest, WithoutAListTheUserIsToldWhereToTakeOrMakeOne)
{
    // With no list path, the save stops with Meldung 8, which carries Meldung 60 telling where to
    // take or make a list. Nothing is stored or sent.
    session().Options().setDvdListpath(QString());
    typeValidTitle();
    EXPECT_FALSE(save(false));
    EXPECT_EQ(status(), msg(8) + " (" + msg(60) + ")");
    EXPECT_EQ(session().DVDListe().getListSize(), 0);
    EXPECT_TRUE(http.requests.isEmpty());
}

TEST_F(DVDEntryTest, AFullCollectionOrAnUnwritableListStoresNothing)
{
    typeValidTitle();
    // The list file's place is taken by a folder.
    QDir().mkpath(listPath());
    EXPECT_FALSE(save(false));
    EXPECT_TRUE(status().startsWith(notWritten(8, listPath()))) << status().toStdString();
    // After the failed write the title is not kept in memory either, so a second try does not add
    // it twice.
    EXPECT_EQ(session().DVDListe().getListSize(), 0); // trying again adds no second copy
    EXPECT_TRUE(http.requests.isEmpty());
    QDir().rmdir(listPath());

    // A disk that fills up: the list file stays as it was, and the message says why.
    folder.write("lists/test.adl", "LIST VERSION#0\r\nCOUNT#0\r\n");
    {
        const FileSizeLimit full(30);
        EXPECT_FALSE(save(false));
    }
    EXPECT_EQ(status(), msg(8) + " (cannot write " + listPath() + ": disk full or file too large)");
    EXPECT_EQ(folder.read("lists/test.adl"), "LIST VERSION#0\r\nCOUNT#0\r\n");
    EXPECT_EQ(session().DVDListe().getListSize(), 0);
    QFile::remove(listPath());

    // Fills the session to kMaxTitles in memory only. The next save is refused before anything is
    // written, so no list file appears.
    for (int i = 0; i < clsDatentraegerList::kMaxTitles; ++i)
        session().DVDListe().AddDVD(title(QStringLiteral("T%1").arg(i)));
    EXPECT_FALSE(save(false));
    EXPECT_EQ(status(), "Meldung 8 (a list holds at most 9999 titles)");
    EXPECT_EQ(session().DVDListe().getListSize(), clsDatentraegerList::kMaxTitles);
    EXPECT_FALSE(QFile::exists(listPath()));
}

class DVDEditTest : public DVDEntryTest {
protected:
    DVDEditTest()
    {
        // In sorted order the titles are Alien, Brazil, Heat and Zodiac, which puts Heat at
        // position 3.
        clsDatentraeger d = title("Heat", 5, "USA 1995", 1250);
        // The double slash stands for an empty second genre. The edit page shows Crime, "" and
        // Drama, and a save writes "Crime/Drama" back.
        d.SetGenre("Crime//Drama");
        d.SetFsk(16);
        d.SetLaenge(170);
        d.SetSchauspieler1("Mary Elizabeth Mastrantonio Jr."); // longer than the entry takes when typing
        d.SetBildpfad(cover);
        d.SetTrailerpfad(folder.write("trailer/heat.avi", "v"));
        addTitles({"Alien", "Brazil"});
        session().DVDListe().AddDVD(d);
        addTitles({"Zodiac"});
        // Writes the list file, so every edit test starts with the four titles on disk.
        session().SaveDVDList();
    }
};

TEST_F(DVDEditTest, TheEditPageShowsTheTitleAtTheCurrentPositionNow)
{
    session().selectTitle(3);
    showPage(15);

    EXPECT_EQ(entry("ucEntryTitel")->value(), "Heat");
    EXPECT_EQ(entry("ucEntryBewertung")->value(), "5");
    EXPECT_EQ(entry("ucEntryFSK")->value(), "16");
    EXPECT_EQ(entry("ucEntryPreis")->value(), "1250");
    EXPECT_EQ(entry("ucEntryGenre1")->value(), "Crime");
    EXPECT_EQ(entry("ucEntryGenre2")->value(), "");
    EXPECT_EQ(entry("ucEntryGenre3")->value(), "Drama");
    // Shown whole, although the entry would stop typing before its end.
    EXPECT_EQ(entry("ucEntrySchauspieler1")->value(), "Mary Elizabeth Mastrantonio Jr.");
    EXPECT_EQ(entry("ucEntryBild")->value(), cover);
    EXPECT_EQ(entry("ucEntryTrailer")->value(), folder.file("trailer/heat.avi"));
    EXPECT_EQ(session().AktuelleDVD().GetFilmname(), "Heat");
    EXPECT_TRUE(child("btDVDjetztBearbeiten")->isVisible());
    EXPECT_FALSE(child("btdvdjetzthinzufuegen")->isVisible());
    EXPECT_FALSE(child("btReset")->isVisible());
    // The edit page shows only the change button. Add, reset and the internet import button are
    // hidden.
    EXPECT_FALSE(child("btInternetImport")->isVisible());
}

TEST_F(DVDEditTest, SavingAChangeReplacesTheTitleAndSendsNothing)
{
    session().selectTitle(3);
    showPage(15);
    type("ucEntryPreis", "999");
    click("btDVDjetztBearbeiten");

    EXPECT_EQ(status(), "Meldung 3");
    EXPECT_EQ(storedNames(), QStringList({"Alien", "Brazil", "Heat", "Zodiac"}));
    const clsDatentraeger d = session().DVDListe().getDVD(3);
    EXPECT_EQ(d.GetKaufpreis(), 999);
    EXPECT_EQ(d.GetSchauspieler1(), "Mary Elizabeth Mastrantonio Jr."); // kept whole
    // The empty middle genre is dropped when the title is saved back.
    EXPECT_EQ(d.GetGenre(), "Crime/Drama");
    EXPECT_EQ(session().AktuelleDVDNr(), 3);
    // After a change the window goes to page 1 and the edit form is cleared.
    EXPECT_EQ(currentPage(), 1);
    EXPECT_FALSE(child("btDVDjetztBearbeiten")->isVisible());
    EXPECT_EQ(entry("ucEntryTitel")->value(), "");
    EXPECT_TRUE(http.requests.isEmpty());

    // A renamed title moves to its place in the order.
    showPage(15);
    // Renamed, the title moves to position 2 in the sorted list, and the current position follows
    // it.
    type("ucEntryTitel", "Amadeus");
    click("btDVDjetztBearbeiten");
    EXPECT_EQ(storedNames(), QStringList({"Alien", "Amadeus", "Brazil", "Zodiac"}));
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
}

TEST_F(DVDEditTest, AFailedCheckKeepsThePageAndTheTitle)
{
    session().selectTitle(3);
    showPage(15);
    // 5000 exceeds the running-time check. The page and the stored 170 stay unchanged.
    type("ucEntryDauer", "5000");
    click("btDVDjetztBearbeiten");
    EXPECT_EQ(status(), "Meldung 25 (Stil 8)");
    EXPECT_EQ(currentPage(), 15);
    EXPECT_TRUE(child("btDVDjetztBearbeiten")->isVisible());
    EXPECT_EQ(session().DVDListe().getDVD(3).GetLaenge(), 170);
}

TEST_F(DVDEditTest, AChangeThatCannotBeWrittenKeepsTheOldTitleInPlace)
{
    session().selectTitle(3);
    showPage(15);
    type("ucEntryTitel", "Amadeus");
    QFile::remove(listPath());
    // Removes the list file and puts a folder in its place, so the change cannot be written.
    QDir().mkpath(listPath());
    click("btDVDjetztBearbeiten");
    EXPECT_TRUE(status().startsWith(notWritten(4, listPath()))) << status().toStdString();
    EXPECT_EQ(currentPage(), 15);
    ASSERT_EQ(session().DVDListe().getListSize(), 4);
    // The old title and the order of the list stay as they were, so the rename was not applied in
    // memory.
    EXPECT_EQ(session().DVDListe().getDVD(3).GetFilmname(), "Heat");
    EXPECT_EQ(session().DVDListe().getDVD(2).GetFilmname(), "Brazil");
}

TEST_F(DVDEditTest, WithoutACurrentTitleNothingCanBeChanged)
{
    // No title chosen, and a position that the collection has shrunk below.
    for (int position : {0, 4}) {
        ASSERT_TRUE(session().selectTitle(position));
        // Position 0 means no title is chosen. Position 4 is valid until Zodiac is removed,
        // leaving 3 titles below it.
        const int count = position == 0 ? 4 : 3;
        if (position == 4)
            session().DVDListe().RemoveDVD(4);
        showPage(15);
        EXPECT_EQ(status(), "Meldung 29") << position;
        EXPECT_EQ(entry("ucEntryTitel")->value(), "");
        typeValidTitle(QStringLiteral("Typed anyway"));
        EXPECT_FALSE(save(true));
        EXPECT_EQ(status(), "Meldung 29");
        // storedNames still gives four names while the session count drops to 3, since RemoveDVD
        // changed only the session's list and nothing was saved.
        EXPECT_EQ(storedNames(), QStringList({"Alien", "Brazil", "Heat", "Zodiac"}));
        EXPECT_EQ(session().DVDListe().getListSize(), count);
    }
}

} // namespace
