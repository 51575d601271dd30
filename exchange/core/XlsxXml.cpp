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

} // namespace

Reader XlsxXml::reader(const QByteArray& data, const QString& where)
{
    // A wide encoding is looked at in UTF-8, where its ASCII stands as itself.
    const std::optional<QStringConverter::Encoding> wide = QStringConverter::encodingForData(data, u'<');
    Shape shape;
    if (wide && *wide != QStringConverter::Utf8) {
        QStringDecoder decode(*wide);
        shape = shapeOf(QString(decode(data)).toUtf8());
    } else {
        shape = shapeOf(data);
    }
    if (shape.mostAttributes > kMaxAttributes)
        damaged(where, QStringLiteral("an element with %1 attributes, more than %2")
                           .arg(shape.mostAttributes)
                           .arg(kMaxAttributes));
    if (shape.deepest > kMaxDepth)
        damaged(where,
                QStringLiteral("elements nested %1 levels deep, more than %2").arg(shape.deepest).arg(kMaxDepth));
    return Reader(data);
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
