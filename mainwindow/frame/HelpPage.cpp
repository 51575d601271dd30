/*
 * Checks an HTML help page against the browser's limits before it is shown. bounded refuses too
 * many bytes, decodes the page and hands it to Scanner, which rewrites it in one pass. Scanner
 * copies the text, writes tags and attributes in one form, drops comments and declarations, and
 * closes elements as the browser's parser would imply. It counts pictures, table cells and the
 * nesting of elements, tables and lists, and throws a Capacity RuntimeError as soon as one passes
 * its HelpPage limit. In the rewritten page every opened element is closed.
 */
#include "mainwindow/frame/HelpPage.h"

#include "platform/FileLimits.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {

bool isOneOf(QStringView name, std::initializer_list<const char*> names)
{
    // Only exact matches count; callers pass lowercase names, because name() lowercases every tag.
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == QLatin1String(n); });
}

// Elements that hold nothing and need no end.
bool isVoid(QStringView name)
{
    return isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                          "source", "track", "wbr"});
}

bool isList(QStringView name) { return isOneOf(name, {"ul", "ol", "dl"}); }

// Writes the page anew while it counts what the browser would build.
class Scanner {
public:
    Scanner(QStringView text, const QString& path) : m_text(text), m_path(path) {}

    QString run()
    {
        // Room for a quarter more than the input, for the end tags and escapes that get added.
        m_out.reserve(m_text.size() + m_text.size() / 4);
        while (m_pos < m_text.size()) {
            // Text up to the next '<' is copied unchanged; from there markup decides how far to
            // move.
            const qsizetype lt = m_text.indexOf(u'<', m_pos);
            const qsizetype end = lt < 0 ? m_text.size() : lt;
            m_out += m_text.sliced(m_pos, end - m_pos);
            m_pos = end;
            if (lt >= 0)
                markup();
        }
        // Elements still open at the end of the page are closed, innermost first.
        while (!m_open.empty())
            close();
        return m_out;
    }

private:
    // A read past the end gives a null QChar, so lookahead needs no bounds check.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text[i] : QChar(); }
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }
    static bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

    // m_pos is at a "<".
    void markup()
    {
        const QStringView rest = m_text.sliced(m_pos);
        if (rest.startsWith(u"<!--")) {
            // A comment that never ends takes the rest of the page.
            const qsizetype end = m_text.indexOf(u"-->", m_pos + 4);
            m_pos = end < 0 ? m_text.size() : end + 3;
        } else if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            const qsizetype end = m_text.indexOf(u'>', m_pos);
            m_pos = end < 0 ? m_text.size() : end + 1;
        } else if (at(m_pos + 1) == u'/' && at(m_pos + 2).isLetter()) {
            endTag();
        } else if (at(m_pos + 1).isLetter()) {
            startTag();
        } else {
            // A '<' that starts no tag, as in "a < b", is written as "&lt;".
            m_out += u"&lt;";
            ++m_pos;
        }
    }

    QString name()
    {
        const qsizetype from = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        // Names are lowercased, so "<TD>" and "<td>" count alike and end tags match their starts.
        return m_text.sliced(from, m_pos - from).toString().toLower();
    }

    void endTag()
    {
        m_pos += 2;
        const QString tag = name();
        const qsizetype end = m_text.indexOf(u'>', m_pos);
        m_pos = end < 0 ? m_text.size() : end + 1;
        // An end without its start is dropped, as the browser drops it.
        const auto found = std::find(m_open.rbegin(), m_open.rend(), tag);
        if (found == m_open.rend())
            return;
        // Every element opened after the matching one is closed too: with div, p and b open,
        // "</p>" closes b and then p.
        while (m_open.back() != tag)
            close();
        close();
    }

    void startTag()
    {
        ++m_pos;
        const QString tag = name();
        QString attributes;
        bool selfClosed = false;
        // Each round skips spaces and then takes one attribute, a '/', or the closing '>'.
        for (;;) {
            while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
                ++m_pos;
            if (m_pos >= m_text.size())
                return; // a tag cut off by the end of the page is none
            if (m_text[m_pos] == u'>') {
                ++m_pos;
                break;
            }
            if (m_text[m_pos] == u'/') {
                // A '/' self-closes only right before '>'; anywhere else it is skipped.
                selfClosed = at(m_pos + 1) == u'>';
                ++m_pos;
                continue;
            }
            const qsizetype from = m_pos;
            while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && m_text[m_pos] != u'=' &&
                   m_text[m_pos] != u'>' && m_text[m_pos] != u'/')
                ++m_pos;
            QString attribute = m_text.sliced(from, m_pos - from).toString();
            if (attribute.isEmpty()) {
                ++m_pos; // a stray "=" 
                continue;
            }
            while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
                ++m_pos;
            // An attribute without '=' is kept bare, such as "checked".
            if (at(m_pos) == u'=') {
                ++m_pos;
                while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
                    ++m_pos;
                QStringView value;
                const QChar quote = at(m_pos);
                if (quote == u'"' || quote == u'\'') {
                    const qsizetype end = m_text.indexOf(quote, m_pos + 1);
                    if (end < 0)
                        return; // the rest of the page is one value: no tag
                    value = m_text.sliced(m_pos + 1, end - m_pos - 1);
                    m_pos = end + 1;
                } else {
                    const qsizetype valueFrom = m_pos;
                    while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && m_text[m_pos] != u'>')
                        ++m_pos;
                    value = m_text.sliced(valueFrom, m_pos - valueFrom);
                }
                // Values are rewritten in double quotes with any '"' escaped: title='say "hi"'
                // becomes title="say &quot;hi&quot;".
                attribute += QStringLiteral("=\"") + value.toString().replace(QChar(u'"'), QStringLiteral("&quot;")) + u'"';
            }
            attributes += u' ' + attribute;
        }
        open(tag, attributes, selfClosed);
    }

    // The element's parent as the browser's parser finds it: a paragraph or
    // list item ends the one it would lie in, and table parts and definition
    // terms go up to where they may stand.
    void closeImplied(const QString& tag)
    {
        // Closes elements up to, but not including, the nearest allowed parent, or every open
        // element when none is found.
        const auto closeWhileNot = [&](std::initializer_list<const char*> parents) {
            while (!m_open.empty() && !isOneOf(m_open.back(), parents))
                close();
        };
        // "<p>a<p>b" becomes "<p>a</p><p>b".
        if ((tag == u"p" || tag == u"li") && !m_open.empty() && m_open.back() == tag)
            close();
        else if (tag == u"td" || tag == u"th")
            closeWhileNot({"tr"});
        else if (tag == u"tr")
            closeWhileNot({"table", "thead", "tbody", "tfoot"});
        else if (isOneOf(tag, {"thead", "tbody", "tfoot", "caption"}))
            closeWhileNot({"table"});
        else if (tag == u"dd")
            closeWhileNot({"dt", "dl"});
        else if (tag == u"dt")
            closeWhileNot({"dl"});
    }

    void open(const QString& tag, const QString& attributes, bool selfClosed)
    {
        closeImplied(tag);
        // The limits are checked after the implied closes. Pictures and cells count every
        // occurrence on the page, while depths count only what is open.
        if (tag == u"img" && ++m_pictures > HelpPage::kMaxPictures)
            refuse(QStringLiteral("more than %1 pictures").arg(HelpPage::kMaxPictures));
        if ((tag == u"td" || tag == u"th") && ++m_cells > HelpPage::kMaxCells)
            refuse(QStringLiteral("more than %1 table cells").arg(HelpPage::kMaxCells));
        m_out += u'<' + tag + attributes + u'>';
        // Void elements are never pushed, so they add no depth and get no end tag.
        if (isVoid(tag))
            return;
        m_open.push_back(tag);
        // The depth is tested after the push: kMaxDepth open elements are allowed, and one more is
        // refused.
        if (m_open.size() > static_cast<size_t>(HelpPage::kMaxDepth))
            refuse(QStringLiteral("elements nested more than %1 deep").arg(HelpPage::kMaxDepth));
        if (tag == u"table" && ++m_tables > HelpPage::kMaxTableDepth)
            refuse(QStringLiteral("tables nested more than %1 deep").arg(HelpPage::kMaxTableDepth));
        if (isList(tag) && ++m_lists > HelpPage::kMaxListDepth)
            refuse(QStringLiteral("lists nested more than %1 deep").arg(HelpPage::kMaxListDepth));
        // A self-closed element that is not void, such as "<div/>", is opened and closed at once,
        // after its depth was counted.
        if (selfClosed) {
            close();
            return;
        }
        // A style sheet or a script is taken as it stands, up to its end.
        if (tag == u"style" || tag == u"script") {
            qsizetype end = m_pos;
            while ((end = m_text.indexOf(u"</", end)) >= 0 &&
                   !m_text.sliced(end + 2).startsWith(tag, Qt::CaseInsensitive))
                end += 2;
            if (end < 0)
                end = m_text.size();
            m_out += m_text.sliced(m_pos, end - m_pos);
            m_pos = end;
        }
    }

    void close()
    {
        const QString tag = m_open.back();
        m_open.pop_back();
        // Table and list depths fall as their elements close, so only nesting counts, not how many
        // there are.
        if (tag == u"table")
            --m_tables;
        else if (isList(tag))
            --m_lists;
        m_out += QStringLiteral("</") + tag + u'>';
    }

    [[noreturn]] void refuse(const QString& cause) const
    {
        // This throws from inside the scan, so the first limit passed ends the run and no page is
        // returned.
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("%1 cannot be shown: %2").arg(m_path, cause));
    }

    QStringView m_text;
    QString m_path;
    qsizetype m_pos = 0;
    QString m_out;
    std::vector<QString> m_open;
    int m_tables = 0;
    int m_lists = 0;
    int m_cells = 0;
    int m_pictures = 0;
};

} // namespace

QString HelpPage::bounded(const QByteArray& html, const QString& path)
{
    // bounded keeps the byte limit for any array it is given, not only for those already read
    // under the limit.
    if (html.size() > FileLimits::kHelpPage)
        throw RegularFile::tooLarge(path, html.size(), FileLimits::kHelpPage);
    // Decoded as the browser decodes a page: by its byte order mark or its
    // declared character set, else as UTF-8.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    // A declared character set the decoder does not support leaves it invalid; UTF-8 is used then.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(html);
    return Scanner(text, path).run();
}
