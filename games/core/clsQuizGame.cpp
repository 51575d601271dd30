/*
 * Runs the film quiz behind its window. Open loads the settings, the high score list and the
 * texts; NewGame then reads the directors' and actors' filmography folders once and asks the first
 * question. Each Answer scores the current question against m_quiz's right value and at once asks
 * the next one, counting questions in m_shown and points in m_score. m_saved tracks whether
 * answers since the last record are unrecorded, and m_listUnwritten whether the last write of the
 * score file failed; QueryClose uses both to decide whether to ask. EndGame records a name, saves
 * and shows the list, and starts over.
 */
#include "games/core/clsQuizGame.h"

#include "data/ProgramFiles.h"
#include "data/clsDefaultListFileHandler.h"
#include "data/clsRndFunctions.h"
#include "data/clsStringFunctions.h"
#include "games/core/GameTexts.h"
#include "platform/MessageService.h"
#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QLocale>
#include <algorithm>
#include <array>
#include <limits>

namespace {

// RndBetween kept inside lo..hi whatever the random source returns.
int between(int lo, int hi) { return std::clamp(clsRndFunctions::RndBetween(lo, hi), lo, hi); }

// Four neighbours in file order from a random one, wrapping from the last
// file to the first; with fewer than four files some repeat.
std::array<int, 4> fourPersons(int n)
{
    std::array<int, 4> i{};
    // n must be at least 1; the callers only get here with a non-empty list, which NextQuestion
    // checks.
    i[0] = between(0, n - 1);
    for (size_t k = 1; k < 4; ++k)
        i[k] = clsRndFunctions::NextNumber(i[k - 1], 0, n - 1);
    return i;
}

} // namespace

clsQuizGame::clsQuizGame() : m_scores(QStringLiteral("games/quizscore.sco")) {}

QString clsQuizGame::DirectorsFolder() { return ProgramFiles::directorFilmographies(); }

QString clsQuizGame::ActorsFolder() { return ProgramFiles::actorFilmographies(); }

bool clsQuizGame::Open()
{
    m_options.Load(ProgramFiles::settings());
    // A list that cannot be read or created is reported when a score is saved.
    m_scores.Load();
    // The language comes from the settings loaded just above, so the settings must be loaded
    // first.
    m_texts.setLanguage(m_options.Language());
    m_texts.Load(ProgramFiles::gameTexts());
    return NewGame();
}

bool clsQuizGame::NewGame()
{
    // The counters are reset before the first question is asked below, so that question makes
    // m_shown 1.
    m_shown = 0;
    m_score = 0;
    // Once a game: a question draws from what was read here.
    QStringList unread;
    // Both folders share one unread list, so a single message names every failed file or folder,
    // directors first.
    m_directors = ReadFolder(DirectorsFolder(), &unread);
    m_actors = ReadFolder(ActorsFolder(), &unread);
    if (!unread.isEmpty())
        Messages::get().messageBox(m_texts.MultiWord(GameText::UnreadFilmographies) + QStringLiteral(":\r\n") +
                                       unread.join(QStringLiteral("\r\n")),
                                   MsgButtons::Ok, m_texts.MultiWord(GameText::QuizTitle));
    const bool asked = NextQuestion();
    // This is set after asking: a fresh game has nothing to save, whether or not a question could
    // be asked.
    m_saved = true;
    return asked;
}

std::vector<clsQuizGame::Filmography> clsQuizGame::ReadFolder(const QString& folder, QStringList* unread)
{
    const auto tell = [&](const QString& what) {
        if (unread)
            unread->append(what);
    };
    std::vector<Filmography> out;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Measured before a byte is read: what is read stays in memory for the game.
    qint64 total = 0;
    for (const QFileInfo& info : files)
        total += info.size();
    // Over the limit, the folder is reported once and none of its files is read; the empty result
    // sends questions to the other folder.
    if (total > FileLimits::kFilmographies) {
        const auto shown = [](qint64 bytes, int precision) {
            // In the C locale's traditional format (base 1024), 1572864 bytes at precision 1 show
            // as "1.5 MB".
            return QLocale::c().formattedDataSize(bytes, precision, QLocale::DataSizeTraditionalFormat);
        };
        tell(QStringLiteral("%1 (its files hold %2, more than the %3 a folder may hold)")
                 .arg(folder, shown(total, 1), shown(FileLimits::kFilmographies, 0)));
        return out;
    }
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        // A name of four characters or fewer would leave no person once the four-character ending
        // is cut; "abcd.txt" gives "abcd".
        if (name.size() <= 4)
            continue;
        clsDefaultListFileHandler lines;
        try {
            lines.Load(info.filePath(), false, true);
        } catch (const RuntimeError& e) {
            // The cause names the file as a rule; where it does not, the file comes first.
            const QString cause = e.detail();
            tell(cause.contains(info.filePath()) ? cause : info.filePath() + QStringLiteral(" (") + cause + u')');
            continue;
        }
        Filmography f{name.left(name.size() - 4), {}};
        // The handler's elements are numbered 1 to getListSize. Empty lines are dropped, and a
        // file with no lines left is not used.
        for (int i = 1; i <= lines.getListSize(); ++i) {
            const QString line = lines.getElement(i);
            if (!line.isEmpty())
                f.films << line;
        }
        if (!f.films.isEmpty())
            out.push_back(std::move(f));
    }
    return out;
}

bool clsQuizGame::NextQuestion()
{
    // When the drawn kind's folder is empty, the kind turns into its counterpart on the other
    // folder (2 and 4, 3 and 5), keeping the person or film form of the question.
    int kind = between(2, 5);
    // 2 and 3 ask about directors, 4 and 5 the same about actors.
    const std::vector<Filmography>* files = kind <= 3 ? &m_directors : &m_actors;
    if (files->empty()) {
        kind = kind <= 3 ? kind + 2 : kind - 2;
        files = kind <= 3 ? &m_directors : &m_actors;
    }
    // No question is asked only when both folders are empty; m_hasQuestion false then makes Answer
    // ignore clicks.
    if (files->empty()) {
        m_hasQuestion = false;
        Messages::get().messageBox(m_texts.MultiWord(GameText::NoFilmography), MsgButtons::Ok,
                                   m_texts.MultiWord(GameText::QuizTitle));
        return false;
    }
    switch (kind) {
    case 2: AskPersonQuestion(*files, m_texts.MultiWord(GameText::DirectorPersonQuestion) + u'?'); break;
    case 3: AskMovieQuestion(*files, m_texts.MultiWord(GameText::DirectorMovieQuestion) + u'?'); break;
    case 4: AskPersonQuestion(*files, m_texts.MultiWord(GameText::ActorPersonQuestion) + u'?'); break;
    default: AskMovieQuestion(*files, m_texts.MultiWord(GameText::ActorMovieQuestion) + u'?'); break;
    }
    m_hasQuestion = true;
    // The count stops at the int32 maximum instead of overflowing.
    if (m_shown < std::numeric_limits<std::int32_t>::max())
        ++m_shown;
    return true;
}

// A film line of a drawn person, in the language of the settings (a part
// that is missing gives "").
QString clsQuizGame::FilmOf(const Filmography& f) const
{
    // A 1-based line from 1 to the film count. A stored filmography always has at least one film,
    // so the range is never empty. For language 0 the first "#"-part is taken, otherwise the
    // second: "A#B" gives "A" or "B".
    const int line = between(1, static_cast<int>(f.films.size()));
    return clsStringFunctions::GetStringPartBySeparator(f.films.at(line - 1), m_options.Language() == 0 ? 1 : 2,
                                                        QStringLiteral("#"));
}

void clsQuizGame::AskPersonQuestion(const std::vector<Filmography>& files, const QString& question)
{
    // films[0] belongs to the named person and the other three to the drawn neighbours; with fewer
    // than four files a neighbour can be the named person.
    const std::array<int, 4> i = fourPersons(static_cast<int>(files.size()));
    std::array<QString, 4> films;
    for (size_t k = 0; k < 4; ++k)
        films[k] = FilmOf(files[static_cast<size_t>(i[k])]);
    QString text = question;
    text.replace(QStringLiteral("PERSON"), files[static_cast<size_t>(i[0])].person);
    m_quiz.SetExternQuestion(text, films[0], films[1], films[2], films[3]);
}

void clsQuizGame::AskMovieQuestion(const std::vector<Filmography>& files, const QString& question)
{
    const std::array<int, 4> i = fourPersons(static_cast<int>(files.size()));
    QString text = question;
    // A film of the first drawn person replaces MOVIE, and the four drawn persons are the choices,
    // that film's person first.
    text.replace(QStringLiteral("MOVIE"), FilmOf(files[static_cast<size_t>(i[0])]));
    const auto person = [&](size_t k) { return files[static_cast<size_t>(i[k])].person; };
    m_quiz.SetExternQuestion(text, person(0), person(1), person(2), person(3));
}

void clsQuizGame::CheckAnswer(int k)
{
    // Any answer whose text is the right one counts, also a repeated one.
    if (m_quiz.getRecentAnswer(k) == m_quiz.getRecentRightValue()) {
        // The score stays between 0 and the int16 maximum. A right answer adds one, and a wrong
        // one takes one away; a score of 0 stays 0 after a wrong answer.
        if (m_score < std::numeric_limits<std::int16_t>::max())
            ++m_score;
        m_feedback = m_texts.MultiWord(GameText::Right);
    } else {
        if (m_score > 0)
            --m_score;
        m_feedback = m_texts.MultiWord(GameText::Wrong);
    }
}

bool clsQuizGame::Answer(int k)
{
    if (!m_hasQuestion)
        return false;
    // The answer is checked first because NextQuestion replaces m_quiz's recent question and
    // answers.
    CheckAnswer(k);
    const bool asked = NextQuestion();
    // An answered question marks the game unsaved, even when no further question could be asked.
    m_saved = false;
    return asked;
}

bool clsQuizGame::Record()
{
    const QString prompt = m_texts.MultiWord(GameText::NamePrompt) + QStringLiteral(": ") + QString::number(m_score) +
                           QStringLiteral("\r\n") + m_texts.MultiWord(GameText::NamePromptLine2);
    const QString name = clsHighScore::AskName(prompt, m_texts.MultiWord(GameText::NameTitle));
    // The entry holds m_shown questions and m_score points. A name from AskName always passes
    // IsValidName, so Add accepts it.
    m_scores.Add(name, m_shown, m_score);
    const bool saved = SaveScores();
    // Saved is set even when the write failed; m_listUnwritten keeps that failure for QueryClose.
    m_saved = true;
    ShowHighscore();
    return saved;
}

bool clsQuizGame::SaveScores()
{
    // This is refreshed on every attempt, so a later successful write clears it.
    m_listUnwritten = !m_scores.Save();
    if (m_listUnwritten) {
        Messages::get().messageBox(m_texts.MultiWord(GameText::NotSaved) + QStringLiteral(":\r\n") + m_scores.Path() +
                                       QStringLiteral("\r\n(") + m_scores.failure() + u')',
                                   MsgButtons::Ok, m_texts.MultiWord(GameText::QuizTitle));
    }
    return !m_listUnwritten;
}

bool clsQuizGame::EndGame()
{
    const bool saved = Record();
    // A new game starts whether or not the list was written.
    NewGame();
    return saved;
}

bool clsQuizGame::QueryClose()
{
    // The window closes without asking only when no answers are unrecorded and the last write
    // succeeded.
    if (m_saved && !m_listUnwritten)
        return true;
    switch (Messages::get().messageBox(m_texts.MultiWord(GameText::UnsavedQuestion), MsgButtons::YesNoCancel,
                                       m_texts.MultiWord(GameText::QuizTitle))) {
    // Yes records an unsaved game, or otherwise only retries writing the list; either returns
    // false when the write fails, which keeps the window open.
    case MsgAnswer::Yes: return m_saved ? SaveScores() : Record();
    case MsgAnswer::No: return true;
    // Any other answer, Cancel included, keeps the window open.
    default: return false;
    }
}

void clsQuizGame::ShowHighscore() const { m_scores.Show(QStringLiteral("Quiz-Highscore")); }

QString clsQuizGame::StatusText() const
{
    return m_texts.MultiWord(GameText::QuestionsLabel) + QStringLiteral(": ") + QString::number(m_shown) +
           QStringLiteral(" - ") + m_texts.MultiWord(GameText::ScoreLabel) + QStringLiteral(": ") +
           QString::number(m_score);
}
