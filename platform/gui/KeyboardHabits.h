#pragma once

#include <QObject>

// What a desktop user expects of the keyboard in every window of the
// program, kept in one place instead of in each window:
// - Enter on a focused push button does what Space does (Qt leaves Enter to
//   the default button of a dialog, and to nothing elsewhere);
// - a window shows where the keyboard is from its first moment, not only
//   after the first Tab (Qt draws the focus frame only once the keyboard
//   has moved the focus).
// The application object filters every event through it.
class KeyboardHabits : public QObject {
    Q_OBJECT
public:
    explicit KeyboardHabits(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
