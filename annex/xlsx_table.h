#pragma once
// An annex as an .xlsx workbook: the zip opened with minizip, the sheets'
// XML read with QXmlStreamReader, each sheet as rows of cells (shared and
// inline strings, numbers; an amount's number in German notation) with the
// cells that its styles shade. Bounded: a workbook beyond the limits below
// (or its zip's, see zip_archive.h) is refused, naming the file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "annex/grid_table.h"

namespace annex {

// A sheet's rows and columns (the last column is XFD) as Excel has them;
// the cells held for a row (up to its last one used) and for a sheet, and
// the shared texts, as far as an annex could ever need them.
inline constexpr std::size_t kMaxRows = 1'048'576;
inline constexpr std::size_t kMaxColumns = 16'384;
inline constexpr std::size_t kMaxCellsPerRow = 1'000;
inline constexpr std::size_t kMaxCellsPerSheet = 2'000'000;
inline constexpr std::size_t kMaxSharedStrings = 1'000'000;

std::vector<Sheet> readXlsxSheets(const std::string& data, std::string_view file);

}  // namespace annex
