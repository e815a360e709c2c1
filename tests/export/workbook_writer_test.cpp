// Workbooks written: the targets refused, the file replaced keeping its
// mode and group, amounts as numbers only in German notation, Excel's
// limits said in German, nothing left behind by a failure.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "annex/xlsx_table.h"
#include "annex/zip_archive.h"
#include "export/workbook_writer.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using exporting::Sheet;
using testing_support::TemporaryFolder;

// Tests exporting::writeWorkbook: it must refuse targets that are not regular files and keep the
// mode and group of a file it replaces. It writes through a link to the named file, turns only
// German amounts into numbers, lays out titles, formulas, totals and charts, and reports Excel's
// limits in German. Results are read back through annex::readXlsxSheets or annex::ZipArchive,
// failures are checked with failsWith, and othersThan shows that no stray file is left behind.
// kAmounts serves where the content does not matter.
const Sheet kAmounts{"Suche", {{"ZE", ""}, {"Betrag", "#,##0.00"}}, {{"ZE01", "1.234,50"}, {"ZE02", "-11,5"}}};

// The names in the folder that are not name itself: what a write left behind.
std::vector<std::string> othersThan(const TemporaryFolder& folder, const std::string& name) {
  // Catches any temporary file the writer leaves beside its target, listed by name in directory
  // order.
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    if (entry.path().filename() != name) others.push_back(entry.path().filename().string());
  return others;
}

// name becomes the test case name, and reason is the German message the refusal must carry.
struct Target {
  const char* name;
  // Makes the thing at path; false when the system does not allow it here.
  bool (*make)(const std::string& path);
  const char* reason;
};

const char kNotRegular[] = "Ist keine gew\xF6hnliche Datei (Ger\xE4t, FIFO oder Socket)";

class WorkbookTargets : public ::testing::TestWithParam<Target> {};

TEST_P(WorkbookTargets, ThatAreNoRegularFileAreRefusedAndLeftAsTheyWere) {
  TemporaryFolder folder;
  const std::string path = folder.file("mappe.xlsx");
  // Skips rather than fails when the system will not create the object, for example a device node
  // without the right to do so.
  if (!GetParam().make(path)) GTEST_SKIP() << "cannot make " << GetParam().name << " here";
  struct stat before {};
  ASSERT_EQ(::lstat(path.c_str(), &before), 0);
  EXPECT_TRUE(testing_support::failsWith([&] { exporting::writeWorkbook(path, {kAmounts}); }, GetParam().reason));
  struct stat after {};
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  // Unchanged mode and inode on lstat mean the object was neither replaced nor followed.
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  std::vector<std::string> others = othersThan(folder, "mappe.xlsx");
  // The LinkToFifo case leaves its fifo "ziel" in the folder on purpose.
  std::erase(others, "ziel");
  EXPECT_TRUE(others.empty()) << others.front();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WorkbookTargets,
    ::testing::Values(
        Target{"Directory", [](const std::string& path) { return fs::create_directory(path); }, "Ist ein Verzeichnis"},
        Target{"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }, kNotRegular},
        Target{"CharacterDevice",
               [](const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
               kNotRegular},
        Target{"LinkToFifo",
               [](const std::string& path) {
                 // The link itself is the target, so the writer must look through it and refuse,
                 // while lstat still shows the link.
                 const std::string fifo = fs::path(path).parent_path() / "ziel";
                 return ::mkfifo(fifo.c_str(), 0644) == 0 && ::symlink(fifo.c_str(), path.c_str()) == 0;
               },
               kNotRegular}),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

TEST(WorkbookWriter, IntoAMissingFolderSaysWhy) {
  TemporaryFolder folder;
  EXPECT_TRUE(testing_support::failsWith([&] { exporting::writeWorkbook(folder.file("fehlt/mappe.xlsx"), {kAmounts}); },
                                         "Datei oder Verzeichnis nicht gefunden"));
  // An empty folder shows that the writer neither created the missing "fehlt" folder nor left a
  // temporary file.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(WorkbookWriter, AReplacedWorkbookKeepsItsModeAndGroup) {
  TemporaryFolder folder;
  const std::string path = folder.file("mappe.xlsx");
  folder.write("mappe.xlsx", "vorher");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // A group other than the writer's own where the system allows one.
  const gid_t group = ::getuid() == 0 ? 65534 : ::getgid();
  ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
  exporting::writeWorkbook(path, {kAmounts});
  struct stat written {};
  ASSERT_EQ(::stat(path.c_str(), &written), 0);
  // 07777 keeps the permission and special bits and drops the file type.
  EXPECT_EQ(written.st_mode & 07777, 0640u);
  EXPECT_EQ(written.st_gid, group);
  // An xlsx file is a zip archive, whose bytes start with "PK".
  EXPECT_EQ(folder.read("mappe.xlsx").substr(0, 2), "PK");
  EXPECT_TRUE(othersThan(folder, "mappe.xlsx").empty());
}

TEST(WorkbookWriter, ANewWorkbookGetsTheModeOfAnyNewFile) {
  TemporaryFolder folder;
  // A file created with 0666 under umask 027 gets 0640. The old mask is restored so later tests in
  // the process are unaffected.
  const mode_t mask = ::umask(027);
  exporting::writeWorkbook(folder.file("neu.xlsx"), {kAmounts});
  ::umask(mask);
  struct stat written {};
  ASSERT_EQ(::stat(folder.file("neu.xlsx").c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 07777, 0640u);
}

TEST(WorkbookWriter, ThroughALinkReplacesTheFileItNames) {
  TemporaryFolder folder;
  folder.write("echt.xlsx", "vorher");
  ASSERT_EQ(::symlink("echt.xlsx", folder.file("link.xlsx").c_str()), 0);
  exporting::writeWorkbook(folder.file("link.xlsx"), {kAmounts});
  // The link stays a link, and the file it names is what gets replaced.
  EXPECT_TRUE(fs::is_symlink(folder.file("link.xlsx")));
  EXPECT_EQ(folder.read("echt.xlsx").substr(0, 2), "PK");
}

// As the annex reader gives cells back: a number in German notation
// (whole numbers without decimals), text as it was.
TEST(WorkbookWriter, OnlyGermanAmountsInAnAmountColumnBecomeNumbers) {
  TemporaryFolder folder;
  const Sheet sheet{"Betr\xC3\xA4ge",
                    {{"Betrag", "#,##0.00"}, {"Text", ""}},
                    {{"1.234,50", "12,5"}, {"-11,5", "1.234,50"}, {"+1.500,00", ""}, {"inf", "x"}, {"nan"}, {"0x10"},
                     {"1e5"}, {"1.5"}, {"12,50 \xE2\x82\xAC"}}};
  exporting::writeWorkbook(folder.file("b.xlsx"), {sheet});
  const std::vector<annex::Sheet> read = annex::readXlsxSheets(folder.read("b.xlsx"), "b.xlsx");
  ASSERT_EQ(read.size(), 1u);
  // Read back, 1234.5 shows as "1.234,50", -11.5 gains a decimal as "-11,50", and 1500 loses its
  // decimals and its point. The trailing suffix is gone from "12,50". The Text column has no
  // number format and keeps "12,5" as text, and the empty cell after "1500" does not appear in the
  // grid.
  const annex::Grid expected{{"Betrag", "Text"}, {"1.234,50", "12,5"}, {"-11,50", "1.234,50"}, {"1500"},
                             {"inf", "x"},       {"nan"},            {"0x10"},              {"1e5"},
                             {"1.5"},            {"12,50"}};
  EXPECT_EQ(read[0].cells, expected);
}

// A title line moves the header and the rows down by one; a formula
// column's "{row}" is each row's own number, its value the cell's text; a
// percentage is written as its fraction; a totals row sums what the filter
// shows and, below no rows at all, holds its text as a plain value; a bar
// chart takes its bars from the rows it names.
TEST(WorkbookWriter, TitleFormulasPercentagesTotalsAndChartAsExcelReadsThem) {
  // The title takes row 1, the header row 2, the data rows 3 and 4 and the totals row 5. "{row}"
  // becomes 3 in D3. 3.001,50 is stored as 3001.5, +11,5 percent as 0.115, and -0,5 as -0.005. An
  // empty formula value is stored as empty text. Formula {1,0} lands in A4 with "&" escaped.
  // SUBTOTAL(109) sums only the rows the filter shows. The chart reads A3:A4 and C3:C4.
  TemporaryFolder folder;
  Sheet sheet{"Vergleich",
              {{"ZE", ""},
               {"Anzahl", "General"},
               {"Betrag", "#,##0.00"},
               {"Summe", "#,##0.00", "=IF(ISNUMBER(B{row}),B{row}*C{row},\"\")"},
               {"Prozent", "0.0%", "", true}},
              {{"ZE01", "3", "1.000,50", "3.001,50", "+11,5"}, {"ZE02", "", "2,00", "", "-0,5"}}};
  sheet.title = "Jahresvergleich 2025";
  sheet.totals = {"Summe", "3", "", "3.001,50", ""};
  sheet.formulas = {{1, 0, "=\"ZE\"&\"02\""}};
  sheet.charts = {{"Balken", 0, 2, 0, 2}};
  Sheet empty{"Leer", {{"ZE", ""}, {"Betrag", "#,##0.00"}}, {}};
  empty.totals = {"Summe", "0,00"};
  exporting::writeWorkbook(folder.file("f.xlsx"), {sheet, empty});
  const std::string bytes = folder.read("f.xlsx");  // the archive reads them in place
  annex::ZipArchive zip(bytes, "f.xlsx");
  const std::string xml = zip.part("xl/worksheets/sheet1.xml").value_or("");
  for (const char* expected : {
           "<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>",
           "<c r=\"D3\" s=\"4\"><f>IF(ISNUMBER(B3),B3*C3,\"\")</f><v>3001.5</v></c><c r=\"E3\" s=\"5\"><v>0.115</v></c>",
           "<c r=\"D4\" s=\"4\" t=\"str\"><f>IF(ISNUMBER(B4),B4*C4,\"\")</f><v></v></c><c r=\"E4\" s=\"5\"><v>-0.005</v>",
           "<c r=\"A4\" t=\"str\"><f>\"ZE\"&amp;\"02\"</f><v>ZE02</v></c>",
           "<c r=\"B5\" s=\"6\"><f>SUBTOTAL(109,B3:B4)</f><v>3</v></c>",
           "<c r=\"D5\" s=\"7\"><f>SUBTOTAL(109,D3:D4)</f><v>3001.5</v></c>",
           "<autoFilter ref=\"A2:E4\"/>",
           "<pane ySplit=\"2\" topLeftCell=\"A3\" activePane=\"bottomLeft\" state=\"frozen\"/>",
           "<drawing r:id=\"rId1\"/>"})
    EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\n" << xml;
  const std::string chart = zip.part("xl/charts/chart1.xml").value_or("");
  EXPECT_NE(chart.find("<c:f>Vergleich!$A$3:$A$4</c:f>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("<c:f>Vergleich!$C$3:$C$4</c:f>"), std::string::npos) << chart;
  EXPECT_NE(chart.find("<c:orientation val=\"maxMin\"/>"), std::string::npos) << "the first row at the top";
  // No rows: no formula that would sum itself.
  const std::string second = zip.part("xl/worksheets/sheet2.xml").value_or("");
  // With no data rows the totals row sits in row 2 right under the header, so a sum over the data
  // rows would only reach itself; a plain 0 is written instead.
  EXPECT_EQ(second.find("<f>"), std::string::npos) << second;
  EXPECT_NE(second.find("<c r=\"B2\" s=\"7\"><v>0</v></c>"), std::string::npos) << second;
}

struct Limit {
  const char* name;
  Sheet sheet;
  std::string message;  // empty: written
};

class ExcelLimits : public ::testing::TestWithParam<Limit> {};

TEST_P(ExcelLimits, AreSaidInGermanAndLeaveTheFileAsItWas) {
  TemporaryFolder folder;
  folder.write("mappe.xlsx", "vorher");
  ::testing::internal::CaptureStderr();
  if (GetParam().message.empty()) {
    EXPECT_NO_THROW(exporting::writeWorkbook(folder.file("mappe.xlsx"), {GetParam().sheet}));
    EXPECT_EQ(folder.read("mappe.xlsx").substr(0, 2), "PK");
  } else {
    EXPECT_TRUE(testing_support::failsWith([&] { exporting::writeWorkbook(folder.file("mappe.xlsx"), {GetParam().sheet}); },
                                           GetParam().message));
    EXPECT_EQ(folder.read("mappe.xlsx"), "vorher");
  }
  // libxlsxwriter's own English words never reach the user.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(othersThan(folder, "mappe.xlsx").empty());
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

// Without a title the header is row 1, so ZE02's text lands in B3. titled moves it to B4, and a
// totals row after two data rows is also row 4.
Sheet withCell(const std::string& cell) { return {"Suche", {{"ZE", ""}, {"Text", ""}}, {{"ZE01", "kurz"}, {"ZE02", cell}}}; }

// 1.048.575 rows under the header fill all 1.048.576 Excel rows. A title and a totals row take two
// more, so at most 1.048.573 fit.
Sheet withRows(std::size_t rows) { return {"Suche", {{"ZE", ""}}, std::vector<std::vector<std::string>>(rows)}; }

// The same below a title line and above a totals row.
Sheet titled(Sheet sheet) {
  sheet.title = "Jahresvergleich";
  sheet.totals = {"Summe"};
  return sheet;
}

// The 32.767 two-byte letters make 65.534 bytes and are still accepted, because the limit counts
// characters. Sheet names may not hold brackets and may have at most 31 characters.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ExcelLimits,
    ::testing::Values(
        Limit{"LongestCell", withCell(std::string(32'767, 'x')), ""},
        Limit{"CellTooLong", withCell(std::string(32'768, 'x')),
              "Blatt \x84Suche\x93: Zelle B3 hat 32.768 Zeichen, eine Excel-Zelle fasst h\xF6" "chstens 32.767"},
        Limit{"LongestCellCountedInCharacters", withCell(repeated("\xC3\xA4", 32'767)), ""},
        Limit{"MostRows", withRows(1'048'575), ""},
        Limit{"RowPastTheSheet", withRows(1'048'576),
              "Blatt \x84Suche\x93: 1.048.576 Zeilen, eine Excel-Tabelle fasst unter der Kopfzeile h\xF6" "chstens "
              "1.048.575"},
        Limit{"CellTooLongBelowATitle", titled(withCell(std::string(32'768, 'x'))),
              "Blatt \x84Suche\x93: Zelle B4 hat 32.768 Zeichen, eine Excel-Zelle fasst h\xF6" "chstens 32.767"},
        Limit{"TotalsTooLong", [] {
                Sheet sheet = withCell("kurz");
                sheet.totals = {"Summe", std::string(32'768, 'x')};
                return sheet;
              }(),
              "Blatt \x84Suche\x93: Zelle B4 hat 32.768 Zeichen, eine Excel-Zelle fasst h\xF6" "chstens 32.767"},
        Limit{"RowsPastTheSheetWithTitleAndTotals", titled(withRows(1'048'574)),
              "Blatt \x84Suche\x93: 1.048.574 Zeilen, eine Excel-Tabelle fasst unter der Kopfzeile h\xF6" "chstens "
              "1.048.573"},
        Limit{"SheetNameWithBracket", {"Jahr[1]", {{"ZE", ""}}, {}},
              "Blatt \x84Jahr[1]\x93: Blattname mit einem der Zeichen [ ] : * ? / \\"},
        Limit{"SheetNameTooLong", {std::string(32, 'a'), {{"ZE", ""}}, {}},
              "Blatt \x84" + std::string(32, 'a') + "\x93: Blattname l\xE4nger als 31 Zeichen"}),
    [](const ::testing::TestParamInfo<Limit>& info) { return std::string(info.param.name); });

}  // namespace
