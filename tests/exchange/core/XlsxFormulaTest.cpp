#include "exchange/core/XlsxFormula.h"

#include <gtest/gtest.h>

// A formula moved as a spreadsheet program moves a copied one.
TEST(XlsxFormula, MovesTheRelativePartsOfReferences)
{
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
