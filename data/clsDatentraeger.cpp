#include "data/clsDatentraeger.h"

#include "data/ProgramFiles.h"
#include "data/clsPathFunctions.h"
#include "platform/Paths.h"
#include "platform/SequentialFile.h"

#include <algorithm>

namespace {

// The text of an empty line: empty, not null, as a line's text always is.
QString emptyText() { return QStringView(u"", 0).toString(); }

} // namespace

void clsDatentraeger::Clear() { *this = clsDatentraeger(); }

void clsDatentraeger::SetLines(std::shared_ptr<const ListBytes> list, const LineStarts& starts)
{
    m_list = std::move(list);
    m_starts = starts;
    m_unmade = std::uint16_t((1u << kLines) - 1);
}

QString clsDatentraeger::completedPath(QStringView line, const QString& root)
{
    if (line.isEmpty())
        return emptyText();
    // A list brought from Windows, with "\", takes the general way.
    if (std::find(line.begin(), line.end(), u'\\') != line.end()) {
        const QString path = Paths::normalize(line.toString());
        return Paths::isFull(path) ? path : root + u'/' + path;
    }
    if (Paths::isFull(QString::fromRawData(line.data(), line.size())))
        return line.toString();
    // One new text: a list of 9999 titles has two of them a title.
    QString path(root.size() + 1 + line.size(), Qt::Uninitialized);
    QChar* out = path.data();
    out = std::copy(root.cbegin(), root.cend(), out);
    *out++ = u'/';
    std::copy(line.cbegin(), line.cend(), out);
    return path;
}

void clsDatentraeger::make(Line line) const
{
    const QByteArray& bytes = m_list->bytes;
    const qsizetype start = m_starts.at[line];
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    QString text = SequentialFile::lineText(QByteArrayView(bytes).sliced(start, end - start));
    switch (line) {
    case LineFilmname: m_Filmname = std::move(text); break;
    case LineFormat: m_Format = std::move(text); break;
    case LineGenre: m_Genre = std::move(text); break;
    case LineLandJahr: m_LandJahr = std::move(text); break;
    case LineSonstiges: m_Sonstiges = std::move(text); break;
    case LineSchauspieler: {
        // Between "#"; actors the line does not reach stay null.
        QString* const actors[5] = {&m_Schauspieler1, &m_Schauspieler2, &m_Schauspieler3, &m_Schauspieler4,
                                    &m_Schauspieler5};
        qsizetype from = 0;
        for (int k = 0; k < 5; ++k) {
            if (from > text.size()) {
                *actors[k] = QString();
                continue;
            }
            qsizetype to = text.indexOf(u'#', from);
            if (to < 0)
                to = text.size();
            *actors[k] = to == from ? emptyText() : text.sliced(from, to - from);
            from = to + 1;
        }
        break;
    }
    case LineRegie: m_Regie = std::move(text); break;
    case LineBildpfad: m_Bildpfad = completedPath(text, m_list->root); break;
    case LineTrailerpfad: m_Trailerpfad = completedPath(text, m_list->root); break;
    case kLines: break;
    }
    m_unmade &= std::uint16_t(~bit(line));
    if (m_unmade == 0)
        m_list.reset();
}

QString clsDatentraeger::GetSchauspielerAll() const
{
    QString all;
    for (const QString* actor : {&GetSchauspieler1(), &GetSchauspieler2(), &GetSchauspieler3(), &GetSchauspieler4(),
                                 &GetSchauspieler5()}) {
        if (actor->isEmpty())
            continue;
        if (!all.isEmpty())
            all += QStringLiteral(", ");
        all += *actor;
    }
    return all;
}

bool clsDatentraeger::IsComplete() const { return !GetFilmname().isEmpty() && !GetBildpfad().isEmpty(); }

QString clsDatentraeger::GetZusatztextPfad() const { return ProgramFiles::longTextOf(GetBildpfad()); }

bool clsDatentraeger::operator==(const clsDatentraeger& o) const
{
    return GetFilmname() == o.GetFilmname() && GetFormat() == o.GetFormat() && m_Bewertung == o.m_Bewertung &&
           GetGenre() == o.GetGenre() && GetLandJahr() == o.GetLandJahr() && m_Fsk == o.m_Fsk &&
           m_Laenge == o.m_Laenge && m_Kaufpreis == o.m_Kaufpreis && GetSonstiges() == o.GetSonstiges() &&
           GetSchauspieler1() == o.GetSchauspieler1() && GetSchauspieler2() == o.GetSchauspieler2() &&
           GetSchauspieler3() == o.GetSchauspieler3() && GetSchauspieler4() == o.GetSchauspieler4() &&
           GetSchauspieler5() == o.GetSchauspieler5() && GetRegie() == o.GetRegie() &&
           GetBildpfad() == o.GetBildpfad() && GetTrailerpfad() == o.GetTrailerpfad();
}
