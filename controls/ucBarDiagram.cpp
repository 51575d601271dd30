/*
 * Draws a bar chart out of child widgets: three background panels, a title, grid lines at 25, 50
 * and 75 percent, five scale labels, one filled shape and one read-only number box per bar, and a
 * legend listing every bar. Values and captions live in slot arrays filled by SetBar and the
 * setters. Nothing changes on screen until SetDiagram, which trims and creates the bar widgets,
 * finds the maximum, then lays out, colours and labels everything. Slot 0 holds the templates
 * whose sizes new bars copy, and drawn bars are slots 1 to the bar count. Resizing only stretches
 * the legend.
 */
#include "controls/ucBarDiagram.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/PlainText.h"
#include "data/clsStringFunctions.h"
#include "platform/Numbers.h"
#include "platform/RuntimeError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <cmath>

namespace {

// Bars start 20 pixels apart and are 17 wide, leaving 3-pixel gaps; with 3 bars they start at 0,
// 20 and 40, and the plot is 20*3-3 = 57 wide, ending with the last bar.
constexpr int kPitch = 20;
constexpr int kBarWidth = 17;
constexpr int kNumberBoxHeight = 13;
constexpr int kScaleLabelWidth = 65;
constexpr int kScaleLabelHeight = 14;
// Floor for the legend's height when the widget leaves less room below the bars.
constexpr int kMinLegendHeight = 30;
// Small maxima would ask for ever more decimals; the scale column shows a few.
constexpr int kMaxDecimals = 10;

// One palette change per widget, none when it already shows these colours:
// each change is propagated and repainted, and the chart is redrawn often.
void setColors(QWidget* w, std::initializer_list<std::pair<QPalette::ColorRole, Color>> roles)
{
    QPalette pal = w->palette();
    for (const auto& [role, color] : roles)
        pal.setColor(role, ColorHelper::toQColor(color));
    // Skipped only when the widget already has its own palette resolving the same roles to the
    // same colours; an equal palette that is merely inherited differs in its resolve mask and is
    // set.
    if (w->testAttribute(Qt::WA_SetPalette) && pal.resolveMask() == w->palette().resolveMask() && pal == w->palette())
        return;
    w->setPalette(pal);
}

void setBack(QWidget* w, Color color)
{
    // Base as well as Window, so that text widgets such as the number boxes and the legend are
    // filled too.
    setColors(w, {{QPalette::Window, color}, {QPalette::Base, color}});
    w->setAutoFillBackground(true);
}

void setFore(QWidget* w, Color color) { setColors(w, {{QPalette::WindowText, color}, {QPalette::Text, color}}); }

QWidget* makeShape(QWidget* parent, const QString& name)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAutoFillBackground(true);
    return shape;
}

// Scale labels are 65 by 14, so centring one on a level moves it up 7 pixels.
QLabel* makeScaleLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(FontHelper::labelFont(9.75));
    label->setTextFormat(Qt::PlainText);
    label->resize(kScaleLabelWidth, kScaleLabelHeight);
    return label;
}

QWidget* makeLine(QWidget* parent, const char* name)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, Qt::black);
    line->setPalette(pal);
    line->setAutoFillBackground(true);
    return line;
}

QLineEdit* makeNumberBox(QWidget* parent, int index)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("lBarCaption(%1)").arg(index));
    box->setFont(FontHelper::labelFont());
    box->setFrame(false);
    box->setReadOnly(true);
    // A bar's number, read like a label: Tab passes it, the legend below names every bar.
    box->setFocusPolicy(Qt::ClickFocus);
    box->setTextMargins(0, 0, 0, 0);
    box->setContentsMargins(0, 0, 0, 0);
    // Same width as a bar, so each box sits exactly under its bar.
    box->resize(kBarWidth, kNumberBoxHeight);
    return box;
}

QString roundedText(double value, int decimals)
{
    // Keeps decimals places: with 2 decimals, 0.5 becomes 50, is rounded, and is divided back to
    // 0.5.
    const double scale = std::pow(10.0, decimals);
    return Numbers::toText(Numbers::roundHalfEven(value * scale) / scale);
}

void checkIndex(int index, int slotCount)
{
    // Negative indices are out of range too; slot 0 passes, though only slots from 1 up are drawn.
    if (index < 0 || index >= slotCount)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("bar %1 is out of range").arg(index));
}

} // namespace

ucBarDiagram::ucBarDiagram(QWidget* parent)
    : QWidget(parent)
{
    // Backgrounds first, so that bars, boxes and texts lie on top of them.
    m_shapeBG = makeShape(this, QStringLiteral("ShapeBG"));
    m_shapeBG2 = makeShape(this, QStringLiteral("ShapeBG2"));
    m_shapeBG3 = makeShape(this, QStringLiteral("ShapeBG3"));

    m_lbCaption = new QLabel(this);
    m_lbCaption->setObjectName(QStringLiteral("lbCaption"));
    m_lbCaption->setFont(FontHelper::labelFont(9.75));
    m_lbCaption->setTextFormat(Qt::PlainText);
    // Only the height (17) and position last: layOut sets the width to the plot's and uses the
    // height as the title band above the plot.
    m_lbCaption->setGeometry(0, 0, 225, 17);
    m_lbCaption->setAutoFillBackground(true);

    m_line1 = makeLine(this, "Line1");
    m_line2 = makeLine(this, "Line2");
    m_line3 = makeLine(this, "Line3");
    m_label44 = makeScaleLabel(this, "Label44");
    m_label34 = makeScaleLabel(this, "Label34");
    m_label24 = makeScaleLabel(this, "Label24");
    m_label14 = makeScaleLabel(this, "Label14");
    m_label04 = makeScaleLabel(this, "Label04");
    // The bottom of the scale always reads 0; this label's width also sets the width of the
    // right-hand panel.
    m_label04->setText(QStringLiteral("0"));

    // Templates of the two arrays; never placed by the chart.
    m_sBar[0] = makeShape(this, QStringLiteral("sBar(0)"));
    // createBars copies these sizes to every new bar and number box.
    m_sBar[0]->resize(kBarWidth, kBarWidth);
    m_sBar[0]->hide();
    m_lBarCaption[0] = makeNumberBox(this, 0);
    m_lBarCaption[0]->hide();

    m_txtIndex = new QPlainTextEdit(this);
    m_txtIndex->setObjectName(QStringLiteral("txtIndex"));
    m_txtIndex->setFont(FontHelper::labelFont());
    m_txtIndex->setReadOnly(true);
    m_txtIndex->setLineWrapMode(QPlainTextEdit::NoWrap);

    // A demo chart until the owner draws its own.
    for (int i = 1; i <= 20; ++i)
        SetBar(static_cast<std::int16_t>(i), QStringLiteral("Caption%1").arg(i), i * 500.0);
    // Draws as many of these demo bars as the bar count holds at this point.
    SetDiagram();
    m_txtIndex->move(m_shapeBG->x(), m_txtIndex->y());
}

void ucBarDiagram::setbarCount(std::int16_t count)
{
    // Clamped to 0..kMaxBars; it takes effect at the next SetDiagram.
    m_barCount = std::clamp<std::int16_t>(count, 0, kMaxBars);
}

double ucBarDiagram::barvalue(int index) const
{
    checkIndex(index, kSlots);
    return m_barvalue[index];
}

void ucBarDiagram::setbarvalue(int index, double value)
{
    checkIndex(index, kSlots);
    m_barvalue[index] = value;
}

QString ucBarDiagram::barCaption(int index) const
{
    checkIndex(index, kSlots);
    return m_barCaption[index];
}

void ucBarDiagram::setbarCaption(int index, const QString& caption)
{
    checkIndex(index, kSlots);
    m_barCaption[index] = caption;
}

void ucBarDiagram::SetBar(std::int16_t index, const QString& caption, double value)
{
    checkIndex(index, kSlots);
    m_barvalue[index] = value;
    m_barCaption[index] = caption;
}

void ucBarDiagram::Clear()
{
    m_barCount = 0;
    // Every slot up to kMaxBars, slot 0 included; nothing is redrawn here.
    for (int i = 0; i <= kMaxBars; ++i) {
        m_barvalue[i] = 0.0;
        m_barCaption[i] = QStringLiteral("0");
    }
}

void ucBarDiagram::SetDiagram()
{
    const int count = m_barCount;
    // Bar widgets must exist before layOut, which uses every one from 1 to count, and the maximum
    // must be known before it, since bar heights are relative to it. The maximum starts at 0, so
    // with no positive value it stays 0 and every bar is 1 pixel high.
    removeBars(count);
    createBars(count);
    m_maximum = 0.0;
    for (int i = 1; i <= count; ++i)
        if (m_barvalue[i] > m_maximum)
            m_maximum = m_barvalue[i];
    layOut(count);
    applyColors(count);
    applyTexts(count);
    // Grid lines and the three middle labels follow m_betweenLineVisible; the top and zero labels
    // always show.
    for (QWidget* w : {static_cast<QWidget*>(m_line1), m_line2, m_line3, static_cast<QWidget*>(m_label14),
                       static_cast<QWidget*>(m_label24), static_cast<QWidget*>(m_label34)})
        w->setVisible(m_betweenLineVisible);
    m_label44->show();
    m_label04->show();
}

// Bars up to the new count are kept and redrawn in place: making and
// showing the child widgets afresh was most of the cost of a redraw.
void ucBarDiagram::removeBars(int keep)
{
    // Starts at keep + 1, so slot 0's templates always survive; deleting an empty slot does
    // nothing.
    for (int i = keep + 1; i <= kMaxBars; ++i) {
        delete m_sBar[i];
        m_sBar[i] = nullptr;
        delete m_lBarCaption[i];
        m_lBarCaption[i] = nullptr;
    }
}

void ucBarDiagram::createBars(int count)
{
    for (int i = 1; i <= count; ++i) {
        if (!m_sBar[i]) {
            m_sBar[i] = makeShape(this, QStringLiteral("sBar(%1)").arg(i));
            m_sBar[i]->resize(m_sBar[0]->size());
        }
        // show() is called only for hidden widgets, so kept bars cost nothing here.
        if (m_sBar[i]->isHidden())
            m_sBar[i]->show();
        if (!m_lBarCaption[i]) {
            m_lBarCaption[i] = makeNumberBox(this, i);
            m_lBarCaption[i]->resize(m_lBarCaption[0]->size());
        }
        if (m_lBarCaption[i]->isHidden())
            m_lBarCaption[i]->show();
    }
}

int ucBarDiagram::barPixelHeight(int index) const
{
    const double value = m_barvalue[index];
    if (m_maximum == 0.0 || value == 0.0)
        return 1;
    // Scaled to m_barHeight: a value of 2500 against a maximum of 10000, with a height of 100,
    // gives 25 pixels.
    const double h = Numbers::roundHalfEven(value / m_maximum * m_barHeight);
    // Tiny, negative or undefined heights still show as a 1-pixel bar.
    if (!(h >= 1.0))
        return 1;
    return static_cast<int>(h);
}

void ucBarDiagram::layOut(int count)
{
    const int titleTop = m_lbCaption->y();
    const int titleHeight = m_lbCaption->height();
    const int plotLeft = 0;
    const int plotTop = titleTop + titleHeight;
    const int plotHeight = m_barHeight;
    // Without bars the plot is one bar wide (17).
    const int plotWidth = count < 1 ? kBarWidth : kPitch * count - 3;
    const int plotBottom = plotTop + plotHeight;
    const int plotRight = plotLeft + plotWidth;

    m_lbCaption->resize(plotWidth, titleHeight);
    m_shapeBG->setGeometry(plotLeft, plotTop, plotWidth, plotHeight);
    const int numberRowHeight = m_lBarCaption[0]->height() + 5;
    // The number row runs 5 pixels past the plot, under the scale column; the scale column spans
    // the title, the plot and the number row.
    m_shapeBG3->setGeometry(plotLeft, plotBottom, plotWidth + 5, numberRowHeight);
    m_shapeBG2->setGeometry(plotRight, titleTop, m_label04->width() + 5, plotHeight + numberRowHeight + titleHeight);

    // Measured from the top, so the 25% line lies three quarters of the way down: with plotTop 17
    // and a height of 100 the lines fall at 92, 67 and 42.
    const int level25 = plotTop + static_cast<int>(Numbers::intFloor(0.75 * plotHeight));
    const int level50 = plotTop + static_cast<int>(Numbers::intFloor(0.5 * plotHeight));
    const int level75 = plotTop + static_cast<int>(Numbers::intFloor(0.25 * plotHeight));
    // Grid lines stop 2 pixels short of the plot's right edge; max keeps the width from going
    // negative.
    const int lineWidth = std::max(0, plotRight - 2 - plotLeft);
    m_line1->setGeometry(plotLeft, level25, lineWidth, 1);
    m_line2->setGeometry(plotLeft, level50, lineWidth, 1);
    m_line3->setGeometry(plotLeft, level75, lineWidth, 1);

    const auto centre = [&](QLabel* label, int level) {
        // Each label's vertical middle sits on its level, 5 pixels right of the plot.
        label->move(plotRight + 5, level - label->height() / 2);
    };
    centre(m_label44, plotTop);
    centre(m_label34, level75);
    centre(m_label24, level50);
    centre(m_label14, level25);
    centre(m_label04, plotBottom);

    for (int i = 1; i <= count; ++i) {
        const int h = barPixelHeight(i);
        const int left = plotLeft + (i - 1) * kPitch;
        // Bars grow upward from the plot's bottom, each number box directly below its bar.
        m_sBar[i]->setGeometry(left, plotBottom - h, m_sBar[i]->width(), h);
        m_lBarCaption[i]->setGeometry(left, plotBottom, m_sBar[i]->width(), m_lBarCaption[i]->height());
    }

    // Without bars the legend goes where the first number box would be.
    const int numberTop = count >= 1 ? m_lBarCaption[1]->y() : plotBottom;
    const int numberHeight = count >= 1 ? m_lBarCaption[1]->height() : m_lBarCaption[0]->height();
    // The legend spans the plot and the scale column.
    m_txtIndex->setGeometry(plotLeft, numberTop + numberHeight + 5, plotWidth + m_shapeBG2->width(),
                            m_txtIndex->height());
    fitLegendHeight();
}

void ucBarDiagram::applyColors(int count)
{
    for (int i = 1; i <= count; ++i) {
        setBack(m_sBar[i], m_barColor);
        // All four roles are set, since a line edit fills with Base and writes with Text.
        setColors(m_lBarCaption[i], {{QPalette::Window, m_backColor},
                                     {QPalette::Base, m_backColor},
                                     {QPalette::WindowText, m_fontcolor},
                                     {QPalette::Text, m_fontcolor}});
        m_lBarCaption[i]->setAutoFillBackground(true);
    }
    // Only the legend uses m_bgcolor and m_fontcolor2.
    setBack(m_txtIndex, m_bgcolor);
    setFore(m_txtIndex, m_fontcolor2);
    setFore(m_lbCaption, m_fontcolor);
    setBack(m_lbCaption, m_backColor);
    for (QWidget* shape : {m_shapeBG, m_shapeBG2, m_shapeBG3})
        setBack(shape, m_backColor);
    for (QLabel* label : {m_label44, m_label34, m_label24, m_label14, m_label04})
        setFore(label, m_fontcolor);
}

void ucBarDiagram::applyTexts(int count)
{
    for (int i = 1; i <= count; ++i) {
        const QString number = QString::number(i);
        if (m_lBarCaption[i]->text() != number) // a kept box has its number already
            m_lBarCaption[i]->setText(number);
        // The caption appears only as the box's tool tip and in the legend.
        m_lBarCaption[i]->setToolTip(PlainText::toolTip(m_barCaption[i]));
    }

    const double m = m_maximum;
    // With no positive value, every upper label shows the maximum itself.
    if (m <= 0) {
        for (QLabel* label : {m_label44, m_label34, m_label24, m_label14})
            label->setText(Numbers::toText(m));
    } else {
        // Fewer decimals for larger maxima: a maximum of 2 gives 2, one of 10000 gives 0, and one
        // of 0.3 would give 16 and is cut to 10.
        const double wanted = Numbers::intFloor(5.0 / m);
        const int decimals = wanted > kMaxDecimals ? kMaxDecimals : static_cast<int>(wanted);
        m_label44->setText(Numbers::toText(m));
        m_label34->setText(roundedText(m * 0.75, decimals));
        m_label24->setText(roundedText(m * 0.5, decimals));
        m_label14->setText(roundedText(m * 0.25, decimals));
    }

    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        QString number = QString::number(i);
        QString value = Numbers::toText(m_barvalue[i]);
        const QString blank = QStringLiteral(" ");
        // Number and value are fitted to widths 2 and 5 with blanks, so the legend's columns line
        // up.
        clsStringFunctions::SetStringToLength(number, 2, true, blank);
        clsStringFunctions::SetStringToLength(value, 5, true, blank);
        lines << number + QStringLiteral(" : ") + value + QStringLiteral(" - ") + m_barCaption[i];
    }
    const QString legend = lines.join(QLatin1Char('\n'));
    // The legend document is replaced only when its text differs.
    if (legend != m_legend) {
        m_legend = legend;
        m_txtIndex->setPlainText(legend);
    }

    m_lbCaption->setText(m_caption);
}

void ucBarDiagram::fitLegendHeight()
{
    // Stretches to 5 pixels above the widget's bottom: a height of 400 and a legend top of 260
    // give 135, and the result is never under 30.
    m_txtIndex->resize(m_txtIndex->width(), std::max(kMinLegendHeight, height() - (m_txtIndex->y() + 5)));
}

void ucBarDiagram::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the legend follows the widget's size; the chart itself keeps its own layout.
    fitLegendHeight();
}
