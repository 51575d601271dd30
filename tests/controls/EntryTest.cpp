/*
 * Checks ucEntry, a row of a label and one input box whose style picks the box and the buttons
 * beside it. Style 1, and any unknown style, shows a text box; style 2 an editable combo with
 * remove and add buttons; style 3 a text box with a file button, and style 4 adds a preview
 * button. The fixture shows one entry inside a temporary program folder and states every geometry
 * through the text box height h(), so the numbers follow the font in use. Further tests cover
 * writing, typing, pasting and limiting values, the combo list, the numeric check, SetDesign, the
 * file dialog, and parts made late keeping their tab order and state.
 */
#include "controls/ucEntry.h"
#include "controls/FontHelper.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ShownText.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EntryTest : public ::testing::Test {
protected:
    // Declared before the entry, so the folder exists when the entry takes its default dialog
    // folder from it.
    TempProgramFolder folder;
    ucEntry entry;

    // A hidden widget gets its resize events only when shown.
    void SetUp() override { entry.show(); }

    // Parts are found by object name; a part not made yet gives nullptr.
    QLabel* label() const { return entry.findChild<QLabel*>(QStringLiteral("label")); }
    QLineEdit* text() const { return entry.findChild<QLineEdit*>(QStringLiteral("text")); }
    QComboBox* combo() const { return entry.findChild<QComboBox*>(QStringLiteral("combo")); }
    QPushButton* button(const char* name) const { return entry.findChild<QPushButton*>(QLatin1String(name)); }
    // Parts a style does not show may not be made yet.
    static bool hidden(const QWidget* w) { return !w || w->isHidden(); }
    // Every box and button in the layout checks is as high as the text box; boxTop centres such a
    // box, e.g. 30 high with h 22 gives 15 - 11 = 4.
    int h() const { return text()->height(); }
    int boxTop() const { return entry.height() / 2 - h() / 2; }

    // A 30-high entry of the given width with the caption Titel, a label 100 wide and a margin of
    // 5; the colour arguments match for every design.
    void design(std::uint8_t style, int width, bool buttons = true)
    {
        entry.resize(width, 30);
        entry.SetDesign(QStringLiteral("Titel"), style, 100, 5, 0, 0xFFFFFF, 0, 0xFFFFFF, buttons);
    }
};

TEST_F(EntryTest, StartsWithItsDefaults)
{
    // The state before any SetDesign: a text box only, no combo box or button made yet.
    EXPECT_EQ(entry.objectName(), QStringLiteral("ucEntry"));
    EXPECT_EQ(entry.Caption(), QStringLiteral("EintragBox"));
    EXPECT_EQ(label()->text(), QStringLiteral("EintragBox:"));
    EXPECT_EQ(entry.Style(), 1);
    EXPECT_EQ(entry.value(), QString());
    EXPECT_FALSE(entry.ChangedEntry());
    EXPECT_EQ(entry.DialogFolder(), folder.path());
    EXPECT_EQ(entry.DialogFilter(), QStringLiteral("Grafiken (*.jpg,*.gif,*.bmp) | *.bmp;*.gif;*.jpg"));
    // 16711680 is 0xFF0000, and the window colour it gives is blue (0, 0, 255).
    EXPECT_EQ(entry.backColor(), 16711680);
    EXPECT_EQ(entry.palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_FALSE(text()->isHidden());
    EXPECT_EQ(combo(), nullptr);
    for (const char* name : {"btAdd", "btRemove", "btFile", "btPreview"})
        EXPECT_EQ(button(name), nullptr) << name;
    EXPECT_EQ(label()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(label()->font().bold());
    // Style 3 makes the file button, so its font can be checked.
    entry.setStyle(3);
    EXPECT_EQ(button("btFile")->font().family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(EntryTest, StyleOneFillsTheRowBesideTheLabel)
{
    design(1, 400);
    // The label sits at the margin, 100 wide, centred on half the 30-pixel height.
    EXPECT_EQ(label()->geometry(), QRect(5, 15 - label()->height() / 2, 100, label()->height()));
    // The text box starts at margin + label width = 105 and spans 400 - 105 - 5 = 290.
    EXPECT_EQ(text()->geometry(), QRect(105, boxTop(), 290, h()));
    EXPECT_TRUE(hidden(combo()));
    EXPECT_TRUE(hidden(button("btFile")));

    entry.resize(500, 40);
    // A resize lays the box out again: 500 - 110 = 390.
    EXPECT_EQ(text()->geometry(), QRect(105, 20 - h() / 2, 390, h()));
    // 120 - 110 = 10 is not above 50: the width stays
    entry.resize(120, 40);
    EXPECT_EQ(text()->width(), 390);
    // 161 - 110 = 51 is
    entry.resize(161, 40);
    EXPECT_EQ(text()->width(), 51);
    // 160 - 110 = 50 is again not above 50, so the last width, 51, stays.
    entry.resize(160, 40);
    EXPECT_EQ(text()->width(), 51);
}

TEST_F(EntryTest, UnknownStyleIsLaidOutAsStyleOne)
{
    design(7, 400);
    // The style number is kept as given, while the layout is that of style 1.
    EXPECT_EQ(entry.Style(), 7);
    EXPECT_EQ(text()->geometry(), QRect(105, boxTop(), 290, h()));
    EXPECT_TRUE(hidden(combo()));
}

// The row's height is worked out without a combo box: it must be the one an
// editable combo box in the label font takes, in the text box style as well.
TEST_F(EntryTest, BoxesTakeTheHeightOfAnEditableComboBox)
{
    // An editable combo box in the label font gives the height the entry must match.
    QComboBox real;
    real.setFont(FontHelper::labelFont());
    real.setEditable(true);
    real.lineEdit()->setFont(FontHelper::labelFont());
    const int expected = real.sizeHint().height();
    design(1, 400);
    EXPECT_EQ(text()->height(), expected);
    design(2, 400);
    EXPECT_EQ(combo()->height(), expected);
    // The buttons are square, as wide as the boxes are high.
    EXPECT_EQ(button("btAdd")->size(), QSize(expected, expected));
}

TEST_F(EntryTest, StyleTwoPutsSquareButtonsRightOfTheCombo)
{
    design(2, 400);
    EXPECT_TRUE(text()->isHidden());
    EXPECT_FALSE(combo()->isHidden());
    EXPECT_FALSE(button("btAdd")->isHidden());
    EXPECT_FALSE(button("btRemove")->isHidden());
    // The combo gets what is left after the label, two buttons and four gaps of 5: 400 - (2h + 100
    // + 20).
    EXPECT_EQ(combo()->geometry(), QRect(105, boxTop(), 400 - (2 * h() + 100 + 20), h()));
    // From the right: margin 5, the add button, a gap of 5, then the remove button.
    EXPECT_EQ(button("btRemove")->geometry(), QRect(400 - h() - 5 - h() - 5, boxTop(), h(), h()));
    EXPECT_EQ(button("btAdd")->geometry(), QRect(400 - h() - 5, boxTop(), h(), h()));
}

TEST_F(EntryTest, HiddenButtonsKeepTheirRoom)
{
    // With buttons off they are hidden, but the combo keeps the width it has with them shown.
    design(2, 400, false);
    EXPECT_TRUE(button("btAdd")->isHidden());
    EXPECT_TRUE(button("btRemove")->isHidden());
    EXPECT_EQ(combo()->width(), 400 - (2 * h() + 100 + 20));
    // the property shows them at once, whatever the style
    entry.setStyle(1);
    entry.setButtonVisible(true);
    EXPECT_FALSE(button("btAdd")->isHidden());
}

TEST_F(EntryTest, StyleThreeAndFourMakeRoomForTheirButtons)
{
    design(3, 400);
    // The file button takes h plus a gap of 5 from the style 1 width of 290.
    EXPECT_EQ(text()->geometry(), QRect(105, boxTop(), 290 - (5 + h()), h()));
    EXPECT_EQ(button("btFile")->geometry(), QRect(400 - h() - 5, boxTop(), h(), h()));
    EXPECT_TRUE(hidden(button("btPreview")));

    entry.setStyle(4);
    EXPECT_FALSE(button("btPreview")->isHidden());
    EXPECT_EQ(button("btPreview")->geometry(), QRect(400 - h() - 5 - h() - 5, boxTop(), h(), h()));
    // Two buttons: 20 for the four gaps, 100 for the label, 2h for the buttons.
    EXPECT_EQ(text()->width(), 400 - (20 + 100 + 2 * h()));

    // Back at style 1 both buttons are hidden rather than left standing.
    entry.setStyle(1);
    EXPECT_TRUE(button("btPreview")->isHidden());
    EXPECT_TRUE(button("btFile")->isHidden());
}

TEST_F(EntryTest, NarrowStyleThreeNeverGetsANegativeWidth)
{
    // At 120 wide the box would get 120 - 110 - (5 + h), below zero, so it is held at 0; widths up
    // to 149 leave less than 50, so it stays there.
    design(3, 120);
    for (int w = 121; w < 150; ++w)
        entry.resize(w, 30);
    EXPECT_EQ(text()->width(), 0);
    // A negative label width gives a label 0 wide.
    entry.SetDesign(QStringLiteral("x"), 1, -40, 5, 0, 0, 0, 0);
    EXPECT_EQ(label()->width(), 0);
}

TEST_F(EntryTest, WritingValueFillsBothBoxesAndMarksAChange)
{
    entry.setValue(QStringLiteral("Alien"));
    EXPECT_EQ(entry.value(), QStringLiteral("Alien"));
    EXPECT_EQ(text()->text(), QStringLiteral("Alien"));
    // Writing a new value counts as a change.
    EXPECT_TRUE(entry.ChangedEntry());
    entry.setStyle(2);
    // Switching to style 2 makes the combo box, which takes the current value.
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Alien"));
    entry.setStyle(1);

    entry.setChangedEntry(false);
    // Writing the same value again is not a change.
    entry.setValue(QStringLiteral("Alien"));
    EXPECT_FALSE(entry.ChangedEntry());

    // setValue left the cursor at the end, so the typed letter is appended.
    QTest::keyClicks(text(), QStringLiteral("s"));
    EXPECT_EQ(entry.value(), QStringLiteral("Aliens"));
    EXPECT_TRUE(entry.ChangedEntry());
}

TEST_F(EntryTest, TypingInTheComboSetsTheValue)
{
    design(2, 400);
    QTest::keyClicks(combo()->lineEdit(), QStringLiteral("Ford"));
    EXPECT_EQ(entry.value(), QStringLiteral("Ford"));
    EXPECT_TRUE(entry.ChangedEntry());
    // Enter does not put the typed text into the list
    QTest::keyClick(combo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(entry.ComboCount(), 0);
    EXPECT_EQ(entry.value(), QStringLiteral("Ford"));
}

TEST_F(EntryTest, LeavingTheComboCountsAsAChange)
{
    design(2, 400);
    entry.setValue(QStringLiteral("Ford"));
    entry.setChangedEntry(false);
    // Focus only moves inside an active window; leaving the combo marks a change even though the
    // value stayed the same.
    QApplication::setActiveWindow(&entry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&entry));
    combo()->setFocus();
    button("btAdd")->setFocus();
    EXPECT_TRUE(entry.ChangedEntry());
    EXPECT_EQ(entry.value(), QStringLiteral("Ford"));
}

TEST_F(EntryTest, MaxCharactersLimitsTypingAndCutsWrittenValues)
{
    entry.setMaxCharacters(5);
    entry.setValue(QStringLiteral("Casablanca"));
    // A written value is cut to the limit: Casablanca keeps its first five characters.
    EXPECT_EQ(entry.value(), QStringLiteral("Casab"));
    EXPECT_EQ(text()->text(), QStringLiteral("Casab"));
    entry.setStyle(2);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Casab"));
    entry.setStyle(1);

    // Typing at the limit is refused; after one backspace only the first typed character fits.
    QTest::keyClicks(text(), QStringLiteral("xyz"));
    EXPECT_EQ(entry.value(), QStringLiteral("Casab"));
    QTest::keyClick(text(), Qt::Key_Backspace);
    QTest::keyClicks(text(), QStringLiteral("xyz"));
    EXPECT_EQ(entry.value(), QStringLiteral("Casax"));

    // a lower limit keeps the text there; it only stops further typing
    entry.setMaxCharacters(3);
    EXPECT_EQ(entry.value(), QStringLiteral("Casax"));
    QTest::keyClicks(text(), QStringLiteral("q"));
    EXPECT_EQ(entry.value(), QStringLiteral("Casax"));
    QTest::keyClick(text(), Qt::Key_Backspace);
    EXPECT_EQ(entry.value(), QStringLiteral("Casa"));

    // 0 means no limit, and a negative limit is taken as 0
    entry.setMaxCharacters(-4);
    EXPECT_EQ(entry.MaxCharacters(), 0);
    QTest::keyClicks(text(), QStringLiteral("blanca"));
    EXPECT_EQ(entry.value(), QStringLiteral("Casablanca"));
}

TEST_F(EntryTest, MaxCharactersCutsTheComboText)
{
    design(2, 400);
    entry.setMaxCharacters(4);
    QTest::keyClicks(combo()->lineEdit(), QStringLiteral("Kubrick"));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("Kubr"));
    EXPECT_EQ(entry.value(), QStringLiteral("Kubr"));
}

// A line break or another control character pasted into either box becomes
// a blank at once, as the list file's writer would make it; the cursor stays
// behind the pasted text, and the typing limit counts the text so made.
TEST_F(EntryTest, WhatWouldBreakTheLineIsPastedAsABlank)
{
    struct Case {
        std::uint8_t style;
        std::int16_t limit;
        QString pasted;
        QString value;
    };
    // Each case starts from abcd with the cursor after ab. CR LF becomes one blank, so with limit
    // 7 x CR LF y LF becomes "x y " and only "x y" fits beside the four letters.
    const Case cases[] = {
        {1, 0, QStringLiteral("Zzz Paste\nTest"), QStringLiteral("abZzz Paste Testcd")},
        {2, 0, QStringLiteral("Zzz Paste\nTest"), QStringLiteral("abZzz Paste Testcd")},
        {1, 0, QStringLiteral("x\r\ny\tz\u2028"), QStringLiteral("abx y z cd")},
        {2, 0, QStringLiteral("\u2029x\u0007"), QStringLiteral("ab x cd")},
        {1, 7, QStringLiteral("x\r\ny\n"), QStringLiteral("abx ycd")},
    };
    for (const Case& c : cases) {
        design(c.style, 400);
        entry.setMaxCharacters(c.limit);
        entry.setValue(QStringLiteral("abcd"));
        QLineEdit* box = c.style == 2 ? combo()->lineEdit() : text();
        QStringList changes;
        // textChanged is recorded to prove there is one change carrying the final text and none
        // carrying the raw break.
        const auto spy = QObject::connect(box, &QLineEdit::textChanged, [&](const QString& t) { changes << t; });
        box->setCursorPosition(2);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QObject::disconnect(spy);
        EXPECT_EQ(entry.value(), c.value) << c.pasted.toStdString();
        EXPECT_EQ(changes, QStringList{c.value}) << c.pasted.toStdString();
        // The cursor ends right after the pasted text: the value's length minus the two letters cd
        // behind it.
        EXPECT_EQ(box->cursorPosition(), c.value.size() - 2) << c.pasted.toStdString();
    }
}

// Text the program writes (a search result, a stored title, a chosen file)
// keeps to the same rule as typed text, so memory holds what the file will.
TEST_F(EntryTest, WhatWouldBreakTheLineIsWrittenAsABlank)
{
    struct Case {
        std::uint8_t style;
        std::int16_t limit;
        QString written;
        QString value;
    };
    // The trailing CR LF in the second case becomes a single blank; with limit 5, ab CR LF cdef
    // becomes "ab cdef" and is then cut to "ab cd".
    const Case cases[] = {
        {1, 0, QStringLiteral("Ridley\u2028Scott"), QStringLiteral("Ridley Scott")},
        {2, 0, QStringLiteral("Ridley\u2029Scott\r\n"), QStringLiteral("Ridley Scott ")},
        {1, 0, QStringLiteral("a\tb\u0085c\nd"), QStringLiteral("a b c d")},
        // The limit counts the characters that are kept.
        {2, 5, QStringLiteral("ab\r\ncdef"), QStringLiteral("ab cd")},
        {1, 0, QStringLiteral("plain"), QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        design(c.style, 400);
        entry.setMaxCharacters(c.limit);
        entry.setValue(c.written);
        EXPECT_EQ(entry.value(), c.value);
        EXPECT_EQ(text()->text(), c.value);
        // Until a style 2 case has made the combo box, this check has nothing of its own to
        // compare.
        EXPECT_EQ(combo() ? combo()->currentText() : c.value, c.value);
    }
    // Also into a combo box that is made only later.
    ucEntry late;
    late.setValue(QStringLiteral("x\u2028y"));
    EXPECT_EQ(late.value(), QStringLiteral("x y"));
    late.setStyle(2);
    EXPECT_EQ(late.findChild<QComboBox*>(QStringLiteral("combo"))->currentText(), QStringLiteral("x y"));

    design(3, 400);
    ScriptedFileDialogs dialogs;
    // A chosen file name with a line break is cleaned the same way.
    dialogs.expectOpen(QStringLiteral("/films/two\nlines.jpg"));
    QTest::mouseClick(button("btFile"), Qt::LeftButton);
    EXPECT_EQ(entry.value(), QStringLiteral("/films/two lines.jpg"));
}

// A name list may hold far more names than a 16-bit count reaches.
TEST_F(EntryTest, EveryComboItemIsReadBackHoweverMany)
{
    design(2, 400);
    QStringList names;
    // 40000 is beyond 32767, the largest 16-bit signed count.
    for (int i = 0; i < 40000; ++i)
        names << QStringLiteral("Name %1").arg(i);
    entry.AddComboEntries(names);
    EXPECT_EQ(entry.ComboEntries(), names);
    entry.ClearCombo();
    EXPECT_EQ(entry.ComboEntries(), QStringList());
    EXPECT_EQ(ucEntry().ComboEntries(), QStringList()); // no combo box made yet
}

TEST_F(EntryTest, ComboListOperations)
{
    entry.setValue(QStringLiteral("typed"));
    // With true a name already present in any case is not added: drama after Drama adds nothing.
    entry.AddComboEntry(QStringLiteral("Drama"), true);
    entry.AddComboEntry(QStringLiteral("drama"), true);
    EXPECT_EQ(entry.ComboCount(), 1);
    entry.AddComboEntry(QStringLiteral("drama"), false);
    entry.AddComboEntry(QString(), false);
    // An empty name is not added, even with false.
    EXPECT_EQ(entry.ComboCount(), 2);
    // adding never touches the edit text, not even the first item
    EXPECT_EQ(combo()->currentText(), QStringLiteral("typed"));
    EXPECT_EQ(entry.value(), QStringLiteral("typed"));

    // Removal matches case exactly: DRAMA removes nothing, drama removes its own entry.
    entry.RemoveComboEntry(QStringLiteral("DRAMA"));
    EXPECT_EQ(entry.ComboCount(), 2);
    entry.RemoveComboEntry(QStringLiteral("drama"));
    EXPECT_EQ(entry.ComboCount(), 1);
    EXPECT_EQ(entry.GetComboEntry(0), QStringLiteral("Drama"));
    // Indexes outside the list give an empty string.
    EXPECT_EQ(entry.GetComboEntry(1), QString());
    EXPECT_EQ(entry.GetComboEntry(-1), QString());

    entry.ClearCombo();
    EXPECT_EQ(entry.ComboCount(), 0);
    // Clearing the list keeps the edit text.
    EXPECT_EQ(combo()->currentText(), QStringLiteral("typed"));
}

// Filling a list in one step gives what adding entry by entry gives.
TEST_F(EntryTest, ComboFilledInOneStepAsEntryByEntry)
{
    // Three of the four names stay in both ways: the empty one is dropped, and drama is kept
    // beside Drama.
    const QStringList names = {QStringLiteral("Drama"), QString(), QStringLiteral("drama"), QStringLiteral("Western")};
    // Run once with an empty edit text and once with a typed one, which neither way may replace or
    // mark as changed.
    for (const bool typed : {false, true}) {
        ucEntry one;
        ucEntry each;
        for (ucEntry* e : {&one, &each}) {
            e->SetDesign(QStringLiteral("Genre"), 2, 100, 5, 0, 0xFFFFFF, 0, 0xFFFFFF, true);
            if (typed)
                e->setValue(QStringLiteral("Komödie"));
            e->setChangedEntry(false);
        }
        one.AddComboEntries(names);
        for (const QString& name : names)
            each.AddComboEntry(name);
        ASSERT_EQ(one.ComboCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(one.GetComboEntry(static_cast<std::int16_t>(i)), each.GetComboEntry(static_cast<std::int16_t>(i)));
        auto* box = one.findChild<QComboBox*>(QStringLiteral("combo"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentText(), each.findChild<QComboBox*>(QStringLiteral("combo"))->currentText());
        EXPECT_EQ(one.value(), typed ? QStringLiteral("Komödie") : QString());
        EXPECT_FALSE(one.ChangedEntry());
    }
}

TEST_F(EntryTest, AddAndRemoveButtonsUseTheComboText)
{
    design(2, 400);
    entry.AddComboEntry(QStringLiteral("Western"));
    // The add button skips text already listed in any case, so western beside Western adds
    // nothing.
    entry.setValue(QStringLiteral("western"));
    QTest::mouseClick(button("btAdd"), Qt::LeftButton);
    EXPECT_EQ(entry.ComboCount(), 1);
    entry.setValue(QStringLiteral("Komödie"));
    QTest::mouseClick(button("btAdd"), Qt::LeftButton);
    EXPECT_EQ(entry.ComboCount(), 2);
    EXPECT_EQ(entry.GetComboEntry(1), QStringLiteral("Komödie"));
    // The remove button takes out the entry matching the edit text.
    entry.setValue(QStringLiteral("Western"));
    QTest::mouseClick(button("btRemove"), Qt::LeftButton);
    EXPECT_EQ(entry.ComboCount(), 1);
    EXPECT_EQ(entry.GetComboEntry(0), QStringLiteral("Komödie"));
}

TEST_F(EntryTest, NumericCheckCountsTheWholePart)
{
    struct Case {
        const char* value;
        bool inside;
    };
    // Only the whole part is compared with the range: 5.9 is 5 and inside, 0.9 is 0 and outside.
    // Blanks around it are allowed, an exponent counts (4e0 is 4, 6e-1 has whole part 0), and a
    // comma is not read as a decimal point.
    const Case cases[] = {{"1", true},   {"3", true},    {"5", true},     {"", false},    {"drei", false},
                          {"0", false},  {"6", false},   {"5.9", true},   {"0.9", false}, {" 4 ", true},
                          {"-0.5", false}, {"4e0", true}, {"1,5", false},  {"6e-1", false}};
    for (const Case& c : cases) {
        entry.setValue(QString::fromUtf8(c.value));
        EXPECT_EQ(entry.IsValueNumericBetween(1, 5), c.inside) << '"' << c.value << '"';
    }
    entry.setValue(QStringLiteral("-0.5"));
    // The same value passes once the range includes its whole part, 0.
    EXPECT_TRUE(entry.IsValueNumericBetween(-1, 0));
}

TEST_F(EntryTest, SetDesignKeepsValueAndChangeFlag)
{
    entry.setValue(QStringLiteral("Heat"));
    entry.setChangedEntry(false);
    entry.setToolTipText(QStringLiteral("hint"));
    // The tenth argument sets the typing limit; a new design clears the tooltip but keeps the
    // value and the change flag.
    entry.SetDesign(QStringLiteral("Regie"), 1, 80, 3, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, true, 2);
    EXPECT_EQ(label()->text(), QStringLiteral("Regie:"));
    EXPECT_EQ(entry.ToolTipText(), QString());
    EXPECT_EQ(text()->toolTip(), QString());
    EXPECT_EQ(entry.value(), QStringLiteral("Heat"));
    EXPECT_FALSE(entry.ChangedEntry());
    EXPECT_EQ(entry.MaxCharacters(), 2);
    EXPECT_EQ(entry.Labelwidth(), 80);
    EXPECT_EQ(entry.Margin(), 3);
    EXPECT_EQ(label()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(entry.palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(text()->palette().color(QPalette::Text), QColor(0, 0, 255));
    entry.setStyle(2); // the combo box made now takes the design already set
    EXPECT_EQ(combo()->palette().color(QPalette::Base), QColor(128, 128, 128));
}

TEST_F(EntryTest, FileButtonWritesTheChosenPath)
{
    design(3, 400);
    entry.setDialogFolder(folder.file(QStringLiteral("cover")));
    // Folder and filter reach the dialog as set, and the dialog has its own title.
    entry.setDialogFilter(ucEntry::kVideoFilter);
    ScriptedFileDialogs dialogs;
    dialogs.expectOpen(folder.file(QStringLiteral("cover/a.jpg")));
    QTest::mouseClick(button("btFile"), Qt::LeftButton);
    EXPECT_EQ(entry.value(), folder.file(QStringLiteral("cover/a.jpg")));
    EXPECT_EQ(text()->text(), entry.value());
    ASSERT_EQ(dialogs.titles.size(), 1);
    EXPECT_EQ(dialogs.titles[0], QStringLiteral("Titel einfügen"));
    EXPECT_EQ(dialogs.filters[0], QStringLiteral("Videos (*.swf,*.avi,*.mpg,*.wmv) | *.swf;*.avi;*.mpg;*.wmv"));
    EXPECT_EQ(dialogs.folders[0], folder.file(QStringLiteral("cover")));
}

TEST_F(EntryTest, FileDialogPathIsNotCutByTheTypingLimit)
{
    design(3, 400);
    // A limit of 4 does not cut a path chosen in the dialog.
    entry.setMaxCharacters(4);
    ScriptedFileDialogs dialogs;
    dialogs.expectOpen(QStringLiteral("/films/cover/long.jpg"));
    QTest::mouseClick(button("btFile"), Qt::LeftButton);
    EXPECT_EQ(entry.value(), QStringLiteral("/films/cover/long.jpg"));
}

TEST_F(EntryTest, CancelledFileDialogKeepsTheEntry)
{
    design(4, 400);
    entry.setValue(QStringLiteral("cover/"));
    entry.setChangedEntry(false);
    ScriptedFileDialogs dialogs;
    // A cancelled dialog leaves both the value and the change flag alone.
    dialogs.expectCancel();
    QTest::mouseClick(button("btFile"), Qt::LeftButton);
    EXPECT_EQ(entry.value(), QStringLiteral("cover/"));
    EXPECT_FALSE(entry.ChangedEntry());
    // without a folder of its own the dialog starts in the program folder
    ASSERT_EQ(dialogs.folders.size(), 1);
    EXPECT_EQ(dialogs.folders[0], folder.path());
}

TEST_F(EntryTest, PreviewButtonAnnouncesTheValue)
{
    design(4, 400);
    entry.setValue(QStringLiteral("cover/b.jpg"));
    // previewRequested carries the current value as its only argument.
    QSignalSpy previewed(&entry, &ucEntry::previewRequested);
    QTest::mouseClick(button("btPreview"), Qt::LeftButton);
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_EQ(previewed[0][0].toString(), QStringLiteral("cover/b.jpg"));
}

// The combo box and buttons are made when a style first shows them: they sit
// in the window's tab order where they stand in the row, left to right, and
// take what was set before.
TEST(EntryPartsMadeLate, KeepTheirPlaceInTheTabOrderAndTheCurrentState)
{
    // Widgets made in this order, before, the entry and after, give the window's tab chain; the
    // parts the entry makes later must fall inside it.
    QWidget window;
    window.resize(600, 100);
    auto* before = new QLineEdit(&window);
    before->setObjectName(QStringLiteral("before"));
    auto* e = new ucEntry(&window);
    auto* after = new QLineEdit(&window);
    after->setObjectName(QStringLiteral("after"));
    e->setGeometry(0, 30, 400, 30);
    after->move(0, 70);
    // All of this is set while only the text box exists, so the combo box must take it over when
    // it is made.
    e->setEntryBackColor(0x808080);
    e->setToolTipText(QStringLiteral("Hinweis"));
    e->setValue(QStringLiteral("Alien"));
    e->setChangedEntry(false);
    e->setEnabled(false);
    window.show();
    // Showing a style 1 entry makes no combo box.
    ASSERT_EQ(e->findChild<QComboBox*>(QStringLiteral("combo")), nullptr);

    e->setStyle(2);
    auto* combo = e->findChild<QComboBox*>(QStringLiteral("combo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alien"));
    EXPECT_FALSE(e->ChangedEntry());
    EXPECT_EQ(shownText(combo->toolTip()), QStringLiteral("Hinweis"));
    EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(128, 128, 128));
    EXPECT_EQ(combo->lineEdit()->palette().color(QPalette::Base), QColor(128, 128, 128));
    EXPECT_EQ(combo->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(e->findChild<QPushButton*>(QStringLiteral("btAdd"))->isEnabled());
    e->setEnabled(true);

    // Tab only moves focus inside an active window.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focuses before, then presses Tab once per name and checks each focus in turn.
    const auto tabsFromBefore = [&](std::initializer_list<const char*> names) {
        before->setFocus();
        for (const char* next : names) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
        }
    };
    // Left to right: combo, remove, add, then the window's next widget.
    tabsFromBefore({"combo", "btRemove", "btAdd", "after"});
    e->setStyle(4);
    // The preview and file buttons, made only now, also keep the order of the row.
    tabsFromBefore({"text", "btPreview", "btFile", "after"});
}

} // namespace
