#pragma once

#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QString>

// What stands at a path, told by the file system's description of it alone:
// nothing is opened, so a named pipe or a device in place of a file cannot
// hold the reader that asks. Links are followed. Relative paths lie in the
// program folder.
class RegularFile {
public:
    enum class Kind { Missing, File, Folder, NamedPipe, Device, Socket, Unknown };

    // Unknown: the path could not be looked at (a folder on the way that may
    // not be entered, say); opening it then tells why.
    static Kind kindOf(const QString& path);
    // The kind of a file already opened, from its st_mode.
    static Kind kindOfMode(unsigned mode);

    // A reader's check before it opens a path: a file-not-found error naming
    // the path and what stands there instead ("… is a named pipe, not a
    // file"). A missing path passes: each reader says what that means.
    static void refuseOther(const QString& path);
    // refuseOther(), and a missing path is a file-not-found error too.
    static void require(const QString& path);
    // What refuseOther() would say, without throwing: "" for a file or nothing.
    static QString refusal(const QString& path);
    static QString refusal(const QString& path, Kind kind);

    // The bytes of the regular file at path, at most maxBytes: a larger
    // file is a capacity error that names it, found before anything is
    // read or reserved. A missing path or one that is no file is
    // file-not-found; a failed read is an input/output error. A file that
    // grows while it is read is taken at the size it had.
    static QByteArray readAll(const QString& path, qint64 maxBytes);
    // The capacity error for a file of size bytes where maxBytes may be read.
    static RuntimeError tooLarge(const QString& path, qint64 size, qint64 maxBytes);
};
