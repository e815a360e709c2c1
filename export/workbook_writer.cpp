/*
 * Writes sheets into an .xlsx workbook with libxlsxwriter. writeWorkbook checks every sheet
 * against Excel's limits before any file is opened. It then writes the workbook into a
 * WorkbookTarget's temporary file and commits only after workbook_close succeeds, so an exception
 * leaves the target as it was. On each sheet an optional title takes row 1 and the bold header the
 * next row. Data rows follow the header, and a totals row, if any, follows the last data row.
 * excelHeaderRow, excelRowOf and excelTotalsRow hold this layout for the checks, formulas, filter
 * and charts.
 */
#include "export/workbook_writer.h"

#include <algorithm>
#include <memory>
#include <xlsxwriter.h>

#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"
#include "catalog/base/german_numbers.h"
#include "export/cell_values.h"
#include "export/workbook_target.h"

namespace exporting {
namespace {

std::string thousands(std::size_t number) { return catalog::withThousandPoints(std::to_string(number)); }

// Message prefix naming the sheet; the UTF-8 name is converted with cp1252::fromUtf8 so the whole
// message is Windows-1252 like its German literals.
std::string sheetSays(const Sheet& sheet) { return "Blatt \x84" + catalog::cp1252::fromUtf8(sheet.name) + "\x93: "; }

void checkCell(const Sheet& sheet, const std::string& cell, std::size_t row, std::size_t column) {
  // Counted in code points, the unit of kMaxCellCharacters, not in bytes.
  const std::size_t characters = characterCount(cell);
  if (characters > kMaxCellCharacters)
    throw catalog::Error(sheetSays(sheet) + "Zelle " + columnName(column) + std::to_string(row + 1) + " hat " +
                         thousands(characters) + " Zeichen, eine Excel-Zelle fasst h\xF6" "chstens " +
                         thousands(kMaxCellCharacters));
}

// Excel's limits, checked before anything is written: nothing of a sheet
// is dropped or cut.
void checkLimits(const Sheet& sheet) {
  if (sheet.columns.size() > kMaxSheetColumns)
    throw catalog::Error(sheetSays(sheet) + thousands(sheet.columns.size()) + " Spalten, eine Excel-Tabelle fasst h\xF6" "chstens " +
                         thousands(kMaxSheetColumns));
  // The lines besides the rows: the header, the title and the totals.
  const std::size_t others = excelRowOf(sheet, 0) - 1 + (sheet.totals.empty() ? 0 : 1);
  if (sheet.rows.size() + others > kMaxSheetRows)
    throw catalog::Error(sheetSays(sheet) + thousands(sheet.rows.size()) + " Zeilen, eine Excel-Tabelle fasst unter der Kopfzeile h\xF6" "chstens " +
                         thousands(kMaxSheetRows - others));
  // Rows are passed zero-based; the message shows row + 1, so the title is cell A1.
  checkCell(sheet, sheet.title, 0, 0);
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) checkCell(sheet, sheet.columns[c].header, excelHeaderRow(sheet) - 1, c);
  // Only cells that have a column are checked, the same ones writeSheet writes.
  for (std::size_t r = 0; r < sheet.rows.size(); ++r)
    for (std::size_t c = 0; c < sheet.rows[r].size() && c < sheet.columns.size(); ++c)
      checkCell(sheet, sheet.rows[r][c], excelRowOf(sheet, r) - 1, c);
  for (std::size_t c = 0; c < sheet.totals.size() && c < sheet.columns.size(); ++c)
    checkCell(sheet, sheet.totals[c], excelTotalsRow(sheet) - 1, c);
}

std::string reasonOf(lxw_error error) {
  // Turns libxlsxwriter's error codes into German reasons; a code not named here is reported by
  // its number.
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return catalog::outOfMemoryText();
    case LXW_ERROR_CREATING_XLSX_FILE: return "Die Datei kann nicht angelegt werden";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return "Keine tempor\xE4re Datei (Ordner f\xFCr tempor\xE4re Dateien voll oder gesperrt?)";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return "Die Arbeitsmappe kann nicht gepackt werden (Speicherplatz voll?)";
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: return "Blattname l\xE4nger als 31 Zeichen";
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER: return "Blattname mit einem der Zeichen [ ] : * ? / \\";
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE: return "Blattname mit Apostroph am Anfang oder Ende";
    case LXW_ERROR_SHEETNAME_ALREADY_USED: return "Blattname doppelt";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return "Eine Zelle ist l\xE4nger als " + thousands(kMaxCellCharacters) + " Zeichen";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: return "Zeile oder Spalte au\xDF" "erhalb der Excel-Tabelle";
    default: return "Fehler " + std::to_string(static_cast<int>(error)) + " der Bibliothek libxlsxwriter";
  }
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw catalog::Error(reasonOf(error));
}

template <typename T>
T* check(T* made) {
  // A null result from libxlsxwriter's constructors is taken as lack of memory.
  if (!made) throw catalog::Error(catalog::outOfMemoryText());
  return made;
}

// Frees the workbook if writing throws before workbook_close takes it over.
struct FreeWorkbook {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, FreeWorkbook>;

// Roughly the width of the column's longest cell, in characters of the default font.
double widthOf(const Sheet& sheet, std::size_t column) {
  // Example: header "Betrag" (6) and a longest cell of 12 characters give a width of 14; nothing
  // goes below 8 or above 60.
  std::size_t widest = std::max<std::size_t>(6, characterCount(sheet.columns[column].header));
  for (const std::vector<std::string>& row : sheet.rows)
    if (column < row.size()) widest = std::max(widest, characterCount(row[column]));
  return static_cast<double>(std::min<std::size_t>(widest + 2, 60));
}

// The cell's number: a German amount, a percentage's as its fraction.
std::optional<double> numberIn(const Column& column, const std::string& cell) {
  const std::optional<double> amount = germanAmount(cell);
  // Example: in a percentPoints column "12,5" becomes 0.125, for a percent number format.
  if (amount && column.percentPoints) return *amount / 100;
  return amount;
}

std::string withRow(const std::string& formula, std::size_t excelRow) {
  std::string written = formula;
  const std::string number = std::to_string(excelRow);
  // Every "{row}" becomes the Excel row number, and the search resumes past the inserted number:
  // "=B{row}*C{row}" at row 5 gives "=B5*C5".
  for (std::size_t at = written.find("{row}"); at != std::string::npos; at = written.find("{row}", at + number.size()))
    written.replace(at, 5, number);
  return written;
}

// A formula with the cell's text as its value until the spreadsheet computes.
void writeFormula(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const std::string& formula,
                  const std::optional<double>& value, const std::string& text, lxw_format* format) {
  // The cached result is a number when the text reads as an amount, otherwise the text itself.
  check(value ? worksheet_write_formula_num(sheet, row, column, formula.c_str(), format, *value)
              : worksheet_write_formula_str(sheet, row, column, formula.c_str(), format, text.c_str()));
}

lxw_format* numberFormat(lxw_workbook* workbook, const std::string& code, bool bold) {
  lxw_format* format = check(workbook_add_format(workbook));
  // Each call adds a new format to the workbook; an empty code leaves the number format alone.
  if (!code.empty()) format_set_num_format(format, code.c_str());
  if (bold) format_set_bold(format);
  return format;
}

void addChart(lxw_workbook* workbook, lxw_worksheet* sheet, const Sheet& input, const BarChart& bars) {
  // A chart of no rows is skipped, as its range would end before it starts.
  if (bars.rowCount == 0) return;
  lxw_chart* chart = check(workbook_add_chart(workbook, LXW_CHART_BAR));
  lxw_chart_series* series = check(chart_add_series(chart, nullptr, nullptr));
  // Zero-based Excel rows of the chart's first and last table row; the ranges refer to the sheet
  // by its name.
  const auto first = static_cast<lxw_row_t>(excelRowOf(input, bars.firstRow) - 1);
  const auto last = static_cast<lxw_row_t>(first + bars.rowCount - 1);
  chart_series_set_categories(series, input.name.c_str(), first, static_cast<lxw_col_t>(bars.labelColumn), last,
                              static_cast<lxw_col_t>(bars.labelColumn));
  chart_series_set_values(series, input.name.c_str(), first, static_cast<lxw_col_t>(bars.valueColumn), last,
                          static_cast<lxw_col_t>(bars.valueColumn));
  // The window's tints, stronger: up warm, down cool.
  std::vector<lxw_chart_fill> fills(bars.rowCount);
  std::vector<lxw_chart_point> points(bars.rowCount);
  std::vector<lxw_chart_point*> pointers;
  for (std::size_t i = 0; i < bars.rowCount; ++i) {
    // at throws when the chart's rows run past the sheet's rows.
    const std::vector<std::string>& row = input.rows.at(bars.firstRow + i);
    const std::optional<double> value =
        bars.valueColumn < row.size() ? germanAmount(row[bars.valueColumn]) : std::nullopt;
    // Negative amounts get the first tint; all others, text that is no amount included, get the
    // second.
    fills[i].color = value && *value < 0 ? 0x3B75AF : 0xE07B39;
    points[i].fill = &fills[i];
    pointers.push_back(&points[i]);
  }
  // The point list ends with a null pointer.
  pointers.push_back(nullptr);
  check(chart_series_set_points(series, pointers.data()));
  chart_title_set_name(chart, bars.title.c_str());
  chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
  // The first row at the top, as the table reads.
  chart_axis_set_reverse(chart->y_axis);
  chart_axis_set_num_format(chart->x_axis, "#,##0");
  lxw_chart_options options{};
  options.x_scale = 1.6;
  // Taller for longer charts: 25 rows give 2.5, ten rows or fewer stay at 1.
  options.y_scale = std::max(1.0, static_cast<double>(bars.rowCount) / 10.0);
  // Placed at the header row, one empty column right of the table.
  check(worksheet_insert_chart_opt(sheet, static_cast<lxw_row_t>(excelHeaderRow(input) - 1),
                                   static_cast<lxw_col_t>(input.columns.size() + 1), chart, &options));
}

void writeSheet(lxw_workbook* workbook, const Sheet& input) {
  // Checked first: libxlsxwriter would print its own English warning.
  if (const lxw_error invalid = workbook_validate_sheet_name(workbook, input.name.c_str()); invalid != LXW_NO_ERROR)
    throw catalog::Error(sheetSays(input) + reasonOf(invalid));
  lxw_worksheet* sheet = check(workbook_add_worksheet(workbook, input.name.c_str()));
  lxw_format* bold = numberFormat(workbook, {}, true);
  const std::size_t columns = input.columns.size();
  // Only columns with a number format get one, so only those cells can be written as numbers;
  // totals formats are bold with the column's format.
  std::vector<lxw_format*> formats(columns, nullptr), totalFormats(columns, nullptr);
  for (std::size_t c = 0; c < columns; ++c) {
    if (!input.columns[c].numberFormat.empty()) formats[c] = numberFormat(workbook, input.columns[c].numberFormat, false);
    if (!input.totals.empty()) totalFormats[c] = numberFormat(workbook, input.columns[c].numberFormat, true);
  }
  if (!input.title.empty()) {
    lxw_format* title = numberFormat(workbook, {}, true);
    format_set_font_size(title, 12);
    check(worksheet_write_string(sheet, 0, 0, input.title.c_str(), title));
  }
  const auto header = static_cast<lxw_row_t>(excelHeaderRow(input) - 1);
  for (std::size_t c = 0; c < columns; ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    check(worksheet_set_column(sheet, column, column, widthOf(input, c), nullptr));
    check(worksheet_write_string(sheet, header, column, input.columns[c].header.c_str(), bold));
  }
  for (std::size_t r = 0; r < input.rows.size(); ++r) {
    const std::size_t excelRow = excelRowOf(input, r);
    const auto row = static_cast<lxw_row_t>(excelRow - 1);
    for (std::size_t c = 0; c < columns; ++c) {
      const Column& described = input.columns[c];
      const std::string& cell = c < input.rows[r].size() ? input.rows[r][c] : std::string();
      const auto column = static_cast<lxw_col_t>(c);
      // Formula columns write a formula into every row, empty cells included, with that row's
      // number filled in.
      if (!described.formula.empty()) {
        writeFormula(sheet, row, column, withRow(described.formula, excelRow), numberIn(described, cell), cell, formats[c]);
        continue;
      }
      if (cell.empty()) continue;
      // A cell whose text is no amount, or whose column has no number format, is written as text.
      const std::optional<double> amount = formats[c] ? numberIn(described, cell) : std::nullopt;
      check(amount ? worksheet_write_number(sheet, row, column, *amount, formats[c])
                   : worksheet_write_string(sheet, row, column, cell.c_str(), nullptr));
    }
  }
  // Written after the rows, so each replaces what the row loop put in its cell; a cell outside the
  // rows or columns is passed over. Its formula gets no row number.
  for (const FormulaCell& cell : input.formulas) {
    if (cell.row >= input.rows.size() || cell.column >= columns) continue;
    const std::string& text = cell.column < input.rows[cell.row].size() ? input.rows[cell.row][cell.column] : std::string();
    writeFormula(sheet, static_cast<lxw_row_t>(excelRowOf(input, cell.row) - 1), static_cast<lxw_col_t>(cell.column),
                 cell.formula, numberIn(input.columns[cell.column], text), text, formats[cell.column]);
  }
  if (!input.totals.empty()) {
    const auto row = static_cast<lxw_row_t>(excelTotalsRow(input) - 1);
    for (std::size_t c = 0; c < columns && c < input.totals.size(); ++c) {
      const std::string& text = input.totals[c];
      if (text.empty()) continue;
      const auto column = static_cast<lxw_col_t>(c);
      // Column 0 holds the totals label and is always written as text.
      if (c == 0 || input.rows.empty()) {
        // Below no rows a formula would add up itself: the value alone.
        const std::optional<double> value = c == 0 ? std::nullopt : numberIn(input.columns[c], text);
        check(value ? worksheet_write_number(sheet, row, column, *value, totalFormats[c])
                    : worksheet_write_string(sheet, row, column, text.c_str(), totalFormats[c]));
        continue;
      }
      // SUBTOTAL(109, …) adds the rows the filter shows.
      const std::string name = columnName(c);
      // Example: with a title and three rows the header is row 2, so column B gets
      // "=SUBTOTAL(109,B3:B5)".
      const std::string formula = "=SUBTOTAL(109," + name + std::to_string(excelRowOf(input, 0)) + ":" + name +
                                  std::to_string(excelRowOf(input, input.rows.size() - 1)) + ")";
      writeFormula(sheet, row, column, formula, numberIn(input.columns[c], text), text, totalFormats[c]);
    }
  }
  if (columns > 0 && input.filter) {
    // The filter spans the header and data rows, not the totals row; the panes freeze below the
    // header.
    check(worksheet_autofilter(sheet, header, 0, static_cast<lxw_row_t>(header + input.rows.size()),
                               static_cast<lxw_col_t>(columns - 1)));
    worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(header + 1), 0);
  }
  for (const BarChart& chart : input.charts) addChart(workbook, sheet, input, chart);
}

}  // namespace

std::string columnName(std::size_t column) {
  std::string name;
  // Bijective base 26: column 0 gives "A", 25 gives "Z", 26 gives "AA", 701 gives "ZZ".
  for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}

std::size_t excelHeaderRow(const Sheet& sheet) { return sheet.title.empty() ? 1 : 2; }
// One-based rows: with a title, the header is row 2 and table row 0 is row 3.
std::size_t excelRowOf(const Sheet& sheet, std::size_t row) { return excelHeaderRow(sheet) + 1 + row; }
std::size_t excelTotalsRow(const Sheet& sheet) { return excelRowOf(sheet, sheet.rows.size()); }

void writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets) {
  // All sheets are checked before the target or the temporary file is made.
  for (const Sheet& sheet : sheets) checkLimits(sheet);
  WorkbookTarget target(path);
  // The workbook is built in the temporary file; the target changes only at commit.
  WorkbookHandle workbook(workbook_new(target.temporaryPath().c_str()));
  if (!workbook) throw catalog::Error(catalog::outOfMemoryText());
  for (const Sheet& sheet : sheets) writeSheet(workbook.get(), sheet);
  // workbook_close frees the workbook whatever it returns.
  check(workbook_close(workbook.release()));
  // Reached only when every sheet was written and the workbook closed without error.
  target.commit();
}

}  // namespace exporting
