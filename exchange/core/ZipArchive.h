#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <list>
#include <optional>
#include <set>
#include <vector>

class RuntimeError;
class WholeFileWriter;
struct zip;
struct zip_source;
struct zip_stat;

// A zip container opened for reading, or for updating in place. Updates are
// collected and written by commit(): the new container is made in memory,
// checked, and only then replaces the file whole, so a failed commit leaves
// the file as it was.
// A file larger than a whole workbook may be (FileLimits::kXlsx) is refused
// by its size before it is read. A container is opened as other programs
// open it: what does not matter to its contents (the times of a part in its
// header and in the directory) may differ; a part whose header and directory
// entry disagree on its name, method, sizes or checksum, or whose data runs
// past the end, is damage. Every failure is a RuntimeError.
class ZipArchive {
public:
    enum class Mode { Read, Update };
    // A workbook holds some dozens of parts, a very large one some thousands.
    static constexpr qint64 kMaxParts = 10000;

    ZipArchive(const QString& path, Mode mode);
    // Drops uncommitted updates.
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Entry names are compared ignoring case, as the package format asks.
    bool contains(const QString& name) const;
    // The inflated entry; an entry that holds, or inflates to, more than
    // limit bytes, or more than it declares, is an error before or while it
    // is inflated.
    QByteArray read(const QString& name, qint64 limit) const;

    void replace(const QString& name, const QByteArray& data);
    void remove(const QString& name);
    // Makes the new container, checks it and then replaces the file. The
    // check reads the new container as an opening would, finds every part
    // that was not changed as it was and every replaced one as it was
    // given, and then hands it to check, read-only, for the caller's own
    // reading; whatever fails leaves the file as it was.
    void commit(const std::function<void(const ZipArchive&)>& check = {});

private:
    // The container that commit() made, read from memory.
    ZipArchive(const QString& path, zip* written);
    // Closes the archive and drops its updates.
    void discard();
    void refuseDamage(const std::function<QByteArray(quint64, qint64)>& readAt, quint64 size);
    // A part that a commit keeps as it was.
    struct KeptPart {
        QByteArray name;
        quint32 crc;
        quint64 size, comp_size;
        qint32 method;
    };
    void checkWritten(const std::vector<KeptPart>& unchanged, const std::function<void(const ZipArchive&)>& check);
    std::optional<QByteArray> readWhole(quint64 index, const zip_stat& st) const;
    void openInMemory(int& code);
    std::optional<QString> repeatedPart() const;
    void writeSourceTo(WholeFileWriter& out);
    qint64 indexOf(const QString& name) const;
    RuntimeError tooLarge(const QString& name, qint64 limit) const;
    [[noreturn]] void fail(const QString& what) const;

    QString m_path;
    zip* m_zip = nullptr;
    // Update: the file's bytes in memory, which receive the new archive.
    zip_source* m_source = nullptr;
    // Replaced data must live until commit().
    std::list<QByteArray> m_kept;
    // What commit() checks: the parts replaced (by their stored names, with
    // their new data) and removed.
    std::list<std::pair<QByteArray, const QByteArray*>> m_replaced;
    std::set<QByteArray> m_removed;
};
