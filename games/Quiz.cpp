/*
 * Builds the quiz window: a status line, a feedback label, a read-only question box, four answer
 * buttons, and buttons to end, restart and show high scores, all placed in twips converted by px.
 * The window holds a clsQuizGame and displays it. Each click goes to the game, and the question,
 * the four answer captions and the status line are then read back. Feedback stays on its label
 * until the hide timer fires once. When the game has no question left, the window closes itself,
 * and an accepted close deletes it.
 */
#include "games/Quiz.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "games/core/GameTexts.h"
#include "games/GameWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using GameWindow::px;
using GameWindow::twipsRect;

namespace {

constexpr double kLabelPointSize = 9.75;

} // namespace

Quiz::Quiz(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Quiz"));
    setWindowTitle(QStringLiteral("Quiz"));
    // An accepted close deletes the window along with its game, so each opening works on a freshly
    // built one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8295), px(2790));

    // The labels first: the question box overlaps the status line's lower edge and lies above it.
    m_lbStatus = GameWindow::makeLabel(this, "lbStatus", twipsRect(240, 120, 4455, 375), kLabelPointSize);
    m_lbShow = GameWindow::makeLabel(this, "lbShow", twipsRect(4800, 120, 2775, 375), kLabelPointSize);

    m_txtQuestion = new QPlainTextEdit(this);
    m_txtQuestion->setObjectName(QStringLiteral("txtQuestion"));
    m_txtQuestion->setGeometry(twipsRect(240, 360, 7815, 470));
    m_txtQuestion->setFont(FontHelper::labelFont(8.25));
    m_txtQuestion->setReadOnly(true);
    // Reached by Tab, it shows its cursor there, and the arrows read a long question.
    m_txtQuestion->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_txtQuestion->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A margin of 1 leaves more of the box's small height for the question's text.
    m_txtQuestion->document()->setDocumentMargin(1);

    // Index k is answer k + 1: the geometry, name and handler of each button line up across these
    // three arrays, left to right, then top to bottom.
    const QRect opt[4] = {twipsRect(240, 960, 3855, 495), twipsRect(4200, 960, 3855, 495),
                          twipsRect(240, 1560, 3855, 495), twipsRect(4200, 1560, 3855, 495)};
    const char* names[4] = {"btOpt1", "btOpt2", "btOpt3", "btOpt4"};
    void (Quiz::*const handlers[4])() = {&Quiz::btOpt1_Click, &Quiz::btOpt2_Click, &Quiz::btOpt3_Click,
                                         &Quiz::btOpt4_Click};
    for (size_t k = 0; k < 4; ++k) {
        m_btOpt[k] = GameWindow::makeButton(this, names[k], opt[k]);
        connect(m_btOpt[k], &QPushButton::clicked, this, handlers[k]);
    }
    m_btEnde = GameWindow::makeButton(this, "btEnde", twipsRect(4200, 2280, 1215, 375));
    m_btNew = GameWindow::makeButton(this, "btNew", twipsRect(5520, 2280, 1215, 375));
    m_btHighscore =
        GameWindow::makeButton(this, "btHighscore", twipsRect(6840, 2280, 1215, 375), QStringLiteral("Highscore"));
    // Tab visits the answers first, then the question, then the lower buttons from right to left.
    setTabOrder(m_btOpt[0], m_btOpt[1]);
    setTabOrder(m_btOpt[1], m_btOpt[2]);
    setTabOrder(m_btOpt[2], m_btOpt[3]);
    setTabOrder(m_btOpt[3], m_txtQuestion);
    setTabOrder(m_txtQuestion, m_btHighscore);
    setTabOrder(m_btHighscore, m_btNew);
    setTabOrder(m_btNew, m_btEnde);

    m_timerHide = new QTimer(this);
    m_timerHide->setObjectName(QStringLiteral("timerHide"));
    // timerHide_Timer stops the timer at its first timeout, so it fires once for each feedback.
    m_timerHide->setInterval(clsQuizGame::kFeedbackMs);

    connect(m_btEnde, &QPushButton::clicked, this, &Quiz::btEnde_Click);
    connect(m_btNew, &QPushButton::clicked, this, &Quiz::btNew_Click);
    connect(m_btHighscore, &QPushButton::clicked, this, &Quiz::btHighscore_Click);
    connect(m_timerHide, &QTimer::timeout, this, &Quiz::timerHide_Timer);
}

bool Quiz::Form_Load()
{
    if (!m_game.Open())
        return false;
    m_btNew->setText(GameWindow::literalCaption(m_game.Texts().MultiWord(GameText::NewGameCaption)));
    m_btEnde->setText(GameWindow::literalCaption(m_game.Texts().MultiWord(GameText::EndCaption)));
    // Applied on every opening.
    SetDesignQuiz();
    ShowNewGame();
    return true;
}

void Quiz::SetDesignQuiz()
{
    const clsOptions& o = m_game.Options();
    GameWindow::setWindowColors(this, o.ColorFont(), o.ColorBG());
    ColorHelper::setColorRole(m_lbShow, QPalette::WindowText, o.ColorFont());
    ColorHelper::setColorRole(m_lbStatus, QPalette::WindowText, o.ColorFont());
    ColorHelper::setBoxColors(m_txtQuestion, o.ColorEntryFont(), o.ColorEntryBG());
}

void Quiz::ShowQuestion()
{
    m_txtQuestion->setPlainText(m_game.Question());
    // AnswerText counts from 1 and the buttons from 0.
    for (int k = 1; k <= 4; ++k)
        m_btOpt[static_cast<size_t>(k - 1)]->setText(GameWindow::literalCaption(m_game.AnswerText(k)));
    ShowStatus();
}

void Quiz::ShowStatus() { m_lbStatus->setText(m_game.StatusText()); }

void Quiz::ShowFeedback(const QString& text)
{
    // Restarting lets a new feedback stay for a full interval even when the previous one was still
    // showing.
    m_timerHide->stop();
    m_lbShow->setText(text);
    m_timerHide->start();
}

void Quiz::timerHide_Timer()
{
    m_timerHide->stop();
    m_lbShow->clear();
}

bool Quiz::closeWithoutQuestion()
{
    if (m_game.HasQuestion())
        return false;
    // close() goes through closeEvent, so unsaved answers are offered for saving first.
    close();
    return true;
}

void Quiz::btOpt1_Click() { answer(1); }

void Quiz::btOpt2_Click() { answer(2); }

void Quiz::btOpt3_Click() { answer(3); }

void Quiz::btOpt4_Click() { answer(4); }

void Quiz::answer(int k)
{
    // Answer returns whether a next question is ready. The feedback is shown before any close, so
    // the last answer's result is set even then.
    const bool asked = m_game.Answer(k);
    ShowFeedback(m_game.Feedback());
    // A question the game still holds is shown even when Answer reported none.
    if (!asked && closeWithoutQuestion())
        return;
    ShowQuestion();
}

void Quiz::btNew_Click()
{
    // When the new game leaves no question, the window closes instead of showing an empty one.
    m_game.NewGame();
    if (closeWithoutQuestion())
        return;
    ShowNewGame();
}

void Quiz::btEnde_Click()
{
    // Same handling as btNew_Click: an end that leaves no question closes the window.
    m_game.EndGame();
    if (closeWithoutQuestion())
        return;
    ShowNewGame();
}

void Quiz::ShowNewGame()
{
    ShowQuestion();
    // Left on the button that started it, the next Space would end the fresh
    // game, whose score is then kept under a name that must be given.
    m_btOpt[0]->setFocus();
}

void Quiz::btHighscore_Click() { m_game.ShowHighscore(); }

bool Quiz::queryClose()
{
    // A closed window has asked already and waits for its deletion.
    return isHidden() || m_game.QueryClose();
}

void Quiz::closeEvent(QCloseEvent* event)
{
    // Cancel, or a list that could not be written, keeps the window and its game.
    if (!m_game.QueryClose()) {
        event->ignore();
        return;
    }
    // Stopped before the accepted close deletes the window, so no pending timeout is left.
    m_timerHide->stop();
    event->accept();
}
