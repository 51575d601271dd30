#pragma once

#include "exchange/core/Workbook.h"

#include <QString>
#include <map>

// What a save writes into a sheet: the written cells, and where a block of
// stale rows (Workbook::clearStaleRowsFrom) may begin.
class XlsxSheetChanges {
public:
    // Written texts by cell key (XlsxCellAddress): by row, then column.
    using Cells = std::map<quint64, QString>;

    void setText(int row, int column, const QString& text);
    void clearStaleRowsFrom(int firstRow, int lastColumn);

    bool isEmpty() const { return m_written.empty() && m_staleColumns == 0; }
    const Cells& written() const { return m_written; }
    int writtenMinColumn() const { return m_writtenMinColumn; }
    int writtenMaxColumn() const { return m_writtenMaxColumn; }
    // 0 when no stale rows are looked for.
    int staleFrom() const { return m_staleColumns > 0 ? m_staleFrom : 0; }
    int staleColumns() const { return m_staleColumns; }

private:
    Cells m_written;
    int m_writtenMinColumn = Workbook::kMaxColumns;
    int m_writtenMaxColumn = 0;
    int m_staleFrom = 0;
    int m_staleColumns = 0;
};
