#pragma once
// Tables saved as Excel workbooks with libxlsxwriter: a bold header with a
// filter, frozen above the rows; in a column with a number format, German
// amount text ("1.234,50") as a number, any other text as text. Every
// sheet is checked against Excel's limits before a file is touched, and
// the workbook replaces the file only when complete (workbook_target.h).
// Text is UTF-8. Errors are catalog::Error with the German reason alone.

#include <cstddef>
#include <string>
#include <vector>

namespace exporting {

// Excel's sheet: rows including the header, columns, characters of a cell.
inline constexpr std::size_t kMaxSheetRows = 1'048'576;
inline constexpr std::size_t kMaxSheetColumns = 16'384;
inline constexpr std::size_t kMaxCellCharacters = 32'767;

struct Column {
  std::string header;
  std::string numberFormat;  // empty for text, else Excel's code ("#,##0.00")
};

struct Sheet {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;  // cells past the columns are left out
};

void writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace exporting
