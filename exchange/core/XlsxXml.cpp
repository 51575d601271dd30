#include "exchange/core/XlsxXml.h"

#include "exchange/core/XlsxCellAddress.h"
#include "platform/RuntimeError.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

using Reader = QXmlStreamReader;

namespace {

// What the pre-scan finds of a part's elements.
struct Shape {
    int mostAttributes = 0;
    int deepest = 0;
};

// The most attributes on one element, counted as the "=" signs outside
// quotes inside a start tag, and the deepest nesting of elements. Comments,
// CDATA sections, processing instructions and declarations are passed
// over. Every byte is looked at once or twice. Reads bytes of an encoding
// in which ASCII stands as itself.
Shape shapeOf(QByteArrayView xml)
{
    Shape shape;
    int depth = 0;
    const qsizetype n = xml.size();
    const auto skipTo = [&](qsizetype from, QByteArrayView end) {
        const qsizetype at = xml.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    // From a tag's first character to just past its ">"; counts the "=" signs.
    const auto tagEnd = [&](qsizetype i, int& equals) {
        char quote = 0;
        for (; i < n; ++i) {
            const char c = xml[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++equals;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return n;
    };
    for (qsizetype i = xml.indexOf('<'); i >= 0 && i < n; i = xml.indexOf('<', i)) {
        const QByteArrayView rest = xml.sliced(i);
        int equals = 0;
        if (rest.startsWith("<!--")) {
            i = skipTo(i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipTo(i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipTo(i + 2, "?>");
        } else if (rest.startsWith("<!")) {
            i = tagEnd(i + 2, equals);
        } else if (rest.startsWith("</")) {
            i = tagEnd(i + 2, equals);
            // A stray end tag is the parser's to refuse; it never makes
            // what follows look shallower than it is.
            depth = std::max(0, depth - 1);
        } else {
            i = tagEnd(i + 1, equals);
            shape.mostAttributes = std::max(shape.mostAttributes, equals);
            const bool empty = i >= 2 && xml[i - 1] == '>' && xml[i - 2] == '/';
            if (!empty)
                shape.deepest = std::max(shape.deepest, ++depth);
        }
    }
    return shape;
}

bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding that the XML declaration at the start of text names, or
// nullopt when it names none. A declaration this cannot read is left to
// the parser, which refuses it; what the parser takes for the document's
// encoding is checked again when it reports the start of the document.
std::optional<QByteArray> declaredEncoding(QByteArrayView text)
{
    if (!text.startsWith("<?xml") || text.size() < 6 || !isXmlBlank(text[5]))
        return std::nullopt;
    qsizetype end = text.indexOf("?>");
    if (end < 0)
        end = text.size();
    qsizetype i = 5;
    const auto skipBlanks = [&] {
        while (i < end && isXmlBlank(text[i]))
            ++i;
    };
    for (;;) {
        skipBlanks();
        const qsizetype name = i;
        while (i < end && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
            ++i;
        if (i == name)
            return std::nullopt;
        const QByteArrayView key = text.sliced(name, i - name);
        skipBlanks();
        if (i >= end || text[i] != '=')
            return std::nullopt;
        ++i;
        skipBlanks();
        if (i >= end || (text[i] != '"' && text[i] != '\''))
            return std::nullopt;
        const char quote = text[i++];
        const qsizetype value = i;
        while (i < end && text[i] != quote)
            ++i;
        if (i >= end)
            return std::nullopt;
        if (key == "encoding")
            return text.sliced(value, i - value).toByteArray();
        ++i;
    }
}

// The part's characters in UTF-8, as the parser will read them. A part is
// UTF-8 or UTF-16, recognised as the parser recognises it (a byte order
// mark, or the first "<" in two bytes); its declaration, where it names an
// encoding, names that one. Anything else is damage.
QByteArray utf8Of(const QByteArray& data, const QString& where)
{
    const std::optional<QStringConverter::Encoding> found = QStringConverter::encodingForData(data, u'<');
    const bool wide = found && (*found == QStringConverter::Utf16 || *found == QStringConverter::Utf16LE ||
                                *found == QStringConverter::Utf16BE);
    if (found && !wide && *found != QStringConverter::Utf8)
        XlsxXml::damaged(where, QStringLiteral("written in %1, not in UTF-8 or UTF-16")
                                    .arg(QString::fromLatin1(QStringConverter::nameForEncoding(*found))));
    QByteArray text;
    if (wide) {
        QStringDecoder decode(*found);
        text = QString(decode(data)).toUtf8();
    } else {
        text = data;
    }
    QByteArrayView start(text);
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    if (const std::optional<QByteArray> declared = declaredEncoding(start)) {
        const QString name = QString::fromLatin1(*declared);
        const bool utf8 = name.compare(QLatin1StringView("UTF-8"), Qt::CaseInsensitive) == 0;
        const bool utf16 = name.compare(QLatin1StringView("UTF-16"), Qt::CaseInsensitive) == 0;
        if (!utf8 && !utf16)
            XlsxXml::damaged(where, QStringLiteral("the encoding %1, not UTF-8 or UTF-16")
                                        .arg(RuntimeError::quoted(name)));
        if (utf16 != wide)
            XlsxXml::damaged(where, QStringLiteral("declared as %1 but written in %2")
                                        .arg(RuntimeError::quoted(name), wide ? QStringLiteral("UTF-16")
                                                                              : QStringLiteral("UTF-8")));
    }
    return text;
}

} // namespace

XlsxXml::PartReader XlsxXml::reader(const QByteArray& data, const QString& where)
{
    // The pre-scan reads the characters the parser will read: a part in
    // UTF-16 is looked at in UTF-8, where its ASCII stands as itself. Any
    // other encoding is refused before the parser sees the part; in one
    // such as UTF-7 the pre-scan would see no markup at all.
    const QByteArray text = utf8Of(data, where);
    const Shape shape = shapeOf(text);
    if (shape.mostAttributes > kMaxAttributes)
        damaged(where, QStringLiteral("an element with %1 attributes, more than %2")
                           .arg(shape.mostAttributes)
                           .arg(kMaxAttributes));
    if (shape.deepest > kMaxDepth)
        damaged(where,
                QStringLiteral("elements nested %1 levels deep, more than %2").arg(shape.deepest).arg(kMaxDepth));
    return PartReader(data);
}

QString XlsxXml::parserError(const Reader& r)
{
    // The reader's message may repeat a name or a declaration of the part whole.
    constexpr qsizetype kShown = 120;
    const QString message = r.errorString();
    return message.size() <= kShown ? message : message.left(kShown) + QChar(0x2026);
}

void XlsxXml::damaged(const QString& where, const QString& what)
{
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("damaged workbook: %1: %2").arg(where, what));
}

int XlsxXml::rowNumber(const QString& where, QStringView number, int previousRow)
{
    const std::optional<int> n = number.isEmpty() ? (previousRow < Workbook::kMaxRows ? std::optional<int>(previousRow + 1)
                                                                                   : std::nullopt)
                                                    : XlsxCellAddress::rowNumber(number);
    if (!n || *n <= previousRow)
        damaged(where, QStringLiteral("row %1 after row %2").arg(RuntimeError::quoted(number)).arg(previousRow));
    return *n;
}

int XlsxXml::cellColumn(const QString& where, QStringView ref, int row, int previousColumn)
{
    int c = previousColumn + 1;
    if (!ref.isEmpty()) {
        const auto cr = XlsxCellAddress::reference(ref);
        if (!cr || cr->first != row)
            damaged(where, QStringLiteral("cell reference %1 in row %2").arg(RuntimeError::quoted(ref)).arg(row));
        c = cr->second;
    }
    if (row == 0 || c <= previousColumn || c > Workbook::kMaxColumns)
        damaged(where, QStringLiteral("cell %1 out of order").arg(RuntimeError::quoted(ref)));
    return c;
}

bool XlsxXml::advance(Reader& r, const QString& where)
{
    const Reader::TokenType t = r.readNext();
    if (t == Reader::Invalid)
        damaged(where, parserError(r));
    if (t == Reader::DTD)
        damaged(where, QStringLiteral("document type declaration"));
    // What the parser took from the declaration, should it read one that
    // the check before it could not.
    if (t == Reader::StartDocument) {
        const QStringView encoding = r.documentEncoding();
        if (!encoding.isEmpty() && encoding.compare(u"UTF-8", Qt::CaseInsensitive) != 0 &&
            encoding.compare(u"UTF-16", Qt::CaseInsensitive) != 0)
            damaged(where, QStringLiteral("the encoding %1, not UTF-8 or UTF-16").arg(RuntimeError::quoted(encoding)));
    }
    return t != Reader::EndDocument;
}

QString XlsxXml::leafText(Reader& r, const QString& where)
{
    QString text = r.readElementText(Reader::SkipChildElements);
    if (r.hasError())
        damaged(where, parserError(r));
    return text;
}

QString XlsxXml::attribute(const Reader& r, QStringView name)
{
    const QXmlStreamAttributes attrs = r.attributes();
    for (const QXmlStreamAttribute& a : attrs) {
        // Namespace declarations are attributes to a reader without namespace processing.
        if (a.name() == name && a.prefix() != QLatin1String("xmlns"))
            return a.value().toString();
    }
    return QString();
}
