#include "mainwindow/frame/HelpPage.h"
#include "mainwindow/frame/PageHilfe.h"
#include "session/Session.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The help page on a fake host, in language 0.
class HilfeTest : public ::testing::Test {
protected:
    HilfeTest() { host.clientArea()->window()->show(); }

    QTextBrowser* browser()
    {
        return host.clientArea()->findChild<QTextBrowser*>(QStringLiteral("WebBrowser"));
    }
    QString help() const { return folder.file(QStringLiteral("help0.html")); }

    TempProgramFolder folder;
    FakePageHost host;
    PageHilfe page{host};
};

// The browser would take the whole file in memory, and lay it out: a help
// file that is too large, or no file, is named instead.
TEST_F(HilfeTest, AHelpFileThatCannotBeShownIsNamedInTheBrowser)
{
    {
        SCOPED_TRACE("too large");
        makeSparseFile(help(), kTwoGigabytes, "<p>Hilfe</p>");
        page.ShowHilfe();
        EXPECT_EQ(browser()->toPlainText(), tooLargeCause(help(), "128 kB"));
        EXPECT_TRUE(browser()->isVisible());
        QFile::remove(help());
    }
    {
        SCOPED_TRACE("named pipe");
        const NamedPipe pipe(help());
        page.ShowHilfe();
        EXPECT_EQ(browser()->toPlainText(), "404\n" + pipe.refusal());
        EXPECT_FALSE(pipe.waitedOn());
    }
    {
        SCOPED_TRACE("missing");
        page.ShowHilfe();
        EXPECT_EQ(browser()->toPlainText(), "404\n" + help() + " does not exist");
    }
    folder.write(QStringLiteral("help0.html"), "<p>Hilfe</p>");
    page.ShowHilfe();
    EXPECT_EQ(browser()->toPlainText(), QStringLiteral("Hilfe"));
}

// Pictures of the help page go through the program's picture reader: one too
// large stays out, the page and its other pictures show, a phone's photo upright.
TEST_F(HilfeTest, APictureTooLargeIsLeftOutOfTheHelpPage)
{
    folder.write(QStringLiteral("small.jpg"), PictureFiles::jpegWithOrientation(QSize(60, 40), 6));
    makeSparseFile(folder.file(QStringLiteral("big.png")), kTwoGigabytes);
    folder.write(QStringLiteral("help0.html"), "<p>Bilder</p><img src=\"big.png\"><img src=\"small.jpg\">");
    page.ShowHilfe();
    EXPECT_TRUE(browser()->toPlainText().startsWith(QStringLiteral("Bilder")));
    QTextDocument* document = browser()->document();
    EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("big.png"))).toByteArray(),
              QByteArray());
    EXPECT_EQ(document->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("small.jpg"))).value<QImage>().size(),
              QSize(40, 60));
}

// Pages made to hold the browser, or to end the program, in the shapes its
// layout and parser are slowest with, and in shapes that would hide them
// from a count: each is refused with its cause before the browser lays it
// out, the way a missing page is shown.
TEST_F(HilfeTest, APageTheBrowserCannotLayOutInTimeIsRefusedWithItsCause)
{
    const auto nested = [](int levels, const QByteArray& open, const QByteArray& close = {}) {
        return open.repeated(levels) + "x" + close.repeated(levels);
    };
    const struct {
        const char* what;
        QByteArray page;
        QString cause;
    } cases[] = {
        {"20 tables", nested(20, "<table><tr><td>", "</td></tr></table>"), "tables nested more than 4 deep"},
        {"3,000 tables", nested(3000, "<table><tr><td>", "</td></tr></table>"), "tables nested more than 4 deep"},
        {"tables through other elements", nested(5, "<table><tr><td><div><blockquote><font>"),
         "tables nested more than 4 deep"},
        {"tables with cells closed by the next row", nested(5, "<table><tr><td>a<td>b<tr><td>"),
         "tables nested more than 4 deep"},
        {"a comment cut into the ends", nested(5, "<table><tr><td>", "<!--</td></tr></table>-->"),
         "tables nested more than 4 deep"},
        {"an end in a quote", nested(5, "<table title=\"</table>\"><tr><td>"), "tables nested more than 4 deep"},
        {"an end in a quote of the other kind", nested(5, "<table title='\"'><tr><td>"),
         "tables nested more than 4 deep"},
        {"10,000 lists", nested(10000, "<ul><li>"), "lists nested more than 8 deep"},
        {"lists in items never closed", nested(9, "<ol><li>a<li>b"), "lists nested more than 8 deep"},
        {"definition lists", nested(9, "<dl><dt>a<dd>"), "lists nested more than 8 deep"},
        {"lists in upper case", nested(9, "<UL><LI>"), "lists nested more than 8 deep"},
        {"blocks in blocks", nested(65, "<blockquote>"), "elements nested more than 64 deep"},
        {"unknown elements", nested(65, "<x-y>"), "elements nested more than 64 deep"},
        {"ends that end nothing", nested(65, "<div></span>"), "elements nested more than 64 deep"},
        {"many cells", "<table>" + QByteArray("<tr><td>a<td>b").repeated(2001) + "</table>",
         "more than 4000 table cells"},
        {"many pictures", QByteArray("<img src=\"a.png\">").repeated(201), "more than 200 pictures"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write(QStringLiteral("help0.html"), c.page);
        page.ShowHilfe();
        EXPECT_EQ(browser()->toPlainText().toStdString(), QString(help() + " cannot be shown: " + c.cause).toStdString());
    }
    // A page of more than 128 kB, such as 16 MB of paragraphs or 100,000 lists.
    folder.write(QStringLiteral("help0.html"), QByteArray("<p>Hilfe</p>").repeated(16 * 1024 * 1024 / 12));
    page.ShowHilfe();
    EXPECT_EQ(browser()->toPlainText().toStdString(), QString(help() + " is too large to be read: 16.0 MB, more than the 128 kB such a file may hold").toStdString());
}

// Within the bounds a page shows as it was written, whatever ends it leaves
// out; a page it links to goes through the same bounds.
TEST_F(HilfeTest, APageWithinTheBoundsShowsAsWrittenAndSoDoPagesItLinksTo)
{
    const QByteArray deepest = "<table><tr><td>" + QByteArray("<table><tr><td>").repeated(3) + "Zelle" +
                               QByteArray("</td></tr></table>").repeated(4);
    folder.write(QStringLiteral("help0.html"),
                 "<!DOCTYPE html><html><head><style>p { color: red }</style></head><body>"
                 "<p>Eins<p>Zwei &amp; <b>drei</b><!-- <table> --> 1 < 2"
                 "<ul><li>a<li>b<ol><li>c</ol></ul>" +
                     deepest + "<br/><a href=\"seite2.html\" title='x\"y'>weiter</a></body></html>");
    folder.write(QStringLiteral("seite2.html"), QByteArray("<ul><li>").repeated(9));
    page.ShowHilfe();
    EXPECT_EQ(browser()->toPlainText().toStdString(), QString("Eins\nZwei & drei 1 < 2\na\nb\nc\n\n\n\nZelle\n\n\n\n\nweiter").toStdString());
    QTextDocument* document = browser()->document();
    EXPECT_EQ(document->rootFrame()->childFrames().size(), 1); // the table
    browser()->setSource(QUrl(QStringLiteral("seite2.html")));
    EXPECT_EQ(browser()->toPlainText().toStdString(), QString(folder.file("seite2.html") + " cannot be shown: lists nested more than 8 deep").toStdString());
}

} // namespace
