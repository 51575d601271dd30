/*
 * Marks one letter or digit per menu item with "&" and doubles the caption's own "&". markActions
 * gathers a menu's captions and marked() assigns letters in order against one shared set of used
 * keys. Each action then keeps its plain caption beside the marked text, so marking the menu again
 * starts from the plain caption.
 */
#include "controls/MenuLetters.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QVariant>

namespace {

// The caption an action was given, and the text it was given in its place.
constexpr const char* kCaption = "menuLetters.caption";
// Compared with the action's text to tell whether that text was set anew after marking.
constexpr const char* kShown = "menuLetters.shown";
// Set on a menu once its aboutToShow is connected, so repeated apply() calls add no second
// connection.
constexpr const char* kHooked = "menuLetters.hooked";

QString markedOne(const QString& caption, QSet<QChar>& used)
{
    // The candidates in order of preference: first letters of words, then the rest.
    QList<qsizetype> firsts;
    QList<qsizetype> others;
    // A letter or digit at the start, or after any other character, begins a word.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (!caption.at(i).isLetterOrNumber())
            continue;
        (i == 0 || !caption.at(i - 1).isLetterOrNumber() ? firsts : others).append(i);
    }
    // Keys are compared lower-cased: with "File" taken, "Find" loses its "F" and gets "i", giving
    // "F&ind".
    qsizetype chosen = -1;
    for (const QList<qsizetype>& candidates : {firsts, others}) {
        for (qsizetype i : candidates) {
            const QChar key = caption.at(i).toLower();
            if (!used.contains(key)) {
                used.insert(key);
                chosen = i;
                break;
            }
        }
        if (chosen >= 0)
            break;
    }
    // With chosen still -1 no mark is inserted; only the caption's "&" are doubled.
    QString shown;
    shown.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == chosen)
            shown += u'&';
        shown += caption.at(i);
        if (caption.at(i) == u'&')
            shown += u'&';
    }
    return shown;
}

// The caption of an action: the one it was given, unless its text was set anew since.
QString captionOf(const QAction* action)
{
    const QVariant shown = action->property(kShown);
    if (shown.isValid() && shown.toString() == action->text())
        return action->property(kCaption).toString();
    return action->text();
}

void markActions(const QList<QAction*>& actions)
{
    QList<QAction*> items;
    QStringList captions;
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        items << a;
        captions << captionOf(a);
    }
    // Separators were dropped, so they take no letter and shown lines up index for index with
    // items.
    const QStringList shown = MenuLetters::marked(captions);
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setProperty(kCaption, captions[i]);
        items[i]->setProperty(kShown, shown[i]);
        if (items[i]->text() != shown[i])
            items[i]->setText(shown[i]);
    }
}

} // namespace

QStringList MenuLetters::marked(const QStringList& captions)
{
    QSet<QChar> used;
    QStringList shown;
    shown.reserve(captions.size());
    for (const QString& caption : captions)
        shown << markedOne(caption, used);
    return shown;
}

// "&&" gives "&", "&F" gives "F", and a trailing "&" is dropped.
QString MenuLetters::plain(const QString& shown)
{
    QString caption;
    caption.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == u'&') {
            ++i;
            if (i == shown.size())
                break;
        }
        caption += shown.at(i);
    }
    return caption;
}

void MenuLetters::apply(QMenu* menu)
{
    markActions(menu->actions());
    if (!menu->property(kHooked).toBool()) {
        menu->setProperty(kHooked, true);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { markActions(menu->actions()); });
    }
    // Submenus are marked and hooked on their own, since the aboutToShow lambda marks only this
    // menu's actions.
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu())
            apply(sub);
}

void MenuLetters::apply(QMenuBar* bar)
{
    markActions(bar->actions());
    for (QAction* a : bar->actions())
        if (QMenu* menu = a->menu())
            apply(menu);
}
