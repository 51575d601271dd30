#include "platform/gui/KeyboardHabits.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The test program runs on the program's application object, which filters
// every event through the habits: any window the program opens has them.
TEST(KeyboardHabits, EveryWindowShowsItsKeyboardFromItsFirstMomentAndEnterPressesAButton)
{
    ASSERT_NE(qApp->findChild<KeyboardHabits*>(QStringLiteral("KeyboardHabits")), nullptr);
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    button->move(0, 40);
    auto* box = new QCheckBox(QStringLiteral("Box"), &window);
    box->move(0, 80);
    QSignalSpy clicks(button, &QPushButton::clicked);
    button->setFocus();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; }, 2000));

    // Before any Tab, the style draws the focus frame.
    QStyleOption option;
    option.initFrom(button);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);

    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 2);
    // A held key acts once; Enter with Ctrl or Alt is not the button's.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeated);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 2);
    // A disabled button does nothing, and Enter elsewhere is left alone.
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isChecked());
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
}

} // namespace
