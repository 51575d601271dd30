/*
 * Keeps a growing column of radio buttons that share one parent, so Qt lets only one be checked at
 * a time, and records the choice as a 1-based number. The constructor makes the first option, and
 * setStyle adds the rest and stacks every option in rows as high as the first one. resizeEvent
 * runs setStyle and setColors again with the stored values. The numbered accessors clamp through
 * indexOf, so they depend on the first option always existing; nothing here removes it.
 */
#include "controls/ucOption.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "controls/PlainText.h"

#include <QRadioButton>
#include <algorithm>

ucOption::ucOption(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ucOption"));
    setAutoFillBackground(true);
    auto* first = new QRadioButton(QStringLiteral("OptionBox"), this);
    first->setObjectName(QStringLiteral("Optionlist"));
    first->setProperty("index", 0);
    first->setFont(FontHelper::labelFont());
    first->setAutoFillBackground(true);
    first->resize(100, first->sizeHint().height());
    // Selected() answers 1 until the user chooses: the list shows it so.
    first->setChecked(true);
    m_options << first;
    // Each option's click handler stores its own 1-based number; Qt unchecks the previously chosen
    // option on its own.
    connect(first, &QRadioButton::clicked, this, [this] { m_selected = 1; });
    setStyle(2, 0, 0, QStringLiteral("Caption"));
    setColors(0, 65280);
}

QRadioButton* ucOption::option(int index) const
{
    // Unlike the numbered calls, this does not clamp: an index outside the list gives nullptr.
    return index >= 0 && index < m_options.size() ? m_options[index] : nullptr;
}

int ucOption::indexOf(std::int16_t number) const
{
    // With 3 options, number 0 gives index 0, number 2 gives 1 and number 9 gives 2.
    return std::clamp(static_cast<int>(number), 1, static_cast<int>(m_options.size())) - 1;
}

std::int16_t ucOption::OptionFieldHeight() const { return static_cast<std::int16_t>(m_options[0]->height()); }

void ucOption::setSelected(std::int16_t number)
{
    const int i = indexOf(number);
    // The stored number is the clamped one, so with 3 options setSelected(7) leaves Selected() at
    // 3.
    m_selected = static_cast<std::int16_t>(i + 1);
    m_options[i]->setChecked(true);
    keepTabStopOnChosen();
}

void ucOption::keepTabStopOnChosen()
{
    // Qt makes an option the list's one tab stop once it has the focus; until
    // then, or after a choice made by the program, Tab would stop at every
    // option, or at one that is not chosen.
    for (QRadioButton* o : m_options) {
        const int policy = o->focusPolicy();
        // Only the TabFocus bit changes; the other bits, such as ClickFocus, stay as they were.
        o->setFocusPolicy(static_cast<Qt::FocusPolicy>(o->isChecked() ? policy | Qt::TabFocus
                                                                        : policy & ~Qt::TabFocus));
    }
}

void ucOption::setAlignment(std::uint8_t alignment)
{
    m_alignment = alignment;
    // Larger values are kept, but the buttons keep their current direction.
    if (alignment > 1)
        return;
    for (QRadioButton* o : m_options)
        o->setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

void ucOption::setFontcolor(Color color) { setColors(color, m_backColor); }
void ucOption::setBackColor(Color color) { setColors(m_fontcolor, color); }

void ucOption::SetCaption(std::int16_t number, const QString& caption) { m_options[indexOf(number)]->setText(caption); }

QString ucOption::GetCaption(std::int16_t number) const { return m_options[indexOf(number)]->text(); }

void ucOption::setTooltip(std::int16_t number, const QString& text)
{
    m_options[indexOf(number)]->setToolTip(PlainText::toolTip(text));
}

void ucOption::setColors(Color fontcolor, Color backColor)
{
    m_fontcolor = fontcolor;
    m_backColor = backColor;
    ColorHelper::setColorRole(this, QPalette::Window, backColor);
    // Buttons fill their background from the Button role and may draw their
    // text with ButtonText, so both pairs of roles are set.
    for (QRadioButton* o : m_options)
        ColorHelper::setButtonColors(o, fontcolor, backColor);
}

void ucOption::setStyle(std::int16_t size, std::uint8_t alignment, std::int16_t left, const QString& caption)
{
    // A negative size is taken as 0, which adds no options and keeps the existing ones.
    m_listSize = std::max<std::int16_t>(0, size);
    m_alignment = alignment;
    m_left = left;
    m_captionStem = caption;
    QRadioButton* first = m_options[0];
    // Counting starts at the existing options, so a size at or below the count creates nothing.
    for (int i = static_cast<int>(m_options.size()); i < m_listSize; ++i) {
        // A new option copies the first option's caption, so the stem below only names options
        // whose caption is empty.
        auto* o = new QRadioButton(first->text(), this);
        o->setObjectName(QStringLiteral("Optionlist"));
        o->setProperty("index", i);
        o->setFont(first->font());
        o->setPalette(first->palette());
        o->setAutoFillBackground(true);
        o->setLayoutDirection(first->layoutDirection());
        o->resize(first->size());
        // i is captured by value, so each option reports its own number.
        connect(o, &QRadioButton::clicked, this, [this, i] { m_selected = static_cast<std::int16_t>(i + 1); });
        // Made late it would come last in the window; it follows the option above it.
        QWidget::setTabOrder(m_options.last(), o);
        m_options << o;
        o->show();
    }
    keepTabStopOnChosen();
    const int height = first->height();
    // A width of 200 with left 10 makes each option 180 wide, starting at x 10.
    const int width = std::max(0, this->width() - 2 * left);
    for (int i = 0; i < m_options.size(); ++i) {
        QRadioButton* o = m_options[i];
        o->setGeometry(left, i * height, width, height);
        if (o->text().isEmpty())
            o->setText(caption + QString::number(i + 1));
        o->setToolTip(QString());
    }
    setAlignment(m_alignment);
}

void ucOption::SetDesign(std::int16_t size, std::uint8_t alignment, std::int16_t left, const QString& caption,
                         Color fontcolor, Color backColor)
{
    setStyle(size, alignment, left, caption);
    setColors(fontcolor, backColor);
}

void ucOption::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Options are only created on growth, so this call just fits the widths to the new size and
    // paints the options again.
    setStyle(m_listSize, m_alignment, m_left, m_captionStem);
    setColors(m_fontcolor, m_backColor);
}
