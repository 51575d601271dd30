#include "mainwindow/frame/PageHilfe.h"

#include "data/ProgramFiles.h"
#include "mainwindow/frame/HelpBrowser.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "host/PageLayout.h"

#include <QUrl>

PageHilfe::PageHilfe(PageHost& host) : QObject(host.clientArea()), m_host(host)
{
    m_browser = new HelpBrowser(host.clientArea());
    m_browser->setObjectName(QStringLiteral("WebBrowser"));
    // Links to other sites go to the user's browser, not into the help page.
    m_browser->setOpenExternalLinks(true);
    m_browser->hide();
}

void PageHilfe::ShowHilfe()
{
    LoadHilfe();
    m_browser->show();
}

void PageHilfe::LoadHilfe()
{
    // The browser shows a file that cannot be shown as a page naming it.
    const QUrl help = QUrl::fromLocalFile(ProgramFiles::help(m_host.session().Options().Language()));
    if (m_browser->source() == help)
        m_browser->reload(); // the browser would keep the page it read before
    else
        m_browser->setSource(help);
}

void PageHilfe::HideHilfe() { m_browser->hide(); }

void PageHilfe::SetDesignHilfe() {}

void PageHilfe::SetSizes(int W, int H)
{
    PageLayout l(m_host.FormFunctions(), W);
    l.setWidth(m_browser, W - 60);
    l.centre(m_browser);
    l.setHeight(m_browser, H - 120);
    l.start(30);
    l.row(m_browser, m_browser->height() + 5);
}
