#include "mainwindow/frame/PageHilfe.h"
#include "session/Session.h"
#include "tests/support/FakePageHost.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QTextBrowser>
#include <QTextDocument>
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
        EXPECT_EQ(browser()->toPlainText(), tooLargeCause(help(), "16 MB"));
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

} // namespace
