#pragma once

#include <QString>
#include <QStringView>

// Formulas as a sheet part stores them (without the leading "=").
class XlsxFormula {
public:
    // The formula as it reads when moved by the given rows and columns, as
    // a spreadsheet program moves a copied formula: the relative parts of
    // cell, row and column references shift, parts after "$" stay; a
    // reference shifted off the sheet becomes "#REF!". Texts in quotes,
    // the sheets before "!" (one, or a range "Jan:Mar"), function names and
    // table references are left as they are.
    static QString moved(QStringView formula, int rows, int columns);
};
