/*
 * Rewrites a catalog file's text so that one year's lines are replaced. The old text is split into
 * lines that keep their own ends, and every line not of the year is copied unchanged. The new
 * lines, each ended by "\r\n", are written once at the year's first line, or after the last line
 * when the year had none.
 */
#include "annex/year_replacement.h"

namespace annex {
namespace {

struct RawLine {
  std::string_view text;  // without its end
  std::string_view end;   // "\r\n", "\n", "\r" or nothing on the last line
};

// "\r\n" counts as one end, and a lone "\r" or "\n" as one each. "a\r\n\nb" gives "a", an empty
// line and "b" without an end. Empty text gives no lines, and a final end adds no empty line.
std::vector<RawLine> rawLines(std::string_view text) {
  std::vector<RawLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    const std::size_t endLength = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    lines.push_back({text.substr(start, end - start), text.substr(end, endLength)});
    start = end + endLength;
  }
  return lines;
}

// The year must be followed by ';': "2012;x" is of 2012, but "20121;x" and "2012" alone are not.
bool ofYear(std::string_view line, std::string_view year) {
  return line.size() > year.size() && line.compare(0, year.size(), year) == 0 && line[year.size()] == ';';
}

}  // namespace

Replacement replaceYearLines(std::string_view old, std::string_view year, const std::vector<std::string>& lines) {
  Replacement result;
  std::string& text = result.text;
  const auto addNew = [&] {
    // The line before ends where the file had no end after it.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
    for (const std::string& line : lines) text.append(line).append("\r\n");
  };
  bool placed = false;
  for (const RawLine& line : rawLines(old)) {
    // Year lines are removed wherever they stand, even when scattered; the views point into old,
    // which must outlive the result.
    if (ofYear(line.text, year)) {
      result.removedLines.push_back(line.text);
      if (!placed) addNew();
      placed = true;
      continue;
    }
    text.append(line.text).append(line.end);
  }
  if (!placed) addNew();
  return result;
}

}  // namespace annex
