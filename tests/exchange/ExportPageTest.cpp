/*
 * Tests the export page: ShowExport resets every control to its defaults and stacks the controls
 * in one column, and each of the four buttons writes or sends the collection and reports exactly
 * one status through the host. ExportPageTest builds the page on the ExchangePageTest host and
 * keeps pointers to the option list and the four HTML entries. Its press() clicks a button and
 * returns the single status logged. HtmlButtonTest adds the shipped templates, a settings file and
 * five titles. UploadTest points the session at a LocalHttpServer and installs a QtHttpClient, so
 * the upload button sends its requests there. Failures are forced with FileSizeLimit, folders
 * placed where files belong, silent servers and scripted or real progress displays.
 */
#include "controls/ucOption.h"
#include "exchange/PageExport.h"
#include "exchange/core/clsInternetExport.h"
#include "platform/HttpClient.h"
#include "platform/gui/QtProgressService.h"
#include "tests/exchange/core/ExchangeFixture.h"
#include "tests/exchange/PageFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ScriptedProgress.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace exchange_test;

namespace {

using L = clsDatentraegerList;

// Controls in top-to-bottom order; the layout test derives each expected top from this order, so
// reordering the list changes those expectations.
const char* const kControls[] = {
    "lbExcelExport",      "btExcelExport",      "lbPDFExport",          "ucOptionExport", "btPDFerstellen",
    "LbHTMLexport",       "ucEntryExpHtmlCaption", "ucEntryExpHtmlFont", "ucEntryExpHtmlBg",
    "ucEntryExpHtmlSite", "btHTMLexport",       "lbQuorExport",         "btQuorExport",
};

class ExportPageTest : public ExchangePageTest {
protected:
    // The page must be built and shown before find can look up its children by object name.
    ExportPageTest()
    {
        page = std::make_unique<PageExport>(host);
        page->SetDesignExport();
        page->SetSizes(800, 600);
        page->ShowExport();
        options = find<ucOption>("ucOptionExport");
        caption = find<ucEntry>("ucEntryExpHtmlCaption");
        fontColour = find<ucEntry>("ucEntryExpHtmlFont");
        background = find<ucEntry>("ucEntryExpHtmlBg");
        perPage = find<ucEntry>("ucEntryExpHtmlSite");
    }

    // Replaces the session's collection with count titles made by fillList.
    void collectionOf(int count)
    {
        L titles;
        fillList(titles, count);
        setCollection(titles);
    }

    // Clearing first makes sure the click itself logs exactly one status; the wait cursor must be
    // gone again by the time the click returns.
    int press(const char* button)
    {
        host.statusMessages.clear();
        click(find<QPushButton>(button));
        EXPECT_EQ(host.statusMessages.size(), 1u) << button;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << button;
        return host.lastStatus();
    }

    // The raw pointers below point into the page's children and stay valid only while page lives.
    std::unique_ptr<PageExport> page;
    ucOption* options;
    ucEntry* caption;
    ucEntry* fontColour;
    ucEntry* background;
    ucEntry* perPage;
};

TEST_F(ExportPageTest, EveryShowingStartsFromTheDefaults)
{
    for (const char* c : kControls)
        EXPECT_TRUE(find<QWidget>(c)->isVisible()) << c;
    // Expected caption numbers for options 1 to 12 in order; 165 to 167 come between 148 and 149,
    // so they are not consecutive.
    const int optionCaptions[] = {143, 144, 145, 146, 147, 148, 165, 166, 167, 149, 150, 151};
    ASSERT_EQ(options->ListSize(), 12);
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(options->GetCaption(static_cast<std::int16_t>(k)), QStringLiteral("Stil %1").arg(optionCaptions[k - 1]));
    EXPECT_EQ(QStringList({caption->Caption(), fontColour->Caption(), background->Caption(), perPage->Caption()}),
              QStringList({"Stil 164", "Stil 163", "Stil 162", "Stil 161"}));
    const std::pair<const char*, const char*> texts[] = {
        {"btExcelExport", "Stil 158"}, {"btPDFerstellen", "Stil 159"}, {"btHTMLexport", "Stil 160"},
        {"btQuorExport", "Stil 170"},
    };
    for (const auto& [button, text] : texts)
        EXPECT_EQ(find<QPushButton>(button)->text(), text) << button;

    // The second round proves that HideExport followed by ShowExport brings back the defaults
    // changed in the first round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(options->Selected(), 1);
        EXPECT_TRUE(options->option(0)->isChecked());
        EXPECT_EQ(caption->value(), "Stil 81");
        EXPECT_EQ(fontColour->value(), "0000CC");
        EXPECT_EQ(background->value(), "000000");
        EXPECT_EQ(perPage->value(), "10");
        // What the user chose is gone once the page has been left.
        QTest::keyClick(options->option(6), Qt::Key_Space);
        EXPECT_EQ(options->Selected(), 7);
        type(caption, "Anderer Titel");
        type(fontColour, "FFFFFF");
        type(background, "123456");
        type(perPage, "3");
        page->HideExport();
        for (const char* c : kControls)
            EXPECT_FALSE(find<QWidget>(c)->isVisible()) << c;
        page->ShowExport();
    }

    // Another language changes the captions but not the four row labels.
    host.session().Options().setLanguage(1);
    host.session().LoadLanguages();
    page->SetDesignExport();
    EXPECT_EQ(find<QPushButton>("btExcelExport")->text(), "Style 158");
    EXPECT_EQ(options->GetCaption(12), "Style 151");
    EXPECT_EQ(perPage->Caption(), "Style 161");
    const std::pair<const char*, const char*> labels[] = {
        {"lbExcelExport", "Excel Export"}, {"lbPDFExport", "PDF Export"}, {"LbHTMLexport", "HTML Export"},
        {"lbQuorExport", "Quor Internet Export"},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(find<QLabel>(label)->text(), text) << label;
}

TEST_F(ExportPageTest, ControlsAreStackedInTheMiddleWithAGapBelowEachButton)
{
    // The option list is exactly as tall as its 12 rows.
    EXPECT_EQ(options->height(), 12 * options->OptionFieldHeight());
    const QSet<QString> buttons = {"btExcelExport", "btPDFerstellen", "btHTMLexport", "btQuorExport"};
    // Each control sits at x 100 with width 600, directly below the previous one, and a button
    // adds 10 below itself; so btExcelExport starts at 20 plus the height of lbExcelExport.
    int top = 20;
    for (const char* c : kControls) {
        const QRect g = find<QWidget>(c)->geometry();
        EXPECT_EQ(g.topLeft(), QPoint(100, top)) << c;
        EXPECT_EQ(g.width(), 600) << c;
        EXPECT_GT(g.height(), 0) << c;
        top += g.height() + (buttons.contains(QLatin1String(c)) ? 10 : 0);
    }
    // At 800 x 600 the rows start here.
    const std::pair<const char*, int> tops[] = {
        {"lbExcelExport", 20}, {"lbPDFExport", 75}, {"LbHTMLexport", 358}, {"lbQuorExport", 513},
    };
    for (const auto& [label, y] : tops)
        EXPECT_EQ(find<QWidget>(label)->y(), y) << label;
}

TEST(ExportPage, PdfOptionsChooseTheColumns)
{
    using C = PageExport::PdfColumns;
    // pdfColumns turns an option number into five column flags: option 1 shows all five, 7 only
    // the first, 12 none.
    const std::pair<int, C> cases[] = {
        {1, {true, true, true, true, true}},     {2, {false, true, true, true, true}},
        {6, {true, true, true, true, false}},    {7, {true, false, false, false, false}},
        {9, {false, false, true, false, false}}, {10, {false, false, false, true, false}},
        {12, {false, false, false, false, false}},
    };
    for (const auto& [option, columns] : cases)
        EXPECT_TRUE(PageExport::pdfColumns(option) == columns) << option;
}

TEST_F(ExportPageTest, PdfButtonWritesTheCollectionAndOpensItOrReportsTheFailure)
{
    // The opener records every document it is asked to open, and opens decides whether it reports
    // success.
    RecordingOpener opener;
    collectionOf(2);
    EXPECT_EQ(press("btPDFerstellen"), 16);
    const QString pdf = folder.file("QuorDVDSammlung.pdf");
    EXPECT_EQ(host.log.last(), "StatusMsg 16 (" + pdf + ")"); // the program folder is hidden
    EXPECT_TRUE(folder.read("QuorDVDSammlung.pdf").startsWith("%PDF-1.3"));
    EXPECT_EQ(opener.documents, QStringList{pdf});

    // Written, but with no program to show it: the message says so.
    opener.opens = false;
    QFile::remove(pdf);
    // The file is still written and handed to the opener, but the status differs from the one in
    // the successful case.
    EXPECT_EQ(press("btPDFerstellen"), 55);
    EXPECT_EQ(host.log.last(), "StatusMsg 55 (" + pdf + ")");
    EXPECT_TRUE(folder.read("QuorDVDSammlung.pdf").startsWith("%PDF-1.3"));
    EXPECT_EQ(opener.documents, (QStringList{pdf, pdf}));
    opener.opens = true;

    // A file that cannot be written is reported with its cause, and nothing is opened.
    const QByteArray written = folder.read("QuorDVDSammlung.pdf");
    // 200 titles make a larger file than 2, so a limit at the earlier size makes the write fail,
    // and the earlier file must stay byte for byte.
    collectionOf(200);
    {
        FileSizeLimit limit(static_cast<rlim_t>(written.size()));
        EXPECT_EQ(press("btPDFerstellen"), 19);
    }
    EXPECT_EQ(host.log.last(), "StatusMsg 19 (cannot write " + pdf + ": disk full or file too large)");
    EXPECT_EQ(folder.read("QuorDVDSammlung.pdf"), written);
    QFile::remove(pdf);
    // A folder that holds a file stands where the PDF goes, so it cannot simply be replaced.
    folder.write("QuorDVDSammlung.pdf/in-the-way", "x");
    EXPECT_EQ(press("btPDFerstellen"), 19);
    EXPECT_EQ(host.log.last(), "StatusMsg 19 (cannot write " + pdf + ": it is a folder)");
    // Still two: neither failed write reached the opener.
    EXPECT_EQ(opener.documents.size(), 2);

    // PDF texts that can be neither read nor made: named, and nothing is written.
    QDir(pdf).removeRecursively();
    const QString texts = folder.file("languages/english-pdf.ass");
    QFile::remove(texts);
    ASSERT_TRUE(QDir().mkpath(texts));
    EXPECT_EQ(press("btPDFerstellen"), 19);
    EXPECT_EQ(host.log.last(), "StatusMsg 19 (" + texts + " is a folder, not a file)");
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(opener.documents.size(), 2);
}

TEST_F(ExportPageTest, ExcelButtonFillsTheWorkbookInTheProgramFolder)
{
    collectionOf(3);
    // Without the workbook nothing is created, and the message says why.
    const QString workbook = folder.file("ExportExcel.xlsx");
    // Without the workbook in the folder the button creates none and names the missing path.
    EXPECT_EQ(press("btExcelExport"), 17);
    EXPECT_EQ(host.log.last(), "StatusMsg 17 (" + workbook + " does not exist)");
    EXPECT_FALSE(QFileInfo::exists(workbook));

    copyTo(shippedResource("ExportExcel.xlsx"), folder.path(), "ExportExcel.xlsx");
    EXPECT_EQ(press("btExcelExport"), 16);
    EXPECT_EQ(host.log.last(), "StatusMsg 16 (" + folder.file("ExportExcel.xlsx") + ")");
    // Read back by an independent reader.
    const QString script = QStringLiteral(
        "import json, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(json.dumps([[ws.cell(row=r, column=c).value or '' for c in range(1, 18)] for r in range(1, 6)]))\n");
    // The script prints rows 1 to 5 and columns 1 to 17 as JSON, with empty cells as ''; row 1
    // holds the headers, rows 2 to 4 the three titles, and row 5 must be empty.
    const QJsonArray rows =
        QJsonDocument::fromJson(runPython(script, {folder.file("ExportExcel.xlsx")}).toUtf8()).array();
    ASSERT_EQ(rows.size(), 5);
    auto texts = [&](int r) {
        QStringList out;
        for (const QJsonValue& v : rows[r].toArray())
            out << v.toString();
        return out;
    };
    EXPECT_EQ(texts(0), QStringList({"Stil 3:", "Stil 4:", "Stil 5:", "Stil 14:", "Stil 6:", "Stil 7:", "Stil 8:",
                                     "Stil 9:", "Stil 10:", "Stil 111:", "Stil 112:", "Stil 113:", "Stil 114:",
                                     "Stil 115:", "Stil 61:", "Stil 12:", "Stil 13:"}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(texts(i), titleTexts(host.session().DVDListe(), i)) << i;
    EXPECT_EQ(texts(4), QStringList(17, QString()));

    // A disk that fills up keeps the workbook as it was and says so.
    const QByteArray filled = folder.read("ExportExcel.xlsx");
    // 60 titles need more bytes than 3, so a limit at the earlier size must fail, and the workbook
    // must keep its earlier bytes.
    collectionOf(60);
    {
        FileSizeLimit limit(static_cast<rlim_t>(filled.size()));
        EXPECT_EQ(press("btExcelExport"), 17);
    }
    EXPECT_EQ(host.log.last(), "StatusMsg 17 (cannot write " + workbook + ": disk full or file too large)");
    EXPECT_EQ(folder.read("ExportExcel.xlsx"), filled);
}

class HtmlButtonTest : public ExportPageTest {
protected:
    HtmlButtonTest()
    {
        restoreTemplates();
        folder.writeLines("settings.aef", {" 0 ", "lists\\collection.adl", "notes.txt", "designs\\none.asd",
                                           " 1000 ", " 760 ", " 640 ", " 480 ", " 900 ", " 600 ", "DVD", "Extras",
                                           "€", " 1 ", " 0 "});
        collectionOf(5);
    }

    // The shipped templates, whatever a case did to them.
    void restoreTemplates()
    {
        // removeRecursively clears a folder that a case put at a template path, so the copy can
        // lay the file there again.
        QDir().mkpath(folder.file("html"));
        for (const char* t : {"htmlvorn.ahp", "htmldvdeintrag.ahp", "htmlzeile.ahp", "htmlmenue.ahp"}) {
            QDir(folder.file(QStringLiteral("html/") + t)).removeRecursively();
            copyTo(shippedResource(QStringLiteral("html/") + t), folder.file("html"), t);
        }
    }

    // Sorted by name, so with fewer than ten pages website1 comes first.
    QStringList pages() const
    {
        return QDir(folder.path()).entryList({"website*.htm"}, QDir::Files, QDir::Name);
    }
    QString site(int p) const { return QString::fromUtf8(folder.read(QStringLiteral("website%1.htm").arg(p))); }
};

TEST_F(HtmlButtonTest, WritesASiteFromWhatThePageHolds)
{
    type(caption, "Filme <& Serien>");
    type(fontColour, "ffcc00");
    type(perPage, "2.7"); // the whole part counts
    // Five titles at 2 per page give three pages: titles 1 and 2, 3 and 4, then 5.
    EXPECT_EQ(press("btHTMLexport"), 16);
    EXPECT_EQ(host.log.last(), "StatusMsg 16 (" + folder.file("website1.htm") + ")");
    EXPECT_EQ(pages(), QStringList({"website1.htm", "website2.htm", "website3.htm"}));
    const QString first = site(1);
    // The caption is written with its HTML special characters escaped.
    EXPECT_TRUE(first.contains("<title>Filme &lt;&amp; Serien&gt;</title>"));
    EXPECT_TRUE(first.contains("color: #ffcc00;"));
    EXPECT_TRUE(first.contains("background: #000000;"));
    EXPECT_TRUE(first.contains("Film 01"));
    EXPECT_TRUE(first.contains("Film 02"));
    EXPECT_FALSE(first.contains("Film 03"));
    EXPECT_TRUE(site(3).contains("Film 05"));
    // The last page links back to page 2.
    EXPECT_TRUE(site(3).contains("<a href=\"website2.htm\">2</a>"));
    // The collection and its current title are untouched.
    EXPECT_EQ(host.session().DVDListe().getListSize(), 5);
}

TEST_F(HtmlButtonTest, RefusesBeforeWritingAnything)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int status;
        QString suffix;
    };
    const Case cases[] = {
        {"no number", [&] { type(perPage, "zehn"); }, 24, " (" + perPage->Caption() + ")"},
        {"below one", [&] { type(perPage, "0.9"); }, 24, " (" + perPage->Caption() + ")"},
        {"negative", [&] { type(perPage, "-3"); }, 24, " (" + perPage->Caption() + ")"},
        {"font colour not six digits", [&] { type(fontColour, "#0000CC"); }, 25, " (" + fontColour->Caption() + ")"},
        {"background with a quote", [&] { type(background, "00\"000"); }, 25, " (" + background->Caption() + ")"},
        // A template is named with what keeps it from being read.
        {"template missing", [&] { QFile::remove(folder.file("html/htmlzeile.ahp")); }, 27,
         " (" + folder.file("html/htmlzeile.ahp") + " does not exist)"},
        {"template unreadable",
         [&] {
             QFile::remove(folder.file("html/htmlmenue.ahp"));
             QDir().mkpath(folder.file("html/htmlmenue.ahp"));
         },
         27, " (" + folder.file("html/htmlmenue.ahp") + " is a folder, not a file)"},
    };
    // Each case starts from restored templates, a fresh ShowExport and a valid 2 per page, so only
    // its own change can cause the refusal; no page may appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreTemplates();
        page->ShowExport();
        type(perPage, "2");
        c.setUp();
        EXPECT_EQ(press("btHTMLexport"), c.status);
        EXPECT_EQ(host.log.last(), QStringLiteral("StatusMsg %1%2").arg(c.status).arg(c.suffix));
        EXPECT_TRUE(pages().isEmpty());
    }

}

TEST_F(HtmlButtonTest, MoreTitlesPerPageThanTheCollectionHoldsMakeOnePage)
{
    // 99999999999 does not fit a 32-bit int, yet it still gives a single page holding all five
    // titles.
    for (const char* number : {"10", "6", "99999999999"}) {
        SCOPED_TRACE(number);
        page->ShowExport();
        type(perPage, number);
        EXPECT_EQ(press("btHTMLexport"), 16);
        EXPECT_EQ(pages(), QStringList{"website1.htm"});
        EXPECT_TRUE(site(1).contains("Film 01"));
        EXPECT_TRUE(site(1).contains("Film 05"));
    }
    // No number of titles per page fits an empty collection: nothing is written.
    setCollection(L());
    for (const char* number : {"10", "1"}) {
        SCOPED_TRACE(number);
        page->ShowExport();
        type(perPage, number);
        EXPECT_EQ(press("btHTMLexport"), 24);
        EXPECT_EQ(host.log.last(), "StatusMsg 24 (the collection has no titles)");
        EXPECT_EQ(pages(), QStringList{"website1.htm"});
        EXPECT_TRUE(site(1).contains("Film 05"));
    }
}

TEST_F(HtmlButtonTest, StopsAtAPageThatCannotBeWritten)
{
    QDir().mkpath(folder.file("website2.htm")); // a folder where page 2 goes
    type(perPage, "2");
    // Page 1 is written before the failure at page 2, and page 3 is never tried.
    EXPECT_EQ(press("btHTMLexport"), 19);
    EXPECT_TRUE(host.log.last().startsWith("StatusMsg 19 (cannot write " + folder.file("website2.htm") + ": "))
        << host.log.last().toStdString();
    EXPECT_TRUE(QFileInfo(folder.file("website1.htm")).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder.file("website3.htm")));
}

TEST_F(HtmlButtonTest, AFullDiskIsReportedAndKeepsTheOldPage)
{
    folder.write("website1.htm", "the earlier site");
    type(perPage, "10");
    {
        // 64 bytes are less than any page written here, so website1 fails and keeps its earlier
        // content.
        FileSizeLimit limit(64);
        EXPECT_EQ(press("btHTMLexport"), 19);
    }
    EXPECT_EQ(host.log.last(),
              "StatusMsg 19 (cannot write " + folder.file("website1.htm") + ": disk full or file too large)");
    EXPECT_EQ(folder.read("website1.htm"), "the earlier site");
}

// Templates that repeat a placeholder many times would make a page larger
// than the memory: the template is named before the page is built, and the
// site stays as it was.
TEST_F(HtmlButtonTest, ATemplateThatMakesAPageTooLargeIsNamed)
{
    // A menu of 5 x 131072 page numbers, 131072 times in the head.
    folder.write("html/htmlvorn.ahp", QByteArray("###Menue").repeated(131072));
    folder.write("html/htmlmenue.ahp", QByteArray("###Seite").repeated(131072));
    folder.write("website1.htm", "the earlier site");
    type(perPage, "1");
    // The check runs before the page is built, so the earlier website1 is all the folder holds.
    EXPECT_EQ(press("btHTMLexport"), 19);
    EXPECT_EQ(host.log.last(), "StatusMsg 19 (" + folder.file("html/htmlvorn.ahp") +
                                   " makes a page of more than the 128 MB a page may hold)");
    EXPECT_EQ(pages(), QStringList{"website1.htm"});
    EXPECT_EQ(folder.read("website1.htm"), "the earlier site");
}

// The upload button against a service on 127.0.0.1, with the progress
// display scripted.
class UploadTest : public ExportPageTest {
protected:
    // Every upload of this fixture goes to the local server.
    UploadTest() { host.session().setServerUrl(server.baseUrl()); }

    // Presses the button and returns the status line as the host logged it.
    QString upload()
    {
        host.log.clear();
        press("btQuorExport");
        return host.log.isEmpty() ? QString() : host.log.last();
    }

    LocalHttpServer server;
    // client is declared before http, so it is built first and outlives the Scoped that installs
    // it.
    QtHttpClient client{5000};
    Http::Scoped http{client};
};

TEST_F(UploadTest, SendsEveryTitleWithProgressAndStopsAtAFailureOrACancel)
{
    bool waitCursor = true;
    int failAt = 0; // 0: none
    // Called once for each request, and requests already holds it, so failAt is the 1-based number
    // of the request answered with 500; on every call it also records whether the wait cursor was
    // set.
    server.setHandler([&](const QByteArray&) {
        const QCursor* cursor = QApplication::overrideCursor();
        waitCursor = waitCursor && cursor && cursor->shape() == Qt::WaitCursor;
        LocalHttpServer::Response r;
        r.status = server.requests.size() == failAt ? 500 : 200;
        return r;
    });

    const struct {
        const char* what;
        int titles;
        int failAt;
        int cancelAfter; // -1: never
        const char* status;
        int requests;
        std::vector<int> steps; // what the progress display was told
    } cases[] = {
        {"all go", 4, 0, -1, "StatusMsg 16", 4, {0, 1, 2, 3}},
        {"the second fails", 4, 2, -1, "StatusMsg 19 (HTTP status 500)", 2, {0, 1}},
        {"the first fails", 4, 1, -1, "StatusMsg 19 (HTTP status 500)", 1, {0}},
        {"cancelled after two", 4, 0, 2, "StatusMsg 49 2", 2, {0, 1, 2}},
        {"cancelled at once", 4, 0, 0, "StatusMsg 49 0", 0, {0}},
        {"cancelled after the last", 4, 0, 4, "StatusMsg 16", 4, {0, 1, 2, 3}},
        {"an empty collection", 0, 0, -1, "StatusMsg 16", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        collectionOf(c.titles);
        const QByteArray listBefore = folder.read("lists/collection.adl");
        server.requests.clear();
        failAt = c.failAt;
        ScriptedProgress progress;
        // cancelAfter -1 never cancels; n cancels once the display has been told n, so "cancelled
        // at once" sends nothing.
        progress.cancelAfter(c.cancelAfter);

        EXPECT_EQ(upload(), c.status);
        ASSERT_EQ(server.requests.size(), c.requests);
        // Request i must carry title i + 1, in collection order.
        for (int i = 0; i < c.requests; ++i)
            EXPECT_EQ(server.baseUrl() + server.requests[i],
                      clsInternetExport::GetExportMovie(server.baseUrl(), host.session().DVDListe().getDVD(i + 1), 0));
        EXPECT_EQ(progress.titles, QStringList{"Box 31"});
        EXPECT_EQ(progress.cancelTexts, QStringList{"Box 32"});
        EXPECT_EQ(progress.totals, std::vector<int>{c.titles});
        // A request that takes a while tells the display the same count again.
        std::vector<int> told = progress.steps;
        // std::unique removes only consecutive repeats; for "cancelled after two" the told steps
        // become 0, 1, 2 with two requests sent.
        told.erase(std::unique(told.begin(), told.end()), told.end());
        EXPECT_EQ(told, c.steps);
        if (!c.steps.empty()) {
            // The last label shows the last step over the total, such as "2 / 4".
            EXPECT_EQ(progress.labels.last(), QStringLiteral("%1 / %2").arg(c.steps.back()).arg(c.titles));
        }
        EXPECT_FALSE(progress.open);
        EXPECT_EQ(host.session().DVDListe().getListSize(), c.titles);
        // An upload must not rewrite the collection file.
        EXPECT_EQ(folder.read("lists/collection.adl"), listBefore);
    }
    EXPECT_TRUE(waitCursor);
}

// The real progress dialog against a service that never answers: Cancel and
// Escape, given while the first request waits, end the upload at once, long
// before the time-out, and nothing more is sent.
TEST_F(UploadTest, CancelOrEscapeOnTheRealDialogEndsARequestThatNeverAnswers)
{
    collectionOf(3);
    QtProgressService dialogs;
    Progress::Scoped realDisplay(dialogs);
    // 10 s is far above the 2 s allowed below, so the time-out cannot be what ends the upload.
    client.setTimeoutMs(10000);
    LocalHttpServer::Response silent;
    silent.silent = true;

    const auto clickCancel = [](QProgressDialog* dialog) {
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        // Through the dialog's window, as a click of the user arrives.
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(dialog, cancel->rect().center()));
    };
    const auto pressEscape = [](QProgressDialog* dialog) { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); };
    const struct {
        const char* what;
        std::function<void(QProgressDialog*)> stop;
    } cases[] = {{"Cancel clicked", clickCancel}, {"Escape pressed", pressEscape}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        bool stopped = false;
        QElapsedTimer sinceStop;
        // The handler only arms a 100 ms timer and returns a silent answer, so the client is still
        // waiting when Cancel or Escape arrives.
        server.setHandler([&](const QByteArray&) {
            // The user acts a moment later, while the client waits for the answer.
            QTimer::singleShot(100, [&] {
                ASSERT_NE(dialogs.dialog(), nullptr);
                EXPECT_TRUE(dialogs.dialog()->isVisible());
                c.stop(dialogs.dialog());
                stopped = true;
                sinceStop.start();
            });
            return silent;
        });

        EXPECT_EQ(upload(), "StatusMsg 49 0");
        ASSERT_TRUE(stopped);
        EXPECT_LT(sinceStop.elapsed(), 2000);
        EXPECT_EQ(server.requests.size(), 1);
        // The dialog is gone once the upload returns.
        EXPECT_EQ(dialogs.dialog(), nullptr);
    }
}

TEST_F(UploadTest, AFailedRequestIsNamedAndNoAddressSendsNothing)
{
    collectionOf(2);
    ScriptedProgress progress;

    LocalHttpServer::Response hanging;
    hanging.silent = true;
    server.answer(hanging);
    // 300 ms shows in the message as 0.3 s, and the second title is then not sent.
    client.setTimeoutMs(300);
    EXPECT_EQ(upload(), "StatusMsg 19 (timed out after 0.3 s)");
    EXPECT_EQ(server.requests.size(), 1); // the second title is not tried

    QTcpServer closed;
    // Port 0 picks a free port; closing it right away leaves that port without a listener, so the
    // connect is refused.
    closed.listen(QHostAddress::LocalHost, 0);
    host.session().setServerUrl(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    EXPECT_EQ(upload(), "StatusMsg 19 (Connection refused)");

    // The shipped address file is empty: the message names where the address goes.
    const int displays = static_cast<int>(progress.totals.size());
    for (const QString& none : {QString(), QStringLiteral("  ")}) {
        host.session().setServerUrl(none);
        EXPECT_EQ(upload(), "StatusMsg 50 " + folder.file("serverurl.txt"));
    }
    EXPECT_EQ(static_cast<int>(progress.totals.size()), displays);
}

} // namespace
