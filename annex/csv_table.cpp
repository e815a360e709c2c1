#include "annex/csv_table.h"

#include <algorithm>
#include <array>
#include <csv.h>
#include <memory>
#include <optional>
#include <string_view>

#include "annex/messages.h"
#include "annex/text_encoding.h"
#include "catalog/base/cp1252.h"

namespace annex {
namespace {

// The separator the first line with any of them uses most, outside quotes.
unsigned char separatorOf(std::string_view text) {
  std::array<std::size_t, 3> counts{};
  static constexpr std::array<char, 3> kSeparators = {';', ',', '\t'};
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') {
      if (counts[0] + counts[1] + counts[2] > 0) break;
      continue;
    }
    for (std::size_t s = 0; s < kSeparators.size(); ++s) counts[s] += c == kSeparators[s] ? 1 : 0;
  }
  std::size_t best = 0;
  for (std::size_t s = 1; s < counts.size(); ++s)
    if (counts[s] > counts[best]) best = s;
  return static_cast<unsigned char>(kSeparators[best]);
}

// libcsv calls back from C: an error is noted here and raised once the
// call has returned, between two lines.
constexpr std::size_t kMaxCellsPerRow = 16384;  // a workbook's columns
constexpr std::size_t kMaxCells = 2'000'000;     // a hundred times the largest annex
constexpr std::size_t kMaxRowBytes = 1 << 20;

struct Collector {
  Grid rows;
  std::vector<std::string> row;
  std::size_t line = 0;           // the physical line being fed, from 1
  std::size_t cells = 0;          // in all rows
  bool rowEnded = false;          // since the line was fed
  bool lastWasRowEnd = true;      // the last thing libcsv reported
  std::size_t lastLine = 0;       // the line it was reported on
  std::optional<std::string> failure;  // the error's text, the file's name added later
};

bool isControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\r' && c != '\n'; }

void checkControls(Collector& collector, std::string_view cell) {
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto c = static_cast<unsigned char>(cell[i]);
    if (!isControl(c)) continue;
    // The cell ends on the line being fed; each line break after the
    // character moves it a line up.
    const auto breaks = static_cast<std::size_t>(std::count(cell.begin() + static_cast<std::ptrdiff_t>(i), cell.end(), '\n'));
    collector.failure = controlCharacter(c, collector.line - breaks, collector.row.size() + 1);
    return;
  }
}

void onField(void* field, std::size_t length, void* data) {
  auto* collector = static_cast<Collector*>(data);
  collector->lastWasRowEnd = false;
  collector->lastLine = collector->line;
  if (collector->failure) return;
  const std::string_view cell(static_cast<const char*>(field), length);
  checkControls(*collector, cell);
  if (collector->failure) return;
  if (collector->row.size() >= kMaxCellsPerRow) collector->failure = tooManyCellsInRow(collector->line, kMaxCellsPerRow);
  else if (++collector->cells > kMaxCells) collector->failure = tooManyCells(kMaxCells);
  else collector->row.emplace_back(cell);
}

void onRowEnd(int, void* data) {
  auto* collector = static_cast<Collector*>(data);
  collector->lastWasRowEnd = true;
  collector->lastLine = collector->line;
  collector->rowEnded = true;
  if (collector->failure) return;
  collector->rows.push_back(std::move(collector->row));
  collector->row.clear();
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The line a cell that libcsv is still reading began on: the line of the
// last cell's end, or after a row's end the next line with anything on it.
std::size_t lineOfOpenCell(const Collector& collector, const std::vector<std::string_view>& lines) {
  if (!collector.lastWasRowEnd) return collector.lastLine;
  std::size_t line = collector.lastLine + 1;
  while (line < collector.line && isBlankLine(lines[line - 1])) ++line;
  return line;
}

std::vector<std::string_view> physicalLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1);
    lines.push_back(text.substr(0, end + 1));
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

CsvGrid readCsvGrid(const std::string& data, std::string_view file) {
  const std::string text = inCodePage(data);
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
  csv_set_delim(&parser, separatorOf(text));
  // libcsv grows a cell's buffer by this much at a time: by its default of
  // 128 bytes a cell of a megabyte would be copied thousands of times.
  csv_set_blk_size(&parser, 65536);
  Collector collector;
  const std::vector<std::string_view> lines = physicalLines(text);
  const auto endingAt = [&](const std::string& fault) { return CsvGrid{std::move(collector.rows), csvError(file, fault)}; };
  std::size_t rowBytes = 0;
  // Fed a line at a time, so that a fault knows its line and a row's
  // length is checked before libcsv holds it.
  for (const std::string_view line : lines) {
    ++collector.line;
    // Blank lines between rows are skipped, and cost nothing.
    if (rowBytes > 0 || !isBlankLine(line)) rowBytes += line.size();
    if (rowBytes > kMaxRowBytes) return endingAt(rowTooLong(lineOfOpenCell(collector, lines), kMaxRowBytes));
    collector.rowEnded = false;
    const std::size_t read = csv_parse(&parser, line.data(), line.size(), onField, onRowEnd, &collector);
    if (collector.failure) return endingAt(*collector.failure);
    if (read != line.size()) {
      if (csv_error(&parser) == CSV_ENOMEM) throw std::bad_alloc();
      // libcsv stops at a quote inside an unquoted cell, or at what
      // follows the quote that it took as closing a quoted cell: then the
      // quote that opened it was never meant to be closed there.
      if (line[read] == '"') return endingAt(quoteInsideCell(collector.line));
      return endingAt(unclosedQuote(lineOfOpenCell(collector, lines)));
    }
    if (collector.rowEnded) rowBytes = 0;
  }
  ++collector.line;
  if (csv_fini(&parser, onField, onRowEnd, &collector) != 0) {
    if (csv_error(&parser) == CSV_ENOMEM) throw std::bad_alloc();
    return endingAt(unclosedQuote(lineOfOpenCell(collector, lines)));
  }
  if (collector.failure) return endingAt(*collector.failure);
  return {std::move(collector.rows), std::nullopt};
}

}  // namespace annex
