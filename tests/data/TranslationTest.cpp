#include "data/clsTranslation.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "tests/support/AsOtherUser.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

TEST(Translation, LanguageChoosesTheFirstOrTheSecondText)
{
    TempProgramFolder folder;
    const QString path = folder.writeLines(
        "languages/english-style.ass",
        {"1#Datei#File", "2##", "12#Speichern#Save", "7#Nur ein Text", "5#a#b#c", "6#Größe#Size"});
    clsTranslation t;
    t.Load(path);

    struct Case {
        int k;
        int language;
        QString expected;
    };
    const Case cases[] = {
        {3, 0, "Speichern"}, {3, 1, "Save"}, {3, 2, "Save"}, {3, -1, "Speichern"},
        {4, 0, "Nur ein Text"}, {4, 1, ""},       // a line with one text
        {5, 0, "a"},         {5, 1, "b"},         // a third text is dropped
        {2, 0, ""},          {6, 0, "Größe"},
        {7, 1, ""},          {0, 0, ""},          // beyond the file, and the unused entry 0
    };
    for (const Case& c : cases) {
        t.setLanguage(c.language);
        EXPECT_EQ(t.MultiWord(c.k), c.expected) << "entry " << c.k << ", language " << c.language;
    }
}

// The files the program ships, in a folder of their own for one test.
class ShippedFiles {
public:
    ShippedFiles() { ProgramFolder::setShippedRoot(m_folder.path()); }
    ~ShippedFiles() { ProgramFolder::setShippedRoot(QString()); }
    QString writeLines(const QString& relative, const QStringList& lines) const
    {
        QDir().mkpath(QFileInfo(m_folder.filePath(relative)).absolutePath());
        QFile f(m_folder.filePath(relative));
        if (f.open(QIODevice::WriteOnly))
            for (const QString& line : lines)
                f.write(line.toUtf8() + "\r\n");
        return m_folder.filePath(relative);
    }

private:
    QTemporaryDir m_folder;
};

// A message file from an earlier version, or one the user edited, lacks
// lines that the program now shows: they take the shipped text.
TEST(Translation, ALineTheFileLacksTakesTheShippedTextOfThatLine)
{
    TempProgramFolder folder;
    const ShippedFiles shipped;
    shipped.writeLines("languages/english-message.ass",
                       {"1#Gespeichert.#Saved.", "2#Zwei#Two", "3#Drei#Three", "4#Vier#Four", "5##",
                        "6#Suche abgebrochen.#Search cancelled."});
    const QString path = folder.writeLines("languages/english-message.ass",
                                           {"1#Gesichert!#Stored!", "2##", "3#Nur deutsch", "4#"});
    clsTranslation t;
    t.Load(path);

    struct Case {
        int k;
        QString german;
        QString english;
    };
    const Case cases[] = {
        {1, "Gesichert!", "Stored!"},                         // the user's own words stay
        {2, "Zwei", "Two"},                                   // both texts empty
        {3, "Nur deutsch", ""},                               // one text is the user's choice
        {4, "Vier", "Four"},                                  // a key alone
        {5, "", ""},                                          // nothing shipped either
        {6, "Suche abgebrochen.", "Search cancelled."},       // beyond the file
        {7, "", ""},                                          // beyond both
    };
    for (const Case& c : cases) {
        t.setLanguage(0);
        EXPECT_EQ(t.MultiWord(c.k), c.german) << c.k;
        t.setLanguage(1);
        EXPECT_EQ(t.MultiWord(c.k), c.english) << c.k;
    }
    EXPECT_EQ(t.MultiWordSearch("Suche abgebrochen."), "Search cancelled.");
    // The file itself is left as the user has it.
    EXPECT_EQ(folder.read("languages/english-message.ass"), "1#Gesichert!#Stored!\r\n2##\r\n3#Nur deutsch\r\n4#\r\n");

    // A file made anew because it was missing shows the shipped texts, and
    // so does one that cannot be made.
    ASSERT_TRUE(QFile::remove(path));
    t.Load(path);
    EXPECT_EQ(t.MultiWord(1), "Saved.");
    EXPECT_TRUE(QFile::exists(path));
    shipped.writeLines("languages/blocked/english-box.ass", {"1#Ja#Yes"});
    folder.write("languages/blocked", "a file where the folder belongs");
    EXPECT_THROW(t.Load(folder.file("languages/blocked/english-box.ass")), RuntimeError);
    EXPECT_EQ(t.MultiWord(1), "Yes");
}

TEST(Translation, OnlyFilesOfTheProgramFolderTakeShippedTexts)
{
    TempProgramFolder folder;
    const ShippedFiles shipped;
    shipped.writeLines("languages/english-style.ass", {"1#Datei#File", "2#Neu#New"});
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("languages/english-style.ass");
    QDir().mkpath(elsewhere.filePath("languages"));
    QFile(outside).open(QIODevice::WriteOnly);
    clsTranslation t;
    t.Load(outside);
    EXPECT_EQ(t.MultiWord(1), QString());
    // Nor a file of the folder that the program does not ship.
    t.Load(folder.writeLines("languages/english-mine.ass", {"1##"}));
    EXPECT_EQ(t.MultiWord(1), QString());
}

TEST(Translation, MultiWordSearchFindsByTheFirstTextExactly)
{
    TempProgramFolder folder;
    const QString path = folder.writeLines("t.ass", {"1#Datei#File", "12#Speichern#Save"});
    clsTranslation t;
    t.Load(path);
    t.setLanguage(1);
    EXPECT_EQ(t.MultiWordSearch("Speichern"), "Save");
    EXPECT_EQ(t.MultiWordSearch("speichern"), "speichern");
    EXPECT_EQ(t.MultiWordSearch("unbekannt"), "unbekannt");
    t.setLanguage(0);
    EXPECT_EQ(t.MultiWordSearch("Datei"), "Datei");
}

TEST(Translation, MissingFileIsCreatedEmptyAndEveryLookupIsEmpty)
{
    TempProgramFolder folder;
    const QString path = folder.file("languages/english-box.ass");
    folder.write("languages/.keep", {});
    clsTranslation t;
    t.Load(path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(folder.read("languages/english-box.ass"), QByteArray());
    for (int k : {0, 1, 500})
        EXPECT_EQ(t.MultiWord(k), QString());
}

TEST(Translation, MissingFileInAMissingFolderStillGivesAnEmptyTable)
{
    TempProgramFolder folder;
    clsTranslation t;
    EXPECT_NO_THROW(t.Load(folder.file("nowhere/english-box.ass")));
    EXPECT_EQ(t.MultiWord(1), QString());
}

// A file that cannot be read keeps what the table held; a missing one that
// cannot be made leaves it empty, as a missing file does. Either is named
// with its cause. As root the test reads as another user, for whom root's
// file is another's.
TEST(Translation, AFileThatCannotBeReadOrMadeIsNamedWithItsCause)
{
    TempProgramFolder folder;
    const QString earlier = folder.writeLines("languages/earlier.ass", {"1#vorher#before"});
    const QString unreadable = folder.writeLines("languages/english-game.ass", {"1#neu#new"});
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0), 0);
    const QString folderInTheWay = folder.file("languages/english-box.ass");
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    if (AsOtherUser::canSwitch()) {
        for (const QString& path : {folder.path(), folder.file("languages"), folderInTheWay, earlier})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), AsOtherUser::kUid, AsOtherUser::kGid), 0);
    }

    const AsOtherUser user;
    clsTranslation t;
    t.Load(earlier);
    try {
        t.Load(unreadable);
        ADD_FAILURE() << "an unreadable file was read";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
        EXPECT_TRUE(e.detail().startsWith("cannot read " + unreadable + ": ")) << e.what();
    }
    EXPECT_EQ(t.MultiWord(1), "vorher");

    try {
        t.Load(folderInTheWay);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FileNotFound);
        EXPECT_EQ(e.detail(), folderInTheWay + " is a folder, not a file");
    }
    EXPECT_EQ(t.MultiWord(1), "vorher");

    // Missing, and no file can be made where it belongs: the table is empty.
    const QString underAFile = unreadable + "/english-x.ass";
    try {
        t.Load(underAFile);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::FileNotFound);
        EXPECT_TRUE(e.detail().startsWith("missing language file; cannot write " + underAFile)) << e.what();
    }
    EXPECT_EQ(t.MultiWord(1), QString());
}

TEST(Translation, KeepsTheFirst500LinesAndAnswersEmptyOutsideTheTable)
{
    TempProgramFolder folder;
    QStringList lines;
    for (int k = 1; k <= 510; ++k)
        lines << QStringLiteral("%1#de%1#en%1").arg(k);
    const QString path = folder.writeLines("big.ass", lines);
    clsTranslation t;
    t.Load(path);
    t.setLanguage(1);
    EXPECT_EQ(t.MultiWord(1), "en1");
    EXPECT_EQ(t.MultiWord(500), "en500");
    EXPECT_EQ(t.MultiWordSearch("de505"), "de505");
    for (int k : {501, 510, -1, 32767})
        EXPECT_EQ(t.MultiWord(k), QString()) << k;
}

TEST(Translation, ASecondFileLeavesNoEntriesOfTheFirst)
{
    TempProgramFolder folder;
    clsTranslation t;
    t.Load(folder.writeLines("a.ass", {"1#a1#A1", "2#a2#A2", "3#a3#A3"}));
    t.Load(folder.writeLines("b.ass", {"1#b1#B1"}));
    EXPECT_EQ(t.MultiWord(1), "b1");
    EXPECT_EQ(t.MultiWord(2), QString());
    EXPECT_EQ(t.MultiWordSearch("a3"), "a3");
}
