/*
 * Tests the page that changes one field of every title at once: the user picks a place (which
 * field) and a mode, types a find and a replace text, and answers a question; the page then
 * changes the collection in memory and writes the list file. The fixture builds the page on the
 * test host, routes page 8 to it and writes a small language table, so each question can be
 * compared word for word. Each test fills the collection with useCollection and drives the page
 * through run. It then reads the result back from memory with column and from the list file on
 * disk with savedColumn. Long texts are kept in files of their own, so those tests read the files
 * directly.
 */
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "mainwindow/titlepages/PageMB.h"
#include "tests/mainwindow/titlepages/PagesOnHostFixture.h"
#include "data/MessageTexts.h"
#include "platform/Sanitizers.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using L = clsDatentraegerList;

class MBTest : public TitlePagesOnHostTest {
protected:
    MBTest()
    {
        auto* page = new PageMB(host);
        page->SetDesignMB();
        page->SetSizes(800, 600);
        // Routing page 8 to ShowMB and HideMB means showPage(8), and any later switch to another
        // page, go through the page's own show and hide code.
        route({8}, [page](int) { page->ShowMB(); }, [page] { page->HideMB(); });
        showWindow();
        // The question's parts in a form a test can read: what changes,
        // the count, the find text and the new text.
        folder.writeLanguageTable("english-box.ass", "Box", "Box",
                                  {{33, "long text"},
                                   {35, "genre"},
                                   {37, "actors"},
                                   {43, "set %1 of %2 to %3"},
                                   {44, "in %1 of %2 replace first %3 with %4"},
                                   {45, "in %1 of %2 replace every %3 with %4"},
                                   {46, "set %1 of %2 to %4 where %3"},
                                   {47, "set %1 of %2 to %3 where not empty"},
                                   {48, "empty"},
                                   {49, "<%1>"}});
        // The languages are loaded after the table file exists, so the question built during run
        // uses the texts above.
        session().LoadLanguages();
    }

    // The status a carried-out change must report: the text msg(52) followed by the count of
    // titles whose value differs afterwards. Titles that already held the new value are not
    // counted; setting the format to "BluRay" on {"DVD","BluRay"} gives changed(1).
    static QString changed(int titles) { return msg(52) + QStringLiteral(" %1").arg(titles); }

    // Fills in the page as a user would and presses the button. The answer is queued before the
    // click because the page asks its question inside the click. The status is cleared first, so a
    // test sees only what this change reported.
    void run(int place, int mode, const QString& find, const QString& replace, MsgAnswer answer = MsgAnswer::Yes)
    {
        showPage(8);
        child<ucOption>("ucOptionMBOrt")->setSelected(static_cast<std::int16_t>(place));
        child<ucOption>("ucOptionMBModus")->setSelected(static_cast<std::int16_t>(mode));
        child<ucEntry>("ucEntryMBFind")->setValue(find);
        child<ucEntry>("ucEntryMBReplace")->setValue(replace);
        clearStatus();
        messages.expectMessage(answer);
        click("btMB");
    }

    // Titles are numbered from 1 up to getListSize inclusive.
    QStringList column(int field) const
    {
        QStringList values;
        for (int i = 1; i <= session().DVDListe().getListSize(); ++i)
            values << session().DVDListe().getDataString(i, field);
        return values;
    }

    // The same column as the list file holds it.
    QStringList savedColumn(int field) const
    {
        // A separate list loaded from the list path, so the result shows what the page wrote and
        // not what the session holds.
        clsDatentraegerList saved;
        saved.Load(session().Options().DvdListpath());
        QStringList values;
        for (int i = 1; i <= saved.getListSize(); ++i)
            values << saved.getDataString(i, field);
        return values;
    }

    // Builds a title whose field, chosen by its number, holds value. A one-title list is used
    // because setDVDString addresses a field by number, which lets one table drive every place.
    static clsDatentraeger withText(const QString& name, int field, const QString& value)
    {
        clsDatentraegerList one;
        one.AddDVD(title(name));
        one.setDVDString(1, value, field);
        return one.getDVD(1);
    }
};

// One row of the table below: the place and mode set on the page, the field they must change, the
// two texts typed, the field's values before and after for titles T0, T1 and so on, and the count
// the status must report.
struct FieldCase {
    int place;
    int field;
    int mode;
    const char* find;
    const char* replace;
    std::vector<const char*> before;
    std::vector<const char*> after;
    int changed; // titles whose value changed
};

TEST_F(MBTest, ModesOnEachPlaceChangeEveryTitleAndSave)
{
    // Mode 2 replaces only the first hit and ignores case: "a" turns "Banana" into "Bonana" and
    // "Alien" into "olien", and with an empty find it changes nothing (count 0). Mode 1 sets every
    // title. Mode 3 sets only the titles that contain the find text, case ignored ("HORROR" hits
    // "Horror/SciFi"); with an empty find it sets every title that is not empty.
    const FieldCase cases[] = {
        {2, L::FieldFilmname, 2, "a", "o", {"Banana", "Alien", "Zorro"}, {"Bonana", "olien", "Zorro"}, 2},
        {2, L::FieldFilmname, 1, "", "Gleich", {"Alien", "Brazil"}, {"Gleich", "Gleich"}, 2},
        {3, L::FieldGenre, 3, "HORROR", "Grusel", {"Horror/SciFi", "Drama", ""}, {"Grusel", "Drama", ""}, 1},
        {4, L::FieldLandJahr, 2, "usa", "GB", {"USA 1979", "F 1980"}, {"GB 1979", "F 1980"}, 1},
        {6, L::FieldRegie, 3, "", "Jemand", {"Ridley Scott", "", "Terry Gilliam"}, {"Jemand", "", "Jemand"}, 2},
        {7, L::FieldFormat, 1, "", "BluRay", {"DVD", "BluRay"}, {"BluRay", "BluRay"}, 1},
        {8, L::FieldSonstiges, 2, "", "x", {"frei", ""}, {"frei", ""}, 0},
        {9, L::FieldBildpfad, 1, "", "neu.jpg", {"/a.jpg", "/b.jpg"}, {"neu.jpg", "neu.jpg"}, 2},
        {10, L::FieldTrailerpfad, 3, "b", "x.avi", {"/a.avi", "/b.avi"}, {"/a.avi", "x.avi"}, 1},
    };
    for (const FieldCase& c : cases) {
        std::vector<clsDatentraeger> titles;
        for (size_t i = 0; i < c.before.size(); ++i)
            titles.push_back(withText(QStringLiteral("T%1").arg(i), c.field, QString::fromUtf8(c.before[i])));
        useCollection(titles);
        // Names are read before the change, so a change to another field can be checked not to
        // rename or reorder titles.
        const QStringList names = column(L::FieldFilmname);
        run(c.place, c.mode, QString::fromUtf8(c.find), QString::fromUtf8(c.replace));
        QStringList expected;
        for (const char* v : c.after)
            expected << QString::fromUtf8(v);
        EXPECT_EQ(column(c.field), expected) << "place " << c.place << " mode " << c.mode;
        if (c.field == L::FieldBildpfad || c.field == L::FieldTrailerpfad) {
            // Stored as typed; the reader completes relative paths.
            EXPECT_TRUE(folder.read(QStringLiteral("lists/main.adl")).contains(QByteArray("\r\n") + c.replace + "\r\n"));
        } else {
            EXPECT_EQ(savedColumn(c.field), expected) << "place " << c.place;
        }
        if (c.field != L::FieldFilmname) {
            EXPECT_EQ(column(L::FieldFilmname), names); // no title moves
        }
        // All cases share one fixture; useCollection replaces the collection and run clears the
        // status, so no result from an earlier case reaches this check.
        EXPECT_EQ(status(), changed(c.changed)) << "place " << c.place << " mode " << c.mode;
    }
}

// Find and replace texts pasted with line breaks are one line at once: the
// change finds what the blank stands for and writes what memory holds.
TEST_F(MBTest, PastedLineBreaksInFindAndReplaceAreBlanks)
{
    useCollection({withText("Blade Runner", L::FieldFilmname, "Blade Runner"), withText("Alien", L::FieldFilmname, "Alien")});
    showPage(8);
    UserInput::paste(UserInput::box(entry("ucEntryMBFind")), QStringLiteral("blade\r\nrunner"));
    UserInput::paste(UserInput::box(entry("ucEntryMBReplace")), QStringLiteral("Zzz Paste\nTest"));
    // Paste turns "\r\n" and "\n" alike into one blank. Mode 3 on place 2 then finds "blade
    // runner" in "Blade Runner", case ignored, and replaces the whole name.
    EXPECT_EQ(entry("ucEntryMBFind")->value(), "blade runner");
    EXPECT_EQ(entry("ucEntryMBReplace")->value(), "Zzz Paste Test");
    child<ucOption>("ucOptionMBOrt")->setSelected(2);
    child<ucOption>("ucOptionMBModus")->setSelected(3);
    messages.expectMessage(MsgAnswer::Yes);
    click("btMB");
    EXPECT_EQ(column(L::FieldFilmname), QStringList({"Zzz Paste Test", "Alien"}));
    // The saved list agrees with memory, so the pasted texts reached the file with blanks, not
    // line breaks.
    EXPECT_EQ(savedColumn(L::FieldFilmname), column(L::FieldFilmname));
}

TEST_F(MBTest, ActorsAreChangedOneFieldAfterAnother)
{
    clsDatentraeger a = title(QStringLiteral("Alien"));
    a.SetSchauspieler1(QStringLiteral("Sigourney Weaver"));
    a.SetSchauspieler3(QStringLiteral("Ian Holm"));
    a.SetSchauspieler5(QStringLiteral("John Hurt"));
    clsDatentraeger b = title(QStringLiteral("Brazil"));
    b.SetSchauspieler2(QStringLiteral("Jonathan Pryce"));
    useCollection({a, b});
    // Each actor field is checked on its own with mode 3 and "i". "Sigourney Weaver" and "Ian
    // Holm" contain one (case ignored) and become "X"; "John Hurt" has none and stays. Brazil's
    // "Jonathan Pryce" has none, so Brazil does not count.
    run(5, 3, QStringLiteral("i"), QStringLiteral("X"));
    EXPECT_EQ(status(), changed(1)); // two of its actors, one title
    const clsDatentraeger d = session().DVDListe().getDVD(1);
    EXPECT_EQ(d.GetSchauspieler1(), QStringLiteral("X"));
    EXPECT_EQ(d.GetSchauspieler2(), QString());
    EXPECT_EQ(d.GetSchauspieler3(), QStringLiteral("X"));
    EXPECT_EQ(d.GetSchauspieler4(), QString());
    EXPECT_EQ(d.GetSchauspieler5(), QStringLiteral("John Hurt"));
    // The third actor column on disk shows the change was saved, and the untouched title keeps its
    // empty field.
    EXPECT_EQ(savedColumn(L::FieldSchauspieler3), (QStringList{"X", ""}));
}

// The five actor fields change in one step: one save, with all of them or none.
TEST_F(MBTest, TheFiveActorsAreSavedTogetherOrNotAtAll)
{
    useCollection({title(QStringLiteral("Alien")), title(QStringLiteral("Brazil")), title(QStringLiteral("Heat"))});
    const QString list = session().Options().DvdListpath();
    session().SaveDVDList(); // as the program writes it, with full cover paths
    const QByteArray before = folder.read(QStringLiteral("lists/main.adl"));
    int saves = 0;
    // The hook runs before each collection change. The counts below show one change per click,
    // whether the save fails or succeeds.
    session().addBeforeCollectionChange([&saves] { ++saves; });
    const QString actor = QStringLiteral("ABCDEFGHIJ");
    // Joins the five actor columns in field order, which relies on FieldSchauspieler1 to
    // FieldSchauspieler5 being consecutive numbers. With three titles this gives 15 values.
    const auto actorColumns = [this](const std::function<QStringList(int)>& columnOf) {
        QStringList all;
        for (int field = L::FieldSchauspieler1; field <= L::FieldSchauspieler5; ++field)
            all << columnOf(field);
        return all;
    };
    const auto inMemory = [&] { return actorColumns([this](int f) { return column(f); }); };
    const auto onDisk = [&] { return actorColumns([this](int f) { return savedColumn(f); }); };

    {
        // Room for the first two actors of every title, not for the third.
        const FileSizeLimit full(static_cast<rlim_t>(before.size() + 2 * 3 * actor.size() + 15));
        run(5, 1, QString(), actor);
    }
    // After the failed save the status names the list, the file is unchanged byte for byte, memory
    // is back to 15 empty actors, and the hook ran once.
    EXPECT_TRUE(status().startsWith(notWritten(4, list))) << status().toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), before);
    EXPECT_EQ(inMemory(), QStringList(15, QString()));
    EXPECT_EQ(saves, 1);

    // Without the limit the same change succeeds: all three titles count and the hook runs a
    // second time.
    run(5, 1, QString(), actor);
    EXPECT_EQ(status(), changed(3));
    EXPECT_EQ(saves, 2); // one write for all five
    EXPECT_EQ(inMemory(), QStringList(15, actor));
    EXPECT_EQ(onDisk(), QStringList(15, actor));
}

// The list file keeps the actors on one line separated by "#": one in a
// name would split it when the list is read again.
TEST_F(MBTest, AHashInAnActorIsRefusedAsTheEntryPageRefusesIt)
{
    clsDatentraeger a = title(QStringLiteral("Alien"));
    a.SetSchauspieler1(QStringLiteral("Sigourney Weaver"));
    useCollection({a});
    const QByteArray before = folder.read(QStringLiteral("lists/main.adl"));
    // All three modes are refused the same way, before any question is asked, so no answer is
    // queued here.
    for (int mode : {1, 2, 3}) {
        showPage(8);
        child<ucOption>("ucOptionMBOrt")->setSelected(5);
        child<ucOption>("ucOptionMBModus")->setSelected(static_cast<std::int16_t>(mode));
        child<ucEntry>("ucEntryMBFind")->setValue(QStringLiteral("Weaver"));
        child<ucEntry>("ucEntryMBReplace")->setValue(QStringLiteral("Weaver#Ripley"));
        clearStatus();
        click("btMB"); // no question: it could only be refused afterwards
        EXPECT_EQ(status(), msg(25) + QStringLiteral(" (") + style(127) + u')') << mode;
    }
    // Nothing was shown, the actor is as it was and the list file is untouched.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(column(L::FieldSchauspieler1), QStringList{"Sigourney Weaver"});
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), before);

    // Any other field has a line of its own, where "#" is a letter like another.
    run(3, 1, QString(), QStringLiteral("Sci-Fi#1"));
    // In the genre "#" is accepted and survives a save and a reload.
    EXPECT_EQ(status(), changed(1));
    EXPECT_EQ(savedColumn(L::FieldGenre), QStringList{"Sci-Fi#1"});
}

TEST_F(MBTest, TheQuestionNamesWhatChangesToWhatInHowManyTitles)
{
    useCollection({title(QStringLiteral("Alien")), title(QStringLiteral("Brazil")), title(QStringLiteral("Heat"))});
    // Each row holds a place, a mode, the two texts typed and the question the page must show;
    // with three titles the count is always 3.
    struct {
        int place;
        int mode;
        const char* find;
        const char* replace;
        const char* question;
    } const cases[] = {
        // As the page opens: long texts, set, both texts empty.
        {1, 1, "", "", "set long text of 3 to empty"},
        {1, 2, "a", "", "in long text of 3 replace every <a> with empty"},
        {3, 1, "x", "Drama", "set genre of 3 to <Drama>"},
        {3, 2, "Horror", "Grusel", "in genre of 3 replace first <Horror> with <Grusel>"},
        {3, 3, "Horror", "", "set genre of 3 to empty where <Horror>"},
        {3, 3, "", "Drama", "set genre of 3 to <Drama> where not empty"},
        {5, 1, "", "X", "set actors of 3 to <X>"},
        // What the user typed stays as typed, "%2" included.
        {3, 2, "%1", "100%2", "in genre of 3 replace first <%1> with <100%2>"},
    };
    // Typed texts appear in the question inside the "<%1>" wrapper, and an empty text appears as
    // the table's "empty". Long texts in mode 2 take the replace-every wording, other places the
    // replace-first one. A No answer leaves the collection as it was, so every row sees the same
    // three titles.
    for (const auto& c : cases) {
        messages.shown.clear();
        run(c.place, c.mode, QString::fromUtf8(c.find), QString::fromUtf8(c.replace), MsgAnswer::No);
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(c.question)});
    }
    // Every question carries the same title, one per row.
    EXPECT_EQ(messages.titles, QStringList(std::size(cases), QStringLiteral("Box 5")));
    EXPECT_EQ(column(L::FieldFilmname), (QStringList{"Alien", "Brazil", "Heat"}));
}

TEST_F(MBTest, DecliningChangesNothing)
{
    useCollection({title(QStringLiteral("Alien"))});
    const QByteArray before = folder.read(QStringLiteral("lists/main.adl"));
    run(2, 1, QString(), QStringLiteral("X"), MsgAnswer::No);
    // One question was shown and answered No: the names, the list file and the status are
    // unchanged, so nothing is reported.
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.titles, QStringList{"Box 5"});
    EXPECT_EQ(column(L::FieldFilmname), QStringList{"Alien"});
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), before);
    EXPECT_EQ(status(), QString());
}

TEST_F(MBTest, LongTextsChangeOnceEachAndOnlyWhereTheyExist)
{
    // Gives a title a cover inside the program folder. The checks below pair each title with
    // longtexts/<cover base name>.txt, whatever the cover's folder or extension.
    auto withCover = [this](const QString& name, const QString& cover) {
        clsDatentraeger d = title(name);
        d.SetBildpfad(folder.file(cover));
        return d;
    };
    // Two titles share banana.txt; cherry has no long text.
    useCollection({withCover("A", "cover/banana.jpg"), withCover("B", "other/banana.gif"),
                   withCover("C", "cover/apple.jpg"), withCover("D", "cover/cherry.jpg")});
    const QByteArray list = folder.read(QStringLiteral("lists/main.adl"));

    folder.write(QStringLiteral("longtexts/banana.txt"), "Banana\r\n");
    folder.write(QStringLiteral("longtexts/apple.txt"), "Apple\r\n");
    // Mode 2 on long texts replaces every hit, case ignored, and keeps the line end: "Banana"
    // becomes "Boanoanoa" and "Apple" becomes "oapple". A missing text is not created. The list
    // file is not touched, since long texts live in their own files.
    run(1, 2, QStringLiteral("a"), QStringLiteral("oa"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/banana.txt")), QByteArray("Boanoanoa\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/apple.txt")), QByteArray("oapple\r\n"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("longtexts/cherry.txt"))));
    EXPECT_EQ(status(), changed(3)); // A and B share one text
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), list);

    // Mode 3 replaces a whole text that contains "PPL", case ignored, and keeps its line end;
    // banana has no hit and stays.
    run(1, 3, QStringLiteral("PPL"), QStringLiteral("Neu"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/apple.txt")), QByteArray("Neu\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/banana.txt")), QByteArray("Boanoanoa\r\n"));
    EXPECT_EQ(status(), changed(1));

    // Mode 1 sets both texts, and the cherry title still gets no file.
    run(1, 1, QString(), QStringLiteral("Alle"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/banana.txt")), QByteArray("Alle\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/apple.txt")), QByteArray("Alle\r\n"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("longtexts/cherry.txt"))));
    EXPECT_EQ(status(), changed(3));
    run(1, 1, QString(), QStringLiteral("Alle"));
    EXPECT_EQ(status(), changed(0)); // the same text again changes none

    // As the page opens: every long text emptied, and said so.
    run(1, 1, QString(), QString());
    // An empty replace leaves zero bytes, without the line end that other writes keep.
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/banana.txt")), QByteArray());
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/apple.txt")), QByteArray());
    EXPECT_EQ(status(), changed(3));
}

TEST_F(MBTest, AListFileThatCannotBeWrittenIsReportedAndTheChangeUndone)
{
    useCollection({title(QStringLiteral("Alien"))});
    // A folder at the list path cannot be written as a file, so the save fails. The status names
    // that path, and the title name goes back to its old value.
    const QString blocked = folder.file(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    session().Options().setDvdListpath(blocked);
    run(2, 1, QString(), QStringLiteral("X"));
    EXPECT_TRUE(status().startsWith(notWritten(4, blocked))) << status().toStdString();
    EXPECT_EQ(column(L::FieldFilmname), QStringList{"Alien"}); // as its file holds it
}

// A long text that grows past the memory left is one that could not be
// changed: the page says so with its cause, and the file stays as it was. In a
// child process whose address space allows the text but not what it grows to.
using MBDeathTest = MBTest;

TEST_F(MBDeathTest, ALongTextThatGrowsPastTheMemoryLeftIsReportedAndKept)
{
#if QUORDVD_ADDRESS_SANITIZER || QUORDVD_THREAD_SANITIZER
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#else
    // The threadsafe style runs the child by starting the test binary again, not by forking this
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    clsDatentraeger d = title(QStringLiteral("A"));
    d.SetBildpfad(folder.file(QStringLiteral("cover/banana.jpg")));
    useCollection({d});
    const QByteArray text(2 * 1024 * 1024, 'e'); // every "e" becomes 100 characters: 400 MB
    folder.write(QStringLiteral("longtexts/banana.txt"), text);
    const QString expected = msg(MessageText::Failed) + QStringLiteral(" (not enough memory)");
    const auto changeWithLittleMemory = [&] {
        // The first number in /proc/self/statm is the process size in pages; times the page size
        // it gives the address space in use. The limit allows 96 MB more: enough for the 2 MB
        // text, not for its result of 200 million characters.
        QFile statm(QStringLiteral("/proc/self/statm"));
        // Aborting gives a non-zero exit, so a failure to read the size or to set the limit cannot
        // pass as success.
        if (!statm.open(QIODevice::ReadOnly))
            std::abort();
        const qint64 used = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
        const auto allowed = static_cast<rlim_t>(used + 96 * 1024 * 1024);
        const rlimit limit{allowed, allowed};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            std::abort();
        run(1, 2, QStringLiteral("e"), QString(100, u'x'));
        // The status goes to stderr so EXPECT_EXIT can match "not enough memory" in the child's
        // output. The exit code carries both checks: the status text, and the file still holding
        // the old text.
        std::fprintf(stderr, "%s\n", qPrintable(status()));
        const bool kept = folder.read(QStringLiteral("longtexts/banana.txt")) == text;
        std::exit(status() == expected && kept ? 0 : 1);
    };
    EXPECT_EXIT(changeWithLittleMemory(), ::testing::ExitedWithCode(0), "not enough memory");
#endif
}

} // namespace

namespace {

TEST_F(MBTest, LayoutAt800By600)
{
    auto* place = child<ucOption>("ucOptionMBOrt");
    auto* mode = child<ucOption>("ucOptionMBModus");
    // Every height follows from one option row. The places take 10 rows from y 100, and the modes
    // take 3 rows after a 10-pixel gap. Then come the two 25-pixel entries touching each other,
    // and the button 10 pixels below the replace entry. With rowH 20: places 100 to 300, modes 310
    // to 370, find at 380, replace at 405, button at 440.
    const int rowH = place->OptionFieldHeight();
    EXPECT_EQ(place->geometry(), QRect(30, 100, 740, 10 * rowH));
    EXPECT_EQ(mode->geometry(), QRect(30, 110 + 10 * rowH, 740, 3 * rowH));
    QWidget* find = child("ucEntryMBFind");
    QWidget* replace = child("ucEntryMBReplace");
    EXPECT_EQ(find->geometry(), QRect(30, 120 + 13 * rowH, 740, 25));
    EXPECT_EQ(replace->geometry(), QRect(30, find->y() + 25, 740, 25));
    EXPECT_EQ(child("btMB")->geometry(), QRect(30, replace->y() + 35, 740, 25));
}

} // namespace
