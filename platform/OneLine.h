#pragma once

#include <QString>

// A text that stays on one line: a field of a line file, a one-line entry.
// The writers and the entries change it alike, so a name comes back from
// its file as it was typed.
class OneLine {
public:
    // Every control character (a line break, a tab, the other C0 and C1
    // controls) and the Unicode line and paragraph separators become a blank
    // each, but CR LF, one line break, one blank. A text without them is
    // returned as it is.
    static QString of(const QString& text);
};
