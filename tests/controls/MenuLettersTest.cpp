#include "controls/MenuLetters.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The letter a shown caption marks, lower case; none when it marks none.
QChar letterOf(const QString& shown)
{
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown.at(i) != u'&')
            continue;
        if (shown.at(i + 1) != u'&')
            return shown.at(i + 1).toLower();
        ++i;
    }
    return {};
}

TEST(MenuLetters, EachCaptionOfAMenuGetsALetterOfItsOwn)
{
    const struct {
        QStringList captions;
        QStringList shown;
    } cases[] = {
        // First letters where they are free.
        {{"Aktuelle DVD", "Sammlung", "DVD", "Ansicht"}, {"&Aktuelle DVD", "&Sammlung", "&DVD", "A&nsicht"}},
        // Captions that share their first letters take a word's first letter, then any other.
        {{"Style 113", "Style 112", "Style 104", "Style 99", "Style 94"},
         {"&Style 113", "Style &112", "S&tyle 104", "Style &99", "St&yle 94"}},
        // A letter is the same letter in either case.
        {{"Export", "exit", "EXTRA"}, {"&Export", "e&xit", "EX&TRA"}},
        // A caption's own "&" is shown as "&", never taken as its letter.
        {{"Tom & Jerry", "&", "T&"}, {"&Tom && Jerry", "&&", "T&&"}},
        // The back item begins with a sign.
        {{"| Zurück", "Zoom"}, {"| &Zurück", "Z&oom"}},
        // A caption with no free letter left gets none.
        {{"ab", "ba", "a", "b"}, {"&ab", "&ba", "a", "b"}},
        {{"1: Films", "2: News", "(Style 82)"}, {"&1: Films", "&2: News", "(&Style 82)"}},
        {{"", "Ünter"}, {"", "&Ünter"}},
    };
    for (const auto& c : cases) {
        const QStringList shown = MenuLetters::marked(c.captions);
        EXPECT_EQ(shown, c.shown) << c.captions.join(u',').toStdString();
        QSet<QChar> letters;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(MenuLetters::plain(shown[i]), c.captions[i]);
            const QChar letter = letterOf(shown[i]);
            if (letter.isNull())
                continue;
            EXPECT_FALSE(letters.contains(letter)) << shown[i].toStdString();
            letters.insert(letter);
        }
    }
}

// A caption set anew after the letters were given (a favourite added)
// gets its letter when its menu opens, and a caption left as it was keeps
// the one it has.
TEST(MenuLetters, AMenuGivesLettersAgainToCaptionsSetAfterwards)
{
    QMenuBar bar;
    QMenu* menu = bar.addMenu(QStringLiteral("Internet"));
    QAction* first = menu->addAction(QStringLiteral("Update"));
    QAction* second = menu->addAction(QStringLiteral("(Add)"));
    MenuLetters::apply(&bar);
    EXPECT_EQ(menu->title(), QStringLiteral("&Internet"));
    EXPECT_EQ(first->text(), QStringLiteral("&Update"));
    EXPECT_EQ(second->text(), QStringLiteral("(&Add)"));

    second->setText(QStringLiteral("1: Up & Away"));
    emit menu->aboutToShow();
    EXPECT_EQ(first->text(), QStringLiteral("&Update"));
    EXPECT_EQ(second->text(), QStringLiteral("&1: Up && Away"));
    // Applied again with nothing changed, nothing is marked twice.
    MenuLetters::apply(&bar);
    EXPECT_EQ(menu->title(), QStringLiteral("&Internet"));
    EXPECT_EQ(second->text(), QStringLiteral("&1: Up && Away"));
}

} // namespace
