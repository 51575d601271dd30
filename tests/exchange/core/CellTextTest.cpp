/*
 * Checks the text that the celltext functions produce against tables of expected results. number()
 * should show a double with 15 significant digits and never in exponent form. date() should turn
 * serials of the 1900 and 1904 systems into ISO dates with the time added when there is one.
 * isDateFormatCode and isBuiltInDateFormat should tell which format codes and built-in ids show a
 * date or a time. Each case runs under SCOPED_TRACE, so a failure names the case that broke.
 */
#include "exchange/cells/CellText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

// Numbers as spreadsheet programs show them: 15 significant digits, plain.
TEST(CellText, NumbersWithFifteenSignificantDigits)
{
    // Rounding happens at the 15th significant digit, not at a fixed number of decimals. For
    // example, 1/3 becomes 0.333333333333333, and 999999999999999.9 rounds up to 1000000000000000.
    // NaN gives an empty text, and -0.0 shows as plain 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1246912.89012345, "1246912.89012345"},
        {0, "0"},
        {-0.0, "0"},
        {4, "4"},
        {-2.5, "-2.5"},
        {1e20, "100000000000000000000"},
        {0.000123456789012345678, "0.000123456789012346"},
        {123456789012345678.0, "123456789012346000"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {999999999999999.9, "1000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(celltext::number(c.value), c.text);
    }
    // A value as tiny as 1e-300 is still written out in full, as "0." followed by 299 zeros and a
    // 1.
    EXPECT_EQ(celltext::number(1e-300), "0." + std::string(299, '0') + "1");
}

// Dates of both systems, the 1900 system's nonexistent 29 February, times
// rounded to the second, and serials that name no day.
TEST(CellText, DatesInBothSystems)
{
    // The 1904 system counts 1462 fewer days than the 1900 system, so 37006 and 37006 - 1462 name
    // the same day. A null text means date() must return an empty optional.
    const struct {
        double serial;
        bool date1904;
        const char* text; // nullptr: no date
    } cases[] = {
        {37006, false, "2001-04-25"},
        {37006 - 1462, true, "2001-04-25"},
        {37006.75, false, "2001-04-25 18:00:00"},
        {37006.5454282407, false, "2001-04-25 13:05:25"},
        {37006.99999999, false, "2001-04-26"}, // rounds up to midnight
        {1, false, "1900-01-01"},
        {59, false, "1900-02-28"},
        {60, false, "1900-02-29"},
        {61, false, "1900-03-01"},
        {0, false, "1899-12-31"},
        {0, true, "1904-01-01"},
        {0.5, false, "1899-12-31 12:00:00"},
        {2958465, false, "9999-12-31"},
        {2958466, false, nullptr},
        {-1, false, nullptr},
        {std::numeric_limits<double>::infinity(), false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        const auto text = celltext::date(c.serial, c.date1904);
        // value_or prints "(none)" when an expected date is missing, so the comparison fails
        // readably instead of dereferencing an empty optional.
        if (c.text)
            EXPECT_EQ(text.value_or("(none)"), c.text);
        else
            EXPECT_FALSE(text) << *text;
    }
}

// Which format codes show a date or a time.
TEST(CellText, DateFormatCodes)
{
    for (const char* code : {"yyyy-mm-dd", "DD.MM.YYYY", "d/m/yy h:mm", "[h]:mm:ss", "[mm]:ss", "mmm yyyy;@",
                             "[$-407]DD. MMMM YYYY", "hh:mm AM/PM", "[Red]dd.mm.yy"}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(celltext::isDateFormatCode(code));
    }
    for (const char* code : {"General", "0.00", "#,##0 \"days\"", "0.00\\h", "0_m", "0*d", "[Red]0.00",
                             "0;[Red]-0;\"dd\"", "0.00;dd.mm.yy", "@", "0.00E+00", "\"unclosed d", ""}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(celltext::isDateFormatCode(code));
    }
    for (unsigned id : {14u, 22u, 27u, 36u, 45u, 47u, 50u, 58u})
        EXPECT_TRUE(celltext::isBuiltInDateFormat(id)) << id;
    for (unsigned id : {0u, 13u, 23u, 26u, 37u, 44u, 48u, 49u, 59u, 164u})
        EXPECT_FALSE(celltext::isBuiltInDateFormat(id)) << id;
}
