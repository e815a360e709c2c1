#include "export/workbook_writer.h"

#include <algorithm>
#include <memory>
#include <xlsxwriter.h>

#include "catalog/cp1252.h"
#include "catalog/errors.h"
#include "catalog/german_numbers.h"
#include "export/cell_values.h"
#include "export/workbook_target.h"

namespace exporting {
namespace {

std::string thousands(std::size_t number) { return catalog::withThousandPoints(std::to_string(number)); }

std::string sheetSays(const Sheet& sheet) { return "Blatt \x84" + catalog::cp1252::fromUtf8(sheet.name) + "\x93: "; }

// "A", "Z", "AA": a column as Excel names it.
std::string columnName(std::size_t column) {
  std::string name;
  for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  return name;
}

void checkCell(const Sheet& sheet, const std::string& cell, std::size_t row, std::size_t column) {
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
  if (sheet.rows.size() + 1 > kMaxSheetRows)
    throw catalog::Error(sheetSays(sheet) + thousands(sheet.rows.size()) + " Zeilen, eine Excel-Tabelle fasst unter der Kopfzeile h\xF6" "chstens " +
                         thousands(kMaxSheetRows - 1));
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) checkCell(sheet, sheet.columns[c].header, 0, c);
  for (std::size_t r = 0; r < sheet.rows.size(); ++r)
    for (std::size_t c = 0; c < sheet.rows[r].size() && c < sheet.columns.size(); ++c) checkCell(sheet, sheet.rows[r][c], r + 1, c);
}

std::string reasonOf(lxw_error error) {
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
  if (!made) throw catalog::Error(catalog::outOfMemoryText());
  return made;
}

struct FreeWorkbook {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, FreeWorkbook>;

// Roughly the width of the column's longest cell, in characters of the default font.
double widthOf(const Sheet& sheet, std::size_t column) {
  std::size_t widest = std::max<std::size_t>(6, characterCount(sheet.columns[column].header));
  for (const std::vector<std::string>& row : sheet.rows)
    if (column < row.size()) widest = std::max(widest, characterCount(row[column]));
  return static_cast<double>(std::min<std::size_t>(widest + 2, 60));
}

void writeSheet(lxw_workbook* workbook, const Sheet& input) {
  // Checked first: libxlsxwriter would print its own English warning.
  if (const lxw_error invalid = workbook_validate_sheet_name(workbook, input.name.c_str()); invalid != LXW_NO_ERROR)
    throw catalog::Error(sheetSays(input) + reasonOf(invalid));
  lxw_worksheet* sheet = check(workbook_add_worksheet(workbook, input.name.c_str()));
  lxw_format* bold = check(workbook_add_format(workbook));
  format_set_bold(bold);
  const std::size_t columns = input.columns.size();
  std::vector<lxw_format*> formats(columns, nullptr);
  for (std::size_t c = 0; c < columns; ++c) {
    if (input.columns[c].numberFormat.empty()) continue;
    formats[c] = check(workbook_add_format(workbook));
    format_set_num_format(formats[c], input.columns[c].numberFormat.c_str());
  }
  for (std::size_t c = 0; c < columns; ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    check(worksheet_set_column(sheet, column, column, widthOf(input, c), nullptr));
    check(worksheet_write_string(sheet, 0, column, input.columns[c].header.c_str(), bold));
  }
  for (std::size_t r = 0; r < input.rows.size(); ++r) {
    const auto row = static_cast<lxw_row_t>(r + 1);
    for (std::size_t c = 0; c < input.rows[r].size() && c < columns; ++c) {
      const std::string& cell = input.rows[r][c];
      if (cell.empty()) continue;
      const auto column = static_cast<lxw_col_t>(c);
      const std::optional<double> amount = formats[c] ? germanAmount(cell) : std::nullopt;
      check(amount ? worksheet_write_number(sheet, row, column, *amount, formats[c])
                   : worksheet_write_string(sheet, row, column, cell.c_str(), nullptr));
    }
  }
  if (columns > 0)
    check(worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(input.rows.size()), static_cast<lxw_col_t>(columns - 1)));
  worksheet_freeze_panes(sheet, 1, 0);
}

}  // namespace

void writeWorkbook(const std::string& path, const std::vector<Sheet>& sheets) {
  for (const Sheet& sheet : sheets) checkLimits(sheet);
  WorkbookTarget target(path);
  WorkbookHandle workbook(workbook_new(target.temporaryPath().c_str()));
  if (!workbook) throw catalog::Error(catalog::outOfMemoryText());
  for (const Sheet& sheet : sheets) writeSheet(workbook.get(), sheet);
  // workbook_close frees the workbook whatever it returns.
  check(workbook_close(workbook.release()));
  target.commit();
}

}  // namespace exporting
