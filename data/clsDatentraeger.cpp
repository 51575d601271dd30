#include "data/clsDatentraeger.h"

#include "data/ProgramFiles.h"
#include "data/clsPathFunctions.h"
#include "platform/Paths.h"
#include "platform/SequentialFile.h"

#include <QAnyStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <cstring>

namespace {

// The text of an empty line: empty, not null, as a line's text always is.
QString emptyText() { return QStringView(u"", 0).toString(); }

} // namespace

// A text that hashes to the place of another takes it over, so a collection
// of texts that all differ costs a hash and a comparison more.
class clsDatentraeger::RecurringTexts {
public:
    // The text of a line of valid UTF-8.
    QString get(QByteArrayView line)
    {
        if (line.isEmpty())
            return emptyText();
        QString& held = m_texts[placeOf(line)];
        if (!QAnyStringView::equal(held, QUtf8StringView(line)))
            held = SequentialFile::lineText(line);
        return held;
    }

private:
    static constexpr int kPlaceBits = 10;

    // The length and the bytes at the start, the middle and the end: texts
    // that differ elsewhere only share a place, and take turns in it.
    static size_t placeOf(QByteArrayView line)
    {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;
        const char* const bytes = line.data();
        const qsizetype n = line.size();
        std::uint64_t hash = static_cast<std::uint64_t>(n) * kMix;
        if (n >= 8) {
            for (const qsizetype at : {qsizetype(0), n / 2 - 4, n - 8}) {
                std::uint64_t word;
                std::memcpy(&word, bytes + at, sizeof word);
                hash = (hash ^ word) * kMix;
            }
        } else {
            for (qsizetype i = 0; i < n; ++i)
                hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kMix;
        }
        return static_cast<size_t>(hash >> (64 - kPlaceBits));
    }

    QString m_texts[size_t(1) << kPlaceBits];
};

clsDatentraeger::ListBytes::ListBytes(QByteArray b, QString r)
    : bytes(std::move(b)), root(std::move(r)), recurring(std::make_unique<RecurringTexts>())
{
}

clsDatentraeger::ListBytes::~ListBytes() = default;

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
    const QByteArrayView bytesOfLine = QByteArrayView(bytes).sliced(start, end - start);
    RecurringTexts& recurring = *m_list->recurring;
    switch (line) {
    case LineFilmname: m_Filmname = SequentialFile::lineText(bytesOfLine); break;
    case LineFormat: m_Format = recurring.get(bytesOfLine); break;
    case LineGenre: m_Genre = recurring.get(bytesOfLine); break;
    case LineLandJahr: m_LandJahr = recurring.get(bytesOfLine); break;
    case LineSonstiges: m_Sonstiges = recurring.get(bytesOfLine); break;
    case LineSchauspieler: {
        // Between "#"; actors the line does not reach stay null.
        QString* const actors[5] = {&m_Schauspieler1, &m_Schauspieler2, &m_Schauspieler3, &m_Schauspieler4,
                                    &m_Schauspieler5};
        qsizetype from = 0;
        for (int k = 0; k < 5; ++k) {
            if (from > bytesOfLine.size()) {
                *actors[k] = QString();
                continue;
            }
            qsizetype to = bytesOfLine.indexOf('#', from);
            if (to < 0)
                to = bytesOfLine.size();
            // "#" is one byte in UTF-8 and never part of another character.
            *actors[k] = recurring.get(bytesOfLine.sliced(from, to - from));
            from = to + 1;
        }
        break;
    }
    case LineRegie: m_Regie = recurring.get(bytesOfLine); break;
    case LineBildpfad: m_Bildpfad = completedPath(SequentialFile::lineText(bytesOfLine), m_list->root); break;
    case LineTrailerpfad: m_Trailerpfad = completedPath(SequentialFile::lineText(bytesOfLine), m_list->root); break;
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
