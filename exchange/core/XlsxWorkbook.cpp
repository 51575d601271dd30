/*
 * Reads and saves one sheet of an xlsx file. The constructor opens the archive and its package at
 * once, cell values are parsed on the first read and kept, and setText and clearStaleRowsFrom only
 * record changes. save merges those changes into the sheet part of an updated archive and commits
 * it, then drops archive, package and cells so the next read reopens the saved file.
 */
#include "exchange/core/XlsxWorkbook.h"

#include "exchange/core/XlsxCellAddress.h"
#include "exchange/core/XlsxPackage.h"
#include "exchange/core/XlsxSheetMerge.h"
#include "exchange/core/ZipArchive.h"
#include "platform/FileLimits.h"
#include "platform/RuntimeError.h"

XlsxWorkbook::XlsxWorkbook(const QString& path) : m_path(path) { openPackage(); }

XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::openPackage()
{
    m_zip = std::make_unique<ZipArchive>(m_path, ZipArchive::Mode::Read);
    // Cells parsed from an earlier package describe the old contents, so they go with it.
    m_cells.reset();
    m_package = std::make_unique<XlsxPackage>(*m_zip, m_path);
}

void XlsxWorkbook::loadCells()
{
    const QString& sheetPart = m_package->sheetPart();
    const QByteArray data = m_zip->read(sheetPart, FileLimits::kWorkbookPart);
    const QString& sharedPart = m_package->sharedStringsPart();
    // A package without a shared strings part gives an empty list; likewise a missing styles part
    // leaves styleIsDate empty.
    const QStringList shared = sharedPart.isEmpty()
                                   ? QStringList()
                                   : XlsxSheetReader::readSharedStrings(m_zip->read(sharedPart, FileLimits::kWorkbookPart),
                                                                        sharedPart);
    XlsxSheetReader::Dates dates;
    dates.date1904 = m_package->date1904();
    if (const QString& styles = m_package->stylesPart(); !styles.isEmpty())
        dates.styleIsDate = XlsxSheetReader::readDateStyles(m_zip->read(styles, FileLimits::kWorkbookPart), styles);
    m_cells = XlsxSheetReader::readCells(data, shared, sheetPart, dates);
}

WorkbookCell XlsxWorkbook::cell(int row, int column)
{
    checkCellIndex(row, column);
    // After a save the archive is closed; the next read reopens it and parses the saved sheet
    // again.
    if (!m_zip)
        openPackage();
    if (!m_cells)
        loadCells();
    // A cell with no value has no entry and comes back as a default WorkbookCell.
    return m_cells->value(XlsxCellAddress::key(row, column));
}

void XlsxWorkbook::setText(int row, int column, const QString& text)
{
    checkCellIndex(row, column);
    m_changes.setText(row, column, text);
}

void XlsxWorkbook::clearStaleRowsFrom(int firstRow, int lastColumn)
{
    checkCellIndex(firstRow, lastColumn);
    m_changes.clearStaleRowsFrom(firstRow, lastColumn);
}

void XlsxWorkbook::save()
{
    // Without recorded changes the file is left untouched, not even reopened.
    if (m_changes.isEmpty())
        return;
    if (!m_zip)
        openPackage();
    ZipArchive zip(m_path, ZipArchive::Mode::Update);
    const QByteArray sheet = zip.read(m_package->sheetPart(), FileLimits::kWorkbookPart);
    const XlsxSheetMerge::Result merged = XlsxSheetMerge::run(sheet, m_changes, m_package->sheetPart());
    // A sheet that this reader would refuse is never written.
    if (merged.sheet.size() > FileLimits::kWorkbookPart)
        throw RuntimeError(ErrorKind::Capacity, QStringLiteral("%1: the sheet grows too large").arg(m_path));
    zip.replace(m_package->sheetPart(), merged.sheet);
    if (!merged.formulasReplaced.empty())
        m_package->pruneCalcChain(zip, merged.formulasReplaced);
    // The program must find its way through the new package as it does
    // through any it opens, before that package replaces the file.
    zip.commit([&](const ZipArchive& written) { XlsxPackage(written, m_path); });
    // Cleared only once commit returns: if the merge, the size check or commit throws, the
    // recorded changes stay for another save.
    m_changes = XlsxSheetChanges();
    // The saved file is opened again when it is next read: the save is done,
    // whatever that opening may find later.
    m_zip.reset();
    m_package.reset();
    m_cells.reset();
}
