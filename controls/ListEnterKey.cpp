/*
 * Installs an event filter, a child of the view, that turns Return or Enter with no other modifier
 * on a valid current line into selecting that line and one call of act, consuming the key.
 */
#include "controls/ListEnterKey.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace {

class EnterFilter : public QObject {
public:
    EnterFilter(QAbstractItemView* view, std::function<void(const QModelIndex&)> act)
        : QObject(view), m_view(view), m_act(std::move(act))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A keypad Enter carries KeypadModifier, so it is masked out before no modifier is
        // required.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return false;
        // Reached by Tab the line is current but not chosen yet; a click chooses it.
        m_view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        m_act(current);
        // Returning true keeps the view from handling the key as well.
        return true;
    }

private:
    QAbstractItemView* m_view;
    std::function<void(const QModelIndex&)> m_act;
};

} // namespace

void ListEnterKey::actsAsClick(QAbstractItemView* view, std::function<void(const QModelIndex&)> act)
{
    view->installEventFilter(new EnterFilter(view, std::move(act)));
}
