/*
 * Opens a workbook by looking at its first eight bytes, not its name. "PK" (a zip archive) goes to
 * the XLSX reader. The compound-file signature or a bare first record goes to the XLS reader,
 * together with the goOn callback. Anything else throws. It also turns number cells into text
 * through celltext::number and checks cell indexes against the sheet limits.
 */
#include "exchange/core/Workbook.h"

#include "exchange/cells/CellText.h"
#include "exchange/core/XlsWorkbook.h"
#include "exchange/core/XlsxWorkbook.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

QString WorkbookCell::asText() const
{
    switch (kind) {
    case Kind::Empty: return QString();
    case Kind::Number: return QString::fromStdString(celltext::number(number));
    case Kind::Text: return text;
    }
    // Reached only for a kind outside the enumerators, which gives the empty text.
    return QString();
}

namespace {

// The first record of a binary workbook without a container: the older
// formats (Excel 2 to 4, which the reader names and refuses) and a bare
// workbook stream of the newer ones.
bool isBareBinaryWorkbook(const QByteArray& magic)
{
    if (magic.size() < 4 || magic[0] != 0x09)
        return false;
    const int version = static_cast<unsigned char>(magic[1]);
    // Little-endian 16-bit length: bytes 09 08 10 00 give version 0x08 and length 16, so the check
    // passes.
    const int length = static_cast<unsigned char>(magic[2]) | static_cast<unsigned char>(magic[3]) << 8;
    return (version == 0x00 || version == 0x02 || version == 0x04 || version == 0x08) && length >= 4 && length <= 20;
}

} // namespace

Workbook::~Workbook() = default;

void Workbook::checkCellIndex(int row, int column)
{
    // Valid rows run from 1 to 1048576 and columns from 1 to 16384; row 0 throws.
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw RuntimeError(ErrorKind::Index, QStringLiteral("cell %1/%2 lies outside a sheet").arg(row).arg(column));
}

std::unique_ptr<Workbook> Workbook::open(const QString& path, const std::function<bool()>& goOn)
{
    if (path.isEmpty())
        throw RuntimeError(ErrorKind::FileNotFound, QStringLiteral("no workbook was named"));
    RegularFile::require(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray magic = file.read(8);
    // Only the header is read here; the chosen reader opens the file again by its path.
    file.close();
    if (magic.startsWith("PK"))
        return std::make_unique<XlsxWorkbook>(path);
    if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1") || isBareBinaryWorkbook(magic))
        return std::make_unique<XlsWorkbook>(path, goOn);
    throw RuntimeError(ErrorKind::InputOutput, QStringLiteral("%1 is no .xlsx or .xls workbook").arg(path));
}
