#pragma once

#include <QString>

// Why a file the program asked for cannot be used, for the status line.
// Pictures have their own reader with its causes (platform/gui/PictureFile.h).

// None named (noneNamed says so in the caller's words), something other
// than a file, or no such file; for a file that is there, hidden files
// being passed over like missing ones, that it cannot be used.
QString fileRefusal(const QString& path, const QString& noneNamed);
