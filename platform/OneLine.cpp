#include "platform/OneLine.h"

namespace {

// The C0 and C1 controls with DEL between them, and the two separators.
bool breaksLine(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

QString OneLine::of(const QString& text)
{
    // Every field of every title passes here at each save: most need nothing.
    qsizetype i = 0;
    while (i < text.size() && !breaksLine(text[i]))
        ++i;
    if (i == text.size())
        return text;

    QString line = text.left(i);
    line.reserve(text.size());
    for (; i < text.size(); ++i) {
        if (!breaksLine(text[i]))
            line += text[i];
        else if (!(text[i] == u'\n' && i > 0 && text[i - 1] == u'\r'))
            line += u' ';
    }
    return line;
}
