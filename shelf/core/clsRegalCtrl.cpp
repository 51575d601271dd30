/*
 * Holds one shelf: titles and boards in fixed tables used from slot 1 up to their counts, each
 * entry a name, four 16-bit numbers and a mark byte. Titles also keep a lower-case name and a
 * collator key built on demand, so inserts can find their sorted place, by binary search while
 * m_ordered says the table is sorted. Marks, set by the rubber band, clicks or MarkAll, decide
 * which entries the move, resize and remove operations touch. Load reads a whole file into
 * temporaries before replacing anything. Save writes the same line layout: background path, three
 * numbers, a name line and a number line per title, and a number line per board.
 */
#include "shelf/core/clsRegalCtrl.h"

#include "data/DiscFormat.h"
#include "data/ProgramFiles.h"
#include "data/clsPathFunctions.h"
#include "platform/FileLimits.h"
#include "platform/Numbers.h"
#include "platform/OneLine.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"
#include "platform/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

std::int16_t clamp16(qint64 value)
{
    // Saturates instead of wrapping: 40000 becomes 32767, and -40000 becomes -32768.
    return static_cast<std::int16_t>(std::clamp<qint64>(value, std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max()));
}

// Saturates to one byte: 300 becomes 255, and -1 becomes 0.
std::uint8_t clampByte(qint64 value) { return static_cast<std::uint8_t>(std::clamp<qint64>(value, 0, 255)); }

// A whole number of any size, held in the range that every stored value fits.
qint64 wholeNumber(const QString& text)
{
    // The parsed value is floored and held to ±1e15, so the conversion to qint64 cannot overflow
    // for huge input.
    const double v = Numbers::intFloor(Numbers::parse(text));
    constexpr double limit = 1e15;
    return static_cast<qint64>(std::clamp(v, -limit, limit));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    // Rounds toward negative infinity, unlike C++ division: -7/2 gives -4 rather than -3, because
    // the remainder is non-zero and the signs differ.
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}


QString numbersLine(int a, int b, int c, int d)
{
    // Writes the four values joined by '#', for example 10#20#30#40.
    return QStringLiteral("%1#%2#%3#%4").arg(a).arg(b).arg(c).arg(d);
}

// Parts 1 to 4 of a "#" line; a missing or non-numeric part fails the file.
// The first four parts of "a#b#c#d" (a missing part is empty). One pass over
// the line, each part read in place: a shelf has a line of these per title.
void readFour(const QString& line, std::int16_t& a, std::int16_t& b, std::int16_t& c, std::int16_t& d)
{
    std::int16_t* const values[] = {&a, &b, &c, &d};
    qsizetype start = 0;
    for (std::int16_t* value : values) {
        QString part;
        // Once start has passed the line's end, the remaining parts stay empty. For "5#6" the
        // parts are "5", "6", "" and "".
        if (start <= line.size()) {
            qsizetype end = line.indexOf(u'#', start);
            if (end < 0)
                end = line.size();
            // fromRawData views the line's characters without copying them, so the part is valid
            // only while line lives.
            part = QString::fromRawData(line.constData() + start, end - start);
            start = end + 1;
        }
        *value = Numbers::toInt16(part);
    }
}

} // namespace

clsRegalCtrl::clsRegalCtrl()
    : m_movies(kMaxMovies + 1), m_bretter(kMaxBretter + 1), m_collator(QLocale())
{
    // Case is ignored by the collation; names are also lower-cased before their keys are made.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void clsRegalCtrl::setBGpath(const QString& path) { m_bgPath = Paths::resolve(path); }

void clsRegalCtrl::setMovieSize(int percent) { m_movieSize = clamp16(percent); }

// ---------------------------------------------------------------- table access

clsRegalCtrl::Entry* clsRegalCtrl::movie(int index)
{
    // The bound is the table size, not the count: an index between the count and kMaxMovies still
    // returns an entry, holding whatever that slot last held.
    return (index >= 0 && index <= kMaxMovies) ? &m_movies[static_cast<size_t>(index)] : nullptr;
}

const clsRegalCtrl::Entry* clsRegalCtrl::movie(int index) const
{
    return (index >= 0 && index <= kMaxMovies) ? &m_movies[static_cast<size_t>(index)] : nullptr;
}

clsRegalCtrl::Entry* clsRegalCtrl::brett(int index)
{
    return (index >= 0 && index <= kMaxBretter) ? &m_bretter[static_cast<size_t>(index)] : nullptr;
}

const clsRegalCtrl::Entry* clsRegalCtrl::brett(int index) const
{
    return (index >= 0 && index <= kMaxBretter) ? &m_bretter[static_cast<size_t>(index)] : nullptr;
}

void clsRegalCtrl::setName(Entry& e, const QString& name)
{
    e.name = name;
    e.lower = name.toLower();
    // Clearing the key makes keyOf build it again from the new lower-case name.
    e.key.reset();
}

const QCollatorSortKey& clsRegalCtrl::keyOf(int index)
{
    Entry& e = m_movies[static_cast<size_t>(index)];
    // The key is built on first use and cached until setName replaces the name.
    if (!e.key)
        e.key = m_collator.sortKey(e.lower);
    return *e.key;
}

void clsRegalCtrl::requireMovieRoom(int more) const
{
    // Checked before any change. With kMaxMovies - 2 titles, asking for 3 more throws, and none is
    // added.
    if (m_movieCount + more > kMaxMovies)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a shelf holds at most %1 titles").arg(kMaxMovies));
}

int clsRegalCtrl::GetDefaultMovieWidth(const QString& format)
{
    return DiscFormat::of(format).spineWidth;
}

int clsRegalCtrl::GetDefaultMovieHeight(const QString& format)
{
    return DiscFormat::of(format).spineHeight;
}

// Titles index to count move up by one place; the caller fills slot index.
void clsRegalCtrl::ShiftMoviesUp(int index, int count)
{
    // When index is count + 1 the new title goes after the last one and nothing needs to move.
    if (index > count)
        return;
    auto first = m_movies.begin() + index;
    // Slots index..count move to index+1..count+1, the last first. AddSortedMovie checks room
    // beforehand, so count + 1 stays within the table.
    std::move_backward(first, m_movies.begin() + count + 1, m_movies.begin() + count + 2);
}

// Titles index + 1 to count move down by one place; slot count keeps its contents.
void clsRegalCtrl::ShiftMoviesDown(int index, int count)
{
    if (index >= count)
        return;
    std::move(m_movies.begin() + index + 1, m_movies.begin() + count + 1, m_movies.begin() + index);
    // std::move leaves slot count moved-from. Copying back from count - 1, which now holds the old
    // last entry, fills it, so the slot past the new count duplicates the last title.
    m_movies[static_cast<size_t>(count)] = m_movies[static_cast<size_t>(count) - 1];
}

// A board's reserved number belongs to its slot: only the four values move.
void clsRegalCtrl::ShiftBrettsDown(int index, int count)
{
    for (int k = index; k < count; ++k) {
        Entry& to = m_bretter[static_cast<size_t>(k)];
        const Entry& from = m_bretter[static_cast<size_t>(k) + 1];
        to.a = from.a;
        to.b = from.b;
        to.c = from.c;
        to.mark = from.mark;
    }
}

int clsRegalCtrl::insertPosition(const QCollatorSortKey& key)
{
    if (!m_ordered) {
        // The neighbour check runs only after something may have broken the order; m_ordered is
        // cleared by AddMovie, by a rename of a counted title and by load.
        m_ordered = true;
        for (int i = 2; i <= m_movieCount && m_ordered; ++i)
            m_ordered = keyOf(i - 1).compare(keyOf(i)) <= 0;
    }
    if (m_ordered) {
        // This finds the first slot whose key is not less than the new one, so an equal name goes
        // before its twin. With keys a, c, e and a new c, lo ends at 2.
        int lo = 1, hi = m_movieCount + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (key.compare(keyOf(mid)) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    // In an unsorted table the title goes before the first key that is not below it, or after the
    // last title.
    for (int i = 1; i <= m_movieCount; ++i) {
        if (key.compare(keyOf(i)) <= 0)
            return i;
    }
    return m_movieCount + 1;
}

// ---------------------------------------------------------------- titles and boards

void clsRegalCtrl::AddMovie(const QString& name, int top, int left)
{
    // AddMovie appends without sorting, at the given position and with the default size for an
    // empty format, so it clears m_ordered.
    requireMovieRoom(1);
    ++m_movieCount;
    Entry& e = m_movies[static_cast<size_t>(m_movieCount)];
    setName(e, name);
    e.a = clamp16(left);
    e.b = clamp16(top);
    e.c = static_cast<std::int16_t>(GetDefaultMovieWidth(QString()));
    e.d = static_cast<std::int16_t>(GetDefaultMovieHeight(QString()));
    e.mark = 0;
    m_ordered = false;
}

void clsRegalCtrl::AddSortedMovie(const QString& name, const QString& format, int left, int top, int width,
                                  int height)
{
    requireMovieRoom(1);
    QString lower = name.toLower();
    QCollatorSortKey key = m_collator.sortKey(lower);
    // The position is found while the count still excludes the new title; the slots are then
    // shifted and the freed slot filled before the count grows.
    const int p = insertPosition(key);
    ShiftMoviesUp(p, m_movieCount);
    Entry& e = m_movies[static_cast<size_t>(p)];
    e.name = name;
    e.lower = std::move(lower);
    e.key = std::move(key);
    e.a = clamp16(left);
    e.b = clamp16(top);
    // A width or height of 0 or less takes the format's default spine size.
    e.c = clamp16(width > 0 ? width : GetDefaultMovieWidth(format));
    e.d = clamp16(height > 0 ? height : GetDefaultMovieHeight(format));
    e.mark = 0;
    ++m_movieCount;
}

void clsRegalCtrl::RemoveDVD(int index)
{
    // An index out of range does nothing, including the 0 that IndexOfMovie returns when no name
    // matches.
    if (index < 1 || index > m_movieCount)
        return;
    ShiftMoviesDown(index, m_movieCount);
    --m_movieCount;
}

void clsRegalCtrl::RemoveMovieByTitle(const QString& name) { RemoveDVD(IndexOfMovie(name)); }

void clsRegalCtrl::AddBrett(int top, int left, int width)
{
    if (m_brettCount >= kMaxBretter)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a shelf holds at most %1 boards").arg(kMaxBretter));
    // A board has only position, width and mark; its name fields are left untouched.
    ++m_brettCount;
    Entry& e = m_bretter[static_cast<size_t>(m_brettCount)];
    e.c = clamp16(width);
    e.a = clamp16(left);
    e.b = clamp16(top);
    e.mark = 0;
}

void clsRegalCtrl::RemoveBrett(int index)
{
    if (index < 1 || index > m_brettCount)
        return;
    ShiftBrettsDown(index, m_brettCount);
    --m_brettCount;
}

// ---------------------------------------------------------------- values

void clsRegalCtrl::SetMovieValue(int index, int valueNo, const QString& text)
{
    Entry* e = movie(index);
    if (!e || valueNo < MovieName || valueNo > MovieMark)
        return;
    if (valueNo == MovieName) {
        setName(*e, text);
        // Renaming a slot past the count leaves m_ordered as it is, since that slot is not part of
        // the sort.
        if (index >= 1 && index <= m_movieCount)
            m_ordered = false;
        return;
    }
    const qint64 v = wholeNumber(text);
    // The number is held to int range here and then to 16 bits in SetMovieNumber, so "1000000000"
    // stores 32767.
    SetMovieNumber(index, valueNo, static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max())));
}

void clsRegalCtrl::SetMovieNumber(int index, int valueNo, int value)
{
    Entry* e = movie(index);
    if (!e)
        return;
    switch (valueNo) {
    case MovieLeft: e->a = clamp16(value); break;
    case MovieTop: e->b = clamp16(value); break;
    case MovieWidth: e->c = clamp16(value); break;
    case MovieHeight: e->d = clamp16(value); break;
    case MovieMark: e->mark = clampByte(value); break;
    default: break;
    }
}

int clsRegalCtrl::GetMovieNumber(int index, int valueNo) const
{
    const Entry* e = movie(index);
    if (!e)
        return 0;
    switch (valueNo) {
    case MovieLeft: return e->a;
    case MovieTop: return e->b;
    case MovieWidth: return e->c;
    case MovieHeight: return e->d;
    case MovieMark: return e->mark;
    default: return 0;
    }
}

QString clsRegalCtrl::GetMovieValue(int index, int valueNo) const
{
    const Entry* e = movie(index);
    if (!e || valueNo < MovieName || valueNo > MovieMark)
        return QString();
    if (valueNo == MovieName)
        return e->name;
    // Numbers come back as decimal text; an invalid index or value number gives an empty string.
    return QString::number(GetMovieNumber(index, valueNo));
}

void clsRegalCtrl::SetBrettValue(int index, int valueNo, const QString& text)
{
    if (!brett(index) || valueNo < BrettLeft || valueNo > BrettMark)
        return;
    const qint64 v = wholeNumber(text);
    SetBrettNumber(index, valueNo, static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(),
                                                                         std::numeric_limits<int>::max())));
}

void clsRegalCtrl::SetBrettNumber(int index, int valueNo, int value)
{
    Entry* e = brett(index);
    if (!e)
        return;
    switch (valueNo) {
    case BrettLeft: e->a = clamp16(value); break;
    case BrettTop: e->b = clamp16(value); break;
    case BrettWidth: e->c = clamp16(value); break;
    case BrettMark: e->mark = clampByte(value); break;
    default: break;
    }
}

int clsRegalCtrl::GetBrettNumber(int index, int valueNo) const
{
    const Entry* e = brett(index);
    if (!e)
        return 0;
    switch (valueNo) {
    case BrettLeft: return e->a;
    case BrettTop: return e->b;
    case BrettWidth: return e->c;
    case BrettMark: return e->mark;
    default: return 0;
    }
}

QString clsRegalCtrl::GetBrettValue(int index, int valueNo) const
{
    if (!brett(index) || valueNo < BrettLeft || valueNo > BrettMark)
        return QString();
    return QString::number(GetBrettNumber(index, valueNo));
}

int clsRegalCtrl::IndexOfMovie(const QString& name) const
{
    const QString lower = name.toLower();
    // Names are matched by plain lower-case equality, not by collation, and the first match wins.
    for (int i = 1; i <= m_movieCount; ++i) {
        if (m_movies[static_cast<size_t>(i)].lower == lower)
            return i;
    }
    return 0;
}

bool clsRegalCtrl::IsFilmInRegal(const QString& name) const { return IndexOfMovie(name) > 0; }

void clsRegalCtrl::ClearAllMarks()
{
    // Clears title marks only; UnmarkAll also clears the board marks.
    for (int i = 1; i <= m_movieCount; ++i)
        m_movies[static_cast<size_t>(i)].mark = 0;
}

quint64 clsRegalCtrl::Fingerprint() const
{
    // FNV-1a over the same values the file holds.
    quint64 h = 14695981039346656037ull;
    const auto mix = [&h](quint64 v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    const auto text = [&mix](const QString& s) {
        // The length goes in before the characters, so "ab" followed by "c" hashes differently
        // from "a" followed by "bc".
        mix(static_cast<quint64>(s.size()));
        for (QChar c : s)
            mix(c.unicode());
    };
    text(m_bgPath);
    mix(static_cast<quint64>(m_movieCount));
    mix(static_cast<quint64>(m_brettCount));
    mix(static_cast<quint64>(m_movieSize));
    const auto values = [&mix](const Entry& e) {
        // The four 16-bit values are packed into one 64-bit word per entry. Marks are left out, so
        // marking never changes the fingerprint.
        mix((quint64(quint16(e.a)) << 48) | (quint64(quint16(e.b)) << 32) | (quint64(quint16(e.c)) << 16) |
            quint64(quint16(e.d)));
    };
    for (int i = 1; i <= m_movieCount; ++i) {
        text(m_movies[static_cast<size_t>(i)].name);
        values(m_movies[static_cast<size_t>(i)]);
    }
    for (int j = 1; j <= m_brettCount; ++j)
        values(m_bretter[static_cast<size_t>(j)]);
    return h;
}

// ---------------------------------------------------------------- geometry and marks

int clsRegalCtrl::ScaledSize(int base, int percent)
{
    // Scales by percent, rounding down: base 9 at 95 gives 8 (855/100), and -9 gives -9 (-8.55
    // floored).
    return static_cast<int>(floorDiv(static_cast<qint64>(base) * percent, 100));
}

QRect clsRegalCtrl::MovieRect(int index) const
{
    const Entry* e = movie(index);
    if (!e)
        return QRect();
    // The position is stored unscaled; only width and height follow the size percentage.
    return QRect(e->a, e->b, ScaledSize(e->c, m_movieSize), ScaledSize(e->d, m_movieSize));
}

void clsRegalCtrl::MarkAll()
{
    for (int i = 1; i <= m_movieCount; ++i)
        m_movies[static_cast<size_t>(i)].mark = 1;
    for (int j = 1; j <= m_brettCount; ++j)
        m_bretter[static_cast<size_t>(j)].mark = 1;
}

void clsRegalCtrl::UnmarkAll()
{
    ClearAllMarks();
    for (int j = 1; j <= m_brettCount; ++j)
        m_bretter[static_cast<size_t>(j)].mark = 0;
}

int clsRegalCtrl::MarkObjectsInSelection(int left, int top, int width, int height, int brettThickness)
{
    const auto inside = [&](qint64 l, qint64 t, qint64 w, qint64 h) {
        // An object counts only when it lies wholly inside, edges included. The sums are taken in
        // 64 bits so far-out positions cannot overflow.
        return t >= top && t + h <= qint64(top) + height && l >= left && l + w <= qint64(left) + width;
    };
    int count = 0;
    for (int i = 1; i <= m_movieCount; ++i) {
        Entry& e = m_movies[static_cast<size_t>(i)];
        // Spines are tested at their scaled size, boards at their stored width and the given
        // thickness.
        if (inside(e.a, e.b, ScaledSize(e.c, m_movieSize), ScaledSize(e.d, m_movieSize))) {
            e.mark = 1;
            ++count;
        }
    }
    for (int j = 1; j <= m_brettCount; ++j) {
        Entry& e = m_bretter[static_cast<size_t>(j)];
        if (inside(e.a, e.b, e.c, brettThickness)) {
            e.mark = 1;
            ++count;
        }
    }
    // The count includes objects that were already marked. Marks are only added here, never
    // cleared, which lets Ctrl selections add up.
    return count;
}

// ---------------------------------------------------------------- moves

void clsRegalCtrl::MoveMarkedBlock(int x, int y, int originLeft, int originTop)
{
    // The reference is the marked object with the smallest dx + dy from the origin; it lands on
    // (x, y) and the others keep their offsets from it. With origin (100,50), marks at (110,60)
    // and (130,60) and a target of (200,300), they end at (200,300) and (220,300).
    qint64 best = 30000, dxRef = 0, dyRef = 0;
    const auto consider = [&](const Entry& e) {
        const qint64 dx = qint64(e.a) - originLeft;
        const qint64 dy = qint64(e.b) - originTop;
        if (dx + dy < best) {
            best = dx + dy;
            dxRef = dx;
            dyRef = dy;
        }
    };
    const auto move = [&](Entry& e) {
        const qint64 top = qint64(e.b) - originTop + y - dyRef;
        const qint64 left = qint64(e.a) - originLeft + x - dxRef;
        e.b = clamp16(top);
        e.a = clamp16(left);
    };
    for (int i = 1; i <= m_movieCount; ++i) {
        if (m_movies[static_cast<size_t>(i)].mark == 1)
            consider(m_movies[static_cast<size_t>(i)]);
    }
    for (int j = 1; j <= m_brettCount; ++j) {
        if (m_bretter[static_cast<size_t>(j)].mark == 1)
            consider(m_bretter[static_cast<size_t>(j)]);
    }
    for (int i = 1; i <= m_movieCount; ++i) {
        if (m_movies[static_cast<size_t>(i)].mark == 1)
            move(m_movies[static_cast<size_t>(i)]);
    }
    for (int j = 1; j <= m_brettCount; ++j) {
        if (m_bretter[static_cast<size_t>(j)].mark == 1)
            move(m_bretter[static_cast<size_t>(j)]);
    }
}

void clsRegalCtrl::MoveMarkedInRow(int x, int y, int innerWidth, int brettThickness)
{
    // Rows lie a spine size plus a board thickness apart, and spines a fourteenth... (no) a
    // thirteenth of the size: size 100 with thickness 13 gives a pitch of 113 and a step of 7.
    const qint64 pitch = qint64(m_movieSize) + brettThickness;
    const qint64 step = floorDiv(m_movieSize, 13);
    qint64 dx = 0, dy = 0;
    for (int i = 1; i <= m_movieCount; ++i) {
        Entry& e = m_movies[static_cast<size_t>(i)];
        if (e.mark != 1)
            continue;
        e.b = clamp16(qint64(y) + dy);
        e.a = clamp16(qint64(x) + dx);
        // The row wraps once the next spine would come within 5 of innerWidth. With step 7 and
        // width 30, spines go at 0, 7, 14 and 21, and the next one starts a new row.
        if (step + x + dx + 5 > innerWidth) {
            dx = 0;
            dy += pitch;
        } else {
            dx += step;
        }
    }
    // Marked boards are stacked at x, the first one spine size below y and each further one a
    // pitch lower.
    qint64 off = m_movieSize;
    for (int j = 1; j <= m_brettCount; ++j) {
        Entry& e = m_bretter[static_cast<size_t>(j)];
        if (e.mark != 1)
            continue;
        e.b = clamp16(qint64(y) + off);
        e.a = clamp16(x);
        off += pitch;
    }
}

// ---------------------------------------------------------------- editing the marked objects

void clsRegalCtrl::RemoveMarkedMovies()
{
    // Keeps the others in their order, as removing the marked ones from the last up would.
    int w = 1;
    // Compacts the table in one pass, so each kept title moves at most once.
    for (int r = 1; r <= m_movieCount; ++r) {
        if (m_movies[static_cast<size_t>(r)].mark == 1)
            continue;
        if (w != r)
            m_movies[static_cast<size_t>(w)] = m_movies[static_cast<size_t>(r)];
        ++w;
    }
    m_movieCount = w - 1;
}

void clsRegalCtrl::RemoveMarkedBretts()
{
    // Going from the last board down means the boards shifted by each removal have already been
    // checked.
    for (int j = m_brettCount; j >= 1; --j) {
        if (m_bretter[static_cast<size_t>(j)].mark == 1)
            RemoveBrett(j);
    }
}

int clsRegalCtrl::LengthenMarkedBretts(int innerWidth)
{
    int refused = 0;
    for (int j = 1; j <= m_brettCount; ++j) {
        Entry& e = m_bretter[static_cast<size_t>(j)];
        if (e.mark != 1)
            continue;
        // A board grows while its right end is still within innerWidth, so a board ending exactly
        // at innerWidth grows once more, to one past it.
        if (qint64(e.a) + e.c <= innerWidth)
            e.c = clamp16(qint64(e.c) + 1);
        else
            ++refused;
    }
    return refused;
}

int clsRegalCtrl::ShortenMarkedBretts()
{
    int refused = 0;
    for (int j = 1; j <= m_brettCount; ++j) {
        Entry& e = m_bretter[static_cast<size_t>(j)];
        if (e.mark != 1)
            continue;
        // Only boards at least 10 wide shrink, so the shortest a board gets this way is 9.
        if (e.c >= 10)
            --e.c;
        else
            ++refused;
    }
    return refused;
}

void clsRegalCtrl::WidenMarkedMovies()
{
    for (int i = 1; i <= m_movieCount; ++i) {
        Entry& e = m_movies[static_cast<size_t>(i)];
        // Together with the narrowing below, these steps keep a marked spine's width between 3 and
        // 50.
        if (e.mark == 1 && e.c < 50)
            ++e.c;
    }
}

void clsRegalCtrl::NarrowMarkedMovies()
{
    for (int i = 1; i <= m_movieCount; ++i) {
        Entry& e = m_movies[static_cast<size_t>(i)];
        if (e.mark == 1 && e.c > 3)
            --e.c;
    }
}

void clsRegalCtrl::LayDownMarkedMovies()
{
    for (int i = 1; i <= m_movieCount; ++i) {
        Entry& e = m_movies[static_cast<size_t>(i)];
        if (e.mark == 1)
            std::swap(e.c, e.d);
    }
}

void clsRegalCtrl::PutMoviesOnBretter()
{
    int t = 1;
    qint64 used = 0;
    // Spines go in table order onto boards in board order, bottoms on each board's top, side by
    // side while they fit. A spine too wide for a fresh board stops the filling, so it and all
    // later spines keep their places.
    for (int b = 1; b <= m_brettCount && t <= m_movieCount; ++b) {
        const Entry& board = m_bretter[static_cast<size_t>(b)];
        while (t <= m_movieCount) {
            Entry& e = m_movies[static_cast<size_t>(t)];
            const int w = ScaledSize(e.c, m_movieSize);
            if (board.c - used < w) {
                used = 0;
                break;
            }
            e.a = clamp16(board.a + used);
            e.b = clamp16(qint64(board.b) - ScaledSize(e.d, m_movieSize));
            used += w;
            ++t;
        }
    }
}

bool clsRegalCtrl::EnlargeMovies()
{
    // The size can climb only from 200 or less, so 205 is the largest it reaches.
    if (m_movieSize > 200)
        return false;
    m_movieSize += 5;
    return true;
}

bool clsRegalCtrl::ReduceMovies()
{
    // The size can drop only from 60 or more, so 55 is the smallest it reaches.
    if (m_movieSize < 60)
        return false;
    m_movieSize -= 5;
    return true;
}

// ---------------------------------------------------------------- shelf and title list

int clsRegalCtrl::AddMissingMovies(const QList<ListTitle>& titles, int innerWidth)
{
    // The first pass counts each missing name once, duplicates in the list included, and checks
    // room for all of them before any title is added.
    QSet<QString> onShelf;
    for (int i = 1; i <= m_movieCount; ++i)
        onShelf.insert(m_movies[static_cast<size_t>(i)].lower);
    QSet<QString> seen = onShelf;
    int needed = 0;
    for (const ListTitle& t : titles) {
        const QString lower = t.name.toLower();
        if (!seen.contains(lower)) {
            seen.insert(lower);
            ++needed;
        }
    }
    requireMovieRoom(needed);

    qint64 x = 0, y = 0;
    int added = 0;
    for (const ListTitle& t : titles) {
        const QString lower = t.name.toLower();
        if (onShelf.contains(lower))
            continue;
        onShelf.insert(lower);
        AddSortedMovie(t.name, t.format, clamp16(x), clamp16(y), 0, 0);
        ++added;
        // The row wraps after a title that has passed the right edge.
        const int w = GetDefaultMovieWidth(t.format);
        // Titles go left to right by default width. The row wraps after a title that passed the
        // edge: with width 20 and spines 8 wide they go at 0, 8 and 16, and the next starts one
        // spine size lower.
        if (x + w <= innerWidth) {
            x += w;
        } else {
            x = 0;
            y += m_movieSize;
        }
    }
    return added;
}

int clsRegalCtrl::RemoveSurplusMovies(const QStringList& listNames)
{
    QSet<QString> inList;
    for (const QString& name : listNames)
        inList.insert(name.toLower());
    // Returns how many titles were dropped, found by comparing the counts before and after.
    const int before = m_movieCount;
    int w = 1;
    for (int r = 1; r <= m_movieCount; ++r) {
        if (!inList.contains(m_movies[static_cast<size_t>(r)].lower))
            continue;
        if (w != r)
            m_movies[static_cast<size_t>(w)] = m_movies[static_cast<size_t>(r)];
        ++w;
    }
    m_movieCount = w - 1;
    return before - m_movieCount;
}

// ---------------------------------------------------------------- the shelf file

bool clsRegalCtrl::Load(const QString& path)
{
    try {
        load(path);
        return true;
    } catch (const RuntimeError&) {
        // Any RuntimeError, damaged file included, gives false and leaves the shelf as it was.
        return false;
    }
}

void clsRegalCtrl::load(const QString& path)
{
    // Read whole first, so that a damaged file changes nothing.
    QString bgPath;
    int movieCount = 0, brettCount = 0, movieSize = 0;
    std::vector<Entry> movies, bretter;
    SequentialFile file(path, SequentialFile::Mode::Input);
    try {
        bgPath = file.readLine();
        movieCount = Numbers::toInt16(file.readNumber());
        brettCount = Numbers::toInt16(file.readNumber());
        movieSize = Numbers::toInt16(file.readNumber());
        // The counts are checked before the tables are sized, so a wrong count fails the read
        // without allocating anything.
        if (movieCount < 0 || movieCount > kMaxMovies || brettCount < 0 || brettCount > kMaxBretter)
            throw RuntimeError(ErrorKind::Capacity,
                               QStringLiteral("%1 titles and %2 boards; a shelf holds 0 to %3 titles and 0 to %4 boards")
                                   .arg(movieCount)
                                   .arg(brettCount)
                                   .arg(kMaxMovies)
                                   .arg(kMaxBretter));
        // A relative background path is made full while reading.
        clsPathFunctions::ChangeIntoFullPathIfRelative(bgPath);
        movies.resize(static_cast<size_t>(movieCount));
        for (Entry& e : movies) {
            setName(e, file.readLine());
            readFour(file.readLine(), e.a, e.b, e.c, e.d);
        }
        bretter.resize(static_cast<size_t>(brettCount));
        for (Entry& e : bretter)
            readFour(file.readLine(), e.a, e.b, e.c, e.d);
    } catch (const RuntimeError& e) {
        throw file.atLine(e);
    }
    file.close();

    // The shelf changes only after the whole file has been read and closed.
    m_bgPath = bgPath;
    m_movieCount = movieCount;
    m_brettCount = brettCount;
    m_movieSize = movieSize;
    for (int i = 1; i <= movieCount; ++i)
        m_movies[static_cast<size_t>(i)] = std::move(movies[static_cast<size_t>(i) - 1]);
    for (int j = 1; j <= brettCount; ++j)
        m_bretter[static_cast<size_t>(j)] = bretter[static_cast<size_t>(j) - 1];
    m_ordered = false; // the file's order, whatever it is
}

void clsRegalCtrl::Save(const QString& path) const
{
    SequentialFile file(path, SequentialFile::Mode::Output);
    // A line break inside a value would shift every later line of the file.
    file.writeLine(OneLine::of(m_bgPath));
    file.writeNumber(m_movieCount);
    file.writeNumber(m_brettCount);
    file.writeNumber(m_movieSize);
    for (int i = 1; i <= m_movieCount; ++i) {
        const Entry& e = m_movies[static_cast<size_t>(i)];
        file.writeLine(OneLine::of(e.name));
        file.writeLine(numbersLine(e.a, e.b, e.c, e.d));
    }
    for (int j = 1; j <= m_brettCount; ++j) {
        const Entry& e = m_bretter[static_cast<size_t>(j)];
        file.writeLine(numbersLine(e.a, e.b, e.c, e.d));
    }
    file.close();
}

QString clsRegalCtrl::ShelfPathOfList(const QString& listPath)
{
    return ProgramFiles::shelfOf(listPath);
}

QString clsRegalCtrl::DefaultBGpath() { return ProgramFiles::shelfBackground(); }

void clsRegalCtrl::WriteNewShelfFile(const QString& path)
{
    SequentialFile file(path, SequentialFile::Mode::Output);
    // A new shelf file holds four lines: a background file name, zero titles, zero boards and a
    // size of 100.
    for (const char* line : {"shelf.gif", "0", "0", "100"})
        file.writeLine(QString::fromLatin1(line));
    file.close();
}

void clsRegalCtrl::CopyShelfFile(const QString& sourcePath, const QString& targetPath)
{
    const QString source = Paths::resolve(sourcePath);
    // A pipe in its place would be waited for, with the window frozen.
    RegularFile::refuseOther(source);
    // A missing source gives the target a new, empty shelf file instead of failing.
    if (!QFileInfo::exists(source)) {
        WriteNewShelfFile(targetPath);
        return;
    }
    // The bytes as they are: read through the model, the background's
    // relative path would become a full one, the numbers would be written
    // anew, and a damaged shelf would silently become an empty one.
    const QByteArray bytes = RegularFile::readAll(source, FileLimits::kText);
    const QString target = Paths::resolve(targetPath);
    // The target's folder is created first, so copying into a new folder works.
    QDir().mkpath(QFileInfo(target).absolutePath());
    WholeFileWriter::writeFile(target, bytes);
}
