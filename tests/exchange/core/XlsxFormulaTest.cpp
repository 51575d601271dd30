/*
 * Checks XlsxFormula::moved, which shifts the relative parts of a formula's references by a number
 * of rows and columns, against two tables of formula, offset and expected text. References pushed
 * off the grid turn into #REF!. Absolute parts, quoted text, names, numbers, error values and
 * structured references stay as written. The second table shows that whatever names sheets before
 * "!" never moves; only the reference after it does.
 */
#include "exchange/core/XlsxFormula.h"

#include <gtest/gtest.h>

// A formula moved as a spreadsheet program moves a copied one.
TEST(XlsxFormula, MovesTheRelativePartsOfReferences)
{
    // Worked case: "$A$1+A$1+$A1+A1" moved 2 rows and 1 column keeps $A$1 and moves only the
    // column of A$1, giving B$1. It moves only the row of $A1, giving $A3, and both parts of A1,
    // giving B3. A row above 1 or past 1048576 gives #REF!.
    const struct {
        const char* formula;
        int rows, columns;
        const char* moved;
    } cases[] = {
        {"COUNTA(A2:A67)", 0, 17, "COUNTA(R2:R67)"},
        {"$A$1+A$1+$A1+A1", 2, 1, "$A$1+B$1+$A3+B3"},
        {"SUM(A:B)+SUM($C:C)+SUM(1:2)+SUM($3:4)", 1, 1, "SUM(B:C)+SUM($C:D)+SUM(2:3)+SUM($3:5)"},
        {"Tab1!A1+'My Sheet'!B2+'It''s'!C3", 1, 0, "Tab1!A2+'My Sheet'!B3+'It''s'!C4"},
        {"\"A1\"&A1&\"say \"\"B2\"\"\"", 0, 1, "\"A1\"&B1&\"say \"\"B2\"\"\""},
        {"LOG10(A1)+_xlfn.CONCAT(B1,C1)", 0, 1, "LOG10(B1)+_xlfn.CONCAT(C1,D1)"},
        {"SUM(Table1[[#This Row],[A1]])+A1", 0, 1, "SUM(Table1[[#This Row],[A1]])+B1"},
        {"[1]Sheet1!A1", 1, 1, "[1]Sheet1!B2"},
        {"1.5E3+A1*2+TRUE", 1, 0, "1.5E3+A2*2+TRUE"},
        {"#REF!+#N/A+#DIV/0!+A1", 0, 1, "#REF!+#N/A+#DIV/0!+B1"},
        {"xfd1+a1", 0, 1, "#REF!+B1"},
        {"A1+$A$1", -1, 0, "#REF!+$A$1"},
        {"A:A", 0, -1, "#REF!"},
        {"A1048576", 1, 0, "#REF!"},
        {"AAAA1+Name_1+A1B", 1, 1, "AAAA1+Name_1+A1B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(XlsxFormula::moved(QString::fromUtf8(c.formula), c.rows, c.columns).toStdString(), c.moved);
    }
}

// What stands before "!" names one sheet or a range of sheets, quoted or not,
// however much it looks like a column or a cell; only the reference after it moves.
TEST(XlsxFormula, LeavesTheSheetsBeforeTheExclamationMark)
{
    // "A:B!C1" moved one column gives "A:B!D1". The A:B before "!" is taken as a sheet range, not
    // as two columns, so only C1 becomes D1.
    const struct {
        const char* formula;
        int rows, columns;
        const char* moved;
    } cases[] = {
        {"SUM(Jan:Mar!B2)", 0, 2, "SUM(Jan:Mar!D2)"},
        {"Feb:Mar!C1", 0, 1, "Feb:Mar!D1"},
        {"SUM(Jan:Mar!B2:C3)+SUM(Jan:Mar!A:B)+SUM(Jan:Mar!1:2)", 1, 1,
         "SUM(Jan:Mar!C3:D4)+SUM(Jan:Mar!B:C)+SUM(Jan:Mar!2:3)"},
        {"Jan:Mar!$B$2+Jan:Mar!B$2", 1, 1, "Jan:Mar!$B$2+Jan:Mar!C$2"},
        {"'Jan:Mar'!B2+'My sheet:Other'!B2", 1, 0, "'Jan:Mar'!B3+'My sheet:Other'!B3"},
        {"'It''s'!B2:C3", 0, 1, "'It''s'!C2:D3"},
        {"[1]Jan:Mar!A1+[2]Feb!A1", 1, 1, "[1]Jan:Mar!B2+[2]Feb!B2"},
        {"A:B!C1+ABC!C1+AB1!C1", 0, 1, "A:B!D1+ABC!D1+AB1!D1"},
        {"J\u00e4n:M\u00e4r!B2+\u00dcbersicht!A1+\u00c4A1", 0, 1, "J\u00e4n:M\u00e4r!C2+\u00dcbersicht!B1+\u00c4A1"},
        {"Sheet1!A1:Sheet1!B2+A1:Mar!B2", 1, 0, "Sheet1!A2:Sheet1!B3+A2:Mar!B3"},
        {"COUNTIF(Jan!A:A,\"Mar!B2\")+Jan!Name_1", 0, 1, "COUNTIF(Jan!B:B,\"Mar!B2\")+Jan!Name_1"},
        {"ATAN2(A1,B1)+LOG10(C1)", 1, 0, "ATAN2(A2,B2)+LOG10(C2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(XlsxFormula::moved(QString::fromUtf8(c.formula), c.rows, c.columns).toStdString(), c.moved);
    }
}
