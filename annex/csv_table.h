#pragma once
// An annex saved as CSV by a spreadsheet: ";", "," or tab between cells
// (whichever the header line uses most), quoted cells as the format has
// them (libcsv reads them, strictly), UTF-8 with or without BOM or Windows-1252.

#include <optional>
#include <string>
#include <string_view>

#include "annex/grid_table.h"
#include "catalog/base/errors.h"

namespace annex {

// The file's cells in Windows-1252, read strictly: a quote left open, a
// quote inside an unquoted cell, a control character other than tab and
// line ends in a cell, and rows or files beyond any annex's size are a
// fault, with the file (as shown) and the line. The rows end before the
// first fault.
struct CsvGrid {
  Grid rows;
  std::optional<catalog::Error> fault;
};
CsvGrid readCsvGrid(const std::string& data, std::string_view file);

}  // namespace annex
