/*
 * Reads case counts per ZE from an .xlsx workbook or a CSV file. Bytes that begin with the zip
 * signature go to the workbook reader; anything else is read as CSV and becomes a single sheet.
 * Each sheet is searched in order for the first row naming both a ZE column and a count column.
 * The first sheet with such a row supplies the volumes, read pair by pair from the rows below it.
 * Every refusal is a catalog::Error naming the file and, where a row is at fault, that row.
 */
#include "annex/volumes_file.h"

#include <optional>

#include "annex/csv_table.h"
#include "annex/header_words.h"
#include "annex/xlsx_table.h"
#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_reading.h"

namespace annex {
namespace {

std::string quoted(std::string_view text) { return "\x84" + std::string(text) + "\x93"; }
std::string fileSays(std::string_view file) { return "Datei " + quoted(file) + ": "; }

struct Columns {
  std::size_t headerRow = 0, ze = 0, count = 0;
};

bool namesZe(const std::string& words) {
  // The cell arrives folded and with blanks collapsed. "ze" must stand alone or be followed by "-"
  // or a blank, so "zeile" does not match.
  return words == "ze" || words.starts_with("ze-") || words.starts_with("ze ") || words == "zusatzentgelt";
}

bool namesCount(const std::string& words) {
  return words.starts_with("anzahl") || words.starts_with("menge") || words.starts_with("f\xE4lle") ||
         words.starts_with("fallzahl");
}

// The first row that names both columns.
std::optional<Columns> columnsOf(const Grid& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::optional<std::size_t> ze, count;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string words = catalog::cp1252::folded(collapseBlanks(rows[r][c]));
      // The leftmost match wins for each column. Because of the else, a cell that names ZE is
      // never also tested as the count.
      if (!ze && namesZe(words)) ze = c;
      else if (!count && namesCount(words)) count = c;
    }
    // With the header in the third row this gives headerRow 2, and reading starts at row index 3.
    if (ze && count) return Columns{r, *ze, *count};
  }
  return std::nullopt;
}

std::string cellOf(const std::vector<std::string>& row, std::size_t column) {
  // Rows may be shorter than the header, and a missing cell reads as empty.
  return column < row.size() ? collapseBlanks(row[column]) : std::string();
}

catalog::Volumes volumesOfGrid(const Grid& rows, const Columns& columns, const std::string& file) {
  catalog::Volumes volumes;
  for (std::size_t r = columns.headerRow + 1; r < rows.size(); ++r) {
    const std::string ze = cellOf(rows[r], columns.ze), count = cellOf(rows[r], columns.count);
    if (ze.empty() && count.empty()) continue;
    // r + 1 is the row number counted from 1, as a spreadsheet shows it.
    const std::string where = fileSays(file) + "Zeile " + std::to_string(r + 1) + ": ";
    if (ze.empty()) throw catalog::Error(where + "Anzahl " + quoted(count) + " ohne ZE");
    if (count.empty()) continue;  // a ZE listed without a count counts nothing
    const auto parsed = catalog::parseAmount(count);
    // A count that does not parse, or that is negative, ends the reading with an error. It is not
    // skipped.
    if (!parsed || parsed->units < 0) throw catalog::Error(where + quoted(count) + " ist keine Anzahl");
    volumes.add(ze, *parsed);
  }
  return volumes;
}

}  // namespace

catalog::Volumes volumesOf(const std::string& data, const std::string& shownName) {
  if (data.empty()) throw catalog::Error(fileSays(shownName) + "Datei ist leer");
  std::vector<Sheet> sheets;
  // "PK\x03\x04" is the zip local header signature that every .xlsx file starts with.
  if (data.starts_with("PK\x03\x04")) sheets = readXlsxSheets(data, shownName);
  else {
    // A volumes file is short and read whole: any fault in it is the answer.
    CsvGrid grid = readCsvGrid(data, shownName);
    if (grid.fault) throw *grid.fault;
    sheets.push_back(Sheet{std::move(grid.rows), {}});
  }
  // A sheet without a matching header row is passed over; the first one with such a row ends the
  // search.
  for (const Sheet& sheet : sheets)
    if (const auto columns = columnsOf(sheet.cells)) return volumesOfGrid(sheet.cells, *columns, shownName);
  throw catalog::Error(fileSays(shownName) + "keine Kopfzeile mit den Spalten \x84ZE\x93 und \x84" "Anzahl\x93 gefunden");
}

catalog::Volumes readVolumes(const std::string& path) {
  const std::string shownName = catalog::cp1252::fromUtf8(path);
  const catalog::FileText text = catalog::readWholeFile(shownName, {path});
  return volumesOf(std::string(static_cast<std::string_view>(text)), shownName);
}

}  // namespace annex
