/*
 * Builds the Hangman window: a gallows of thin widgets, each drawing one line or circle, under a
 * letter box, three buttons, a points label and a word label, all placed in twips converted by px.
 * The window holds a clsHangmanGame and only displays it. Each guess, button click and one-second
 * tick goes to the game, and the points, the masked word and the gallows are then read back from
 * it. Form_Load opens the game and applies its colours, so it must run before the window is used,
 * and closing stops the clock.
 */
#include "games/HangMan.h"

#include "controls/ColorHelper.h"
#include "controls/FontHelper.h"
#include "games/core/GameTexts.h"
#include "games/GameWindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using GameWindow::px;
using GameWindow::twipsRect;

namespace {

// Start size of the word and points labels; setRecentWord lowers the word label from here in
// 0.75-point steps down to kSmallestPointSize.
constexpr double kWordPointSize = 9.75;
constexpr double kSmallestPointSize = 5.25;

// Converts both end points from twips to window pixels, so gallows lines are given in the same
// units as twipsRect.
QLine twipsLine(int x1, int y1, int x2, int y2) { return QLine(px(x1), px(y1), px(x2), px(y2)); }

} // namespace

// ------------------------------------------------------------ GallowsPart

GallowsPart::GallowsPart(QWidget* window, const QString& name, const QLine& line) : QWidget(window), m_line(line)
{
    setObjectName(name);
    // QRect(p1, p2) takes p1 as top-left; normalized() swaps the corners for lines running left or
    // up, such as lBerg2 from (3120, 3360) to (2760, 2880), so the widget still covers the line.
    place(QRect(line.p1(), line.p2()).normalized());
}

GallowsPart::GallowsPart(QWidget* window, const QString& name, const QRect& circleBox)
    : QWidget(window), m_circle(circleBox)
{
    setObjectName(name);
    place(circleBox);
}

void GallowsPart::place(const QRect& bounds)
{
    // The thick pen reaches half its width beyond the line.
    const int margin = kThickness / 2 + 1;
    // With kThickness 10 the margin is 6 pixels on each side, so round caps at a line's ends are
    // not clipped.
    setGeometry(bounds.adjusted(-margin, -margin, margin, margin));
    // Overlapping parts let clicks pass through to whatever lies below them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GallowsPart::setBorderColor(const QColor& color)
{
    m_color = color;
    // Hidden parts keep the colour too, so DrawGallows can show them later already coloured.
    update();
}

void GallowsPart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, kThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // m_line and m_circle are in window pixels; shifting by the widget's own position maps them
    // into its local coordinates.
    p.translate(-pos());
    // Only the head is built with a circle box; line parts keep the default null QRect.
    if (m_circle.isNull())
        p.drawLine(m_line);
    else
        p.drawEllipse(m_circle);
}

// ------------------------------------------------------------ HangMan

HangMan::HangMan(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HangMan"));
    setWindowTitle(QStringLiteral("Hangman"));
    // Closing hides the window; the next opening loads it again.
    setFixedSize(px(5550), px(4020));

    // The gallows first, so that it lies below everything else.
    auto line = [this](const char* name, QLine l) { return new GallowsPart(this, QString::fromLatin1(name), l); };
    // Group n (0-based) is shown from miss n + 1 on. The four hill lines come together at the
    // first miss, then mast, beam, rope, head, body, arms and legs one each, ten groups in all.
    m_parts = {
        {line("lBerg1", twipsLine(1680, 2760, 2160, 2640)), line("lBerg2", twipsLine(3120, 3360, 2760, 2880)),
         line("lBerg3", twipsLine(2760, 2880, 2160, 2640)), line("lBerg4", twipsLine(1200, 3360, 1680, 2760))},
        {line("lMast", twipsLine(2160, 2640, 2160, 240))},
        {line("lBalken", twipsLine(3480, 240, 1920, 480))},
        {line("lSeil", twipsLine(3240, 360, 3240, 840))},
        {new GallowsPart(this, QStringLiteral("lkopf"), twipsRect(3000, 840, 495, 495))},
        {line("lRumpf", twipsLine(3240, 1320, 3240, 2040))},
        {line("lArm1", twipsLine(2880, 1680, 3240, 1560))},
        {line("lArm2", twipsLine(3240, 1560, 3600, 1680))},
        {line("lBein1", twipsLine(3240, 2040, 3000, 2520))},
        {line("lBein2", twipsLine(3240, 2040, 3480, 2520))},
    };

    m_lbPoints = GameWindow::makeLabel(this, "lbPoints", twipsRect(4080, 120, 1335, 255), kWordPointSize);
    // Shown only until ShowNewGame puts the game's points here.
    m_lbPoints->setText(QStringLiteral("10000 P."));
    m_lbRecentWord = GameWindow::makeLabel(this, "lbRecentWord", twipsRect(120, 3600, 5415, 375), kWordPointSize);

    m_txtBuchstabe = new QLineEdit(this);
    m_txtBuchstabe->setObjectName(QStringLiteral("txtBuchstabe"));
    m_txtBuchstabe->setGeometry(twipsRect(120, 120, 375, 525));
    m_txtBuchstabe->setFont(FontHelper::labelFont(20.25));
    // One character at a time: btCheck_Click passes the box's whole text to the game as one guess.
    m_txtBuchstabe->setMaxLength(1);
    m_txtBuchstabe->setAlignment(Qt::AlignCenter);
    m_txtBuchstabe->setTextMargins(0, 0, 0, 0);
    m_btCheck = GameWindow::makeButton(this, "btCheck", twipsRect(600, 120, 375, 525), QStringLiteral(">"));
    m_btNew = GameWindow::makeButton(this, "btNew", twipsRect(4080, 480, 1335, 375));
    m_btScore = GameWindow::makeButton(this, "btScore", twipsRect(4080, 960, 1335, 375), QStringLiteral("Highscore"));
    setTabOrder(m_txtBuchstabe, m_btCheck);
    setTabOrder(m_btCheck, m_btNew);
    setTabOrder(m_btNew, m_btScore);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    // Each timeout is one second of the game, and Timer_Timer refreshes the points label with it.
    m_timer->setInterval(clsHangmanGame::kClockMs);

    connect(m_btCheck, &QPushButton::clicked, this, &HangMan::btCheck_Click);
    // Enter in the letter box gives the guess, as the ">" button does.
    connect(m_txtBuchstabe, &QLineEdit::returnPressed, this, &HangMan::btCheck_Click);
    connect(m_btNew, &QPushButton::clicked, this, &HangMan::btNew_Click);
    connect(m_btScore, &QPushButton::clicked, this, &HangMan::btScore_Click);
    connect(m_timer, &QTimer::timeout, this, &HangMan::Timer_Timer);
}

bool HangMan::Form_Load(const clsDatentraegerList* current)
{
    // When there is nothing to guess, the game has already shown its message, and the window is
    // left unchanged.
    if (!m_game.Open(current))
        return false;
    SetDesignHangman();
    m_btNew->setText(GameWindow::literalCaption(m_game.Texts().MultiWord(GameText::NewGameCaption)));
    // A letter left over from before the window was closed would otherwise be taken as the first
    // guess.
    m_txtBuchstabe->clear();
    ShowNewGame();
    // A window opened again may still hold the focus there: asking again
    // would only tell the window system a change that is none.
    if (focusWidget() != m_txtBuchstabe)
        m_txtBuchstabe->setFocus();
    return true;
}

void HangMan::SetDesignHangman()
{
    const clsOptions& o = m_game.Options();
    // A window opened again mostly finds its colours as they are.
    if (m_design == o.GetDesign())
        return;
    // m_design starts empty, so the first opening always applies the colours.
    m_design = o.GetDesign();
    GameWindow::setWindowColors(this, o.ColorFont(), o.ColorBG());
    const QColor font = ColorHelper::toQColor(o.ColorFont());
    // Parts are coloured whether or not they are visible, so the ones DrawGallows shows later
    // match.
    for (const auto& count : m_parts) {
        for (GallowsPart* part : count)
            part->setBorderColor(font);
    }
    ColorHelper::setColorRole(m_lbRecentWord, QPalette::WindowText, o.ColorFont());
    ColorHelper::setColorRole(m_lbPoints, QPalette::WindowText, o.ColorFont());
    ColorHelper::setBoxColors(m_txtBuchstabe, o.ColorEntryFont(), o.ColorEntryBG());
}

void HangMan::ShowNewGame()
{
    m_lbPoints->setText(m_game.PointsText());
    ShowRecentWord();
    m_timer->start();
}

void HangMan::ShowRecentWord()
{
    setRecentWord(m_game.RecentWordText());
    DrawGallows();
}

void HangMan::setRecentWord(const QString& text)
{
    QFont f = FontHelper::labelFont(kWordPointSize);
    // Shrinks while the text is wider than the label, stopping at 5.25. From 9.75 that is at most
    // six steps, and text still too wide at 5.25 is shown at that size.
    while (f.pointSizeF() > kSmallestPointSize && QFontMetrics(f).horizontalAdvance(text) > m_lbRecentWord->width())
        f.setPointSizeF(f.pointSizeF() - 0.75);
    m_lbRecentWord->setFont(f);
    m_lbRecentWord->setText(text);
}

void HangMan::DrawGallows()
{
    // Group n is visible only when n < misses: 0 misses hide every part, 1 shows the hill, 10 or
    // more show all groups.
    const int misses = m_game.Misses();
    for (size_t count = 0; count < m_parts.size(); ++count) {
        for (GallowsPart* part : m_parts[count])
            part->setVisible(static_cast<int>(count) < misses);
    }
}

void HangMan::btCheck_Click()
{
    const QString text = m_txtBuchstabe->text();
    // An empty box is no guess: the word, the gallows and the clock stay as they were.
    if (text.isEmpty())
        return;
    const clsHangmanGame::Outcome outcome = m_game.Guess(text);
    // Drawn before the game is finished, so the gallows shows the final miss while FinishGame's
    // message boxes are open.
    ShowRecentWord();
    if (outcome == clsHangmanGame::Outcome::Lost || outcome == clsHangmanGame::Outcome::Won) {
        setRecentWord(QString());
        if (outcome == clsHangmanGame::Outcome::Won)
            m_timer->stop();
        // FinishGame shows the loss, or the points and high scores, then draws the next word;
        // false means none could be drawn.
        if (!m_game.FinishGame()) {
            m_timer->stop();
            close(); // nothing left to guess: the game has said so
            return;
        }
        ShowNewGame();
    }
    // Cleared after every guess, whether or not it ended the game, so the next key is a fresh
    // letter.
    m_txtBuchstabe->clear();
    m_txtBuchstabe->setFocus();
}

void HangMan::btNew_Click()
{
    // NewGame resets the seconds and draws a new word even while a game runs, so that game is
    // dropped without points.
    if (!m_game.NewGame()) {
        m_timer->stop();
        close();
        return;
    }
    ShowNewGame();
    // The next key is the first guess, as after a game that ended.
    m_txtBuchstabe->setFocus();
}

void HangMan::closeEvent(QCloseEvent* event)
{
    // The running game ends; the clock would count it on while hidden.
    m_timer->stop();
    QWidget::closeEvent(event);
}

void HangMan::btScore_Click() { m_game.ShowHighscore(); }

void HangMan::Timer_Timer()
{
    // Tick adds a second only while the game runs. For example, 3 misses after 52 seconds show
    // 10000 − 1500 − 520 = 7980 P.
    m_game.Tick();
    m_lbPoints->setText(m_game.PointsText());
}
