/*
 * Rewrites an XML part as text, token by token, from a reader made by XlsxXml::reader, so its
 * encoding, attribute and depth checks apply. Callers walk with next and either copy each token or
 * emit their own elements, attributes and text through the same builders; a start tag stays open
 * after startElement until text, another element or its end arrives, which lets an element with no
 * content close as "<name/>". withoutElements copies everything but the subtrees a predicate
 * picks.
 */
#include "exchange/core/XlsxXmlCopier.h"

#include "exchange/core/XlsxXml.h"

using Reader = QXmlStreamReader;

namespace {

// Appends s escaped, in runs between the characters that need it. An
// attribute value keeps its tabs and line ends only as references; in text
// a carriage return needs one too, or a reader would take it for a line feed.
void appendEscaped(QString& out, QStringView s, bool attribute)
{
    // run marks the first character not yet appended; each escape flushes s[run, i) and then its
    // reference. Example: the attribute value a"b gives a&quot;b, while in text the quote stays as
    // it is.
    qsizetype run = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QLatin1StringView by;
        switch (s[i].unicode()) {
        case u'<': by = QLatin1StringView("&lt;"); break;
        case u'>': by = QLatin1StringView("&gt;"); break;
        case u'&': by = QLatin1StringView("&amp;"); break;
        case u'\r': by = QLatin1StringView("&#13;"); break;
        case u'"':
            if (attribute)
                by = QLatin1StringView("&quot;");
            break;
        case u'\n':
            if (attribute)
                by = QLatin1StringView("&#10;");
            break;
        case u'\t':
            if (attribute)
                by = QLatin1StringView("&#9;");
            break;
        default: break;
        }
        if (by.isEmpty())
            continue;
        out += s.sliced(run, i - run);
        out += by;
        run = i + 1;
    }
    out += s.sliced(run);
}

} // namespace

XlsxXmlCopier::XlsxXmlCopier(const QByteArray& data, const QString& where)
    : m_where(where), r(XlsxXml::reader(data, where))
{
    // Room for the part plus a quarter for added escapes; a 4000-byte part reserves 5000.
    m_out.reserve(data.size() + data.size() / 4);
}

QByteArray XlsxXmlCopier::withoutElements(const QByteArray& data, const QString& where,
                                          const std::function<bool(const Reader&)>& drop)
{
    XlsxXmlCopier x(data, where);
    while (x.next()) {
        if (x.r.isStartElement() && drop(x.r))
            x.skipRest();
        else
            x.copyToken();
    }
    x.copyToken();
    return x.result();
}

bool XlsxXmlCopier::next() { return XlsxXml::advance(r, m_where); }

void XlsxXmlCopier::startElement(QStringView qualifiedName)
{
    closeStartTag();
    m_out += u'<';
    m_out += qualifiedName;
    m_startTagOpen = true;
}

void XlsxXmlCopier::attribute(QStringView qualifiedName, QStringView value)
{
    m_out += u' ';
    m_out += qualifiedName;
    m_out += QLatin1StringView("=\"");
    appendEscaped(m_out, value, true);
    m_out += u'"';
}

void XlsxXmlCopier::endElement(QStringView qualifiedName)
{
    // Nothing was written since the start tag, so the element closes itself: <v/> rather than
    // <v></v>.
    if (m_startTagOpen) {
        m_out += QLatin1StringView("/>");
        m_startTagOpen = false;
        return;
    }
    m_out += QLatin1StringView("</");
    m_out += qualifiedName;
    m_out += u'>';
}

void XlsxXmlCopier::text(QStringView text)
{
    closeStartTag();
    appendEscaped(m_out, text, false);
}

void XlsxXmlCopier::copyToken()
{
    switch (r.tokenType()) {
    case Reader::StartDocument:
        // A declaration is written only when the source had one; it always names UTF-8, whatever
        // encoding the part was read from, and standalone appears only when it was yes.
        if (!r.documentVersion().isEmpty()) {
            m_out += QLatin1StringView("<?xml version=\"");
            m_out += r.documentVersion();
            m_out += QLatin1StringView("\" encoding=\"UTF-8\"");
            if (r.isStandaloneDocument())
                m_out += QLatin1StringView(" standalone=\"yes\"");
            m_out += QLatin1StringView("?>");
        }
        break;
    case Reader::StartElement:
        startElement(r.qualifiedName());
        for (const QXmlStreamAttribute& a : r.attributes())
            attribute(a.qualifiedName(), a.value());
        break;
    case Reader::EndElement: endElement(r.qualifiedName()); break;
    case Reader::Characters:
        if (r.isCDATA()) {
            raw() += QLatin1StringView("<![CDATA[");
            m_out += r.text();
            m_out += QLatin1StringView("]]>");
        } else {
            text(r.text());
        }
        break;
    case Reader::Comment:
        raw() += QLatin1StringView("<!--");
        m_out += r.text();
        m_out += QLatin1StringView("-->");
        break;
    case Reader::ProcessingInstruction:
        raw() += QLatin1StringView("<?");
        m_out += r.processingInstructionTarget();
        if (!r.processingInstructionData().isEmpty()) {
            m_out += u' ';
            m_out += r.processingInstructionData();
        }
        m_out += QLatin1StringView("?>");
        break;
    case Reader::EntityReference:
        raw() += u'&';
        m_out += r.name();
        m_out += u';';
        break;
    default: break;
    }
}

void XlsxXmlCopier::walkRest(bool copy, const std::function<void(QStringView)>& onStart)
{
    // Starts with the reader on a start element at depth 1 and stops right after its matching end
    // element, which is copied too when copy is set; for <row><c/></row> the steps are <c> (2),
    // </c> (1), </row> (0).
    for (int depth = 1; depth > 0;) {
        next();
        if (r.isStartElement()) {
            ++depth;
            if (onStart)
                onStart(XlsxXml::localName(r.qualifiedName()));
        } else if (r.isEndElement()) {
            --depth;
        }
        if (copy)
            copyToken();
    }
}
