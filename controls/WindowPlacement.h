#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QWidget;

// Puts the program's top-level windows inside the free area of the screen
// they open on: an outer size (frame included) is cut to that area, and the
// frame is placed within it, centred on another window or on the area.
// Window managers tell the frame only after a window is shown; until then
// the frame of a window already shown stands in for it, and the size and
// place are applied again once the window's own frame is known.
class WindowPlacement {
public:
    // The free area of the screen that `window` stands on, or `anchor` when given.
    static QRect freeArea(const QWidget* window, const QWidget* anchor = nullptr);
    // The frame around the window: its own once the window manager told it,
    // else that of another shown window.
    static QMargins frameMargins(const QWidget* window);

    // Gives the window the outer size, cut to the free area (at least 1 × 1),
    // and returns the size it got.
    static QSize setOuterSize(QWidget* window, QSize outer, const QWidget* anchor = nullptr);
    // Moves the frame to the centre of `anchor` (the free area without one), inside the free area.
    static void place(QWidget* window, const QWidget* anchor = nullptr);
    // Moves the frame just as far as it takes to lie inside the free area.
    static void keepInside(QWidget* window, const QWidget* anchor = nullptr);

    // Runs `reapply` again each time the frame of the shown window turns out
    // other than it was sized for, until the window hides.
    static void reapplyWhenFramed(QWidget* window, std::function<void()> reapply);
    // Forgets what reapplyWhenFramed was given.
    static void stopReapplying(QWidget* window);

    // Shows a window: sized to `outer` when given, placed on `anchor` when it
    // was hidden (an open window keeps its place, moved inside if need be),
    // raised and activated.
    static void show(QWidget* window, const QWidget* anchor, std::optional<QSize> outer = std::nullopt);

    // The rectangle moved (not resized) as little as possible into the area;
    // one larger than the area keeps its top-left corner in it.
    static QRect inside(QRect rect, const QRect& area);

    class NormalPlace;
};

// The place and size of a window that can be maximised, kept for its normal
// state (neither maximised nor minimised). Restoring puts the window back
// there: the window system tells the restored state before the restored
// frame, so nothing is measured from the frame the window has at that
// moment. The window hands its move and resize events to note().
class WindowPlacement::NormalPlace {
public:
    // No outer width or height is ever more than maxSize.
    NormalPlace(QWidget* window, int maxSize);
    NormalPlace(const NormalPlace&) = delete;
    NormalPlace& operator=(const NormalPlace&) = delete;

    // Gives the window in its normal state the outer size, frame included:
    // a window still to be shown opens in the middle of the free area, a
    // shown one keeps its place unless the size would reach past the area.
    // Applied again once the frame is known, and then `relaid` is told the size.
    void setOuterSize(QSize outer, std::function<void(QSize outer)> relaid);
    // While maximised: the outer size the window takes when it is restored.
    void setRestoredOuterSize(QSize outer);
    // Puts the restored window back where it stood, cut to the free area and
    // moved into it. The outer size it got; none when it never stood anywhere
    // in its normal state.
    std::optional<QSize> restore();
    // Notes where the window in its normal state stands.
    void note();
    // Whether the window is being sized here rather than by the user.
    bool applying() const { return m_applying; }

    // The outer size the maximised window was last laid out for; empty once restored.
    QSize maximisedLayout() const { return m_maximisedLayout; }
    void setMaximisedLayout(QSize outer) { m_maximisedLayout = outer; }

private:
    QWidget* m_window;
    int m_maxSize;
    // The outer size asked for, applied again once the frame is known.
    QSize m_outerSize;
    QSize m_maximisedLayout;
    // The window (without its frame) and its frame the last time it was in its normal state.
    QRect m_geometry;
    QMargins m_frame;
    bool m_restoring = false;
    bool m_applying = false;
};
