#pragma once

#include "exchange/core/XlsxSheetChanges.h"
#include "exchange/core/XlsxXmlCopier.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

// The sheet part with a save's changes merged in, through the XML reader: it
// serves every well-formed sheet and refuses a damaged one (a RuntimeError
// naming where). Every other token is copied with its prefix and attributes.
//
// The merge walks the sheet once: the elements before the rows, then each
// row, putting new rows and cells in where the written ones fall between
// the old. A written cell replaces its old one; in the stale rows below the
// written block, text cells are emptied; every other cell is kept. What is
// left of a shared formula whose first cell is written over stays shared:
// one group for each rectangle of it, its first cell at the corner; a cell
// of the group outside the group's range gets the formula as its own.
class XlsxSheetMerge {
public:
    struct Result {
        QByteArray sheet;
        // The written cells that held a formula, by key (XlsxCellAddress), in order.
        std::vector<quint64> formulasReplaced;
    };

    // where names the sheet part in errors.
    static Result run(const QByteArray& sheet, const XlsxSheetChanges& changes, const QString& where);

private:
    XlsxSheetMerge(const QByteArray& sheet, const XlsxSheetChanges& changes, const QString& where);

    Result merge();
    void dimension();
    void sheetData();
    void children(QStringView name, void (XlsxSheetMerge::*step)());
    void mergedRow();
    void rowsBefore(int row);
    void cell();
    void cellsBefore(int row, int column, const QString& rowStyle);
    void newCell(int row, int column, const QString& text, const QString& style);
    void writtenCell(const QString& style);
    // Copies the cell; a text cell is taken back and left empty when
    // emptyText. Returns whether it was emptied.
    bool keptCell(const QString& type, const QString& style, bool emptyText);
    // The rest of a cell, copied or passed over; true when it holds a formula.
    bool cellContent(bool copy);
    void formula(bool copy);
    QString styleFor(const QString& rowStyle, int column) const;
    void styleColumns(int first, int last, const QString& style);
    int unstyledFrom(int column);

    // What is left of a shared formula whose first cell was written over:
    // its text and the cell it was written for, the last cell of its range
    // (the first cell itself when the range could not be read), and the
    // groups it is split into. Each such group is a rectangle of the range
    // from its own first cell, which holds the moved text, down to the
    // range's last row; their columns never overlap, so they are kept by
    // their first column. The first group made keeps the old index.
    struct LeftGroup {
        int lastColumn;
        QString index;
    };
    struct OrphanedFormula {
        QString text;
        int row, column;
        int lastRow, lastColumn;
        std::map<int, LeftGroup> groups;
    };
    QString newGroupIndex();
    void checkGrowth() const;

    XlsxXmlCopier m_x;
    const XlsxSheetChanges& m_changes;
    XlsxSheetChanges::Cells::const_iterator m_next; // the next written cell
    Result m_result;
    QString m_prefix; // of the sheet's own elements ("x:" where the sheet uses one)
    // The format of each column (from 1) for new cells: that of the first
    // <col> element over it. A hostile sheet repeats and overlaps them by
    // the million, so each column is set once: m_unstyled leads from a
    // column to the next one still without a format (kMaxColumns + 1 for none).
    std::vector<QString> m_columnStyles;
    std::vector<int> m_unstyled;
    int m_columnRanges = 0; // <col> elements so far
    std::map<QString, OrphanedFormula> m_orphans; // by group index, kept to the end
    const QByteArray& m_sheet;
    qint64 m_nextGroupIndex = -1; // found when first needed

    int m_row = 0;
    int m_column = 0;
    QString m_rowStyle;
    // The row that would continue the stale block, 0 once it has ended.
    int m_staleCandidate = 0;
    bool m_staleRow = false;
};
