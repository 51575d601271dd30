/*
 * A fixed menu of up to six stacked label entries, each reporting its own click and hover through
 * a per-entry signal chosen from two member-pointer tables. Size is kept in twips (m_widthTwips,
 * m_heightTwips) and turned into pixels for resize and for placing the labels, which layOutEntries
 * redoes on every resize. The labels' mouse events reach the menu through eventFilter, while
 * keyboard navigation in keyPressEvent keeps its own highlighted entry in m_keyEntry. Focus loss
 * clears both the highlight and the keyboard entry.
 */
#include "controls/ucPopUpMenu.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "platform/RuntimeError.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

// Entries are 255 twips tall but start 240 apart, so consecutive entries overlap by 15 twips.
constexpr int kEntryHeight = 255;
constexpr int kEntryWidth = 2775;
constexpr int kEntryPitch = 240;
constexpr Color kMenuColor = static_cast<Color>(0x80000004u);
constexpr Color kHighlightColor = static_cast<Color>(0x8000000Du);

using Signal = void (ucPopUpMenu::*)();
// Indexed by the 0-based entry, so kClicked[k] is the signal for entry k + 1; both tables must
// have kEntries members.
constexpr Signal kClicked[] = {&ucPopUpMenu::element1Clicked, &ucPopUpMenu::element2Clicked,
                               &ucPopUpMenu::element3Clicked, &ucPopUpMenu::element4Clicked,
                               &ucPopUpMenu::element5Clicked, &ucPopUpMenu::element6Clicked};
constexpr Signal kMouseover[] = {&ucPopUpMenu::element1Mouseover, &ucPopUpMenu::element2Mouseover,
                                 &ucPopUpMenu::element3Mouseover, &ucPopUpMenu::element4Mouseover,
                                 &ucPopUpMenu::element5Mouseover, &ucPopUpMenu::element6Mouseover};

int entryTop(int k) { return k * kEntryPitch; }

} // namespace

// The starting height covers all six entries: entryTop(5) + 255 = 1200 + 255 = 1455 twips.
ucPopUpMenu::ucPopUpMenu(QWidget* parent)
    : QWidget(parent)
    , m_widthTwips(kEntryWidth)
    , m_heightTwips(entryTop(kEntries - 1) + kEntryHeight)
{
    // Click focus gives the menu the keyboard when an entry is clicked, so keyPressEvent and
    // focusOutEvent can act.
    setFocusPolicy(Qt::ClickFocus);
    for (int k = 0; k < kEntries; ++k) {
        auto* lb = new QLabel(QStringLiteral("Elemente"), this);
        lb->setObjectName(QStringLiteral("lb(%1)").arg(k));
        lb->setFont(FontHelper::labelFont(9.75));
        lb->setTextFormat(Qt::PlainText);
        // Mouse tracking makes MouseMove arrive without a held button, which the hover highlight
        // needs.
        lb->setMouseTracking(true);
        lb->installEventFilter(this);
        m_lb[k] = lb;
        // Each label starts in the menu colour.
        setEntryColor(k, false);
    }
    resize(static_cast<int>(std::lround(m_widthTwips / double(kTwipsPerPixel))),
           static_cast<int>(std::lround(m_heightTwips / double(kTwipsPerPixel))));
    layOutEntries();
}

// The stored twips win only while they still round to the current pixel width; after an outside
// resize the pixel width, times kTwipsPerPixel, is reported instead.
int ucPopUpMenu::widthTwips() const
{
    // Pixel sizes set from outside count as whole pixels.
    return std::lround(m_widthTwips / double(kTwipsPerPixel)) == width() ? m_widthTwips : width() * kTwipsPerPixel;
}

int ucPopUpMenu::heightTwips() const
{
    return std::lround(m_heightTwips / double(kTwipsPerPixel)) == height() ? m_heightTwips
                                                                             : height() * kTwipsPerPixel;
}

QRect ucPopUpMenu::entryTwips(int k) const
{
    // k is 0-based here, unlike the 1-based indexes of SetCaption and GetCaption.
    if (k < 0 || k >= kEntries)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("entry %1 is out of range").arg(k));
    const int left = 0;
    return QRect(left, entryTop(k), widthTwips() - left, kEntryHeight);
}

void ucPopUpMenu::SetElementCount(std::uint8_t count)
{
    // Only 1 to 5 are taken, so this path never shows all six entries again.
    if (count < 1 || count > 5)
        return;
    for (int k = 0; k < kEntries; ++k)
        m_lb[k]->setVisible(k < count);
    // With count 3 the height is 480 + 255 = 735 twips.
    m_heightTwips = entryTop(count - 1) + kEntryHeight;
    // Capturing widthTwips() first turns a pixel width set from outside into stored twips, so the
    // resize below keeps the current width.
    const int w = widthTwips();
    m_widthTwips = w;
    resize(width(), static_cast<int>(std::lround(m_heightTwips / double(kTwipsPerPixel))));
}

void ucPopUpMenu::SetCaption(std::uint8_t index, const QString& caption)
{
    if (index < 1 || index > kEntries)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("entry %1 is out of range").arg(index));
    // The caption goes both to the label and to m_captions, which GetCaption reads.
    m_lb[index - 1]->setText(caption);
    m_captions[index - 1] = caption;
}

QString ucPopUpMenu::GetCaption(std::uint8_t index) const
{
    if (index < 1 || index > kEntries)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("entry %1 is out of range").arg(index));
    return m_captions[index - 1];
}

void ucPopUpMenu::setEntryColor(int k, bool highlighted)
{
    ColorHelper::setColorRole(m_lb[k], QPalette::Window, highlighted ? kHighlightColor : kMenuColor);
    // Without auto fill the label would not paint its Window colour.
    m_lb[k]->setAutoFillBackground(true);
}

int ucPopUpMenu::entryOf(QObject* watched) const
{
    for (int k = 0; k < kEntries; ++k)
        if (m_lb[k] == watched)
            return k;
    return -1;
}

bool ucPopUpMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Events of widgets that are not entry labels go straight to the base filter.
    const int k = entryOf(watched);
    if (k < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        // Every entry is reset first so only the one under the mouse stays highlighted; each move
        // over a label emits its hover signal again.
        for (int i = 0; i < kEntries; ++i)
            setEntryColor(i, false);
        setEntryColor(k, true);
        emit(this->*kMouseover[k])();
        break;
    case QEvent::MouseButtonPress:
        // Only a left press arms a click, and only on the label pressed.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressed = k;
        break;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A click needs release of the left button on the same label that was pressed and inside
        // that label's own rectangle.
        const bool click = me->button() == Qt::LeftButton && m_pressed == k &&
                           m_lb[k]->rect().contains(me->position().toPoint());
        // Any release disarms, so a later release elsewhere cannot click.
        m_pressed = -1;
        if (click) {
            emit(this->*kClicked[k])();
            setEntryColor(k, false);
        }
        break;
    }
    default:
        break;
    }
    // The event still goes on to the label; nothing is swallowed.
    return QWidget::eventFilter(watched, event);
}

void ucPopUpMenu::layOutEntries()
{
    for (int k = 0; k < kEntries; ++k) {
        const QRect t = entryTwips(k);
        const auto px = [](int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); };
        m_lb[k]->setGeometry(px(t.left()), px(t.top()), px(t.width()), px(t.height()));
    }
}

void ucPopUpMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutEntries();
}

void ucPopUpMenu::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    for (int k = 0; k < kEntries; ++k)
        setEntryColor(k, false);
    m_keyEntry = -1;
}

void ucPopUpMenu::keyPressEvent(QKeyEvent* event)
{
    int count = 0;
    // The visible entries are the labels in front of the first hidden one.
    while (count < kEntries && !m_lb[count]->isHidden())
        ++count;
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (count == 0)
            return;
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        // The first key starts at the first entry for Down or the last for Up; then the entry
        // wraps, e.g. with 3 entries Up from 0 gives (0 - 1 + 3) % 3 = 2.
        m_keyEntry = m_keyEntry < 0 ? (step > 0 ? 0 : count - 1) : (m_keyEntry + step + count) % count;
        for (int k = 0; k < kEntries; ++k)
            setEntryColor(k, k == m_keyEntry);
        emit(this->*kMouseover[m_keyEntry])();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The range check drops an entry left over from before SetElementCount shrank the menu;
        // auto-repeat cannot fire a second click.
        if (m_keyEntry >= 0 && m_keyEntry < count && !event->isAutoRepeat()) {
            const int k = m_keyEntry;
            setEntryColor(k, false);
            // The highlight and keyboard entry are reset before the signal so slots run with no
            // entry selected.
            m_keyEntry = -1;
            emit(this->*kClicked[k])();
        }
        return;
    case Qt::Key_Escape: emit dismissed(); return;
    default: QWidget::keyPressEvent(event); return;
    }
}
