#pragma once

#include <QString>

// Why the picture at path cannot be shown, for the status line: none named
// (noneNamed says so in the caller's words), something other than a file,
// no such file, an ending whose pictures the program does not show (kind 1
// of clsPathFunctions::checkIfFileExists: BMP, JPEG and GIF; 0 any), or a
// file that is no picture.
// Asked once the picture failed to show.
QString pictureRefusal(const QString& path, int kind, const QString& noneNamed);
