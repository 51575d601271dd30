/*
 * Filters events application-wide: plain Enter on a focused, enabled, visible push button clicks
 * it and is consumed, and a window being shown gets its focus frame drawn at once; all other
 * events pass on.
 */
#include "platform/gui/KeyboardHabits.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

KeyboardHabits::KeyboardHabits(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("KeyboardHabits"));
}

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries the keypad flag, which is masked out; any other modifier leaves the
        // key to Qt.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        // Once per press: a held key does not repeat the action.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
    case QEvent::Show: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow())
            widget->setAttribute(Qt::WA_KeyboardFocusChange);
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
