#pragma once
// Small annexes for the tests: PDFs with text at chosen places (QPdfWriter,
// positions in points from the page's top left), CSV text and workbooks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace annex_testing {

struct Text {
  double x, y;  // the baseline's start
  std::string utf8;
  double size = 7;
  // A cell of this colour (0xRRGGBB) behind the text, 2 points beyond it.
  std::optional<std::uint32_t> cell = std::nullopt;
};
using Page = std::vector<Text>;

// A PDF of A4 pages with the texts placed on them.
std::string pdfOf(const std::vector<Page>& pages);

// A PDF written out of its objects (numbered from 1, the first the
// catalog), with the cross-reference table that finds them: for files
// that no PDF writer makes. A stream's data goes between "stream" and
// "endstream" as given.
std::string pdfOfObjects(const std::vector<std::string>& objects);
// A stream object of the bytes given, deflated ("/FlateDecode").
std::string deflatedStream(const std::string& bytes, const std::string& moreEntries = {});

// A workbook with one sheet per grid of UTF-8 cells; a cell that reads as
// a number is written as one, a cell "[fill:RRGGBB]text" with that fill.
std::string workbookOf(const std::vector<std::vector<std::vector<std::string>>>& sheets);

// The columns of Anlage 5 and 6 as their headers print them, and a row of
// cells placed under them.
Page anlage5Header(double y);
Page anlage6Header(double y);
void addRow(Page& page, double y, const std::vector<std::pair<double, std::string>>& cells);

}  // namespace annex_testing
