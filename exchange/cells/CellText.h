#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One text for one cell value, whatever the workbook's format: numbers with
// at most 15 significant digits as spreadsheet programs show them, dates as
// "YYYY-MM-DD" (with " hh:mm:ss" when they have a time), booleans as
// "TRUE"/"FALSE" and errors as their code.
namespace celltext {

// The value rounded to 15 significant digits, in plain decimal with "." and
// no exponent or trailing zeros ("0.3", "1246912.89012345", "-2", "0").
std::string number(double value);

// The day (and time) of a date serial in the workbook's date system: 1900
// (serial 1 is 1900-01-01, with the nonexistent 1900-02-29 as serial 60) or
// 1904 (serial 0 is 1904-01-01). Rounded to the second; nullopt for a serial
// that names no day from 1900 (or 1904) to 9999.
std::optional<std::string> date(double serial, bool date1904);

// Whether a number format code shows a date or a time: a day, month, year,
// hour, minute or second token in its first section, outside quoted text,
// escaped characters and brackets (the elapsed-time brackets [h], [m] and
// [s] count as time).
bool isDateFormatCode(std::string_view code);
// Whether a built-in number format is a date or time format: 14 to 22, 45
// to 47, and the locale variants 27 to 36 and 50 to 58.
bool isBuiltInDateFormat(unsigned id);

// The code of an error value as the binary format stores it ("#N/A" for
// 0x2A); nullptr for a code that names no error.
const char* errorCode(std::uint8_t code);

} // namespace celltext
