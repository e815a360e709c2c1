#pragma once
// An annex as a table: the lines of its body in print order, each with the
// text it holds in each of the annex's columns, and the lines of its
// footnote block. Whether it came from a PDF, a CSV file or a workbook, the
// rules that make catalog lines read only this. Text is Windows-1252.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace annex {

// The columns an annex may have, found by the words of their headers. A
// table that cannot show shading (a CSV file) marks its combination codes
// in a column of their own.
enum class Column { Ze, Description, Zed, Code, Text, Amount, Combination };
inline constexpr std::size_t kColumnCount = 7;

struct TableLine {
  std::array<std::string, kColumnCount> cells;  // empty where the line has nothing
  // The OPS-Kode cell stands on a shaded background (grey in a PDF, a fill
  // in a workbook): the annexes mark their combination codes so.
  bool codeShaded = false;
  const std::string& operator[](Column column) const { return cells[static_cast<std::size_t>(column)]; }
  std::string& operator[](Column column) { return cells[static_cast<std::size_t>(column)]; }
  bool empty() const;
};

struct Table {
  std::array<bool, kColumnCount> columns{};  // which columns the header has
  std::vector<TableLine> lines;
  std::vector<std::string> footnoteLines;     // after "Fußnoten:", blanks collapsed
  std::optional<std::string> printedYear;     // from "OPS Version 2012" above the table
  bool has(Column column) const { return columns[static_cast<std::size_t>(column)]; }
};

}  // namespace annex
