/*
 * A captioned text control shown either as a one-line label beside the caption (style 1) or as a
 * multi-line QPlainTextEdit under it, the latter made only when textBox() is first called. m_text
 * holds the text with CR LF line ends while the label and box work with LF lines; before the box
 * exists m_boxText stands in for its contents. setText and the box's textChanged both end in
 * boxTextChanged, which compares with m_shown so that only real content changes rewrite m_text and
 * set m_changed. applyStyle does all layout, and resizeEvent reruns it through relayout.
 */
#include "controls/ucText.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/PlainText.h"
#include "controls/TabOrder.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

namespace {

// In applyStyle a computed box size is used only above this many pixels; otherwise the box keeps
// its current size.
constexpr int kBoxThreshold = 50;
// The same rule for the width of the one-line text label.
constexpr int kLabelThreshold = 5;

QString toPlainLines(const QString& text)
{
    QString s = text;
    // CR LF is replaced before lone CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString toFileLines(const QString& plain)
{
    QString s = plain;
    // Every LF becomes CR LF, so a lone CR read in by setText comes back as CR LF.
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s;
}

// The plain text a text box gives back for this text.
QString asBoxText(const QString& plain)
{
    // Mapping these characters as the box does keeps m_boxText equal to what the box returns once
    // made, so creating the box does not look like an edit.
    QString s = plain;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0xfdd0: // frame marks
        case 0xfdd1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator: c = u'\n'; break;
        case QChar::Nbsp: c = u' '; break;
        default: break;
        }
    }
    return s;
}

// Half-even rounding: 6.5 gives 6 and 7.5 gives 8.
int roundedPixel(double value) { return static_cast<int>(Numbers::roundHalfEven(value)); }

} // namespace

ucText::ucText(QWidget* parent)
    : ucLabelledField(parent, QStringLiteral("Label"), 120, 255), m_lbText(new QLabel(this))
{
    setObjectName(QStringLiteral("ucText"));
    m_lbText->setObjectName(QStringLiteral("lbText"));
    for (QLabel* l : {captionLabel(), m_lbText}) {
        l->setFont(FontHelper::labelFont());
        l->setTextFormat(Qt::PlainText);
        l->resize(100, l->fontMetrics().height());
    }
    captionLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lbText->setAutoFillBackground(true);

    // The box contents and m_shown start equal, so nothing counts as changed until the text
    // differs.
    m_boxText = QStringLiteral("Text1");
    m_shown = m_boxText;

    setCaption(QStringLiteral("Textbox"));
    applyStyle(1, 5, 120);
    applyColors(fontcolor(), backColor(), EntryFontColor(), EntryBackColor());
    setText(QString());
    setCaption(QStringLiteral("Textbox"));
}

QPlainTextEdit* ucText::textBox()
{
    if (m_textBox)
        return m_textBox;
    m_textBox = new QPlainTextEdit(this);
    m_textBox->hide();
    m_textBox->setObjectName(QStringLiteral("TextBox"));
    m_textBox->setFont(FontHelper::labelFont());
    // The text is moved into the box before textChanged is connected, so this fill never reaches
    // boxTextChanged; m_boxText is unused from now on.
    m_textBox->setPlainText(m_boxText);
    m_boxText.clear();
    // The viewport, not the box, gets the mouse presses, so it is watched for ucLeftClicked and
    // ucRightClicked; the box itself is watched for Ctrl+Tab.
    m_textBox->viewport()->installEventFilter(this);
    // Tab goes on to the next control, as in a dialog; Ctrl+Tab writes a tab.
    m_textBox->setTabChangesFocus(true);
    m_textBox->installEventFilter(this);
    connect(m_textBox, &QPlainTextEdit::textChanged, this, &ucText::onTextBoxChanged);
    // Frame, lock state, tool tip and colours are applied here because their setters skip the box
    // while it does not exist.
    m_textBox->setFrameStyle(m_borderStyle ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    lockBox();
    m_textBox->setToolTip(shownToolTip());
    ColorHelper::setBoxColors(m_textBox, EntryFontColor(), EntryBackColor());
    // Made late it would come last in the window; it keeps its place after the labels.
    TabOrder::place(m_lbText, m_textBox);
    return m_textBox;
}

void ucText::setBorderStyle(bool border)
{
    m_borderStyle = border;
    if (m_textBox)
        m_textBox->setFrameStyle(border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    m_lbText->setFrameStyle(border ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    m_lbText->setLineWidth(1);
}

// MarkStartpos is 1-based, so values below 1 become 1.
void ucText::setMarkStartpos(std::int32_t pos) { m_markStartpos = std::max<std::int32_t>(1, pos); }

void ucText::setCaptionAlign(std::uint8_t align)
{
    m_captionAlign = align;
    Qt::Alignment h = Qt::AlignLeft;
    if (align == 1)
        h = Qt::AlignRight;
    else if (align == 2)
        h = Qt::AlignHCenter;
    captionLabel()->setAlignment(h | Qt::AlignVCenter);
}

void ucText::setLocked(bool locked)
{
    m_locked = locked;
    if (m_textBox)
        lockBox();
}

void ucText::lockBox()
{
    // Unlocking only clears read-only; the interaction flags are set only when locking.
    m_textBox->setReadOnly(m_locked);
    // A locked box reached by Tab shows its cursor, and the arrows read on.
    if (m_locked)
        m_textBox->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
}

QList<QWidget*> ucText::toolTipWidgets() const
{
    // The label's tool tip is handled by showLabelText, so only the box is listed.
    if (m_textBox)
        return {m_textBox};
    return {};
}

void ucText::setText(const QString& text)
{
    m_text = text;
    const QString plain = toPlainLines(text);
    showLabelText();
    if (m_textBox) {
        // The comparison avoids a needless setPlainText, which would emit textChanged and reset
        // the cursor.
        if (plain != m_textBox->toPlainText())
            m_textBox->setPlainText(plain);
    } else if (plain != m_boxText) {
        // In both branches boxTextChanged ends up rebuilding m_text from the LF form, so text()
        // returns CR LF line ends.
        m_boxText = asBoxText(plain);
        boxTextChanged(m_boxText); // as the box reports it
    }
}

void ucText::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    showLabelText();
}

void ucText::showLabelText()
{
    const QString plain = toPlainLines(m_text);
    if (m_elideMode == Qt::ElideNone) {
        m_lbText->setText(plain);
        return;
    }
    // Elision uses the label's contents width, so the result depends on the current layout.
    const QString shown = m_lbText->fontMetrics().elidedText(plain, m_elideMode, m_lbText->contentsRect().width());
    m_lbText->setText(shown);
    // The tool tip carries the whole text only when part was left out.
    m_lbText->setToolTip(shown == plain ? QString() : PlainText::toolTip(plain));
}

void ucText::setStyle(std::uint8_t style) { applyStyle(style, Margin(), Labelwidth()); }

void ucText::MarkSearchText(const QString& search)
{
    // The 1-based start is turned into a 0-based index; a start past the end finds nothing.
    const qsizetype found = m_text.indexOf(search, m_markStartpos - 1, Qt::CaseInsensitive);
    if (found < 0) {
        m_markStartpos = 1;
        return;
    }
    // The box shows one character per line end where the text holds two.
    const auto shownPos = [this](qsizetype pos) { return pos - m_text.left(pos).count(QLatin1String("\r\n")); };
    const qsizetype start = shownPos(found);
    const qsizetype end = shownPos(found + search.size());
    // textBox() makes the box if it does not exist yet.
    QTextCursor cursor(textBox()->document());
    cursor.setPosition(static_cast<int>(start));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    m_textBox->setTextCursor(cursor);
    m_textBox->setFocus();
    // The next search begins right after the match, 1-based: 4 + 1 + 2 = 7 above.
    m_markStartpos = static_cast<std::int32_t>(found + 1 + search.size());
}

void ucText::SetDesign(const QString& caption, std::uint8_t style, std::int16_t margin, const Design& design,
                       std::int16_t labelwidth, bool locked, bool borderStyle)
{
    // The style is applied before colours, locking and border, so these reach a box that the style
    // has just created.
    setCaption(caption);
    applyStyle(style, margin, labelwidth);
    setColors(design);
    setLocked(locked);
    setBorderStyle(borderStyle);
}

void ucText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ucText::mousePressEvent(QMouseEvent* event)
{
    // Labels pass their presses on to here; the text box reports its own.
    if (!(m_textBox && m_textBox->isVisible() && m_textBox->geometry().contains(event->position().toPoint())))
        pressed(event->button());
    QWidget::mousePressEvent(event);
}

bool ucText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_textBox && watched == m_textBox->viewport())
        pressed(static_cast<QMouseEvent*>(event)->button());
    if (event->type() == QEvent::KeyPress && m_textBox && watched == m_textBox) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl alone qualifies; the event is consumed even when read-only, so Ctrl+Tab never
        // moves focus.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            if (!m_textBox->isReadOnly())
                m_textBox->insertPlainText(QStringLiteral("\t"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ucText::pressed(Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        emit ucLeftClicked();
    else if (button == Qt::RightButton)
        emit ucRightClicked();
}

void ucText::paintParts(Color font, Color back, Color entryFont, Color entryBack)
{
    // Before the box exists its colours are applied by textBox() at creation.
    if (m_textBox)
        ColorHelper::setBoxColors(m_textBox, entryFont, entryBack);
    ColorHelper::setLabelColors(m_lbText, font, back);
}

void ucText::applyStyle(std::uint8_t style, std::int16_t margin, std::int16_t labelwidth)
{
    m_style = style;
    // The margin and label width are stored so relayout can rerun this with them.
    storeGeometry(labelwidth, margin);
    QLabel* label = captionLabel();
    const int W = width();
    const int H = height();
    const int labelHeight = label->height();
    if (style != 1) {
        // Caption above, text box below; focus given to the control goes to the box.
        setFocusProxy(textBox());
        m_lbText->hide();
        textBox()->show();
        label->setGeometry(margin, margin, std::max(0, W - 2 * margin), labelHeight);
        const int boxWidth = W - 2 * margin;
        const int boxHeight = H - labelHeight - 2 * margin;
        // E.g. with a width of 40 and margin 5, boxWidth is 30, not above 50, so the box keeps its
        // old width.
        m_textBox->setGeometry(margin, margin + labelHeight, boxWidth > kBoxThreshold ? boxWidth : m_textBox->width(),
                               boxHeight > kBoxThreshold ? boxHeight : m_textBox->height());
        return;
    }
    // The caption is centred vertically, 2 pixels lower: height 25 and label 16 give 12.5 - 8 + 2
    // = 6.5, rounded to 6.
    label->setGeometry(margin, roundedPixel(H / 2.0 - labelHeight / 2.0 + 2), std::max(0, int(labelwidth)),
                         labelHeight);
    setFocusProxy(nullptr);
    m_lbText->show();
    if (m_textBox)
        m_textBox->hide();
    const int valueHeight = labelHeight;
    // The 2-pixel drop applies only without a border.
    const int valueTop = roundedPixel(H / 2.0 - valueHeight / 2.0 + (m_borderStyle ? 0 : 2));
    const int valueWidth = W - 2 * margin - label->width();
    m_lbText->setGeometry(label->x() + label->width(), valueTop,
                          valueWidth > kLabelThreshold ? valueWidth : m_lbText->width(), valueHeight);
    showLabelText(); // the room may have changed
}

void ucText::onTextBoxChanged() { boxTextChanged(m_textBox->toPlainText()); }

void ucText::boxTextChanged(const QString& plain)
{
    // textChanged also fires when only formatting changes, and then the plain text matches
    // m_shown.
    if (plain == m_shown)
        return; // a change of look only
    m_shown = plain;
    m_text = toFileLines(plain);
    // m_changed stays set until the owner calls setChanged(false).
    m_changed = true;
}
