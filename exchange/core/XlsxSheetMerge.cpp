#include "exchange/core/XlsxSheetMerge.h"

#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxCellRange.h"
#include "exchange/core/XlsxFormula.h"
#include "exchange/core/XlsxText.h"
#include "exchange/core/XlsxXml.h"
#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"

#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

using Address = XlsxCellAddress;

bool isTextType(QStringView type) { return type == u"s" || type == u"inlineStr" || type == u"str"; }

} // namespace

XlsxSheetMerge::XlsxSheetMerge(const QByteArray& sheet, const XlsxSheetChanges& changes, const QString& where)
    : m_x(sheet, where), m_changes(changes), m_next(changes.written().begin()),
      m_columnStyles(Workbook::kMaxColumns + 1), m_unstyled(Workbook::kMaxColumns + 2),
      m_sheet(sheet), m_staleCandidate(changes.staleFrom())
{
    std::iota(m_unstyled.begin(), m_unstyled.end(), 0);
}

XlsxSheetMerge::Result XlsxSheetMerge::run(const QByteArray& sheet, const XlsxSheetChanges& changes,
                                           const QString& where)
{
    return XlsxSheetMerge(sheet, changes, where).merge();
}

// The elements around the rows are copied; the dimension grows over the
// written cells, and the columns' formats are noted for new cells.
XlsxSheetMerge::Result XlsxSheetMerge::merge()
{
    const QXmlStreamReader& r = m_x.r;
    int depth = 0;
    bool rowsDone = false;
    while (m_x.next()) {
        if (!r.isStartElement()) {
            if (r.isEndElement())
                --depth;
            m_x.copyToken();
            continue;
        }
        ++depth;
        const QStringView local = XlsxXml::tag(r);
        if (rowsDone || depth > 3) {
            m_x.copyToken();
        } else if (depth == 2 && local == u"sheetData") {
            m_prefix = r.qualifiedName().chopped(local.size()).toString();
            m_x.copyToken();
            sheetData();
            rowsDone = true;
            --depth;
        } else if (depth == 2 && local == u"dimension" && m_next != m_changes.written().end()) {
            dimension();
        } else {
            if (depth == 3 && local == u"col") {
                // One range for each column at most; the hostile sheet's million
                // would take seconds to copy.
                if (++m_columnRanges > Workbook::kMaxColumns)
                    XlsxXml::damaged(m_x.where(), QStringLiteral("more than %1 column ranges").arg(Workbook::kMaxColumns));
                const QString style = XlsxXml::attribute(r, u"style");
                if (!style.isEmpty())
                    styleColumns(XlsxXml::attribute(r, u"min").toInt(), XlsxXml::attribute(r, u"max").toInt(), style);
            }
            m_x.copyToken();
        }
    }
    m_x.copyToken();
    if (!rowsDone)
        XlsxXml::damaged(m_x.where(), QStringLiteral("no sheet data"));
    m_result.sheet = m_x.result();
    return m_result;
}

void XlsxSheetMerge::dimension()
{
    const QXmlStreamReader& r = m_x.r;
    const XlsxSheetChanges::Cells& written = m_changes.written();
    XlsxCellRange used;
    used.add(XlsxXml::attribute(r, u"ref"));
    used.add(Address::rowOfKey(written.begin()->first), m_changes.writtenMinColumn());
    used.add(Address::rowOfKey(written.rbegin()->first), m_changes.writtenMaxColumn());
    const QString ref = used.text();
    m_x.startElement(r.qualifiedName());
    for (const QXmlStreamAttribute& a : r.attributes())
        m_x.attribute(a.qualifiedName(), a.qualifiedName() == u"ref" ? QStringView(ref) : a.value());
}

void XlsxSheetMerge::sheetData()
{
    children(u"row", &XlsxSheetMerge::mergedRow);
    rowsBefore(INT_MAX);
    m_x.copyToken();
}

// The children of the current element up to its end, where the reader stays:
// each element of the given name goes to step, everything else is copied.
void XlsxSheetMerge::children(QStringView name, void (XlsxSheetMerge::*step)())
{
    const QXmlStreamReader& r = m_x.r;
    while (m_x.next() && !r.isEndElement()) {
        if (r.isStartElement() && XlsxXml::tag(r) == name) {
            (this->*step)();
        } else {
            m_x.copyToken();
            if (r.isStartElement())
                m_x.copyRest();
        }
    }
}

// New rows for the written cells above the given row.
void XlsxSheetMerge::rowsBefore(int row)
{
    const auto end = m_changes.written().end();
    while (m_next != end && Address::rowOfKey(m_next->first) < row) {
        const int newRow = Address::rowOfKey(m_next->first);
        QString& out = m_x.raw();
        out += u'<';
        out += m_prefix;
        out += QStringView(u"row r=\"");
        out += QString::number(newRow);
        out += QStringView(u"\">");
        cellsBefore(newRow, INT_MAX, QString());
        out += QStringView(u"</");
        out += m_prefix;
        out += QStringView(u"row>");
    }
}

void XlsxSheetMerge::mergedRow()
{
    const QXmlStreamReader& r = m_x.r;
    const QString name = r.qualifiedName().toString();
    m_row = XlsxXml::rowNumber(m_x.where(), XlsxXml::attribute(r, u"r"), m_row);
    m_column = 0;
    rowsBefore(m_row);
    const QString custom = XlsxXml::attribute(r, u"customFormat");
    m_rowStyle = (custom == u"1" || custom == u"true") ? XlsxXml::attribute(r, u"s") : QString();
    const bool written = m_next != m_changes.written().end() && Address::rowOfKey(m_next->first) == m_row;
    // The stale block goes on only in the row right below it.
    if (m_row > m_staleCandidate)
        m_staleCandidate = 0;
    m_staleRow = false;

    // Explicit numbers: a row put in before would shift an implicit one.
    m_x.startElement(name);
    m_x.attribute(u"r", QString::number(m_row));
    for (const QXmlStreamAttribute& a : r.attributes()) {
        const QStringView attribute = a.qualifiedName();
        if (attribute != u"r" && !(written && attribute == u"spans"))
            m_x.attribute(attribute, a.value());
    }
    children(u"c", &XlsxSheetMerge::cell);
    cellsBefore(m_row, INT_MAX, m_rowStyle);
    if (m_row == m_staleCandidate)
        m_staleCandidate = m_staleRow ? m_row + 1 : 0;
    m_x.copyToken();
}

void XlsxSheetMerge::cell()
{
    const QXmlStreamReader& r = m_x.r;
    const QString type = XlsxXml::attribute(r, u"t");
    const QString style = XlsxXml::attribute(r, u"s");
    // The first cell of the row that would continue the stale block decides it.
    const bool decides = m_column == 0 && m_row == m_staleCandidate;
    m_column = XlsxXml::cellColumn(m_x.where(), XlsxXml::attribute(r, u"r"), m_row, m_column);
    cellsBefore(m_row, m_column, m_rowStyle);
    if (m_next != m_changes.written().end() && m_next->first == Address::key(m_row, m_column)) {
        writtenCell(style);
        if (decides)
            m_staleCandidate = 0;
        return;
    }
    const bool emptyText = decides ? m_column == 1 : m_staleRow && m_column <= m_changes.staleColumns();
    const bool emptied = keptCell(type, style, emptyText);
    if (decides)
        m_staleRow = emptied;
}

// Written cells of the row before the given column.
void XlsxSheetMerge::cellsBefore(int row, int column, const QString& rowStyle)
{
    const auto end = m_changes.written().end();
    for (; m_next != end && Address::rowOfKey(m_next->first) == row && Address::columnOfKey(m_next->first) < column;
         ++m_next) {
        const int c = Address::columnOfKey(m_next->first);
        newCell(row, c, m_next->second, styleFor(rowStyle, c));
    }
}

// A new cell is appended as text: the per-call cost of a writer would
// dominate an export of a full list.
void XlsxSheetMerge::newCell(int row, int column, const QString& text, const QString& style)
{
    QString& out = m_x.raw();
    out += u'<';
    out += m_prefix;
    out += QStringView(u"c r=\"");
    Address::appendName(out, row, column);
    out += u'"';
    if (!style.isEmpty()) {
        out += QStringView(u" s=\"");
        XlsxText::append(out, style);
        out += u'"';
    }
    if (text.isEmpty()) {
        out += QStringView(u"/>");
        return;
    }
    out += QStringView(u" t=\"inlineStr\"><");
    out += m_prefix;
    out += QStringView(u"is><");
    out += m_prefix;
    out += u't';
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    if (blank(text.front()) || blank(text.back()))
        out += QStringView(u" xml:space=\"preserve\"");
    out += u'>';
    XlsxText::append(out, text);
    out += QStringView(u"</");
    out += m_prefix;
    out += QStringView(u"t></");
    out += m_prefix;
    out += QStringView(u"is></");
    out += m_prefix;
    out += QStringView(u"c>");
}

// The written text replaces the cell, which keeps its format.
void XlsxSheetMerge::writtenCell(const QString& style)
{
    if (cellContent(false))
        m_result.formulasReplaced.push_back(Address::key(m_row, m_column));
    newCell(m_row, m_column, m_next->second, style);
    ++m_next;
}

bool XlsxSheetMerge::keptCell(const QString& type, const QString& style, bool emptyText)
{
    const QXmlStreamReader& r = m_x.r;
    const qsizetype mark = m_x.mark();
    m_x.startElement(r.qualifiedName());
    m_x.attribute(u"r", Address::name(m_row, m_column));
    for (const QXmlStreamAttribute& a : r.attributes()) {
        if (a.qualifiedName() != u"r")
            m_x.attribute(a.qualifiedName(), a.value());
    }
    const bool formula = cellContent(true);
    if (!emptyText || formula || !isTextType(type))
        return false;
    m_x.rewind(mark);
    if (!style.isEmpty())
        newCell(m_row, m_column, QString(), style);
    return true;
}

bool XlsxSheetMerge::cellContent(bool copy)
{
    const QXmlStreamReader& r = m_x.r;
    bool hasFormula = false;
    for (int depth = 1; depth > 0;) {
        m_x.next();
        if (r.isStartElement()) {
            if (depth == 1 && XlsxXml::tag(r) == u"f") {
                hasFormula = true;
                formula(copy);
                continue;
            }
            ++depth;
        } else if (r.isEndElement()) {
            --depth;
        }
        if (copy)
            m_x.copyToken();
    }
    return hasFormula;
}

// The formula of a cell, which stands on its start. The first cell of a
// shared formula holds the text and the range; a written cell that drops
// it leaves the rest of the range to groups of its own. The first cell of
// the group that stays to meet that no group covers yet starts one, the
// text moved to it, over the columns from it to the range's last or the
// next group's, down to the range's last row; the cells it covers refer to
// it. So the text is moved once for each group, and what is left of a
// filled-down column is one or two groups, whatever its length. A cell of
// the group outside the range is written with a formula of its own.
void XlsxSheetMerge::formula(bool copy)
{
    const QXmlStreamAttributes attributes = m_x.r.attributes();
    const QString name = m_x.r.qualifiedName().toString();
    const QString text = XlsxXml::leafText(m_x.r, m_x.where());
    const auto value = [&](QLatin1StringView attribute) { return XlsxXml::plainAttribute(attributes, attribute); };
    const bool shared = value(QLatin1StringView("t")) == u"shared";
    const QString group = value(QLatin1StringView("si")).toString();
    if (!copy) {
        const QStringView ref = value(QLatin1StringView("ref"));
        if (shared && !ref.isEmpty() && !text.isEmpty()) {
            const auto last = Address::reference(ref.sliced(ref.indexOf(u':') + 1));
            const bool readable = last && last->first >= m_row && last->second >= m_column;
            m_orphans[group] = {text, m_row, m_column, readable ? last->first : m_row,
                                readable ? last->second : m_column, {}};
        }
        return;
    }
    const auto orphan = shared && text.isEmpty() ? m_orphans.find(group) : m_orphans.end();
    const auto copyAttributes = [&](std::initializer_list<QStringView> except) {
        for (const QXmlStreamAttribute& a : attributes) {
            if (std::find(except.begin(), except.end(), a.qualifiedName()) == except.end())
                m_x.attribute(a.qualifiedName(), a.value());
        }
    };
    m_x.startElement(name);
    if (orphan == m_orphans.end()) {
        copyAttributes({});
        if (!text.isEmpty())
            m_x.text(text);
        m_x.endElement(name);
        return;
    }
    OrphanedFormula& lost = orphan->second;
    const auto movedText = [&] {
        checkGrowth();
        return XlsxFormula::moved(lost.text, m_row - lost.row, m_column - lost.column);
    };
    const bool inRange =
        m_row >= lost.row && m_row <= lost.lastRow && m_column >= lost.column && m_column <= lost.lastColumn;
    if (!inRange) {
        copyAttributes({u"t", u"si", u"ref"});
        m_x.text(movedText());
        m_x.endElement(name);
        return;
    }
    // The group whose columns hold this cell, if any: the last one starting at or before it.
    auto right = lost.groups.upper_bound(m_column);
    if (right != lost.groups.begin()) {
        const auto left = std::prev(right);
        if (left->second.lastColumn >= m_column) {
            for (const QXmlStreamAttribute& a : attributes)
                m_x.attribute(a.qualifiedName(), a.qualifiedName() == u"si" ? QStringView(left->second.index) : a.value());
            m_x.endElement(name);
            return;
        }
    }
    const int lastColumn = right == lost.groups.end() ? lost.lastColumn : std::min(lost.lastColumn, right->first - 1);
    const QString index = lost.groups.empty() ? group : newGroupIndex();
    lost.groups.emplace(m_column, LeftGroup{lastColumn, index});
    XlsxCellRange range;
    range.add(m_row, m_column);
    range.add(lost.lastRow, lastColumn);
    // The cell's own attributes in their order, with the group's index and range.
    bool hasRef = false;
    for (const QXmlStreamAttribute& a : attributes) {
        hasRef = hasRef || a.qualifiedName() == u"ref";
        m_x.attribute(a.qualifiedName(), a.qualifiedName() == u"si"    ? QStringView(index)
                                         : a.qualifiedName() == u"ref" ? QStringView(range.text())
                                                                       : a.value());
    }
    if (!hasRef)
        m_x.attribute(u"ref", range.text());
    m_x.text(movedText());
    m_x.endElement(name);
}

// An index that no shared formula of the sheet uses: one above the largest
// that the sheet's text holds, counted from the first time one is needed.
QString XlsxSheetMerge::newGroupIndex()
{
    if (m_nextGroupIndex < 0) {
        const std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(m_sheet, u'<');
        const bool wide = found && *found != QStringConverter::Utf8;
        QByteArray decoded;
        if (wide) {
            QStringDecoder decode(*found);
            decoded = QString(decode(m_sheet)).toUtf8();
        }
        const QByteArrayView text = wide ? QByteArrayView(decoded) : QByteArrayView(m_sheet);
        qint64 largest = -1;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        for (qsizetype at = text.indexOf("si"); at >= 0; at = text.indexOf("si", at + 2)) {
            if (at == 0 || !blank(text[at - 1]))
                continue;
            qsizetype i = at + 2;
            while (i < text.size() && blank(text[i]))
                ++i;
            if (i >= text.size() || text[i] != '=')
                continue;
            ++i;
            while (i < text.size() && blank(text[i]))
                ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
                continue;
            qint64 number = 0;
            qsizetype digits = 0;
            for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 12; ++i, ++digits)
                number = number * 10 + (text[i] - '0');
            if (digits > 0)
                largest = std::max(largest, number);
        }
        m_nextGroupIndex = largest + 1;
    }
    return QString::number(m_nextGroupIndex++);
}

// Formulas written out anew may make the sheet grow; one that grows beyond
// what a sheet may hold is refused before it takes the memory.
void XlsxSheetMerge::checkGrowth() const
{
    if (m_x.size() > FileLimits::kWorkbookPart)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("%1: the sheet grows beyond %2 MB")
                                                    .arg(m_x.where())
                                                    .arg(FileLimits::kWorkbookPart / (1024 * 1024)));
}

QString XlsxSheetMerge::styleFor(const QString& rowStyle, int column) const
{
    // A new cell takes the format of its row, else of its column, as a typed one would.
    if (!rowStyle.isEmpty())
        return rowStyle;
    return column >= 1 && column <= Workbook::kMaxColumns ? m_columnStyles[static_cast<size_t>(column)] : QString();
}

// Columns first to last take the style where they have none yet.
void XlsxSheetMerge::styleColumns(int first, int last, const QString& style)
{
    first = std::max(first, 1);
    last = std::min(last, Workbook::kMaxColumns);
    if (first > last)
        return;
    for (int c = unstyledFrom(first); c <= last; c = unstyledFrom(c + 1)) {
        m_columnStyles[static_cast<size_t>(c)] = style;
        m_unstyled[static_cast<size_t>(c)] = c + 1;
    }
}

// The first column from the given one on without a style. The way there is
// shortened behind the search, so that no run of styled columns is walked twice.
int XlsxSheetMerge::unstyledFrom(int column)
{
    int found = column;
    while (m_unstyled[static_cast<size_t>(found)] != found)
        found = m_unstyled[static_cast<size_t>(found)];
    while (column != found) {
        const int next = m_unstyled[static_cast<size_t>(column)];
        m_unstyled[static_cast<size_t>(column)] = found;
        column = next;
    }
    return found;
}
