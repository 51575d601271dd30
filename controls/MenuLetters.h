#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

// The underlined letters of menus, derived from the captions at run time, so
// that language files (ours and a user's own) need no "&" of their own: Alt
// and the letter open a menu of the bar, the letter alone picks an item of
// an open menu. A caption's own "&" is shown as "&".
namespace MenuLetters {

// The captions as a menu shows them: each one's "&" doubled and one letter
// marked, unique within the menu (ignoring case). A word's first letter is
// preferred, then the caption's other letters and digits in order; a caption
// with none left free gets no letter.
QStringList marked(const QStringList& captions);

// A caption as the user reads it: what marked() made of it, without the mark.
QString plain(const QString& shown);

// Marks the items of the bar and of every menu in it. A menu marks its own
// items again each time it opens, so captions set later (favourites) get
// their letters too.
void apply(QMenuBar* bar);
void apply(QMenu* menu);

} // namespace MenuLetters
