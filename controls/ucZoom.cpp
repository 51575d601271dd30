/*
 * A picture viewer: a PictureBox framed by four arrow buttons, with two zoom buttons over its
 * lower right corner. Every button click and each handled key goes through step(), which runs one
 * clsZoomControl action and repaints the visible part of the picture. InitializeIt loads the
 * picture and creates or resets the clsZoomControl; without a picture m_zoom is null and step and
 * repaintPicture do nothing. SetSize places all children from the strip thicknesses set in the
 * constructor, and a focus frame over the picture shows while the control has the keyboard.
 */
#include "controls/ucZoom.h"

#include "controls/ButtonIcons.h"
#include "controls/FontHelper.h"
#include "controls/PictureBox.h"
#include "platform/gui/PictureFile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

namespace {

// These sizes are given once in the constructor; SetSize reads them back from the buttons.
constexpr int kArrowThickness = 25;
constexpr int kZoomButtonSize = 28;
constexpr int kDesignBox = 433;
constexpr int kMinimumSize = 200;
// The move step passed to clsZoomControl::Initialize.
constexpr double kMoveStep = 200.0;

// A 22 x 22 magnifying glass with a plus or minus sign in the lens.
QIcon magnifier(bool plus)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    // The lens is the 13 x 13 circle with centre (8.5, 8.5); the minus bar crosses it at that
    // height and the plus adds an upright bar.
    p.drawEllipse(QRectF(2, 2, 13, 13));
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(20, 20));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
    if (plus)
        p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
    return QIcon(pm);
}

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(FontHelper::buttonFont());
    // The buttons never take the keyboard, so focus stays with the control and its key handling.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A frame over the picture while the control has the keyboard; the mouse
// passes through it to the picture.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The inset keeps the 2-pixel pen inside the widget; the dotted black line over solid
        // white gives black and white dashes.
        const QRect r = rect().adjusted(1, 1, -2, -2);
        p.setPen(QPen(Qt::white, 2));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 2, Qt::DotLine));
        p.drawRect(r);
    }
};

} // namespace

ucZoom::ucZoom(QWidget* parent)
    : QWidget(parent)
{
    // The keys do what the buttons do, which the keyboard does not reach.
    setFocusPolicy(Qt::StrongFocus);
    m_pictureBox = new PictureBox(this);
    m_pictureBox->setObjectName(QStringLiteral("PictureBox"));

    m_btOben = makeButton(this, "btOben");
    m_btOben->setIcon(ButtonIcons::chevron(true));
    m_btOben->setIconSize(QSize(11, 10));
    m_btUnten = makeButton(this, "btUnten");
    m_btUnten->setIcon(ButtonIcons::chevron(false));
    m_btUnten->setIconSize(QSize(11, 10));
    m_btLinks = makeButton(this, "btLinks");
    m_btLinks->setText(QStringLiteral("<"));
    m_btRechts = makeButton(this, "btRechts");
    m_btRechts->setText(QStringLiteral(">"));
    m_btZoomIn = makeButton(this, "btZoomIn");
    m_btZoomIn->setIcon(magnifier(true));
    m_btZoomIn->setIconSize(QSize(22, 22));
    m_btZoomOut = makeButton(this, "btZoomOut");
    m_btZoomOut->setIcon(magnifier(false));
    m_btZoomOut->setIconSize(QSize(22, 22));

    // Design sizes: the strips keep their thickness, the zoom buttons their size.
    m_btOben->resize(kDesignBox, kArrowThickness);
    m_btUnten->resize(kDesignBox, kArrowThickness);
    m_btLinks->resize(kArrowThickness, kDesignBox);
    m_btRechts->resize(kArrowThickness, kDesignBox);
    m_btZoomIn->resize(kZoomButtonSize, kZoomButtonSize);
    m_btZoomOut->resize(kZoomButtonSize, kZoomButtonSize);
    // The zoom buttons overlap the picture box, so they are raised above it.
    m_btZoomIn->raise();
    m_btZoomOut->raise();
    m_focusFrame = new FocusFrame(this);

    connect(m_btLinks, &QPushButton::clicked, this, [this] { step(&clsZoomControl::goLeft); });
    connect(m_btOben, &QPushButton::clicked, this, [this] { step(&clsZoomControl::goUp); });
    connect(m_btRechts, &QPushButton::clicked, this, [this] { step(&clsZoomControl::goRight); });
    connect(m_btUnten, &QPushButton::clicked, this, [this] { step(&clsZoomControl::goDown); });
    connect(m_btZoomIn, &QPushButton::clicked, this, [this] { step(&clsZoomControl::makeBigger); });
    connect(m_btZoomOut, &QPushButton::clicked, this, [this] { step(&clsZoomControl::makeSmaller); });

    // 433 + 2 × 25 = 483 pixels each way, giving a 433 × 433 picture box at (25, 25).
    const int designSize = kDesignBox + 2 * kArrowThickness;
    resize(designSize, designSize);
    SetSize(designSize, designSize);
}

ucZoom::~ucZoom() = default;

void ucZoom::InitializeIt(const QString& path, std::int32_t width, std::int32_t height)
{
    InitializeIt(path, PictureFile::read(path, PictureFile::Names::Any, QString()).picture, width, height);
}

void ucZoom::InitializeIt(const QString& path, QImage picture, std::int32_t width, std::int32_t height)
{
    m_imagePath = path;
    // Without a picture the buttons have nothing to move.
    m_image = std::move(picture);
    m_pictureBox->setPicture(m_image);
    // The box is laid out before Initialize so clsZoomControl gets the final box size.
    SetSize(width, height);
    if (m_image.isNull()) {
        // Dropping the zoom control makes step and repaintPicture do nothing.
        m_zoom.reset();
        return;
    }
    // An existing zoom control is reused and initialized again for the new picture.
    if (!m_zoom)
        m_zoom = std::make_unique<clsZoomControl>();
    m_zoom->Initialize(kMoveStep, m_pictureBox->width(), m_pictureBox->height(), m_image.width(),
                       m_image.height());
    repaintPicture();
}

void ucZoom::SetSize(std::int32_t width, std::int32_t height)
{
    // If either side is below 200 both become 200, e.g. 300 × 150 gives 200 × 200; the control's
    // own size is not changed here.
    if (width < kMinimumSize || height < kMinimumSize) {
        SetSize(kMinimumSize, kMinimumSize);
        return;
    }
    const int boxHeight = height - m_btOben->height() - m_btUnten->height();
    const int boxWidth = width - m_btRechts->width() - m_btLinks->width();
    const int boxLeft = m_btLinks->width();
    const int boxTop = m_btOben->height();

    m_pictureBox->setGeometry(boxLeft, boxTop, boxWidth, boxHeight);
    m_focusFrame->setGeometry(m_pictureBox->geometry());
    m_btOben->setGeometry(boxLeft, 0, boxWidth, m_btOben->height());
    m_btUnten->setGeometry(boxLeft, boxTop + boxHeight, boxWidth, m_btUnten->height());
    m_btLinks->setGeometry(0, boxTop, m_btLinks->width(), boxHeight);
    m_btRechts->setGeometry(boxLeft + boxWidth, boxTop, m_btRechts->width(), boxHeight);

    // At design size the zoom buttons sit 5 pixels inside the box's lower right corner: zoomTop =
    // 25 + 433 - 28 - 5 = 425, zoom out at x 425, zoom in at 458 - 28 - 28 - 10 = 392.
    const int zoomTop = boxTop + boxHeight - m_btZoomIn->height() - 5;
    m_btZoomOut->move(boxLeft + boxWidth - m_btZoomOut->width() - 5, zoomTop);
    m_btZoomIn->move(boxLeft + boxWidth - m_btZoomOut->width() - m_btZoomIn->width() - 10, zoomTop);
}

void ucZoom::step(void (clsZoomControl::*action)())
{
    if (!m_zoom)
        return; // no picture loaded
    (m_zoom.get()->*action)();
    repaintPicture();
}

void ucZoom::repaintPicture()
{
    if (!m_zoom)
        return;
    m_pictureBox->paintPicture(m_image, m_zoom->getPictureLeft(), m_zoom->getPictureTop(),
                               m_zoom->getPictureWidth(), m_zoom->getPictureHeight());
}

void ucZoom::keyPressEvent(QKeyEvent* event)
{
    void (clsZoomControl::*action)() = nullptr;
    // Ctrl, Alt and Meta keys go on unhandled, leaving shortcuts to others; Shift and the keypad
    // modifier are not tested, so shifted plus and keypad keys still act.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: action = &clsZoomControl::goLeft; break;
    case Qt::Key_Right: action = &clsZoomControl::goRight; break;
    case Qt::Key_Up: action = &clsZoomControl::goUp; break;
    case Qt::Key_Down: action = &clsZoomControl::goDown; break;
    case Qt::Key_Plus:
    // Both Plus and Equal zoom in.
    case Qt::Key_Equal: action = &clsZoomControl::makeBigger; break;
    case Qt::Key_Minus: action = &clsZoomControl::makeSmaller; break;
    default: QWidget::keyPressEvent(event); return;
    }
    step(action);
}

void ucZoom::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    m_focusFrame->show();
    // The frame is raised over the picture box and zoom buttons; being transparent for the mouse,
    // it leaves them clickable.
    m_focusFrame->raise();
}

void ucZoom::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    m_focusFrame->hide();
}
