#pragma once

#include "controls/ColorHelper.h"
#include "data/Design.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// A label that shows a colour as its background and reports a left click;
// Tab reaches it, and Space or Enter there is its click.
class ColorLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColorLabel(QWidget* parent = nullptr) : QLabel(parent)
    {
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setColor(m_color);
    }

    // The colour as the design keeps it (a system colour stays one).
    Color color() const { return m_color; }
    void setColor(Color color)
    {
        m_color = color;
        ColorHelper::setColorRole(this, QPalette::Window, color);
    }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit clicked();
        QLabel::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int k = event->key();
        if ((k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                emit clicked();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
    // A frame of two colours inside the box shows the keyboard on any colour.
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter p(this);
        const QRect r = rect().adjusted(3, 3, -4, -4);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(r);
    }

private:
    Color m_color = 0;
};
