/*
 * Paints the shelf model into one widget and turns mouse and keyboard input over it into clicks on
 * spines and boards. The canvas only reads the clsRegalCtrl and colour table it is given by
 * pointer, and reads them again at each paint, so whoever changes them calls update afterwards. A
 * press records which object lies under the pointer, testing boards before spines. The release
 * emits a click only if that same object is still there. Presses on empty space go out as
 * background signals for the rubber band. Keyboard picking moves a frame across the spines and
 * emits the same movieClicked a click would.
 */
#include "shelf/ShelfCanvas.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/PlainText.h"
#include "shelf/core/clsRegalCtrl.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {

// A dark board with a lit front edge, so that it stands out on a wooden background.
const QColor kBrettColour(62, 38, 20);
const QColor kBrettEdge(176, 128, 78);
const QColor kBrettText(245, 230, 205);
const QColor kBorder(Qt::black);
const QColor kBorderInside(Qt::white);
// The blink frame is drawn with a 2-pixel pen, which sets it apart from the 1-pixel frames of
// marked objects, the keyboard frame and the band.
const QColor kBlink(255, 220, 0);

} // namespace

ShelfCanvas::ShelfCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShelfCanvas"));
    setMouseTracking(true);
    // paintEvent fills every dirty rectangle itself, with the scaled picture or the window colour,
    // so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Keyboard picking switches this to StrongFocus, and turning it off returns to ClickFocus.
    setFocusPolicy(Qt::ClickFocus);
    setFont(FontHelper::labelFont(7.5));
}

void ShelfCanvas::setBackground(const QImage& picture)
{
    m_background = picture;
    // Dropping the cached pixmap makes the next paint scale the new picture to the canvas size.
    m_scaledBackground = QPixmap();
    update();
}

void ShelfCanvas::setDrawn(bool drawn)
{
    m_drawn = drawn;
    update();
}

void ShelfCanvas::setShowBoards(bool show)
{
    m_showBoards = show;
    update();
}

void ShelfCanvas::setMarkierung(const QRect& r)
{
    m_markierung = r;
    // A hidden band's rectangle can change without a repaint; the repaint follows once the band is
    // made visible.
    if (m_markierungVisible)
        update();
}

void ShelfCanvas::setMarkierungVisible(bool visible)
{
    m_markierungVisible = visible;
    update();
}

void ShelfCanvas::setBlinkshape(const QRect& r)
{
    m_blinkshape = r;
    update();
}

void ShelfCanvas::setBlinkshapeVisible(bool visible)
{
    m_blinkVisible = visible;
    // Only the frame's area is repainted on each blink, widened by 2 pixels on every side to cover
    // the 2-pixel pen.
    update(m_blinkshape.adjusted(-2, -2, 2, 2));
}

QRect ShelfCanvas::movieRect(int i) const
{
    if (!m_shelf || i < 1 || i > m_shelf->MovieCount())
        return QRect();
    return m_shelf->MovieRect(i);
}

QRect ShelfCanvas::brettRect(int j) const
{
    using R = clsRegalCtrl;
    if (!m_shelf || j < 1 || j > m_shelf->Brettcount())
        return QRect();
    // A board stores no height: its rectangle takes the stored left, top and width with the fixed
    // kBrettHeight.
    return QRect(m_shelf->GetBrettNumber(j, R::BrettLeft), m_shelf->GetBrettNumber(j, R::BrettTop),
                 m_shelf->GetBrettNumber(j, R::BrettWidth), kBrettHeight);
}

int ShelfCanvas::movieAt(const QPoint& p) const
{
    if (!m_drawn || !m_shelf)
        return 0;
    // The search runs from the highest index down. Where spines overlap, the one painted last,
    // which lies on top, wins.
    for (int i = m_shelf->MovieCount(); i >= 1; --i) {
        if (m_shelf->MovieRect(i).contains(p))
            return i;
    }
    return 0;
}

int ShelfCanvas::brettAt(const QPoint& p) const
{
    // Boards take no hits while they are hidden, so a press there falls through to the spines.
    if (!m_drawn || !m_showBoards || !m_shelf)
        return 0;
    for (int j = m_shelf->Brettcount(); j >= 1; --j) {
        if (brettRect(j).contains(p))
            return j;
    }
    return 0;
}

QString ShelfCanvas::brettCaption(int j) { return QStringLiteral(" %1").arg(j); }

QString ShelfCanvas::movieToolTip(int i) const
{
    if (!m_shelf || i < 1 || i > m_shelf->MovieCount())
        return QString();
    return m_shelf->GetMovieValue(i, clsRegalCtrl::MovieName);
}

void ShelfCanvas::resizeEvent(QResizeEvent* event)
{
    m_scaledBackground = QPixmap();
    QWidget::resizeEvent(event);
}

void ShelfCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    if (m_background.isNull()) {
        p.fillRect(dirty, palette().color(QPalette::Window));
    } else {
        // The picture is rescaled, ignoring its aspect ratio, only when the cached size differs
        // from the widget's, that is after a resize or a new picture. Each paint then copies just
        // the dirty part.
        if (m_scaledBackground.size() != size())
            m_scaledBackground = QPixmap::fromImage(
                m_background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.drawPixmap(dirty, m_scaledBackground, dirty);
    }

    if (m_drawn && m_shelf) {
        using R = clsRegalCtrl;
        // A marked object shows a border: black, lit inside so that it shows on dark objects too.
        const auto border = [&p](const QRect& r) {
            p.setBrush(Qt::NoBrush);
            p.setPen(kBorder);
            // The -1 adjustment keeps the 1-pixel outline inside r. The white inner outline is
            // added only when both sides exceed 4 pixels, so a 3-pixel-wide spine gets just the
            // black one.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (r.width() > 4 && r.height() > 4) {
                p.setPen(kBorderInside);
                p.drawRect(r.adjusted(1, 1, -2, -2));
            }
        };
        for (int i = 1; i <= m_shelf->MovieCount(); ++i) {
            const QRect r = m_shelf->MovieRect(i);
            if (!r.intersects(dirty))
                continue;
            // The table is indexed from 1, like the spines. A spine with no entry, such as index
            // 10 in a table of size 10, is painted grey.
            const Color c = (m_colours && i < static_cast<int>(m_colours->size())) ? (*m_colours)[static_cast<size_t>(i)]
                                                                                    : Color(0x808080);
            p.fillRect(r, ColorHelper::toQColor(c));
            if (m_shelf->GetMovieNumber(i, R::MovieMark) == 1)
                border(r);
        }
        // Boards are painted after spines, so a board over a spine covers it. This matches the
        // mouse handling, which asks brettAt before movieAt.
        if (m_showBoards) {
            for (int j = 1; j <= m_shelf->Brettcount(); ++j) {
                const QRect r = brettRect(j);
                if (!r.intersects(dirty))
                    continue;
                p.fillRect(r, kBrettColour);
                p.setPen(kBrettEdge);
                p.drawLine(r.topLeft(), r.topRight());
                p.setPen(kBrettText);
                p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, brettCaption(j));
                if (m_shelf->GetBrettNumber(j, R::BrettMark) == 1)
                    border(r);
            }
        }
    }

    // The blink frame, the keyboard frame and the band are drawn last, in that order, so they stay
    // visible over every spine and board.
    if (m_blinkVisible && !m_blinkshape.isEmpty()) {
        p.setPen(QPen(kBlink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(m_blinkshape);
    }
    if (m_picking && hasFocus() && m_drawn && m_keySpine > 0) {
        // Where the keyboard is: a frame of two colours, apart from the blinking one.
        const QRect r = movieRect(m_keySpine).adjusted(-3, -3, 2, 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r);
    }
    if (m_markierungVisible) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        // The same rectangle is drawn white and then dashed black, so the band shows on both light
        // and dark backgrounds.
        p.drawRect(m_markierung.adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(m_markierung.adjusted(0, 0, -1, -1));
    }
}

void ShelfCanvas::mousePressEvent(QMouseEvent* event)
{
    // Any other button, or a second press while one is still recorded, is ignored, so each release
    // matches exactly one press.
    if (event->button() != Qt::LeftButton || m_pressed != Pressed::None)
        return;
    const QPoint pos = event->position().toPoint();
    if (const int j = brettAt(pos)) {
        m_pressed = Pressed::Brett;
        m_pressedIndex = j;
    } else if (const int i = movieAt(pos)) {
        m_pressed = Pressed::Movie;
        m_pressedIndex = i;
    } else {
        m_pressed = Pressed::Background;
        emit backgroundPressed(event->modifiers());
    }
}

void ShelfCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Over a spine or board the move belongs to it, unless the press was on the background.
    if (m_pressed == Pressed::Background || (m_pressed == Pressed::None && !overObject(event->position().toPoint())))
        emit backgroundMoved(event->position());
}

void ShelfCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // std::exchange clears the press state before any signal goes out, so a slot reacting to the
    // click already sees no press pending.
    const Pressed pressed = std::exchange(m_pressed, Pressed::None);
    const QPoint pos = event->position().toPoint();
    switch (pressed) {
    case Pressed::Background: emit backgroundReleased(event->modifiers()); break;
    case Pressed::Movie:
        // A release over the spine counts only when no board lies over that point, because a board
        // there would have taken the press.
        if (movieAt(pos) == m_pressedIndex && brettAt(pos) == 0)
            emit movieClicked(m_pressedIndex, event->modifiers());
        break;
    case Pressed::Brett:
        if (brettAt(pos) == m_pressedIndex)
            emit brettClicked(m_pressedIndex, event->modifiers());
        break;
    case Pressed::None: break;
    }
}

bool ShelfCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint pos = help->pos();
        // Only spines have tooltips; over a board any shown tooltip is hidden, even where a spine
        // lies underneath.
        const int i = brettAt(pos) ? 0 : movieAt(pos);
        if (i > 0)
            QToolTip::showText(help->globalPos(), PlainText::toolTip(movieToolTip(i)), this, movieRect(i));
        else
            QToolTip::hideText();
        // The tooltip event is consumed here, so QWidget never shows a tooltip of its own.
        return true;
    }
    return QWidget::event(event);
}

void ShelfCanvas::setKeyboardPicking(bool picking)
{
    m_picking = picking;
    // StrongFocus lets Tab move the focus onto the canvas while picking is on.
    setFocusPolicy(picking ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

void ShelfCanvas::setKeySpine(int i)
{
    const int count = m_shelf ? m_shelf->MovieCount() : 0;
    // The index is clamped to 0..MovieCount. With 10 spines, 12 frames spine 10 and -1 clears the
    // frame.
    m_keySpine = std::clamp(i, 0, count);
    update();
    // The name, which the mouse shows over a spine, shows for the framed one too.
    if (m_keySpine > 0 && hasFocus() && m_drawn) {
        const QRect r = movieRect(m_keySpine);
        QToolTip::showText(mapToGlobal(r.bottomLeft()), PlainText::toolTip(movieToolTip(m_keySpine)), this, r);
    }
}

void ShelfCanvas::keyPressEvent(QKeyEvent* event)
{
    const int count = m_shelf ? m_shelf->MovieCount() : 0;
    // Only keys pressed without modifiers (the keypad flag aside) pick a spine. Any other
    // combination, or nothing to pick, passes the key on to QWidget.
    if (!m_picking || !m_drawn || count < 1 || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    // With no frame yet, Right or Down starts at the first spine and Left or Up at the last. After
    // that the frame stops at either end instead of wrapping.
    case Qt::Key_Down: setKeySpine(m_keySpine < 1 ? 1 : std::min(count, m_keySpine + 1)); break;
    case Qt::Key_Left:
    case Qt::Key_Up: setKeySpine(m_keySpine < 1 ? count : std::max(1, m_keySpine - 1)); break;
    case Qt::Key_Home: setKeySpine(1); break;
    case Qt::Key_End: setKeySpine(count); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored, so holding Enter picks the spine once.
        if (m_keySpine > 0 && !event->isAutoRepeat())
            emit movieClicked(m_keySpine, Qt::NoModifier);
        break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void ShelfCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The keyboard frame is painted only while the canvas has focus, so gaining or losing it needs
    // a repaint.
    update();
}

void ShelfCanvas::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
