#include "mainwindow/frame/frmFullScreen.h"

#include "data/DiscFormat.h"
#include "data/MessageTexts.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "session/Session.h"
#include "platform/ScreenService.h"
#include "platform/gui/PictureFile.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <cstdint>

frmFullScreen::frmFullScreen(PageHost& host)
    : QWidget(host.clientArea()->window(), Qt::Window | Qt::FramelessWindowHint), m_host(host)
{
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("FullScreen"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_imPic = new QLabel(this);
    m_imPic->setObjectName(QStringLiteral("imPic"));
    m_imPic->setScaledContents(true);
    m_imPic->installEventFilter(this);
    move(0, 0);
    m_imPic->move(0, 0);
}

int frmFullScreen::GetCoverHeight(const QString& format, int width)
{
    return DiscFormat::of(format).coverHeightFor(width);
}

bool frmFullScreen::OpenFullscreen(const QString& path, const QString& format)
{
    // A picture file that cannot be decoded counts as missing.
    PictureFile::Read read =
        PictureFile::read(path, PictureFile::Names::BmpJpegGif, QStringLiteral("the title names no cover picture"));
    if (!read.ok()) {
        m_host.StatusMsg(MessageText::FileUnusable, causeSuffix(read.refusal));
        return false;
    }
    m_imPic->setPixmap(QPixmap::fromImage(std::move(read.picture)));

    // Computed in pixels with a full-width integer, so wide screens need no clamp.
    const QSize screen = Screens::get().size();
    setGeometry(0, 0, screen.width(), screen.height());
    const int h = GetCoverHeight(format, screen.width());
    if (h <= screen.height())
        m_imPic->setGeometry(0, screen.height() / 2 - h / 2, width(), h);
    else
        m_imPic->setGeometry(0, 0, width(), screen.height()); // stretched, the proportions give way
    return true;
}

void frmFullScreen::imPic_Click()
{
    emit dismissed();
    hide();
}

void frmFullScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_imPic->resize(width(), m_imPic->height());
}

void frmFullScreen::closeEvent(QCloseEvent* event)
{
    // Closed by the desktop: the saver ends as with a click, and the window only hides.
    emit dismissed();
    QWidget::closeEvent(event);
}

void frmFullScreen::keyPressEvent(QKeyEvent* event)
{
    // The keys a user tries to leave a full-screen picture end it as a click does.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: imPic_Click(); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

bool frmFullScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imPic && event->type() == QEvent::MouseButtonPress) {
        imPic_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
