#pragma once

#include "exchange/core/XlsxSheetChanges.h"

#include <QByteArray>
#include <QString>

// The sheet part with a save's changes merged in, through the XML reader: it
// serves every well-formed sheet and refuses a damaged one (a RuntimeError
// naming where). Every other token is copied with its prefix and attributes.
class XlsxSheetMerge {
public:
    struct Result {
        QByteArray sheet;
        // A replaced or emptied cell held a formula.
        bool formulasReplaced = false;
    };

    // where names the sheet part in errors.
    static Result run(const QByteArray& sheet, const XlsxSheetChanges& changes, const QString& where);
};
