/*
 * Drives a ucOption list of radio buttons through its public calls and checks the child buttons
 * named "Optionlist" that it builds and lays out. The fixture shows a 200 by 150 control before
 * each test so that resizes reach it. The tests then check the default two options, the stacking
 * and colours SetDesign gives, and selection numbered from 1 and clamped into the list. They also
 * cover captions, tool tips, alignment, painting, and how Tab and the arrow keys move through the
 * list in a form.
 */
#include "controls/ucOption.h"
#include "tests/support/ShownText.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OptionTest : public ::testing::Test {
protected:
    ucOption options;

    // A hidden widget gets its resize events only when shown.
    void SetUp() override
    {
        options.resize(200, 150);
        options.show();
    }

    // Options are numbered from 1 while this list counts from 0, so buttons()[i] stands for option
    // i + 1 in these tests.
    QList<QRadioButton*> buttons() const { return options.findChildren<QRadioButton*>(QStringLiteral("Optionlist")); }
};

TEST_F(OptionTest, StartsWithTwoOptionsTheFirstMarkedAsSelectedSays)
{
    ASSERT_EQ(buttons().size(), 2);
    EXPECT_EQ(options.ListSize(), 2);
    EXPECT_EQ(options.Selected(), 1);
    EXPECT_TRUE(buttons()[0]->isChecked());
    EXPECT_FALSE(buttons()[1]->isChecked());
    for (QRadioButton* b : buttons()) {
        EXPECT_EQ(b->text(), QStringLiteral("OptionBox"));
        EXPECT_EQ(b->font().family(), QStringLiteral("DejaVu Sans Mono"));
    }
    EXPECT_EQ(options.palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_GT(options.OptionFieldHeight(), 0);
}

TEST_F(OptionTest, SetDesignStacksOptionsWithoutGaps)
{
    // Colours come with red in the low byte: 0x0000FF turns up below as QColor(255, 0, 0). The 10
    // becomes each option's left edge and takes 20 off the width of 200, leaving 180.
    options.SetDesign(3, 0, 10, QStringLiteral("Feld"), 0x0000FF, 0xFFFFFF);
    const QList<QRadioButton*> b = buttons();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(options.ListSize(), 3);
    const int h = options.OptionFieldHeight();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(b[i]->isHidden());
        EXPECT_EQ(b[i]->geometry(), QRect(10, i * h, 180, h)) << i;
        EXPECT_EQ(b[i]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(b[i]->palette().color(QPalette::Window), QColor(255, 255, 255));
    }
    // the copies take the caption of the first option; only empty captions get the stem
    EXPECT_EQ(b[2]->text(), QStringLiteral("OptionBox"));
    options.SetCaption(3, QString());
    // With its caption emptied, option 3 gets the stem plus its number once setStyle runs: "Feld"
    // and 3 give "Feld3".
    options.setStyle(3, 0, 10, QStringLiteral("Feld"));
    EXPECT_EQ(options.GetCaption(3), QStringLiteral("Feld3"));

    // a smaller list keeps the third option, still laid out
    options.resize(300, 150);
    // Shrinking to two options leaves the third button visible and laid out; with margin 0 at
    // width 300 it spans the full width at y = 2h.
    options.SetDesign(2, 0, 0, QStringLiteral("Feld"), 0, 0xFFFFFF);
    ASSERT_EQ(buttons().size(), 3);
    EXPECT_EQ(options.ListSize(), 2);
    EXPECT_FALSE(b[2]->isHidden());
    EXPECT_EQ(b[2]->geometry(), QRect(0, 2 * h, 300, h));
}

TEST_F(OptionTest, SelectedFollowsWritesAndClicks)
{
    options.SetDesign(3, 0, 0, QStringLiteral("Feld"), 0, 0xFFFFFF);
    options.setSelected(2);
    EXPECT_TRUE(buttons()[1]->isChecked());
    options.setSelected(2);
    EXPECT_EQ(options.Selected(), 2);
    // Clicking 5 pixels in at mid height hits the button itself, and the click alone moves
    // Selected to option 3 and unchecks the second button.
    QTest::mouseClick(buttons()[2], Qt::LeftButton, {}, QPoint(5, buttons()[2]->height() / 2));
    EXPECT_EQ(options.Selected(), 3);
    EXPECT_FALSE(buttons()[1]->isChecked());
    QTest::mouseClick(buttons()[0], Qt::LeftButton, {}, QPoint(5, buttons()[0]->height() / 2));
    EXPECT_EQ(options.Selected(), 1);
}

TEST_F(OptionTest, NumbersOutsideTheListTakeTheNearestOption)
{
    options.SetDesign(3, 0, 0, QStringLiteral("Feld"), 0, 0xFFFFFF);
    // 0 is clamped up to option 1 and 9 down to option 3. Captions and tool tips clamp their index
    // the same way, so 12 and 40 reach option 3 and -1 reads option 1.
    options.setSelected(0);
    EXPECT_EQ(options.Selected(), 1);
    EXPECT_TRUE(buttons()[0]->isChecked());
    options.setSelected(9);
    EXPECT_EQ(options.Selected(), 3);
    EXPECT_TRUE(buttons()[2]->isChecked());
    options.SetCaption(12, QStringLiteral("Letzte"));
    EXPECT_EQ(options.GetCaption(3), QStringLiteral("Letzte"));
    EXPECT_EQ(options.GetCaption(-1), options.GetCaption(1));
    options.setTooltip(40, QStringLiteral("tip"));
    EXPECT_EQ(shownText(buttons()[2]->toolTip()), QStringLiteral("tip"));
}

TEST_F(OptionTest, CaptionsAndTooltips)
{
    options.SetCaption(1, QStringLiteral("Titel"));
    EXPECT_EQ(options.GetCaption(1), QStringLiteral("Titel"));
    EXPECT_EQ(buttons()[0]->text(), QStringLiteral("Titel"));
    options.setTooltip(2, QStringLiteral("Genre"));
    EXPECT_EQ(shownText(buttons()[1]->toolTip()), QStringLiteral("Genre"));
    options.resize(250, 150);
    EXPECT_EQ(buttons()[1]->toolTip(), QString());
}

TEST_F(OptionTest, AlignmentPutsTheButtonRight)
{
    options.setAlignment(1);
    for (QRadioButton* b : buttons())
        EXPECT_EQ(b->layoutDirection(), Qt::RightToLeft);
    // An unknown value such as 7 is kept and reported back and still puts the buttons right to
    // left; the following SetDesign sets them left to right again.
    options.setAlignment(7);
    EXPECT_EQ(options.Alignment(), 7);
    EXPECT_EQ(buttons()[0]->layoutDirection(), Qt::RightToLeft);
    options.SetDesign(3, 0, 0, QStringLiteral("Feld"), 0, 0xFFFFFF);
    for (QRadioButton* b : buttons())
        EXPECT_EQ(b->layoutDirection(), Qt::LeftToRight);
}

} // namespace

namespace {

TEST_F(OptionTest, OptionsArePaintedInTheDesignColours)
{
    // The background 0x30201C reads back as the pixel (0x1C, 0x20, 0x30), the same low-byte-red
    // order, and 0xE8E8E8 lands in the button's foreground role.
    options.SetDesign(3, 1, 10, QStringLiteral("Feld"), 0xE8E8E8, 0x30201C);
    const QImage shot = options.grab().toImage();
    const QRadioButton* first = buttons().first();
    // A point of the option's own area, left of its caption.
    const QPoint inside = first->geometry().topLeft() + QPoint(2, first->height() / 2);
    EXPECT_EQ(shot.pixelColor(inside), QColor(0x1C, 0x20, 0x30));
    EXPECT_EQ(first->palette().color(first->foregroundRole()), QColor(0xE8, 0xE8, 0xE8));
}

// In a form, Tab enters the list at its chosen option, whether the user or
// the program chose it, and the list takes one step; the arrows choose.
// Options made after the list stand in its place in the tab order.
TEST(OptionKeys, TabEntersTheListAtItsChosenOption)
{
    QWidget form;
    auto* before = new QLineEdit(&form);
    auto* list = new ucOption(&form);
    auto* after = new QLineEdit(&form);
    list->setGeometry(0, 30, 200, 120);
    after->move(0, 160);
    list->SetDesign(5, 0, 5, QStringLiteral("Ort"), 0, 0xFFFFFF); // three options made now
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Keys go to the window rather than to a widget, so Qt's own focus chain picks the next
    // control as it would for a user.
    const auto key = [&form](Qt::KeyboardModifiers mods = {}) { QTest::keyClick(form.windowHandle(), Qt::Key_Tab, mods); };
    const auto at = [] { return QApplication::focusWidget(); };

    // Not had the keyboard yet: Shift+Tab from below stops at the chosen option only.
    after->setFocus();
    // Option 1 is chosen at the start, so only option(0) takes focus, and one more Shift+Tab
    // leaves the list for the edit above.
    key(Qt::ShiftModifier);
    EXPECT_EQ(at(), list->option(0));
    key(Qt::ShiftModifier);
    EXPECT_EQ(at(), before);

    // Choosing option 4 from code moves the entry point, so Tab from the upper edit lands on
    // option(3) and the next Tab leaves the list.
    list->setSelected(4);
    key();
    EXPECT_EQ(at(), list->option(3));
    key();
    EXPECT_EQ(at(), after);

    key(Qt::ShiftModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(list->Selected(), 5);
    EXPECT_EQ(at(), list->option(4));
    key();
    EXPECT_EQ(at(), after);
    key(Qt::ShiftModifier);
    EXPECT_EQ(at(), list->option(4));
}

} // namespace
