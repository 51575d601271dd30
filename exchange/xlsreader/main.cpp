// The .xls reader process: reads the active sheet of one workbook and writes
// its cells on standard output (see XlsAnswer.h). It reads hostile bytes, so
// it runs here, under limits, and never inside the program: whatever goes
// wrong ends this process, not the program.

#include "exchange/xlsreader/CompoundFile.h"
#include "exchange/xlsreader/BiffReader.h"
#include "exchange/xlsreader/XlsAnswer.h"
#include "platform/FileLimits.h"
#include "platform/Sanitizers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace xlsanswer;

constexpr rlim_t kCpuSeconds = 20;
constexpr rlim_t kAddressSpaceBytes = 2048ull * 1024 * 1024;

void limit(int resource, rlim_t value)
{
    const rlimit l{value, value};
    setrlimit(resource, &l);
}

void limitResources()
{
    limit(RLIMIT_CPU, kCpuSeconds);
    limit(RLIMIT_CORE, 0);
#if !QUORDVD_ADDRESS_SANITIZER
    // The address sanitizer reserves terabytes of shadow memory up front.
    limit(RLIMIT_AS, kAddressSpaceBytes);
#endif
}

// The file, mapped and read in at once: the reader looks at most of it, and
// taking it page by page costs a fault each.
class MappedFile {
public:
    explicit MappedFile(const char* path)
    {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 && st.st_size <= FileLimits::kXls) {
            m_size = static_cast<std::size_t>(st.st_size);
            if (m_size == 0) {
                m_ok = true;
            } else {
                void* p = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
                if (p != MAP_FAILED) {
                    m_data = static_cast<const std::uint8_t*>(p);
                    m_ok = true;
                }
            }
        }
        ::close(fd);
    }
    ~MappedFile()
    {
        if (m_data)
            ::munmap(const_cast<std::uint8_t*>(m_data), m_size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool ok() const { return m_ok; }
    std::span<const std::uint8_t> bytes() const { return {m_data, m_data ? m_size : 0}; }

private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_ok = false;
};

// The answer, gathered in a buffer of our own and written in large pieces.
class Output {
public:
    ~Output() { flush(); }

    void put8(std::uint8_t v)
    {
        room(1);
        m_buffer[m_used++] = v;
    }
    void put32(std::uint32_t v)
    {
        room(4);
        for (int i = 0; i < 4; ++i)
            m_buffer[m_used++] = static_cast<unsigned char>(v >> (8 * i));
    }
    void bytes(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        while (n > 0) {
            room(1);
            const std::size_t here = std::min(n, sizeof m_buffer - m_used);
            std::memcpy(m_buffer + m_used, p, here);
            m_used += here;
            p += here;
            n -= here;
        }
    }
    // False when a write failed.
    bool flush()
    {
        std::size_t at = 0;
        while (at < m_used && m_ok) {
            const ssize_t n = ::write(STDOUT_FILENO, m_buffer + at, m_used - at);
            if (n < 0 && errno == EINTR)
                continue;
            m_ok = n > 0;
            at += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        m_used = 0;
        return m_ok;
    }

private:
    void room(std::size_t n)
    {
        if (sizeof m_buffer - m_used < n)
            flush();
    }

    unsigned char m_buffer[1 << 16];
    std::size_t m_used = 0;
    bool m_ok = true;
};

void putCell(Output& out, const xlsreader::SheetCell& cell)
{
    out.put8(cell.isNumber ? kNumber : kText);
    out.put32(cell.row + 1u);
    out.put32(cell.column + 1u);
    if (cell.isNumber) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &cell.number, sizeof bits);
        out.put32(static_cast<std::uint32_t>(bits));
        out.put32(static_cast<std::uint32_t>(bits >> 32));
    } else {
        out.put32(cell.text);
    }
}

int fail(int code, const std::string& cause)
{
    std::fwrite(kCauseMagic, 1, sizeof kCauseMagic, stdout);
    std::fwrite(cause.data(), 1, std::min<std::size_t>(cause.size(), kMaxCauseBytes), stdout);
    std::fflush(stdout);
    return code;
}

int run(const char* path)
{
    const MappedFile file(path);
    if (!file.ok())
        return kExitUnreadable;
    const std::span<const std::uint8_t> bytes = file.bytes();

    static constexpr std::uint8_t kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    xlsreader::SheetRead sheet;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kCompound, 8) == 0) {
        std::vector<std::uint8_t> storage;
        const auto stream = xlsreader::workbookStream(bytes, storage);
        if (!stream)
            return fail(kExitDamaged, "its container holds no workbook that can be followed");
        sheet = xlsreader::readActiveSheet(*stream);
    } else {
        // The older formats, and a bare workbook stream, stand without a container.
        sheet = xlsreader::readActiveSheet(bytes);
    }

    using Outcome = xlsreader::SheetRead::Outcome;
    switch (sheet.outcome) {
    case Outcome::Ok: break;
    case Outcome::Damaged: return fail(kExitDamaged, sheet.cause);
    case Outcome::Password: return kExitPassword;
    case Outcome::NotRead: return fail(kExitNotRead, sheet.cause);
    case Outcome::NoCells: return kExitNoCells;
    }

    // A pipe that holds the whole of a usual answer: the program takes it
    // in a few reads rather than one per 64 KB, each waiting its turn on a
    // busy machine. Where the system refuses, the pipe stays as it is.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    static Output out;
    out.bytes(kMagic, sizeof kMagic);
    out.put32(kVersion);
    out.put32(sheet.rows);
    out.put32(sheet.columns);
    out.put32(static_cast<std::uint32_t>(sheet.texts.size()));
    for (const auto& text : sheet.texts) {
        out.put32(text.length);
        out.bytes(sheet.textBytes.data() + text.offset, text.length);
    }
    for (const xlsreader::SheetCell& cell : sheet.cells)
        putCell(out, cell);
    out.put8(kEnd);
    if (!out.flush())
        return kExitOutput;
    return kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    limitResources();
    if (argc != 2)
        return kExitUsage;
    return run(argv[1]);
}
