#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// Reading the XML parts of a workbook with QXmlStreamReader. Whatever a
// part does wrong marks the workbook as damaged: a RuntimeError that names
// the part.
class XlsxXml {
public:
    // More attributes on one element than a spreadsheet program writes. The
    // XML reader compares each attribute with every earlier one, so a part
    // with thousands on one element would take minutes to read.
    static constexpr int kMaxAttributes = 256;
    // Deeper nesting than a spreadsheet program writes (a few dozen levels
    // at most); the XML reader keeps a stack as deep as the part.
    static constexpr int kMaxDepth = 100;

    [[noreturn]] static void damaged(const QString& where, const QString& what);
    // The reader's error message, cut short.
    static QString parserError(const QXmlStreamReader& r);

    // The one way to a reader of a part. A part in another encoding than
    // UTF-8 or UTF-16 (by its bytes and its declaration alike), with an
    // element of more than kMaxAttributes attributes or nested deeper than
    // kMaxDepth is damaged, found before it is parsed. Every part is read
    // without namespace processing: Qt looks each prefix up along the whole
    // stack of declarations, which takes time that grows with the square of
    // the part.
    class PartReader;
    static PartReader reader(const QByteArray& data, const QString& where);

    // The row of a row element from its "r" text, and the column of a cell
    // element in `row` from its "r" reference; without one, the next after
    // the last. A row or cell out of order, beyond the sheet or (a cell)
    // outside any row marks the part as damaged.
    static int rowNumber(const QString& where, QStringView number, int previousRow);
    static int cellColumn(const QString& where, QStringView ref, int row, int previousColumn);

    // The next token; false at the end of the document. A document type
    // declaration is refused: nothing in a workbook needs one, and its
    // entities are the way to blow a small part up.
    static bool advance(QXmlStreamReader& r, const QString& where);

    // The text of a leaf element; the reader stands on its end afterwards.
    static QString leafText(QXmlStreamReader& r, const QString& where);

    static QStringView localName(QStringView qualified)
    {
        const qsizetype colon = qualified.indexOf(u':');
        return colon < 0 ? qualified : qualified.mid(colon + 1);
    }

    // The element's name without its prefix.
    static QStringView tag(const QXmlStreamReader& r) { return localName(r.qualifiedName()); }

    static QString attribute(const QXmlStreamReader& r, QStringView name);

    // An unprefixed attribute without a copy; valid while attrs lives.
    static QStringView plainAttribute(const QXmlStreamAttributes& attrs, QLatin1StringView name)
    {
        for (const QXmlStreamAttribute& a : attrs) {
            if (a.qualifiedName() == name)
                return a.value();
        }
        return QStringView();
    }
};

// A reader set up as every part is read; made only by XlsxXml::reader().
class XlsxXml::PartReader : public QXmlStreamReader {
private:
    friend class XlsxXml;
    explicit PartReader(const QByteArray& data) : QXmlStreamReader(data) { setNamespaceProcessing(false); }
};

