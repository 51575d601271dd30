#pragma once

#include "platform/Seam.h"

#include <QString>

// A progress display with a count and a cancel button for long work that
// blocks the window (the upload of every title, the wait for a search
// answer). Reached only through Seam<ProgressService>. One display at a time.
class ProgressService {
public:
    virtual ~ProgressService() = default;

    // Shows the display for `total` steps, none done yet; a total of 0 shows
    // a wait of unknown length.
    virtual void begin(const QString& title, const QString& cancelText, int total) = 0;
    // Shows `done` steps finished with `label`; false once the user has
    // asked to cancel. The caller stops after the step it is in.
    virtual bool step(int done, const QString& label) = 0;
    // Closes the display.
    virtual void end() = 0;
};

using Progress = Seam<ProgressService>;

// Closes the display on every way out of the work it shows.
class ProgressEnd {
public:
    explicit ProgressEnd(ProgressService& progress) : m_progress(progress) {}
    ~ProgressEnd() { m_progress.end(); }
    ProgressEnd(const ProgressEnd&) = delete;
    ProgressEnd& operator=(const ProgressEnd&) = delete;

private:
    ProgressService& m_progress;
};
