#include "games/core/clsHangmanGame.h"

#include "data/ProgramFiles.h"
#include "data/clsRndFunctions.h"
#include "games/core/GameTexts.h"
#include "platform/MessageService.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace {

// The cause, on a line of its own below a box's text.
QString causeLine(const QString& cause) { return QStringLiteral("\r\n(") + cause + u')'; }

} // namespace

clsHangmanGame::clsHangmanGame() : m_scores(QStringLiteral("games/hangmanscore.sco")) {}

bool clsHangmanGame::Open(const clsDatentraegerList* current)
{
    Random::get().seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    // A list that cannot be read or created is reported when a score is saved.
    m_scores.Load();
    // A window kept between openings starts each one as a new window would
    // (the texts' loading replaces every entry).
    m_options = clsOptions();
    LoadOptions();
    LoadTitleList(m_options.DvdListpath(), current);
    m_texts.setLanguage(m_options.Language());
    m_texts.Load(ProgramFiles::gameTexts());
    return NewGame();
}

void clsHangmanGame::LoadOptions() { m_options.Load(ProgramFiles::settings()); }

void clsHangmanGame::LoadTitleList(const QString& path, const clsDatentraegerList* current)
{
    // The words of the file as it still is are those already held.
    if (m_wordsStamp && m_wordsStamp == clsDatentraegerList::stampOf(path))
        return;
    m_words.clear();
    m_source = nullptr;
    m_wordCount = 0;
    m_wordsStamp.reset();
    m_wordsFailure.clear();
    if (current && current->isFileUnchanged(path)) {
        // A game draws a few words of thousands: they are read from the
        // collection when drawn, and copied only before it changes.
        m_source = current;
        m_wordCount = -1;
        m_wordsStamp = current->fileStamp();
        return;
    }
    clsDatentraegerList titles;
    try {
        titles.Load(path);
    } catch (const RuntimeError& e) {
        // Half a list is no list: nothing to guess, and the message says why.
        m_wordsFailure = e.detail();
        return;
    }
    takeWords(titles);
}

void clsHangmanGame::takeWords(const clsDatentraegerList& titles)
{
    const int n = titles.getListSize();
    m_words.reserve(static_cast<size_t>(n));
    // Each title's words are copied straight into place, once.
    for (int i = 1; i <= n; ++i) {
        const clsDatentraeger& t = titles.titleAt(i);
        const auto& words = m_words.emplace_back(std::array<QString, 7>{
            t.GetFilmname(), t.GetSchauspieler1(), t.GetSchauspieler2(), t.GetSchauspieler3(), t.GetSchauspieler4(),
            t.GetSchauspieler5(), t.GetRegie()});
        for (const QString& word : words)
            if (!word.isEmpty())
                ++m_wordCount;
    }
    m_wordsStamp = titles.fileStamp();
}

void clsHangmanGame::KeepWords()
{
    if (!m_source)
        return;
    const clsDatentraegerList& titles = *m_source;
    const auto stamp = m_wordsStamp;
    m_source = nullptr;
    m_wordCount = 0;
    takeWords(titles);
    m_wordsStamp = stamp;
}

int clsHangmanGame::titleCount() const
{
    return m_source ? m_source->getListSize() : static_cast<int>(m_words.size());
}

const QString& clsHangmanGame::word(int i, int k) const
{
    if (!m_source)
        return m_words[static_cast<size_t>(i)][static_cast<size_t>(k)];
    const clsDatentraeger& t = m_source->titleAt(i + 1);
    switch (k) {
    case 0: return t.GetFilmname();
    case 1: return t.GetSchauspieler1();
    case 2: return t.GetSchauspieler2();
    case 3: return t.GetSchauspieler3();
    case 4: return t.GetSchauspieler4();
    case 5: return t.GetSchauspieler5();
    default: return t.GetRegie();
    }
}

int clsHangmanGame::WordCount() const
{
    if (m_wordCount >= 0)
        return m_wordCount;
    int count = 0;
    for (int i = 0; i < titleCount(); ++i)
        for (int k = 0; k < 7; ++k)
            if (!word(i, k).isEmpty())
                ++count;
    return count;
}

// Index, kind and actor are drawn on every pass, whatever the kind; the
// rounded end values come up half as often, so a pass asks for a film name
// 1 time in 6 and for an actor or the director 1 time in 3 each.
QString clsHangmanGame::GetRandomWord() const
{
    const int n = titleCount();
    // The draw below would never end without a word. Held words are counted;
    // words read late are looked for, mostly found in the first title.
    bool any = m_wordCount > 0;
    for (int i = 0; m_wordCount < 0 && !any && i < n; ++i)
        for (int k = 0; k < 7 && !any; ++k)
            any = !word(i, k).isEmpty();
    if (!any)
        return QString();
    QString drawn;
    while (drawn.isEmpty()) {
        const int index = clsRndFunctions::RndBetween(1, n + 1); // n + 1: past the last title
        const int kind = clsRndFunctions::RndBetween(1, 4);
        const int actor = clsRndFunctions::RndBetween(1, 6);
        if (index > n)
            continue;
        if (kind == 1)
            drawn = word(index - 1, 0);
        else if (kind == 2 && actor <= 5)
            drawn = word(index - 1, actor);
        else if (kind == 3)
            drawn = word(index - 1, 6);
    }
    return drawn;
}

bool clsHangmanGame::NewGame()
{
    const QString word = GetRandomWord();
    m_seconds = 0;
    if (word.isEmpty()) {
        m_game.Start(QString());
        m_state = State::NoWord;
        const QString why = m_wordsFailure.isEmpty() ? QString() : causeLine(m_wordsFailure);
        Messages::get().messageBox(m_texts.MultiWord(GameText::NoWord) + why, MsgButtons::Ok,
                                   m_texts.MultiWord(GameText::HangmanTitle));
        return false;
    }
    m_game.Start(word);
    m_state = State::Running;
    return true;
}

clsHangmanGame::Outcome clsHangmanGame::Guess(const QString& text)
{
    if (text.isEmpty() || m_state != State::Running)
        return Outcome::Ignored;
    m_game.GiveChar(text);
    switch (m_game.GameStatus()) {
    case clsHangman::kLost:
        m_state = State::Lost;
        return Outcome::Lost;
    case clsHangman::kWon:
        m_state = State::Won; // the clock stops: the points stay those of the winning guess
        return Outcome::Won;
    default:
        return Outcome::Running;
    }
}

bool clsHangmanGame::FinishGame()
{
    if (m_state == State::Running || m_state == State::NoWord)
        return false;
    if (m_state == State::Lost) {
        Messages::get().messageBox(m_texts.MultiWord(GameText::Lost) + QStringLiteral(":\r\n") + m_game.GetCompleteWord(),
                                   MsgButtons::Ok);
    } else {
        const int points = GetPoints();
        if (points < 1) {
            Messages::get().messageBox(m_texts.MultiWord(GameText::NoPoints), MsgButtons::Ok,
                                       m_texts.MultiWord(GameText::HangmanTitle));
        } else {
            const QString prompt = m_texts.MultiWord(GameText::NamePrompt) + QStringLiteral(": ") +
                                   QString::number(points) + QStringLiteral("\r\n") +
                                   m_texts.MultiWord(GameText::NamePromptLine2);
            const QString name = clsHighScore::AskName(prompt, m_texts.MultiWord(GameText::NameTitle));
            m_scores.Add(name, static_cast<int>(m_game.GetCompleteWord().size()), static_cast<std::int16_t>(points));
        }
        if (!m_scores.Save())
            ReportUnsaved();
        m_scores.Show(m_texts.MultiWord(GameText::HangmanHighscoreTitle));
    }
    return NewGame();
}

void clsHangmanGame::ReportUnsaved() const
{
    Messages::get().messageBox(m_texts.MultiWord(GameText::NotSaved) + QStringLiteral(":\r\n") + m_scores.Path() +
                                       causeLine(m_scores.failure()),
                               MsgButtons::Ok, m_texts.MultiWord(GameText::HangmanTitle));
}

void clsHangmanGame::Tick()
{
    if (m_state == State::Running && m_seconds < std::numeric_limits<int>::max())
        ++m_seconds;
}

void clsHangmanGame::ShowHighscore() const { m_scores.Show(QStringLiteral("HangMan-Highscore")); }

QString clsHangmanGame::PointsText() const { return QString::number(GetPoints()) + QStringLiteral(" P."); }

int clsHangmanGame::PointsFor(int misses, int seconds)
{
    const long long p = kStartPoints - static_cast<long long>(kPointsPerMiss) * misses -
                        static_cast<long long>(kPointsPerSecond) * seconds;
    return p < 0 ? 0 : static_cast<int>(std::min<long long>(p, std::numeric_limits<int>::max()));
}
