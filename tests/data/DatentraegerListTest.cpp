/*
 * Tests clsDatentraeger records and clsDatentraegerList through the list's numbered field access,
 * its sorted inserts and its list file. Titles are numbered from 1, and the list keeps slots up to
 * kMaxTitles that stay readable above the count. Sorted inserts follow the default locale's
 * collation without regard to case, and a batch insert must match single inserts exactly. Save
 * writes a text header followed by 14 lines per title. Load reads that layout or converts an older
 * one, completes relative paths against the TempProgramFolder root, and reports failures as
 * RuntimeError kinds whose messages name the file and line. A final test covers whether the list
 * still matches its file.
 */
#include "data/clsDatentraeger.h"
#include "data/clsDatentraegerList.h"
#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QLocale>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

using L = clsDatentraegerList;

// A record with only the film name set; every other field keeps the value of a default
// clsDatentraeger.
clsDatentraeger title(const QString& name)
{
    clsDatentraeger d;
    d.SetFilmname(name);
    return d;
}

// Reads only slots 1 to getListSize(), so anything left in slots above the count is not listed.
QStringList names(const L& list)
{
    QStringList out;
    for (int i = 1; i <= list.getListSize(); ++i)
        out << list.getDataString(i, L::FieldFilmname);
    return out;
}

TEST(Datentraeger, ClearDerivedValuesAndLongTextPath)
{
    TempProgramFolder folder;
    clsDatentraeger d;
    d.SetFilmname(QStringLiteral("Alien"));
    d.SetLaenge(117);
    d.SetSchauspieler1(QStringLiteral("A"));
    d.SetSchauspieler3(QStringLiteral("B"));
    d.SetSchauspieler5(QStringLiteral("C"));
    // Only non-empty actors are joined with ", ", so actors 1, 3 and 5 give "A, B, C" with no
    // empty entries between them.
    EXPECT_EQ(d.GetSchauspielerAll(), QStringLiteral("A, B, C"));
    EXPECT_FALSE(d.IsComplete());
    d.SetBildpfad(QStringLiteral("C:\\films\\cover\\alien.jpg"));
    // The record only counts as complete once a cover path is set, in addition to the name and
    // length.
    EXPECT_TRUE(d.IsComplete());
    EXPECT_EQ(d.GetZusatztextPfad(), folder.path() + QStringLiteral("/longtexts/alien.txt"));
    d.Clear();
    EXPECT_EQ(d, clsDatentraeger());
    EXPECT_EQ(d.GetSchauspielerAll(), QString());
    // After Clear the derived path still has the longtexts folder and ".txt", but an empty base
    // name.
    EXPECT_EQ(d.GetZusatztextPfad(), folder.path() + QStringLiteral("/longtexts/.txt"));
    d.SetSchauspieler5(QStringLiteral("E"));
    // Only actor 5 set gives "E", with no separators left over from the empty actors 1–4.
    EXPECT_EQ(d.GetSchauspielerAll(), QStringLiteral("E"));
}

TEST(DatentraegerList, FieldsByNumber)
{
    TempProgramFolder folder;
    L list;
    list.AddDVD(title(QStringLiteral("Alien")));
    // Numeric fields are parsed from text: " 4 " is trimmed and read back as "4", and a negative
    // length is accepted.
    list.setDVDString(1, QStringLiteral(" 4 "), L::FieldBewertung);
    list.setDVDString(1, QStringLiteral("-5"), L::FieldLaenge);
    list.setDVDString(1, QStringLiteral("1999"), L::FieldKaufpreis);
    list.setDVDString(1, QStringLiteral("BluRay"), L::FieldFormat);
    list.setDVDString(1, QStringLiteral("Sigourney"), L::FieldSchauspieler2);
    list.setDVDString(1, QStringLiteral("/c/alien.jpg"), L::FieldBildpfad);
    // The combined actor field is derived, so writing it, or writing field 42, which has no field,
    // changes nothing.
    list.setDVDString(1, QStringLiteral("ignored"), L::FieldSchauspielerAll);
    list.setDVDString(1, QStringLiteral("ignored"), 42);
    EXPECT_EQ(list.getDataString(1, L::FieldBewertung), QStringLiteral("4"));
    EXPECT_EQ(list.getDataString(1, L::FieldLaenge), QStringLiteral("-5"));
    EXPECT_EQ(list.getDataString(1, L::FieldKaufpreis), QStringLiteral("1999"));
    EXPECT_EQ(list.getDataString(1, L::FieldFormat), QStringLiteral("BluRay"));
    EXPECT_EQ(list.getDataString(1, L::FieldSchauspielerAll), QStringLiteral("Sigourney"));
    EXPECT_EQ(list.getDataString(1, L::FieldZusatztextPfad), folder.path() + QStringLiteral("/longtexts/alien.txt"));
    // Field numbers 0 and 20 have no field and read as empty.
    EXPECT_EQ(list.getDataString(1, 0), QString());
    EXPECT_EQ(list.getDataString(1, 20), QString());

    EXPECT_EQ(errorKindOf([&] { list.setDVDString(1, QStringLiteral("300"), L::FieldBewertung); }), ErrorKind::Overflow);
    EXPECT_EQ(errorKindOf([&] { list.setDVDString(1, QStringLiteral("abc"), L::FieldFsk); }), ErrorKind::Conversion);
    EXPECT_EQ(errorKindOf([&] { list.setDVDString(1, QStringLiteral("40000"), L::FieldLaenge); }), ErrorKind::Overflow);
    EXPECT_EQ(list.getDataString(1, L::FieldBewertung), QStringLiteral("4")); // kept its value
    // Slot numbers outside 1–9999 are index errors. Slot 9999 is valid even in a one-title list
    // and reads empty because it was never filled.
    EXPECT_EQ(errorKindOf([&] { list.getDataString(10000, 1); }), ErrorKind::Index);
    EXPECT_EQ(errorKindOf([&] { list.getDataString(-1, 1); }), ErrorKind::Index);
    EXPECT_EQ(list.getDataString(9999, L::FieldFilmname), QString()); // never used: empty
}

TEST(DatentraegerList, SortedInsertIgnoresCaseAndGoesBeforeEqualNames)
{
    L list;
    list.AddSortedDVD(title(QStringLiteral("Brazil")));
    list.AddSortedDVD(title(QStringLiteral("Alien")));
    clsDatentraeger lower = title(QStringLiteral("alien"));
    lower.SetGenre(QStringLiteral("new"));
    // "alien" compares equal to "Alien" without regard to case, and a new title goes before equal
    // names already held. Its genre "new" identifies it at index 1.
    list.AddSortedDVD(lower);
    list.AddSortedDVD(title(QStringLiteral("Zorro")));
    list.AddSortedDVD(title(QStringLiteral("ärger")));
    EXPECT_EQ(names(list), (QStringList{"alien", "Alien", "ärger", "Brazil", "Zorro"}));
    EXPECT_EQ(list.getDataString(1, L::FieldGenre), QStringLiteral("new"));
}

TEST(DatentraegerList, SortedInsertUsesTheLocaleCollation)
{
    const QLocale before;
    // QLocale::setDefault changes every later sort in the process, so the previous default is
    // saved here and restored at the end. The checks are EXPECTs, so a failure does not skip the
    // restore.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    {
        L list; // Swedish sorts ä after z
        for (const char* n : {"zebra", "ärlig", "apa"})
            list.AddSortedDVD(title(QString::fromUtf8(n)));
        EXPECT_EQ(names(list), (QStringList{"apa", "zebra", "ärlig"}));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        L list;
        for (const char* n : {"zebra", "ärlig", "apa"})
            list.AddSortedDVD(title(QString::fromUtf8(n)));
        EXPECT_EQ(names(list), (QStringList{"apa", "ärlig", "zebra"}));
    }
    QLocale::setDefault(before);
}

TEST(DatentraegerList, SortedInsertIntoAnUnorderedListWalksFromTheTop)
{
    L list;
    for (const char* n : {"M", "C", "X"})
        list.AddDVD(title(QString::fromUtf8(n)));
    // An unordered list cannot be searched by halves, so the insert walks from the top and goes
    // before the first title not below the new name. That is "M" at position 1.
    list.AddSortedDVD(title(QStringLiteral("D"))); // first title not below "D" is "M"
    EXPECT_EQ(names(list), (QStringList{"D", "M", "C", "X"}));
    // After a rename the order is checked again before any search by halves.
    L sorted;
    for (const char* n : {"a", "b", "c", "d", "e"})
        sorted.AddSortedDVD(title(QString::fromUtf8(n)));
    // Renaming slot 2 to "z" breaks the order. "y" must then go before "z" at position 2, found by
    // walking from the top, not at the end where a search by halves on the assumed order would
    // place it.
    sorted.setDVDString(2, QStringLiteral("z"), L::FieldFilmname);
    sorted.AddSortedDVD(title(QStringLiteral("y")));
    EXPECT_EQ(names(sorted), (QStringList{"a", "y", "z", "c", "d", "e"}));
}

// Names with their record, so that equal names show their order.
QStringList namesAndTags(const L& list)
{
    QStringList out;
    for (int i = 1; i <= list.getListSize(); ++i)
        out << list.getDataString(i, L::FieldFilmname) + u'|' + list.getDataString(i, L::FieldGenre);
    return out;
}

// Adding many at once gives exactly the order of one sorted insert after
// another, equal names (in any case) in reverse order, before the equal names
// already held; an unordered list still walks from the top.
TEST(DatentraegerList, SortedBatchKeepsTheOrderOfOneInsertAfterAnother)
{
    const char* pool[] = {"alien", "Alien", "ALIEN", "brazil", "", "ärger", "Ärger", "zorro", "Brazil", "a"};
    std::vector<clsDatentraeger> batch;
    for (int i = 0; i < 200; ++i) {
        // The pool index (i·7 + i/3) mod 10 mixes the ten names, with about 20 copies of each in
        // the 200 titles. For example, i = 0 gives "alien", i = 1 "zorro", i = 2 the empty name
        // and i = 3 "ALIEN".
        clsDatentraeger d = title(QString::fromUtf8(pool[(i * 7 + i / 3) % 10]));
        d.SetGenre(QString::number(i));
        batch.push_back(d);
    }
    struct Case {
        const char* name;
        std::function<void(L&)> before;
    };
    const Case cases[] = {
        {"empty", [](L&) {}},
        {"ordered",
         [](L& l) {
             for (const char* n : {"Alien", "brazil", "m", "", "zorro"})
                 l.AddSortedDVD(title(QString::fromUtf8(n)));
         }},
        {"unordered",
         [](L& l) {
             for (const char* n : {"m", "Alien", "zorro", "b"})
                 l.AddDVD(title(QString::fromUtf8(n)));
         }},
    };
    // Both lists get the same starting titles from the case, then one takes the batch title by
    // title and the other in a single AddSortedDVDs call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        L oneByOne, atOnce;
        c.before(oneByOne);
        c.before(atOnce);
        for (const clsDatentraeger& d : batch)
            oneByOne.AddSortedDVD(d);
        atOnce.AddSortedDVDs(batch);
        EXPECT_EQ(namesAndTags(atOnce), namesAndTags(oneByOne));
        // Later inserts still find their place.
        oneByOne.AddSortedDVD(title(QStringLiteral("Brazil")));
        atOnce.AddSortedDVD(title(QStringLiteral("Brazil")));
        EXPECT_EQ(namesAndTags(atOnce), namesAndTags(oneByOne));
    }

    L full;
    // The titles are zero-padded to five digits ("t00001"), which keeps their names in the same
    // order as their numbers.
    for (int i = 1; i <= L::kMaxTitles - 1; ++i)
        full.AddDVD(title(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0'))));
    // Adding two titles to a list one short of full fails as a whole: the count stays at
    // kMaxTitles − 1 and the first title is untouched, so neither title is added.
    EXPECT_EQ(errorKindOf([&] { full.AddSortedDVDs({title(QStringLiteral("a")), title(QStringLiteral("b"))}); }),
              ErrorKind::Capacity);
    EXPECT_EQ(full.getListSize(), L::kMaxTitles - 1);
    EXPECT_EQ(full.getDataString(1, 1), QStringLiteral("t00001"));
}

TEST(DatentraegerList, RemoveAndShiftsKeepSlotsAboveTheCount)
{
    L list;
    for (const char* n : {"a", "b", "c"})
        list.AddDVD(title(QString::fromUtf8(n)));
    // Removing slot 1 moves the later titles down and lowers the count to 2, but leaves the old
    // copy of "c" in slot 3.
    list.RemoveDVD(1);
    EXPECT_EQ(names(list), (QStringList{"b", "c"}));
    EXPECT_EQ(list.getDataString(3, L::FieldFilmname), QStringLiteral("c")); // the old last slot stays
    // Removal only accepts numbers 1 to the count. Slot 3 is above the count of 2, and 0 is below
    // 1.
    EXPECT_EQ(errorKindOf([&] { list.RemoveDVD(3); }), ErrorKind::Index);
    EXPECT_EQ(errorKindOf([&] { list.RemoveDVD(0); }), ErrorKind::Index);
    EXPECT_EQ(list.getListSize(), 2);

    // Copies run from the top down, so each slot is written only after its old value has been
    // copied up.
    list.ShiftDVDsUp(1, 2); // slot 3 := slot 2, slot 2 := slot 1; slot 1 stays
    EXPECT_EQ(list.getDataString(1, 1), QStringLiteral("b"));
    EXPECT_EQ(list.getDataString(2, 1), QStringLiteral("b"));
    EXPECT_EQ(list.getDataString(3, 1), QStringLiteral("c"));
    list.ShiftDVDsDown(1, 3); // slot 1 := slot 2, slot 2 := slot 3; slot 3 stays
    EXPECT_EQ(list.getDataString(1, 1), QStringLiteral("b"));
    EXPECT_EQ(list.getDataString(2, 1), QStringLiteral("c"));
    EXPECT_EQ(list.getDataString(3, 1), QStringLiteral("c"));
    // A copy in a slot is its own record.
    list.setDVDString(2, QStringLiteral("changed"), 1);
    EXPECT_EQ(list.getDataString(3, 1), QStringLiteral("c"));
    // Shifting up to 9999 would write slot 10000, which is past the last slot.
    EXPECT_EQ(errorKindOf([&] { list.ShiftDVDsUp(1, 9999); }), ErrorKind::Index);
}

TEST(DatentraegerList, IndexOfFilmnameFindsTheFirstMatchAmongTheTitlesOnly)
{
    L list;
    // An empty list finds nothing, and 0 means no match.
    EXPECT_EQ(list.indexOfFilmname(QString(), false), 0);
    for (const char* n : {"Alien", "Aliens", "Heat", "Heat", "Brazil", "Straße"})
        list.AddDVD(title(QString::fromUtf8(n)));
    // Removing the last title leaves its copy in slot 6, above the count, where the search must
    // not find it.
    list.RemoveDVD(6); // "Straße" stays in the slot above the count
    const struct {
        const char* name;
        bool exact;
        int index;
    } cases[] = {
        {"alien", false, 1},  {"ALIENS", false, 2}, {"aliens", true, 0}, {"Aliens", true, 2},
        {"Heat", true, 3},    {"he", false, 3},     {"", false, 1},      {"", true, 0},
        {"Brazil ", false, 0}, {"Straße", true, 0},  {"str", false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.indexOfFilmname(QString::fromUtf8(c.name), c.exact), c.index) << c.name << ' ' << c.exact;
}

TEST(DatentraegerList, TenThousandthTitleIsACapacityErrorAndChangesNothing)
{
    L list;
    // Fills every slot. getDataString(kMaxTitles) reading "t09999" below shows kMaxTitles is 9999.
    for (int i = 1; i <= L::kMaxTitles; ++i)
        list.AddDVD(title(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0'))));
    EXPECT_EQ(errorKindOf([&] { list.AddDVD(title(QStringLiteral("x"))); }), ErrorKind::Capacity);
    EXPECT_EQ(errorKindOf([&] { list.AddSortedDVD(title(QStringLiteral("a"))); }), ErrorKind::Capacity);
    EXPECT_EQ(list.getListSize(), L::kMaxTitles);
    EXPECT_EQ(list.getDataString(1, 1), QStringLiteral("t00001"));
    EXPECT_EQ(list.getDataString(L::kMaxTitles, 1), QStringLiteral("t09999"));
}

// Sets every field Save writes, so the file layout below shows each field's line.
clsDatentraeger fullTitle()
{
    clsDatentraeger d;
    d.SetFilmname(QStringLiteral("Amélie"));
    d.SetFormat(QStringLiteral("DVD"));
    d.SetBewertung(5);
    d.SetGenre(QStringLiteral("Komödie/Romanze"));
    d.SetLandJahr(QStringLiteral("F 2001"));
    d.SetFsk(12);
    d.SetLaenge(104);
    d.SetKaufpreis(1999);
    d.SetSonstiges(QStringLiteral("Sonder"));
    d.SetSchauspieler1(QStringLiteral("A"));
    d.SetRegie(QStringLiteral("J.-P."));
    d.SetBildpfad(QStringLiteral("D:\\x.jpg"));
    return d;
}

TEST(DatentraegerList, SavesTheListFileLayout)
{
    TempProgramFolder folder;
    L empty;
    // A relative file name is saved inside the program folder, which is where folder.read looks
    // for it. An empty list writes just the two header lines.
    empty.Save(QStringLiteral("lists/empty.adl"));
    EXPECT_EQ(folder.read(QStringLiteral("lists/empty.adl")), QByteArray("LIST VERSION#0\r\nCOUNT#0\r\n"));

    L list;
    list.AddDVD(fullTitle());
    list.Save(QStringLiteral("lists/one.adl"));
    // Each title starts with NEWDVD# and 46 dashes and then takes 13 more lines. Numbers are
    // written with a blank on each side. The five actors share one line joined by "#", so "A####"
    // holds four empty actors. The cover path keeps its backslashes in the file, and the empty
    // trailer path gives the final empty line.
    const QByteArray expected = "LIST VERSION#0\r\nCOUNT#1\r\n"
                                "NEWDVD#----------------------------------------------\r\n"
                                "Am\xC3\xA9lie\r\nDVD\r\n 5 \r\nKom\xC3\xB6""die/Romanze\r\nF 2001\r\n 12 \r\n 104 \r\n"
                                " 1999 \r\nSonder\r\nA####\r\nJ.-P.\r\nD:\\x.jpg\r\n\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("lists/one.adl")), expected);
}

// What a title will take in the list file is known before it is written,
// whatever its texts hold: letters of every width, a pair and a lone half
// of one, line breaks and "#" among the actors.
TEST(DatentraegerList, KnowsTheBytesATitleTakesBeforeItIsWritten)
{
    TempProgramFolder folder;
    clsDatentraeger odd = fullTitle();
    // Kaufpreis −250 adds a minus sign to the number line; savedSize must count it along with the
    // multi-byte texts.
    odd.SetFilmname(QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xAC") + QChar(0xD800) + u'x');
    odd.SetSonstiges(QStringLiteral("eins\r\nzwei\tdrei"));
    odd.SetSchauspieler2(QStringLiteral("a#b\nc"));
    odd.SetKaufpreis(-250);
    // The default record, the full one and the odd one each have to match byte for byte: the
    // header plus savedSize(d) gives exactly the saved file's size.
    for (const clsDatentraeger& d : {clsDatentraeger(), fullTitle(), odd}) {
        L list;
        list.AddDVD(d);
        list.Save(QStringLiteral("lists/one.adl"));
        const qint64 head = QByteArray("LIST VERSION#0\r\nCOUNT#1\r\n").size();
        EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("lists/one.adl"))).size(), head + L::savedSize(d));
        EXPECT_LE(head, L::kMaxHeadSize);
    }
}

// The fullest list, each of its texts longer than a real title's, lies well
// within what a list file may hold.
TEST(DatentraegerList, TheFullestListWithLongTextsIsReadBack)
{
    TempProgramFolder folder;
    const QString text(250, u'a');
    L list;
    list.AddDVD(clsDatentraeger());
    // Every listed field gets the 250-character text; fields 15 and 16 get it behind a "cover/" or
    // "trailer/" prefix.
    for (const int field : {1, 3, 4, 8, 9, 10, 11, 12, 13, 14, 19})
        list.setDVDString(1, text, field);
    list.setDVDString(1, QStringLiteral("cover/") + text, 15);
    list.setDVDString(1, QStringLiteral("trailer/") + text, 16);
    const clsDatentraeger d = list.getDVD(1);
    for (int i = 2; i <= L::kMaxTitles; ++i)
        list.AddDVD(d);
    list.Save(QStringLiteral("lists/full.adl"));
    // With room to spare: twice as much would still be read.
    EXPECT_LT(2 * QFileInfo(folder.file(QStringLiteral("lists/full.adl"))).size(), FileLimits::kText);
    L back;
    back.Load(QStringLiteral("lists/full.adl"));
    ASSERT_EQ(back.getListSize(), L::kMaxTitles);
    // Field 14 of the last title checks that the long text survives the round trip without being
    // cut.
    EXPECT_EQ(back.getDataString(L::kMaxTitles, 14), text);
}

TEST(DatentraegerList, LoadReadsBackAndCompletesRelativePaths)
{
    TempProgramFolder folder;
    L list;
    clsDatentraeger d = fullTitle();
    // A negative price is saved and read back like any other number.
    d.SetKaufpreis(-250);
    list.AddDVD(d);
    clsDatentraeger rel = title(QStringLiteral("Brazil"));
    rel.SetBildpfad(QStringLiteral("cover\\x.jpg"));
    rel.SetTrailerpfad(QStringLiteral("trailer/b.avi"));
    list.AddDVD(rel);
    list.Save(QStringLiteral("lists/two.adl"));

    L back;
    back.Load(QStringLiteral("lists/two.adl"));
    ASSERT_EQ(back.getListSize(), 2);
    clsDatentraeger first = back.getDVD(1);
    // An absolute drive path is not completed; loading only turns its backslashes into "/". The
    // test applies that change to d before comparing it with the loaded record.
    d.SetBildpfad(QStringLiteral("D:/x.jpg")); // kept as a (Windows) full path, in "/" form
    EXPECT_EQ(first, d);
    // Relative cover and trailer paths are completed against the program folder on load, and
    // "cover\\x.jpg" becomes "/cover/x.jpg".
    EXPECT_EQ(back.getDataString(2, L::FieldBildpfad), folder.path() + QStringLiteral("/cover/x.jpg"));
    EXPECT_EQ(back.getDataString(2, L::FieldTrailerpfad), folder.path() + QStringLiteral("/trailer/b.avi"));
    // An empty trailer line stays empty rather than being completed to the folder itself.
    EXPECT_EQ(back.getDataString(1, L::FieldTrailerpfad), QString());
    EXPECT_EQ(back.getDataString(2, L::FieldSchauspieler1), QString());
}

TEST(DatentraegerList, LineBreaksAndHashesCannotShiftTheFile)
{
    TempProgramFolder folder;
    L list;
    clsDatentraeger d = title(QStringLiteral("Two\r\nLines"));
    d.SetSonstiges(QStringLiteral("a\nb\rc"));
    // As the entries make them: every character that breaks a line or shows
    // as nothing is a blank, so memory and file agree.
    d.SetLandJahr(QStringLiteral("USA\t1999\u2028"));
    d.SetRegie(QStringLiteral("Ridley\u0085Scott"));
    d.SetSchauspieler1(QStringLiteral("Smith # Jones"));
    d.SetSchauspieler2(QStringLiteral("X"));
    list.AddDVD(d);
    list.AddDVD(title(QStringLiteral("Next")));
    list.Save(QStringLiteral("l.adl"));
    L back;
    back.Load(QStringLiteral("l.adl"));
    ASSERT_EQ(back.getListSize(), 2);
    // The CR LF inside the name is saved as one blank ("Two Lines"), not two, so each title still
    // takes its 14 lines.
    EXPECT_EQ(back.getDataString(1, L::FieldFilmname), QStringLiteral("Two Lines"));
    EXPECT_EQ(back.getDataString(1, L::FieldSonstiges), QStringLiteral("a b c"));
    EXPECT_EQ(back.getDataString(1, L::FieldLandJahr), QStringLiteral("USA 1999 "));
    EXPECT_EQ(back.getDataString(1, L::FieldRegie), QStringLiteral("Ridley Scott"));
    // "#" separates the actors on their shared line, so each "#" in an actor's name is saved as a
    // blank: "Smith # Jones" reads back with three blanks.
    EXPECT_EQ(back.getDataString(1, L::FieldSchauspieler1), QStringLiteral("Smith   Jones"));
    EXPECT_EQ(back.getDataString(1, L::FieldSchauspieler2), QStringLiteral("X"));
    // The next title reads back intact, which shows no line was added or lost before it.
    EXPECT_EQ(back.getDataString(2, L::FieldFilmname), QStringLiteral("Next"));
}

// The older layout has 16 lines per title; the definition follows the save tests.
QStringList oldTitle(const QString& name, const QString& cover);

// Index 0 is the NEWDVD line, 3 the rating, 6 the FSK, 10 the actors line, and 12 and 13 the cover
// and trailer paths. Tests change these by index.
QStringList titleLines(const QString& name, const QString& rating = QStringLiteral(" 3 "))
{
    return {QStringLiteral("NEWDVD#") + QString(46, u'-'), name, "DVD", rating, "Drama", "USA 1999", " 12 ", " 90 ",
            " 999 ", "", "A#B#C#D#E", "R", "", ""};
}

TEST(DatentraegerList, ActorsLineWithMoreOrFewerThanFiveNames)
{
    TempProgramFolder folder;
    const QStringList actorLines{"A#B#C#D#E#F#G", "A#B", "", "#B##D#"};
    QStringList lines{"LIST VERSION#0", QStringLiteral("COUNT#%1").arg(actorLines.size())};
    for (const QString& actors : actorLines) {
        QStringList t = titleLines(actors);
        t[10] = actors;
        lines << t;
    }
    folder.writeLines(QStringLiteral("actors.adl"), lines);
    L list;
    list.Load(QStringLiteral("actors.adl"));
    ASSERT_EQ(list.getListSize(), 4);
    const QStringList expected[] = {
        {"A", "B", "C", "D", "E"}, {"A", "B", "", "", ""}, {"", "", "", "", ""}, {"", "B", "", "D", ""}};
    for (int i = 1; i <= 4; ++i) {
        const clsDatentraeger d = list.getDVD(i);
        EXPECT_EQ((QStringList{d.GetSchauspieler1(), d.GetSchauspieler2(), d.GetSchauspieler3(), d.GetSchauspieler4(),
                               d.GetSchauspieler5()}),
                  expected[i - 1])
            << actorLines[i - 1].toStdString();
    }
}

// Texts that recur from title to title are made once and shared by the
// titles; texts that all differ (more of them than the load keeps at hand,
// so that they take each other's places) must read back just as well, and a
// title changed after the load changes no other.
TEST(DatentraegerList, RecurringAndDistinctTextsLoadAsSaved)
{
    TempProgramFolder folder;
    std::vector<clsDatentraeger> titles;
    // Values repeat at different periods: format every 3, genre on even titles, actor 1 every 400,
    // director every 1200. Others are unique, such as actor 2 and the name, so the load meets both
    // shared and all-different texts.
    for (int i = 0; i < 3000; ++i) {
        clsDatentraeger d;
        d.SetFilmname(QStringLiteral("Film %1").arg(i));
        d.SetFormat(i % 3 == 0 ? QStringLiteral("DVD") : QStringLiteral("Blu-ray"));
        d.SetGenre(i % 2 == 0 ? QStringLiteral("Komödie") : QStringLiteral("Genre %1").arg(i));
        d.SetLandJahr(QStringLiteral("F %1").arg(1950 + i % 70));
        d.SetSonstiges(i % 5 == 0 ? QString() : QStringLiteral("Notiz €%1").arg(i % 1500));
        d.SetSchauspieler1(QStringLiteral("Actor %1").arg(i % 400));
        d.SetSchauspieler2(QStringLiteral("Actor %1").arg(i));
        d.SetSchauspieler3(i % 7 == 0 ? QStringLiteral("Actor %1").arg(i % 400) : QString());
        d.SetSchauspieler5(QStringLiteral("Zoë"));
        d.SetRegie(QStringLiteral("Regie %1").arg(i % 1200));
        d.SetBildpfad(QStringLiteral("/covers/%1.jpg").arg(i));
        titles.push_back(d);
    }
    L list;
    for (const clsDatentraeger& d : titles)
        list.AddDVD(d);
    list.Save(QStringLiteral("lists/many.adl"));

    L back;
    back.Load(QStringLiteral("lists/many.adl"));
    ASSERT_EQ(back.getListSize(), 3000);
    for (int i = 1; i <= 3000; ++i)
        ASSERT_EQ(back.getDVD(i), titles[static_cast<size_t>(i - 1)]) << i;
    // A line's text is empty, not null; an actor the line does not have is null.
    const clsDatentraeger& first = back.titleAt(1);
    EXPECT_FALSE(first.GetSonstiges().isNull());
    EXPECT_FALSE(first.GetSchauspieler4().isNull());
    EXPECT_FALSE(first.GetTrailerpfad().isNull());

    // Title 3 (i = 2) shares "Komödie" with title 1, and title 404 (i = 403, 403 mod 400 = 3)
    // shares "Actor 3" with title 4. Changing one must leave the other unchanged.
    back.setDVDString(1, QStringLiteral("Drama"), L::FieldGenre);
    back.setDVDString(4, QStringLiteral("Actor 9"), L::FieldSchauspieler1);
    EXPECT_EQ(back.getDataString(3, L::FieldGenre), QStringLiteral("Komödie"));
    EXPECT_EQ(back.getDataString(404, L::FieldSchauspieler1), QStringLiteral("Actor 3"));

    // The same titles from a Windows-1252 file.
    QByteArray cp1252 = folder.read(QStringLiteral("lists/many.adl"));
    // Each multi-byte UTF-8 letter becomes a single byte, so the file is no longer valid UTF-8.
    // The load must still give the same titles.
    cp1252.replace("\xC3\xB6", "\xF6").replace("\xC3\xAB", "\xEB").replace("\xE2\x82\xAC", "\x80");
    folder.write(QStringLiteral("lists/old.adl"), cp1252);
    L windows;
    windows.Load(QStringLiteral("lists/old.adl"));
    ASSERT_EQ(windows.getListSize(), 3000);
    for (int i = 1; i <= 3000; ++i)
        ASSERT_EQ(windows.getDVD(i), titles[static_cast<size_t>(i - 1)]) << i;

    // Actors missing from a short line are null, as before.
    QStringList shortTitle = titleLines(QStringLiteral("Short"));
    // "A#" has only two actor fields: actor 2 is present but empty, and actors 3–5 are missing and
    // null.
    shortTitle[10] = QStringLiteral("A#");
    folder.writeLines(QStringLiteral("short.adl"), QStringList{"LIST VERSION#0", "COUNT#1"} + shortTitle);
    L shortLine;
    shortLine.Load(QStringLiteral("short.adl"));
    const clsDatentraeger& d = shortLine.titleAt(1);
    EXPECT_FALSE(d.GetSchauspieler2().isNull());
    EXPECT_TRUE(d.GetSchauspieler3().isNull());
    EXPECT_TRUE(d.GetSchauspieler5().isNull());
}

// A loaded title holds its texts: whatever happens to the file, the folder or
// the list afterwards, and in whatever order the fields are read, set or
// copied, it reads as saved.
TEST(DatentraegerList, TitlesReadAsSavedWhateverHappensAfterTheLoad)
{
    TempProgramFolder folder;
    clsDatentraeger saved = fullTitle();
    saved.SetBildpfad(QStringLiteral("cover/a.jpg"));
    saved.SetTrailerpfad(QStringLiteral("trailer\\b.avi"));
    saved.SetSchauspieler2(QStringLiteral("Zoë"));
    saved.SetSchauspieler5(QStringLiteral("E"));
    L list;
    list.AddDVD(saved);
    list.AddDVD(title(QStringLiteral("Other")));
    list.Save(QStringLiteral("lists/a.adl"));
    const QString root = folder.path();
    // On load the relative cover and trailer paths are completed against the program folder, so
    // the expected record uses the full paths.
    saved.SetBildpfad(root + QStringLiteral("/cover/a.jpg"));
    saved.SetTrailerpfad(root + QStringLiteral("/trailer/b.avi"));

    const std::vector<std::function<void(clsDatentraeger&)>> changes{
        [](clsDatentraeger& d) { d.SetSchauspieler3(QStringLiteral("C")); },
        [](clsDatentraeger& d) { d.SetFilmname(QStringLiteral("New")); },
        [](clsDatentraeger& d) { d.SetBildpfad(QString()); },
    };
    for (size_t c = 0; c < changes.size(); ++c) {
        SCOPED_TRACE(c);
        L back;
        back.Load(QStringLiteral("lists/a.adl"));
        // The copy is taken before any field of the loaded title is read, so nothing can be filled
        // in later from the file or folder.
        const clsDatentraeger copyBeforeAnyRead = back.titleAt(1);
        // The file rewritten, the program folder moved, the list read again.
        folder.write(QStringLiteral("lists/a.adl"), "damaged");
        TempProgramFolder elsewhere;
        // An absolute path is used because the program folder has moved; the damaged file makes
        // the load fail.
        EXPECT_THROW(back.Load(root + QStringLiteral("/lists/a.adl")), RuntimeError);
        EXPECT_EQ(copyBeforeAnyRead, saved);

        clsDatentraeger changed = copyBeforeAnyRead;
        changes[c](changed);
        clsDatentraeger expected = saved;
        // The same change is applied to the loaded copy and to the expected record. The derived
        // actor text and completeness must then agree too.
        changes[c](expected);
        EXPECT_EQ(changed, expected);
        EXPECT_EQ(changed.GetSchauspielerAll(), expected.GetSchauspielerAll());
        EXPECT_EQ(changed.IsComplete(), expected.IsComplete());
        // Rewrites the intact file for the next round, using the absolute path while the other
        // folder is still the program folder.
        list.Save(root + QStringLiteral("/lists/a.adl"));
    }
}

// Cover and trailer lines as lists made here and on Windows spell them.
TEST(DatentraegerList, LoadCompletesEverySpellingOfAPath)
{
    TempProgramFolder folder;
    const QString root = folder.path() + u'/';
    const struct {
        QString line;
        QString kept;
    } cases[] = {
        {"", ""},
        {"cover/a.jpg", root + "cover/a.jpg"},
        {"cover\\b.jpg", root + "cover/b.jpg"},
        {"c.jpg", root + "c.jpg"},
        {"/media/films/d.jpg", "/media/films/d.jpg"},
        {"\\\\server\\e.jpg", "//server/e.jpg"},
        {"D:\\f.jpg", "D:/f.jpg"},
        {"D:/g.jpg", "D:/g.jpg"},
    };
    QStringList lines{"LIST VERSION#0", QStringLiteral("COUNT#%1").arg(std::size(cases))};
    for (const auto& c : cases) {
        QStringList t = titleLines(QStringLiteral("T"));
        // The same path text goes into both the cover line (12) and the trailer line (13), so both
        // get the same completion.
        t[12] = c.line;
        t[13] = c.line;
        lines << t;
    }
    folder.writeLines(QStringLiteral("lists/paths.adl"), lines);
    L list;
    list.Load(QStringLiteral("lists/paths.adl"));
    ASSERT_EQ(list.getListSize(), static_cast<int>(std::size(cases)));
    for (int i = 1; i <= list.getListSize(); ++i) {
        const auto& c = cases[i - 1];
        EXPECT_EQ(list.getDVD(i).GetBildpfad(), c.kept) << c.line.toStdString();
        EXPECT_EQ(list.getDVD(i).GetTrailerpfad(), c.kept) << c.line.toStdString();
    }
}

TEST(DatentraegerList, LoadFailuresKeepWhatWasRead)
{
    TempProgramFolder folder;
    QStringList shortFile{"LIST VERSION#3", "COUNT#3"};
    shortFile << titleLines("One") << titleLines("Two");
    folder.writeLines(QStringLiteral("short.adl"), shortFile);
    L list;
    // COUNT#3 with only two titles runs out of lines. The two titles read so far and the version 3
    // from the header stay in the list.
    EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("short.adl")); }), ErrorKind::EndOfFile);
    EXPECT_EQ(names(list), (QStringList{"One", "Two"}));
    EXPECT_EQ(list.getListVersion(), 3);
    EXPECT_EQ(list.getDataString(2, L::FieldSchauspieler5), QStringLiteral("E"));

    QStringList badNumber{"LIST VERSION#0", "COUNT#2"};
    badNumber << titleLines("One") << titleLines("Two", "x");
    folder.writeLines(QStringLiteral("bad.adl"), badNumber);
    EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("bad.adl")); }), ErrorKind::Conversion);
    // Title 2 fails on its rating "x", so only "One" is kept from this load. Nothing remains from
    // the earlier one.
    EXPECT_EQ(names(list), QStringList{"One"});

    QStringList overRange{"LIST VERSION#0", "COUNT#1"};
    overRange << titleLines("One", " 300 ");
    folder.writeLines(QStringLiteral("range.adl"), overRange);
    EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("range.adl")); }), ErrorKind::Overflow);

    // A missing file leaves the list empty, not holding the previous load.
    EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("missing.adl")); }), ErrorKind::FileNotFound);
    EXPECT_EQ(list.getListSize(), 0);

    // Lines after the last title are not read.
    QStringList extra{"LIST VERSION#0", "COUNT#1"};
    extra << titleLines("One") << "garbage";
    folder.writeLines(QStringLiteral("extra.adl"), extra);
    list.Load(QStringLiteral("extra.adl"));
    EXPECT_EQ(names(list), QStringList{"One"});
}

TEST(DatentraegerList, LoadErrorsNameTheFileAndTheLine)
{
    TempProgramFolder folder;
    const auto list = [](const QString& count, const QList<QStringList>& titles) {
        QStringList lines{"LIST VERSION#0", count};
        for (const QStringList& t : titles)
            lines << t;
        return lines;
    };
    QStringList badFsk = titleLines("One");
    badFsk[6] = "abc";
    QStringList oldBad{" 1 "};
    oldBad << oldTitle("x", "");
    oldBad[2] = "many";
    QStringList oldShort{" 2 "};
    oldShort << oldTitle("a", "") << oldTitle("b", "").mid(0, 10);
    struct Case {
        const char* file;
        QStringList lines;
        QString message;
    };
    // A title takes 14 lines, the first from line 3 on.
    const Case cases[] = {
        {"lists/rating.adl", list("COUNT#2", {titleLines("One"), titleLines("Two", "x")}),
         "conversion error: lists/rating.adl, line 20: 'x' is not a number"},
        {"lists/range.adl", list("COUNT#1", {titleLines("One", " 300 ")}),
         "overflow: lists/range.adl, line 6: 300 does not fit into a byte"},
        {"lists/fsk.adl", list("COUNT#1", {badFsk}), "conversion error: lists/fsk.adl, line 9: 'abc' is not a number"},
        {"lists/short.adl", list("COUNT#3", {titleLines("One"), titleLines("Two")}),
         "end of file: lists/short.adl, line 31: the file ends before this line"},
        {"lists/count.adl", list("COUNT#10000", {}), "capacity exceeded: lists/count.adl, line 2: 10000 titles, a list holds 0 to 9999"},
        {"lists/version.adl", {"LIST VERSION#x", "COUNT#0"},
         "conversion error: lists/version.adl, line 1: 'x' is not a number"},
        {"lists/empty.adl", {}, "end of file: lists/empty.adl, line 1: the file ends before this line"},
        {"lists/old.adl", oldBad, "conversion error: lists/old.adl, line 3: 'many' is not a number"},
        {"lists/oldshort.adl", oldShort,
         "end of file: lists/oldshort.adl, line 28: the file ends before this line; 2 titles need 33 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty file is written as zero bytes; writeLines would produce at least a line break.
        if (c.lines.isEmpty())
            folder.write(QString::fromUtf8(c.file), QByteArray());
        else
            folder.writeLines(QString::fromUtf8(c.file), c.lines);
        L l;
        try {
            l.Load(QString::fromUtf8(c.file));
            ADD_FAILURE() << "loaded";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }

    // A list outside the program folder is named in full.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("x.adl"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LIST VERSION#0\r\nCOUNT#x\r\n");
    file.close();
    L l;
    try {
        l.Load(outside);
        ADD_FAILURE() << "loaded";
    } catch (const RuntimeError& e) {
        // Outside the program folder the message gives the full path instead of a relative one.
        EXPECT_EQ(e.message(), QStringLiteral("conversion error: %1, line 2: 'x' is not a number").arg(outside));
    }
}

TEST(DatentraegerList, CountOutsideTheCapacityFailsBeforeAnyTitle)
{
    TempProgramFolder folder;
    // 10000 is above kMaxTitles and −1 is below 0. Both fail on the count line before any title is
    // read.
    for (const char* count : {"COUNT#10000", "COUNT#-1"}) {
        QStringList lines{"LIST VERSION#0", QString::fromUtf8(count)};
        lines << titleLines("One");
        folder.writeLines(QStringLiteral("c.adl"), lines);
        L list;
        list.AddDVD(title(QStringLiteral("before")));
        EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("c.adl")); }), ErrorKind::Capacity) << count;
        // The "before" title is gone, so the list is cleared even though the load fails at its
        // second line.
        EXPECT_EQ(list.getListSize(), 0);
    }
}

TEST(DatentraegerList, FailedSaveKeepsThePreviousFile)
{
    TempProgramFolder folder;
    folder.writeLines(QStringLiteral("lists/keep.adl"), {"LIST VERSION#0", "COUNT#0"});
    L list;
    list.AddDVD(title(QStringLiteral("x")));
    // Putting a file inside "lists/dir.adl" makes that name a folder, so saving a list file there
    // cannot succeed.
    folder.write(QStringLiteral("lists/dir.adl/inner"), "x");
    EXPECT_EQ(errorKindOf([&] { list.Save(QStringLiteral("lists/dir.adl")); }), ErrorKind::InputOutput);
    EXPECT_EQ(folder.read(QStringLiteral("lists/keep.adl")), QByteArray("LIST VERSION#0\r\nCOUNT#0\r\n"));

    // A small list on a full disk fails in the last flush, not silently.
    {
        // The header of a one-title list alone is 25 bytes, more than the 16 this limit allows, so
        // the write must fail and be reported as an error.
        FileSizeLimit limit(16);
        EXPECT_EQ(errorKindOf([&] { list.Save(QStringLiteral("lists/keep.adl")); }), ErrorKind::InputOutput);
    }
    // After both failed saves the old contents of keep.adl are still intact.
    EXPECT_EQ(folder.read(QStringLiteral("lists/keep.adl")), QByteArray("LIST VERSION#0\r\nCOUNT#0\r\n"));
}

// The older layout has a name line, then the rating, genre, country/year, FSK, length and price
// lines, two more lines, five actor lines, the director and the cover and trailer paths. It has no
// format line and no NEWDVD separator.
QStringList oldTitle(const QString& name, const QString& cover)
{
    return {name, " 4 ", "Drama", "USA 1999", " 16 ", " 120 ", " 1500 ", "free", "A", "", "C", "", "E", "Reg", cover,
            ""};
}

TEST(ImportOldList, ConvertsSortsAndReportsThenLoads)
{
    TempProgramFolder folder;
    QStringList lines{" 2 "};
    lines << oldTitle("Zorro", "cover\\z.jpg") << oldTitle("alien", "D:\\a.jpg");
    folder.writeLines(QStringLiteral("lists/old.adl"), lines);

    L list;
    QList<int> messages;
    // Records every status message. The empty suffix is checked inside the callback because it is
    // called during Load.
    list.setStatusCallback([&](int n, const QString& suffix) {
        messages << n;
        EXPECT_TRUE(suffix.isEmpty());
    });
    list.Load(QStringLiteral("lists/old.adl"));
    EXPECT_EQ(messages, QList<int>{37});
    // The old file lists "Zorro" first, so the conversion sorts the titles.
    EXPECT_EQ(names(list), (QStringList{"alien", "Zorro"}));
    EXPECT_EQ(list.getDataString(2, L::FieldBildpfad), folder.path() + QStringLiteral("/cover/z.jpg"));
    EXPECT_EQ(list.getDataString(1, L::FieldSchauspielerAll), QStringLiteral("A, C, E"));
    // The older layout has no format line, so converted titles have an empty format.
    EXPECT_EQ(list.getDataString(1, L::FieldFormat), QString());
    EXPECT_EQ(list.getDataString(1, L::FieldKaufpreis), QStringLiteral("1500"));
    const QByteArray written = folder.read(QStringLiteral("lists/old.adl"));
    // The old file is rewritten in place in the current layout with the same two titles.
    EXPECT_TRUE(written.startsWith("LIST VERSION#0\r\nCOUNT#2\r\nNEWDVD#")) << written.left(60).constData();
    EXPECT_TRUE(written.contains("\r\ncover\\z.jpg\r\n")); // paths are completed on load, not in the file
}

TEST(ImportOldList, ShortOrDamagedFileStaysAsItWas)
{
    TempProgramFolder folder;
    QStringList shortLines{" 2 "};
    shortLines << oldTitle("Zorro", "") << oldTitle("alien", "").mid(0, 10);
    const QString path = folder.writeLines(QStringLiteral("short.adl"), shortLines);
    const QByteArray before = folder.read(QStringLiteral("short.adl"));
    L list;
    int messages = 0;
    list.setStatusCallback([&](int, const QString&) { ++messages; });
    EXPECT_EQ(errorKindOf([&] { list.Load(path); }), ErrorKind::EndOfFile);
    // A failed conversion leaves the old file byte for byte as it was.
    EXPECT_EQ(folder.read(QStringLiteral("short.adl")), before);

    QStringList bad{" 1 "};
    bad << oldTitle("x", "");
    bad[2] = "many"; // the rating line
    folder.writeLines(QStringLiteral("bad.adl"), bad);
    const QByteArray badBefore = folder.read(QStringLiteral("bad.adl"));
    EXPECT_EQ(errorKindOf([&] { list.Load(QStringLiteral("bad.adl")); }), ErrorKind::Conversion);
    EXPECT_EQ(folder.read(QStringLiteral("bad.adl")), badBefore);
    // No status message is sent for either failed conversion.
    EXPECT_EQ(messages, 0);
}

TEST(ImportOldList, ConvertsAFullListThoughItHasMoreLinesThanTheLineStoreOnceHeld)
{
    TempProgramFolder folder;
    const int n = L::kMaxTitles; // 159,985 lines, within the store's bound
    QStringList lines{QString::number(n)};
    // Titles are written in reverse, "t9999" first, so the check below confirms they were sorted.
    for (int i = n; i >= 1; --i)
        lines << oldTitle(QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')), "");
    folder.writeLines(QStringLiteral("big.adl"), lines);
    L list;
    list.Load(QStringLiteral("big.adl"));
    ASSERT_EQ(list.getListSize(), n);
    EXPECT_EQ(list.getDataString(1, 1), QStringLiteral("t0001"));
    EXPECT_EQ(list.getDataString(n, 1), QStringLiteral("t9999"));
}

// Lines after the last title are not the list's: however many there are,
// the conversion reads only the lines its count names.
TEST(ImportOldList, IgnoresTheLinesAfterTheLastTitle)
{
    TempProgramFolder folder;
    struct Case {
        int titles;
        QStringList after;
    };
    const Case cases[] = {
        // More lines in all than a line list may hold.
        {L::kMaxTitles, QStringList(40100, QString())},
        {2, {"garbage", " 7 ", "#"}},
        {0, {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles);
        QStringList lines{QStringLiteral(" %1 ").arg(c.titles)};
        for (int i = c.titles; i >= 1; --i)
            lines << oldTitle(QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0')), "");
        // The lines after the last title go into the file but are not part of any title.
        lines << c.after;
        folder.writeLines(QStringLiteral("lists/old.adl"), lines);
        L list;
        list.Load(QStringLiteral("lists/old.adl"));
        ASSERT_EQ(list.getListSize(), c.titles);
        if (c.titles > 0) {
            EXPECT_EQ(list.getDataString(1, 1), QStringLiteral("t0001"));
            EXPECT_EQ(list.getDataString(c.titles, L::FieldRegie), QStringLiteral("Reg"));
        }
        // Written in the current layout, the lines after the titles gone.
        L back;
        // The first Load rewrote the file in the current layout, so this second Load reads that
        // layout.
        back.Load(QStringLiteral("lists/old.adl"));
        EXPECT_EQ(back.getListSize(), c.titles);
        // A non-empty list ends with its last title's empty trailer line, giving CR LF twice; an
        // empty one ends with its count line.
        EXPECT_TRUE(folder.read(QStringLiteral("lists/old.adl")).endsWith(c.titles > 0 ? "\r\n\r\n" : "COUNT#0\r\n"));
    }
}

} // namespace

namespace {

// The list knows its file only while neither side has changed since.
TEST(DatentraegerList, KnowsWhetherItsFileIsUnchanged)
{
    TempProgramFolder folder;
    const QString path = QStringLiteral("lists/main.adl");
    L list;
    // A new list has no file yet, so no path counts as unchanged.
    EXPECT_FALSE(list.isFileUnchanged(path));
    list.AddDVD(title(QStringLiteral("Alien")));
    list.Save(path);
    EXPECT_TRUE(list.isFileUnchanged(path));
    // Relative and absolute spellings of the same file both count as that file.
    EXPECT_TRUE(list.isFileUnchanged(folder.path() + QStringLiteral("/lists/main.adl")));
    EXPECT_FALSE(list.isFileUnchanged(QStringLiteral("lists/other.adl")));

    const std::function<void(L&)> changes[] = {
        [](L& l) { l.AddDVD(title(QStringLiteral("Brazil"))); },
        [](L& l) { l.setDVDString(1, QStringLiteral("Heat"), L::FieldFilmname); },
        [](L& l) { l.RemoveDVD(1); },
        [](L& l) { l.ClearList(); },
        [](L& l) { l.AddSortedDVD(title(QStringLiteral("Casablanca"))); },
    };
    // Each change gets a freshly loaded list, which matches the file until the change. Clearing or
    // a sorted add also count as changes.
    for (const auto& change : changes) {
        L other;
        other.Load(path);
        EXPECT_TRUE(other.isFileUnchanged(path));
        change(other);
        EXPECT_FALSE(other.isFileUnchanged(path));
    }

    // Another program rewrites or removes the file.
    L other;
    other.AddDVD(title(QStringLiteral("Dune")));
    other.Save(path);
    // Another list overwriting the file makes the first list differ from it, while the writer
    // matches.
    EXPECT_FALSE(list.isFileUnchanged(path));
    EXPECT_TRUE(other.isFileUnchanged(path));
    QFile::remove(folder.path() + QStringLiteral("/lists/main.adl"));
    // Once the file is removed, no list matches it.
    EXPECT_FALSE(other.isFileUnchanged(path));

    // A load that fails part-way knows no file.
    folder.write(QStringLiteral("lists/main.adl"), "LIST VERSION#0\r\nCOUNT#2\r\n");
    // COUNT#2 with no title lines fails part-way, and the list no longer counts as matching any
    // file, even though it matched before.
    EXPECT_THROW(other.Load(path), RuntimeError);
    EXPECT_FALSE(other.isFileUnchanged(path));
}

} // namespace
