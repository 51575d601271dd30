#pragma once

#include <QString>
#include <vector>

class ZipArchive;

// The parts of an Office Open XML package that a workbook reads and changes,
// found through the package's relationships: the workbook, its active sheet
// (the workbook view's active tab), the shared strings and the calculation
// chain. A package without a workbook or a sheet, or with a target that
// leaves it, is damaged; an active sheet that is no worksheet holds no cells.
class XlsxPackage {
public:
    // path names the file in errors.
    XlsxPackage(const ZipArchive& zip, const QString& path);

    const QString& workbookPart() const { return m_workbookPart; }
    const QString& sheetPart() const { return m_sheetPart; }
    // Empty when the package has none.
    const QString& sharedStringsPart() const { return m_sharedStringsPart; }
    const QString& stylesPart() const { return m_stylesPart; }
    // Whether the workbook counts its dates from 1904 rather than 1900.
    bool date1904() const { return m_date1904; }

    // Takes the given cells of the active sheet (keys of XlsxCellAddress,
    // in order), which no longer hold formulas, out of the calculation
    // chain; a chain left empty goes out of the package whole, with its
    // relationship and its content type.
    void pruneCalcChain(ZipArchive& zip, const std::vector<quint64>& cells) const;

private:
    QString m_workbookPart;
    QString m_workbookRelsPart;
    QString m_sheetPart;
    QString m_sharedStringsPart;
    QString m_calcChainPart;
    QString m_stylesPart;
    bool m_date1904 = false;
    QString m_sheetId; // of the active sheet, as the calculation chain names it
};
