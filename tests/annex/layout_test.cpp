// A PDF page's placed words into the annex's table: columns by their
// header words, lines by their height, furniture dropped.

#include <gtest/gtest.h>

#include "annex/pdf_table.h"

namespace {

using annex::Column;
using annex::PlacedWord;

// A word of 7 points whose baseline is at y.
PlacedWord word(double x, double y, const std::string& text, double height = 7) {
  // Width is taken as 4.2 points per character, and the box runs from height above the baseline
  // down to it, so "ZE" at x 76 spans 76 to 84.4, the second value being what callers read back as
  // right.
  return {x, x + 4.2 * static_cast<double>(text.size()), y - height, y, text};
}

// Words set apart by single spaces, from x on.
void phrase(std::vector<PlacedWord>& page, double x, double y, const std::string& text, double height = 7) {
  // Each word starts 2.2 points after the previous one's right edge, so "OPS Version 2012" at 90
  // puts its words at 90, 104.8 and 136.4.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    page.push_back(word(x, y, text.substr(start, end - start), height));
    x = page.back().right + 2.2;
    start = end + 1;
  }
}

// ZE and Bezeichnung stand on y, the two OPS headers 6 points lower, and the printed column
// numbers 1 to 4 a further 12 points below those.
std::vector<PlacedWord> anlage6Header(double y) {
  return {word(76, y, "ZE"), word(150, y, "Bezeichnung"), word(251, y + 6, "OPS-Kode"), word(397, y + 6, "OPS-Text"),
          word(83, y + 18, "1"), word(175, y + 18, "2"), word(271, y + 18, "3"), word(415, y + 18, "4")};
}

// The columns of Anlage 5 over a page whose rows start at 130.
std::vector<PlacedWord> anlage5Header() {
  // Four headers share the line at 100 and the two OPS headers sit 6 points lower, so the header
  // block spans two heights as in the Anlage 6 helper.
  return {word(58, 100, "ZE"), word(120, 100, "Bezeichnung"), word(206, 100, "ZED"),
          word(489, 100, "Betrag"), word(237, 106, "OPS-Kode"), word(360, 106, "OPS-Text")};
}

// Copies a line's cells into a vector so that a whole row compares at once and a failure prints
// every cell.
std::vector<std::string> cellsOf(const annex::TableLine& line) {
  return {line.cells.begin(), line.cells.end()};
}

// Page one has the year line above its header and a page number at 790; page two repeats the
// header at 60, continues with a code that has no ZE cell, and ends with a footnote block. The
// expectations need the year taken from above the header, the page number and the repeated header
// gone, and the footnote heading itself left out of footnoteLines.
TEST(PdfLayout, RowsContinueOverPagesWithoutTheirHeadersAndFooters) {
  std::vector<PlacedWord> first = anlage6Header(120);
  phrase(first, 90, 100, "OPS Version 2012");
  phrase(first, 58, 160, "ZE2012-01");
  phrase(first, 115, 160, "Beckenimplantate");
  phrase(first, 242, 160, "5-785.2d");
  phrase(first, 305, 160, "Implantation von alloplastischem");
  phrase(first, 305, 169, "Knochenersatz: Becken");
  phrase(first, 500, 790, "Seite 1");
  std::vector<PlacedWord> second = anlage6Header(60);
  phrase(second, 242, 100, "5-785.3d");
  phrase(second, 305, 100, "Implantation: Becken");
  phrase(second, 58, 120, "Fu\xDFnoten:");
  phrase(second, 58, 130, "4) Nach FPV");
  phrase(second, 115, 139, "weiter zu erheben.");

  const annex::Table table = annex::tableOfPages({first, second});
  EXPECT_EQ(table.printedYear, "2012");
  EXPECT_TRUE(table.has(Column::Code));
  EXPECT_FALSE(table.has(Column::Zed));
  ASSERT_EQ(table.lines.size(), 3u);
  EXPECT_EQ(cellsOf(table.lines[0]), (std::vector<std::string>{"ZE2012-01", "Beckenimplantate", "", "5-785.2d",
                                                                "Implantation von alloplastischem", "", ""}));
  // Nine points below its row, the text's second printed line becomes a line of its own with only
  // the fifth cell filled.
  EXPECT_EQ(cellsOf(table.lines[1]), (std::vector<std::string>{"", "", "", "", "Knochenersatz: Becken", "", ""}));
  EXPECT_EQ(cellsOf(table.lines[2]), (std::vector<std::string>{"", "", "", "5-785.3d", "Implantation: Becken", "", ""}));
  EXPECT_EQ(table.footnoteLines, (std::vector<std::string>{"4) Nach FPV", "weiter zu erheben."}));
}

TEST(PdfLayout, ColumnsAreWhereTheirHeaderWordsStandNotWhereTheyUsuallyAre) {
  // The text column left of the code column, and the page narrower.
  std::vector<PlacedWord> page = {word(60, 100, "ZE"), word(110, 100, "Bezeichnung"), word(200, 100, "OPS-Text"),
                                  word(330, 100, "OPS-Kode")};
  phrase(page, 58, 120, "ZE2012-02");
  phrase(page, 100, 120, "Kunstherz");
  phrase(page, 180, 120, "Implantation eines Systems");
  phrase(page, 330, 120, "5-376.20");
  const annex::Table table = annex::tableOfPages({page});
  ASSERT_EQ(table.lines.size(), 1u);
  // "Implantation eines Systems" starts at 180, left of the OPS-Text header at 200, yet lands in
  // Text, and the code at 330 lands in Code, so the cells follow this page's header order.
  EXPECT_EQ(table.lines[0][Column::Code], "5-376.20");
  EXPECT_EQ(table.lines[0][Column::Text], "Implantation eines Systems");
  EXPECT_EQ(table.lines[0][Column::Description], "Kunstherz");
}

TEST(PdfLayout, AHeadingThatRunsIntoTheAmountColumnStaysText) {
  std::vector<PlacedWord> page = anlage5Header();
  phrase(page, 58, 130, "ZE13");
  phrase(page, 100, 130, "Gabe von Alemtuzumab,");
  // The heading's words reach to 531.4, and "parenteral" starts at 489.4, just past the Betrag
  // header at 489; the row has no amount, so that word must stay in the text cell.
  phrase(page, 283, 130, "Applikation von Medikamenten, Liste 1: Alemtuzumab, parenteral");
  phrase(page, 194, 139, "ZE13.01");
  phrase(page, 235, 139, "6-001.00");
  phrase(page, 283, 139, "30 mg bis unter 60 mg");
  // The amount of the next row, at 497, fills Amount, and ZE13.01 at 194 goes under the ZED header
  // at 206.
  phrase(page, 497, 139, "591,66 \x80");
  const annex::Table table = annex::tableOfPages({page});
  ASSERT_EQ(table.lines.size(), 2u);
  EXPECT_EQ(table.lines[0][Column::Text], "Applikation von Medikamenten, Liste 1: Alemtuzumab, parenteral");
  EXPECT_EQ(table.lines[0][Column::Amount], "");
  EXPECT_EQ(table.lines[1][Column::Amount], "591,66 \x80");
  EXPECT_EQ(table.lines[1][Column::Zed], "ZE13.01");
}

TEST(PdfLayout, ARaisedMarkGoesToTheCodeItStandsBesideAndSpacedLettersAreOneWord) {
  std::vector<PlacedWord> page = anlage5Header();
  phrase(page, 58, 130, "ZE128");
  phrase(page, 100, 130, "Gabe von Micafungin,");
  phrase(page, 100, 139, "parenteral");
  // The ZED's row stands 5 points below the description's second line; its
  // mark is raised into that line, its code set letter by letter.
  double x = 194;
  // The letters abut, each starting at the previous right edge, so the code ends at 227.6 and the
  // mark starts a point later, at 228.6.
  for (const std::string letter : {"Z", "E", "1", "2", "8", ".", "01"}) {
    page.push_back(word(x, 144.5, letter));
    x = page.back().right;
  }
  // At height 4.6 on baseline 141 the mark's box runs from 136.4 to 141, nearer the description's
  // line at 139 than the code's row at 144.5, yet it must join the ZED as "ZE128.01 6)".
  page.push_back(word(x + 1.0, 141, "6)", 4.6));
  phrase(page, 242, 144, "6-004.50");
  phrase(page, 290, 144, "75 mg bis unter 150 mg");
  const annex::Table table = annex::tableOfPages({page});
  ASSERT_EQ(table.lines.size(), 3u);
  EXPECT_EQ(table.lines[1][Column::Description], "parenteral");
  EXPECT_EQ(table.lines[1][Column::Zed], "");
  EXPECT_EQ(table.lines[2][Column::Zed], "ZE128.01 6)");
  EXPECT_EQ(table.lines[2][Column::Code], "6-004.50");
}

// The page is asked once about the OPS codes of the OPS-Kode column only,
// a code set letter by letter as one word; its answer marks the lines.
TEST(PdfLayout, ShadingIsAskedAboutTheCodeColumnsCodesAndMarksTheirLines) {
  std::vector<PlacedWord> page = anlage6Header(60);
  phrase(page, 58, 100, "ZE2012-87");
  phrase(page, 115, 100, "Ballons 6-Steller");
  phrase(page, 242, 100, "8-837.00");
  // This code stands inside the text cell, so it is in another column and must not be asked about.
  phrase(page, 305, 100, "Angioplastie, siehe 8-83b.b2");
  double x = 242;
  for (const std::string letter : {"8", "-", "83b", ".", "b2"}) {
    page.push_back(word(x, 110, letter));
    x = page.back().right;
  }
  phrase(page, 305, 110, "Ein Ballon");
  phrase(page, 242, 120, "8-83b.b3");
  phrase(page, 305, 120, "Zwei Ballons");
  phrase(page, 58, 140, "Fu\xDFnoten:");
  phrase(page, 58, 150, "6) Gilt auch f\xFCr 5-Steller");
  std::vector<std::vector<std::string>> asked;
  // The first page is empty and is never asked about; the callback gets the page's index and its
  // words, and answers with one flag per word in the same order.
  const annex::Table table =
      annex::tableOfPages({{}, page}, [&asked](std::size_t pageNumber, const std::vector<PlacedWord>& words) {
        EXPECT_EQ(pageNumber, 1u);
        asked.emplace_back();
        std::vector<bool> shaded;
        for (const PlacedWord& each : words) {
          asked.back().push_back(each.text);
          shaded.push_back(each.text == "8-83b.b2");
        }
        return shaded;
      });
  // The page is asked once, about the three codes only, with the letters at 110 joined into
  // 8-83b.b2.
  EXPECT_EQ(asked, (std::vector<std::vector<std::string>>{{"8-837.00", "8-83b.b2", "8-83b.b3"}}));
  ASSERT_EQ(table.lines.size(), 3u);
  EXPECT_FALSE(table.lines[0].codeShaded);
  EXPECT_TRUE(table.lines[1].codeShaded);
  EXPECT_FALSE(table.lines[2].codeShaded);
}

}  // namespace
