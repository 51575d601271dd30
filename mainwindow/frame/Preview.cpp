#include "mainwindow/frame/Preview.h"

#include "controls/ucZoom.h"
#include "platform/Paths.h"
#include "platform/gui/PictureFile.h"

namespace {

constexpr int kStartSize = 483; // the zoom control's own design size

} // namespace

Preview::Preview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    m_zoom = new ucZoom(this);
    m_zoom->setObjectName(QStringLiteral("ucZoom1"));
    resize(kStartSize, kStartSize);
}

void Preview::SetPic(const QString& path)
{
    // A file with a picture's ending that cannot be shown is no picture either.
    PictureFile::Read read = PictureFile::read(path, PictureFile::Names::BmpJpegGif, QString());
    m_isPic = read.ok();
    if (m_isPic)
        m_zoom->InitializeIt(Paths::resolve(path), std::move(read.picture), width(), height());
}

void Preview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_zoom->setGeometry(0, 0, width(), height());
    m_zoom->SetSize(width(), height());
}
