/*
 * Reads a sheet's cells into WorkbookCell values by cell key. It relies on two lookups read
 * beforehand: the shared strings, by position, and one flag per cell format saying whether its
 * number format shows dates, with the 1904 choice carried in Dates. A number under a date format
 * becomes the date's text, and booleans, errors and ISO dates also come out as text. Malformed
 * XML, a shared-string index out of range or an unknown cell type is reported through
 * XlsxXml::damaged with the part's name.
 */
#include "exchange/core/XlsxSheetReader.h"

#include "exchange/cells/CellText.h"
#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxText.h"
#include "exchange/core/XlsxXml.h"
#include "platform/Numbers.h"
#include "platform/RuntimeError.h"

#include <cmath>
#include <optional>

namespace {

using Reader = QXmlStreamReader;
using Address = XlsxCellAddress;

// A date cell's text in the form of every reader, from its serial.
std::optional<QString> dateText(double serial, bool date1904)
{
    // An empty result is passed on, and the caller then keeps the cell's number.
    const std::optional<std::string> text = celltext::date(serial, date1904);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// An ISO 8601 date ("2001-04-25", "2001-04-25T13:05:00", "13:05:00") in
// the same form as a date serial gives it; the text as it is otherwise.
QString isoDateText(const QString& iso)
{
    const QString s = iso.trimmed();
    // Reads n digits at the given place as a number, or -1 past the end or on a non-digit:
    // digits(0, 4) of "2001-04-25" is 2001.
    const auto digits = [&](qsizetype at, qsizetype n) {
        if (at + n > s.size())
            return -1;
        int v = 0;
        for (qsizetype i = at; i < at + n; ++i) {
            if (!s[i].isDigit())
                return -1;
            v = v * 10 + s[i].digitValue();
        }
        return v;
    };
    QString date;
    qsizetype at = 0;
    // Only the dashes and digits are checked, not whether month or day lie in range; a 'T' after
    // the date is passed over.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-' && digits(0, 4) >= 0 && digits(5, 2) >= 0 &&
        digits(8, 2) >= 0) {
        date = s.left(10);
        at = 10;
        if (at < s.size() && s[at] == u'T')
            ++at;
    }
    int h = 0, m = 0, sec = 0;
    // A time is eight characters with colons at offsets 2 and 5; once matched, a non-digit in it
    // returns the text as given.
    if (at + 8 <= s.size() && s[at + 2] == u':' && s[at + 5] == u':') {
        h = digits(at, 2);
        m = digits(at + 3, 2);
        sec = digits(at + 6, 2);
        if (h < 0 || m < 0 || sec < 0)
            return iso;
        at += 8;
        // Fractions of a second round to the nearest.
        if (at < s.size() && s[at] == u'.' && at + 1 < s.size() && s[at + 1] >= u'5' && s[at + 1] <= u'9')
            ++sec;
    } else if (date.isEmpty()) {
        return iso;
    }
    if (date.isEmpty())
        date = QStringLiteral("1899-12-31"); // a time alone, on the 1900 system's day 0
    // Midnight leaves the date alone: "2001-04-25T00:00:00" gives "2001-04-25".
    if (h == 0 && m == 0 && sec == 0)
        return date;
    const QChar zero(u'0');
    // Two digits for each part: "2001-04-25T13:05:00" gives "2001-04-25 13:05:00".
    return date + QStringLiteral(" %1:%2:%3").arg(h, 2, 10, zero).arg(m, 2, 10, zero).arg(sec, 2, 10, zero);
}

} // namespace

// Returns one flag per xf of cellXfs, in order, so a cell's s attribute indexes it directly;
// numFmt codes count wherever they stand in the part.
std::vector<bool> XlsxSheetReader::readDateStyles(const QByteArray& data, const QString& where)
{
    // The workbook's own codes by their number; a built-in number that the
    // workbook defines again takes the workbook's code.
    QHash<int, bool> ownFormats;
    std::vector<int> styleFormats;
    auto r = XlsxXml::reader(data, where);
    bool inCellXfs = false;
    while (XlsxXml::advance(r, where)) {
        if (r.isEndElement() && XlsxXml::tag(r) == u"cellXfs") {
            inCellXfs = false;
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QStringView tag = XlsxXml::tag(r);
        if (tag == u"numFmt") {
            bool ok = false;
            const int id = XlsxXml::attribute(r, u"numFmtId").trimmed().toInt(&ok);
            if (ok)
                ownFormats.insert(id, celltext::isDateFormatCode(XlsxXml::attribute(r, u"formatCode").toStdString()));
        } else if (tag == u"cellXfs") {
            inCellXfs = true;
        } else if (tag == u"xf" && inCellXfs) {
            bool ok = false;
            const int id = XlsxXml::attribute(r, u"numFmtId").trimmed().toInt(&ok);
            // An xf without a readable numFmtId still takes its place, as format 0, so positions
            // stay aligned with style indices.
            styleFormats.push_back(ok ? id : 0);
            r.skipCurrentElement();
            if (r.hasError())
                XlsxXml::damaged(where, XlsxXml::parserError(r));
        }
    }
    std::vector<bool> isDate;
    isDate.reserve(styleFormats.size());
    for (int id : styleFormats) {
        const auto own = ownFormats.constFind(id);
        // The workbook's own code wins over a built-in number; a negative id is never a date.
        isDate.push_back(own != ownFormats.cend() ? *own : id >= 0 && celltext::isBuiltInDateFormat(unsigned(id)));
    }
    return isDate;
}

QStringList XlsxSheetReader::readSharedStrings(const QByteArray& data, const QString& where)
{
    QStringList strings;
    auto r = XlsxXml::reader(data, where);
    while (XlsxXml::advance(r, where)) {
        // Position i answers a cell of type s with value i; rich runs are joined into one text.
        if (r.isStartElement() && XlsxXml::tag(r) == u"si")
            strings << richText(r, where);
    }
    return strings;
}

XlsxSheetReader::Cells XlsxSheetReader::readCells(const QByteArray& data, const QStringList& shared,
                                                  const QString& where, const Dates& dates)
{
    Cells cells;
    cells.reserve(data.size() / 64); // about one cell in that many bytes

    auto r = XlsxXml::reader(data, where);
    bool inSheetData = false;
    int row = 0;
    int column = 0;
    while (XlsxXml::advance(r, where)) {
        if (r.isEndElement() && XlsxXml::tag(r) == u"sheetData") {
            inSheetData = false;
            continue;
        }
        if (!r.isStartElement())
            continue;
        // Everything before the sheetData start is passed over, and the flag goes off at its end,
        // so later elements are ignored.
        if (!inSheetData) {
            inSheetData = XlsxXml::tag(r) == u"sheetData";
            continue;
        }
        const QXmlStreamAttributes attrs = r.attributes();
        if (XlsxXml::tag(r) == u"row") {
            // Rows and cells stand in ascending order; a missing number continues it.
            const QStringView number = XlsxXml::plainAttribute(attrs, QLatin1StringView("r"));
            row = XlsxXml::rowNumber(where, number, row);
            column = 0;
            continue;
        }
        if (XlsxXml::tag(r) != u"c") {
            r.skipCurrentElement();
            continue;
        }
        const QStringView ref = XlsxXml::plainAttribute(attrs, QLatin1StringView("r"));
        column = XlsxXml::cellColumn(where, ref, row, column);

        const QStringView type = XlsxXml::plainAttribute(attrs, QLatin1StringView("t"));
        const QStringView style = XlsxXml::plainAttribute(attrs, QLatin1StringView("s"));
        QString value;
        bool hasValue = false;
        QString inlineText;
        // Each child of the cell is consumed whole by leafText, richText or skipCurrentElement, so
        // the first end element met is the cell's own and ends the loop.
        for (int depth = 1; depth > 0 && XlsxXml::advance(r, where);) {
            if (r.isStartElement()) {
                if (XlsxXml::tag(r) == u"v") {
                    value = XlsxXml::leafText(r, where);
                    hasValue = true;
                } else if (XlsxXml::tag(r) == u"is") {
                    inlineText = richText(r, where);
                } else {
                    r.skipCurrentElement();
                }
            } else if (r.isEndElement()) {
                --depth;
            }
        }

        WorkbookCell cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            // A missing, unreadable or out-of-range index marks the part damaged: with 3 shared
            // strings, value 3 fails.
            if (!hasValue || !ok || index < 0 || index >= shared.size())
                XlsxXml::damaged(where, QStringLiteral("shared string %1 of %2")
                                            .arg(RuntimeError::quoted(value))
                                            .arg(shared.size()));
            cell = WorkbookCell::ofText(shared[index]);
        } else if (type == QLatin1String("inlineStr")) {
            // An inline string prefers a v value when there is one, else the joined runs of is.
            cell = WorkbookCell::ofText(hasValue ? XlsxText::decode(value) : inlineText);
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            // Formula strings and errors keep their cached text; without a v the text is empty and
            // the cell is dropped below.
            cell = WorkbookCell::ofText(XlsxText::decode(value));
        } else if (type == QLatin1String("d")) {
            cell = WorkbookCell::ofText(isoDateText(XlsxText::decode(value)));
        } else if (type == QLatin1String("b")) {
            // Only "1" is TRUE; any other value is FALSE, and a missing v leaves the cell empty.
            if (hasValue)
                cell = WorkbookCell::ofText(value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE")
                                                                                 : QStringLiteral("FALSE"));
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            // An empty or missing value leaves the cell empty; a value that is no finite number
            // marks the part damaged.
            if (hasValue && !value.trimmed().isEmpty()) {
                const auto number = Numbers::tryParse(value);
                if (!number || !std::isfinite(*number))
                    XlsxXml::damaged(where,
                                     QStringLiteral("cell %1 holds no number").arg(Address::name(row, column)));
                cell = WorkbookCell::ofNumber(*number);
                bool ok = false;
                // No s attribute means format 0; an s that can't be read as a number, or lies past
                // the flags, is never a date.
                const qsizetype index = style.isEmpty() ? 0 : style.trimmed().toLongLong(&ok);
                if ((ok || style.isEmpty()) && index >= 0 && size_t(index) < dates.styleIsDate.size() &&
                    dates.styleIsDate[size_t(index)]) {
                    if (const auto date = dateText(*number, dates.date1904))
                        cell = WorkbookCell::ofText(*date);
                }
            }
        } else {
            XlsxXml::damaged(where, QStringLiteral("cell type %1").arg(RuntimeError::quoted(type)));
        }
        if (cell.kind == WorkbookCell::Kind::Text && cell.text.isEmpty())
            continue;
        // Only cells with content are stored, under their XlsxCellAddress key.
        if (!cell.isEmpty())
            cells.insert(Address::key(row, column), cell);
    }
    return cells;
}

// Starts on the opening tag of an si or is element and returns after its matching end tag, joining
// the text of every t, nested or not.
QString XlsxSheetReader::richText(Reader& r, const QString& where)
{
    QString text;
    int depth = 1;
    while (depth > 0 && XlsxXml::advance(r, where)) {
        if (r.isStartElement()) {
            if (XlsxXml::tag(r) == u"t") {
                text += XlsxXml::leafText(r, where);
            } else if (XlsxXml::tag(r) == u"rPh") {
                r.skipCurrentElement();
                if (r.hasError())
                    XlsxXml::damaged(where, XlsxXml::parserError(r));
            } else {
                // Any other element, such as a run, is walked into so its t children count.
                ++depth;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    return XlsxText::decode(text);
}
