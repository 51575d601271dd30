/*
 * Converts workbook strings between text and their XML form: decode turns each "_xHHHH_" escape
 * back into its UTF-16 unit, while append writes XML's own escapes, uses "_xHHHH_" for control
 * characters other than tab and line feed and for U+FFFE and U+FFFF, and writes U+FFFD for a lone
 * surrogate.
 */
#include "exchange/core/XlsxText.h"

namespace {

bool isHex(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// "_xHHHH_" at position i.
bool isEscapeAt(QStringView s, qsizetype i)
{
    // Seven characters must remain from i, so a short "_x41_" or a cut-off "_x004" at the end is
    // copied as it stands.
    return i + 6 < s.size() && s[i] == u'_' && s[i + 1] == u'x' && isHex(s[i + 2]) && isHex(s[i + 3]) &&
           isHex(s[i + 4]) && isHex(s[i + 5]) && s[i + 6] == u'_';
}

QString escapeCode(char16_t c)
{
    // Four uppercase hex digits, zero-padded: a carriage return (13) becomes "_x000D_", an
    // underscore "_x005F_".
    return QStringLiteral("_x") + QString::number(c, 16).toUpper().rightJustified(4, u'0') + u'_';
}

} // namespace

QString XlsxText::decode(const QString& s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        if (isEscapeAt(s, i)) {
            out += QChar(static_cast<char16_t>(s.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

void XlsxText::append(QString& out, QStringView s)
{
    qsizetype run = 0; // start of the piece that needs no escape
    auto replace = [&](qsizetype i, QStringView by) {
        out += s.mid(run, i - run);
        out += by;
        run = i + 1;
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0xD800 && u != u'<' && u != u'>' && u != u'&' && u != u'"' && u != u'_')
            continue;
        if (u == u'<') {
            replace(i, u"&lt;");
        } else if (u == u'>') {
            replace(i, u"&gt;");
        } else if (u == u'&') {
            replace(i, u"&amp;");
        } else if (u == u'"') {
            replace(i, u"&quot;"); // so that it serves attribute values too
        } else if (u == u'_' && isEscapeAt(s, i)) {
            // "_x0041_" is written as "_x005F_x0041_"; decode turns the escaped underscore back,
            // then finds no escape in "x0041_", so the text returns unchanged.
            replace(i, escapeCode(u'_')); // a literal "_xHHHH_" must not read as an escape
        } else if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) {
            replace(i, escapeCode(u));
        } else if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            replace(i, u"\uFFFD");
        }
    }
    out += s.mid(run);
}
