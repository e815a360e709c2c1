// Annexes as workbooks: the sheet with the annex's header, shared strings
// and numbers, the fills that shade a code's cell.

#include <gtest/gtest.h>

#include "annex/annex_file.h"
#include "annex/definitions.h"
#include "annex/xlsx_fills.h"
#include "annex_files.h"
#include "temporary_folder.h"

namespace {

using annex::Column;

TEST(Xlsx, TheSheetWithTheAnnexsHeaderIsReadAndNumbersAreAmounts) {
  // Three sheets. Only the two with a ZE header row are listed in the error below, in sheet order.
  // The first, with only a title and a date, is not listed.
  const std::string book = annex_testing::workbookOf({
      {{"Anlage 2 zur FPV 2012"}, {"Stand: 2011"}},
      {{"Anlage 4"}, {"ZE", "Bezeichnung"}, {"ZE2012-01", "Beckenimplantate"}},
      {{"Zusatzentgelte-Katalog"},
       {"ZE", "Bezeichnung", "Betrag"},
       {"ZE10", "K\xC3\xBCnstlicher Blasenschlie\xC3\x9Fmuskel", "5751.76"},
       {"ZE02", "H\xC3\xA4modiafiltration", "237"},
       {"ZE11", "Wirbelk\xC3\xB6rperersatz", "siehe Anlage 5"}},
  });
  testing_support::TemporaryFolder folder;
  folder.write("anlage.xlsx", book);
  // Numbers become German amounts: "5751.76" becomes "5.751,76" and "237" becomes "237,00". Text
  // in the amount column is kept as it is.
  const std::vector<annex::ListedZe> list =
      annex::listOf(annex::readAnnexTable(folder.file("anlage.xlsx"), 2), 2, "anlage.xlsx");
  ASSERT_EQ(list.size(), 3u);
  // The description comes back with one byte per letter where the workbook stored the letter as
  // two UTF-8 bytes.
  EXPECT_EQ(list[0].description, (annex::PrintedLines{"K\xFCnstlicher Blasenschlie\xDFmuskel"}));
  EXPECT_EQ(list[0].amount, "5.751,76");
  EXPECT_EQ(list[1].amount, "237,00");
  EXPECT_EQ(list[2].amount, "siehe Anlage 5");
  const std::vector<annex::ListedZe> hospital =
      annex::listOf(annex::readAnnexTable(folder.file("anlage.xlsx"), 4), 4, "anlage.xlsx");
  ASSERT_EQ(hospital.size(), 1u);
  EXPECT_EQ(hospital[0].code, "ZE2012-01");
  // Asked for an annex it lacks, the workbook says what its sheets hold.
  EXPECT_TRUE(testing_support::failsWith([&] { annex::readAnnexTable(folder.file("anlage.xlsx"), 6); },
                                         "Datei \x84" + folder.file("anlage.xlsx") +
                                             "\x93: enth\xE4lt keine Anlage 6 (Bl\xE4tter: Anlage 4, Anlage 2)"));
}

// As a spreadsheet writes a solid fill (libxlsxwriter, as Excel, gives its
// colour as the pattern's foreground).
TEST(Xlsx, ACodeCellWithAFillOtherThanWhiteIsACombinationCode) {
  // The first row is the header. The ZE row has no fill. Fills sit on the code cell of rows 3, 4
  // and 6, and on the text cell of row 5.
  const std::string book = annex_testing::workbookOf({{
      {"ZE", "Bezeichnung", "OPS-Kode", "OPS-Text"},
      {"ZE2012-87", "Ballons", "8-837.00", "Angioplastie"},
      {"", "", "[fill:C0C0C0]8-83b.b2", "Ein Ballon"},
      {"", "", "[fill:FFFFFF]8-83b.b3", "Zwei Ballons"},
      {"", "", "8-83b.b4", "[fill:C0C0C0]Drei Ballons"},
      {"", "", "[fill:FFFF99]8-83b.b5", "Vier Ballons"},
  }});
  testing_support::TemporaryFolder folder;
  folder.write("a6.xlsx", book);
  const annex::Definitions defined =
      annex::definitionsOf(annex::readAnnexTable(folder.file("a6.xlsx"), 6), 6, "a6.xlsx");
  ASSERT_EQ(defined.zes.size(), 1u);
  std::vector<bool> combination;
  for (const annex::OpsRow& row : defined.zes[0].rows) combination.push_back(row.combination);
  // One flag per OPS row. Grey and yellow on the code cell mark a combination, while white does
  // not. A fill on the text cell leaves the code unmarked.
  EXPECT_EQ(combination, (std::vector<bool>{false, true, false, false, true}));
}

// Fill 0 is empty and fill 1 is the case under test. cellXfs gives three formats: format 0 uses
// fill 0, format 1 uses fill 1, and format 2 points to fill 7, which does not exist. The
// cellStyleXfs and dxf fills must not change the result, since shadingFormats yields one flag per
// cellXfs entry.
std::string stylesWith(const std::string& fills) {
  return "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>" + fills + "</fills>"
         "<cellStyleXfs count=\"1\"><xf fillId=\"1\"/></cellStyleXfs>"
         "<cellXfs count=\"3\"><xf fillId=\"0\"/><xf fillId=\"1\" applyFill=\"1\"/><xf fillId=\"7\"/></cellXfs>"
         "<dxfs count=\"1\"><dxf><fill><patternFill><bgColor rgb=\"FFFF0000\"/></patternFill></fill></dxf></dxfs>"
         "</styleSheet>";
}

// Fills as other programs write them: colours by theme, by the legacy
// palette, patterns. Format 1 has the fill under test; format 2 points past
// the fills.
TEST(XlsxFills, WhatShadesACellWhicheverWayItsColourIsGiven) {
  struct Case {
    std::string name, fill;
    bool shades;
  };
  // White counts as white whether the hex is upper or lower case. Theme 0 alone is background, but
  // with a negative tint it shades. A pattern shades even without colours. With the pattern type
  // "none" or no type at all, a colour does not shade.
  const std::vector<Case> cases = {
      {"grey by RGB", R"(<patternFill patternType="solid"><fgColor rgb="FFC0C0C0"/></patternFill>)", true},
      {"white by RGB", R"(<patternFill patternType="solid"><fgColor rgb="ffffffff"/></patternFill>)", false},
      {"theme background", R"(<patternFill patternType="solid"><fgColor theme="0"/></patternFill>)", false},
      {"theme background darker",
       R"(<patternFill patternType="solid"><fgColor theme="0" tint="-0.149998474074526"/></patternFill>)", true},
      {"theme accent", R"(<patternFill patternType="solid"><fgColor theme="4" tint="0.8"/></patternFill>)", true},
      {"palette white", R"(<patternFill patternType="solid"><fgColor indexed="9"/></patternFill>)", false},
      {"palette grey", R"(<patternFill patternType="solid"><fgColor indexed="22"/></patternFill>)", true},
      {"pattern without colours", R"(<patternFill patternType="gray125"/>)", true},
      {"no pattern, a colour left", R"(<patternFill patternType="none"><fgColor rgb="FFC0C0C0"/></patternFill>)", false},
      {"no pattern named", R"(<patternFill><fgColor rgb="FFC0C0C0"/></patternFill>)", false},
      {"gradient", R"(<gradientFill degree="90"><stop position="0"><color rgb="FFFFFFFF"/></stop></gradientFill>)", true},
  };
  for (const Case& each : cases) {
    const std::vector<bool> formats = annex::shadingFormats(stylesWith("<fill>" + each.fill + "</fill>"));
    EXPECT_EQ(formats, (std::vector<bool>{false, each.shades, false})) << each.name;
  }
  // Empty styles give no formats at all, not a list of false flags.
  EXPECT_TRUE(annex::shadingFormats("").empty());
}

TEST(Xlsx, ADamagedWorkbookIsRefusedByName) {
  std::string book = annex_testing::workbookOf({{{"ZE", "Bezeichnung"}, {"ZE2012-01", "Becken"}}});
  // Cutting off the second half removes the archive's end, so the bytes are no longer read as a
  // ZIP archive.
  book.resize(book.size() / 2);
  testing_support::TemporaryFolder folder;
  folder.write("kaputt.xlsx", book);
  EXPECT_TRUE(testing_support::failsWith([&] { annex::readAnnexTable(folder.file("kaputt.xlsx"), 4); },
                                         "Datei \x84" + folder.file("kaputt.xlsx") +
                                             "\x93: Excel-Arbeitsmappe kann nicht gelesen werden (kein ZIP-Archiv)"));
}

}  // namespace
