// The .xls reader process: reads the active sheet of one workbook and writes
// its cells on standard output (see XlsAnswer.h). It reads hostile bytes, so
// it runs here, under limits, and never inside the program: whatever goes
// wrong ends this process, not the program.

#include "exchange/xlsreader/ActiveSheet.h"
#include "exchange/xlsreader/BiffReader.h"
#include "exchange/xlsreader/XlsAnswer.h"
#include "platform/FileLimits.h"
#include "platform/Sanitizers.h"

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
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

bool readFile(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > FileLimits::kXls)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

void put8(std::uint8_t v) { std::fputc(v, stdout); }

void put32(std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, stdout);
}

void putCell(const xlsreader::SheetCell& cell)
{
    put8(cell.isNumber ? kNumber : kText);
    put32(cell.row + 1);
    put32(cell.column + 1);
    if (cell.isNumber) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &cell.number, sizeof bits);
        put32(static_cast<std::uint32_t>(bits));
        put32(static_cast<std::uint32_t>(bits >> 32));
    } else {
        put32(static_cast<std::uint32_t>(cell.text.size()));
        std::fwrite(cell.text.data(), 1, cell.text.size(), stdout);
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
    std::vector<std::uint8_t> bytes;
    if (!readFile(path, bytes))
        return kExitUnreadable;

    static constexpr std::uint8_t kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    xlsreader::SheetRead sheet;
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kCompound, 8) == 0) {
        const auto stream = xlsreader::workbookStream(bytes);
        bytes = {};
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

    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::fwrite(kMagic, 1, sizeof kMagic, stdout);
    put32(kVersion);
    put32(sheet.rows);
    put32(sheet.columns);
    for (const xlsreader::SheetCell& cell : sheet.cells)
        putCell(cell);
    put8(kEnd);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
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
