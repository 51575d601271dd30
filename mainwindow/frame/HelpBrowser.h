#pragma once

#include <QTextBrowser>

// The help page's browser. Every file it shows or takes into a page (the
// help file, pages it links to, their pictures) is read through the limited
// readers: a file that is too large, or no file at all, is refused by what
// stands there before anything is read, and the browser shows why instead
// of the page. Pictures go through the program's one picture reader. A
// page the browser could not lay out in about a second is refused with its
// cause too (HelpPage).
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent);

    QVariant loadResource(int type, const QUrl& name) override;
};
