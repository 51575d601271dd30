/*
 * Tests RegularFile in a temporary program folder holding a file, a folder, a named pipe, a link
 * to the file and a dangling link. kindOf tells what stands at a path without opening it. refusal
 * gives a message for a folder, a pipe or a device and an empty text otherwise. refuseOther throws
 * that message as FileNotFound, and require throws it too, as well as for a missing or unnamed
 * path.
 */
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using Kind = RegularFile::Kind;

// What stands at a path, told without opening it, and the refusal that names it.
TEST(RegularFile, TellsAFileFromWhatStandsInItsPlace)
{
    TempProgramFolder folder;
    const QString file = folder.write("lists/a.adl", "x");
    QDir().mkpath(folder.file("folder.adl"));
    const NamedPipe pipe(folder.file("pipe.adl"));
    ASSERT_TRUE(QFile::link(file, folder.file("link.adl")));
    // The link points at a file that is never made, so it dangles.
    ASSERT_TRUE(QFile::link(folder.file("gone.adl"), folder.file("dangling.adl")));

    const struct {
        QString path;
        Kind kind;
        QString refusal;
    } cases[] = {
        {file, Kind::File, ""},
        {"lists/a.adl", Kind::File, ""}, // relative to the program folder
        {folder.file("link.adl"), Kind::File, ""},
        {folder.file("missing.adl"), Kind::Missing, ""},
        {folder.file("dangling.adl"), Kind::Missing, ""},
        {file + "/below", Kind::Missing, ""},
        {"", Kind::Missing, ""},
        {folder.file("folder.adl"), Kind::Folder, folder.file("folder.adl") + " is a folder, not a file"},
        {pipe.path(), Kind::NamedPipe, pipe.refusal()},
        {"pipe.adl", Kind::NamedPipe, pipe.refusal()},
        {"/dev/null", Kind::Device, "/dev/null is a device, not a file"},
    };
    // Relative paths resolve against the program folder, so "pipe.adl" names the same pipe as its
    // full path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(RegularFile::kindOf(c.path), c.kind);
        EXPECT_EQ(RegularFile::refusal(c.path), c.refusal);
        // An empty refusal covers missing paths too, so refuseOther lets them pass; only require
        // refuses a missing file.
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(RegularFile::refuseOther(c.path));
        } else {
            EXPECT_EQ(errorKindOf([&] { RegularFile::refuseOther(c.path); }), ErrorKind::FileNotFound);
            EXPECT_EQ(errorDetailOf([&] { RegularFile::refuseOther(c.path); }), c.refusal);
            EXPECT_EQ(errorDetailOf([&] { RegularFile::require(c.path); }), c.refusal);
        }
    }
    EXPECT_NO_THROW(RegularFile::require(file));
    EXPECT_EQ(errorDetailOf([&] { RegularFile::require(folder.file("missing.adl")); }),
              folder.file("missing.adl") + " does not exist");
    // An empty path is refused with its own message rather than as a missing file.
    EXPECT_EQ(errorDetailOf([&] { RegularFile::require(QString()); }), "no file was named");
}
