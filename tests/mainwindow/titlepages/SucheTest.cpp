/*
 * Drives the search page on a fake host over three titles whose fields are set so that each of the
 * option list's 27 criteria keeps a known subset of them. A step selects a criterion, types a
 * value into the search entry and clicks search. Each step narrows the current hits, and the trail
 * box appends the criterion's caption and value. The new-search button brings every title back and
 * empties the trail. The tests also cover the random pick, which jumps to page 1, keyboard and
 * mouse activation of a hit, a fresh start after every change of the collection, and the layout at
 * 800 by 600.
 */
#include "controls/ucOption.h"
#include "mainwindow/titlepages/PageSuche.h"
#include "mainwindow/titlepages/mSearch.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TestTitles.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QTest>
#include <QRadioButton>

#include <functional>

namespace {

// Builds the search page for each test at 800 by 600, routes page 11 to it, and adds Alien, Brazil
// and Heat in that order, so their positions are 1, 2 and 3.
class SucheTest : public EditPagesOnHostTest {
protected:
    SucheTest()
    {
        auto* page = new PageSuche(host);
        page->SetDesignSuche();
        page->SetSizes(800, 600);
        // Only page 11 is routed, so a jump to page 1 hides the search page, and showing 11 again
        // calls ShowSuche.
        route({11}, [page](int) { page->ShowSuche(); }, [page] { page->HideSuche(); });
        showWindow();

        // Alien has a year in its country field, a trailer file with a video extension and no long
        // text.
        clsDatentraeger alien = title("Alien", 4, "USA 1979", 1999);
        alien.SetGenre("Horror/SciFi");
        alien.SetFsk(16);
        alien.SetLaenge(117);
        alien.SetRegie("Ridley Scott");
        alien.SetSchauspieler2("Sigourney Weaver");
        alien.SetSonstiges("Director's cut");
        alien.SetBildpfad(folder.file("cover/alien.jpg"));
        alien.SetTrailerpfad(folder.write("trailer/alien.avi", "v"));

        clsDatentraeger brazil = title("Brazil", 5, "GB 1985", 999);
        brazil.SetGenre("SciFi");
        brazil.SetFsk(12);
        brazil.SetLaenge(142);
        brazil.SetRegie("Terry Gilliam");
        brazil.SetSchauspieler1("Jonathan Pryce");
        brazil.SetFormat("BluRay");
        brazil.SetBildpfad(folder.file("cover/brazil.jpg"));
        // Brazil's trailer file exists but is not a video, so criterion 24 counts Brazil among the
        // titles without a trailer.
        brazil.SetTrailerpfad(folder.write("trailer/brazil.txt", "not a video"));
        // A long text under Brazil's cover name is what criterion 25 finds and 26 misses.
        folder.write("longtexts/brazil.txt", "long");

        // Heat's country field holds no year, so the year criteria 7 to 9 never keep it; it also
        // has no trailer file at all.
        clsDatentraeger heat = title("Heat", 3, "USA", 2500);
        heat.SetGenre("Crime");
        heat.SetFsk(16);
        heat.SetLaenge(170);
        heat.SetRegie("Michael Mann");
        heat.SetSchauspieler1("Al Pacino");
        heat.SetFormat("VHS");
        heat.SetBildpfad(folder.file("cover/heat.jpg"));

        for (const clsDatentraeger& d : {alien, brazil, heat})
            session().DVDListe().AddDVD(d);
        // The first showing resets the search, so all three titles are hits before any step.
        showPage(11);
    }

    // Criteria are counted from 1, as the captions are checked, while the option control counts
    // from 0; the entry's old text is replaced before search is clicked.
    void step(int k, const QString& s)
    {
        child<ucOption>("ucOptionSuche")->option(k - 1)->click();
        type("ucEntrySuche", s);
        click("btDVDjetztsuchen");
    }

    QStringList hits() const { return listItems("ListSuchen"); }
    QString trail() const { return child<ucText>("ucFilter")->text(); }
    QString hitCount() const { return child<ucText>("ucTextSuchergebnisse")->text(); }
};

struct CriterionCase {
    int k;
    const char* s;
    QStringList kept;
};

TEST_F(SucheTest, EveryCriterionKeepsTheTitlesItNames)
{
    // Ratings are Alien 4, Brazil 5 and Heat 3. So "4" under criteria 2, 3 and 4 keeps the equal
    // rating, the ratings not greater and the ratings not smaller. The same three-way pattern
    // serves years, age ratings, lengths and prices. "EA" keeping Heat shows that text criteria
    // ignore case.
    const CriterionCase cases[] = {
        {1, "", {"Alien", "Brazil", "Heat"}},
        {1, "EA", {"Heat"}},
        {2, "4", {"Alien"}},
        {2, "4.9", {"Alien"}},
        {3, "4", {"Alien", "Heat"}},
        {4, "4", {"Alien", "Brazil"}},
        {5, "scifi", {"Alien", "Brazil"}},
        {6, "usa", {"Alien", "Heat"}},
        {7, "1979", {"Alien"}},
        {8, "1985", {"Alien", "Brazil"}}, // no year: never kept
        {9, "1980", {"Brazil"}},
        {10, "16", {"Alien", "Heat"}},
        {11, "12", {"Brazil"}},
        {12, "13", {"Alien", "Heat"}},
        {13, "142", {"Brazil"}},
        {14, "150", {"Alien", "Brazil"}},
        {15, "150", {"Heat"}},
        {16, "1999", {"Alien"}}, // hundredths: 19.99
        {17, "1999", {"Alien", "Brazil"}},
        {18, "2000", {"Heat"}},
        {19, "mann", {"Heat"}},
        {20, "CUT", {"Alien"}},
        {21, "weaver", {"Alien"}},
        {22, "blu", {"Brazil"}},
        {23, "", {"Alien"}},
        {24, "", {"Brazil", "Heat"}}, // a file that is no video counts as none
        {25, "", {"Brazil"}},
        {26, "", {"Alien", "Heat"}},
    };
    for (const CriterionCase& c : cases) {
        // Each case starts from a reset, so it sees all three titles rather than the previous
        // case's hits.
        click("btNewSearch");
        step(c.k, QString::fromUtf8(c.s));
        EXPECT_EQ(hits(), c.kept) << c.k << " " << c.s;
        EXPECT_EQ(hitCount(), QString::number(c.kept.size())) << c.k;
        // An empty status shows that no value in the table, "4.9" for a rating included, was
        // rejected as not a number.
        EXPECT_EQ(status(), "") << c.k;
    }
}

TEST_F(SucheTest, StepsNarrowAndTheTrailRecordsThemUntilTheReset)
{
    EXPECT_EQ(hits(), QStringList({"Alien", "Brazil", "Heat"})); // the first showing resets
    step(5, "scifi");
    // "scifi" keeps Alien and Brazil; then "5" under the not-smaller rating criterion keeps Brazil
    // alone, its rating being 5 against Alien's 4.
    step(4, "5");
    EXPECT_EQ(hits(), QStringList({"Brazil"}));
    // Each step adds a blank, a guillemet, a blank, the caption and the value in brackets, in the
    // order the steps were made.
    EXPECT_EQ(trail(), QStringLiteral(" \u00BB Stil 14[scifi] \u00BB Stil 5(=+)[5]"));

    // Only the reset brings titles back; hiding the page keeps the result.
    step(4, "0");
    // A rating of at least 0 keeps Brazil, so the step itself removes nothing before the page is
    // hidden and shown again.
    showPage(1);
    showPage(11);
    EXPECT_EQ(hits(), QStringList({"Brazil"}));
    // A value no title holds leaves no hits, yet the step is still recorded in the trail.
    step(1, "nothing like it");
    EXPECT_TRUE(hits().isEmpty());
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Stil 3[nothing like it]")));

    click("btNewSearch");
    EXPECT_EQ(hits(), QStringList({"Alien", "Brazil", "Heat"}));
    EXPECT_EQ(hitCount(), "3");
    EXPECT_EQ(trail(), "");
}

TEST_F(SucheTest, ALongTrailKeepsItsEnd)
{
    QString full;
    // Each segment is 10 characters plus the word plus a bracket, so the trail grows to 16, 33, 49
    // and 66 characters, then 82 with the fifth step.
    for (const char* s : {"first", "second", "third", "fourth", "fifth"}) {
        step(1, s);
        full += QStringLiteral(" \u00BB Stil 3[") + QLatin1String(s) + u']';
        // The trail is cut only past 69 characters: 82 becomes "[...]" plus the last 65, so 70 in
        // all, and the fifth segment stays whole.
        full = full.size() > 69 ? QStringLiteral("[...]") + full.right(65) : full;
    }
    EXPECT_TRUE(trail().startsWith("[...]"));
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Stil 3[fifth]")));
    EXPECT_EQ(trail(), full);
}

TEST_F(SucheTest, ANonNumericValueFailsTheStepAndChangesNothing)
{
    step(6, "usa");
    const QString before = trail();
    // Under a numeric criterion, "four" fails with message 21 naming the value; the hits from the
    // country step stay Alien and Heat.
    step(2, "four");
    EXPECT_EQ(status(), "Meldung 21 ('four' is not a number)");
    EXPECT_EQ(hits(), QStringList({"Alien", "Heat"}));
    EXPECT_EQ(trail(), before);
}

TEST_F(SucheTest, TheRandomPickShowsOneResult)
{
    // With three hits, the draw 0.5 lands on the second title and 0.999 on the third, as the
    // positions checked below show.
    ScriptedRandom random({0.5, 0.999});
    step(27, "");
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
    // The pick selects the title and jumps to page 1, which is why page 11 is shown again before
    // each later step.
    EXPECT_EQ(currentPage(), 1);
    EXPECT_EQ(hits(), QStringList({"Alien", "Brazil", "Heat"})); // picking clears nothing
    EXPECT_TRUE(trail().endsWith(QStringLiteral("Stil 25[]")));

    showPage(11);
    step(27, "");
    EXPECT_EQ(session().AktuelleDVDNr(), 3);

    showPage(11);
    // Only Brazil has that director, so the next pick has one hit and yields position 2.
    step(19, "gilliam");
    step(27, "");
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
}

TEST_F(SucheTest, AClickShowsTheFirstTitleOfThatName)
{
    // A second Alien, appended at position 4, shares its name with position 1.
    clsDatentraeger second = title("Alien", 1);
    session().DVDListe().AddDVD(second);
    click("btNewSearch");
    ASSERT_EQ(hits(), QStringList({"Alien", "Brazil", "Heat", "Alien"}));
    auto* list = child<QListView>("ListSuchen");
    // The click lands on the fourth line, the second Alien, yet the title shown is position 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
    EXPECT_EQ(session().AktuelleDVDNr(), 1);
    EXPECT_EQ(currentPage(), 1);
}

// Enter on a hit shows its title as a click does, and each gesture acts once:
// a double-click, which the view also reports as an activation, too.
TEST_F(SucheTest, EnterOnAHitShowsItsTitleAsAClickDoes)
{
    // Key clicks go to the focus widget, so the window must be active first.
    host.clientArea()->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.clientArea()->window()));
    auto* list = child<QListView>("ListSuchen");
    QCoreApplication::processEvents(); // the view lays out its lines once shown
    const auto jumps = [this] { return host.log.filter(QStringLiteral("JumpToDVD")); };

    // Reached by Tab: the first line is current, not yet chosen.
    session().selectTitle(3);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Title 3 was current beforehand, so a jump to Alien shows that Enter follows the view's line
    // and not the current title.
    EXPECT_EQ(jumps(), QStringList{"JumpToDVD Alien"});
    EXPECT_EQ(session().AktuelleDVDNr(), 1);
    EXPECT_EQ(currentPage(), 1);
    // After Enter, the first line is selected, not only current.
    EXPECT_TRUE(list->selectionModel()->isSelected(list->model()->index(0, 0)));

    // Walked to by the arrows; the keypad's Enter is Enter too.
    host.log.clear();
    // The jump left page 11, so it is shown again, and the cleared log counts this gesture's jumps
    // alone.
    showPage(11);
    list->setFocus(Qt::TabFocusReason);
    // Two Down presses move from the first line to the third, Heat.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(jumps(), QStringList{"JumpToDVD Heat"});
    EXPECT_EQ(session().AktuelleDVDNr(), 3);

    host.log.clear();
    showPage(11);
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    // A click followed by a double-click on the second line. A single JumpToDVD entry for the
    // whole sequence means the activation the double-click also reports adds no second jump.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(jumps(), QStringList{"JumpToDVD Brazil"});
    EXPECT_EQ(session().AktuelleDVDNr(), 2);
}

// A search value pasted with a line break is searched for, and recorded in
// the trail, with a blank in its place.
TEST_F(SucheTest, APastedLineBreakInTheSearchValueIsABlank)
{
    session().DVDListe().AddDVD(title("Blade Runner"));
    click("btNewSearch");
    child<ucOption>("ucOptionSuche")->option(0)->click();
    UserInput::paste(UserInput::box(entry("ucEntrySuche")), QStringLiteral("blade\nrunner"));
    // The entry holds a blank where the line break was, and the case-blind text match then finds
    // "Blade Runner".
    EXPECT_EQ(entry("ucEntrySuche")->value(), "blade runner");
    click("btDVDjetztsuchen");
    EXPECT_EQ(hits(), QStringList{"Blade Runner"});
    EXPECT_TRUE(trail().endsWith("[blade runner]")) << trail().toStdString();
}

TEST_F(SucheTest, TitlesDeletedSinceTheResetFailEveryStep)
{
    // Removing through the list directly, not through changeCollection, leaves the hit table with
    // three positions, so the count stays 3.
    session().DVDListe().RemoveDVD(3);
    EXPECT_EQ(mSearch::HitCount(), 3);
    // An empty value under criterion 1 keeps every existing title; position 3 no longer exists, so
    // it fails the step.
    step(1, "");
    EXPECT_EQ(hits(), QStringList({"Alien", "Brazil"}));

    // The pick draws only from titles that still exist.
    click("btNewSearch");
    session().DVDListe().RemoveDVD(2);
    // After the reset and a second removal, only Alien exists, so even a draw of 0.99 picks
    // position 1.
    ScriptedRandom random({0.99});
    step(27, "");
    EXPECT_EQ(session().AktuelleDVDNr(), 1);
    EXPECT_EQ(hits(), QStringList({"Alien"}));
}

// The table holds positions: after any change of the collection they may
// name other titles, so the search starts afresh, and a hit always names and
// opens the title it shows. A change that fails changes nothing, the search
// included.
TEST_F(SucheTest, EveryChangeOfTheCollectionStartsTheSearchAfresh)
{
    using L = clsDatentraegerList;
    // A second list file for the take-a-list change, holding Casablanca and Brazil in that order.
    const QString other = TestTitles::writeList(folder, QStringLiteral("other"), {title("Casablanca"), title("Brazil")});
    struct Change {
        const char* what;
        std::function<void()> apply;
        QStringList titles;
        const char* searched;
    };
    // Each change lists the titles in collection order after it, and a name that is then searched
    // and clicked. After "add", the sorted Aardvark is position 1, so Brazil is position 3 for
    // "change", and "delete" removes Alien at position 2.
    const Change changes[] = {
        {"add", [&] { session().changeCollection([](L& l) { l.AddSortedDVD(title("Aardvark")); }); },
         {"Aardvark", "Alien", "Brazil", "Heat"}, "Heat"},
        {"change", [&] { session().changeCollection([](L& l) { l.setDVDString(3, "Brasil", L::FieldFilmname); }); },
         {"Aardvark", "Alien", "Brasil", "Heat"}, "Brasil"},
        {"delete", [&] { session().changeCollection([](L& l) { l.RemoveDVD(2); }, Session::AfterChange::FirstTitle); },
         {"Aardvark", "Brasil", "Heat"}, "Heat"},
        {"mass change",
         [&] {
             session().changeCollection([](L& l) {
                 // Positions run from 1 to the list size, and every name gets " (1999)" appended.
                 for (int i = 1; i <= l.getListSize(); ++i)
                     l.setDVDString(i, l.getDataString(i, L::FieldFilmname) + " (1999)", L::FieldFilmname);
             });
         },
         {"Aardvark (1999)", "Brasil (1999)", "Heat (1999)"}, "Brasil (1999)"},
        {"take a list", [&] { session().takeList(other); }, {"Casablanca", "Brazil"}, "Brazil"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A step that empties the hits makes the reset visible: after the change, every title
        // returns.
        step(1, "no such title");
        ASSERT_EQ(hits(), QStringList());
        c.apply();
        EXPECT_EQ(hits(), c.titles);
        EXPECT_EQ(hitCount(), QString::number(c.titles.size()));
        EXPECT_EQ(trail(), QString());

        step(1, QString::fromUtf8(c.searched));
        ASSERT_EQ(hits(), QStringList{QString::fromUtf8(c.searched)});
        auto* list = child<QListView>("ListSuchen");
        // Clicking the only hit opens the searched title, so the position the hit stands for
        // matches the changed collection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
        EXPECT_EQ(session().AktuelleDVD().GetFilmname(), QString::fromUtf8(c.searched));
        EXPECT_NE(status(), msg(33));
    }

    // A change that cannot be written is undone; the search goes on where it was.
    QDir().mkpath(folder.file("blocked"));
    // With a folder as the list path the write fails and changeCollection throws, so the hits and
    // the trail from the last step, Brazil in the taken list, remain.
    session().Options().setDvdListpath(folder.file("blocked"));
    EXPECT_THROW(session().changeCollection([](L& l) { l.RemoveDVD(1); }), RuntimeError);
    EXPECT_EQ(hits(), QStringList{"Brazil"});
    EXPECT_NE(trail(), QString());
}

// Thousands of names, read as they are shown: the keys and a click reach the
// title of the line shown.
TEST_F(SucheTest, ALongResultListIsWalkedByKeysAndClicks)
{
    session().changeCollection([](clsDatentraegerList& list) {
        list.ClearList();
        // Names are padded to four digits, "Film 0001" to "Film 3000", at positions 1 to 3000.
        for (int i = 1; i <= 3000; ++i)
            list.AddDVD(clsDatentraeger(title(QStringLiteral("Film %1").arg(i, 4, 10, QChar(u'0')))));
    });
    click("btNewSearch");
    EXPECT_EQ(hitCount(), "3000");
    auto* list = child<QListView>("ListSuchen");
    QCoreApplication::processEvents(); // the view lays out its lines once shown
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    // End reaches the 3000th line and Up the 2999th, whose title sits at position 2999.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().data().toString(), "Film 2999");
    const QModelIndex line = list->currentIndex();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(line).center());
    EXPECT_EQ(session().AktuelleDVDNr(), 2999);
    EXPECT_EQ(currentPage(), 1);
}

// The option list's captions come from the language files, except caption 20, which stays
// "Extras".
TEST_F(SucheTest, ControlsAreStyledAndLaidOutInTwoColumns)
{
    auto* option = child<ucOption>("ucOptionSuche");
    EXPECT_EQ(option->ListSize(), 27);
    EXPECT_EQ(option->GetCaption(1), "Stil 3");
    EXPECT_EQ(option->GetCaption(8), "Stil 179(=-)");
    EXPECT_EQ(option->GetCaption(20), "Extras");
    EXPECT_EQ(option->GetCaption(27), "Stil 25");
    EXPECT_EQ(child<QPushButton>("btNewSearch")->text(), "Stil 173");

    auto* list = child("ListSuchen");
    auto* entrySuche = child("ucEntrySuche");
    auto* button = child("btDVDjetztsuchen");
    // The right column runs from 430 to 770, leaving 30 of the 800-wide page on the right, as the
    // entry column from 30 to 370 does on the left.
    EXPECT_EQ(list->x(), 430);
    EXPECT_EQ(list->width(), 340);
    // Ending above the status line at 600 - 75.
    EXPECT_EQ(list->height(), 475);
    EXPECT_EQ(entrySuche->x(), 30);
    EXPECT_EQ(entrySuche->width(), 340);
    EXPECT_EQ(list->y(), entrySuche->y());
    EXPECT_EQ(button->width(), 235);
    // New search sits right of the 235-wide search button with a gap of 5, at 270.
    EXPECT_EQ(child("btNewSearch")->x(), 30 + 235 + 5);
    // The option list takes what the list's height leaves in the left column.
    EXPECT_EQ(option->height(), 475 - 3 * 25 - 20);
    // The search button ends 5 above the list's bottom edge.
    EXPECT_EQ(button->y() + button->height(), list->y() + list->height() - 5);
}

} // namespace
