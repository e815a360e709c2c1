/*
 * Writes a Table as a flat run of 64-bit numbers and length-prefixed texts, and reads it back in
 * the same order. The order is the seven column flags, then the line count with each line's seven
 * cells and its shading flag, then the footnote count with its texts, then a flag for the printed
 * year and the year itself when set. tableOfBytes mirrors bytesOf field by field, so a change to
 * one needs the same change in the other.
 */
#include "annex/table_bytes.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace annex {
namespace {

// The number's eight bytes are stored in the machine's own order, and Reader::number copies them
// back the same way.
void putNumber(std::string& bytes, std::uint64_t n) { bytes.append(reinterpret_cast<const char*>(&n), sizeof n); }

// The length comes first, so a text may hold any byte, zero included.
void putText(std::string& bytes, const std::string& text) {
  putNumber(bytes, text.size());
  bytes += text;
}

struct Reader {
  std::string_view rest;

  std::uint64_t number() {
    std::uint64_t n = 0;
    // A remainder shorter than eight bytes throws instead of reading past the end.
    if (rest.size() < sizeof n) throw std::runtime_error("table bytes cut short");
    std::memcpy(&n, rest.data(), sizeof n);
    rest.remove_prefix(sizeof n);
    return n;
  }
  std::string text() {
    const std::uint64_t size = number();
    // The size is checked against what is left before any string of that size is built.
    if (rest.size() < size) throw std::runtime_error("table bytes cut short");
    std::string read(rest.substr(0, size));
    rest.remove_prefix(size);
    return read;
  }
};

}  // namespace

std::string bytesOf(const Table& table) {
  std::string bytes;
  for (const bool has : table.columns) putNumber(bytes, has);
  putNumber(bytes, table.lines.size());
  for (const TableLine& line : table.lines) {
    for (const std::string& cell : line.cells) putText(bytes, cell);
    putNumber(bytes, line.codeShaded);
  }
  putNumber(bytes, table.footnoteLines.size());
  for (const std::string& line : table.footnoteLines) putText(bytes, line);
  putNumber(bytes, table.printedYear.has_value());
  if (table.printedYear) putText(bytes, *table.printedYear);
  return bytes;
}

Table tableOfBytes(const std::string& bytes) {
  Reader reader{bytes};
  Table table;
  // Any nonzero number reads as true.
  for (bool& has : table.columns) has = reader.number() != 0;
  for (std::uint64_t lines = reader.number(); lines > 0; --lines) {
    TableLine& line = table.lines.emplace_back();
    for (std::string& cell : line.cells) cell = reader.text();
    line.codeShaded = reader.number() != 0;
  }
  for (std::uint64_t lines = reader.number(); lines > 0; --lines) table.footnoteLines.push_back(reader.text());
  if (reader.number() != 0) table.printedYear = reader.text();
  // Leftover bytes mean the layout did not match, even if every field read.
  if (!reader.rest.empty()) throw std::runtime_error("table bytes too long");
  return table;
}

}  // namespace annex
