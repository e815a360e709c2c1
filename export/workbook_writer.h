#pragma once
// Tables saved as Excel workbooks with libxlsxwriter: a bold header with a
// filter, frozen above the rows; in a column with a number format, German
// amount text ("1.234,50") as a number, any other text as text. A sheet may
// have a title line above its header, columns and cells of formulas, a
// totals row below its rows and a bar chart beside them. Every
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
  // A formula in every row in place of the cell (Excel's English names and
  // commas; "{row}" stands for the row's number). The cell's text, a German
  // amount or empty, is its value until the spreadsheet computes it.
  std::string formula = {};
  // The cells are percent points ("+11,5"), written as the fraction (0.115)
  // that a percentage format shows.
  bool percentPoints = false;
};

// A cell of the rows holding a formula; its text is the value shown until
// the spreadsheet computes it.
struct FormulaCell {
  std::size_t row = 0, column = 0;  // of the sheet's rows and columns
  std::string formula;
};

// Bars of some consecutive rows: one column's texts along the axis,
// another's numbers as the bars, the first row at the top; a bar above
// zero warm, one below cool.
struct BarChart {
  std::string title;
  std::size_t firstRow = 0, rowCount = 0;
  std::size_t labelColumn = 0, valueColumn = 0;
};

struct Sheet {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;  // cells past the columns are left out
  // A bold line above the header; empty for none.
  std::string title = {};
  // A bold row below the rows, outside the filter: the first cell's text,
  // and in each other column with a text a formula adding up the rows the
  // filter shows (the text its value until the spreadsheet computes).
  // Empty for none.
  std::vector<std::string> totals = {};
  std::vector<FormulaCell> formulas = {};
  // Beside the table, to the right of its last column.
  std::vector<BarChart> charts = {};
  // The header with a filter and frozen above the rows.
  bool filter = true;
};

// Excel's number of a row of the sheet's rows (the first row below the
// header; 1 is the sheet's top line), of its header, and of its totals row.
std::size_t excelRowOf(const Sheet& sheet, std::size_t row);
std::size_t excelHeaderRow(const Sheet& sheet);
std::size_t excelTotalsRow(const Sheet& sheet);
// "A", "Z", "AA": a column (from 0) as Excel names it.
std::string columnName(std::size_t column);

void writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace exporting
