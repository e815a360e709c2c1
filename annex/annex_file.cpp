#include "annex/annex_file.h"

#include <algorithm>
#include <cctype>

#include "annex/csv_table.h"
#include "annex/definitions.h"
#include "annex/messages.h"
#include "annex/pdf_table.h"
#include "annex/xlsx_table.h"
#include "catalog/base/cp1252.h"
#include "catalog/files/file_reading.h"

namespace annex {
namespace {

bool startsWith(const std::string& data, std::string_view prefix) { return data.compare(0, prefix.size(), prefix) == 0; }

// A text file has no NUL byte and few control characters.
bool looksLikeText(const std::string& data) {
  const std::size_t checked = std::min<std::size_t>(data.size(), 65536);
  std::size_t controls = 0;
  for (std::size_t i = 0; i < checked; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c == 0) return false;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') ++controls;
  }
  return controls * 100 <= checked;
}

// Of a workbook's sheets, the first whose header row has the annex's columns.
Table tableOfSheets(const std::vector<Sheet>& sheets, int annex, std::string_view file) {
  std::optional<Table> fallback;
  std::vector<int> found;
  for (const Sheet& sheet : sheets) {
    std::optional<Table> table = tableOfGrid(sheet.cells, sheet.shaded);
    if (!table) continue;
    const int other = annexOfColumns(*table);
    if (other == annex) return std::move(*table);
    if (other != 0) found.push_back(other);
    if (!fallback) fallback = std::move(table);
  }
  // A workbook of several annexes lacks this one: said so, with what it holds.
  if (sheets.size() > 1 && !found.empty()) throw workbookWithoutAnnex(file, annex, found);
  if (fallback) return std::move(*fallback);  // refused with the reason when read as the annex
  throw noTable(file, annex, "Kopfzeile mit ZE und Bezeichnung");
}

// A name the file system calls a PDF, in any letter case.
bool namedPdf(std::string_view name) {
  if (name.size() < 4) return false;
  std::string ending(name.substr(name.size() - 4));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".pdf";
}

}  // namespace

Table readAnnexTable(const std::string& path, int annex) {
  const std::string shownName = catalog::cp1252::fromUtf8(path);
  const catalog::FileText text = catalog::readWholeFile(shownName, {path});
  return annexTableOf(std::string(static_cast<std::string_view>(text)), shownName, annex);
}

Table annexTableOf(const std::string& data, const std::string& shownName, int annex) {
  if (data.empty()) throw emptyFile(shownName);
  if (startsWith(data, "%PDF-")) return readPdfTable(data, shownName, annex);
  if (namedPdf(shownName)) throw notAPdf(shownName);
  if (startsWith(data, "PK\x03\x04")) return tableOfSheets(readXlsxSheets(data, shownName), annex, shownName);
  if (!looksLikeText(data)) throw unknownFileKind(shownName);
  CsvGrid csv = readCsvGrid(data, shownName);
  // A file without the annex's header row before its first fault is no
  // annex at all, and is said to be none.
  if (csv.fault && tableOfGrid(csv.rows)) throw *csv.fault;
  return tableOfSheets({Sheet{std::move(csv.rows), {}}}, annex, shownName);
}

}  // namespace annex
