#include "exchange/core/ZipArchive.h"

#include "platform/FileLimits.h"
#include "platform/Numbers.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/WholeFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>

namespace {

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

quint64 littleEndian(QByteArrayView bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Reads size bytes from at on; fewer at the end of the container.
using ReadAt = std::function<QByteArray(quint64 at, qint64 size)>;

// A value of a header that stands in the zip64 extra field when the header
// holds all ones; fields present in the order size, packed size, offset.
struct Zip64Values {
    quint64 size, packed, at;
};

void readZip64(QByteArrayView extra, Zip64Values& v, bool wideSize, bool widePacked, bool wideAt)
{
    for (qsizetype i = 0; i + 4 <= extra.size();) {
        const quint64 id = littleEndian(extra, i, 2);
        const qsizetype length = static_cast<qsizetype>(littleEndian(extra, i + 2, 2));
        if (i + 4 + length > extra.size())
            return;
        if (id == 1) {
            qsizetype field = i + 4;
            const auto take = [&](bool wide, quint64& value) {
                if (wide && field + 8 <= i + 4 + length) {
                    value = littleEndian(extra, field, 8);
                    field += 8;
                }
            };
            take(wideSize, v.size);
            take(widePacked, v.packed);
            take(wideAt, v.at);
            return;
        }
        i += 4 + length;
    }
}

// What is wrong with the container in ways that matter to what it holds,
// read from its own records; nullopt when nothing is. Each part's header
// must name it as the directory does, with the same method, and, unless its
// sizes follow its data, the same sizes and checksum; its data must end
// before the directory. The times are not compared: other programs read a
// part whose header time differs from the directory's, and some writers
// leave the date empty.
std::optional<QString> containerFault(const ReadAt& readAt, quint64 fileSize)
{
    constexpr qsizetype kEndRecord = 22;
    constexpr qsizetype kLocator = 20;
    constexpr qsizetype kEnd64Record = 56;
    constexpr qsizetype kEntry = 46;
    constexpr qsizetype kHeader = 30;
    const qint64 tailSize = static_cast<qint64>(std::min<quint64>(fileSize, kEndRecord + 0xFFFF + kLocator));
    const QByteArray tail = readAt(fileSize - static_cast<quint64>(tailSize), tailSize);
    const qsizetype end = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    // Without end records the container library has said what is wrong.
    if (end < 0 || end + kEndRecord > tail.size())
        return std::nullopt;
    quint64 count = littleEndian(tail, end + 10, 2);
    quint64 directorySize = littleEndian(tail, end + 12, 4);
    quint64 directoryAt = littleEndian(tail, end + 16, 4);
    if ((count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryAt == 0xFFFFFFFF) && end >= kLocator &&
        littleEndian(tail, end - kLocator, 4) == 0x07064b50) {
        const QByteArray record = readAt(littleEndian(tail, end - kLocator + 8, 8), kEnd64Record);
        if (record.size() == kEnd64Record && littleEndian(record, 0, 4) == 0x06064b50) {
            count = littleEndian(record, 32, 8);
            directorySize = littleEndian(record, 40, 8);
            directoryAt = littleEndian(record, 48, 8);
        }
    }
    const QString cutDirectory = QStringLiteral("its directory of parts is cut short");
    if (directoryAt > fileSize || directorySize > fileSize - directoryAt)
        return cutDirectory;
    const QByteArray directory = readAt(directoryAt, static_cast<qint64>(directorySize));
    qsizetype pos = 0;
    for (quint64 i = 0; i < count; ++i) {
        if (pos + kEntry > directory.size() || littleEndian(directory, pos, 4) != 0x02014b50)
            return cutDirectory;
        const quint64 flags = littleEndian(directory, pos + 8, 2);
        const quint64 method = littleEndian(directory, pos + 10, 2);
        const quint64 crc = littleEndian(directory, pos + 16, 4);
        Zip64Values v{littleEndian(directory, pos + 24, 4), littleEndian(directory, pos + 20, 4),
                      littleEndian(directory, pos + 42, 4)};
        const qsizetype nameLength = static_cast<qsizetype>(littleEndian(directory, pos + 28, 2));
        const qsizetype extraLength = static_cast<qsizetype>(littleEndian(directory, pos + 30, 2));
        const qsizetype commentLength = static_cast<qsizetype>(littleEndian(directory, pos + 32, 2));
        if (pos + kEntry + nameLength + extraLength + commentLength > directory.size())
            return cutDirectory;
        const QByteArray name = directory.mid(pos + kEntry, nameLength);
        readZip64(QByteArrayView(directory).sliced(pos + kEntry + nameLength, extraLength), v, v.size == 0xFFFFFFFF,
                  v.packed == 0xFFFFFFFF, v.at == 0xFFFFFFFF);
        pos += kEntry + nameLength + extraLength + commentLength;

        const QString part = QStringLiteral("part ") + RuntimeError::quoted(QString::fromUtf8(name));
        const QByteArray header = v.at < directoryAt ? readAt(v.at, kHeader) : QByteArray();
        if (header.size() < kHeader || littleEndian(header, 0, 4) != 0x04034b50)
            return part + QStringLiteral(" is missing where the directory places it");
        const qsizetype localNameLength = static_cast<qsizetype>(littleEndian(header, 26, 2));
        const qsizetype localExtraLength = static_cast<qsizetype>(littleEndian(header, 28, 2));
        const QByteArray local = readAt(v.at + kHeader, localNameLength + localExtraLength);
        if (local.size() < localNameLength + localExtraLength || local.left(localNameLength) != name)
            return part + QStringLiteral(" is named otherwise in its own header");
        bool differs = littleEndian(header, 8, 2) != method;
        if (!(flags & 8)) {
            Zip64Values l{littleEndian(header, 22, 4), littleEndian(header, 18, 4), 0};
            readZip64(QByteArrayView(local).sliced(localNameLength), l, l.size == 0xFFFFFFFF, l.packed == 0xFFFFFFFF,
                      false);
            differs = differs || littleEndian(header, 14, 4) != crc || l.size != v.size || l.packed != v.packed;
        }
        if (differs)
            return part + QStringLiteral(" states other sizes, checksum or method in its header than in the directory");
        const quint64 dataAt = v.at + kHeader + static_cast<quint64>(localNameLength + localExtraLength);
        if (dataAt > directoryAt || v.packed > directoryAt - dataAt)
            return part + QStringLiteral(" is cut short");
    }
    return std::nullopt;
}

// Reads a container that libzip holds in memory, opened for as long as this lives.
class SourceReader {
public:
    explicit SourceReader(zip_source_t* source) : m_source(source)
    {
        m_open = zip_source_open(source) == 0;
        zip_stat_t st;
        zip_stat_init(&st);
        if (m_open && zip_source_stat(source, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            m_size = st.size;
    }
    ~SourceReader()
    {
        if (m_open)
            zip_source_close(m_source);
    }
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    quint64 size() const { return m_size; }
    QByteArray operator()(quint64 at, qint64 size) const
    {
        if (!m_open || at > m_size)
            return QByteArray();
        QByteArray bytes(static_cast<qsizetype>(std::min<quint64>(static_cast<quint64>(size), m_size - at)),
                         Qt::Uninitialized);
        zip_int64_t got = -1;
        if (zip_source_seek(m_source, static_cast<zip_int64_t>(at), SEEK_SET) == 0)
            got = zip_source_read(m_source, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
        bytes.truncate(static_cast<qsizetype>(std::max<zip_int64_t>(got, 0)));
        return bytes;
    }

private:
    zip_source_t* m_source;
    bool m_open = false;
    quint64 m_size = 0;
};

// The number of parts that the container's directory declares, read from
// its end records as libzip will read it; 0 when there are none to find
// (libzip then tells what is wrong).
qint64 declaredParts(const QString& path)
{
    constexpr qsizetype kEndRecord = 22;
    constexpr qsizetype kLocator = 20;
    constexpr qsizetype kEnd64Record = 56;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The end record stands in the last 64 KB, before a comment of its own.
    const qint64 tailSize = std::min<qint64>(file.size(), kEndRecord + 0xFFFF + kLocator);
    if (!file.seek(file.size() - tailSize))
        return 0;
    const QByteArray tail = file.read(tailSize);
    const qsizetype end = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (end < 0 || end + kEndRecord > tail.size())
        return 0;
    const quint64 parts = littleEndian(tail, end + 10, 2);
    if (parts != 0xFFFF)
        return static_cast<qint64>(parts);
    // More than 65534 parts: the count stands in the 64-bit end record.
    if (end < kLocator || littleEndian(tail, end - kLocator, 4) != 0x07064b50)
        return static_cast<qint64>(parts);
    const quint64 at = littleEndian(tail, end - kLocator + 8, 8);
    if (at > static_cast<quint64>(file.size()) || !file.seek(static_cast<qint64>(at)))
        return static_cast<qint64>(parts);
    const QByteArray record = file.read(kEnd64Record);
    if (record.size() < kEnd64Record || littleEndian(record, 0, 4) != 0x06064b50)
        return static_cast<qint64>(parts);
    return static_cast<qint64>(std::min<quint64>(littleEndian(record, 32, 8), INT64_MAX));
}

} // namespace

ZipArchive::ZipArchive(const QString& path, Mode mode) : m_path(path)
{
    // libzip would wait on a pipe standing in the workbook's place.
    RegularFile::refuseOther(path);
    // The whole workbook is bounded by its size before a byte of it is read.
    if (const qint64 size = QFileInfo(path).size(); size > FileLimits::kXlsx)
        throw RegularFile::tooLarge(path, size, FileLimits::kXlsx);
    // libzip spends time and memory on every part it opens; a file of a
    // million empty parts would hold the window for seconds.
    if (const qint64 parts = declaredParts(path); parts > kMaxParts)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("damaged workbook: %1: %2 parts, more than %3")
                                                       .arg(path)
                                                       .arg(parts)
                                                       .arg(kMaxParts));
    int code = 0;
    if (mode == Mode::Read) {
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    } else {
        openInMemory(code);
    }
    if (!m_zip) {
        if (code == ZIP_ER_MEMORY)
            throw RuntimeError::outOfMemory(path);
        const ErrorKind kind = code == ZIP_ER_NOENT ? ErrorKind::FileNotFound : ErrorKind::InputOutput;
        throw RuntimeError(kind, QStringLiteral("%1: %2").arg(path, zipErrorText(code)));
    }
    // From here on a refusal closes the archive first, as no destructor will run.
    if (const std::optional<QString> repeated = repeatedPart()) {
        discard();
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: the workbook holds %2 twice").arg(path, *repeated));
    }
    if (mode == Mode::Read) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            discard();
            throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: %2").arg(path, file.errorString()));
        }
        refuseDamage(
            [&](quint64 at, qint64 size) {
                return file.seek(static_cast<qint64>(at)) ? file.read(size) : QByteArray();
            },
            static_cast<quint64>(file.size()));
    } else {
        SourceReader source(m_source);
        refuseDamage(std::ref(source), source.size());
    }
}

void ZipArchive::refuseDamage(const std::function<QByteArray(quint64, qint64)>& readAt, quint64 size)
{
    const std::optional<QString> fault = containerFault(readAt, size);
    if (!fault)
        return;
    discard();
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("damaged workbook: %1: %2").arg(m_path, *fault));
}

// A part held twice (names compared as the package format compares them,
// ignoring case) leaves it open which one a reader takes.
std::optional<QString> ZipArchive::repeatedPart() const
{
    QSet<QString> seen;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name)
            continue;
        const QString key = QString::fromUtf8(name).toLower();
        if (seen.contains(key))
            return QStringLiteral("the part ") + RuntimeError::quoted(QString::fromUtf8(name));
        seen.insert(key);
    }
    return std::nullopt;
}

// An update is built in memory and saved by the program's one whole-file
// writer, which notices a full disk; libzip's own temporary file is not used.
// The file is read once, straight into the buffer that libzip takes over: it
// frees the old bytes once the new archive is written into the source,
// whatever it was told.
void ZipArchive::openInMemory(int& code)
{
    QFile file(m_path);
    if (!QFileInfo(m_path).isFile()) {
        code = ZIP_ER_NOENT;
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        code = ZIP_ER_OPEN;
        return;
    }
    const qint64 size = file.size();
    if (size > FileLimits::kXlsx) // grown since the constructor looked
        throw RegularFile::tooLarge(m_path, size, FileLimits::kXlsx);
    void* data = size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr;
    if (size > 0 && !data)
        throw RuntimeError::outOfMemory(m_path);
    if (size > 0 && file.read(static_cast<char*>(data), size) != size) {
        std::free(data);
        code = ZIP_ER_READ;
        return;
    }
    zip_error_t error;
    zip_error_init(&error);
    m_source = zip_source_buffer_create(data, static_cast<zip_uint64_t>(size), 1, &error);
    if (m_source)
        m_zip = zip_open_from_source(m_source, 0, &error);
    else
        std::free(data);
    code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (m_zip) {
        // Kept beyond zip_close(), which leaves the new archive in it.
        zip_source_keep(m_source);
    } else if (m_source) {
        zip_source_free(m_source);
        m_source = nullptr;
    }
}

ZipArchive::~ZipArchive() { discard(); }

void ZipArchive::discard()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    if (m_source)
        zip_source_free(m_source);
    m_source = nullptr;
}

RuntimeError ZipArchive::tooLarge(const QString& name, qint64 limit) const
{
    return RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: part %2 is larger than the limit of %3")
                                                    .arg(m_path, name, Numbers::toText(limit / (1024.0 * 1024.0)))
                                                    + QStringLiteral(" MB"));
}

void ZipArchive::fail(const QString& what) const
{
    if (zip_error_code_zip(zip_get_error(m_zip)) == ZIP_ER_MEMORY)
        throw RuntimeError(ErrorKind::OutOfMemory, QStringLiteral("%1: %2: not enough memory").arg(m_path, what));
    throw RuntimeError(ErrorKind::InputOutput,
                       QStringLiteral("%1: %2: %3").arg(m_path, what, QString::fromUtf8(zip_strerror(m_zip))));
}

qint64 ZipArchive::indexOf(const QString& name) const
{
    return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool ZipArchive::contains(const QString& name) const { return indexOf(name) >= 0; }

QByteArray ZipArchive::read(const QString& name, qint64 limit) const
{
    const qint64 index = indexOf(name);
    if (index < 0)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: no part %2").arg(m_path, name));
    zip_stat_t st;
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
        fail(name);
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit))
        throw tooLarge(name, limit);

    if (std::optional<QByteArray> whole = readWhole(static_cast<quint64>(index), st))
        return std::move(*whole);

    zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        fail(name);
    // The failure of a read lies with the part's handle, not the archive.
    const auto failed = [&](const QString& what) {
        const RuntimeError error(ErrorKind::InputOutput, QStringLiteral("%1: part %2%3").arg(m_path, name, what));
        zip_fclose(file);
        throw error;
    };
    // Inflated straight into the result, sized by the declared size; the
    // declared size may lie, so the inflated bytes themselves are counted,
    // and a part is never inflated beyond what it declares.
    const bool declared = st.valid & ZIP_STAT_SIZE;
    const qint64 most = declared ? static_cast<qint64>(st.size) : limit;
    QByteArray data;
    qsizetype filled = 0;
    data.resize(static_cast<qsizetype>(declared ? st.size : 0) + 1);
    for (;;) {
        if (filled == data.size())
            data.resize(std::min<qint64>(most + 1, static_cast<qint64>(data.size()) * 2 + 65536));
        const zip_int64_t n = zip_fread(file, data.data() + filled, static_cast<zip_uint64_t>(data.size() - filled));
        if (n < 0)
            failed(QStringLiteral(": ") + QString::fromUtf8(zip_file_strerror(file)));
        if (n == 0)
            break;
        filled += static_cast<qsizetype>(n);
        if (declared && filled > most)
            failed(QStringLiteral(" holds more than the %1 bytes it declares").arg(most));
        if (filled > limit) {
            zip_fclose(file);
            throw tooLarge(name, limit);
        }
    }
    data.truncate(filled);
    if (const int code = zip_fclose(file); code != 0)
        throw RuntimeError(ErrorKind::InputOutput,
                           QStringLiteral("%1: part %2: %3").arg(m_path, name, zipErrorText(code)));
    return data;
}

// A deflated part whose sizes and checksum the container states is inflated
// in one call. Whatever does not match them exactly (a size that lies, a
// damaged stream, a wrong checksum) is left to the reading by libzip below,
// which gives the error.
std::optional<QByteArray> ZipArchive::readWhole(quint64 index, const zip_stat_t& st) const
{
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                                    ZIP_STAT_ENCRYPTION_METHOD;
    if ((st.valid & needed) != needed || st.comp_method != ZIP_CM_DEFLATE ||
        st.encryption_method != ZIP_EM_NONE || st.size == 0 || st.comp_size == 0)
        return std::nullopt;
    // Deflate never grows data by much: a larger stated size is no reason to allocate it.
    if (st.comp_size > st.size + st.size / 64 + 1024)
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(m_zip, index, ZIP_FL_COMPRESSED);
    if (!file)
        return std::nullopt;
    QByteArray packed(static_cast<qsizetype>(st.comp_size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file, packed.data(), st.comp_size);
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(st.comp_size))
        return std::nullopt;
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater)
        return std::nullopt;
    QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
    size_t inflated = 0;
    const libdeflate_result result = libdeflate_deflate_decompress(
        inflater, packed.constData(), static_cast<size_t>(packed.size()), data.data(), static_cast<size_t>(data.size()),
        &inflated);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS || inflated != static_cast<size_t>(data.size()) ||
        libdeflate_crc32(0, data.constData(), static_cast<size_t>(data.size())) != st.crc)
        return std::nullopt;
    return data;
}

void ZipArchive::replace(const QString& name, const QByteArray& data)
{
    const qint64 index = indexOf(name);
    if (index < 0)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: no part %2").arg(m_path, name));
    const QByteArray storedName = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    const QByteArray& kept = m_kept.emplace_back(data);
    zip_source_t* source = zip_source_buffer(m_zip, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0);
    if (!source)
        fail(name);
    // Deleted and added anew rather than replaced: a replaced entry keeps its
    // old method and then ignores the compression level, and the slowest
    // level would dominate an export.
    if (zip_delete(m_zip, static_cast<zip_uint64_t>(index)) != 0) {
        zip_source_free(source);
        fail(name);
    }
    const zip_int64_t added = zip_file_add(m_zip, storedName.constData(), source, ZIP_FL_ENC_RAW);
    if (added < 0) {
        zip_source_free(source);
        fail(name);
    }
    if (zip_set_file_compression(m_zip, static_cast<zip_uint64_t>(added), ZIP_CM_DEFLATE, 1) != 0)
        fail(name);
    std::erase_if(m_replaced, [&](const auto& r) { return r.first == storedName; });
    m_replaced.emplace_back(storedName, &kept);
}

void ZipArchive::remove(const QString& name)
{
    const qint64 index = indexOf(name);
    if (index < 0)
        return;
    const QByteArray storedName = zip_get_name(m_zip, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    if (zip_delete(m_zip, static_cast<zip_uint64_t>(index)) != 0)
        fail(name);
    std::erase_if(m_replaced, [&](const auto& r) { return r.first == storedName; });
    m_removed.insert(storedName);
}

ZipArchive::ZipArchive(const QString& path, zip* written) : m_path(path), m_zip(written) {}

void ZipArchive::commit(const std::function<void(const ZipArchive&)>& check)
{
    if (!m_source)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: opened for reading only").arg(m_path));
    // Each part that stays as it was, with its checksum and sizes, to be found again.
    std::vector<KeptPart> unchanged;
    const zip_int64_t original = zip_get_num_entries(m_zip, ZIP_FL_UNCHANGED);
    for (zip_int64_t i = 0; i < original; ++i) {
        zip_stat_t st;
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_UNCHANGED | ZIP_FL_ENC_RAW, &st) != 0)
            fail(QStringLiteral("cannot save"));
        const QByteArray name(st.name);
        if (!m_removed.contains(name) &&
            std::none_of(m_replaced.begin(), m_replaced.end(), [&](const auto& r) { return r.first == name; }))
            unchanged.push_back({name, st.crc, st.size, st.comp_size, st.comp_method});
    }
    if (zip_close(m_zip) != 0)
        fail(QStringLiteral("cannot save"));
    m_zip = nullptr;
    checkWritten(unchanged, check);
    m_kept.clear();
    m_replaced.clear();
    WholeFileWriter out(m_path);
    writeSourceTo(out);
    zip_source_free(m_source);
    m_source = nullptr;
    out.commit();
}

// The new container is read as an opening reads it before it replaces the
// file: a container that this program or another would refuse, or that
// lost or changed a part on the way, is never written.
void ZipArchive::checkWritten(const std::vector<KeptPart>& unchanged,
                              const std::function<void(const ZipArchive&)>& check)
{
    const auto failed = [&](const QString& why) {
        return RuntimeError(ErrorKind::InputOutput,
                            QStringLiteral("%1: the new workbook failed its check and was not saved: %2").arg(m_path, why));
    };
    {
        SourceReader source(m_source);
        if (const std::optional<QString> fault = containerFault(std::ref(source), source.size()))
            throw failed(*fault);
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_keep(m_source);
    zip_t* reopened = zip_open_from_source(m_source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!reopened) {
        zip_source_free(m_source); // the reference taken above
        throw failed(zipErrorText(code));
    }
    const ZipArchive written(m_path, reopened);
    for (const KeptPart& before : unchanged) {
        zip_stat_t st;
        const zip_int64_t index = zip_name_locate(reopened, before.name.constData(), ZIP_FL_ENC_RAW);
        if (index < 0 || zip_stat_index(reopened, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
            st.crc != before.crc || st.size != before.size || st.comp_size != before.comp_size ||
            st.comp_method != before.method)
            throw failed(QStringLiteral("part %1 changed").arg(RuntimeError::quoted(QString::fromUtf8(before.name))));
    }
    for (const QByteArray& name : m_removed) {
        if (zip_name_locate(reopened, name.constData(), ZIP_FL_ENC_RAW) >= 0)
            throw failed(QStringLiteral("part %1 is still there").arg(RuntimeError::quoted(QString::fromUtf8(name))));
    }
    for (const auto& [name, data] : m_replaced) {
        if (written.read(QString::fromUtf8(name), data->size()) != *data)
            throw failed(QStringLiteral("part %1 reads otherwise").arg(RuntimeError::quoted(QString::fromUtf8(name))));
    }
    if (check)
        check(written);
}

// The new archive goes to the file in pieces, never whole in a second buffer.
void ZipArchive::writeSourceTo(WholeFileWriter& out)
{
    const auto sourceFailed = [this] {
        zip_error_t* error = zip_source_error(m_source);
        return RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: cannot save: %2")
                                                        .arg(m_path, QString::fromUtf8(zip_error_strerror(error))));
    };
    if (zip_source_open(m_source) != 0)
        throw sourceFailed();
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(m_source, buffer, sizeof buffer);
        if (n < 0) {
            const RuntimeError error = sourceFailed();
            zip_source_close(m_source);
            throw error;
        }
        if (n == 0)
            break;
        try {
            out.write(buffer, n);
        } catch (const RuntimeError&) {
            zip_source_close(m_source);
            throw;
        }
    }
    zip_source_close(m_source);
}
