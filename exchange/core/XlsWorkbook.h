#pragma once

#include "exchange/core/Workbook.h"
#include "platform/FileLimits.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// A workbook of the older binary format (.xls), read only. The reading runs
// in a child process of our own ("quordvd-xls", beside the program) under
// limits on memory and time, which hands back the cells of the active sheet;
// a crash, a limit or an answer out of form is a failed read. The reader runs
// in a process group of its own, which is ended whole when it is stopped.
class XlsWorkbook : public Workbook {
public:
    // Longer answers are refused, and the reader stopped.
    static constexpr qint64 kMaxAnswerBytes = 2 * FileLimits::kXls;
    static constexpr int kWallTimeMs = 30000;
    // How often goOn is asked while the reader runs.
    static constexpr int kGoOnIntervalMs = 100;

    // goOn, when given, is asked every kGoOnIntervalMs while the reader
    // runs (the window's chance to paint and to cancel); false stops the
    // reader and fails the read.
    explicit XlsWorkbook(const QString& path, const std::function<bool()>& goOn = {});
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    // The reader beside the running executable, unless set: tests and
    // benchmarks, which do not run beside it, point at the built one.
    static QString readerProgram();
    static void setReaderProgram(const QString& path);
    // The wall-time limit of one read; 0 restores the default (tests).
    static void setWallTime(int ms);

    bool isWritable() const override { return false; }
    WorkbookCell cell(int row, int column) override;
    // Both refuse: the format is only read.
    void setText(int row, int column, const QString& text) override;
    void clearStaleRowsFrom(int firstRow, int lastColumn) override;
    void save() override;

private:
    struct Cell {
        quint32 row;
        quint16 column;
        bool text;
        // The number, or the text's index in m_texts.
        union {
            double number;
            quint32 index;
        };
    };

    QString m_path;
    QByteArray m_answer;
    // The texts of the answer, by their place in it (checked UTF-8).
    struct TextSpan {
        quint32 offset;
        quint32 length;
    };
    std::vector<TextSpan> m_texts;
    std::vector<Cell> m_cells; // in row-major order
    // The cells of row r are m_cells[m_rowStart[r - 1]] up to m_cells[m_rowStart[r]]:
    // a cell is looked up among the few of its row.
    std::vector<quint32> m_rowStart;
    quint32 m_rows = 0;
    quint32 m_columns = 0;

    QByteArray runReader(const std::function<bool()>& goOn) const;
    void parse();
};
