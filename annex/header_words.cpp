/*
 * Recognises the text printed around an annex table. Each test first collapses blanks, so the
 * spacing of a PDF, a CSV file and a workbook gives the same words. columnNamed compares exact
 * header words after withoutMarks drops trailing footnote marks. The other functions each classify
 * a whole line: column numbers, page footers, the start of the footnotes, the printed year.
 * TableLine::empty tells a row with no text.
 */
#include "annex/header_words.h"

#include <algorithm>
#include <cctype>

namespace annex {
namespace {

// 0xA0 is the no-break space in Windows-1252.
bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0; }

// A footnote mark beside a header word ("ZE 1)") does not change the column.
std::string withoutMarks(std::string_view text) {
  // "ZE 1)" loses its last word "1)" and becomes "ZE"; "ZE 1) 2)" loses both marks. A lone ")"
  // word stays, as does "ZE1)", which has no space before the mark.
  std::string words = collapseBlanks(text);
  while (true) {
    const auto space = words.rfind(' ');
    if (space == std::string::npos) break;
    const std::string_view last = std::string_view(words).substr(space + 1);
    if (last.size() < 2 || last.back() != ')') break;
    words.erase(space);
  }
  return words;
}

}  // namespace

std::string collapseBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A blank is queued only after text and written only before the next non-blank, so "  a \t b "
  // gives "a b".
  bool pendingBlank = false;
  for (const char c : text) {
    if (isBlank(static_cast<unsigned char>(c))) {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += c;
  }
  return out;
}

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Column> columnNamed(std::string_view headerText) {
  const std::string words = withoutMarks(headerText);
  // The comparisons are exact and case-sensitive: "ze" or "Betrag (Euro)" name no column.
  if (words == "ZE") return Column::Ze;
  if (words == "ZED" || words == "ZE D") return Column::Zed;
  if (words == "Bezeichnung") return Column::Description;
  if (words == "OPS-Kode" || words == "OPS-Kodes" || words == "OPS Kode") return Column::Code;
  if (words == "OPS-Text" || words == "OPS Text") return Column::Text;
  if (words == "Betrag" || words == "Betrag in Euro") return Column::Amount;
  if (words == "Kombination") return Column::Combination;
  return std::nullopt;
}

bool isColumnNumber(std::string_view text) {
  const std::string word = collapseBlanks(text);
  // One or two digits only, so "100" does not count as a column number.
  return word.size() <= 2 && isDigits(word);
}

bool isPageFooter(std::string_view lineText) {
  // "Seite 3" or "Seite 3 von 26"
  const std::string words = collapseBlanks(lineText);
  std::vector<std::string_view> parts;
  // Collapsed text has no empty parts; an empty line gives a single empty part and so no footer.
  for (std::size_t start = 0; start <= words.size();) {
    const std::size_t end = std::min(words.find(' ', start), words.size());
    parts.push_back(std::string_view(words).substr(start, end - start));
    start = end + 1;
  }
  if (parts.size() == 2) return parts[0] == "Seite" && isDigits(parts[1]);
  if (parts.size() == 4) return parts[0] == "Seite" && isDigits(parts[1]) && parts[2] == "von" && isDigits(parts[3]);
  return false;
}

bool startsFootnotes(std::string_view lineText) {
  const std::string words = collapseBlanks(lineText);
  // A prefix test: whatever follows the word, such as the colon, is not checked.
  return words.rfind("Fu\xDFnoten", 0) == 0;
}

std::optional<std::string> printedYearIn(std::string_view lineText) {
  const std::string words = collapseBlanks(lineText);
  const std::string_view marker = "OPS Version ";
  const auto at = words.find(marker);
  if (at == std::string::npos) return std::nullopt;
  // Only the first occurrence counts. A text ending early gives fewer than four characters and is
  // refused. "OPS Version 2012a" still gives "2012", because only four characters are checked.
  const std::string_view year = std::string_view(words).substr(at + marker.size(), 4);
  if (year.size() != 4 || !isDigits(year)) return std::nullopt;
  return std::string(year);
}

bool TableLine::empty() const {
  return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) { return cell.empty(); });
}

}  // namespace annex
