#include "controls/TabOrder.h"
#include "controls/ucEntry.h"
#include "controls/ucText.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The control that has the keyboard: a part by its control's name.
QString at(const QWidget* form)
{
    QWidget* w = QApplication::focusWidget();
    while (w && w->parentWidget() != form)
        w = w->parentWidget();
    return w ? w->objectName() : QStringLiteral("nothing");
}

QStringList round(QWidget* form, int steps, Qt::KeyboardModifiers mods = {})
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab, mods);
        names << at(form);
    }
    return names;
}

// Controls made in one order and chained in another: Tab takes the chained
// order, and Shift+Tab the same way back, also past a text box and a list,
// whose viewports hand the keyboard to them, and an entry, which hands it
// to its box.
TEST(TabOrder, ChainedControlsAreReachedInTheirOrderBothWays)
{
    QWidget form;
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    button->setObjectName(QStringLiteral("button"));
    auto* list = new QListWidget(&form);
    list->setObjectName(QStringLiteral("list"));
    auto* entry = new ucEntry(&form);
    entry->setObjectName(QStringLiteral("entry"));
    auto* text = new ucText(&form);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(0, 0, 300, 150);
    text->SetDesign(QStringLiteral("Notizen"), 2, 5, 0, 0xFFFFFF, 0, 0xFFFFFF, 120, false); // its box made now
    entry->setGeometry(0, 160, 300, 30);
    list->setGeometry(0, 200, 300, 100);
    button->move(0, 310);

    TabOrder::chain({text, entry, list, button});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    text->setFocus();
    EXPECT_EQ(round(&form, 4).join(u',').toStdString(), "entry,list,button,text");
    EXPECT_EQ(round(&form, 4, Qt::ShiftModifier).join(u',').toStdString(), "button,list,entry,text");
}

} // namespace
