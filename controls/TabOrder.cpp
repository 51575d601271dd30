#include "controls/TabOrder.h"

#include <QList>
#include <QWidget>

namespace {

// Whether the widget hands the keyboard to a part of its own.
bool handsToPart(const QWidget* w)
{
    const QWidget* proxy = w->focusProxy();
    return proxy && w->isAncestorOf(proxy);
}

// The widgets by which a control takes its place in the chain: the control
// itself when it takes the keyboard or hands it to a part, else those of its
// parts that take it (the options of a list).
QList<QWidget*> stopsOf(QWidget* control)
{
    if (control->focusPolicy() != Qt::NoFocus || handsToPart(control))
        return {control};
    QList<QWidget*> stops;
    for (QWidget* w = control->nextInFocusChain(); w != control; w = w->nextInFocusChain())
        if (control->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            stops << w;
    return stops;
}

// A widget that takes no keyboard (a label, a viewport, an entry that hands
// it to its box) takes it for a moment, so that Qt orders it. Qt passes that
// on to the part it hands the keyboard to, which gets its own back afterwards.
class TakesKeyboard {
public:
    explicit TakesKeyboard(QWidget* w) : m_widget(w), m_proxy(w->focusProxy())
    {
        if (w->focusPolicy() != Qt::NoFocus)
            return;
        m_changed = true;
        if (m_proxy)
            m_proxyPolicy = m_proxy->focusPolicy();
        w->setFocusPolicy(Qt::TabFocus);
    }
    ~TakesKeyboard()
    {
        if (!m_changed)
            return;
        m_widget->setFocusPolicy(Qt::NoFocus);
        if (m_proxy)
            m_proxy->setFocusPolicy(m_proxyPolicy);
    }
    TakesKeyboard(const TakesKeyboard&) = delete;
    TakesKeyboard& operator=(const TakesKeyboard&) = delete;

private:
    QWidget* m_widget;
    QWidget* m_proxy;
    Qt::FocusPolicy m_proxyPolicy = Qt::NoFocus;
    bool m_changed = false;
};

// The last of the control's own widgets that follow it in the chain and
// that Tab may meet, a viewport that hands the keyboard back included.
QWidget* lastOf(QWidget* control)
{
    QWidget* last = control;
    for (QWidget* w = control->nextInFocusChain(); control->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus || w->focusProxy())
            last = w;
    return last;
}

void setTabOrder(QWidget* first, QWidget* second)
{
    const TakesKeyboard a(first);
    const TakesKeyboard b(second);
    QWidget::setTabOrder(first, second);
}

} // namespace

void TabOrder::place(QWidget* first, QWidget* second)
{
    setTabOrder(lastOf(first), second);
}

void TabOrder::chain(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        for (QWidget* stop : stopsOf(control)) {
            if (previous)
                place(previous, stop);
            previous = stop;
        }
    }
}
