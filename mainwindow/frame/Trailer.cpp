/*
 * A black top-level window that plays one movie file, with two small buttons, restart and
 * pause/play, laid over its bottom-right corner. The media player is made on the first StartPlayer
 * call and then reused. Its view fills the window and sits below the buttons. An error the player
 * reports while StartPlayer runs makes StartPlayer return false; errors reported later emit
 * playbackFailed. Closing the window deletes it.
 */
#include "mainwindow/frame/Trailer.h"

#include "data/clsPathFunctions.h"
#include "platform/MediaPlayerService.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <QPainter>
#include <QPushButton>

namespace {

// Side of both square buttons, and resizeEvent places them from it. In a 400x300 window Neustart
// lands at 342,271 (400-24-24-10, 300-24-5) and PausePlay at 371,271 (342+24+5).
constexpr int kButtonSize = 24;

// Restart: a bar and a triangle pointing back; pause: two bars.
QIcon buttonPicture(bool restart)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    if (restart) {
        p.drawRect(QRectF(2, 2, 3, 12));
        p.drawPolygon(QPolygonF({QPointF(14, 2), QPointF(5, 8), QPointF(14, 14)}));
    } else {
        p.drawRect(QRectF(3, 2, 4, 12));
        p.drawRect(QRectF(9, 2, 4, 12));
    }
    return QIcon(pm);
}

QPushButton* makeButton(QWidget* parent, const char* name, bool restart)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(buttonPicture(restart));
    b->setIconSize(QSize(16, 16));
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(kButtonSize, kButtonSize);
    return b;
}

} // namespace

Trailer::Trailer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Trailer"));
    setWindowTitle(QStringLiteral("Trailer"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_neustart = makeButton(this, "Neustart", true);
    m_pausePlay = makeButton(this, "PausePlay", false);
    connect(m_neustart, &QPushButton::clicked, this, &Trailer::Neustart_Click);
    connect(m_pausePlay, &QPushButton::clicked, this, &Trailer::PausePlay_Click);
}

Trailer::~Trailer() = default;

void Trailer::ensurePlayer()
{
    // Later calls keep the same player, its view and its error handler.
    if (m_player)
        return;
    m_player = MediaPlayers::get().createPlayer(this);
    m_player->view()->setGeometry(0, 0, width(), height());
    m_player->view()->show();
    m_player->view()->lower(); // the buttons stand over the picture
    // m_starting tells the handler whether StartPlayer is still running and can return the failure
    // itself, or whether the failure must go out as a signal.
    m_player->setErrorHandler([this](const QString&) {
        if (m_starting)
            m_startFailed = true;
        else
            emit playbackFailed();
    });
}

bool Trailer::StartPlayer(const QString& path)
{
    // Only a file reaches the player: a pipe would hold it for ever.
    if (!clsPathFunctions::checkIfFileExists(path, 0) || RegularFile::kindOf(path) != RegularFile::Kind::File)
        return false;
    // Flash movies have no player on this platform.
    if (clsPathFunctions::getFileEnding(path).toLower() == QLatin1String("swf"))
        return false;
    ensurePlayer();
    // Set before setSource and play, so an error reported inside either call counts as a start
    // failure rather than emitting playbackFailed.
    m_starting = true;
    m_startFailed = false;
    m_player->setStretchToFit(true);
    m_player->setSource(Paths::resolve(path));
    m_player->play();
    m_starting = false;
    // A failed start is stopped so nothing keeps playing, and the caller gets false.
    if (m_startFailed)
        m_player->stop();
    return !m_startFailed;
}

void Trailer::PausePlay_Click()
{
    if (m_player) {
        if (m_paused)
            m_player->play();
        else
            m_player->pause();
    }
    // m_paused flips on every click, also before any player exists.
    m_paused = !m_paused;
}

void Trailer::Neustart_Click()
{
    if (!m_player)
        return;
    m_player->stop();
    m_player->play();
}

void Trailer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    if (m_player)
        m_player->view()->setGeometry(0, 0, w, h);
    m_neustart->move(w - m_pausePlay->width() - m_neustart->width() - 10, h - m_neustart->height() - 5);
    m_pausePlay->move(m_neustart->x() + m_neustart->width() + 5, m_neustart->y());
}
