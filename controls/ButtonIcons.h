#pragma once

#include <QIcon>

// Icons drawn for the small buttons that carry no text.
class ButtonIcons {
public:
    // An 11 x 10 chevron pointing up or down.
    static QIcon chevron(bool up);
};
