#pragma once

#include <QModelIndex>

#include <functional>

class QAbstractItemView;

// Enter on a list does what a click on its current line does: the line is
// chosen and acted on, once. The view's activated signal would serve Enter
// too, but a double-click sends it as well, right after the click has acted.
class ListEnterKey {
public:
    // act gets the current line; Enter with no current line does nothing.
    static void actsAsClick(QAbstractItemView* view, std::function<void(const QModelIndex&)> act);
};
