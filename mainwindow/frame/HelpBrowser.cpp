#include "mainwindow/frame/HelpBrowser.h"

#include "mainwindow/frame/HelpPage.h"

#include "platform/FileLimits.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/gui/PictureFile.h"

#include <QTextDocument>
#include <QUrl>

namespace {

// The browser's own page for a file it cannot show: "404" for one that is
// not there, then the cause.
QString failurePage(bool missing, const QString& cause)
{
    const QString heading = missing ? QStringLiteral("<h3>404</h3>") : QString();
    return heading + QStringLiteral("<p>%1</p>").arg(cause.toHtmlEscaped());
}

} // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    const QUrl url = source().resolved(name);
    if (!url.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::ImageResource) {
        // Pictures are read as every other picture is, upright and bounded.
        // An empty answer, not none: the document would read the file itself.
        QImage picture = PictureFile::read(url.toLocalFile(), PictureFile::Names::Any, QString()).picture;
        return picture.isNull() ? QVariant(QByteArray()) : QVariant(std::move(picture));
    }
    const QString path = url.toLocalFile();
    try {
        if (type == QTextDocument::HtmlResource)
            return HelpPage::bounded(RegularFile::readAll(path, FileLimits::kHelpPage), path);
        // The browser would lay out any Markdown it were given, unbounded.
        if (type == QTextDocument::MarkdownResource)
            return failurePage(false, QStringLiteral("%1 cannot be shown: a help page is an HTML file").arg(path));
        return RegularFile::readAll(path, FileLimits::kHelp);
    } catch (const RuntimeError& e) {
        if (type == QTextDocument::HtmlResource)
            return failurePage(e.kind() == ErrorKind::FileNotFound, e.detail());
        // An empty answer, not none: the document would read the file itself.
        return QByteArray();
    }
}
