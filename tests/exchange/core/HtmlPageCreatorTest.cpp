/*
 * Checks how clsHtmlPageCreator turns the titles given to AddDVD into numbered website<N>.htm
 * pages inside a temporary program folder. The fixture writes a settings file, a fourteen-line
 * caption file loaded into clsTranslation, and tiny templates whose placeholders sit between plain
 * markers, so each test can compare exact page text and see where each value lands. A test adds
 * titles, sets caption and colours, calls createHTMLFiles(captions, titlesPerPage) and checks the
 * returned Result's outcome, pagesWritten, file, error and statusMessage together with the files
 * left on disk. The failure tests also check that earlier pages survive a refused or failed
 * export.
 */
#include "data/clsTranslation.h"
#include "exchange/core/clsHtmlPageCreator.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <limits>

namespace {

using Outcome = clsHtmlPageCreator::Outcome;

// The four templates the export reads from the html folder; the missing-template and named-pipe
// tests break each one in turn to show that any one of them alone stops the export.
const QString kTemplates[] = {"htmlvorn.ahp", "htmldvdeintrag.ahp", "htmlzeile.ahp", "htmlmenue.ahp"};

// Only the name is set; every other field keeps its default, which the Zodiac block of the
// placeholder test shows as no row for a text and a 0 for each number.
clsDatentraeger bareTitle(const QString& name)
{
    clsDatentraeger d;
    d.SetFilmname(name);
    return d;
}

class HtmlPageCreatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fifteen settings lines, numbers padded with blanks. The pages show the twelfth line as
        // the header of the Sonstiges row and the thirteenth after each price. The creator member
        // is built before SetUp writes this file, so it cannot have read these lines at
        // construction.
        folder.writeLines("settings.aef", {" 1 ", "lists\\demo.adl", "notes.txt", "designs\\none.asd", " 1000 ",
                                           " 760 ", " 640 ", " 480 ", " 900 ", " 600 ", "DVD", "Extras & more",
                                           "€", " 1 ", " 1 "});
        QStringList lines;
        // Line k reads "k#Text k#Caption k"; rows on the pages show "Caption k:", so the text
        // after the second '#' is what reaches a row header, with a colon added.
        for (int k = 1; k <= 14; ++k)
            lines << QStringLiteral("%1#Text %1#Caption %1").arg(k);
        folder.writeLines("languages/english-style.ass", lines);
        captions.setLanguage(1);
        captions.Load(folder.file("languages/english-style.ass"));
        // Small templates that show where each value lands.
        folder.writeLines("html/htmlvorn.ahp", {"<head>###Caption|###BGcolor|###Fontcolor|###Zeile|###caption|"
                                                "###Filmname</head>",
                                                "<nav>###Menue</nav><table>"});
        // One block per title: ###Span receives the number of rows the block spans, ###Bild the
        // encoded image path, ###Breite and ###Hoehe the sizes 300 and 200, ###Zusatz the rows
        // built from htmlzeile.ahp.
        folder.writeLines("html/htmldvdeintrag.ahp",
                          {"<tr><td rowspan=\"###Span\"><img src=\"###Bild\" w=\"###Breite\" h=\"###Hoehe\" /></td>"
                           "<th>###Filmname</th></tr>###Zusatz###ZusLink"});
        // Filled once for each field that has something to show, header then value.
        folder.writeLines("html/htmlzeile.ahp", {"<tr><th>###Ueberschrift</th><td>###Daten</td></tr>"});
        // Repeated once per page to build the menu; ###Seite appears twice and takes the page
        // number, while ###Caption is not a menu placeholder and stays, as the expected "1
        // ###Caption" shows. The lowercase ###caption in the head stays too, so names match with
        // their case.
        folder.writeLines("html/htmlmenue.ahp", {"<a href=\"website###Seite.htm\">###Seite ###Caption</a>"});
    }

    // Read as UTF-8, which the "€" after prices and "Ähnlich" need in order to compare.
    QString page(int p) const { return QString::fromUtf8(folder.read(QStringLiteral("website%1.htm").arg(p))); }
    bool pageExists(int p) const { return QFileInfo::exists(folder.file(QStringLiteral("website%1.htm").arg(p))); }

    // Each test gets a fresh folder, caption table and creator, so titles and colours never carry
    // over between tests.
    TempProgramFolder folder;
    clsTranslation captions;
    clsHtmlPageCreator creator;
};

TEST_F(HtmlPageCreatorTest, SplitsTheCollectionIntoPagesThatAllShareOneMenu)
{
    // Pages of an earlier, longer export go; files that only look alike stay.
    for (const char* name : {"website4.htm", "website12.htm", "website99999999999999999999.htm"})
        folder.write(name, "from an earlier export");
    // These differ from website<digits>.htm by a missing or non-digit number, a sign, a suffix, a
    // prefix, letter case or extension, and the export must leave every one of them.
    const QStringList others = {"website.htm", "websiteX.htm", "website4.htm.bak", "Website5.htm", "mywebsite6.htm",
                                "website-7.htm", "website8.html"};
    for (const QString& name : others)
        folder.write(name, "not a page of ours");
    // A folder with a page's name is no file of an earlier export, so it must stay a folder; the
    // last check confirms it.
    QDir().mkpath(folder.file("website9.htm"));
    for (int i = 1; i <= 25; ++i)
        creator.AddDVD(bareTitle(QStringLiteral("Title %1").arg(i)));
    // 25 titles at 10 per page make pages of 10, 10 and 5, so pagesWritten is 3; the successful
    // run gives status 16.
    const auto result = creator.createHTMLFiles(captions, 10);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.pagesWritten, 3);
    EXPECT_EQ(result.statusMessage(), 16);

    // Every page carries the same menu naming all three pages, each link followed by CRLF,
    // including the link to the page itself.
    const QString menu = "<nav><a href=\"website1.htm\">1 ###Caption</a>\r\n<a href=\"website2.htm\">2 ###Caption</a>"
                         "\r\n<a href=\"website3.htm\">3 ###Caption</a>\r\n</nav><table>";
    const int blocks[] = {10, 10, 5};
    for (int p = 1; p <= 3; ++p) {
        const QString text = page(p);
        EXPECT_EQ(text.count("<tr><td rowspan"), blocks[p - 1]) << p;
        EXPECT_TRUE(text.contains(menu)) << p;
        // Page p starts with Title (p-1)*10+1 and ends with Title (p-1)*10+blocks[p-1]; page 3
        // holds Titles 21 to 25.
        EXPECT_TRUE(text.contains(QStringLiteral("<th>Title %1</th>").arg((p - 1) * 10 + 1))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("<th>Title %1</th>").arg((p - 1) * 10 + blocks[p - 1]))) << p;
        // No test template holds the closing table, body and html tags, so the creator appends
        // them to every page.
        EXPECT_TRUE(text.endsWith("</table>\r\n</body>\r\n</html>\r\n")) << p;
    }
    // Only files are listed, so the website9.htm folder is left out here and checked separately;
    // the stale pages 4, 12 and the one with a twenty-digit number are gone.
    QStringList left = QDir(folder.path()).entryList({"*web*"}, QDir::Files);
    left.sort();
    QStringList expected = others + QStringList{"website1.htm", "website2.htm", "website3.htm"};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFileInfo(folder.file("website9.htm")).isDir());
}

TEST_F(HtmlPageCreatorTest, FillsEveryPlaceholderOfATitleBlock)
{
    clsDatentraeger full;
    full.SetFilmname("Heat");
    full.SetFormat("BluRay");
    full.SetBewertung(0);
    full.SetGenre("Crime/Drama");
    full.SetLandJahr("USA 1995");
    full.SetFsk(16);
    full.SetLaenge(170);
    // Prices are kept in hundredths: 1999 is shown as 19.99 followed by the currency from the
    // settings.
    full.SetKaufpreis(1999);
    full.SetSonstiges("Director's cut");
    full.SetSchauspieler1("Al Pacino");
    full.SetSchauspieler3("Val Kilmer");
    full.SetRegie("Michael Mann");
    // A path inside the program folder is written relative to it and percent-encoded, the space as
    // %20 and '#' as %23, giving cover/heat%202%231.jpg; the path outside the folder below stays
    // absolute.
    full.SetBildpfad(folder.file("cover/heat 2#1.jpg"));
    creator.AddDVD(full);
    clsDatentraeger bare = bareTitle("Zodiac");
    bare.SetBildpfad("/elsewhere/zodiac.jpg");
    creator.AddDVD(bare);
    creator.SetCaption("Films");
    creator.setBGcolor("0000cc");
    creator.setFontcolor("FFEE00");
    ASSERT_TRUE(creator.createHTMLFiles(captions, 2).ok());

    // Caption and colours go into the head as given, lower case kept; ###Zeile comes out empty, so
    // two bars meet.
    const QString head = "<head>Films|0000cc|FFEE00||###caption|###Filmname</head>\r\n"
                         "<nav><a href=\"website1.htm\">1 ###Caption</a>\r\n</nav><table>\r\n";
    // rowspan 11 is the ten field rows plus the title row. Rows follow this fixed order whatever
    // order the setters ran in, empty texts are skipped, and the actors are joined with ", " so
    // the empty second actor leaves no gap; the Sonstiges header comes from the settings, escaped.
    const QString heat =
        "<tr><td rowspan=\"11\"><img src=\"cover/heat%202%231.jpg\" w=\"300\" h=\"200\" /></td>"
        "<th>Heat</th></tr>\r\n\r\n"
        "\r\n<tr><th>Caption 5:</th><td>0</td></tr>\r\n"
        "\r\n<tr><th>Caption 4:</th><td>BluRay</td></tr>\r\n"
        "\r\n<tr><th>Caption 14:</th><td>Crime/Drama</td></tr>\r\n"
        "\r\n<tr><th>Caption 6:</th><td>USA 1995</td></tr>\r\n"
        "\r\n<tr><th>Caption 7:</th><td>16</td></tr>\r\n"
        "\r\n<tr><th>Caption 8:</th><td>170</td></tr>\r\n"
        "\r\n<tr><th>Caption 9:</th><td>19.99 €</td></tr>\r\n"
        "\r\n<tr><th>Caption 10:</th><td>Michael Mann</td></tr>\r\n"
        "\r\n<tr><th>Caption 11:</th><td>Al Pacino, Val Kilmer</td></tr>\r\n"
        "\r\n<tr><th>Extras &amp; more:</th><td>Director&#39;s cut</td></tr>\r\n";
    // Only the numbers are never empty.
    const QString zodiac =
        "<tr><td rowspan=\"5\"><img src=\"/elsewhere/zodiac.jpg\" w=\"300\" h=\"200\" /></td><th>Zodiac</th></tr>\r\n"
        "\r\n"
        "\r\n<tr><th>Caption 5:</th><td>0</td></tr>\r\n"
        "\r\n<tr><th>Caption 7:</th><td>0</td></tr>\r\n"
        "\r\n<tr><th>Caption 8:</th><td>0</td></tr>\r\n"
        "\r\n<tr><th>Caption 9:</th><td>0 €</td></tr>\r\n";
    // Zodiac's rowspan of 5 is its four number rows plus the title row, and its price of 0 prints
    // as a bare "0 €".
    EXPECT_EQ(page(1), head + heat + zodiac + "</table>\r\n</body>\r\n</html>\r\n");
}

TEST_F(HtmlPageCreatorTest, EscapesEveryValueAndNeverFillsAValueAgain)
{
    // Each value carries markup, quotes or placeholder names; the checks show that values are
    // escaped and never scanned for placeholders again, so ###Menue in a value produces no second
    // menu.
    clsDatentraeger hostile = bareTitle("<script>alert('x')</script> & ###Caption");
    hostile.SetGenre("###Menue");
    hostile.SetRegie("###Span ###Daten");
    hostile.SetSchauspieler1("O'Brien \"Bob\"");
    // Tab, CR, LF, 0x01, ESC, DEL, U+0085 and NUL each become one blank: three between USA and
    // 1995, five before "!".
    hostile.SetLandJahr(QStringLiteral("USA\t\r\n1995\x01\x1b\x7f") + QChar(0x85) + QChar(0) + "!");
    hostile.SetSonstiges("###Filmname");
    // The quote and angle brackets are percent-encoded as %22, %3E and %3C, so they cannot end the
    // src attribute.
    hostile.SetBildpfad("cover/\"><script>.jpg");
    // 5 hundredths prints as .05, with no leading zero, followed by the escaped currency "<$>"
    // from the rewritten settings.
    hostile.SetKaufpreis(5);
    creator.AddDVD(hostile);
    // Rewritten after AddDVD, and the page shows the new currency, so the settings are read after
    // titles are added.
    folder.writeLines("settings.aef", {" 1 ", "lists\\demo.adl", "notes.txt", "designs\\none.asd", " 1000 ", " 760 ",
                                       " 640 ", " 480 ", " 900 ", " 600 ", "DVD", "Extras", "<$>", " 1 ", " 1 "});
    // The caption is escaped too, and its ###Menue is not expanded.
    creator.SetCaption("A & B <i>###Menue");
    ASSERT_TRUE(creator.createHTMLFiles(captions, 1).ok());

    const QString text = page(1);
    EXPECT_FALSE(text.contains("<script>"));
    EXPECT_FALSE(text.contains("<i>"));
    EXPECT_TRUE(text.contains("<head>A &amp; B &lt;i&gt;###Menue|"));
    EXPECT_TRUE(text.contains("<th>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; ###Caption</th>"));
    EXPECT_TRUE(text.contains("<td>###Menue</td>"));
    EXPECT_TRUE(text.contains("<td>###Span ###Daten</td>"));
    EXPECT_TRUE(text.contains("<td>O&#39;Brien &quot;Bob&quot;</td>"));
    EXPECT_TRUE(text.contains("<td>USA   1995     !</td>")); // control characters become blanks
    EXPECT_TRUE(text.contains("<td>.05 &lt;$&gt;</td>"));
    EXPECT_TRUE(text.contains("<td>###Filmname</td>"));
    EXPECT_TRUE(text.contains("src=\"cover/%22%3E%3Cscript%3E.jpg\""));
    EXPECT_EQ(text.count("<nav>"), 1);
}

TEST_F(HtmlPageCreatorTest, RefusesBadSettingsBeforeWritingAnything)
{
    creator.AddDVD(bareTitle("Heat"));
    // Each case spoils one setting. Colours must be six ASCII hex digits with no '#': a G and the
    // full-width zero U+FF10 are refused, while "0000cc" in the placeholder test shows that lower
    // case passes. Zero and negative titles per page are refused.
    const struct {
        QString background;
        QString font;
        int perPage;
        Outcome outcome;
    } cases[] = {
        {"#000000", "0000CC", 10, Outcome::BadBackgroundColour},
        {"00000", "0000CC", 10, Outcome::BadBackgroundColour},
        {"", "0000CC", 10, Outcome::BadBackgroundColour},
        {"000000\"><script>", "0000CC", 10, Outcome::BadBackgroundColour},
        {"000000", "0000CG", 10, Outcome::BadFontColour},
        {"000000", "0000CC0", 10, Outcome::BadFontColour},
        {"000000", QStringLiteral("00000\uFF10"), 10, Outcome::BadFontColour},
        {"000000", "0000CC", 0, Outcome::BadTitlesPerPage},
        {"000000", "0000CC", -3, Outcome::BadTitlesPerPage},
    };
    for (const auto& c : cases) {
        creator.setBGcolor(c.background);
        creator.setFontcolor(c.font);
        const auto result = creator.createHTMLFiles(captions, c.perPage);
        EXPECT_EQ(result.outcome, c.outcome) << c.background.toStdString() << " " << c.font.toStdString();
        // Titles-per-page refusals give status 24, both colour refusals 25.
        EXPECT_EQ(result.statusMessage(), c.outcome == Outcome::BadTitlesPerPage ? 24 : 25);
        // A refused setting stops the export before any page is written.
        EXPECT_FALSE(pageExists(1));
    }
}

TEST_F(HtmlPageCreatorTest, AnEmptyCollectionFitsNoTitlesPerPage)
{
    folder.write("website1.htm", "earlier");
    for (const int perPage : {1, 10}) {
        // With no titles any count per page is refused as BadTitlesPerPage, with its own error
        // text, before a file is touched.
        const auto result = creator.createHTMLFiles(captions, perPage);
        EXPECT_EQ(result.outcome, Outcome::BadTitlesPerPage) << perPage;
        EXPECT_EQ(result.statusMessage(), 24);
        EXPECT_EQ(result.error, "the collection has no titles");
        EXPECT_EQ(result.pagesWritten, 0);
    }
    EXPECT_EQ(folder.read("website1.htm"), "earlier");
    // Hidden files are listed as well, so no temporary page is left beside the earlier one.
    EXPECT_EQ(QDir(folder.path()).entryList({"website*"}, QDir::Files | QDir::Hidden), QStringList{"website1.htm"});

    // Any larger number makes one page of every title.
    for (int i = 1; i <= 3; ++i)
        creator.AddDVD(bareTitle(QStringLiteral("Title %1").arg(i)));
    // The largest int still works: all three titles land on one page, and the page count comes out
    // 1.
    const auto result = creator.createHTMLFiles(captions, std::numeric_limits<int>::max());
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.pagesWritten, 1);
    EXPECT_EQ(page(1).count("<tr><td rowspan"), 3);
}

TEST_F(HtmlPageCreatorTest, AMissingTemplateStopsTheExportBeforeAnyPage)
{
    folder.write("website1.htm", "earlier");
    creator.AddDVD(bareTitle("Heat"));
    creator.AddDVD(bareTitle("Zodiac"));
    for (const QString& name : kTemplates) {
        const QString path = folder.file("html/" + name);
        // Kept so the template can be written back after both broken forms.
        const QByteArray kept = folder.read("html/" + name);
        // Missing, and a folder in its place, which cannot be read as a file.
        for (bool asFolder : {false, true}) {
            // The file goes first; in the second round a folder takes its path.
            QFile::remove(path);
            if (asFolder)
                QDir().mkpath(path);
            const auto result = creator.createHTMLFiles(captions, 1);
            EXPECT_EQ(result.outcome, Outcome::TemplateMissing) << name.toStdString();
            EXPECT_EQ(result.statusMessage(), 27);
            // file names the broken template and error says in which way it is broken.
            EXPECT_EQ(result.file, path);
            EXPECT_EQ(result.error, path + (asFolder ? " is a folder, not a file" : " does not exist"));
            EXPECT_EQ(result.pagesWritten, 0);
            // The earlier website1.htm stays and no page 2 appears, so the templates are checked
            // before any page is written.
            EXPECT_EQ(folder.read("website1.htm"), "earlier");
            EXPECT_FALSE(pageExists(2));
            // Removes the folder of the second round; in the first round nothing is at the path.
            QDir(path).removeRecursively();
        }
        folder.write("html/" + name, kept);
    }
    // With every template restored the export succeeds, so each failure came from its broken
    // template alone.
    EXPECT_TRUE(creator.createHTMLFiles(captions, 1).ok());
}

// A template that is there but no file is named with what it is, at once.
TEST_F(HtmlPageCreatorTest, ANamedPipeForATemplateIsRefusedWithItsCause)
{
    creator.AddDVD(bareTitle("Heat"));
    for (const QString& name : kTemplates) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray kept = folder.read("html/" + name);
        {
            // The pipe lives at the template's path only inside this scope, and the template is
            // written back after the scope ends.
            const NamedPipe pipe(folder.file("html/" + name));
            const auto result = creator.createHTMLFiles(captions, 1);
            EXPECT_EQ(result.outcome, Outcome::TemplateMissing);
            EXPECT_EQ(result.file, pipe.path());
            // error holds the same text that NamedPipe::refusal() gives for this path.
            EXPECT_EQ(result.error, pipe.refusal());
            EXPECT_EQ(result.pagesWritten, 0);
        }
        folder.write("html/" + name, kept);
    }
}

TEST_F(HtmlPageCreatorTest, APageThatCannotBeWrittenStopsTheExport)
{
    for (int i = 1; i <= 3; ++i)
        creator.AddDVD(bareTitle(QStringLiteral("Title %1").arg(i)));
    // A folder where page 2 must go makes the second write fail after page 1 is done.
    QDir().mkpath(folder.file("website2.htm"));
    folder.write("website5.htm", "from an earlier export");
    const auto result = creator.createHTMLFiles(captions, 1);
    // An unwritten page gives status 19; file names the page, and error mentions its path.
    EXPECT_EQ(result.outcome, Outcome::PageNotWritten);
    EXPECT_EQ(result.statusMessage(), 19);
    EXPECT_EQ(result.file, folder.file("website2.htm"));
    EXPECT_TRUE(result.error.contains(folder.file("website2.htm"))) << result.error.toStdString();
    EXPECT_EQ(folder.read("website5.htm"), "from an earlier export"); // a failed export removes nothing
    // Page 1 was written and counted, page 3 never attempted, and the folder in place of page 2
    // stays empty.
    EXPECT_EQ(result.pagesWritten, 1);
    EXPECT_TRUE(page(1).contains("<th>Title 1</th>"));
    EXPECT_FALSE(pageExists(3));
    EXPECT_TRUE(QDir(folder.file("website2.htm")).isEmpty());
}

TEST_F(HtmlPageCreatorTest, AFullDiskKeepsTheOldPageAndIsNoSuccess)
{
    folder.write("website1.htm", "earlier");
    creator.AddDVD(bareTitle("Heat"));
    clsHtmlPageCreator::Result result;
    {
        // The size limit holds only within these braces; 64 bytes is less than the page needs.
        FileSizeLimit limit(64);
        result = creator.createHTMLFiles(captions, 10);
    }
    EXPECT_EQ(result.outcome, Outcome::PageNotWritten);
    EXPECT_EQ(result.statusMessage(), 19);
    // The page cut short by the limit is not counted and the earlier website1.htm keeps its
    // content, so the new page never replaced it; no other website file, hidden or not, is left.
    EXPECT_EQ(result.pagesWritten, 0);
    EXPECT_TRUE(result.error.contains("disk full or file too large")) << result.error.toStdString();
    EXPECT_EQ(folder.read("website1.htm"), "earlier");
    EXPECT_EQ(QDir(folder.path()).entryList({"website*"}, QDir::Files | QDir::Hidden), QStringList{"website1.htm"});
}

TEST_F(HtmlPageCreatorTest, HoldsAtMost9999Titles)
{
    // Fills the store to kMaxTitles; the next AddDVD throws a Capacity error and the count stays
    // at 9999.
    for (int i = 0; i < clsHtmlPageCreator::kMaxTitles; ++i)
        creator.AddDVD(bareTitle("x"));
    EXPECT_EQ(errorKindOf([&] { creator.AddDVD(bareTitle("y")); }), ErrorKind::Capacity);
    EXPECT_EQ(creator.getCount(), 9999);
}

// The shipped templates give pages that parse as well-formed markup, with
// the values in place, whatever the titles hold.
TEST_F(HtmlPageCreatorTest, ShippedTemplatesGiveWellFormedPages)
{
    // QUORDVD_SOURCE_DIR names the source tree, so the templates shipped with the program replace
    // the test ones.
    const QDir shipped(QStringLiteral(QUORDVD_SOURCE_DIR "/resources/html"));
    for (const QString& name : kTemplates) {
        QFile::remove(folder.file("html/" + name));
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), folder.file("html/" + name))) << name.toStdString();
    }
    // A name with '&', tags and quotes must come back unchanged from the parsed text, which shows
    // it was escaped, not stripped.
    clsDatentraeger hostile = bareTitle("Tom & Jerry <b>\"1\"</b>");
    hostile.SetGenre("Kids/Comedy");
    hostile.SetSchauspieler1("O'Brien");
    hostile.SetBildpfad(folder.file("cover/tom & jerry.jpg"));
    creator.AddDVD(hostile);
    creator.AddDVD(bareTitle("Zodiac"));
    creator.AddDVD(bareTitle("Ähnlich"));
    creator.SetCaption("Films & <more>");
    creator.setBGcolor("000000");
    creator.setFontcolor("0000CC");
    // Three titles at two per page give two pages.
    ASSERT_TRUE(creator.createHTMLFiles(captions, 2).ok());

    for (int p = 1; p <= 2; ++p) {
        const QString text = page(p);
        EXPECT_TRUE(text.startsWith("<!DOCTYPE html>\r\n"));
        EXPECT_FALSE(text.contains("###")) << p;
        // Parsing each page as XML checks that escaped values and the shipped markup nest
        // correctly; a stray '&' or '<' would raise an error.
        QXmlStreamReader xml(text);
        QStringList links;
        QStringList names;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"a")
                links << xml.attributes().value("href").toString();
            // Only th cells of class "name" hold titles, so other th texts are not collected.
            if (xml.isStartElement() && xml.name() == u"th" &&
                xml.attributes().value("class") == u"name")
                names << xml.readElementText();
            if (xml.isStartElement() && xml.name() == u"title") {
                EXPECT_EQ(xml.readElementText(), "Films & <more>");
            }
        }
        EXPECT_FALSE(xml.hasError()) << p << ": " << xml.errorString().toStdString() << " at line "
                                     << xml.lineNumber();
        EXPECT_EQ(links, QStringList({"website1.htm", "website2.htm"}));
        // Page 1 holds the first two titles in the order added, page 2 the third.
        EXPECT_EQ(names, p == 1 ? QStringList({"Tom & Jerry <b>\"1\"</b>", "Zodiac"}) : QStringList({"Ähnlich"}));
    }
    // The space and '&' in the cover path become %20 and %26.
    EXPECT_TRUE(page(1).contains("src=\"cover/tom%20%26%20jerry.jpg\""));
    // rowspan 7: the four number rows, genre and actor, plus the title row.
    EXPECT_TRUE(page(1).contains("rowspan=\"7\""));
    // The shipped template puts ###Breite and ###Hoehe into CSS limits and writes the background
    // colour after a '#'.
    EXPECT_TRUE(page(1).contains("max-width: 300px; max-height: 200px;"));
    EXPECT_TRUE(page(1).contains("background: #000000;"));
}

} // namespace
