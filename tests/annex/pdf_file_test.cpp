// Annexes as PDFs made with QPdfWriter and read back through poppler, and
// the files the import refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "annex/annex_file.h"
#include "annex/definitions.h"
#include "annex/pdf_table.h"
#include "annex_files.h"
#include "temporary_folder.h"

namespace {

using annex::Column;
using annex_testing::addRow;
using testing_support::failsWith;

// Two pages of Anlage 6: a ZE whose rows continue on the next page, a mark
// before a code, a text over two lines; the footnotes after the table.
std::string smallAnlage6() {
  // Each word is placed by x and baseline y. Text goes in as UTF-8, and the expectations read it
  // back in single bytes, as the check on the second description shows with ä as \xE4.
  annex_testing::Page first = annex_testing::anlage6Header(130);
  // The year line, at 110 above the header, is where the table's printedYear 2012 must come from.
  first.push_back({347, 110, "OPS Version 2012"});
  // "4)" at 97, between the ZE and its description, must become the ZE's mark "4" rather than
  // text.
  addRow(first, 170, {{58, "ZE2012-01"}, {97, "4)"}, {115, "Beckenimplantate"}, {242, "5-785.2d"},
                      {305, "Implantation von alloplastischem Knochenersatz:"}});
  addRow(first, 179, {{305, "Keramischer Knochenersatz: Becken"}});
  addRow(first, 800, {{517, "Seite 1"}});
  annex_testing::Page second = annex_testing::anlage6Header(70);
  // The second page starts without a ZE, so this code continues the first ZE, and "2)" at 230,
  // just left of the code, becomes that row's mark.
  addRow(second, 110, {{230, "2)"}, {242, "5-785.3d"}, {305, "Metallischer Knochenersatz: Becken"}});
  addRow(second, 128, {{58, "ZE2012-02"}, {115, "Links- und"}, {242, "5-376.20"}, {305, "Implantation"}});
  addRow(second, 137, {{115, "rechtsventrikul\xC3\xA4re Systeme"}});
  addRow(second, 160, {{58, "Fu\xC3\x9Fnoten:"}});
  // Under the heading, the mark "4)" opens the footnote, and only the text after it is kept.
  addRow(second, 175, {{58, "4)"}, {115, "Nach FPV 2012 weiter zu erheben."}});
  return annex_testing::pdfOf({first, second});
}

// Reading the table and defining the ZEs are separate steps, each told the annex number; the
// expectations here are on the definitions.
TEST(PdfFile, ATwoPageAnnexReadsAsItsRowsAndFootnotes) {
  testing_support::TemporaryFolder folder;
  folder.write("a6.pdf", smallAnlage6());
  const annex::Table table = annex::readAnnexTable(folder.file("a6.pdf"), 6);
  EXPECT_EQ(table.printedYear, "2012");
  const annex::Definitions defined = annex::definitionsOf(table, 6, "a6.pdf");
  ASSERT_EQ(defined.zes.size(), 2u);
  const annex::DefinedZe& first = defined.zes[0];
  EXPECT_EQ(first.marks, (std::vector<std::string>{"4"}));
  ASSERT_EQ(first.rows.size(), 2u);
  EXPECT_EQ(first.rows[0].text,
            (annex::PrintedLines{"Implantation von alloplastischem Knochenersatz:", "Keramischer Knochenersatz: Becken"}));
  EXPECT_EQ(first.rows[1].code, "5-785.3d");
  EXPECT_EQ(first.rows[1].marks, (std::vector<std::string>{"2"}));
  EXPECT_EQ(defined.zes[1].description, (annex::PrintedLines{"Links- und", "rechtsventrikul\xE4re Systeme"}));
  ASSERT_EQ(defined.footnotes.size(), 1u);
  EXPECT_EQ(defined.footnotes[0].text, (annex::PrintedLines{"Nach FPV 2012 weiter zu erheben."}));
}

// Codes on cells of several colours, each row its own ZE: greys and a
// colour shade a cell, white and a white all but invisible on paper do not,
// nor does a grey cell in another column.
TEST(PdfFile, ACodeOnAShadedCellIsACombinationCode) {
  // codeCell and textCell are the fills under the code and under the text, absent for none.
  struct Case {
    std::string ze;
    std::optional<std::uint32_t> codeCell, textCell;
    bool combination;
  };
  const std::vector<Case> cases = {
      {"ZE2012-01", 0xC0C0C0, std::nullopt, true},   {"ZE2012-02", 0xD9D9D9, std::nullopt, true},
      {"ZE2012-03", 0xF2F2F2, std::nullopt, true},   {"ZE2012-04", 0xFFFF99, std::nullopt, true},
      {"ZE2012-05", std::nullopt, std::nullopt, false}, {"ZE2012-06", 0xFFFFFF, std::nullopt, false},
      {"ZE2012-07", 0xFCFCFC, std::nullopt, false},  {"ZE2012-08", std::nullopt, 0xC0C0C0, false},
  };
  annex_testing::Page page = annex_testing::anlage6Header(60);
  double y = 110;
  for (const Case& each : cases) {
    addRow(page, y, {{58, each.ze}, {115, "Ballons"}});
    page.push_back({242, y, "8-83b.b2", 7, each.codeCell});
    page.push_back({305, y, "Zusatzinformationen zu Materialien", 7, each.textCell});
    // Rows are 14 points apart, so each of the eight ZEs gets one row, from 110 to 208.
    y += 14;
  }
  testing_support::TemporaryFolder folder;
  folder.write("a6.pdf", annex_testing::pdfOf({page}));
  const annex::Definitions defined = annex::definitionsOf(annex::readAnnexTable(folder.file("a6.pdf"), 6), 6, "a6.pdf");
  ASSERT_EQ(defined.zes.size(), cases.size());
  for (std::size_t c = 0; c < cases.size(); ++c) {
    ASSERT_EQ(defined.zes[c].rows.size(), 1u) << cases[c].ze;
    EXPECT_EQ(defined.zes[c].rows[0].combination, cases[c].combination) << cases[c].ze;
  }
}

TEST(PdfFile, FilesThatAreNoAnnexAreRefusedByName) {
  testing_support::TemporaryFolder folder;
  const std::string pdf = smallAnlage6();
  struct Case {
    std::string name, bytes, message;
  };
  // The PNG bytes hold NUL characters, so the length 16 is given to keep all of them. The other
  // cases are an empty file, text named .pdf, a PDF header around junk, half of a real PDF, a page
  // without text, and an Anlage 6 given as Anlage 5.
  const std::vector<Case> cases = {
      {"bild.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "weder PDF noch CSV-Datei noch Excel-Arbeitsmappe (.xlsx)"},
      {"leer.csv", "", "Datei ist leer"},
      {"text.pdf", "ZE;Bezeichnung;Betrag\nZE01;Dialyse;1,00\n", "keine PDF-Datei, obwohl der Name auf .pdf endet"},
      {"kaputt.pdf", "%PDF-1.4\n" + std::string(2000, 'x') + "\n%%EOF\n",
       "PDF ist besch\xE4" "digt oder unvollst\xE4ndig und kann nicht gelesen werden"},
      {"halb.pdf", pdf.substr(0, pdf.size() / 2), "PDF ist besch\xE4" "digt oder unvollst\xE4ndig und kann nicht gelesen werden"},
      {"ohne-text.pdf", annex_testing::pdfOf({{}}),
       "PDF ohne Text (nur Bilder?); bitte eine PDF mit Textebene, CSV oder .xlsx angeben"},
      {"anlage5.pdf", pdf, "als Anlage 5 angegeben, enth\xE4lt aber Anlage 6"},
  };
  // One folder serves all cases, and each file is written under its own name before it is read.
  for (const Case& bad : cases) {
    folder.write(bad.name, bad.bytes);
    const std::string path = folder.file(bad.name);
    EXPECT_TRUE(failsWith(
        [&] {
          // Both steps run inside the call, so the refusal may come from either one; failsWith
          // expects the quoted path ahead of the message.
          const annex::Table table = annex::readAnnexTable(path, 5);
          annex::definitionsOf(table, 5, path);
        },
        "Datei \x84" + path + "\x93: " + bad.message))
        << bad.name;
  }
}

// PDFs that cost poppler without bound, made here in PDF syntax: each is
// refused soon, with what made it too costly.
const std::string kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// Every page points at object 2 as its parent and at object 3 as its font F1; only the contents
// reference differs.
std::string pageOf(const std::string& contents) {
  return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + contents +
         " /Resources << /Font << /F1 3 0 R >> >> >>";
}

// 100,000 pages that all show the same line of tiny words.
std::string manyPages() {
  // Objects are numbered from 1 in vector order: catalog 1, page tree 2, font 3, and content
  // stream 4, which all pages share. The first page is therefore object 5.
  constexpr int kPages = 100000;
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "", kFont,
                                      annex_testing::deflatedStream("BT /F1 1 Tf 10 10 Td (ZE01 a b c d e f) Tj ET")};
  std::string kids;
  for (int p = 0; p < kPages; ++p) {
    kids += std::to_string(objects.size() + 1) + " 0 R ";
    objects.push_back(pageOf("4 0 R"));
  }
  // The page tree is filled last because its kids list is known only after the loop; the default
  // limits must be enough to refuse 100,000 pages.
  objects[1] = "<< /Type /Pages /Count " + std::to_string(kPages) + " /Kids [" + kids + "] >>";
  return annex_testing::pdfOfObjects(objects);
}

// Page 4 shows stream 5, and any further objects follow from 6 on.
std::string onePage(const std::string& content, const std::vector<std::string>& more = {}) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [4 0 R] >>",
                                      kFont, pageOf("5 0 R"), annex_testing::deflatedStream(content)};
  objects.insert(objects.end(), more.begin(), more.end());
  return annex_testing::pdfOfObjects(objects);
}

// 20 million graphics states saved and never restored, in 40 KB.
std::string nestedSaves() {
  std::string saves;
  // Two bytes per save make 40 million bytes before the stream is deflated.
  for (int i = 0; i < 20'000'000; ++i) saves += "q\n";
  return onePage(saves);
}

// Forms that each draw the next one ten times: 10^12 drawings of a word.
std::string nestedForms() {
  constexpr int kForms = 12;
  std::vector<std::string> forms;
  for (int f = 0; f < kForms; ++f) {
    // Form f is object 6 + f, so next names the form after it; the last form draws only its word.
    const int next = 6 + f + 1;  // object numbers: forms start at 6
    std::string content = "BT /F1 1 Tf (x) Tj ET";
    if (f + 1 < kForms)
      for (int d = 0; d < 10; ++d) content += " /X Do";
    const std::string resources = f + 1 < kForms ? "/Resources << /Font << /F1 3 0 R >> /XObject << /X " +
                                                       std::to_string(next) + " 0 R >> >>"
                                                 : "/Resources << /Font << /F1 3 0 R >> >>";
    // Each form is a deflated stream whose dictionary also carries the form entries and its
    // resources.
    forms.push_back(annex_testing::deflatedStream(content, "/Type /XObject /Subtype /Form /BBox [0 0 595 842] " + resources));
  }
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [4 0 R] >>",
                                      kFont,
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 5 0 R /Resources "
                                      "<< /Font << /F1 3 0 R >> /XObject << /X 6 0 R >> >> >>",
                                      annex_testing::deflatedStream("/X Do")};
  objects.insert(objects.end(), forms.begin(), forms.end());
  return annex_testing::pdfOfObjects(objects);
}

// 150 words in ten lines.
std::string manyWords() {
  // Words ZE0 to ZE149, fifteen to a line; each line is shown and then moved down by the 10-point
  // leading, and a limit of 100 words must refuse them.
  std::string lines;
  for (int line = 0; line < 10; ++line) {
    std::string words;
    for (int i = 0; i < 15; ++i) words += "ZE" + std::to_string(line * 15 + i) + " ";
    lines += "(" + words + ") Tj T* ";
  }
  return onePage("BT /F1 8 Tf 10 TL 20 800 Td " + lines + "ET");
}

// A costly case: its bytes, made on demand, the limits to read with, and the detail the refusal
// must name.
struct CostlyPdf {
  std::string name;
  std::function<std::string()> make;
  annex::PdfLimits limits;
  std::string detail;
};

class PdfTooCostly : public testing::TestWithParam<CostlyPdf> {};

TEST_P(PdfTooCostly, IsRefusedSoonNamingTheFileAndTheAnnex) {
  const std::string pdf = GetParam().make();
  // The message names the file and "Anlage 5", the annex number passed to readPdfTable, before the
  // detail.
  EXPECT_TRUE(failsWith([&] { annex::readPdfTable(pdf, "a5.pdf", 5, GetParam().limits); },
                        "Datei \x84" "a5.pdf\x93: Anlage 5: PDF zu aufwendig (" + GetParam().detail + ")"));
}

// Only the time and memory budget changes, and the other limits keep their defaults.
annex::PdfLimits withBudget(std::chrono::milliseconds time, std::size_t memoryBytes) {
  annex::PdfLimits limits;
  limits.budget = {time, memoryBytes};
  return limits;
}

annex::PdfLimits withWords(std::size_t words) {
  annex::PdfLimits limits;
  limits.words = words;
  return limits;
}

// The cases' names become the test names.
INSTANTIATE_TEST_SUITE_P(
    PdfFile, PdfTooCostly,
    testing::Values(CostlyPdf{"ManyPages", manyPages, {}, "100.000 Seiten"},
                    CostlyPdf{"ManyWords", manyWords, withWords(100), "mehr als 100 W\xF6rter"},
                    // Memory runs out long before the time, even on a slow machine.
                    CostlyPdf{"NestedSaves", nestedSaves, withBudget(std::chrono::seconds(120), 64 << 20),
                              "braucht mehr als 64 MB Arbeitsspeicher"},
                    CostlyPdf{"NestedForms", nestedForms, withBudget(std::chrono::seconds(2), 1 << 30),
                              "nach 2 Sekunden nicht fertig gelesen"}),
    [](const testing::TestParamInfo<CostlyPdf>& info) { return info.param.name; });

}  // namespace
