// Comparing two years from the command line: the rows, the refusals and
// the workbook.

#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <algorithm>
#include <string>

#include "program_run.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;

// One part of a zip archive (a workbook's XML).
std::string partOf(const fs::path& archive, const char* name) {
  // Returns the named archive entry's bytes, or an empty string if the archive cannot be opened or
  // the entry is missing, so callers use ASSERT_FALSE(empty()) to catch a missing part. The 1
  // passed to unzLocateFile makes minizip match the entry name case-sensitively.
  unzFile zip = unzOpen64(archive.c_str());
  std::string content;
  if (zip && unzLocateFile(zip, name, 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
    char buffer[4096];
    // Reads in 4096-byte chunks until unzReadCurrentFile returns 0 at the end or a negative error
    // code; after an error, whatever was read so far is returned.
    for (int read = 0; (read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
      content.append(buffer, static_cast<std::size_t>(read));
    unzCloseCurrentFile(zip);
  }
  // The archive handle is closed even when the entry was not found or could not be opened.
  if (zip) unzClose(zip);
  return content;
}

// Each test gets a fresh temporary root with a "catalog" folder inside it; the program runs
// against that root, so the relative paths in the arguments ("catalog", "vergleich.xlsx") land
// under root_.
class Compare : public ::testing::Test {
 protected:
  // The default catalog covers every case in one group. ZE01.01's amount goes from 100,00 to
  // 111,50. ZE01.02 gains code 1-4. ZE01.03 exists only in 2024 and ZE01.04 only in 2025. The KH
  // entry changes its ZE but keeps its codes, and its name differs only in case. Lines with an
  // empty fourth field give the group heading that appears as "ZE01 Dialyse".
  Compare() {
    fs::create_directory(folder());
    writeFolder(
        "2024;BE;ZE01;;Dialyse;;;;\r\n"
        "2024;BE;ZE01;ZE01.01;Dialyse kurz;100,00;1-1;;\r\n"
        "2024;BE;ZE01;ZE01.02;Filtration;50,00;1-2;;\r\n"
        "2024;BE;ZE01;ZE01.03;Alt;10,00;1-3;;\r\n"
        "2024;KH;ZE2024-1;ZE2024-1;Pumpe;;5-1/5-2;;\r\n"
        "2025;BE;ZE01;;Dialyse;;;;\r\n"
        "2025;BE;ZE01;ZE01.01;Dialyse kurz;111,50;1-1;;\r\n"
        "2025;BE;ZE01;ZE01.04;Neu;20,00;1-9;;\r\n"
        "2025;BE;ZE01;ZE01.02;Filtration;50,00;1-2/1-4;;\r\n"
        "2025;KH;ZE2025-7;ZE2025-7;pumpe;;5-1/5-2;;\r\n");
  }

  // Binary mode keeps the CRLF line ends exactly as given. The three other files are created
  // empty, and any earlier content is truncated. A test that needs its own OPS-Zuordnung.csv must
  // therefore write it after calling this.
  void writeFolder(const std::string& catalogLines) const {
    std::ofstream(folder() / "ZE-Katalog.csv", std::ios::binary) << catalogLines;
    for (const char* name : {"Fu\xC3\x9Fnoten.txt", "OPS-Kodes.csv", "OPS-Zuordnung.csv"})
      std::ofstream(folder() / name, std::ios::binary);
  }

  fs::path folder() const { return root_ / "catalog"; }

  // Every run goes through testing_support::runProgram with root_; it returns status, stdout and
  // stderr as one Outcome.
  Outcome run(const std::string& arguments) const { return testing_support::runProgram(root_, arguments); }

  testing_support::TemporaryFolder temporary_;
  // Members initialize in declaration order, so temporary_ exists before root_ binds to its path;
  // swapping the two declarations would bind root_ to an unconstructed object.
  const fs::path& root_ = temporary_.path();
};

// Thirteen tab-separated columns with a trailing newline. The volumes test strips that newline to
// append its four extra columns.
const std::string kHeader =
    "Art\tZE alt\tZE neu\tBezeichnung\tBetrag alt\tBetrag neu\tDifferenz\tProzent\t\xC3\x84nderung\tOPS hinzu\t"
    "OPS entfallen\tverglichen \xC3\xBC" "ber\tGruppe\n";

// Expected order is the 2025 order (ZE01.01, ZE01.04, ZE01.02), then the dropped ZE01.03, then the
// KH row. The summary's paired sums come only from BE pairs: 100+50 = 150 in 2024 and 111,50+50 =
// 161,50 in 2025. Percent is 11,50/100 → +11,5.
TEST_F(Compare, PrintsTheRowsOfBothKindsNewOrderThenTheDropped) {
  const Outcome result = run("--compare 2024 2025 catalog");
  ASSERT_EQ(result.status, 0) << result.err;
  // The summary goes to standard error, so that the table stays a table.
  EXPECT_EQ(result.err,
            "tarvelo: 1 unver\xC3\xA4ndert \xC2\xB7 2 ge\xC3\xA4ndert (Betrag \xE2\x96\xB2 1, OPS 1) \xC2\xB7 1 neu "
            "\xC2\xB7 1 entfallen \xC2\xB7 Summe der gepaarten bundeseinheitlichen ZE: 2024 150,00 \xE2\x86\x92 2025 "
            "161,50 (+11,50)\n");
  // The KH pair is matched by name rather than by code, because its ZE changed. It shows the new
  // name "pumpe" and counts as unchanged.
  EXPECT_EQ(result.out, kHeader +
                            "BE\tZE01.01\tZE01.01\tDialyse kurz\t100,00\t111,50\t+11,50\t+11,5\tBetrag\t\t\tKode\tZE01 Dialyse\n"
                            "BE\t\tZE01.04\tNeu\t\t20,00\t\t\tneu\t\t\t\tZE01 Dialyse\n"
                            "BE\tZE01.02\tZE01.02\tFiltration\t50,00\t50,00\t0,00\t0,0\tOPS\t1-4\t\tKode\tZE01 Dialyse\n"
                            "BE\tZE01.03\t\tAlt\t10,00\t\t\t\tentfallen\t\t\t\tZE01 Dialyse\n"
                            "KH\tZE2024-1\tZE2025-7\tpumpe\t\t\t\t\tunver\xC3\xA4ndert\t\t\tBezeichnung\tZE2025-7\n");
}

TEST_F(Compare, KindLimitsTheRows) {
  // The catalog folder can be given with --folder instead of as the trailing argument; only the KH
  // row remains.
  const Outcome result = run("--compare 2024 2025 --kind KH --folder catalog");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, kHeader + "KH\tZE2024-1\tZE2025-7\tpumpe\t\t\t\t\tunver\xC3\xA4ndert\t\t\tBezeichnung\tZE2025-7\n");
}

// Years missing from the catalog end with status 1, after the catalog was read. Malformed or
// conflicting options end with status 2. No refusal prints anything on stdout.
TEST_F(Compare, Refusals) {
  struct Case {
    const char* arguments;
    int status;
    const char* message;
  };
  for (const Case& c : {
           Case{"--compare 2024 2030 catalog", 1, "tarvelo: Jahr 2030 fehlt im Katalog; er enth\xC3\xA4lt 2024, 2025\n"},
           Case{"--compare 2023 2025 catalog", 1, "tarvelo: Jahr 2023 fehlt im Katalog; er enth\xC3\xA4lt 2024, 2025\n"},
           Case{"--compare 2024", 2, "tarvelo: --compare braucht zwei Jahre: --compare ALT NEU\n"},
           Case{"--compare 2024 --kind BE", 2, "tarvelo: --compare braucht zwei Jahre: --compare ALT NEU\n"},
           Case{"--compare 24 2025 catalog", 2,
                "tarvelo: --compare erwartet Jahre mit vier Ziffern, nicht \xE2\x80\x9E" "24\xE2\x80\x9C\n"},
           Case{"--compare 2024 2025 --kind be catalog", 2,
                "tarvelo: --kind erwartet BE oder KH, nicht \xE2\x80\x9E" "be\xE2\x80\x9C\n"},
           Case{"--check --kind BE catalog", 2, "tarvelo: --kind gilt nur mit --compare\n"},
           Case{"--lookup --xlsx a.xlsx 8-854.2", 2, "tarvelo: --xlsx gilt nur mit --compare\n"},
           Case{"--compare 2024 2025 --rebuild catalog", 2,
                "tarvelo: nur einer von --check, --rebuild, --lookup, --case, --import, --compare\n"},
       }) {
    // Labels any failure inside the loop with the case's arguments.
    SCOPED_TRACE(c.arguments);
    const Outcome result = run(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
}

// A controller's workbook: a title line, the header with the years below it,
// numbers with their formats, a totals row of formulas outside the filter,
// an overview sheet with its chart.
TEST_F(Compare, WritesTheRowsAsAWorkbookWithTitleYearsTotalsAndOverview) {
  const Outcome result = run("--compare 2024 2025 --xlsx vergleich.xlsx catalog");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  // rfind(..., 0) == 0 checks the prefix; the path itself is only checked by its tail, since the
  // program may print it in a longer form.
  EXPECT_EQ(result.err.rfind("tarvelo: Arbeitsmappe \xE2\x80\x9E", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("vergleich.xlsx\xE2\x80\x9C geschrieben\n"), std::string::npos) << result.err;
  const fs::path workbook = root_ / "vergleich.xlsx";  // named from where the program started
  // Row 1 is the title and row 2 the header, so the first data row is row 3. The extra "Marke"
  // column shifts the amounts to F and G, and the differences and percentages to H and I.
  const std::string sheet = partOf(workbook, "xl/worksheets/sheet1.xml");
  ASSERT_FALSE(sheet.empty());
  // The mark first; amounts, differences and percentages as numbers, each
  // with its format, the percentage as its fraction.
  EXPECT_NE(sheet.find("<c r=\"F3\" s=\"3\"><v>100</v></c><c r=\"G3\" s=\"3\"><v>111.5</v></c>"
                       "<c r=\"H3\" s=\"4\"><v>11.5</v></c><c r=\"I3\" s=\"5\"><v>0.115</v></c>"),
            std::string::npos)
      << sheet;
  // Below the five rows: the totals, adding up what the filter shows.
  EXPECT_NE(sheet.find("<c r=\"F8\" s=\"6\"><f>SUBTOTAL(109,F3:F7)</f><v>160</v></c>"
                       "<c r=\"G8\" s=\"6\"><f>SUBTOTAL(109,G3:G7)</f><v>181.5</v></c>"
                       "<c r=\"H8\" s=\"7\"><f>SUBTOTAL(109,H3:H7)</f><v>11.5</v></c>"),
            std::string::npos)
      << sheet;
  // The filter stops at row 7, so the totals row is never sorted into or hidden with the data.
  EXPECT_NE(sheet.find("<autoFilter ref=\"A2:N7\"/>"), std::string::npos) << sheet;
  // Freezing two rows keeps the title and header in view while scrolling.
  EXPECT_NE(sheet.find("<pane ySplit=\"2\" topLeftCell=\"A3\" activePane=\"bottomLeft\" state=\"frozen\"/>"),
            std::string::npos);
  EXPECT_NE(sheet.find("<c r=\"A1\" s=\"1\" t=\"s\">"), std::string::npos);
  EXPECT_NE(sheet.find("<c r=\"A2\" s=\"2\" t=\"s\">"), std::string::npos);
  const std::string styles = partOf(workbook, "xl/styles.xml");
  // The three number formats are: amounts with grouping and two decimals, differences with an
  // explicit sign, and percentages with a sign and one decimal. Zero is shown unsigned in both
  // signed formats.
  EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"+#,##0.00;-#,##0.00;0.00\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"+0.0%;-0.0%;0.0%\""), std::string::npos);
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  const std::string strings = partOf(workbook, "xl/sharedStrings.xml");
  // The title carries the canonical catalog path and "Alle" because no --kind was given. The
  // trailing "<" and leading ">" anchor each string to a whole shared-string entry. The column
  // headers name the years.
  for (const std::string& text :
       {"Jahresvergleich 2024 \xE2\x86\x92 2025 \xC2\xB7 Katalog: " + fs::canonical(folder()).string() + " \xC2\xB7 Art: Alle<",
        std::string(">Marke<"), std::string(">ZE 2024<"), std::string(">ZE 2025<"), std::string(">Betrag 2024<"),
        std::string(">Betrag 2025<"), std::string(">Gruppe<"), std::string(">ZE01 Dialyse<"),
        std::string(">\xE2\x96\xB2<"), std::string(">unver\xC3\xA4ndert<"), std::string(">Summe<"),
        std::string(">Die gr\xC3\xB6\xC3\x9F" "te Differenz der Betr\xC3\xA4ge 2024 \xE2\x86\x92 2025<")})
    EXPECT_NE(strings.find(text), std::string::npos) << text << "\n" << strings;
  // Confirms the workbook headers use the years, not the alt/neu wording of the text table.
  EXPECT_EQ(strings.find(">Betrag alt<"), std::string::npos);
  EXPECT_EQ(strings.find(">Anzahl<"), std::string::npos) << "no counts without volumes";
  // The overview: rows per change, the paired federal amounts, the chart's bars.
  EXPECT_NE(partOf(workbook, "xl/workbook.xml").find("<sheet name=\"\xC3\x9C" "bersicht\" sheetId=\"2\""),
            std::string::npos);
  const std::string overview = partOf(workbook, "xl/worksheets/sheet2.xml");
  // Counts per change kind: 1 unchanged (the KH pair) and 2 changed (ZE01.01 and ZE01.02).
  EXPECT_NE(overview.find("<c r=\"B3\" s=\"8\"><v>1</v></c>"), std::string::npos) << overview;  // unverändert
  EXPECT_NE(overview.find("<c r=\"B4\" s=\"8\"><v>2</v></c>"), std::string::npos) << overview;  // geändert
  EXPECT_NE(overview.find("<drawing r:id=\"rId1\"/>"), std::string::npos) << overview;
  const std::string chart = partOf(workbook, "xl/charts/chart1.xml");
  // "bar" gives horizontal bars.
  EXPECT_NE(chart.find("<c:barDir val=\"bar\"/>"), std::string::npos) << chart;
  // One bar: the other pair's amount stayed.
  EXPECT_NE(chart.find("<c:f>'\xC3\x9C" "bersicht'!$A$16</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\">"
                       "<c:v>ZE01.01</c:v>"),
            std::string::npos)
      << chart;
}

// With volumes the budget's sums are formulas of count and amount, so that
// a count changed in the spreadsheet re-sums its row, the totals and the
// overview; their values until then are the program's own, to the cent.
TEST_F(Compare, VolumesInTheWorkbookAreSummedByFormulas) {
  // Counts may be fractional with a decimal comma (2,5). ZE01.03 has no 2025 amount and the KH row
  // has no amount at all.
  std::ofstream(root_ / "mengen.csv", std::ios::binary) << "ZE;Anzahl\r\nZE01.01;3\r\nZE01.03;2,5\r\nZE2024-1;1\r\n";
  const Outcome result = run("--compare 2024 2025 --volumes mengen.csv --xlsx vergleich.xlsx catalog");
  ASSERT_EQ(result.status, 0) << result.err;
  const fs::path workbook = root_ / "vergleich.xlsx";
  const std::string sheet = partOf(workbook, "xl/worksheets/sheet1.xml");
  // Row 3 (ZE01.01, count 3): 3×100 = 300 and 3×111.5 = 334.5, so the difference is 34.5. The
  // cached values let the file show these numbers before a spreadsheet recalculates.
  EXPECT_NE(sheet.find("<c r=\"O3\" s=\"6\"><v>3</v></c>"
                       "<c r=\"P3\" s=\"3\"><f>IF(AND(ISNUMBER(O3),ISNUMBER(F3)),ROUND(O3*F3,2),\"\")</f><v>300</v></c>"
                       "<c r=\"Q3\" s=\"3\"><f>IF(AND(ISNUMBER(O3),ISNUMBER(G3)),ROUND(O3*G3,2),\"\")</f><v>334.5</v></c>"
                       "<c r=\"R3\" s=\"4\"><f>IF(AND(ISNUMBER(P3),ISNUMBER(Q3)),Q3-P3,\"\")</f><v>34.5</v></c>"),
            std::string::npos)
      << sheet;
  // A row without a count: the formulas are there, empty until one is typed.
  EXPECT_NE(sheet.find("<c r=\"Q4\" s=\"3\" t=\"str\"><f>IF(AND(ISNUMBER(O4),ISNUMBER(G4)),ROUND(O4*G4,2),\"\")</f><v></v></c>"),
            std::string::npos)
      << sheet;
  // O8 = 3+2.5+1 = 6.5. P8 = 300+2.5×10 = 325. Q8 = 334.5, since the dropped and KH rows have no
  // 2025 sum. R8 = 34.5, from the only row with both sums.
  EXPECT_NE(sheet.find("<c r=\"O8\" s=\"7\"><f>SUBTOTAL(109,O3:O7)</f><v>6.5</v></c>"
                       "<c r=\"P8\" s=\"8\"><f>SUBTOTAL(109,P3:P7)</f><v>325</v></c>"
                       "<c r=\"Q8\" s=\"8\"><f>SUBTOTAL(109,Q3:Q7)</f><v>334.5</v></c>"
                       "<c r=\"R8\" s=\"9\"><f>SUBTOTAL(109,R3:R7)</f><v>34.5</v></c>"),
            std::string::npos)
      << sheet;
  const std::string strings = partOf(workbook, "xl/sharedStrings.xml");
  for (const std::string& text :
       {std::string(" \xC2\xB7 Mengen: ") + (root_ / "mengen.csv").string() + "<", std::string(">Summe 2024<"),
        std::string(">Summe 2025<"), std::string(">Differenz Summe<"), std::string(">Anzahl<"),
        std::string(">Die gr\xC3\xB6\xC3\x9Fte Differenz der Summen 2024 \xE2\x86\x92 2025<")})
    EXPECT_NE(strings.find(text), std::string::npos) << text << "\n" << strings;
  const std::string overview = partOf(workbook, "xl/worksheets/sheet2.xml");
  // The overview refers to the totals row by formula, so a count edited on the first sheet flows
  // through to it.
  EXPECT_NE(overview.find("<f>Jahresvergleich!P8</f><v>325</v>"), std::string::npos) << overview;
  EXPECT_NE(overview.find("<f>Jahresvergleich!Q8</f><v>334.5</v>"), std::string::npos) << overview;
  EXPECT_NE(overview.find("<f>Jahresvergleich!R8</f><v>34.5</v>"), std::string::npos) << overview;
  EXPECT_NE(partOf(workbook, "xl/charts/chart1.xml").find("<c:v>ZE01.01</c:v>"), std::string::npos);
}

// The controller's yearly run: last year's volumes priced at both years'
// amounts, a pair carrying its old ZE's count, codes the old year lacks named.
TEST_F(Compare, VolumesAddTheBudgetsColumnsAndSums) {
  // ZE99 is absent from 2024, so it is reported separately and not counted. ZE01.03 contributes
  // only an old sum of 2×10 = 20,00. The KH pair takes the count of its old ZE, ZE2024-1.
  std::ofstream(root_ / "mengen.csv", std::ios::binary) << "ZE;Anzahl\r\nZE01.01;3\r\nZE01.03;2\r\nZE2024-1;1\r\nZE99;4\r\n";
  const Outcome result = run("--compare 2024 2025 --volumes mengen.csv catalog");
  ASSERT_EQ(result.status, 0) << result.err;
  // Rows without a count still get the four extra fields, empty, so every line keeps the header's
  // column count.
  EXPECT_EQ(result.out, kHeader.substr(0, kHeader.size() - 1) + "\tAnzahl\tSumme alt\tSumme neu\tDifferenz Summe\n" +
                            "BE\tZE01.01\tZE01.01\tDialyse kurz\t100,00\t111,50\t+11,50\t+11,5\tBetrag\t\t\tKode\tZE01 Dialyse\t3\t300,00\t"
                            "334,50\t+34,50\n"
                            "BE\t\tZE01.04\tNeu\t\t20,00\t\t\tneu\t\t\t\tZE01 Dialyse\t\t\t\t\n"
                            "BE\tZE01.02\tZE01.02\tFiltration\t50,00\t50,00\t0,00\t0,0\tOPS\t1-4\t\tKode\tZE01 Dialyse\t\t\t\t\n"
                            "BE\tZE01.03\t\tAlt\t10,00\t\t\t\tentfallen\t\t\t\tZE01 Dialyse\t2\t20,00\t\t\n"
                            "KH\tZE2024-1\tZE2025-7\tpumpe\t\t\t\t\tunver\xC3\xA4ndert\t\t\tBezeichnung\tZE2025-7\t1\t\t\t\n");
  // "3 ZE" are the three counted ZEs found in 2024. The paired BE sums are 300,00 → 334,50. The
  // dropped ZE01.03 adds 20,00 in one row. The KH row is counted but has no amount.
  EXPECT_NE(result.err.find("tarvelo: Mengen: 3 ZE gez\xC3\xA4hlt \xC2\xB7 bundeseinheitlich 2024 300,00 \xE2\x86\x92 2025 "
                            "334,50 (+34,50) \xC2\xB7 entfallene ZE 2024: 20,00 (1) \xC2\xB7 1 ohne Betrag "
                            "(krankenhausindividuell)\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("tarvelo: Mengen ohne ZE in 2024: ZE99\n"), std::string::npos) << result.err;
}

TEST_F(Compare, VolumesRefusedNameTheFileAndChangeNothing) {
  std::ofstream(root_ / "mengen.csv", std::ios::binary) << "ZE;Anzahl\nZE01.01;drei\n";
  struct Case {
    const char* arguments;
    const char* message;
  };
  for (const Case& c : {
           Case{"--compare 2024 2025 --volumes mengen.csv catalog",
                "mengen.csv\xE2\x80\x9C: Zeile 2: \xE2\x80\x9E" "drei\xE2\x80\x9C ist keine Anzahl\n"},
           Case{"--check --volumes mengen.csv catalog", "tarvelo: --volumes gilt nur mit --compare\n"},
       }) {
    SCOPED_TRACE(c.arguments);
    const Outcome result = run(c.arguments);
    // Both refusals end with status 2 and empty stdout. Messages are matched by substring because
    // the first one names the file by its full path.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(Compare, AWorkbookThatCannotReplaceTheNameLeavesWhatWasThere) {
  // A directory with content occupies the target name, so the final rename onto it must fail.
  fs::create_directory(root_ / "vergleich.xlsx");
  std::ofstream(root_ / "vergleich.xlsx" / "vorher.txt", std::ios::binary) << "vorher";
  const Outcome result = run("--compare 2024 2025 --xlsx vergleich.xlsx catalog");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("tarvelo: Die Excel-Datei \xE2\x80\x9E", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("vergleich.xlsx\xE2\x80\x9C kann nicht geschrieben werden: Ist ein Verzeichnis"),
            std::string::npos)
      << result.err;
  // The directory's content is untouched.
  EXPECT_EQ(readFile(root_ / "vergleich.xlsx" / "vorher.txt"), "vorher");
  // The workbook written beside it is gone again.
  for (const auto& entry : fs::directory_iterator(root_))
    EXPECT_EQ(entry.path().filename().string().find(".vergleich"), std::string::npos) << entry.path();
}

TEST_F(Compare, AWorkbookIsNeverWrittenOverAFifo) {
  // A FIFO as target: opening one for writing blocks until a reader appears, so the program must
  // refuse it by its type rather than open it.
  ASSERT_EQ(::mkfifo((root_ / "vergleich.xlsx").c_str(), 0644), 0);
  const Outcome result = run("--compare 2024 2025 --xlsx vergleich.xlsx catalog");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tarvelo: Die Excel-Datei \xE2\x80\x9E" + (root_ / "vergleich.xlsx").string() +
                            "\xE2\x80\x9C kann nicht geschrieben werden: "
                            "Ist keine gew\xC3\xB6hnliche Datei (Ger\xC3\xA4t, FIFO oder Socket)\n");
  // The FIFO itself is left in place, not replaced by a regular file.
  EXPECT_TRUE(fs::is_fifo(root_ / "vergleich.xlsx"));
}

TEST_F(Compare, AWorkbookIntoAMissingFolderFails) {
  // The parent folder "fehlt" does not exist; the write must fail and not create it.
  const Outcome result = run("--compare 2024 2025 --xlsx fehlt/vergleich.xlsx catalog");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("fehlt/vergleich.xlsx\xE2\x80\x9C kann nicht geschrieben werden: "), std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(root_ / "fehlt"));
}

// What both commands print is read by terminals and spreadsheets: catalog
// text cannot steer the terminal or shift the columns, and a text that a
// spreadsheet would take as a formula comes with an apostrophe (a signed
// amount stays a number).
TEST_F(Compare, CompareAndLookupEscapeControlsAndGuardFormulas) {
  // Names start with =, +, @ and -, and one 2025 name contains ESC and a tab. In 2024 ZE01.02 is
  // "+1+2" and in 2025 "@SUM(A1)", so that row is a name change and shows the new name.
  writeFolder(
      "2024;BE;ZE01;;Dialyse;;;;\r\n"
      "2024;BE;ZE01;ZE01.01;=HYPERLINK(\"http://x\");10,00;1-100.1;;\r\n"
      "2024;BE;ZE01;ZE01.02;+1+2;10,00;1-100.2;;\r\n"
      "2025;BE;ZE01;;Dialyse;;;;\r\n"
      "2025;BE;ZE01;ZE01.01;=HYPERLINK(\"http://x\") \x1B[2J\tneu;5,00;1-100.1;;\r\n"
      "2025;BE;ZE01;ZE01.02;@SUM(A1);10,00;1-100.2;;\r\n"
      "2025;BE;ZE01;ZE01.03;-Abschlag;1,00;1-100.3;;\r\n");
  // Written after writeFolder, which would otherwise truncate it. It maps each code to a 2025 ZE
  // so that --lookup finds all three.
  std::ofstream(folder() / "OPS-Zuordnung.csv", std::ios::binary)
      << "1-100.1;2025;BE;ZE01;ZE01.01\r\n1-100.2;2025;BE;ZE01;ZE01.02\r\n1-100.3;2025;BE;ZE01;ZE01.03\r\n";
  const Outcome compared = run("--compare 2024 2025 catalog");
  ASSERT_EQ(compared.status, 0) << compared.err;
  // The amount falls from 10,00 to 5,00: -5,00, and -5/10 gives -50,0. These signed numbers get no
  // apostrophe. ESC and tab appear as \x1B and \x09, and names that look like formulas get a
  // leading apostrophe.
  EXPECT_EQ(compared.out, kHeader +
                              "BE\tZE01.01\tZE01.01\t'=HYPERLINK(\"http://x\") \\x1B[2J\\x09neu\t10,00\t5,00\t-5,00\t-50,0\t"
                              "Bezeichnung, Betrag\t\t\tKode\tZE01 Dialyse\n"
                              "BE\tZE01.02\tZE01.02\t'@SUM(A1)\t10,00\t10,00\t0,00\t0,0\tBezeichnung\t\t\tKode\tZE01 Dialyse\n"
                              "BE\t\tZE01.03\t'-Abschlag\t\t1,00\t\t\tneu\t\t\t\tZE01 Dialyse\n");
  // --lookup must apply the same escaping to the same names.
  const Outcome looked = run("--lookup --year 2025 --folder catalog 1-100.1 1-100.2 1-100.3");
  ASSERT_EQ(looked.status, 0) << looked.err;
  EXPECT_NE(looked.out.find("\t'=HYPERLINK(\"http://x\") \\x1B[2J\\x09neu\t"), std::string::npos) << looked.out;
  EXPECT_NE(looked.out.find("\t'@SUM(A1)\t"), std::string::npos) << looked.out;
  EXPECT_NE(looked.out.find("\t'-Abschlag\t"), std::string::npos) << looked.out;
  // For both outputs, no raw ESC byte may remain, and every line must have the header's tab count.
  // An unescaped tab in a name would add a column.
  for (const Outcome* output : {&compared, &looked}) {
    EXPECT_EQ(output->out.find('\x1B'), std::string::npos);
    std::istringstream lines(output->out);
    std::string header, line;
    std::getline(lines, header);
    const auto columns = std::count(header.begin(), header.end(), '\t');
    while (std::getline(lines, line)) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), columns) << line;
  }
}

// A reason from the system is said in German, whatever the locale.
TEST_F(Compare, AMissingCatalogFileIsSaidInGerman) {
  // Without the catalog file the run must fail with status 2.
  fs::remove(folder() / "ZE-Katalog.csv");
  const Outcome result = run("--compare 2024 2025 catalog");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Datei oder Verzeichnis nicht gefunden"), std::string::npos) << result.err;
  // The English system text must not appear alongside or instead of the German one.
  EXPECT_EQ(result.err.find("No such file"), std::string::npos) << result.err;
}

}  // namespace
