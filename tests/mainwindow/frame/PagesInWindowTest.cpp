#include "tests/mainwindow/frame/TitlePagesFixture.h"
#include "tests/support/UserInput.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <functional>
#include <vector>

#include "controls/ucBarDiagram.h"
#include "controls/ucEntry.h"
#include "controls/ucOption.h"

#include <QAbstractItemView>
#include <QRadioButton>

// The title pages inside the whole main window, where what they do reaches
// the window or another page through it: closing asks the pages with unsaved
// text, and a list taken on page 4 starts the search of page 11 afresh.

namespace {

class ListenInWindowTest : public TitlePagesTest {
protected:
    QListWidget* files() const { return child<QListWidget>("FileDVDlist"); }

    void select(const QString& entry)
    {
        const auto found = files()->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        files()->setCurrentItem(found.first());
    }
};

TEST_F(ListenInWindowTest, TakingAListMakesItTheCollectionAndStoresItsPath)
{
    useCollection({title("Alien")});
    writeList(QStringLiteral("zwei"), {title("Brazil"), title("Casablanca")});
    window->Suche();
    child<ucText>("ucFilter")->setText(QStringLiteral("Genre = Drama"));
    window->ShowPage(Page::SeiteListen);
    select(QStringLiteral("zwei.adl"));
    click("btDVDtake");
    // The search starts afresh on the new collection.
    EXPECT_EQ(child<ucText>("ucFilter")->text(), QString());
    EXPECT_EQ(UserInput::items(child<QAbstractItemView>("ListSuchen")), QStringList({"Brazil", "Casablanca"}));
    EXPECT_EQ(window->session().DVDListe().getListSize(), 2);
    EXPECT_EQ(window->session().DVDListe().getDataString(1, 1), QStringLiteral("Brazil"));
    EXPECT_EQ(window->session().AktuelleDVDNr(), 1);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_FALSE(files()->isVisible());
    EXPECT_EQ(status(), QString());

    clsOptions reread;
    reread.Load(folder.file(QStringLiteral("settings.aef")));
    EXPECT_EQ(reread.DvdListpath(), folder.file(QStringLiteral("lists/zwei.adl")));
}

// The search page beside the pages that change the collection: after a
// delete or an add the hits are those of the collection as it is, and Enter
// on one opens the title it names.
class SucheInWindowTest : public TitlePagesTest {
protected:
    QAbstractItemView* hitList() const { return child<QAbstractItemView>("ListSuchen"); }
    QStringList hits() const { return UserInput::items(hitList()); }
    void search(const QString& name)
    {
        window->ShowPage(Page::SeiteSuche);
        child<ucOption>("ucOptionSuche")->option(0)->click();
        UserInput::type(child<ucEntry>("ucEntrySuche"), name);
        click("btDVDjetztsuchen");
    }
    // Enter on the first hit, as the user reaches it with the keyboard.
    void openFirstHit()
    {
        hitList()->setFocus();
        hitList()->setCurrentIndex(hitList()->model()->index(0, 0));
        QTest::keyClick(hitList(), Qt::Key_Return);
    }
};

TEST_F(SucheInWindowTest, AHitOpensTheTitleItNamesAfterADeleteAndAnAdd)
{
    useCollection({title("Ashes of Port Verran"), title("Ballad of Ashes"), title("Cinder Bay")});
    search(QStringLiteral("Ashes"));
    ASSERT_EQ(hits(), QStringList({"Ashes of Port Verran", "Ballad of Ashes"}));

    window->ShowPage(Page::SeiteLoeschen);
    auto* titles = child<QAbstractItemView>("ListLoeschen");
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      titles->visualRect(titles->model()->index(0, 0)).center());
    messages.expectMessage(MsgAnswer::Yes);
    click("btdvdjetztloeschen");
    ASSERT_EQ(status(), msg(5));

    search(QStringLiteral("Ballad"));
    ASSERT_EQ(hits(), QStringList({"Ballad of Ashes"}));
    openFirstHit();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_EQ(window->session().AktuelleDVD().GetFilmname(), QStringLiteral("Ballad of Ashes"));
    EXPECT_NE(status(), msg(33));

    // A title added before the others: every position moves.
    window->ShowPage(Page::SeiteDVDEntry);
    UserInput::type(child<ucEntry>("ucEntryTitel"), QStringLiteral("Anchor Point"));
    UserInput::type(child<ucEntry>("ucEntryBild"), QStringLiteral("cover/c.bmp"));
    click("btdvdjetzthinzufuegen");
    ASSERT_EQ(window->session().DVDListe().getDataString(1, 1), QStringLiteral("Anchor Point"));
    search(QStringLiteral("Cinder"));
    ASSERT_EQ(hits(), QStringList({"Cinder Bay"}));
    openFirstHit();
    EXPECT_EQ(window->session().AktuelleDVD().GetFilmname(), QStringLiteral("Cinder Bay"));
}

class NotizenInWindowTest : public TitlePagesTest {
protected:
    ucText* notes() const { return child<ucText>("ucTextNotizen"); }
};

TEST_F(NotizenInWindowTest, AFailedSaveIsReportedAndTheTextStaysChanged)
{
    QDir().mkpath(folder.file(QStringLiteral("notes.txt"))); // a folder in the file's place
    window->ShowPage(Page::SeiteNotizen);
    typeInto("ucTextNotizen", QStringLiteral("wichtig"));
    click("btNotizenSpeichern");
    // A file that could not be read is not replaced.
    const QString failed =
        msg(19) + " (" + folder.file(QStringLiteral("notes.txt")) + " could not be read, so it is not overwritten)";
    EXPECT_TRUE(status().startsWith(failed)) << status().toStdString();
    EXPECT_TRUE(notes()->Changed());

    window->StatusTimer_Timer();
    messages.expectMessage(MsgAnswer::Yes);
    window->ShowPage(Page::SeiteAbout); // a page that shows no message of its own
    EXPECT_TRUE(status().startsWith(failed)) << status().toStdString();

    // Nothing typed is lost: closing asks about the hidden notes, and the page shows them again.
    messages.expectMessage(MsgAnswer::Cancel);
    EXPECT_FALSE(window->close());
    window->ShowPage(Page::SeiteNotizen);
    EXPECT_EQ(notes()->text(), QStringLiteral("wichtig"));
    EXPECT_TRUE(notes()->Changed());
    messages.expectMessage(MsgAnswer::No);
    window->ShowPage(Page::SeiteDVDScreen);
    window->ShowPage(Page::SeiteNotizen); // dropped: read from the file again, which cannot be read
    EXPECT_NE(notes()->text(), QStringLiteral("wichtig"));
}

TEST_F(NotizenInWindowTest, CancelOnLeavingKeepsTheNotesAndThePageOnlyNoDropsThem)
{
    folder.write(QStringLiteral("notes.txt"), "alt\r\n");
    window->ShowPage(Page::SeiteAbout); // a page that shows no message of its own
    window->ShowPage(Page::SeiteNotizen);
    typeInto("ucTextNotizen", QStringLiteral("x"));
    const QString typed = notes()->text();

    // Every way of leaving: another page, back, the page's close button.
    const std::function<void()> leaving[] = {[this] { window->ShowPage(Page::SeiteSuche); },
                                             [this] { window->zurueck_Click(); },
                                             [this] { click("btClose"); }};
    for (const auto& leave : leaving) {
        messages.expectMessage(MsgAnswer::Cancel);
        leave();
        EXPECT_EQ(window->AktuelleSeite(), Page::SeiteNotizen);
        EXPECT_EQ(window->VorherigeSeite(), Page::SeiteAbout);
        EXPECT_TRUE(notes()->isVisible());
        EXPECT_TRUE(child("btClose")->isVisible());
        EXPECT_EQ(notes()->text(), typed);
        EXPECT_TRUE(notes()->Changed());
    }
    EXPECT_EQ(messages.shown, QStringList(3, QStringLiteral("Box 14")));
    EXPECT_EQ(messages.buttons, std::vector<MsgButtons>(3, MsgButtons::YesNoCancel));
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));
    EXPECT_EQ(status(), QString());

    messages.expectMessage(MsgAnswer::No);
    window->zurueck_Click();
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteAbout);
    EXPECT_FALSE(notes()->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));
    window->ShowPage(Page::SeiteNotizen);
    EXPECT_EQ(notes()->text(), QStringLiteral("alt\r\n"));

    typeInto("ucTextNotizen", QStringLiteral("y"));
    messages.expectMessage(MsgAnswer::Yes);
    click("btClose");
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\ny\r\n"));
    EXPECT_EQ(messages.shown.size(), 5);
    window->close(); // nothing left to ask about
    EXPECT_FALSE(window->isVisible());
}

class ZusatztextInWindowTest : public TitlePagesTest {
protected:
    ZusatztextInWindowTest()
    {
        folder.write(QStringLiteral("longtext-standard.txt"), "Vorlage\r\n");
        QFile::copy(folder.file(QStringLiteral("cover/c.bmp")), folder.file(QStringLiteral("cover/alien.bmp")));
        clsDatentraeger alien = title(QStringLiteral("Alien"));
        alien.SetBildpfad(QStringLiteral("cover/alien.bmp"));
        useCollection({alien});
        window->ShowPage(Page::SeiteDVDScreen); // the title view makes Alien the current title
        window->StatusTimer_Timer();
    }
    ucText* editor() const { return child<ucText>("ucTextZusatztextBearbeitung"); }
    QString own() const { return QStringLiteral("longtexts/alien.txt"); }
};

TEST_F(ZusatztextInWindowTest, QuittingAsksWithCancelAndYesSavesToTheFileOfThePage)
{
    window->ShowPage(Page::SeiteZusatztext);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("D"));
    const QString typed = editor()->text();

    messages.expectMessage(MsgAnswer::Cancel);
    window->close();
    EXPECT_EQ(messages.shown, QStringList{"Box 14"});
    EXPECT_EQ(messages.titles, QStringList{"Box 5"});
    EXPECT_EQ(messages.buttons, std::vector<MsgButtons>{MsgButtons::YesNoCancel});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_EQ(editor()->text(), typed);
    EXPECT_FALSE(QFile::exists(folder.file(own())));

    // A failed save keeps the program open with its message.
    QDir().mkpath(folder.file(own()));
    messages.expectMessage(MsgAnswer::Yes);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(status().startsWith(notWritten(19, folder.file(own())))) << status().toStdString();
    EXPECT_TRUE(editor()->Changed());

    QDir(folder.file(own())).removeRecursively();
    messages.expectMessage(MsgAnswer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.read(own()), QByteArray("Vorlage\r\nD\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\n"));
}

// The shelf and a jump choose a title while the long text of another is
// open: Cancel keeps the page and the current title as they were.
TEST_F(ZusatztextInWindowTest, CancelOnLeavingKeepsTheTextThePageAndTheTitle)
{
    clsDatentraeger alien = title(QStringLiteral("Alien"));
    alien.SetBildpfad(QStringLiteral("cover/alien.bmp"));
    clsDatentraeger brazil = title(QStringLiteral("Brazil"));
    brazil.SetBildpfad(QStringLiteral("cover/brazil.bmp"));
    useCollection({alien, brazil});
    window->ShowPage(Page::SeiteDVDScreen);
    window->ShowPage(Page::SeiteZusatztext);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("D"));
    const QString typed = editor()->text();

    const std::function<void()> leaving[] = {[this] { window->ShowPage(Page::SeiteZusatztextStandard); },
                                             [this] { window->JumpToDVD(QStringLiteral("Brazil"), true); },
                                             [this] { window->DVDScreenAufrufen(2); }};
    for (const auto& leave : leaving) {
        messages.expectMessage(MsgAnswer::Cancel);
        leave();
        EXPECT_EQ(window->AktuelleSeite(), Page::SeiteZusatztext);
        EXPECT_EQ(window->session().AktuelleDVDNr(), 1);
        EXPECT_TRUE(editor()->isVisible());
        EXPECT_TRUE(child("btZusatztextLoeschen")->isVisible()); // still the title's own text
        EXPECT_EQ(editor()->text(), typed);
        EXPECT_TRUE(editor()->Changed());
    }
    EXPECT_EQ(messages.buttons, std::vector<MsgButtons>(3, MsgButtons::YesNoCancel));
    EXPECT_FALSE(QFile::exists(folder.file(own())));

    // No drops the text and the jump goes on.
    messages.expectMessage(MsgAnswer::No);
    window->JumpToDVD(QStringLiteral("Brazil"), true);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 2);
    EXPECT_EQ(window->AktuelleSeite(), Page::SeiteDVDScreen);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_FALSE(QFile::exists(folder.file(own())));

    // Yes saves to the file of the title the text was opened for.
    window->ShowPage(Page::SeiteZusatztext);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("B"));
    messages.expectMessage(MsgAnswer::Yes);
    window->DVDScreenAufrufen(1);
    EXPECT_EQ(window->session().AktuelleDVDNr(), 1);
    EXPECT_FALSE(editor()->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/brazil.txt")), QByteArray("Vorlage\r\nB\r\n"));
    EXPECT_FALSE(QFile::exists(folder.file(own())));
}

TEST_F(ZusatztextInWindowTest, QuittingWithNoLeavesTheFiles)
{
    window->ShowPage(Page::SeiteZusatztextStandard);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("E"));
    messages.expectMessage(MsgAnswer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("longtext-standard.txt")), QByteArray("Vorlage\r\n"));
}

TEST_F(ZusatztextInWindowTest, APageLeftWithoutSavingAsksNothingMoreOnQuitting)
{
    window->ShowPage(Page::SeiteZusatztext);
    typeInto("ucTextZusatztextBearbeitung", QStringLiteral("F"));
    messages.expectMessage(MsgAnswer::No);
    window->ShowPage(Page::SeiteStatistik);
    window->close();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QFile::exists(folder.file(own())));
}

// The statistics report shows no chart: the chart is made when the ranking
// first needs it, and comes with the ranking's design and place.
TEST_F(TitlePagesTest, TheRankingChartIsMadeWhenTheRankingFirstShows)
{
    useCollection({title("Alien", 4), title("Brazil", 5)});
    window->ShowPage(Page::SeiteStatistik);
    const auto* report = child<ucText>("ucTextStatistik");
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(window->findChild<ucBarDiagram*>(QStringLiteral("ucBarStatistik")), nullptr);

    window->ShowPage(Page::SeiteTop30Bewertung);
    auto* chart = child<ucBarDiagram>("ucBarStatistik");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(report->isVisible());
    EXPECT_EQ(chart->barCount(), 30);
    EXPECT_EQ(chart->barCaption(1), QStringLiteral("Brazil"));
    EXPECT_EQ(chart->barCaption(2), QStringLiteral("Alien"));
    const clsOptions& o = window->session().Options();
    EXPECT_EQ(chart->backColor(), o.ColorBG());
    EXPECT_EQ(chart->bgcolor(), o.ColorEntryBG());
    EXPECT_EQ(chart->barColor(), o.ColorRating());
    // In the report's place, below the status line.
    EXPECT_EQ(chart->y(), report->y());
    EXPECT_EQ(chart->height(), report->height());
    EXPECT_NEAR(chart->geometry().center().x(), report->geometry().center().x(), 1);
    const QObjectList& stack = chart->parentWidget()->children();
    EXPECT_GT(stack.indexOf(window->Statusleiste()), stack.indexOf(chart));

    window->ShowPage(Page::SeiteStatistik);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(report->isVisible());
}

} // namespace
