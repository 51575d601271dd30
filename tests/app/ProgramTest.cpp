/*
 * Drives the whole program from outside its windows. The ShippedFolder tests seed a temporary
 * program folder from the shipped resources and build a MainWindow with scripted message boxes,
 * recorded sounds, scripted random numbers and a fixed screen. Each then calls Form_Load and
 * checks the demo list, shelf, games, mass change and language texts through the window's session.
 * The Executable tests copy the built program and a settings file into a temporary folder and
 * start it on the offscreen platform. They watch it only from outside: file opens through inotify,
 * its exit status, and its sound through a private PulseAudio server whose null sink is recorded
 * with parec.
 */
#include "controls/ucEntry.h"
#include "controls/ucOption.h"
#include "controls/ucText.h"
#include "controls/ucTitle.h"
#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "data/clsPathFunctions.h"
#include "games/HangMan.h"
#include "games/Quiz.h"
#include "mainwindow/frame/MainWindow.h"
#include "mainwindow/frame/frmSplash.h"
#include "platform/RuntimeError.h"
#include "platform/ProgramFolder.h"
#include "shelf/core/clsRegalCtrl.h"
#include "tests/support/FixedScreen.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempProgramFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

// Both come from string-literal macros of the build: the folder of shipped files to seed from, and
// the program file the Executable tests copy and run.
const QString kResources = QStringLiteral(QUORDVD_RESOURCES);
const QString kExecutable = QStringLiteral(QUORDVD_EXECUTABLE);

TEST(ShippedFolder, AFreshFolderShowsTheDemoCollectionWithoutAMessage)
{
    // The temporary folder is declared first so it exists before seeding and before the window
    // reads it, and, being destroyed last, outlives the window and the scripted helpers.
    TempProgramFolder folder;
    // The seed must place at least one file, or every check below would run against an empty
    // folder.
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    ScriptedMessages messages; // no box may appear
    RecordingSounds sounds;
    // The screen size is fixed so that the window's layout does not depend on the display of the
    // machine running the test.
    FixedScreen screen{QSize(1920, 1080)};
    MainWindow window;
    window.Form_Load();
    window.show();
    // Visibility checks such as isVisible on the picture label are only meaningful once the window
    // is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Enough titles for both games.
    const int titles = window.session().DVDListe().getListSize();
    // At least 66, which is also the count the mass-change test quotes in its questions.
    EXPECT_GE(titles, 66);
    // Record numbers start at 1, and the first one is shown after loading; the next test shows the
    // list is sorted by title.
    EXPECT_EQ(window.session().AktuelleDVDNr(), 1);
    EXPECT_EQ(window.findChild<ucTitle*>(QStringLiteral("ucFilmname"))->Caption(), QStringLiteral("A Winter for Foxes"));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("ImAnzeige"))->isVisible());
    EXPECT_FALSE(window.Statusleiste()->isVisible()); // background, covers and list all found
    // No public title service is known: nothing is sent until the user names one.
    EXPECT_TRUE(window.session().ServerUrl().isEmpty());
    // Every title's cover can be shown.
    for (int i = 2; i <= titles; ++i) {
        window.DVDScreenAufrufen(static_cast<std::int16_t>(i));
        EXPECT_FALSE(window.Statusleiste()->isVisible()) << i;
    }
    // Help in both languages.
    for (int language : {0, 1}) {
        // Language 0 is German and 1 English, as the mass-change test's questions show; the help
        // page must name the program in both.
        window.session().Options().setLanguage(static_cast<std::uint8_t>(language));
        window.ShowPage(Page::SeiteHilfe);
        EXPECT_TRUE(window.findChild<QTextBrowser*>(QStringLiteral("WebBrowser"))->toPlainText().contains(
            QStringLiteral("QuorDVD")))
            << language;
    }
    // Showing every cover and both help pages plays no further sound.
    EXPECT_EQ(sounds.played.size(), 1); // the start sound
    // The name lists offer the demo's people and the genres of the language.
    EXPECT_TRUE(window.session().ActorList().getListSize() > 0);
    EXPECT_TRUE(window.session().DirectorList().getListSize() > 0);
    EXPECT_TRUE(window.session().GenreList().getListSize() > 0);
}

TEST(ShippedFolder, TheDemoListHasItsPeopleLongTextsAndShelf)
{
    TempProgramFolder folder;
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    ScriptedMessages messages;
    RecordingSounds sounds;
    FixedScreen screen{QSize(1920, 1080)};
    MainWindow window;
    window.Form_Load();
    const clsDatentraegerList& list = window.session().DVDListe();
    // Name lists are 1-based; the lambda scans one linearly and compares names exactly, case
    // included.
    const auto listed = [](clsDefaultListFileHandler& names, const QString& name) {
        for (int i = 1; i <= names.getListSize(); ++i) {
            if (names.getElement(i) == name)
                return true;
        }
        return false;
    };
    // The shelf is loaded on its own from the list's shelf file, so its counts reflect that file
    // rather than the window.
    clsRegalCtrl shelf;
    ASSERT_TRUE(shelf.Load(window.session().shelfFileOfList()));
    EXPECT_EQ(shelf.MovieCount(), list.getListSize());
    EXPECT_EQ(shelf.Brettcount(), 2);
    for (int i = 1; i <= list.getListSize(); ++i) {
        const clsDatentraeger d = window.session().recordAt(i);
        const QString name = d.GetFilmname();
        // Each title must sort strictly after the one before, ignoring case, so no two titles may
        // share a name either.
        if (i > 1) {
            EXPECT_LT(list.getDataString(i - 1, clsDatentraegerList::FieldFilmname).toLower(), name.toLower());
        }
        EXPECT_TRUE(listed(window.session().DirectorList(), d.GetRegie())) << name.toStdString();
        for (const QString& actor : {d.GetSchauspieler1(), d.GetSchauspieler2(), d.GetSchauspieler3(),
                                     d.GetSchauspieler4(), d.GetSchauspieler5()}) {
            if (!actor.isEmpty()) {
                EXPECT_TRUE(listed(window.session().ActorList(), actor)) << actor.toStdString();
            }
        }
        // Each title's long-text path must point to an existing file.
        EXPECT_TRUE(clsPathFunctions::checkIfFileExists(d.GetZusatztextPfad(), 4)) << name.toStdString();
        EXPECT_TRUE(shelf.IsFilmInRegal(name)) << name.toStdString();
        // Every spine inside the shelf window.
        const QRect spine = shelf.MovieRect(shelf.IndexOfMovie(name));
        EXPECT_TRUE(QRect(0, 0, window.session().Options().RegalWidth(), window.session().Options().RegalHeight())
                        .contains(spine))
            << name.toStdString();
    }
}

// Files brought from the Windows program end their lines with CR LF; so does
// every text file that ships, whatever the editor that last saved it.
TEST(ShippedFolder, EveryShippedTextFileEndsItsLinesWithCrLf)
{
    // Suffixes of the program's text files; every other file is skipped, and the suffix is lowered
    // first, so TXT counts too.
    const QStringList textEndings{"adl", "aef", "ahp", "arf", "asd", "ass", "html", "txt"};
    int checked = 0;
    // Walks every file beneath the resource folder, subfolders included.
    QDirIterator it(kResources, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!textEndings.contains(QFileInfo(path).suffix().toLower()))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        ++checked;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // A line feed needs a carriage return right before it, and a carriage return a line
            // feed right after; for example the bytes a, CR, LF, b, LF fail at byte 4.
            const bool loneLf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
            const bool loneCr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
            // ASSERT ends the test at the first bad byte, so one broken file does not flood the
            // output.
            ASSERT_FALSE(loneLf || loneCr) << path.toStdString() << " at byte " << i;
        }
        // An empty file has no line to end; any other must end in CR LF, so a last line without a
        // break fails.
        if (!bytes.isEmpty()) {
            EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
        }
    }
    // Guards against a wrong resource path, where the loop would check nothing and still pass.
    EXPECT_GT(checked, 50);
}

TEST(ShippedFolder, BothGamesCanBePlayedOnAFreshStart)
{
    TempProgramFolder folder;
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    ScriptedMessages messages; // no box may appear
    RecordingSounds sounds;
    // Random numbers are scripted to 0.3, so the games make the same choices on every run.
    ScriptedRandom random{0.3};
    FixedScreen screen{QSize(1920, 1080)};
    MainWindow window;
    window.Form_Load();

    // The games are opened through their menu actions, as a user would; the window then holds each
    // game window.
    window.menuAction(QStringLiteral("menue_spieleHangman"))->trigger();
    HangMan* hangman = window.HangManWindow();
    ASSERT_NE(hangman, nullptr);
    EXPECT_TRUE(hangman->Game().IsRunning());
    EXPECT_FALSE(hangman->Game().Hangman().GetCompleteWord().isEmpty());
    // One typed letter and a click on the check button make a turn, which must bring up no message
    // box.
    QTest::keyClicks(hangman->findChild<QLineEdit*>(QStringLiteral("txtBuchstabe")), QStringLiteral("e"));
    QTest::mouseClick(hangman->findChild<QPushButton*>(QStringLiteral("btCheck")), Qt::LeftButton);

    window.menuAction(QStringLiteral("menue_spieleQuiz"))->trigger();
    Quiz* quiz = window.QuizWindow();
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->Game().Question().endsWith(u'?'));
    QTest::mouseClick(quiz->findChild<QPushButton*>(QStringLiteral("btOpt1")), Qt::LeftButton);
    // Answering the first question brings up the next, so two have been shown.
    EXPECT_EQ(quiz->Game().QuestionsShown(), 2);
    EXPECT_FALSE(window.Statusleiste()->isVisible());
    // The high-score files are made on opening.
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("games/hangmanscore.sco"))));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("games/quizscore.sco"))));
    // Closing the quiz asks a question, so its answer has to be queued before close() is called.
    messages.expectMessage(MsgAnswer::No); // closing the quiz with an answer not saved
    quiz->close();
}

TEST(ShippedFolder, TheMassChangeSaysInBothLanguagesWhatItWillChangeAndThenHowMuchDid)
{
    TempProgramFolder folder;
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    ScriptedMessages messages;
    RecordingSounds sounds;
    FixedScreen screen{QSize(1920, 1080)};
    MainWindow window;
    window.Form_Load();
    // Parts are found by object name as plain widgets and cast to their known types where they are
    // used.
    const auto child = [&window](const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); };
    // ask clears the earlier texts, queues one answer, clicks the run button and returns the first
    // question shown, or an empty string if none came.
    const auto ask = [&](MsgAnswer answer) {
        messages.shown.clear();
        messages.expectMessage(answer);
        QTest::mouseClick(static_cast<QPushButton*>(child("btMB")), Qt::LeftButton);
        return messages.shown.value(0);
    };
    // The first title's long text, read now to prove later that the No answers wrote nothing.
    const QByteArray longText = folder.read(QStringLiteral("longtexts/a_winter_for_foxes.txt"));

    // The page as it opens: long texts, set, both texts empty.
    window.ShowPage(Page::SeiteMB);
    EXPECT_EQ(ask(MsgAnswer::No), QStringLiteral("Set the long text of all 66 titles to an empty text?"));
    // SetLanguageAndDesign redraws the page in German after the language is switched to 0, so the
    // same click now asks in German.
    window.session().Options().setLanguage(0);
    window.SetLanguageAndDesign();
    EXPECT_EQ(ask(MsgAnswer::No), QStringLiteral("Bei allen 66 Titeln den Zusatztext auf einen leeren Text setzen?"));
    EXPECT_EQ(folder.read(QStringLiteral("longtexts/a_winter_for_foxes.txt")), longText);

    // Counts the titles whose genre contains drama in any case; each bool adds 0 or 1.
    int dramas = 0;
    for (int i = 1; i <= window.session().DVDListe().getListSize(); ++i)
        dramas += window.session().DVDListe().getDataString(i, clsDatentraegerList::FieldGenre).contains(
            QStringLiteral("drama"), Qt::CaseInsensitive);
    ASSERT_GT(dramas, 0);
    // These choices of place and mode select the genre field and replacing the first match, as the
    // question below reads.
    static_cast<ucOption*>(child("ucOptionMBOrt"))->setSelected(3);
    static_cast<ucOption*>(child("ucOptionMBModus"))->setSelected(2);
    static_cast<ucEntry*>(child("ucEntryMBFind"))->setValue(QStringLiteral("Drama"));
    static_cast<ucEntry*>(child("ucEntryMBReplace"))->setValue(QStringLiteral("Krimi"));
    EXPECT_EQ(ask(MsgAnswer::No),
              QStringLiteral("Bei allen 66 Titeln das Genre \u00e4ndern: das erste \u201eDrama\u201c durch \u201eKrimi\u201c ersetzen?"));
    window.session().Options().setLanguage(1);
    window.SetLanguageAndDesign();
    // Yes carries the change out; the status bar then reports the number of titles changed, which
    // equals the number of genres containing drama.
    EXPECT_EQ(ask(MsgAnswer::Yes),
              QStringLiteral("Change the genre of all 66 titles: replace the first \u201cDrama\u201d with \u201cKrimi\u201d?"));
    EXPECT_EQ(window.Statusleiste()->text(), QStringLiteral("Titles changed: %1").arg(dramas));
}

// A folder made by an earlier version keeps its own language files, which
// lack the lines added since; each such line shows the shipped text.
TEST(ShippedFolder, AnOlderFolderShowsTheShippedTextOfEachLineItsFilesLack)
{
    TempProgramFolder folder;
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    // Points ProgramFolder at the shipped files for the length of the test and clears the root
    // again at its end, even when an assertion returns early.
    struct Shipped {
        Shipped() { ProgramFolder::setShippedRoot(kResources); }
        ~Shipped() { ProgramFolder::setShippedRoot(QString()); }
    } shipped;
    const auto cutAfter = [&folder](const QString& file, int lines) {
        const QList<QByteArray> all = folder.read(file).split('\n');
        folder.write(file, all.mid(0, lines).join('\n') + '\n');
    };
    // Both English files lose their later lines, so the texts asked for below are missing from
    // them and must come from the shipped copies.
    cutAfter(QStringLiteral("languages/english-message.ass"), 48);
    cutAfter(QStringLiteral("languages/english-box.ass"), 30);
    ScriptedMessages messages;
    RecordingSounds sounds;
    FixedScreen screen{QSize(1920, 1080)};
    MainWindow window;
    window.Form_Load();
    window.StatusMsg(MessageText::SearchCancelled);
    EXPECT_EQ(window.Statusleiste()->text(), QStringLiteral("Search cancelled."));
    EXPECT_EQ(window.session().MessageTexts().MultiWord(MessageText::NotAvailable), QStringLiteral("Not available."));
    EXPECT_EQ(window.session().BoxTexts().MultiWord(BoxText::UploadingTitle), QStringLiteral("Uploading titles"));
    // The German files are not cut, so this text comes from the folder's own file.
    window.session().Options().setLanguage(0);
    window.SetLanguageAndDesign();
    window.StatusMsg(MessageText::TooManyHits);
    EXPECT_TRUE(window.Statusleiste()->text().startsWith(QStringLiteral("Die Antwort nennt mehr Treffer")));
}

TEST(ShippedFolder, ADamagedPasswordFileStopsTheStartNamingTheFile)
{
    TempProgramFolder folder;
    ASSERT_GT(ProgramFolder::seedDefaults(kResources), 0);
    // Overwrites the seeded password file with text that is not in its format.
    folder.write(QStringLiteral("password.apw"), "not a password file\r\n");
    ScriptedMessages messages; // no question is asked
    MainWindow window;
    // The splash's Form_Load starts the program; with a damaged password file it must throw
    // RuntimeError instead of returning.
    frmSplash splash(window);
    try {
        splash.Form_Load();
        ADD_FAILURE() << "started with a damaged password file";
    } catch (const RuntimeError& e) {
        // The text the program shows before it ends.
        EXPECT_TRUE(e.message().contains(folder.file(QStringLiteral("password.apw")) + QStringLiteral(" is damaged")))
            << e.what();
    }
    // The main window is not shown when the start stops.
    EXPECT_FALSE(window.isVisible());
}

// Waits for read-only opens of files in watched folders; false when the time runs out.
class OpenWatch {
public:
    // A non-blocking inotify descriptor; waitFor polls it before each read, so the read never
    // waits.
    OpenWatch() : m_fd(inotify_init1(IN_NONBLOCK)) {}
    ~OpenWatch() { ::close(m_fd); }
    // IN_CLOSE_NOWRITE reports a file closed after it was opened without write access, so a file
    // that was written does not count as read.
    void watch(const QString& dir) { inotify_add_watch(m_fd, QFile::encodeName(dir).constData(), IN_CLOSE_NOWRITE); }
    // Removes each reported name from the missing set until none is left, the deadline passes or
    // the process stops; names not looked for erase nothing, and true means every name was seen.
    bool waitFor(const std::set<std::string>& names, const QProcess& process, int ms)
    {
        std::set<std::string> missing = names;
        QDeadlineTimer deadline(ms);
        while (!missing.empty() && !deadline.hasExpired() && process.state() == QProcess::Running) {
            pollfd p{m_fd, POLLIN, 0};
            // Polling in 100 ms steps keeps the deadline and the process state checked often; a
            // timeout or an error just loops.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            // The buffer is aligned for inotify_event so the casts below land on aligned
            // addresses; one read may return several events, and a failed read gives -1, which
            // skips the loop.
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                // Events about the watched folder itself carry no name and have len 0.
                if (e->len)
                    missing.erase(e->name);
                // Each event is its header plus len bytes of name, padding included, so this steps
                // to the next one.
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return missing.empty();
    }

private:
    int m_fd;
};

// A portable install: the program and a settings file in one folder, the
// program ready to start there on the offscreen platform.
bool preparePortable(const QTemporaryDir& dir, QProcess& program)
{
    // QFile::copy fails on an invalid folder or an existing target, and preparePortable then
    // returns false.
    const QString exe = dir.filePath(QStringLiteral("quordvd"));
    if (!dir.isValid() || !QFile::copy(kExecutable, exe) ||
        !QFile::copy(kResources + QStringLiteral("/settings.aef"), dir.filePath(QStringLiteral("settings.aef"))))
        return false;
    program.setProgram(exe);
    program.setWorkingDirectory(dir.path());
    // The program's error output goes to the test's own, while its standard output is kept by
    // QProcess.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the windows open without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    return true;
}

TEST(Executable, StartsPortableReadsTheDemoListAndShowsTheFirstCover)
{
    QTemporaryDir dir;
    QProcess program;
    ASSERT_TRUE(preparePortable(dir, program));
    // inotify can only watch folders that already exist, so both are made before the start.
    QDir(dir.path()).mkpath(QStringLiteral("lists"));
    QDir(dir.path()).mkpath(QStringLiteral("cover"));
    OpenWatch opens;
    opens.watch(dir.filePath(QStringLiteral("lists")));
    opens.watch(dir.filePath(QStringLiteral("cover")));

    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));

    // The list is read (not written) at start-up, then the first title's cover.
    const bool loaded = opens.waitFor({"demo.adl", "a_winter_for_foxes.jpg"}, program, 30000);
    // A little longer, through the splash's animation: still running.
    const bool finished = program.waitForFinished(1000);
    // terminate asks the program to end; kill follows if it has not ended within five seconds.
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(finished) << "the program ended by itself with " << program.exitCode();
    // The shipped files were seeded beside the program.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("languages/english-style.ass"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("portraits"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("genre1.txt"))));
}

TEST(Executable, AFileSizeLimitDoesNotEndTheProgram)
{
    // The first start copies covers larger than the limit: each copy fails
    // with its error, and the program goes on.
    QTemporaryDir dir;
    QProcess program;
    ASSERT_TRUE(preparePortable(dir, program));
    // Runs in the child before the program is executed, so only the program gets the limit: 16 KiB
    // per file, soft and hard alike.
    program.setChildProcessModifier([] {
        rlimit limit{16 * 1024, 16 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    // Ending within three seconds must be a normal exit; a program still running after that passes
    // too.
    const bool finished = program.waitForFinished(3000);
    // Read before kill, so the status is the one the program ended with by itself.
    const QProcess::ExitStatus status = program.exitStatus();
    program.kill();
    program.waitForFinished(5000);
    if (finished) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process, which
        // QProcess reports as a crash exit.
        EXPECT_EQ(status, QProcess::NormalExit) << "ended by a signal";
    }
}

// A sound server of the test's own: PulseAudio with one null sink, whose
// monitor gives back what was played into it.
class PrivateSoundServer {
public:
    // Without a valid temporary folder, pulseaudio or parec nothing is started; running() is then
    // false and the tests skip.
    PrivateSoundServer()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (!m_dir.isValid() || server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            return;
        // The socket lies in the temporary folder, so clients given this address reach only this
        // server.
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Home and the XDG folders point into the temporary folder, so the server keeps its state
        // there and not in the user's.
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(name), m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -n loads no default configuration: only the null sink named test and an anonymous unix
        // socket, and an exit idle time of -1 keeps the server up without clients.
        m_server.start(server, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=test"),
                                QStringLiteral("-L"),
                                QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket});
        QDeadlineTimer deadline(10000);
        // Waits up to ten seconds, in 50 ms steps, until the socket file appears or the server has
        // ended.
        while (m_server.state() != QProcess::NotRunning && !QFileInfo::exists(m_socket) && !deadline.hasExpired())
            m_server.waitForFinished(50);
    }
    ~PrivateSoundServer()
    {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
    // True only while the process is alive and its socket is present.
    bool running() const { return m_server.state() == QProcess::Running && QFileInfo::exists(m_socket); }
    QString address() const { return QStringLiteral("unix:") + m_socket; }

    // Starts recording what the sink plays, as 16-bit mono samples.
    bool record(QProcess& recorder) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        recorder.setProcessEnvironment(env);
        // Records the monitor of the test sink as raw s16le mono at 22050 Hz, written to the
        // recorder's standard output.
        recorder.start(QStringLiteral("parec"),
                       {QStringLiteral("-d"), QStringLiteral("test.monitor"), QStringLiteral("--raw"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"), QStringLiteral("--rate=22050")});
        return recorder.waitForStarted(10000);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_socket;
};

// The loudest sample, 0 to 32768, of 16-bit samples; an odd byte is kept for the next call.
int peakOf(QByteArray& samples)
{
    int peak = 0;
    // Masking off the low bit reads whole samples only: of 5 bytes, 4 make two samples and the
    // fifth waits for the next call.
    const qsizetype whole = samples.size() & ~qsizetype(1);
    for (qsizetype i = 0; i < whole; i += 2) {
        qint16 v;
        // memcpy avoids an unaligned read; the bytes are taken in host order, which is s16le on a
        // little-endian machine.
        std::memcpy(&v, samples.constData() + i, 2);
        // The absolute value of -32768 is 32768 in int, hence the upper end of the range.
        peak = std::max(peak, std::abs(int(v)));
    }
    // Drops the bytes just read, leaving only the odd byte.
    samples.remove(0, whole);
    return peak;
}

// The shipped design in a portable folder, with its start sound the shipped
// "start.wav" or a MIDI tune "start.mid".
bool useStartSound(const QTemporaryDir& dir, const char* start)
{
    // Both folders are made first so the files can be written into them.
    QDir(dir.path()).mkpath(QStringLiteral("designs"));
    QDir(dir.path()).mkpath(QStringLiteral("sounds"));
    QFile shipped(kResources + QStringLiteral("/designs/Standard.asd"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QByteArray design = shipped.readAll();
    // Swaps the design's start sound path, with its backslash separator, for the chosen name; with
    // start.wav the design stays as shipped.
    design.replace("sounds\\start.wav", QByteArray("sounds\\") + start);
    QFile own(dir.filePath(QStringLiteral("designs/Standard.asd")));
    // start.mid is written in both cases; only the design decides which file plays.
    QFile tune(dir.filePath(QStringLiteral("sounds/start.mid")));
    // True only when both files were opened and written in full.
    return own.open(QIODevice::WriteOnly) && own.write(design) == design.size() && tune.open(QIODevice::WriteOnly) &&
           tune.write(midiFile()) == midiFile().size();
}

// The start sound of the shipped design (WAV) and of a design whose start
// sound is a MIDI file reach a real sound server.
TEST(Executable, TheStartSoundReachesTheSoundServer)
{
    PrivateSoundServer server;
    if (!server.running())
        GTEST_SKIP() << "no sound server could be started (pulseaudio and parec are needed)";
    QSet<QString> heard;
    // A start on a busy machine may miss its sound server's first moments
    // (the MIDI player is made after the first paint): one more start each.
    for (const char* start : {"start.wav", "start.wav", "start.mid", "start.mid"}) {
        SCOPED_TRACE(start);
        // A sound already heard on its first run skips its second.
        if (heard.contains(start))
            continue;
        QTemporaryDir dir;
        QProcess program;
        ASSERT_TRUE(preparePortable(dir, program));
        ASSERT_TRUE(useStartSound(dir, start));
        // Set after preparePortable, which already put the program's environment in place;
        // PULSE_SERVER sends its sound to the private server.
        QProcessEnvironment env = program.processEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.address());
        program.setProcessEnvironment(env);

        QProcess recorder;
        // Recording starts before the program, so the start sound's first samples are not missed.
        ASSERT_TRUE(server.record(recorder));
        program.start();
        ASSERT_TRUE(program.waitForStarted(10000));
        // Silence is 0 on the sink; the sound is far above a whisper.
        int peak = 0;
        QByteArray samples;
        QDeadlineTimer deadline(30000);
        // Stops at the first sample of 100 or more, after 30 seconds, or once either process has
        // ended.
        while (peak < 100 && !deadline.hasExpired() && program.state() == QProcess::Running &&
               recorder.state() == QProcess::Running) {
            recorder.waitForReadyRead(100);
            samples += recorder.readAllStandardOutput();
            peak = std::max(peak, peakOf(samples));
        }
        // Noted before terminate, which would end the program in any case.
        const bool ended = program.state() != QProcess::Running;
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
        recorder.kill();
        recorder.waitForFinished(5000);
        EXPECT_FALSE(ended) << "the program ended by itself with " << program.exitCode();
        if (peak >= 100)
            heard << start;
    }
    // Each sound must have been heard on at least one of its two runs.
    EXPECT_EQ(heard, (QSet<QString>{"start.wav", "start.mid"}));
}

// With a sound server running, the program quits by itself before, while and
// after its start sound plays (a WAV sound, then a MIDI tune through the media
// player): every quit ends the process with 0, none by a signal at its end.
// A few quits only; scripts/quit-after-sounds.sh makes hundreds.
TEST(Executable, QuitsCleanlyAfterItsSoundsPlayed)
{
    PrivateSoundServer server;
    if (!server.running())
        GTEST_SKIP() << "no sound server could be started (pulseaudio and parec are needed)";
    QProcess recorder;
    // One recorder serves every quit, so peak gathers what any of the runs played.
    ASSERT_TRUE(server.record(recorder));
    int peak = 0;
    QByteArray samples;
    const struct {
        const char* start;
        int quitAfterMs; // after the first paint
    } quits[] = {{"start.wav", 0}, {"start.wav", 400}, {"start.wav", 1500}, {"start.mid", 1500}};
    // One install for each sound: the later starts find its folder filled.
    struct Install {
        QTemporaryDir dir;
        QProcess program;
    };
    // Keyed by sound name, so later runs with the same sound reuse the folder the first run
    // filled.
    std::map<std::string, Install> installs;
    const auto quitOnce = [&](const char* start, int quitAfterMs) {
        SCOPED_TRACE(testing::Message() << start << " quit after " << quitAfterMs << " ms");
        // Checked before operator[] makes the entry.
        const bool made = installs.count(start) > 0;
        // operator[] makes an empty Install on first use; the reference stays valid because
        // std::map does not move its elements.
        auto& [dir, program] = installs[start];
        // An ASSERT failure here returns from this lambda only, and the remaining quits still run.
        if (!made) {
            ASSERT_TRUE(preparePortable(dir, program));
            ASSERT_TRUE(useStartSound(dir, start));
        }
        // The environment is set on each call so the delay is the one of this call.
        QProcessEnvironment env = program.processEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.address());
        env.insert(QStringLiteral("QUORDVD_EXIT_AFTER_FIRST_PAINT"), QString::number(quitAfterMs));
        program.setProcessEnvironment(env);
        // The test never reads the program's standard output.
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start();
        ASSERT_TRUE(program.waitForStarted(10000));
        QDeadlineTimer deadline(60000);
        // Waits up to a minute in 50 ms slices, reading the recorder in between so peak stays up
        // to date.
        while (program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            if (program.waitForFinished(50))
                break;
            recorder.waitForReadyRead(50);
            samples += recorder.readAllStandardOutput();
            peak = std::max(peak, peakOf(samples));
        }
        const bool ended = program.state() == QProcess::NotRunning;
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        EXPECT_TRUE(ended) << "still running a minute after its start";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by signal " << program.exitCode();
        EXPECT_EQ(program.exitCode(), 0);
    };
    for (const auto& quit : quits)
        quitOnce(quit.start, quit.quitAfterMs);
    // A busy machine may start the sounds later than the quits above: a few
    // later quits, so that some quit surely follows a sound that was heard.
    for (int more = 0; more < 3 && peak < 100; ++more) {
        quitOnce("start.wav", 4000);
        recorder.waitForReadyRead(200);
        samples += recorder.readAllStandardOutput();
        peak = std::max(peak, peakOf(samples));
    }
    // A last read collects samples still buffered from the final run.
    recorder.waitForReadyRead(200);
    samples += recorder.readAllStandardOutput();
    peak = std::max(peak, peakOf(samples));
    recorder.kill();
    recorder.waitForFinished(5000);
    EXPECT_GE(peak, 100) << "no sound reached the server";
}

} // namespace
