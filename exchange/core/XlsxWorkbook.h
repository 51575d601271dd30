#pragma once

#include "exchange/core/Workbook.h"
#include "exchange/core/XlsxSheetChanges.h"
#include "exchange/core/XlsxSheetReader.h"

#include <QString>
#include <memory>
#include <optional>

class XlsxPackage;
class ZipArchive;

// An Office Open XML workbook (.xlsx). Reading follows the package's
// relationships to the active sheet and its shared strings; saving rewrites
// only that sheet's part, merging the written cells into it as inline
// strings, takes the cells whose formulas it wrote over out of the
// calculation chain, and keeps every other part of the file as it is. The
// new file is read again before it replaces the old one.
//
// The reader bounds what it inflates and parses: a part beyond the limits,
// malformed XML, a document type declaration, an element crowded with
// attributes or a cell reference beyond the sheet limits marks the file as
// damaged.
class XlsxWorkbook : public Workbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook() override;

    bool isWritable() const override { return true; }
    WorkbookCell cell(int row, int column) override;
    void setText(int row, int column, const QString& text) override;
    void clearStaleRowsFrom(int firstRow, int lastColumn) override;
    void save() override;

private:
    void openPackage();
    void loadCells();

    QString m_path;
    std::unique_ptr<ZipArchive> m_zip;
    std::unique_ptr<XlsxPackage> m_package;
    std::optional<XlsxSheetReader::Cells> m_cells;
    XlsxSheetChanges m_changes;
};
