/*
 * Checks quitting the main window while the notes page, a shelf editor and a quiz hold unsaved
 * work. The window asks about each in turn: notes, then shelf, then quiz. A Cancel at any question
 * stops the closing and keeps everything as it was; a Yes saves that item and a No drops it. The
 * fixture writes twenty titles, game settings, a shelf file and a notes file, then loads and shows
 * the window. Each test puts items into their unsaved state with the helpers, scripts the answers
 * with ScriptedMessages, and checks the questions asked and the files left on disk.
 */
#include "controls/ucText.h"
#include "games/Quiz.h"
#include "shelf/Regal.h"
#include "tests/games/core/GameFixture.h"
#include "tests/mainwindow/frame/FrameFixture.h"
#include "tests/support/ScriptedRandom.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The main window with unsaved notes, an unsaved shelf editor and a quiz
// with an answer not yet saved: quitting asks each of them in turn.
class Closing : public FrameTest {
protected:
    Closing()
    {
        // Twenty titles are written because the quiz menu opens only from twenty titles on, as the
        // game menu tests show.
        folder.writeLanguageTable("english-shelf.ass", "Regal", "Shelf");
        writeGameSettings(folder, 1);
        writeFilmographies(folder);
        std::vector<TitleNames> titles;
        for (int i = 1; i <= 20; ++i)
            titles.push_back({QStringLiteral("Film %1").arg(i), {QStringLiteral("Actor %1").arg(i)}, "Someone"});
        writeTitleList(folder, titles);
        folder.writeLines(QStringLiteral("shelves/t.arf"), {"shelf.gif", "0", "0", "100"});
        // The baseline notes file; editNotes appends "neu", so a saved file reads "alt\r\nneu\r\n"
        // and an unsaved one stays "alt\r\n".
        folder.write(QStringLiteral("notes.txt"), "alt\r\n");
        giveBackground();
        window->session().Options().setDvdListpath(folder.file(QStringLiteral("lists/t.adl")));
        window->session().DVDListe().Load(folder.file(QStringLiteral("lists/t.adl")));
        window->SetLanguageAndDesign();
        window->SetAllSizes(800, 600);
        window->show();
        // Read only after the window is shown, so the tests can tell afterwards whether a Yes
        // rewrote the shelf file.
        shelfFile = folder.read(QStringLiteral("shelves/t.arf"));
    }

    ucText* notes() const { return window->findChild<ucText*>(QStringLiteral("ucTextNotizen")); }

    void editNotes()
    {
        window->ShowPage(Page::SeiteNotizen);
        auto* box = notes()->findChild<QPlainTextEdit*>(QStringLiteral("TextBox"));
        // Typing at the end keeps the old line, which gives the saved file its known contents.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral("neu"));
        ASSERT_TRUE(notes()->Changed());
    }
    // The editor with a new board; a hidden one as a view-mode spine click leaves it.
    void editShelf(bool hidden)
    {
        window->menuAction(QStringLiteral("menue_sammlungRegal"))->trigger();
        Regal* regal = window->RegalWindow();
        ASSERT_NE(regal, nullptr);
        ASSERT_TRUE(regal->isVisible());
        // Inserting a board leaves the editor with one board and unsaved changes; the cancel test
        // checks that this count survives.
        regal->menuItem(QStringLiteral("Menue_bretteinfuegen"))->trigger();
        // A hidden editor with changes is still asked about on quitting, as the cancel test's Yes
        // to the second question shows.
        if (hidden)
            regal->hide();
        ASSERT_TRUE(regal->HasUnsavedChanges());
    }
    void answerQuiz()
    {
        window->menuAction(QStringLiteral("menue_spieleQuiz"))->trigger();
        ASSERT_NE(window->QuizWindow(), nullptr);
        QTest::mouseClick(window->QuizWindow()->findChild<QPushButton*>(QStringLiteral("btOpt1")), Qt::LeftButton);
        ASSERT_FALSE(window->QuizWindow()->Game().Saved());
    }

    QByteArray shelfFile;
    ScriptedRandom random{0.5};
};

// The questions in the order they are asked; the cancel test compares prefixes of this list.
const QStringList kAllQuestions{"Box 14", "Regal 38", "Save?"};

TEST_F(Closing, EveryUnsavedPageAndWindowAsksInTurnWithCancel)
{
    editShelf(false);
    answerQuiz();
    editNotes();

    ScriptedMessages boxes;
    // Yes saves the notes, and No drops the shelf and the quiz answer, so the shelf file keeps its
    // bytes and no quiz score is written.
    boxes.expectMessage(MsgAnswer::Yes).expectMessage(MsgAnswer::No).expectMessage(MsgAnswer::No);
    window->close();
    EXPECT_EQ(boxes.shown, kAllQuestions);
    EXPECT_EQ(boxes.titles, (QStringList{"Box 5", "Regal 39", "Quiz"}));
    EXPECT_EQ(boxes.buttons, std::vector<MsgButtons>(3, MsgButtons::YesNoCancel));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\nneu\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("shelves/t.arf")), shelfFile);
    EXPECT_EQ(folder.read(QStringLiteral("games/quizscore.sco")), QByteArray());
}

TEST_F(Closing, CancelKeepsEverythingOpenAndAsksNothingMore)
{
    editShelf(true);
    answerQuiz();
    editNotes();
    Regal* regal = window->RegalWindow();
    const QString typed = notes()->text();
    // For cancelAt 1 the answers are No to the notes, then Cancel at the shelf: two questions are
    // shown, and the earlier No leaves the notes changed because the closing never finished.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        ScriptedMessages boxes;
        for (int k = 0; k < cancelAt; ++k)
            boxes.expectMessage(MsgAnswer::No);
        boxes.expectMessage(MsgAnswer::Cancel);
        window->close();
        EXPECT_EQ(boxes.shown, kAllQuestions.mid(0, cancelAt + 1));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(notes()->isVisible());
        EXPECT_EQ(notes()->text(), typed);
        EXPECT_TRUE(notes()->Changed());
        EXPECT_TRUE(regal->HasUnsavedChanges());
        EXPECT_EQ(regal->editor().shelf().Brettcount(), 1);
        ASSERT_NE(window->QuizWindow(), nullptr);
        EXPECT_TRUE(window->QuizWindow()->isVisible());
        EXPECT_FALSE(window->QuizWindow()->Game().Saved());
    }
    // After all three cancels the notes file is untouched, so a No before a Cancel writes nothing.
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));

    // The hidden shelf's Yes saves it; the program then ends.
    ScriptedMessages boxes;
    // Only the shelf is answered Yes, so only the shelf file changes and the notes keep their old
    // contents.
    boxes.expectMessage(MsgAnswer::No).expectMessage(MsgAnswer::Yes).expectMessage(MsgAnswer::No);
    window->close();
    EXPECT_EQ(boxes.shown, kAllQuestions);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(folder.read(QStringLiteral("notes.txt")), QByteArray("alt\r\n"));
    EXPECT_NE(folder.read(QStringLiteral("shelves/t.arf")), shelfFile);
    EXPECT_FALSE(regal->HasUnsavedChanges());
}

TEST_F(Closing, AFailedSaveKeepsTheProgramOpenWithItsMessage)
{
    editNotes();
    editShelf(false);
    QFile::remove(folder.file(QStringLiteral("notes.txt")));
    // With a folder in its place, the notes file cannot be written when Yes saves it.
    QDir().mkpath(folder.file(QStringLiteral("notes.txt"))); // a folder in the file's place
    {
        ScriptedMessages boxes;
        boxes.expectMessage(MsgAnswer::Yes);
        window->close();
        // The failed save stops the closing before the shelf question is asked.
        EXPECT_EQ(boxes.shown, QStringList{"Box 14"});
    }
    EXPECT_TRUE(window->isVisible());
    const QString status = window->Statusleiste()->text();
    // Only the start of the message is compared; the cause after the colon comes from the system.
    EXPECT_TRUE(status.startsWith("Meldung 19 (cannot write " + folder.file(QStringLiteral("notes.txt")) + ": "))
        << status.toStdString();
    EXPECT_TRUE(notes()->Changed());
    EXPECT_TRUE(window->RegalWindow()->HasUnsavedChanges());

    ScriptedMessages boxes;
    // The second attempt, with both items dropped, closes the window.
    boxes.expectMessage(MsgAnswer::No).expectMessage(MsgAnswer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Closing, NothingUnsavedAsksNothing)
{
    window->ShowPage(Page::SeiteNotizen);
    window->menuAction(QStringLiteral("menue_sammlungRegal"))->trigger();
    window->menuAction(QStringLiteral("menue_spieleQuiz"))->trigger();
    ASSERT_NE(window->QuizWindow(), nullptr);
    // No answers are scripted, so any question shown would make this check fail.
    ScriptedMessages none;
    window->close();
    EXPECT_TRUE(none.shown.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
