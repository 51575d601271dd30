#pragma once

#include <initializer_list>

class QWidget;

// The order in which Tab reaches the controls of a window. Qt's own
// QWidget::setTabOrder orders only widgets that take the keyboard, and puts
// what follows a control after the last part of it that takes the keyboard:
// before the viewport of a text box, which hands the keyboard back to the
// box, so that Shift+Tab would jump from the next control into the box.
// These keep each control whole.
namespace TabOrder {

// Puts second, with its parts, right after first and all of its parts.
void place(QWidget* first, QWidget* second);

// Tab goes through the controls in this order; within a control (the box and
// buttons of an entry, the options of a list) as the control orders its
// parts. Controls hidden in between are passed over by Tab.
void chain(std::initializer_list<QWidget*> controls);

} // namespace TabOrder
