#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace xlsreader {

// The workbook stream ("Workbook", else the older "Book") of a compound
// file; nullopt when the container cannot be followed or holds neither. It
// is a view of the file, or of storage where its sectors lie apart. The
// bytes are the whole .xls file and are treated as hostile: every offset and
// chain is checked and bounded.
std::optional<std::span<const std::uint8_t>> workbookStream(std::span<const std::uint8_t> file,
                                                            std::vector<std::uint8_t>& storage);

} // namespace xlsreader
