/*
 * Tests clsQuiz, which holds one question and rotates its four answers by a random draw. Also
 * tests clsQuizGame, which builds questions from the director and actor filmography folders, keeps
 * the score and saves it to a high-score list. ScriptedRandom hands out the draws in the order the
 * code asks for them, and ScriptedMessages answers each dialog and records its text and title.
 * Each case builds its own TempProgramFolder with the fixture helpers, so settings, filmographies
 * and score files start fresh.
 */
#include "games/core/clsQuiz.h"
#include "games/core/clsQuizGame.h"
#include "tests/games/core/GameFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList answersOf(const clsQuizGame& game)
{
    // Buttons are numbered 1 to 4, so this gives the answers in button order.
    return {game.AnswerText(1), game.AnswerText(2), game.AnswerText(3), game.AnswerText(4)};
}

TEST(Quiz, AnswersAreRotatedByTheFirstDraw)
{
    struct Case {
        double r;
        QStringList answers;
    };
    // The rows fit a draw scaled by five and rounded half to even: 0.1 gives 0.5 and so 0, 0.5
    // gives 2.5 and so 2, and 0.99 gives 5. Shifts 1 and 2 both put the right answer on button 4,
    // and shifts 4 and 5 both put it on button 2.
    const Case cases[] = {
        {0.0, {"R", "a", "b", "c"}},  {0.1, {"R", "a", "b", "c"}},  {0.2, {"a", "b", "c", "R"}},
        {0.5, {"a", "b", "c", "R"}}, // 2.5 goes to the even neighbour
        {0.6, {"b", "c", "R", "a"}},  {0.85, {"c", "R", "a", "b"}}, {0.99, {"c", "R", "a", "b"}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random{c.r};
        clsQuiz quiz;
        quiz.SetExternQuestion("Q", "R", "a", "b", "c");
        EXPECT_EQ((QStringList{quiz.getRecentAnswer(1), quiz.getRecentAnswer(2), quiz.getRecentAnswer(3),
                               quiz.getRecentAnswer(4)}),
                  c.answers)
            << c.r;
        EXPECT_EQ(quiz.getRecentRightValue(), "R");
        EXPECT_EQ(quiz.getRecentQuestion(), "Q");
        // Positions outside 1 to 4 give an empty string.
        EXPECT_EQ(quiz.getRecentAnswer(0), QString());
        EXPECT_EQ(quiz.getRecentAnswer(5), QString());
    }
}

TEST(Quiz, QuestionListDrawsOnlyNonEmptyLinesAndEndsOnAnEmptyList)
{
    ScriptedRandom random{0.99, 0.0};
    clsQuiz quiz;
    // An empty list fails, and so does a list of only empty lines, which leaves the question
    // empty.
    EXPECT_FALSE(quiz.ChooseRandomQuestion());
    quiz.QuestionList().Add("");
    quiz.QuestionList().Add("");
    EXPECT_FALSE(quiz.ChooseRandomQuestion());
    EXPECT_EQ(quiz.getRecentQuestion(), QString());
    quiz.QuestionList().Add("Q#R#W1#W2#W3");
    quiz.QuestionList().Add("");
    // The one non-empty line is picked whatever the draws. Its fields, split at "#", are the
    // question, the right answer and three wrong ones, here in their written order.
    EXPECT_TRUE(quiz.ChooseRandomQuestion());
    EXPECT_EQ(quiz.getRecentQuestion(), "Q");
    EXPECT_EQ(quiz.getRecentRightValue(), "R");
    EXPECT_EQ(quiz.getRecentAnswer(1), "R");
    EXPECT_EQ(quiz.getRecentAnswer(4), "W3");
}

// Draws in order: kind, first person, the film line of each person read, the rotation.
TEST(QuizGame, QuestionKindsFromTheFilmographyFolders)
{
    struct Case {
        const char* what;
        int language;
        std::initializer_list<double> draws;
        QString question;
        QStringList answers;
        QString right;
    };
    // Kind draws 0.0, 0.3, 0.6 and 0.9 give a director by person, a director by film, an actor by
    // person and an actor by film. Person questions draw a film line for each of four people,
    // seven draws in all; film questions draw only the asked person's line, so four. Directors
    // sort as Alma Berg, bo Carl, Cy Dunn, Di Eck, Ed Falk, so 0.25 picks bo Carl and the next
    // three follow, wrapping past the end.
    const Case cases[] = {
        {"directors: person", 1, {0.0, 0.25, 0, 0, 0, 0, 0}, "Directed by bo Carl?", {"Three", "Four", "Five", "Six"},
         "Three"},
        {"directors: film, wrapping to the first file", 0, {0.3, 0.99, 0, 0}, "Regie Sechs?",
         {"Ed Falk", "Alma Berg", "bo Carl", "Cy Dunn"}, "Ed Falk"},
        {"directors: second film line", 1, {0.3, 0.0, 0.99, 0}, "Director of Second?",
         {"Alma Berg", "bo Carl", "Cy Dunn", "Di Eck"}, "Alma Berg"},
        // Three files: the fourth person repeats; a line without "#" has no second title.
        {"actors: person", 1, {0.6, 0.5, 0, 0, 0, 0, 0}, "Starring Gus Hale?", {"", "Eight", "Seven", ""}, ""},
        {"actors: film, rotated", 0, {0.9, 0.0, 0, 0.6}, "Besetzung Sieben?",
         {"Hal Ives", "Fay Gold", "Fay Gold", "Gus Hale"}, "Fay Gold"},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        writeGameSettings(folder, c.language);
        writeFilmographies(folder);
        ScriptedRandom random(c.draws);
        clsQuizGame game;
        // Open reads the folders and shows the first question, so one question already counts as
        // shown.
        ASSERT_TRUE(game.Open()) << c.what;
        EXPECT_EQ(game.Question(), c.question) << c.what;
        EXPECT_EQ(answersOf(game), c.answers) << c.what;
        EXPECT_EQ(game.Quiz().getRecentRightValue(), c.right) << c.what;
        EXPECT_EQ(game.QuestionsShown(), 1);
    }
}

TEST(QuizGame, ScoreCountsRightAnswersAndNeverFallsBelowZero)
{
    TempProgramFolder folder;
    writeGameSettings(folder, 1);
    writeFilmographies(folder);
    // Every question: the film question on bo Carl, the right answer on button 4.
    ScriptedRandom random{0.3};
    clsQuizGame game;
    ASSERT_TRUE(game.Open());
    ASSERT_EQ(game.AnswerText(4), "bo Carl");
    EXPECT_EQ(game.StatusText(), "Questions: 1 - Points: 0");
    EXPECT_EQ(game.Feedback(), QString());
    EXPECT_TRUE(game.Saved());

    struct Step {
        int button;
        int score;
        QString feedback;
    };
    // A right answer adds a point. A wrong one takes a point but stops at 0, as the third and
    // fourth steps show.
    const Step steps[] = {{1, 0, "wrong"}, {4, 1, "right"}, {2, 0, "wrong"}, {3, 0, "wrong"}, {4, 1, "right"},
                          {4, 2, "right"}};
    int shown = 1;
    for (const Step& s : steps) {
        EXPECT_TRUE(game.Answer(s.button));
        EXPECT_EQ(game.Score(), s.score) << "button " << s.button << " after " << shown;
        EXPECT_EQ(game.Feedback(), s.feedback);
        // Every answer, right or wrong, brings up the next question, so the count rises with each
        // step.
        EXPECT_EQ(game.QuestionsShown(), ++shown);
        EXPECT_FALSE(game.Saved());
    }
    // Seven questions: the first one plus one per answer, counting the one still showing.
    EXPECT_EQ(game.StatusText(), "Questions: 7 - Points: 2");

    // Ending stores the count with the question still on display.
    ScriptedMessages boxes;
    // "#" is refused and the prompt comes again; the stored count is the seven questions shown.
    boxes.expectInput("#").expectInput("Kim").expectMessage();
    EXPECT_TRUE(game.EndGame());
    EXPECT_EQ(boxes.shown.value(0), "Your points: 2\r\nName please");
    EXPECT_EQ(boxes.shown.value(2), "\r\n1) Kim (7) - 2 P.");
    EXPECT_EQ(boxes.titles.value(2), "Quiz-Highscore");
    EXPECT_EQ(folder.read("games/quizscore.sco"), QByteArray("Kim (7)#2\r\n"));
    // Ending starts a fresh question with no points and marks the game saved.
    EXPECT_EQ(game.StatusText(), "Questions: 1 - Points: 0");
    EXPECT_TRUE(game.Saved());
}

TEST(QuizGame, ClosingAsksOnlyAfterUnsavedAnswers)
{
    struct Case {
        int answers;
        bool end;
        MsgAnswer reply;
        QByteArray file;
    };
    // Closing asks "Save?" only when answers are unsaved; after EndGame or with no answers it asks
    // nothing. With two answers, "No" writes nothing, while "Yes" asks for a name and stores three
    // questions with no points, since button 1 is never right under draw 0.3.
    const Case cases[] = {
        {0, false, MsgAnswer::No, ""},
        {1, true, MsgAnswer::No, "Lu (2)#0\r\n"},
        {2, false, MsgAnswer::No, ""},
        {2, false, MsgAnswer::Yes, "Lu (3)#0\r\n"},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        writeGameSettings(folder, 1);
        writeFilmographies(folder);
        ScriptedRandom random{0.3};
        clsQuizGame game;
        ASSERT_TRUE(game.Open());
        for (int i = 0; i < c.answers; ++i)
            game.Answer(1);
        ScriptedMessages boxes;
        if (c.end) {
            boxes.expectInput("Lu").expectMessage();
            game.EndGame();
        } else if (c.answers > 0) {
            boxes.expectMessage(c.reply);
            if (c.reply == MsgAnswer::Yes)
                boxes.expectInput("Lu").expectMessage();
        }
        // QueryClose returns true in every case, whether it saved or not.
        EXPECT_TRUE(game.QueryClose());
        if (!c.end && c.answers > 0) {
            EXPECT_EQ(boxes.shown.value(0), "Save?");
            EXPECT_EQ(boxes.titles.value(0), "Quiz");
        }
        EXPECT_EQ(folder.read("games/quizscore.sco"), c.file) << c.answers << " " << c.end;
    }
}

TEST(QuizGame, UnusableFilesAreSkippedAndAMissingFolderGivesItsKindToTheOther)
{
    TempProgramFolder folder;
    writeGameSettings(folder, 1);
    // The leading empty line is dropped, so this person's only film is "Einzig#Only".
    folder.writeLines("games/filmographies/directors/Solo Star.txt", {"", "Einzig#Only"});
    // "abc" and "a.tx" are skipped for their names, and "Aa.txt" and "Bb.txt" for holding no
    // non-empty line.
    folder.writeLines("games/filmographies/directors/abc", {"Kurz#Short"});
    folder.writeLines("games/filmographies/directors/a.tx", {"Kurz#Short"});
    folder.write("games/filmographies/directors/Aa.txt", "");
    folder.write("games/filmographies/directors/Bb.txt", "\r\n\r\n");
    // A film question on the actors, who have no folder; the first person at the very end of the range.
    ScriptedRandom random{0.9, 0.99, 0.0, 0.6};
    clsQuizGame game;
    ASSERT_TRUE(game.Open());
    // The kind draw 0.9 asks an actor film question, but with no actors folder the directors take
    // that kind.
    EXPECT_EQ(game.Question(), "Director of Only?");
    // There is only one person, so every answer repeats the name and any button scores.
    EXPECT_EQ(answersOf(game), (QStringList{"Solo Star", "Solo Star", "Solo Star", "Solo Star"}));
    // Every button names the right person.
    EXPECT_TRUE(game.Answer(3));
    EXPECT_EQ(game.Score(), 1);

    // ReadFolder keeps only the usable file, with its non-empty lines.
    const auto files = clsQuizGame::ReadFolder(clsQuizGame::DirectorsFolder());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].films, QStringList{"Einzig#Only"});
}

TEST(QuizGame, NoUsableFilmographyEndsWithAMessage)
{
    struct Case {
        const char* what;
        std::function<void(const TempProgramFolder&)> setUp;
    };
    const Case cases[] = {
        {"no games folder", [](const TempProgramFolder&) {}},
        {"empty folders",
         [](const TempProgramFolder& f) {
             QDir().mkpath(f.file("games/filmographies/directors"));
             QDir().mkpath(f.file("games/filmographies/actors"));
         }},
        {"names too short",
         [](const TempProgramFolder& f) {
             f.writeLines("games/filmographies/directors/abc", {"Film#Film"});
             f.writeLines("games/filmographies/actors/a.tx", {"Film#Film"});
         }},
        {"only empty files",
         [](const TempProgramFolder& f) {
             f.write("games/filmographies/directors/Empty One.txt", "");
             f.write("games/filmographies/actors/Empty Two.txt", "\r\n");
         }},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        writeGameSettings(folder, 1);
        c.setUp(folder);
        // Every draw is r, and both values end the same way whichever kind they pick.
        for (double r : {0.0, 0.99}) {
            ScriptedRandom random{r};
            ScriptedMessages boxes;
            boxes.expectMessage();
            clsQuizGame game;
            EXPECT_FALSE(game.Open()) << c.what;
            EXPECT_EQ(boxes.shown, QStringList{"no filmography"});
            EXPECT_EQ(boxes.titles, QStringList{"Quiz"});
            EXPECT_FALSE(game.HasQuestion());
            // Without a question an answer is refused and the score stays 0.
            EXPECT_FALSE(game.Answer(1));
            EXPECT_EQ(game.Score(), 0);
            EXPECT_TRUE(game.QueryClose()); // nothing was answered: no question
        }
    }
}

TEST(QuizGame, ScoreThatCannotBeWrittenIsReported)
{
    TempProgramFolder folder;
    writeGameSettings(folder, 1);
    writeFilmographies(folder);
    // A folder where the high-score file belongs.
    QDir().mkpath(folder.file("games/quizscore.sco"));
    ScriptedRandom random{0.3};
    clsQuizGame game;
    ASSERT_TRUE(game.Open());
    game.Answer(4);
    ScriptedMessages boxes;
    boxes.expectInput("Kim").expectMessage().expectMessage();
    // EndGame returns false when the score cannot be written, but the ranking is still shown from
    // memory.
    EXPECT_FALSE(game.EndGame());
    const QString path = folder.file("games/quizscore.sco");
    EXPECT_EQ(boxes.shown.value(1),
              "not saved:\r\n" + path + "\r\n(cannot write " + path + ": it is a folder)");
    EXPECT_EQ(boxes.titles.value(1), "Quiz");
    // Two questions shown and one point, since button 4 is right under draw 0.3.
    EXPECT_EQ(boxes.shown.value(2), "\r\n1) Kim (2) - 1 P.");
}

// The folders are read once a game, within a bound on their size; what
// cannot be read is named in one message, and the game goes on with the rest.
TEST(QuizGame, FilmographiesAreReadOnceAGameAndWhatCannotBeReadIsNamed)
{
    struct Case {
        const char* what;
        std::function<void(const TempProgramFolder&)> setUp;
        std::function<QString(const TempProgramFolder&)> named;
    };
    const QString actors = QStringLiteral("games/filmographies/actors");
    const Case cases[] = {
        {"a file of more lines than a list holds",
         [&](const TempProgramFolder& f) { f.write(actors + "/Long List.txt", QByteArray("x#y\r\n").repeated(200001)); },
         [&](const TempProgramFolder& f) { return f.file(actors + "/Long List.txt"); }},
        {"a folder larger than its bound",
         [&](const TempProgramFolder& f) { makeSparseFile(f.file(actors + "/Big One.txt"), 65 * 1024 * 1024); },
         [&](const TempProgramFolder& f) {
             // 65 * 1024 * 1024 bytes shows as 65.0 MB, so a megabyte here is 1024 * 1024 bytes.
             // The whole folder is refused, not just the one file.
             return f.file(actors) + " (its files hold 65.0 MB, more than the 64 MB a folder may hold)";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        writeGameSettings(folder, 1);
        writeFilmographies(folder);
        c.setUp(folder);
        // Actors asked, which still hold their readable files unless the folder was refused.
        ScriptedRandom random{0.9, 0.0, 0.0};
        ScriptedMessages boxes;
        boxes.expectMessage();
        clsQuizGame game;
        ASSERT_TRUE(game.Open());
        ASSERT_EQ(boxes.shown.size(), 1);
        // Everything that cannot be read goes into a single message, and the game still opens with
        // a question.
        EXPECT_TRUE(boxes.shown[0].startsWith("unreadable:\r\n")) << boxes.shown[0].toStdString();
        EXPECT_TRUE(boxes.shown[0].contains(c.named(folder))) << boxes.shown[0].toStdString();
        EXPECT_EQ(boxes.titles, QStringList{"Quiz"});
        EXPECT_TRUE(game.HasQuestion());
    }

    // What a game read stays its own: files that go away meanwhile change
    // no question until the next game, which reads them again.
    TempProgramFolder folder;
    writeGameSettings(folder, 1);
    writeFilmographies(folder);
    ScriptedRandom random{0.3, 0.0, 0.0, 0.3, 0.0, 0.0, 0.3, 0.0, 0.0};
    clsQuizGame game;
    ASSERT_TRUE(game.Open());
    // The filmographies go after Open, yet the next answer still gets a question from what Open
    // read.
    QDir(folder.file("games/filmographies")).removeRecursively();
    EXPECT_TRUE(game.Answer(1));
    EXPECT_TRUE(game.HasQuestion());
    ScriptedMessages boxes;
    boxes.expectMessage();
    // A new game reads the folders again and finds none, so it ends with the message.
    EXPECT_FALSE(game.NewGame());
    EXPECT_EQ(boxes.shown, QStringList{"no filmography"});
}

} // namespace
