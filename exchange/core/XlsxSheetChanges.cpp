/*
 * Collects a save's changes: each written text by cell key, the span of written columns, and where
 * stale rows begin.
 */
#include "exchange/core/XlsxSheetChanges.h"

#include "exchange/core/XlsxCellAddress.h"

#include <algorithm>

void XlsxSheetChanges::setText(int row, int column, const QString& text)
{
    m_written[XlsxCellAddress::key(row, column)] = text;
    // The first call sets both bounds, since they start inverted.
    m_writtenMinColumn = std::min(m_writtenMinColumn, column);
    m_writtenMaxColumn = std::max(m_writtenMaxColumn, column);
}

void XlsxSheetChanges::clearStaleRowsFrom(int firstRow, int lastColumn)
{
    m_staleFrom = firstRow;
    m_staleColumns = lastColumn;
}
