#pragma once
// What a workbook cell holds: an amount column's German amount text as a
// number, everything else as text; and the length Excel counts.

#include <cstddef>
#include <optional>
#include <string_view>

namespace exporting {

// "1.234,50", "-11,5", "+1.500,00", "1500", "12,50 €" (UTF-8) as a number;
// nothing for any other text ("inf", "0x10", "1e5", "1.5", "1.23,4").
std::optional<double> germanAmount(std::string_view text);

// The characters (code points) of UTF-8 text, as Excel limits a cell.
std::size_t characterCount(std::string_view utf8);

}  // namespace exporting
