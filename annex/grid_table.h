#pragma once
// An annex that comes as rows of cells (a CSV file, a workbook's sheet):
// the header row is the first whose cells name the annex's columns, so the
// columns are found by their words wherever they stand; rows that number
// the columns, repeat the header or are page footers are dropped. A
// workbook also tells which cells are shaded.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annex/table.h"

namespace annex {

using Grid = std::vector<std::vector<std::string>>;  // Windows-1252 cells
// Row and column, from 0, of each cell with a background fill.
using ShadedCells = std::set<std::pair<std::size_t, std::size_t>>;

struct Sheet {
  Grid cells;
  ShadedCells shaded;
};

// Nothing when no row names at least two columns.
std::optional<Table> tableOfGrid(const Grid& rows, const ShadedCells& shaded = {});

}  // namespace annex
