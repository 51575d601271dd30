// The help page over hostile pages: the 16 MB page of paragraphs, and pages
// at the help browser's bounds in the shapes its layout is slowest with.
// Each page is shown in a fresh process, as F1 shows it, laid out whole;
// the run prints the time and the process's peak memory (ru_maxrss) of each,
// and fails when a page does not show what it should.
#include "bench/BenchMain.h"
#include "mainwindow/frame/HelpBrowser.h"
#include "platform/FileLimits.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <sys/resource.h>

#include <cstdio>

namespace {

struct Shape {
    const char* name;
    QByteArray page;
    const char* shows; // what the browser must show
};

// Repeats unit as often as it fits the page bound.
QByteArray filled(const QByteArray& unit, qsizetype times = -1)
{
    const qsizetype fits = (FileLimits::kHelpPage - 64) / unit.size();
    return unit.repeated(times < 0 ? fits : std::min(fits, times));
}

std::vector<Shape> shapes()
{
    const QByteArray paragraph = "<p>" + QByteArray("lorem ipsum dolor sit amet ").repeated(10) + "</p>\n";
    return {
        {"16 MB of paragraphs", paragraph.repeated(16 * 1024 * 1024 / paragraph.size()), "is too large to be read"},
        {"paragraphs", filled(paragraph), "lorem"},
        {"one long word", filled("x"), "xxx"},
        {"preformatted lines", "<pre>" + filled("x\n") + "</pre>", "x"},
        {"line breaks", filled("<br>"), ""},
        {"tables 4 deep", filled("<table><tr><td><table><tr><td><table><tr><td><table><tr><td>x"
                                 "</td></tr></table></td></tr></table></td></tr></table></td></tr></table>",
                                 1000),
         "x"},
        {"4000 cells", "<table>" + filled("<tr><td>a<td>b<td>c<td>d", 1000) + "</table>", "a"},
        {"lists 8 deep", filled("<ul><li><ul><li><ul><li><ul><li><ul><li><ul><li><ul><li><ul><li>x"
                                "</li></ul></li></ul></li></ul></li></ul></li></ul></li></ul></li></ul></li></ul>"),
         "x"},
        {"elements 64 deep", filled(QByteArray("<blockquote>").repeated(64) + "x" +
                                    QByteArray("</blockquote>").repeated(64)),
         "x"},
        {"200 pictures", filled("<img src=\"none.png\" width=\"1000\" height=\"1000\">", 200), ""},
    };
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Shows shape k as the help page shows a file, laid out whole.
int showOne(size_t k)
{
    const Shape shape = shapes().at(k);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("help0.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(shape.page) != shape.page.size() || !file.flush())
        return 1;
    file.close();
    HelpBrowser browser(nullptr);
    browser.resize(1340, 760);
    browser.show();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    browser.setSource(QUrl::fromLocalFile(path));
    (void)browser.document()->documentLayout()->documentSize();
    QApplication::processEvents();
    const qint64 ms = clock.elapsed();
    // A page within the bounds is laid out, not refused.
    const QString text = browser.toPlainText();
    const bool refused = text.contains(QStringLiteral(" cannot be shown: "));
    const bool shown = text.contains(QString::fromLatin1(shape.shows)) && (k == 0 || !refused);
    std::printf("%-22s %8lld bytes  time_ms=%lld  peak_rss_mb=%ld%s\n", shape.name,
                static_cast<long long>(shape.page.size()), static_cast<long long>(ms), peakMegabytes(),
                shown ? "" : "  (not shown as expected)");
    return shown ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    runOffscreen(argc, argv, [](int& n, char** args) {
        if (n == 2)
            return showOne(static_cast<size_t>(QByteArray(args[1]).toUInt()));
        int failed = 0;
        for (size_t k = 0; k < shapes().size(); ++k) {
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(QCoreApplication::applicationFilePath(), {QString::number(k)});
            if (!one.waitForFinished(-1) || one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0)
                ++failed;
        }
        return failed ? 1 : 0;
    });
}
