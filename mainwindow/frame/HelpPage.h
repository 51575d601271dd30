#pragma once

#include <QByteArray>
#include <QString>

// What the help browser is given of a page. The browser's layout grows with
// the nesting of tables (it about doubles with each level) and of lists,
// and its parser with the nesting of any element: a page beyond one of
// these bounds is refused with its cause before the browser sees it. A page
// within them is given as it was read, written anew with every element
// closed where the browser's parser would close it, so that no comment,
// quote or unclosed tag can hide from the count what the browser would
// build.
class HelpPage {
public:
    static constexpr int kMaxDepth = 64;        // elements inside one another
    static constexpr int kMaxTableDepth = 4;    // tables inside one another
    static constexpr int kMaxListDepth = 8;     // lists inside one another
    static constexpr int kMaxCells = 4000;      // table cells on a page
    static constexpr int kMaxPictures = 200;    // pictures on a page

    // The page in html (at most FileLimits::kHelpPage bytes, decoded as the
    // browser decodes it) as the browser is to get it; a capacity error
    // naming path and the bound it passes otherwise.
    static QString bounded(const QByteArray& html, const QString& path);
};
