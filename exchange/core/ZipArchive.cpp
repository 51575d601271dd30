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

quint64 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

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
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CHECKCONS | ZIP_RDONLY, &code);
    } else {
        openInMemory(code);
    }
    if (!m_zip) {
        if (code == ZIP_ER_EXISTS)
            throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: the workbook holds %2 twice")
                                                           .arg(path, repeatedPart()));
        if (code == ZIP_ER_MEMORY)
            throw RuntimeError::outOfMemory(path);
        const ErrorKind kind = code == ZIP_ER_NOENT ? ErrorKind::FileNotFound : ErrorKind::InputOutput;
        throw RuntimeError(kind, QStringLiteral("%1: %2").arg(path, zipErrorText(code)));
    }
}

// libzip refuses a container with two entries of one name without naming
// it; opened again without that check, the first name seen twice is found.
QString ZipArchive::repeatedPart() const
{
    zip_t* lax = zip_open(QFile::encodeName(m_path).constData(), ZIP_RDONLY, nullptr);
    QString repeated;
    if (lax) {
        QSet<QByteArray> seen;
        const zip_int64_t count = zip_get_num_entries(lax, 0);
        for (zip_int64_t i = 0; i < count && repeated.isEmpty(); ++i) {
            const char* name = zip_get_name(lax, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (!name)
                continue;
            if (seen.contains(name))
                repeated = QStringLiteral("the part ") + RuntimeError::quoted(QString::fromUtf8(name));
            seen.insert(name);
        }
        zip_discard(lax);
    }
    return repeated.isEmpty() ? QStringLiteral("a part") : repeated;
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
        m_zip = zip_open_from_source(m_source, ZIP_CHECKCONS, &error);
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

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
    if (m_source)
        zip_source_free(m_source);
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
}

void ZipArchive::remove(const QString& name)
{
    const qint64 index = indexOf(name);
    if (index >= 0 && zip_delete(m_zip, static_cast<zip_uint64_t>(index)) != 0)
        fail(name);
}

void ZipArchive::commit()
{
    if (!m_source)
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1: opened for reading only").arg(m_path));
    if (zip_close(m_zip) != 0)
        fail(QStringLiteral("cannot save"));
    m_zip = nullptr;
    m_kept.clear();
    WholeFileWriter out(m_path);
    writeSourceTo(out);
    zip_source_free(m_source);
    m_source = nullptr;
    out.commit();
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
