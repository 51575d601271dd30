/*
 * Exercises Session, which holds the options, the title collection, the message texts and the
 * number of the current title, with 0 meaning none. changeCollection and changeSettings run a
 * caller's edit and write the list or settings file at once. They undo the whole edit when either
 * the edit or the write throws, and after-change callbacks hear only of changes that stayed. The
 * fixture points the options at an empty list file in a TempProgramFolder, adds two titles and
 * makes the second current. readCollection loads the collection on a second thread or at its join
 * and hands it back; the death tests show that touching it from the wrong thread ends the process.
 */
#include "session/Session.h"
#include "data/MessageTexts.h"
#include "platform/Numbers.h"
#include "platform/RuntimeError.h"
#include "platform/Sanitizers.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SparseFile.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <new>
#include <thread>
#include <tuple>

namespace {

using L = clsDatentraegerList;

// Allows this process `extra` bytes of address space beyond what it uses now.
void limitAddressSpace(qint64 extra)
{
    // The first field of /proc/self/statm is the process's whole size in pages, so times the page
    // size it gives the bytes of address space already in use.
    QFile statm(QStringLiteral("/proc/self/statm"));
    // A process that cannot read or set its limit aborts, so the death test sees an abort rather
    // than exit code 0, instead of running on without the limit.
    if (!statm.open(QIODevice::ReadOnly))
        std::abort();
    const qint64 used = statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
    // Soft and hard limits are both set, so the process cannot raise them again; here it is called
    // only inside a death test's child.
    const rlimit limit{static_cast<rlim_t>(used + extra), static_cast<rlim_t>(used + extra)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        std::abort();
}

clsDatentraeger title(const QString& name)
{
    clsDatentraeger d;
    d.SetFilmname(name);
    return d;
}

// Positions run from 1 to getListSize, so names lists the titles in collection order.
QStringList names(const Session& s)
{
    QStringList n;
    for (int i = 1; i <= s.DVDListe().getListSize(); ++i)
        n << s.DVDListe().getDataString(i, L::FieldFilmname);
    return n;
}

class SessionTest : public ::testing::Test {
protected:
    // The list path is set before the first change because changeCollection writes the file at
    // once. AddSortedDVD puts Alien before Heat, so selectTitle(2) makes Heat current.
    SessionTest()
    {
        folder.writeLines(QStringLiteral("lists/main.adl"), {"LIST VERSION#0", "COUNT#0"});
        session.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
        session.changeCollection([](L& list) {
            list.AddSortedDVD(title(QStringLiteral("Alien")));
            list.AddSortedDVD(title(QStringLiteral("Heat")));
        });
        session.selectTitle(2);
    }
    // The list file can no longer be written: a folder stands in its place.
    void blockListFile()
    {
        // Writing blocked/inner makes blocked a folder, so any later write of the list to that
        // path fails.
        const QString blocked = folder.file(QStringLiteral("blocked"));
        folder.write(QStringLiteral("blocked/inner"), "x");
        session.Options().setDvdListpath(blocked);
    }

    TempProgramFolder folder;
    Session session;
};

TEST_F(SessionTest, AChangeIsWrittenAtOnce)
{
    // A second session reading the same file sees both titles, which shows the fixture's changes
    // were written without an explicit save.
    Session other;
    other.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
    other.LoadDVDList();
    EXPECT_EQ(names(other), QStringList({"Alien", "Heat"}));
}

TEST_F(SessionTest, AChangeThatFailsIsUndoneWholeAndReported)
{
    const std::vector<std::pair<const char*, std::function<void(L&)>>> changes = {
        {"add", [](L& l) { l.AddSortedDVD(title(QStringLiteral("Brazil"))); }},
        {"remove", [](L& l) { l.RemoveDVD(1); }},
        {"replace", [](L& l) { l.setDVDString(2, QStringLiteral("Ran"), L::FieldFilmname); }},
    };
    // With the list path blocked, each change is made in memory, fails on the write and is rolled
    // back, leaving the titles and current number 2 as before every time.
    blockListFile();
    for (const auto& c : changes) {
        EXPECT_EQ(errorKindOf([&] { session.changeCollection(c.second); }), ErrorKind::InputOutput) << c.first;
        EXPECT_EQ(names(session), QStringList({"Alien", "Heat"})) << c.first;
        EXPECT_EQ(session.AktuelleDVDNr(), 2) << c.first;
    }
    // AfterChange::FirstTitle would move the number to 1, but because the change is undone it
    // stays 2.
    EXPECT_EQ(errorKindOf([&] { session.changeCollection([](L& l) { l.RemoveDVD(2); }, Session::AfterChange::FirstTitle); }),
              ErrorKind::InputOutput);
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
    // A change that fails half-way is undone too, and nothing is written.
    session.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
    EXPECT_EQ(errorKindOf([&] {
                  session.changeCollection([](L& l) {
                      l.RemoveDVD(1);
                      l.RemoveDVD(5);
                  });
              }),
              ErrorKind::Index);
    EXPECT_EQ(names(session), QStringList({"Alien", "Heat"}));
}

// Memory that runs out half-way through a change is undone like any other
// failure, and still reaches the action that asked for the change.
TEST_F(SessionTest, AChangeThatRunsOutOfMemoryLeavesMemoryAndFileAgreeing)
{
    const QByteArray list = folder.read(QStringLiteral("lists/main.adl"));
    // std::bad_alloc reaches the caller as itself, not as a RuntimeError like the failures above,
    // while memory and file are still rolled back.
    EXPECT_THROW(session.changeCollection([](L& l) {
        l.RemoveDVD(1);
        l.AddSortedDVD(title(QStringLiteral("Brazil")));
        throw std::bad_alloc();
    }),
                 std::bad_alloc);
    EXPECT_EQ(names(session), QStringList({"Alien", "Heat"}));
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), list);
    // The collection still saves as before.
    session.changeCollection([](L& l) { l.RemoveDVD(1); });
    EXPECT_EQ(names(session), QStringList({"Heat"}));

    // Writes settings.aef once, so the failed change below has a file to leave untouched.
    session.changeSettings([](clsOptions& o) { o.setFormWidth(900); }, Session::SettingsBy::User);
    const QByteArray settings = folder.read(QStringLiteral("settings.aef"));
    EXPECT_THROW(session.changeSettings([](clsOptions& o) {
        o.setFormWidth(1000);
        o.setDvdListpath(QStringLiteral("lists/other.adl"));
        throw std::bad_alloc();
    }, Session::SettingsBy::User),
                 std::bad_alloc);
    EXPECT_EQ(session.Options().FormWidth(), 900);
    // Even the list path set inside the failed change is restored.
    EXPECT_EQ(session.Options().DvdListpath(), folder.file(QStringLiteral("lists/main.adl")));
    EXPECT_EQ(folder.read(QStringLiteral("settings.aef")), settings);
}

TEST_F(SessionTest, TheCurrentTitleIsReadFromTheCollectionEachTime)
{
    // AktuelleDVD looks the record up by number on every call, so a rename at position 2 shows at
    // once.
    EXPECT_EQ(session.AktuelleDVD().GetFilmname(), QStringLiteral("Heat"));
    session.DVDListe().setDVDString(2, QStringLiteral("Heat (1995)"), L::FieldFilmname);
    EXPECT_EQ(session.AktuelleDVD().GetFilmname(), QStringLiteral("Heat (1995)"));
    // Numbers outside 1..2 give a placeholder record named "Leere Film-Liste" with a Bewertung of
    // 5 instead of an error; number 0 gives the same placeholder as the current title.
    for (int n : {0, -1, 3}) {
        EXPECT_EQ(session.recordAt(n).GetFilmname(), QStringLiteral("Leere Film-Liste")) << n;
        EXPECT_EQ(session.recordAt(n).GetBewertung(), 5) << n;
    }
    session.selectTitle(0);
    EXPECT_EQ(session.AktuelleDVD().GetFilmname(), QStringLiteral("Leere Film-Liste"));
}

TEST_F(SessionTest, OnlyANumberOfTheCollectionOrNoneCanBeChosen)
{
    const std::tuple<int, bool, int> cases[] = {
        {-1, false, 2}, {3, false, 2}, {32767, false, 2}, {0, true, 0}, {1, true, 1}, {2, true, 2},
    };
    // Each case starts from title 2. A refused number leaves it at 2, and 0 is accepted as
    // choosing no title, for which hasCurrentTitle is false.
    for (const auto& [n, taken, after] : cases) {
        ASSERT_TRUE(session.selectTitle(2));
        EXPECT_EQ(session.selectTitle(n), taken) << n;
        EXPECT_EQ(session.AktuelleDVDNr(), after) << n;
        EXPECT_EQ(session.hasCurrentTitle(), after != 0) << n;
    }
}

TEST_F(SessionTest, NextAndPreviousStopAtTheEnds)
{
    // With two titles, next at 2 and previous at 1 answer false and leave the number as it was.
    EXPECT_FALSE(session.next());
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
    EXPECT_TRUE(session.previous());
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
    EXPECT_FALSE(session.previous());
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
    // From no title the first one is next; there is none before it.
    session.selectTitle(0);
    EXPECT_FALSE(session.previous());
    EXPECT_EQ(session.AktuelleDVDNr(), 0);
    EXPECT_TRUE(session.next());
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
    EXPECT_TRUE(session.next());
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
}

TEST_F(SessionTest, AChangeMovesTheCurrentTitleAsAsked)
{
    // The position stays while it names a title.
    session.changeCollection([](L& l) { l.AddSortedDVD(title(QStringLiteral("Brazil"))); });
    // Brazil sorts between Alien and Heat, so the number stays 2 but now names Brazil.
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
    // A position the collection has shrunk below goes to the first title.
    session.selectTitle(3);
    // Removing title 3 of three leaves two, so number 3 names nothing and falls back to 1.
    session.changeCollection([](L& l) { l.RemoveDVD(3); });
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
    session.selectTitle(2);
    session.changeCollection([](L& l) { l.RemoveDVD(1); }, Session::AfterChange::FirstTitle);
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
    // A cleared list has no first title, so FirstTitle sets 0.
    session.changeCollection([](L& l) { l.ClearList(); }, Session::AfterChange::FirstTitle);
    EXPECT_EQ(session.AktuelleDVDNr(), 0);
}

TEST_F(SessionTest, LoadingMakesTheFirstTitleCurrentOrNone)
{
    Session other;
    other.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
    other.LoadDVDList();
    EXPECT_EQ(other.AktuelleDVDNr(), 1);

    // LoadDVDList throws on this file, and the session is then left with an empty list and no
    // current title.
    folder.writeLines(QStringLiteral("lists/bad.adl"), {"LIST VERSION#0", "COUNT#2", "NEWDVD#"});
    session.Options().setDvdListpath(folder.file(QStringLiteral("lists/bad.adl")));
    EXPECT_ANY_THROW(session.LoadDVDList());
    EXPECT_EQ(session.DVDListe().getListSize(), 0);
    EXPECT_EQ(session.AktuelleDVDNr(), 0);
}

TEST_F(SessionTest, TakingAListThatCannotBeReadChangesNothing)
{
    folder.writeLines(QStringLiteral("lists/bad.adl"), {"LIST VERSION#0", "COUNT#2", "NEWDVD#"});
    const QString before = session.Options().DvdListpath();
    // Unlike a failed LoadDVDList, a failed takeList leaves the titles, the options' list path and
    // the current number as they were.
    EXPECT_ANY_THROW(session.takeList(folder.file(QStringLiteral("lists/bad.adl"))));
    EXPECT_EQ(names(session), QStringList({"Alien", "Heat"}));
    EXPECT_EQ(session.Options().DvdListpath(), before);
    EXPECT_EQ(session.AktuelleDVDNr(), 2);
}

TEST_F(SessionTest, TakingAnOldLayoutListConvertsItAndSaysSo)
{
    QStringList lines{" 1 "};
    // These lines have no version line; takeList converts them, makes the file the options' list
    // path and makes its one title current.
    lines << QStringList{"Zorro", " 4 ", "Drama", "USA 1999", " 16 ", " 120 ", " 1500 ", "free", "A", "", "", "",
                         "",      "Reg", "cover\\z.jpg", ""};
    const QString path = folder.writeLines(QStringLiteral("lists/old.adl"), lines);
    // Answered for the caller to show, not reported on the way.
    QList<int> reported;
    session.setStatusCallback([&](int n, const QString&) { reported << n; });
    // The status comes back as number 37 with an empty text in the returned StatusReports, and the
    // status callback is not called.
    EXPECT_EQ(session.takeList(path), (Session::StatusReports{{37, QString()}}));
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(names(session), QStringList({"Zorro"}));
    EXPECT_EQ(session.Options().DvdListpath(), path);
    EXPECT_EQ(session.AktuelleDVDNr(), 1);
}

TEST_F(SessionTest, AListThatCouldNotBeReadIsNeverOverwrittenUntilItReads)
{
    const QByteArray damaged = "LIST VERSION#0\r\nCOUNT#3\r\nNEWDVD#\r\n";
    folder.write(QStringLiteral("lists/main.adl"), damaged);
    // After a failed load the file is guarded: a change is refused with an input/output error and
    // the damaged bytes stay on disk.
    EXPECT_ANY_THROW(session.LoadDVDList());
    EXPECT_EQ(session.DVDListe().getListSize(), 0);
    EXPECT_EQ(errorKindOf([&] { session.changeCollection([](L& l) { l.AddDVD(title(QStringLiteral("X"))); }); }),
              ErrorKind::InputOutput);
    EXPECT_EQ(folder.read(QStringLiteral("lists/main.adl")), damaged);

    // Taking another list lifts the guard for that list.
    folder.writeLines(QStringLiteral("lists/other.adl"), {"LIST VERSION#0", "COUNT#0"});
    // Taking a list that reads lifts the guard, so the next change is written.
    session.takeList(folder.file(QStringLiteral("lists/other.adl")));
    session.changeCollection([](L& l) { l.AddDVD(title(QStringLiteral("X"))); });
    EXPECT_EQ(names(session), QStringList({"X"}));
}

TEST_F(SessionTest, ASettingsChangeIsWrittenAtOnceAndOneThatFailsIsUndoneWhole)
{
    session.changeSettings(
        [](clsOptions& o) {
            o.setFormWidth(900);
            o.setOwnLabelCaption(QStringLiteral("Notiz"));
        },
        Session::SettingsBy::User);
    // A fresh session reads the written settings, which shows changeSettings saved them at once.
    Session other;
    other.LoadEinstellungen();
    EXPECT_EQ(other.Options().FormWidth(), 900);
    EXPECT_EQ(other.Options().OwnLabelCaption(), QStringLiteral("Notiz"));

    // A change that fails half-way leaves settings and file as they were.
    const QByteArray written = folder.read(QStringLiteral("settings.aef"));
    EXPECT_EQ(errorKindOf([&] {
                  session.changeSettings([](clsOptions& o) {
                      o.setFormWidth(1000);
                      // Numbers::parse throws a conversion error after the width was set, so the
                      // width goes back to 900 and the file keeps its earlier bytes.
                      Numbers::parse(QStringLiteral("x"));
                  }, Session::SettingsBy::User);
              }),
              ErrorKind::Conversion);
    EXPECT_EQ(session.Options().FormWidth(), 900);
    EXPECT_EQ(folder.read(QStringLiteral("settings.aef")), written);

    // So does a settings file that cannot be written: a folder stands in its place.
    QFile::remove(folder.file(QStringLiteral("settings.aef")));
    // settings.aef is now a folder, so the write fails. Both edits of that change are undone,
    // while the caption from the first change stays.
    folder.write(QStringLiteral("settings.aef/inner"), "x");
    EXPECT_EQ(errorKindOf([&] {
                  session.changeSettings([](clsOptions& o) {
                      o.setFormWidth(1000);
                      o.setLanguage(1);
                  }, Session::SettingsBy::User);
              }),
              ErrorKind::InputOutput);
    EXPECT_EQ(session.Options().FormWidth(), 900);
    EXPECT_EQ(session.Options().Language(), 0);
    EXPECT_EQ(session.Options().OwnLabelCaption(), QStringLiteral("Notiz"));
}

// What is built from the titles' positions hears of every change that took
// place, after it, and of none that was undone.
TEST_F(SessionTest, EveryChangeThatTookPlaceIsToldAfterIt)
{
    QStringList told;
    // Each callback records the titles joined by commas, so told holds one entry per notice.
    session.addAfterCollectionChange([&] { told << names(session).join(u','); });
    folder.writeLines(QStringLiteral("lists/other.adl"), {"LIST VERSION#0", "COUNT#0"});
    struct Change {
        const char* what;
        std::function<void()> apply;
        QString after; // the titles when told; none when nothing is told
    };
    // An empty after means a notice with an empty list, as after taking an empty list or a failed
    // read, while a null after means no notice at all. The final check tells the two apart by
    // isNull. The "read" case rereads main.adl, which the "add" case had written, so its notice
    // carries Alien,Brazil,Heat.
    const Change changes[] = {
        {"add", [&] { session.changeCollection([](L& l) { l.AddSortedDVD(title(QStringLiteral("Brazil"))); }); },
         "Alien,Brazil,Heat"},
        {"read", [&] { session.LoadDVDList(); }, "Alien,Brazil,Heat"},
        {"take", [&] { session.takeList(folder.file(QStringLiteral("lists/other.adl"))); }, ""},
        {"undone", [&] {
             blockListFile();
             // The failed change is undone, and no callback runs for it.
             EXPECT_THROW(session.changeCollection([](L& l) { l.AddDVD(title(QStringLiteral("X"))); }), RuntimeError);
         },
         QString()},
        {"unreadable", [&] {
             folder.write(QStringLiteral("lists/bad.adl"), "LIST VERSION#0\r\nCOUNT#2\r\n");
             session.Options().setDvdListpath(folder.file(QStringLiteral("lists/bad.adl")));
             // A failed read still sends a notice, with the list now empty.
             EXPECT_THROW(session.LoadDVDList(), RuntimeError);
         },
         ""},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        told.clear();
        c.apply();
        EXPECT_EQ(told, c.after.isNull() ? QStringList() : QStringList{c.after});
    }
}

// Before a list is taken the settings name none: a change is undone and says so.
TEST_F(SessionTest, WithoutAListAChangeIsRefusedAsNoListOpen)
{
    QStringList messages;
    // Texts are loaded for numbers 1 up to NoListOpen, those before it empty, so the refusal's
    // detail can be checked against the first text on the NoListOpen line.
    for (int k = 1; k < MessageText::NoListOpen; ++k)
        messages << QStringLiteral("%1##").arg(k);
    messages << QStringLiteral("%1#Keine Liste#No list").arg(MessageText::NoListOpen);
    session.MessageTexts().Load(folder.writeLines(QStringLiteral("languages/english-message.ass"), messages));
    // With an empty list path, the change is refused with that message and undone.
    session.Options().setDvdListpath(QString());
    try {
        session.changeCollection([](L& l) { l.AddDVD(title(QStringLiteral("X"))); });
        ADD_FAILURE() << "saved";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.detail(), QStringLiteral("Keine Liste"));
    }
    EXPECT_EQ(names(session), QStringList({"Alien", "Heat"}));
}

TEST_F(SessionTest, OnlyTheUsersChoiceReplacesASettingsFileThatCouldNotBeRead)
{
    // A settings file that cannot be read; loading it shows one message box, which
    // ScriptedMessages expects.
    const QByteArray damaged = " 0 \r\nlists/main.adl\r\n";
    folder.write(QStringLiteral("settings.aef"), damaged);
    Session started;
    {
        ScriptedMessages boxes;
        boxes.expectMessage();
        started.LoadEinstellungen();
    }
    // A change the program makes keeps the file and is undone.
    EXPECT_EQ(errorKindOf([&] {
                  // A SettingsBy::Program change fails with an input/output error and is undone,
                  // so the unread file stays as it was and settingsFromFile stays false.
                  started.changeSettings([](clsOptions& o) { o.setFormWidth(900); }, Session::SettingsBy::Program);
              }),
              ErrorKind::InputOutput);
    EXPECT_EQ(folder.read(QStringLiteral("settings.aef")), damaged);
    EXPECT_NE(started.Options().FormWidth(), 900);
    EXPECT_FALSE(started.Options().settingsFromFile());

    // A SettingsBy::User change writes the file, and from then on program changes are written too,
    // as the reread with 950 shows.
    started.changeSettings([](clsOptions& o) { o.setFormWidth(900); }, Session::SettingsBy::User);
    Session reread;
    reread.LoadEinstellungen();
    EXPECT_EQ(reread.Options().FormWidth(), 900);
    // From now on the file holds what the program runs with.
    started.changeSettings([](clsOptions& o) { o.setFormWidth(950); }, Session::SettingsBy::Program);
    reread.LoadEinstellungen();
    EXPECT_EQ(reread.Options().FormWidth(), 950);
}

} // namespace

// ---- the start-up's read in a second thread

TEST_F(SessionTest, TheStartUpReadsTheCollectionInASecondThreadAndThenHandsItBack)
{
    // Declared before the session, whose end runs the callbacks that count into them.
    int called = 0;
    QList<int> reported;
    Session started;
    started.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
    started.setStatusCallback([&](int n, const QString&) { reported << n; });
    std::thread::id reader;
    // SecondThread runs the function on another thread; join waits for it and hands the collection
    // back to this thread.
    Session::CollectionRead read = started.readCollection(
        [&] {
            reader = std::this_thread::get_id();
            started.LoadDVDList();
        },
        Session::ReadIn::SecondThread);
    read.join();
    EXPECT_NE(reader, std::this_thread::get_id());
    EXPECT_EQ(names(started), QStringList({"Alien", "Heat"}));
    // LoadDVDList makes the first title current, here 1.
    EXPECT_EQ(started.AktuelleDVDNr(), 1);

    // Back with this thread: callbacks may be registered and run here.
    started.addBeforeCollectionChange([&] { ++called; });
    started.changeCollection([](L& l) { l.RemoveDVD(2); });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(names(started), QStringList({"Alien"}));
    // Neither the read nor the change called the status callback.
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(SessionTest, AReadAtTheJoinRunsThereAndAFailedReadStillHandsTheCollectionBack)
{
    Session started;
    started.Options().setDvdListpath(folder.file(QStringLiteral("lists/main.adl")));
    bool ran = false;
    std::thread::id reader;
    // With ReadIn::Join nothing runs until join, and then the function runs on the joining thread.
    Session::CollectionRead atJoin = started.readCollection(
        [&] {
            ran = true;
            reader = std::this_thread::get_id();
            started.LoadDVDList();
        },
        Session::ReadIn::Join);
    EXPECT_FALSE(ran);
    atJoin.join();
    EXPECT_EQ(reader, std::this_thread::get_id());
    EXPECT_EQ(started.AktuelleDVDNr(), 1);

    folder.writeLines(QStringLiteral("lists/bad.adl"), {"LIST VERSION#0", "COUNT#2", "NEWDVD#"});
    started.Options().setDvdListpath(folder.file(QStringLiteral("lists/bad.adl")));
    // join passes the read's exception on, yet still hands the collection back: the list is empty
    // and selectTitle works on this thread without ending the process.
    Session::CollectionRead failing =
        started.readCollection([&] { started.LoadDVDList(); }, Session::ReadIn::SecondThread);
    EXPECT_ANY_THROW(failing.join());
    EXPECT_EQ(started.DVDListe().getListSize(), 0);
    EXPECT_TRUE(started.selectTitle(0));
}

// Each of these would race with the GUI thread, or run a page's callback on
// the reading thread: the program ends at once instead.
// A name list too large for the memory left is one that could not be read:
// its file is named, and the start goes on. In a child process whose address
// space allows the file's text but not a copy of its one long line.
TEST(SessionDeathTest, ANameListThatRunsOutOfMemoryIsNamedAsUnread)
{
#if QUORDVD_ADDRESS_SANITIZER || QUORDVD_THREAD_SANITIZER
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit leaves";
#else
    // The threadsafe style runs each death test in a freshly started copy of the test program, so
    // the child does not inherit this process's other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempProgramFolder folder;
    // A sparse file of 100 MiB, so no disk space is filled for the text.
    constexpr qint64 kText = 100 * 1024 * 1024; // within the byte limit of a name list
    makeSparseFile(folder.file(QStringLiteral("actor.txt")), kText);
    const QString expected = RuntimeError::outOfMemory(folder.file(QStringLiteral("actor.txt"))).detail();
    // The child allows 3.5 x 100 MiB = 350 MiB beyond its use: the 100 MiB of bytes and their 200
    // MiB of UTF-16 text fit, but another 200 MiB copy does not. It exits 0 only if the failed
    // lists are exactly the out-of-memory detail for actor.txt and the actor list stayed empty.
    // The printed details must contain the phrase checked on stderr.
    EXPECT_EXIT(
        {
            Session session;
            limitAddressSpace(7 * kText / 2); // the bytes and their text fit, one more copy of the text does not
            const QStringList failed = session.LoadNameLists();
            std::fprintf(stderr, "%s\n", qPrintable(failed.join(u'|')));
            std::exit(failed == QStringList{expected} && session.ActorList().getListSize() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "not enough memory to read");
#endif
}

TEST(SessionDeathTest, TheCollectionAndItsCallbacksStayOnTheirThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // touch runs on a new thread that is joined before returning, so each death comes from the
    // call itself.
    const auto fromAnotherThread = [](const std::function<void()>& touch) { std::thread(touch).join(); };
    Session session;
    // After a read handed back by join, the collection belongs to this thread again, and every
    // call below made from another thread ends the process with this message.
    session.readCollection([&] { session.selectTitle(0); }, Session::ReadIn::SecondThread).join();
    EXPECT_DEATH(fromAnotherThread([&] { session.DVDListe(); }), "outside the thread it belongs to");
    EXPECT_DEATH(fromAnotherThread([&] { session.selectTitle(0); }), "outside the thread it belongs to");
    EXPECT_DEATH(fromAnotherThread([&] { session.recordAt(1); }), "outside the thread it belongs to");
    // Registering a callback counts as touching the collection. The blocks below show the other
    // rules: while a read runs this thread may not touch it, the reading thread may not register
    // callbacks, and a read may not start while a callback is registered.
    EXPECT_DEATH(fromAnotherThread([&] { session.addBeforeCollectionChange([] {}); }),
                 "outside the thread it belongs to");

    // While the read runs, the GUI thread keeps its hands off.
    EXPECT_DEATH(
        {
            std::promise<void> release;
            Session::CollectionRead read = session.readCollection([f = release.get_future().share()] { f.wait(); },
                                                                  Session::ReadIn::SecondThread);
            session.AktuelleDVDNr();
            release.set_value();
        },
        "outside the thread it belongs to");
    // The reading thread registers no callback ...
    EXPECT_DEATH(
        {
            Session::CollectionRead read = session.readCollection(
                [&] { session.addBeforeCollectionChange([] {}); }, Session::ReadIn::SecondThread);
            read.join();
        },
        "callback is registered outside the GUI thread");
    // ... and one registered before would run on it.
    EXPECT_DEATH(
        {
            session.addBeforeCollectionChange([] {});
            Session::CollectionRead read = session.readCollection([] {}, Session::ReadIn::SecondThread);
        },
        "callbacks would run on the reading thread");
}
