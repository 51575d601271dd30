#include "exchange/core/XlsxXml.h"

#include "exchange/core/XlsxCellAddress.h"
#include "platform/RuntimeError.h"

using Reader = QXmlStreamReader;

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
        damaged(where, QStringLiteral("row %1 after row %2").arg(number).arg(previousRow));
    return *n;
}

int XlsxXml::cellColumn(const QString& where, QStringView ref, int row, int previousColumn)
{
    int c = previousColumn + 1;
    if (!ref.isEmpty()) {
        const auto cr = XlsxCellAddress::reference(ref);
        if (!cr || cr->first != row)
            damaged(where, QStringLiteral("cell reference %1 in row %2").arg(ref).arg(row));
        c = cr->second;
    }
    if (row == 0 || c <= previousColumn || c > Workbook::kMaxColumns)
        damaged(where, QStringLiteral("cell %1 out of order").arg(ref));
    return c;
}

bool XlsxXml::advance(Reader& r, const QString& where)
{
    const Reader::TokenType t = r.readNext();
    if (t == Reader::Invalid)
        damaged(where, r.errorString());
    if (t == Reader::DTD)
        damaged(where, QStringLiteral("document type declaration"));
    return t != Reader::EndDocument;
}

QString XlsxXml::leafText(Reader& r, const QString& where)
{
    QString text = r.readElementText(Reader::SkipChildElements);
    if (r.hasError())
        damaged(where, r.errorString());
    return text;
}

QString XlsxXml::attribute(const Reader& r, QStringView name)
{
    const QXmlStreamAttributes attrs = r.attributes();
    for (const QXmlStreamAttribute& a : attrs) {
        if (localName(a.qualifiedName()) == name)
            return a.value().toString();
    }
    return QString();
}
