// Workbooks beyond the reader's bounds, made small in the test: each is
// refused at once with a German message naming the file, none is unpacked
// or held whole.

#include <gtest/gtest.h>

#include "annex/xlsx_table.h"
#include "temporary_folder.h"
#include "zip_parts.h"

namespace {

using annex_testing::ZipPart;

// The worksheet's opening up to sheetData. Callers put rows between this and kSheetEnd.
const std::string kSheetStart =
    "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const std::string kSheetEnd = "</sheetData></worksheet>";
const std::string kStringsStart =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// One bound case: parts added to the workbook frame, and the full expected message.
struct Bomb {
  const char* name;
  std::vector<ZipPart> parts;  // besides the workbook's frame
  std::string message;         // empty: read without complaint
};

// Every refusal in this suite names bombe.xlsx. The literal is split after "\x84" because "b" is a
// hex digit and would otherwise extend the escape.
std::string refused(const std::string& reason) {
  return "Datei \x84" "bombe.xlsx\x93: " + reason;
}

std::string tooLarge(const std::string& what) { return refused("Excel-Arbeitsmappe zu gro\xDF (" + what + ")"); }

// A single inline-string cell at any reference, with no shared strings part needed.
std::string cellAt(const std::string& reference) {
  return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>x</t></is></c>";
}

// The default ZipPart fields apply here, so the sheet is deflated normally with its true size.
ZipPart sheet(const std::string& rows) { return {.name = "xl/worksheets/sheet1.xml", .prefix = kSheetStart + rows + kSheetEnd}; }

std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

// 1 << 20 gives 1,048,576 bytes. 2048 copies give 2 GiB of cell text, yet packedOf deflates the
// megabyte only once and repeats those bytes.
const std::string kMegabyteOfZeros(1 << 20, '0');

class XlsxBounds : public ::testing::TestWithParam<Bomb> {};

// Each case gets the workbook and relationship parts from workbookFrame, plus its own sheet or
// strings parts, zipped in memory.
TEST_P(XlsxBounds, AreKeptOrTheFileIsRefusedByName) {
  std::vector<ZipPart> parts = annex_testing::workbookFrame();
  for (const ZipPart& part : GetParam().parts) parts.push_back(part);
  const std::string book = annex_testing::zipOf(parts);
  // An empty message marks a case at or inside a bound, which must be read without throwing.
  if (GetParam().message.empty()) {
    EXPECT_NO_THROW(annex::readXlsxSheets(book, "bombe.xlsx"));
    return;
  }
  EXPECT_TRUE(testing_support::failsWith([&] { annex::readXlsxSheets(book, "bombe.xlsx"); }, GetParam().message));
}

// The bounds come in pairs just inside and just past a limit. A million shared strings are read,
// but 1,000,001 are refused. Column ALL is 1·676 + 12·26 + 12 = 1000 and is read, while ALM is
// 1001 and is refused. XFD is 24·676 + 6·26 + 4 = 16384, and XFE one past it is refused. Row
// 1,048,577 is refused. 2001 rows of 1000 cells make 2,001,000 cells, just over two million.
INSTANTIATE_TEST_SUITE_P(
    Bombs, XlsxBounds,
    ::testing::Values(
        // 2 GiB unpacked from 2 MB; declared small, unpacking stops at the
        // size declared, which the part's check sum then refutes.
        Bomb{"SheetOfGigabytes",
             {{.name = "xl/worksheets/sheet1.xml", .prefix = kSheetStart + "<row><c><v>", .repeated = kMegabyteOfZeros,
               .times = 2048, .suffix = "</v></c></row>" + kSheetEnd}},
             tooLarge("xl/worksheets/sheet1.xml entpackt gr\xF6\xDF" "er als 100 MB")},
        Bomb{"SheetOfGigabytesDeclaredSmall",
             {{.name = "xl/worksheets/sheet1.xml", .prefix = kSheetStart + "<row><c><v>", .repeated = kMegabyteOfZeros,
               .times = 2048, .suffix = "</v></c></row>" + kSheetEnd, .declaredSize = 2000}},
             refused("Excel-Arbeitsmappe kann nicht gelesen werden (xl/worksheets/sheet1.xml besch\xE4" "digt)")},
        // 50 million empty shared strings in a fraction of a megabyte.
        Bomb{"FiftyMillionEmptyStrings",
             {{.name = "xl/sharedStrings.xml", .prefix = kStringsStart, .repeated = repeated("<si/>", 20000),
               .times = 2500, .suffix = "</sst>"},
              sheet("")},
             tooLarge("xl/sharedStrings.xml entpackt mehr als 200-mal so gro\xDF wie gepackt")},
        Bomb{"MoreStringsThanAnAnnexHas",
             {{.name = "xl/sharedStrings.xml", .prefix = kStringsStart, .repeated = "<si/>", .times = 1'000'001,
               .suffix = "</sst>", .stored = true},
              sheet("")},
             tooLarge("mehr als 1.000.000 Texte")},
        Bomb{"AMillionStringsAreRead",
             {{.name = "xl/sharedStrings.xml", .prefix = kStringsStart, .repeated = "<si/>", .times = 1'000'000,
               .suffix = "</sst>", .stored = true},
              sheet("")},
             ""},
        Bomb{"CellInColumnXfdOfRow100000",
             {sheet("<row r=\"100000\">" + cellAt("XFD100000") + "</row>")},
             tooLarge("Zeile 100.000 mit mehr als 1.000 Zellen")},
        Bomb{"ThousandCellsInARowAreRead", {sheet("<row r=\"1\">" + cellAt("ALL1") + "</row>")}, ""},
        Bomb{"ThousandAndOneCellsAreNot",
             {sheet("<row r=\"7\">" + cellAt("ALM7") + "</row>")},
             tooLarge("Zeile 7 mit mehr als 1.000 Zellen")},
        Bomb{"ColumnPastXfd",
             {sheet("<row>" + cellAt("XFE1") + "</row>")},
             refused("Excel-Arbeitsmappe kann nicht gelesen werden (Spalte au\xDF" "erhalb der Tabelle)")},
        Bomb{"ColumnOfManyLetters",
             {sheet("<row>" + cellAt("AAAAAAAAAAAAAAAAAAAAAAAAAAAA1") + "</row>")},
             refused("Excel-Arbeitsmappe kann nicht gelesen werden (Spalte au\xDF" "erhalb der Tabelle)")},
        Bomb{"RowPastTheSheetsLast",
             {sheet("<row r=\"1048577\">" + cellAt("A1048577") + "</row>")},
             refused("Excel-Arbeitsmappe kann nicht gelesen werden (Zeile au\xDF" "erhalb der Tabelle)")},
        Bomb{"MoreRowsThanASheetHas",
             {{.name = "xl/worksheets/sheet1.xml", .prefix = kSheetStart, .repeated = "<row/>", .times = 1'048'577,
               .suffix = kSheetEnd, .stored = true}},
             refused("Excel-Arbeitsmappe kann nicht gelesen werden (Zeile au\xDF" "erhalb der Tabelle)")},
        Bomb{"WideRowsUpToTwoMillionCells",
             {{.name = "xl/worksheets/sheet1.xml", .prefix = kSheetStart, .repeated = "<row>" + cellAt("ALL1") + "</row>",
               .times = 2001, .suffix = kSheetEnd}},
             tooLarge("Tabelle mit mehr als 2.000.000 Zellen")}),
    [](const ::testing::TestParamInfo<Bomb>& info) { return std::string(info.param.name); });

}  // namespace
