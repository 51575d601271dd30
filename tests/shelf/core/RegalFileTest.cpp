/*
 * Checks how clsRegalCtrl reads and writes shelf files inside a temporary program folder. It
 * covers creating a new file, loading, saving back byte for byte, refusing damaged or oversized
 * input without changing the loaded shelf, lenient parsing, failed saves, and copying the shelf
 * that belongs to a list. Each test writes raw bytes through crlf or the folder helper. It then
 * calls Load, Save or the static file functions with paths relative to the folder, and compares
 * names, values or the exact bytes on disk. FileSizeLimit and NamedPipe cause the failures, and
 * errorKindOf and errorDetailOf check them.
 */
#include "shelf/core/clsRegalCtrl.h"
#include "tests/shelf/core/ShelfValues.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using R = clsRegalCtrl;
using ShelfValues::movieLine;
using ShelfValues::names;

// Every line, the last one too, is encoded as UTF-8 and ends in CR LF, so {"a","b"} gives
// "a\r\nb\r\n" and an empty list gives an empty array.
QByteArray crlf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The lines are: background, title count, board count and spine size, then a name line and a
// "left#top#width#height" line per title, then one "left#top#width#x" line per board; the padded
// counts are the form Save writes.
const QStringList kExample = {
    "shelf.gif", " 2 ", " 2 ", " 150 ", "Alien", "120#35#7#100", "Amélie", "-5#0#6#80", "0#140#200#0", "5#6#7#9",
};

TEST(RegalFile, NewShelfFileLoadsEmptyAndSavesWithFullBackgroundPath)
{
    TempProgramFolder folder;
    // WriteNewShelfFile writes the counts bare, while Save pads them with blanks, so the two byte
    // strings checked in this test differ.
    R::WriteNewShelfFile(QStringLiteral("shelves/neu.arf"));
    EXPECT_EQ(folder.read(QStringLiteral("shelves/neu.arf")), QByteArray("shelf.gif\r\n0\r\n0\r\n100\r\n"));

    R shelf;
    ASSERT_TRUE(shelf.Load(QStringLiteral("shelves/neu.arf")));
    EXPECT_EQ(shelf.MovieCount(), 0);
    EXPECT_EQ(shelf.Brettcount(), 0);
    EXPECT_EQ(shelf.MovieSize(), 100);
    // The relative "shelf.gif" read from the file is completed against the program folder when
    // loading.
    EXPECT_EQ(shelf.BGpath(), folder.path() + QStringLiteral("/shelf.gif"));
    EXPECT_EQ(shelf.BGpath(), R::DefaultBGpath());

    // Save writes the completed absolute background path, not the relative name the file held.
    shelf.Save(QStringLiteral("shelves/neu.arf"));
    EXPECT_EQ(folder.read(QStringLiteral("shelves/neu.arf")),
              crlf({folder.path() + "/shelf.gif", " 0 ", " 0 ", " 100 "}));
}

TEST(RegalFile, ExampleShelfIsReadAndWrittenBackByteForByte)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("shelves/a.arf"), crlf(kExample));
    R shelf;
    ASSERT_TRUE(shelf.Load(folder.file(QStringLiteral("shelves/a.arf"))));
    EXPECT_EQ(names(shelf), (QStringList{"Alien", "Amélie"}));
    EXPECT_EQ(movieLine(shelf, 1), QStringLiteral("120 35 7 100 0"));
    EXPECT_EQ(movieLine(shelf, 2), QStringLiteral("-5 0 6 80 0"));
    EXPECT_EQ(shelf.MovieSize(), 150);
    // The concatenation "5670" shows that the fourth board field 9 in the file does not become the
    // mark, which reads 0.
    EXPECT_EQ(shelf.GetBrettValue(2, R::BrettLeft) + shelf.GetBrettValue(2, R::BrettTop) +
                  shelf.GetBrettValue(2, R::BrettWidth) + shelf.GetBrettValue(2, R::BrettMark),
              QStringLiteral("5670"));

    // Marks live in memory only.
    shelf.SetMovieValue(1, R::MovieMark, QStringLiteral("1"));
    shelf.SetBrettValue(1, R::BrettMark, QStringLiteral("1"));
    shelf.Save(QStringLiteral("shelves/b.arf"));
    QStringList expected = kExample;
    // Only the background line changes: the marks set above are not written, and the board's
    // fourth field 9 goes back to disk as it was read.
    expected[0] = folder.path() + QStringLiteral("/shelf.gif");
    EXPECT_EQ(folder.read(QStringLiteral("shelves/b.arf")), crlf(expected));
}

TEST(RegalFile, ShelfBuiltInMemoryIsWrittenInTheFileForm)
{
    TempProgramFolder folder;
    R shelf;
    // The backslash path is saved with slashes and completed against the folder.
    shelf.setBGpath(QStringLiteral("pics\\wood.jpg"));
    shelf.setMovieSize(100);
    // Passing width and height as 0 makes them come from the medium: VHS writes "10#100" and
    // BluRay "6#80"; "alien" still sorts before "Brazil", so the order ignores case.
    shelf.AddSortedMovie(QStringLiteral("Brazil"), QStringLiteral("VHS"), 12, -3, 0, 0);
    shelf.AddSortedMovie(QStringLiteral("alien"), QStringLiteral("BluRay"), 0, 0, 0, 0);
    // AddBrett takes the top first, then left and width, so (140, 0, 200) is written as
    // "0#140#200#0".
    shelf.AddBrett(140, 0, 200);
    shelf.Save(QStringLiteral("shelves/c.arf"));
    EXPECT_EQ(folder.read(QStringLiteral("shelves/c.arf")),
              crlf({folder.path() + "/pics/wood.jpg", " 2 ", " 1 ", " 100 ", "alien", "0#0#6#80", "Brazil",
                    "12#-3#10#100", "0#140#200#0"}));
}

TEST(RegalFile, LineBreaksInANameCannotShiftTheFile)
{
    TempProgramFolder folder;
    R shelf;
    shelf.setMovieSize(100);
    shelf.AddMovie(QStringLiteral("x"), 0, 0);
    // A CR LF inside a name would split one title over two lines and shift every later line; on
    // reload it comes back as a single space.
    shelf.SetMovieValue(1, R::MovieName, QStringLiteral("two\r\nlines"));
    // As the list writer makes a film name, so the shelf finds its title again.
    shelf.AddMovie(QStringLiteral("tab\tand\u2028separator"), 0, 0);
    shelf.Save(QStringLiteral("s.arf"));
    R back;
    ASSERT_TRUE(back.Load(QStringLiteral("s.arf")));
    EXPECT_EQ(names(back), (QStringList{"two lines", "tab and separator"}));
}

// Relative names are completed against the folder with slashes, a drive path only gets its
// separators turned, and an absolute Unix path stays as it is.
TEST(RegalFile, BackgroundPathsAreCompletedOnLoad)
{
    TempProgramFolder folder;
    const struct {
        const char* line;
        QString expected;
    } cases[] = {
        {"shelf.gif", folder.path() + "/shelf.gif"},
        {"pics\\wood.jpg", folder.path() + "/pics/wood.jpg"},
        {"D:\\pics\\wood.jpg", "D:/pics/wood.jpg"},
        {"/srv/pics/wood.jpg", "/srv/pics/wood.jpg"},
    };
    for (const auto& c : cases) {
        // The counts here have no blanks, so the reader must accept both the bare and the padded
        // form.
        folder.write(QStringLiteral("s.arf"), crlf({c.line, "0", "0", "100"}));
        R shelf;
        ASSERT_TRUE(shelf.Load(QStringLiteral("s.arf"))) << c.line;
        EXPECT_EQ(shelf.BGpath(), c.expected) << c.line;
    }
}

// Each case first loads good.arf and then expects the bad file to fail while names, board count,
// size and background stay as before. Loading therefore must not change the shelf until the whole
// file has been read; 10000 titles, 51 boards and values beyond 16 bits are refused.
TEST(RegalFile, DamagedFilesFailAndKeepTheShelf)
{
    TempProgramFolder folder;
    const struct {
        const char* what;
        QStringList lines;
    } cases[] = {
        {"header only", {"shelf.gif"}},
        {"count is no number", {"shelf.gif", "x", "0", "100"}},
        {"size outside 16 bits", {"shelf.gif", "0", "0", "40000"}},
        {"negative title count", {"shelf.gif", "-1", "0", "100"}},
        {"negative board count", {"shelf.gif", "0", "-2", "100"}},
        {"10000 titles", {"shelf.gif", "10000", "0", "100"}},
        {"51 boards", {"shelf.gif", "0", "51", "100"}},
        {"title line of three parts", {"shelf.gif", "1", "0", "100", "A", "10#20#7"}},
        {"empty part", {"shelf.gif", "1", "0", "100", "A", "10##7#100"}},
        {"part is no number", {"shelf.gif", "1", "0", "100", "A", "10#x#7#100"}},
        {"part outside 16 bits", {"shelf.gif", "1", "0", "100", "A", "10#20#7#40000"}},
        {"ends inside a title", {"shelf.gif", "2", "0", "100", "A", "1#2#3#4", "B"}},
        {"board line missing", {"shelf.gif", "0", "2", "100", "0#140#200#0"}},
        {"short board line", {"shelf.gif", "0", "1", "100", "0#140#200"}},
    };
    folder.write(QStringLiteral("good.arf"), crlf(kExample));
    for (const auto& c : cases) {
        folder.write(QStringLiteral("bad.arf"), crlf(c.lines));
        R shelf;
        ASSERT_TRUE(shelf.Load(QStringLiteral("good.arf")));
        EXPECT_FALSE(shelf.Load(QStringLiteral("bad.arf"))) << c.what;
        EXPECT_EQ(names(shelf), (QStringList{"Alien", "Amélie"})) << c.what;
        EXPECT_EQ(shelf.Brettcount(), 2) << c.what;
        EXPECT_EQ(shelf.MovieSize(), 150) << c.what;
        EXPECT_EQ(shelf.BGpath(), folder.path() + QStringLiteral("/shelf.gif")) << c.what;
    }
    R shelf;
    // A missing file and an empty path give false; they do not throw.
    EXPECT_FALSE(shelf.Load(QStringLiteral("missing.arf")));
    EXPECT_FALSE(shelf.Load(QString()));
}

TEST(RegalFile, ReaderToleratesBlanksFractionsLineEndsAndTrailingLines)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("s.arf"),
                 "bg.jpg\n 2\n1 \n  95  \nA\n 10 # 20 #7#100#99\nB\r10.5#11.5#-0.5#2.5\r\n3#4#5#6\nextra line\n");
    R shelf;
    ASSERT_TRUE(shelf.Load(QStringLiteral("s.arf")));
    EXPECT_EQ(names(shelf), (QStringList{"A", "B"}));
    // The fifth part 99 is ignored; the mark stays 0.
    EXPECT_EQ(movieLine(shelf, 1), QStringLiteral("10 20 7 100 0"));
    EXPECT_EQ(movieLine(shelf, 2), QStringLiteral("10 12 0 2 0")); // halves to the even neighbour
    EXPECT_EQ(shelf.Brettcount(), 1);
    EXPECT_EQ(shelf.MovieSize(), 95);

    // The last line needs no line end.
    folder.write(QStringLiteral("t.arf"), "bg.jpg\r\n0\r\n1\r\n100\r\n7#8#9#0");
    ASSERT_TRUE(shelf.Load(QStringLiteral("t.arf")));
    EXPECT_EQ(shelf.MovieCount(), 0);
    EXPECT_EQ(shelf.GetBrettValue(1, R::BrettWidth), QStringLiteral("9"));
}

TEST(RegalFile, FailedSaveThrowsAndKeepsThePreviousFile)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("shelves/a.arf"), crlf(kExample));
    R shelf;
    ASSERT_TRUE(shelf.Load(QStringLiteral("shelves/a.arf")));
    for (int i = 0; i < 50; ++i)
        shelf.AddMovie(QStringLiteral("title %1").arg(i), 0, 0);
    {
        // The 50 added titles push the file past the 64-byte limit, so the write fails part way
        // through.
        FileSizeLimit limit(64);
        EXPECT_EQ(errorKindOf([&] { shelf.Save(QStringLiteral("shelves/a.arf")); }), ErrorKind::InputOutput);
    }
    // The failed Save must leave the earlier file as it was, byte for byte.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/a.arf")), crlf(kExample));

    // A folder where the file should be.
    folder.write(QStringLiteral("shelves/dir.arf/inner"), "x");
    EXPECT_EQ(errorKindOf([&] { shelf.Save(QStringLiteral("shelves/dir.arf")); }), ErrorKind::InputOutput);
    EXPECT_EQ(errorKindOf([&] { R::WriteNewShelfFile(QStringLiteral("shelves/dir.arf")); }), ErrorKind::InputOutput);
    // The inner file is untouched, so neither the save nor the new-file write removed the folder.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/dir.arf/inner")), QByteArray("x"));
}

TEST(RegalFile, ShelfOfAListAndItsCopy)
{
    TempProgramFolder folder;
    // For this input, the list in lists/ with .adl maps to the same base name in shelves/ with
    // .arf.
    EXPECT_EQ(R::ShelfPathOfList(folder.file(QStringLiteral("lists/Meine Filme.adl"))),
              folder.path() + QStringLiteral("/shelves/Meine Filme.arf"));

    // The copy is its source byte for byte: a relative background stays
    // relative, numbers keep their form, and a damaged shelf stays what it is.
    const struct {
        const char* name;
        QByteArray bytes;
    } sources[] = {
        {"a", crlf(kExample)},
        {"lf", "pics/wood.jpg\n1\n0\n100\nAlien\n120#35#7#100\n"},
        {"cp1252", "shelf.gif\r\n1\r\n0\r\n100\r\nAm\xe9lie\r\n0#0#7#100"},
        {"damaged", crlf({"shelf.gif", "3"})},
        {"empty", QByteArray()},
    };
    for (const auto& c : sources) {
        const QString name = QString::fromLatin1(c.name);
        folder.write(QStringLiteral("shelves/%1.arf").arg(name), c.bytes);
        // Both paths are derived from list paths, so "lists/a copy.adl" gives "shelves/a
        // copy.arf".
        R::CopyShelfFile(R::ShelfPathOfList(folder.file(QStringLiteral("lists/%1.adl").arg(name))),
                         R::ShelfPathOfList(folder.file(QStringLiteral("lists/%1 copy.adl").arg(name))));
        EXPECT_EQ(folder.read(QStringLiteral("shelves/%1 copy.arf").arg(name)), c.bytes) << c.name;
        // The source must be unchanged after the copy.
        EXPECT_EQ(folder.read(QStringLiteral("shelves/%1.arf").arg(name)), c.bytes) << c.name;
    }

    // A missing source gives the copy a new, empty shelf that opens.
    R::CopyShelfFile(folder.file(QStringLiteral("shelves/missing.arf")), folder.file(QStringLiteral("shelves/c.arf")));
    // The bytes are the same as those WriteNewShelfFile writes.
    EXPECT_EQ(folder.read(QStringLiteral("shelves/c.arf")), QByteArray("shelf.gif\r\n0\r\n0\r\n100\r\n"));

    // A target that cannot be written, and a source that cannot be read, are errors naming the file.
    folder.write(QStringLiteral("shelves/dir.arf/inner"), "x");
    const QString source = folder.file(QStringLiteral("shelves/a.arf"));
    const QString target = folder.file(QStringLiteral("shelves/dir.arf"));
    EXPECT_EQ(errorKindOf([&] { R::CopyShelfFile(source, target); }), ErrorKind::InputOutput);
    EXPECT_EQ(folder.read(QStringLiteral("shelves/dir.arf/inner")), QByteArray("x"));
    try {
        R::CopyShelfFile(target, folder.file(QStringLiteral("shelves/d.arf")));
        ADD_FAILURE() << "a folder was copied";
    } catch (const RuntimeError& e) {
        // The detail names the source path, and the check below confirms that no target file was
        // created.
        EXPECT_EQ(e.detail(), target + " is a folder, not a file");
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("shelves/d.arf"))));

    // A named pipe in the source's place is refused at once, not waited for.
    {
        const NamedPipe pipe(folder.file(QStringLiteral("shelves/pipe.arf")));
        // The refusal must match the pipe helper's expected detail, and no target may appear.
        EXPECT_EQ(errorDetailOf([&] { R::CopyShelfFile(pipe.path(), folder.file(QStringLiteral("shelves/f.arf"))); }),
                  pipe.refusal());
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("shelves/f.arf"))));
    }

    // A shelf far larger than any is refused by its size before it is read
    // (a sparse file, which takes no disk), by the copy and by the reader.
    {
        const QString huge = folder.file(QStringLiteral("shelves/huge.arf"));
        QFile file(huge);
        // 2 << 30 bytes is 2 GiB, made with resize so no data is written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
        file.close();
        EXPECT_EQ(errorKindOf([&] { R::CopyShelfFile(huge, folder.file(QStringLiteral("shelves/g.arf"))); }),
                  ErrorKind::Capacity);
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("shelves/g.arf"))));
        // The lowercase load reports the oversized file as a Capacity error.
        EXPECT_EQ(errorKindOf([&] { R().load(huge); }), ErrorKind::Capacity);
    }

    // A disk that fills up during the copy leaves no half copy behind.
    {
        // A 16-byte limit is smaller than the kExample bytes, so the copy fails after partly
        // writing.
        FileSizeLimit limit(16);
        EXPECT_EQ(errorKindOf([&] { R::CopyShelfFile(source, folder.file(QStringLiteral("shelves/e.arf"))); }),
                  ErrorKind::InputOutput);
    }
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("shelves/e.arf"))));
}

} // namespace
