#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace xlsreader {

// The index of the tab that is active once the workbook has been opened, as
// the workbook's first window record gives it; 0 when the file holds none or
// its container cannot be followed. The bytes are the whole .xls file and
// are treated as hostile: every offset and chain is checked and bounded.
unsigned activeSheetIndex(std::span<const std::uint8_t> file);

// The workbook stream ("Workbook", else the older "Book") of a compound
// file; nullopt when the container cannot be followed or holds neither. It
// is a view of the file, or of storage where its sectors lie apart.
std::optional<std::span<const std::uint8_t>> workbookStream(std::span<const std::uint8_t> file,
                                                            std::vector<std::uint8_t>& storage);

} // namespace xlsreader
