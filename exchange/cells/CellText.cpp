#include "exchange/cells/CellText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace celltext {

std::string number(double value)
{
    if (!std::isfinite(value))
        return std::string();
    // 15 significant digits, correctly rounded. The shortest form that
    // reads back as the value is those digits whenever it has no more than
    // 15 (every such decimal is a double's nearest); only longer ones are
    // rounded by the C library.
    char buffer[40];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *shortest.ptr = '\0';
    const char* e = std::strchr(buffer, 'e');
    const std::size_t mantissa = static_cast<std::size_t>(e - buffer) - (buffer[0] == '-' ? 1 : 0);
    // "d" or "d.ddd": the digits are the mantissa less its point.
    if (mantissa > 16)
        std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string digits;
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";

    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole);
            out += '.';
            out += digits.substr(whole);
        }
    }
    return out;
}

namespace {

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void civil(long long days, int& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400) + (month <= 2);
}

// Days from 1970-01-01 to 1899-12-30 and to 1904-01-01.
constexpr long long k1899_12_30 = -25569;
constexpr long long k1904_01_01 = -24107;
// Serial of 10000-01-01 in the 1900 system.
constexpr double kEnd1900 = 2958466;

} // namespace

std::optional<std::string> date(double serial, bool date1904)
{
    const double end = date1904 ? kEnd1900 - 1462 : kEnd1900;
    if (!std::isfinite(serial) || serial < 0 || serial >= end)
        return std::nullopt;
    long long seconds = std::llround(serial * 86400.0);
    long long serialDay = seconds / 86400;
    seconds %= 86400;
    if (static_cast<double>(serialDay) >= end)
        return std::nullopt;

    int year = 1900;
    unsigned month = 2, day = 29;
    if (date1904) {
        civil(k1904_01_01 + serialDay, year, month, day);
    } else if (serialDay != 60) {
        // Serial 60 is the 29th of February 1900 that the 1900 system
        // counts; the days before it stand one later than after it.
        civil(k1899_12_30 + serialDay + (serialDay < 60 ? 1 : 0), year, month, day);
    }
    char buffer[32];
    if (seconds == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", year, month, day);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02lld:%02lld:%02lld", year, month, day, seconds / 3600,
                      seconds / 60 % 60, seconds % 60);
    return std::string(buffer);
}

bool isDateFormatCode(std::string_view code)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = lower(code[i]);
        switch (c) {
        case ';': return false; // only the first section decides
        case '"': {
            const std::size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
            break;
        }
        case '\\':
        case '_':
        case '*': ++i; break; // an escaped, padding or fill character
        case '[': {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Elapsed hours, minutes or seconds: [h], [hh], [mm], [ss], ...
            if (!inside.empty()) {
                const char first = lower(inside[0]);
                bool elapsed = first == 'h' || first == 'm' || first == 's';
                for (char x : inside)
                    elapsed = elapsed && lower(x) == first;
                if (elapsed)
                    return true;
            }
            i = close;
            break;
        }
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 's': return true;
        default: break;
        }
    }
    return false;
}

bool isBuiltInDateFormat(unsigned id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

const char* errorCode(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    case 0x2B: return "#GETTING_DATA";
    default: return nullptr;
    }
}

} // namespace celltext
