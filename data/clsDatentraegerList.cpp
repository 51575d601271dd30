/*
 * Keeps one collection as a table of heap-held slots, with titles in 1 to count while slot 0 and
 * slots above count stay writable. Each slot pairs a record with a sort key built on first
 * comparison. m_ordered says whether titles 1 to count are known to be in film-name order, which
 * lets sorted inserts search by halves or merge; a name change or a manual shift clears it. Any
 * write through slot() drops the file stamp, so isFileUnchanged holds only between a Load or Save
 * and the next change.
 */
#include "data/clsDatentraegerList.h"

#include "data/clsStringFunctions.h"
#include "platform/Numbers.h"
#include "platform/OneLine.h"
#include "platform/Paths.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <iterator>
#include <new>

#include <sys/stat.h>

namespace {

// "NEWDVD#" and 46 dashes make 53 characters; savedSize counts the separator as one line.
const QString kSeparatorLine = QStringLiteral("NEWDVD#") + QString(46, u'-');

// Actors share one line, separated by "#".
QString actorField(const QString& value) { return OneLine::of(value).replace(u'#', u' '); }

// Actors between "#" on one line; those the line does not reach stay null.
void setActors(clsDatentraeger& d, QStringView line)
{
    QString parts[5];
    qsizetype from = 0;
    // Example "A#B": parts "A" and "B", then from is 4, past the size 3, so actors 3 to 5 stay
    // null; "A#B#" gives a third, empty part. Text after a fifth "#" is dropped.
    for (int k = 0; k < 5 && from <= line.size(); ++k) {
        qsizetype to = line.indexOf(u'#', from);
        if (to < 0)
            to = line.size();
        parts[k] = line.sliced(from, to - from).toString();
        from = to + 1;
    }
    d.SetSchauspieler1(std::move(parts[0]));
    d.SetSchauspieler2(std::move(parts[1]));
    d.SetSchauspieler3(std::move(parts[2]));
    d.SetSchauspieler4(std::move(parts[3]));
    d.SetSchauspieler5(std::move(parts[4]));
}

// A cover or trailer path as the list holds it, made full: a relative one
// lies in root (the program folder); "" stays "".
QString completedPath(const QString& line, const QString& root)
{
    QString path = Paths::normalize(line);
    // A relative result of Paths::normalize is appended to root after a "/"; a full one is kept as
    // it is.
    return path.isEmpty() || Paths::isFull(path) ? path : root + u'/' + path;
}

} // namespace

clsDatentraegerList::clsDatentraegerList() : m_collator(QLocale())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

clsDatentraegerList::~clsDatentraegerList() = default;

void clsDatentraegerList::setStatusCallback(StatusCallback callback) { m_converter.setStatusCallback(std::move(callback)); }

clsDatentraegerList::Slot& clsDatentraegerList::slot(int index)
{
    // The stamp is dropped before the index check, so even a rejected index counts as a change.
    m_fileStamp.reset();
    if (index < 0 || index > kMaxTitles)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("title %1").arg(index));
    // The table grows on demand to index + 1 entries. Because each Slot lives on the heap, the
    // returned reference survives later growth of the table.
    if (static_cast<size_t>(index) >= m_slots.size())
        m_slots.resize(static_cast<size_t>(index) + 1);
    auto& s = m_slots[static_cast<size_t>(index)];
    if (!s)
        s = std::make_unique<Slot>();
    return *s;
}

const clsDatentraeger& clsDatentraegerList::readSlot(int index) const
{
    // Missing slots read as one shared default record, so reading never grows the table or drops
    // the stamp.
    static const clsDatentraeger empty;
    if (index < 0 || index > kMaxTitles)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("title %1").arg(index));
    if (static_cast<size_t>(index) >= m_slots.size() || !m_slots[static_cast<size_t>(index)])
        return empty;
    return m_slots[static_cast<size_t>(index)]->dvd;
}

QCollatorSortKey clsDatentraegerList::keyOf(const QString& filmname) const
{
    return m_collator.sortKey(filmname.toLower());
}

const QCollatorSortKey& clsDatentraegerList::key(int index)
{
    // The slot must already exist, since it is dereferenced unchecked. The key is built once and
    // kept until nameChanged drops it.
    Slot& s = *m_slots[static_cast<size_t>(index)];
    if (!s.key)
        s.key = keyOf(s.dvd.GetFilmname());
    return *s.key;
}

QString clsDatentraegerList::getDataString(int index, int field) const
{
    const clsDatentraeger& d = readSlot(index);
    switch (field) {
    case FieldFilmname: return d.GetFilmname();
    case FieldBewertung: return QString::number(d.GetBewertung());
    case FieldGenre: return d.GetGenre();
    case FieldLandJahr: return d.GetLandJahr();
    case FieldFsk: return QString::number(d.GetFsk());
    case FieldLaenge: return QString::number(d.GetLaenge());
    case FieldKaufpreis: return QString::number(d.GetKaufpreis());
    case FieldSonstiges: return d.GetSonstiges();
    case FieldSchauspieler1: return d.GetSchauspieler1();
    case FieldSchauspieler2: return d.GetSchauspieler2();
    case FieldSchauspieler3: return d.GetSchauspieler3();
    case FieldSchauspieler4: return d.GetSchauspieler4();
    case FieldSchauspieler5: return d.GetSchauspieler5();
    case FieldRegie: return d.GetRegie();
    case FieldBildpfad: return d.GetBildpfad();
    case FieldTrailerpfad: return d.GetTrailerpfad();
    case FieldSchauspielerAll: return d.GetSchauspielerAll();
    case FieldZusatztextPfad: return d.GetZusatztextPfad();
    case FieldFormat: return d.GetFormat();
    default: return QString();
    }
}

void clsDatentraegerList::setDVDString(int index, const QString& text, int field)
{
    if (field < FieldFilmname || field > FieldFormat || field == FieldSchauspielerAll || field == FieldZusatztextPfad) {
        readSlot(index); // still an index error for a bad index
        return;
    }
    // The slot is made and the stamp dropped before the text converts, so a failed number still
    // counts as a change.
    clsDatentraeger& d = slot(index).dvd;
    switch (field) {
    case FieldFilmname:
        d.SetFilmname(text);
        // Only the film name places a title in the order, so only it drops the cached key.
        nameChanged(index);
        break;
    case FieldBewertung: d.SetBewertung(Numbers::toByte(text)); break;
    case FieldGenre: d.SetGenre(text); break;
    case FieldLandJahr: d.SetLandJahr(text); break;
    case FieldFsk: d.SetFsk(Numbers::toByte(text)); break;
    case FieldLaenge: d.SetLaenge(Numbers::toInt16(text)); break;
    case FieldKaufpreis: d.SetKaufpreis(Numbers::toInt16(text)); break;
    case FieldSonstiges: d.SetSonstiges(text); break;
    case FieldSchauspieler1: d.SetSchauspieler1(text); break;
    case FieldSchauspieler2: d.SetSchauspieler2(text); break;
    case FieldSchauspieler3: d.SetSchauspieler3(text); break;
    case FieldSchauspieler4: d.SetSchauspieler4(text); break;
    case FieldSchauspieler5: d.SetSchauspieler5(text); break;
    case FieldRegie: d.SetRegie(text); break;
    case FieldBildpfad: d.SetBildpfad(text); break;
    case FieldTrailerpfad: d.SetTrailerpfad(text); break;
    case FieldFormat: d.SetFormat(text); break;
    default: break;
    }
}

void clsDatentraegerList::nameChanged(int index)
{
    slot(index).key.reset();
    // Slots outside 1 to count take no part in the order, so changing them keeps m_ordered.
    if (index >= 1 && index <= m_count)
        m_ordered = false;
}

void clsDatentraegerList::setDVD(int index, const clsDatentraeger& dvd)
{
    slot(index).dvd = dvd;
    nameChanged(index);
}

clsDatentraeger clsDatentraegerList::getDVD(int index) const { return readSlot(index); }

int clsDatentraegerList::indexOfFilmname(const QString& name, bool exact) const
{
    const QString lowerName = name.toLower();
    for (int i = 1; i <= m_count; ++i) {
        const QString& film = readSlot(i).GetFilmname();
        // The exact match compares the names unchanged, so it is case-sensitive; the other
        // lower-cases both and tests the prefix.
        if (exact ? film == name : film.toLower().startsWith(lowerName))
            return i;
    }
    return 0;
}

const clsDatentraeger& clsDatentraegerList::titleAt(int index) const
{
    if (index < 1 || index > m_count)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("title %1 of %2").arg(index).arg(m_count));
    return readSlot(index);
}

std::optional<clsDatentraegerList::FileStamp> clsDatentraegerList::stampOf(const QString& path)
{
    // Empty when the path does not resolve or stat fails, for example when the file is gone.
    const QString full = Paths::resolve(path);
    struct stat st {};
    if (full.isEmpty() || ::stat(QFile::encodeName(full).constData(), &st) != 0)
        return std::nullopt;
    // A save renames a new file into place, so the inode tells a rewrite of the same size and time.
    return FileStamp{full, static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                     static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

bool clsDatentraegerList::isFileUnchanged(const QString& path) const
{
    return m_fileStamp && m_fileStamp == stampOf(path);
}

void clsDatentraegerList::AddDVD(const clsDatentraeger& dvd) { AddDVD(clsDatentraeger(dvd)); }

void clsDatentraegerList::AddDVD(clsDatentraeger&& dvd)
{
    // Checked before anything moves, so a full list stays unchanged.
    if (m_count >= kMaxTitles)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a list holds at most %1 titles").arg(kMaxTitles));
    slot(m_count + 1).dvd = std::move(dvd);
    ++m_count;
    // Called after the count grows, so the new title lies inside 1 to count and the list is no
    // longer taken as ordered; the next sorted insert checks the order again.
    nameChanged(m_count);
}

void clsDatentraegerList::RemoveDVD(int index)
{
    m_fileStamp.reset();
    if (index < 1 || index > m_count)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("title %1 of %2").arg(index).arg(m_count));
    // Slots index+1 to count move down one, and the old last slot keeps a copy of its record above
    // the new count. Removing keeps an ordered list ordered, so m_ordered stays.
    shiftDown(index, m_count);
    --m_count;
}

bool clsDatentraegerList::checkOrder()
{
    // Compares each neighbour pair and builds any missing key on the way; an empty or one-title
    // list counts as ordered.
    for (int i = 2; i <= m_count; ++i) {
        if (key(i - 1).compare(key(i)) > 0)
            return false;
    }
    return true;
}

int clsDatentraegerList::insertPosition(const QCollatorSortKey& newKey)
{
    if (!m_ordered)
        m_ordered = checkOrder();
    if (m_ordered) {
        // In an ordered list the first title not below the new one is found by halves.
        int lo = 1, hi = m_count + 1;
        // Example with "alpha", "beta", "delta" and a new "beta": lo 1, hi 4; mid 2 is equal, so
        // hi 2; mid 1 is below, so lo 2, before the existing "beta".
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (newKey.compare(key(mid)) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }
    for (int i = 1; i <= m_count; ++i) {
        if (newKey.compare(key(i)) <= 0)
            return i;
    }
    return m_count + 1;
}

void clsDatentraegerList::AddSortedDVD(const clsDatentraeger& dvd)
{
    if (m_count >= kMaxTitles)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a list holds at most %1 titles").arg(kMaxTitles));
    QCollatorSortKey newKey = keyOf(dvd.GetFilmname());
    const int i = insertPosition(newKey);
    // Titles i to count move to i+1 to count+1; slot i holds a copy of its old record until the
    // new one replaces it.
    shiftUp(i, m_count);
    Slot& s = slot(i);
    s.dvd = dvd;
    // Set after the shift, because the copy left in slot i carries the old title's key.
    s.key = std::move(newKey);
    // m_ordered is left alone: an insert at the found place keeps an ordered list ordered, and an
    // unordered one stays unordered.
    ++m_count;
}

void clsDatentraegerList::AddSortedDVDs(std::vector<clsDatentraeger> dvds)
{
    const int n = static_cast<int>(dvds.size());
    // Written as a subtraction, so count + n cannot overflow; the whole batch is checked before
    // any record is added.
    if (n > kMaxTitles - m_count)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("a list holds at most %1 titles").arg(kMaxTitles));
    if (!m_ordered)
        m_ordered = checkOrder();
    if (!m_ordered) {
        // An unordered list places each record by its walk from the top.
        for (const clsDatentraeger& d : dvds)
            AddSortedDVD(d);
        return;
    }
    std::vector<std::unique_ptr<Slot>> added;
    added.reserve(dvds.size());
    // Later records come first among equal names, as one insert after another puts them.
    for (auto d = dvds.rbegin(); d != dvds.rend(); ++d) {
        auto s = std::make_unique<Slot>();
        s->key = keyOf(d->GetFilmname());
        s->dvd = std::move(*d);
        added.push_back(std::move(s));
    }
    const auto below = [](const std::unique_ptr<Slot>& a, const std::unique_ptr<Slot>& b) {
        return a->key->compare(*b->key) < 0;
    };
    // stable_sort keeps the reversed order among equal names: records X1 then X2 of one name
    // become X2, X1, as two inserts in turn would place them.
    std::stable_sort(added.begin(), added.end(), below);
    // Every held title needs its key before the merge, whose comparator dereferences keys
    // unchecked.
    for (int i = 1; i <= m_count; ++i)
        key(i);
    slot(m_count); // slot 0 at least, so that the range below starts inside the table
    // A new record goes before the equal names already held: merge takes from
    // its first range on a tie.
    std::vector<std::unique_ptr<Slot>> merged;
    merged.reserve(static_cast<size_t>(m_count + n));
    // The pointers of titles 1 to count are moved out, leaving those entries null until the merged
    // run is moved back from slot 1. The order stays known, so m_ordered is kept.
    std::merge(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::make_move_iterator(m_slots.begin() + 1), std::make_move_iterator(m_slots.begin() + m_count + 1),
               std::back_inserter(merged), below);
    if (m_slots.size() < static_cast<size_t>(m_count + n + 1))
        m_slots.resize(static_cast<size_t>(m_count + n + 1));
    std::move(merged.begin(), merged.end(), m_slots.begin() + 1);
    m_count += n;
}

void clsDatentraegerList::ClearList()
{
    m_fileStamp.reset();
    // The slots are kept, so their old records stay readable by index; an empty list counts as
    // ordered.
    m_count = 0;
    m_ordered = true;
}

// Slot k+1 := slot k for k = to down to from. Records move by pointer, so a
// shift costs one record copy however long it is.
void clsDatentraegerList::shiftUp(int from, int to)
{
    if (from > to)
        return;
    if (from < 0 || to + 1 > kMaxTitles)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("titles %1 to %2").arg(from).arg(to + 1));
    slot(to + 1);
    slot(from);
    for (int k = from; k <= to; ++k)
        slot(k); // every slot in between must exist before pointers move
    auto first = m_slots.begin() + from;
    // Example from 2, to 4: rotate carries slots 2 to 4 up to 3 to 5 and puts old slot 5's object
    // at 2, which then receives a copy of old slot 2, key included.
    std::rotate(first, m_slots.begin() + to + 1, m_slots.begin() + to + 2);
    // Slot from keeps its old contents, as a copy.
    *m_slots[static_cast<size_t>(from)] = *m_slots[static_cast<size_t>(from) + 1];
}

// Slot k := slot k+1 for k = from to to - 1; slot to keeps its contents.
void clsDatentraegerList::shiftDown(int from, int to)
{
    if (from >= to)
        return;
    if (from < 0 || to > kMaxTitles)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("titles %1 to %2").arg(from).arg(to));
    for (int k = from; k <= to; ++k)
        slot(k);
    // Example from 2, to 4: slots 3 and 4 become 2 and 3, and old slot 2's object goes to 4 and is
    // overwritten with a copy of old slot 4.
    std::rotate(m_slots.begin() + from, m_slots.begin() + from + 1, m_slots.begin() + to + 1);
    *m_slots[static_cast<size_t>(to)] = *m_slots[static_cast<size_t>(to) - 1];
}

void clsDatentraegerList::ShiftDVDsUp(int from, int to)
{
    shiftUp(from, to);
    // A shift leaves a duplicate and may break the name order, so the order must be checked again.
    m_ordered = false;
}

void clsDatentraegerList::ShiftDVDsDown(int from, int to)
{
    shiftDown(from, to);
    m_ordered = false;
}

namespace {

// The lines of one title in the list file, after its separator line. A
// line break inside a value would shift every later line of the file.
std::array<QString, 13> titleLines(const clsDatentraeger& d)
{
    // The order must match readTitles line for line. Actors always give four "#" separators, so
    // five fields come back even when all are empty.
    return {OneLine::of(d.GetFilmname()),
            OneLine::of(d.GetFormat()),
            SequentialFile::numberText(d.GetBewertung()),
            OneLine::of(d.GetGenre()),
            OneLine::of(d.GetLandJahr()),
            SequentialFile::numberText(d.GetFsk()),
            SequentialFile::numberText(d.GetLaenge()),
            SequentialFile::numberText(d.GetKaufpreis()),
            OneLine::of(d.GetSonstiges()),
            actorField(d.GetSchauspieler1()) + u'#' + actorField(d.GetSchauspieler2()) + u'#' +
                actorField(d.GetSchauspieler3()) + u'#' + actorField(d.GetSchauspieler4()) + u'#' +
                actorField(d.GetSchauspieler5()),
            OneLine::of(d.GetRegie()),
            OneLine::of(d.GetBildpfad()),
            OneLine::of(d.GetTrailerpfad())};
}

// The length of text in UTF-8, counted without making it: a character
// that is half of no pair is written as one "?".
qint64 utf8Size(QStringView text)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Example "aé€": 1 + 2 + 3 = 6 bytes; a valid surrogate pair counts 4 and skips its second
        // half.
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += QChar::isSurrogate(c) ? 1 : 3;
    }
    return bytes;
}

} // namespace

qint64 clsDatentraegerList::savedSize(const clsDatentraeger& d)
{
    // Each line adds two bytes for its line end: 53 + 2 for the separator, then the 13 title
    // lines.
    qint64 bytes = kSeparatorLine.size() + 2;
    for (const QString& line : titleLines(d))
        bytes += utf8Size(line) + 2;
    return bytes;
}

void clsDatentraegerList::Save(const QString& path)
{
    SequentialFile file(path, SequentialFile::Mode::Output);
    file.writeLine(QStringLiteral("LIST VERSION#") + QString::number(m_version));
    file.writeLine(QStringLiteral("COUNT#") + QString::number(m_count));
    for (int i = 1; i <= m_count; ++i) {
        file.writeLine(kSeparatorLine);
        for (const QString& line : titleLines(readSlot(i)))
            file.writeLine(line);
    }
    // Dropped before close, so a close that throws leaves no stamp; taken after close, so it
    // describes the file now in place.
    m_fileStamp.reset();
    file.close();
    m_fileStamp = stampOf(path);
}

void clsDatentraegerList::Load(const QString& path) { load(path, true); }

void clsDatentraegerList::load(const QString& path, bool mayConvert)
{
    // State is reset first, so no title of an earlier list stays counted, whatever happens below.
    m_fileStamp.reset();
    m_count = 0;
    m_version = 0;
    m_ordered = true;
    SequentialFile file(path, SequentialFile::Mode::Input);
    const QString head = [&] {
        try {
            return file.readLine();
        } catch (const RuntimeError& e) {
            // A failure on the first line is reported with file and line like any later one.
            throw file.atLine(e);
        }
    }();
    // A first line that parses as a number marks the older layout. The file is closed before the
    // converter rewrites it, and the reload passes false so a converted file is never converted
    // again.
    if (mayConvert && Numbers::tryParse(head)) {
        file.close();
        m_converter.ChangeToNewList(path);
        load(path, false);
        return;
    }
    // Whatever stops the reading is told with the file and the line, so
    // that the user can find it.
    try {
        readTitles(file, head);
    } catch (const RuntimeError& e) {
        throw file.atLine(e);
    } catch (const std::bad_alloc&) {
        // Told like any other failure, so that the caller keeps none of it.
        throw RuntimeError::outOfMemory(Paths::resolve(path));
    }
    file.close();
    m_fileStamp = stampOf(path);
}

void clsDatentraegerList::readTitles(SequentialFile& file, const QString& head)
{
    m_version = Numbers::toByte(clsStringFunctions::GetStringPartBySeparator(head, 2, QStringLiteral("#")));
    const int n = Numbers::toInt16(clsStringFunctions::GetStringPartBySeparator(file.readLine(), 2, QStringLiteral("#")));
    // Checked before reserve, so a damaged count cannot ask for a huge table.
    if (n < 0 || n > kMaxTitles)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("%1 titles, a list holds 0 to %2").arg(n).arg(kMaxTitles));
    // The table grows once, not at each power of two on the way.
    m_slots.reserve(static_cast<size_t>(n) + 1);
    const QString root = ProgramFolder::path();
    for (int i = 1; i <= n; ++i) {
        clsDatentraeger d;
        file.skipLine(); // the NEWDVD separator
        d.SetFilmname(file.readLine());
        d.SetFormat(file.readLine());
        d.SetBewertung(Numbers::toByte(file.readNumber()));
        d.SetGenre(file.readLine());
        d.SetLandJahr(file.readLine());
        d.SetFsk(Numbers::toByte(file.readNumber()));
        d.SetLaenge(Numbers::toInt16(file.readNumber()));
        d.SetKaufpreis(Numbers::toInt16(file.readNumber()));
        d.SetSonstiges(file.readLine());
        setActors(d, file.readLineView());
        d.SetRegie(file.readLine());
        d.SetBildpfad(completedPath(file.readLine(), root));
        d.SetTrailerpfad(completedPath(file.readLine(), root));
        // Each AddDVD clears m_ordered, so a loaded list is checked once by the first sorted
        // insert.
        AddDVD(std::move(d));
    }
}
