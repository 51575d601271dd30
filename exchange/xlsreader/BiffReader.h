#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace xlsreader {

// One cell of the active sheet that holds a value: a number, or a text
// (strings, and numbers shown as dates, booleans and errors already in
// their final text) by its place in the sheet's texts. Rows and columns
// count from 0.
struct SheetCell {
    double number = 0;
    std::uint32_t text = 0;
    std::uint16_t row = 0;
    std::uint8_t column = 0;
    bool isNumber = false;
};

struct SheetRead {
    enum class Outcome {
        Ok,
        Damaged,  // cause says what is wrong
        Password, // the workbook is encrypted
        NotRead,  // a kind of file this reader does not read; cause says what it is
        NoCells,  // the active sheet is a chart or module
    };
    Outcome outcome = Outcome::Ok;
    std::string cause;
    // In row-major order, each place once.
    std::vector<SheetCell> cells;
    // The texts the cells name, each once, none empty: their places in
    // textBytes (UTF-8).
    struct TextSpan {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<TextSpan> texts;
    std::string textBytes;
    std::uint32_t rows = 0;
    std::uint32_t columns = 0;
};

// Reads the active sheet from the records of a workbook stream of the
// binary format (Excel 5 to 2003; the older formats are named and refused).
// The bytes are hostile: every read is checked against the record it
// belongs to, and anything out of order is a damaged workbook.
SheetRead readActiveSheet(std::span<const std::uint8_t> stream);

// The kind of an older file that starts with the given record: "an Excel 4
// worksheet" and so on; empty when the record is no older beginning.
std::string olderFormat(std::uint16_t type, std::uint16_t sheetType);

} // namespace xlsreader
