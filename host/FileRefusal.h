#pragma once

#include <QString>

// Why a file the program asked for cannot be used, for the status line.

// None named (noneNamed says so in the caller's words), something other
// than a file, or no such file; for a file that is there, hidden files
// being passed over like missing ones, that it cannot be used.
QString fileRefusal(const QString& path, const QString& noneNamed);

// fileRefusal(), and for a file that is there: an ending whose pictures the
// program does not show (kind 1 of clsPathFunctions::checkIfFileExists: BMP,
// JPEG and GIF; 0 any), or no picture. Asked once the picture failed to show.
QString pictureRefusal(const QString& path, int kind, const QString& noneNamed);
