/*
 * Tests the Qt dialogs the program shows: message boxes, the input box, the file dialog and the
 * application's names. Most tests build a dialog through QtMessageService::createMessageBox,
 * createInputBox or QtFileDialogService::createDialog without running it, then check its
 * properties. answerOf is checked separately, for how a button code (0 included) maps to an answer
 * under each button set. One test runs a box for real through messageBox and leaves it from a
 * zero-delay timer, because the call blocks until the box is gone.
 */
#include "platform/gui/Application.h"
#include "platform/gui/QtFileDialogService.h"
#include "platform/gui/QtMessageService.h"
#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

TEST(GuiDialogs, QuestionBoxHasYesAndNoAndNoIcon)
{
    const auto box = QtMessageService::createMessageBox(QStringLiteral("Titel löschen?"), MsgButtons::YesNo,
                                                        QStringLiteral("Frage"));
    EXPECT_EQ(box->text(), QStringLiteral("Titel löschen?"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Frage"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // Escape on a Yes/No box presses No, so leaving the box never counts as Yes.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    EXPECT_EQ(QtMessageService::answerOf(QMessageBox::Yes, MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(QtMessageService::answerOf(QMessageBox::No, MsgButtons::YesNo), MsgAnswer::No);
    // anything but Yes, a closed box included, does not go on
    EXPECT_EQ(QtMessageService::answerOf(0, MsgButtons::YesNo), MsgAnswer::No);
}

TEST(GuiDialogs, QuestionWithCancelNeverTakesAClosedBoxAsAnAnswer)
{
    const auto box = QtMessageService::createMessageBox(QStringLiteral("Speichern?"), MsgButtons::YesNoCancel,
                                                        QStringLiteral("Frage"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(QtMessageService::answerOf(QMessageBox::Yes, MsgButtons::YesNoCancel), MsgAnswer::Yes);
    EXPECT_EQ(QtMessageService::answerOf(QMessageBox::No, MsgButtons::YesNoCancel), MsgAnswer::No);
    EXPECT_EQ(QtMessageService::answerOf(QMessageBox::Cancel, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    // With Cancel offered, a code of 0 maps to Cancel rather than No, so a closed box neither
    // saves nor throws away.
    EXPECT_EQ(QtMessageService::answerOf(0, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
}

// The box as it runs: Escape and its close button answer Cancel where Cancel
// is offered, and No where it is not.
TEST(GuiDialogs, EscapeAndTheCloseButtonNeitherSaveNorThrowAway)
{
    QtMessageService service;
    // The two ways of leaving a box without pressing any of its buttons: the Escape key and
    // closing the window.
    const std::function<void(QWidget*)> leavings[] = {
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QWidget* box) { box->close(); },
    };
    const std::pair<MsgButtons, MsgAnswer> cases[] = {{MsgButtons::YesNoCancel, MsgAnswer::Cancel},
                                                      {MsgButtons::YesNo, MsgAnswer::No}};
    for (const auto& leave : leavings) {
        for (const auto& [buttons, expected] : cases) {
            // messageBox blocks in the box's modal loop, so this timer fires only once that loop
            // runs, finds the box as the active modal widget and leaves it. Capturing leave by
            // reference holds because messageBox returns only after the timer has run.
            QTimer::singleShot(0, [&leave] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                leave(box);
            });
            // Each call arms its own single timer, so every one of the four runs is left exactly
            // once.
            EXPECT_EQ(service.messageBox(QStringLiteral("Speichern?"), buttons, QStringLiteral("Frage")), expected);
        }
    }
}

TEST(GuiDialogs, MessageBoxShowsTextLiterallyUnderTheProgramTitle)
{
    // An empty title gives the program's name as the window title. The markup in the text must
    // stay visible as typed, which the plain text format ensures.
    const auto box = QtMessageService::createMessageBox(QStringLiteral("<b>3</b> Titel"), MsgButtons::Ok, QString());
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("QuorDVD"));
    // An Ok-only box answers Ok for any code, 0 included, so closing it is the same as confirming.
    EXPECT_EQ(QtMessageService::answerOf(0, MsgButtons::Ok), MsgAnswer::Ok);
}

TEST(GuiDialogs, InputBoxTakesPromptTitleAndDefault)
{
    const auto dialog =
        QtMessageService::createInputBox(QStringLiteral("Name der Liste"), QStringLiteral("Neu"), QStringLiteral("filme"));
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Name der Liste"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Neu"));
    EXPECT_EQ(dialog->textValue(), QStringLiteral("filme"));
    EXPECT_EQ(dialog->inputMode(), QInputDialog::TextInput);
    // The prompt is shown literally, like a message box's text.
    const auto labels = dialog->findChildren<QLabel*>();
    // Exactly one label is expected, so the check below cannot pass on some other label of the
    // dialog.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Name der Liste"));
    EXPECT_EQ(labels.first()->textFormat(), Qt::PlainText);
}

// What the input box asks for goes on one line of a file (a list's name, a
// favourite, a high-score name): a pasted line break is a blank at once.
TEST(GuiDialogs, InputBoxTakesAPastedLineBreakAsABlank)
{
    const auto dialog = QtMessageService::createInputBox(QStringLiteral("Name"), QStringLiteral("Neu"), QString());
    auto* box = dialog->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    // Traced: "Paste\r\nTest\t" becomes "Paste Test ". The CR LF pair turns into a single blank
    // and the tab into another, so the pasted text stays on one line.
    QGuiApplication::clipboard()->setText(QStringLiteral("Zzz Paste\r\nTest\t"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->textValue(), QStringLiteral("Zzz Paste Test "));
}

TEST(GuiDialogs, BoxesAreWideEnoughForTheirWholeTitle)
{
    const QString title = QStringLiteral("Hangman – die besten Spieler aller Zeiten, Highscore");
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title is measured in the bold application font, the font a title is taken to need, so
    // the box must be wider than that.
    const int needed = QFontMetrics(bold).horizontalAdvance(title);

    const auto box = QtMessageService::createMessageBox(QStringLiteral("1"), MsgButtons::Ok, title);
    box->show();
    EXPECT_GT(box->width(), needed);
    const auto shortTitled = QtMessageService::createMessageBox(QStringLiteral("1"), MsgButtons::Ok, QStringLiteral("x"));
    shortTitled->show();
    EXPECT_LT(shortTitled->width(), box->width()); // a short title leaves the box small

    const auto input = QtMessageService::createInputBox(QStringLiteral("Name"), title, QString());
    input->show();
    EXPECT_GT(input->width(), needed);
}

TEST(GuiDialogs, TheProgramIsNamedQuorDVDInItsTitlesAndquordvdInItsFolder)
{
    // The names are set first. The check below depends on setNames and not on whatever an earlier
    // test left behind.
    Application::setNames();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("quordvd"));
    // No display name of its own: Qt would append it to every window's title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    const auto box = QtMessageService::createMessageBox(QStringLiteral("1"), MsgButtons::Ok, QString());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("QuorDVD"));
}

TEST(GuiDialogs, FiltersBecomeQtFiltersMatchingEitherCase)
{
    // The label keeps its commas. The patterns are split at semicolons, and each gets an
    // upper-case twin, so *.JPG matches as well as *.jpg.
    EXPECT_EQ(QtFileDialogService::toQtFilters(QStringLiteral("Grafiken (*.jpg,*.gif,*.bmp) | *.bmp;*.gif;*.jpg")),
              QStringList{QStringLiteral("Grafiken (*.jpg,*.gif,*.bmp) (*.bmp *.BMP *.gif *.GIF *.jpg *.JPG)")});
    // Label and pattern parts alternate around the bars. "*.*" gets no twin, and a label without
    // patterns, as in the next line, matches everything with "(*)".
    EXPECT_EQ(QtFileDialogService::toQtFilters(QStringLiteral("Listen|*.adl|Alle|*.*")),
              (QStringList{QStringLiteral("Listen (*.adl *.ADL)"), QStringLiteral("Alle (*.*)")}));
    EXPECT_EQ(QtFileDialogService::toQtFilters(QStringLiteral("Alles")), QStringList{QStringLiteral("Alles (*)")});
    // An empty filter string gives no filters at all, not a catch-all one.
    EXPECT_TRUE(QtFileDialogService::toQtFilters(QString()).isEmpty());
}

TEST(GuiDialogs, FileDialogOpensOneExistingFileInTheFolder)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("cover/a.jpg"), "x");
    const auto dialog = QtFileDialogService::createDialog(QStringLiteral("Cover einfügen"),
                                                          QStringLiteral("Grafiken | *.jpg"), folder.file("cover"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Cover einfügen"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Grafiken (*.jpg *.JPG)")});
    // Both paths are compared in canonical form, so a link in the temporary folder's path cannot
    // make equal folders differ.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.file("cover")).canonicalPath());
}

} // namespace
