#include "exchange/core/XlsxFormula.h"

#include "exchange/core/Workbook.h"
#include "exchange/core/XlsxCellAddress.h"

#include <optional>

namespace {

bool isLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Letters beyond ASCII belong to names too ("Jän"): a sheet or defined name, never a reference.
bool isNameChar(QChar c)
{
    return isLetter(c) || isDigit(c) || c == u'_' || c == u'.' || c == u'$' || c == u'\\' ||
           (c.unicode() > 0x7F && c.isLetterOrNumber());
}

// One part of a reference: a column ("B", "$B") or a row ("12", "$12").
struct Part {
    bool fixed = false;
    int value = 0;
};

// The whole of text as a column part; nullopt for anything else.
std::optional<Part> columnPart(QStringView text)
{
    Part p;
    p.fixed = text.startsWith(u'$');
    const QStringView letters = text.sliced(p.fixed ? 1 : 0);
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    for (const QChar c : letters) {
        if (!isLetter(c))
            return std::nullopt;
        p.value = p.value * 26 + ((c.unicode() & ~0x20) - u'A' + 1);
    }
    if (p.value > Workbook::kMaxColumns)
        return std::nullopt;
    return p;
}

std::optional<Part> rowPart(QStringView text)
{
    Part p;
    p.fixed = text.startsWith(u'$');
    const auto row = XlsxCellAddress::rowNumber(text.sliced(p.fixed ? 1 : 0));
    if (!row)
        return std::nullopt;
    p.value = *row;
    return p;
}

// A cell reference "B12", "$B$12": its column and row parts.
std::optional<std::pair<Part, Part>> cellParts(QStringView text)
{
    qsizetype split = text.startsWith(u'$') ? 1 : 0;
    while (split < text.size() && isLetter(text[split]))
        ++split;
    const auto column = columnPart(text.first(split));
    const auto row = rowPart(text.sliced(split));
    if (!column || !row)
        return std::nullopt;
    return std::make_pair(*column, *row);
}

// A part moved by by; false when it leaves the sheet.
bool shift(Part& p, int by, int limit)
{
    if (!p.fixed)
        p.value += by;
    return p.value >= 1 && p.value <= limit;
}

void appendColumn(QString& out, const Part& p)
{
    if (p.fixed)
        out += u'$';
    const QString name = XlsxCellAddress::name(1, p.value);
    out += QStringView(name).chopped(1);
}

void appendRow(QString& out, const Part& p)
{
    if (p.fixed)
        out += u'$';
    out += QString::number(p.value);
}

// The end of a quoted stretch that starts at from ("" or '' stand for one quote).
qsizetype quotedEnd(QStringView s, qsizetype from)
{
    const QChar quote = s[from];
    for (qsizetype i = from + 1; i < s.size(); ++i) {
        if (s[i] != quote)
            continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

qsizetype bracketEnd(QStringView s, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < s.size(); ++i) {
        if (s[i] == u'[')
            ++depth;
        else if (s[i] == u']' && --depth == 0)
            return i + 1;
    }
    return s.size();
}

} // namespace

QString XlsxFormula::moved(QStringView formula, int rows, int columns)
{
    QString out;
    out.reserve(formula.size() + 8);
    const auto tokenEnd = [&](qsizetype from) {
        while (from < formula.size() && isNameChar(formula[from]))
            ++from;
        return from;
    };
    // The end of the sheet part "Jan!" or "Jan:Mar!" that starts at from,
    // or from when there is none. A name that reads as a cell ("A1:Mar!")
    // is a cell: a spreadsheet program quotes such a sheet name.
    const auto sheetEnd = [&](qsizetype from) {
        const qsizetype end = tokenEnd(from);
        if (end < formula.size() && formula[end] == u'!')
            return end + 1;
        if (end >= formula.size() || formula[end] != u':' || cellParts(formula.sliced(from, end - from)))
            return from;
        const qsizetype lastEnd = tokenEnd(end + 1);
        return lastEnd > end + 1 && lastEnd < formula.size() && formula[lastEnd] == u'!' ? lastEnd + 1 : from;
    };
    for (qsizetype i = 0; i < formula.size();) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = quotedEnd(formula, i);
            out += formula.sliced(i, end - i);
            i = end;
            continue;
        }
        if (c == u'[') {
            const qsizetype end = bracketEnd(formula, i);
            out += formula.sliced(i, end - i);
            i = end;
            continue;
        }
        if (!isNameChar(c)) {
            out += c;
            ++i;
            continue;
        }
        // Sheets are never moved, only the reference that follows them.
        if (const qsizetype sheets = sheetEnd(i); sheets > i) {
            out += formula.sliced(i, sheets - i);
            i = sheets;
            continue;
        }
        const qsizetype end = tokenEnd(i);
        const QStringView token = formula.sliced(i, end - i);
        const QChar after = end < formula.size() ? formula[end] : QChar();
        // A function or a table name, or a name of its own.
        if (after == u'(' || after == u'[') {
            out += token;
            i = end;
            continue;
        }
        // Whole columns "A:C" and whole rows "1:3".
        if (after == u':') {
            const qsizetype secondEnd = tokenEnd(end + 1);
            const QStringView second = formula.sliced(end + 1, secondEnd - end - 1);
            auto first = columnPart(token), last = columnPart(second);
            const bool columnsRange = first && last;
            if (!columnsRange) {
                first = rowPart(token);
                last = rowPart(second);
            }
            if (first && last) {
                const int by = columnsRange ? columns : rows;
                const int limit = columnsRange ? Workbook::kMaxColumns : Workbook::kMaxRows;
                if (!shift(*first, by, limit) || !shift(*last, by, limit)) {
                    out += QLatin1StringView("#REF!");
                } else {
                    const auto append = columnsRange ? appendColumn : appendRow;
                    append(out, *first);
                    out += u':';
                    append(out, *last);
                }
                i = secondEnd;
                continue;
            }
        }
        if (auto cell = cellParts(token)) {
            if (!shift(cell->first, columns, Workbook::kMaxColumns) || !shift(cell->second, rows, Workbook::kMaxRows)) {
                out += QLatin1StringView("#REF!");
            } else {
                appendColumn(out, cell->first);
                appendRow(out, cell->second);
            }
        } else {
            out += token;
        }
        i = end;
    }
    return out;
}
