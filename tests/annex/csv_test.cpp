// Annexes as a spreadsheet saves them: separators, encodings, quoted
// cells, header rows found by their words.

#include <gtest/gtest.h>

#include "annex/annex_file.h"
#include "annex/definitions.h"
#include "catalog/base/errors.h"
#include "temporary_folder.h"

namespace {

using annex::Column;

annex::Table tableOf(const std::string& bytes, int annexNumber) {
  // Reads through a real file: the bytes are written into a temporary folder and read with
  // readAnnexTable, whereas annexTableOf below takes the bytes and a file name directly.
  testing_support::TemporaryFolder folder;
  folder.write("annex", bytes);
  return annex::readAnnexTable(folder.file("annex"), annexNumber);
}

TEST(Csv, SeparatorsAndEncodingsGiveTheSameTable) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"semicolon, Windows-1252", "ZE;Bezeichnung;Betrag\r\nZE10;K\xFCnstlicher Blasenschlie\xDFmuskel;5.751,76 \x80\r\n"},
      {"comma, UTF-8 with BOM",
       "\xEF\xBB\xBFZE,Bezeichnung,Betrag\nZE10,K\xC3\xBCnstlicher Blasenschlie\xC3\x9Fmuskel,\"5.751,76 \xE2\x82\xAC\"\n"},
      {"tab, UTF-8", "ZE\tBezeichnung\tBetrag\nZE10\tK\xC3\xBCnstlicher Blasenschlie\xC3\x9Fmuskel\t5.751,76 \xE2\x82\xAC\n"},
  };
  // Every file must give one line with the same cell bytes. UTF-8 input, with or without its byte
  // order mark, therefore comes out in the first file's single-byte encoding, and the second
  // file's quotes leave no trace in the amount.
  for (const auto& [name, bytes] : files) {
    const annex::Table table = tableOf(bytes, 2);
    ASSERT_EQ(table.lines.size(), 1u) << name;
    EXPECT_EQ(table.lines[0][Column::Description], "K\xFCnstlicher Blasenschlie\xDFmuskel") << name;
    EXPECT_EQ(table.lines[0][Column::Amount], "5.751,76 \x80") << name;
  }
}

TEST(Csv, ColumnsByTheirHeaderWordsWhateverStandsAroundThem) {
  // A title above the header, the columns in another order, the row of
  // column numbers, a repeated header and a footer; a quoted cell with a
  // line break and a ";" inside.
  const annex::Table table = tableOf(
      "Zusatzentgelte-Katalog;;;\r\n"
      "OPS Version 2012;;;\r\n"
      "OPS-Text;ZE;OPS-Kode;Bezeichnung\r\n"
      "4;1;3;2\r\n"
      "\"Implantation: Keramischer\r\nKnochenersatz; Becken\";ZE2012-01 4);5-785.2d;Beckenimplantate\r\n"
      "Seite 1;;;\r\n"
      "OPS-Text;ZE;OPS-Kode;Bezeichnung\r\n"
      "Metallischer Knochenersatz;;5-785.4d;\r\n"
      "Fu\xDFnoten:;;;\r\n"
      "4);Nach FPV 2012;;\r\n",
      6);
  // The year comes from the title line above the header; the column-number row "4;1;3;2", the page
  // footer and the repeated header are all dropped, which leaves two lines.
  EXPECT_EQ(table.printedYear, "2012");
  ASSERT_EQ(table.lines.size(), 2u);
  EXPECT_EQ(table.lines[0][Column::Ze], "ZE2012-01 4)");
  // The quoted line break is kept as a lone "\n" with its carriage return dropped, and the ";"
  // stays inside the cell.
  EXPECT_EQ(table.lines[0][Column::Text], "Implantation: Keramischer\nKnochenersatz; Becken");
  EXPECT_EQ(table.lines[1][Column::Code], "5-785.4d");
  // The lines after the footnote heading become footnote lines whose cells are joined by a space,
  // so "4)" and "Nach FPV 2012" give one text.
  EXPECT_EQ(table.footnoteLines, (std::vector<std::string>{"4) Nach FPV 2012"}));
  const annex::Definitions defined = annex::definitionsOf(table, 6, "a6.csv");
  ASSERT_EQ(defined.zes.size(), 1u);
  // The second line has no ZE, so it adds a row to ZE2012-01, and the first row's text is split at
  // its line break into printed lines.
  EXPECT_EQ(defined.zes[0].rows.size(), 2u);
  EXPECT_EQ(defined.zes[0].rows[0].text, (annex::PrintedLines{"Implantation: Keramischer", "Knochenersatz; Becken"}));
}

// A CSV file cannot show shading: a column headed "Kombination" marks the
// combination codes, any text in it; on a line that continues a row's text
// it marks that row.
TEST(Csv, AKombinationColumnMarksItsRowsCode) {
  const annex::Table table = tableOf(
      "ZE;Bezeichnung;OPS-Kode;OPS-Text;Kombination\r\n"
      "ZE2012-87 4) 6);Ballons;8-837.00;Angioplastie;\r\n"
      ";;8-83b.b2;Ein Ballon;x\r\n"
      ";;8-83b.b3;Zwei;\r\n"
      ";;;Ballons; ja \r\n"
      ";;8-83b.b4;Drei Ballons;  \r\n"
      "ZE2012-88;Diagnostik;;;x\r\n"
      ";;1-942.1;Neurop\xE4" "diatrisch;\r\n",
      6);
  // "x" marks 8-83b.b2. " ja " on the line that continues 8-83b.b3's text marks that code, while a
  // cell of spaces marks nothing. The "x" on ZE2012-88's own line, which has no code, is not
  // carried over to 1-942.1.
  EXPECT_TRUE(table.has(Column::Combination));
  const annex::Definitions defined = annex::definitionsOf(table, 6, "a6.csv");
  std::vector<std::pair<std::string, bool>> rows;
  for (const annex::DefinedZe& ze : defined.zes)
    for (const annex::OpsRow& row : ze.rows) rows.emplace_back(row.code, row.combination);
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, bool>>{
                      {"8-837.00", false}, {"8-83b.b2", true}, {"8-83b.b3", true}, {"8-83b.b4", false},
                      {"1-942.1", false}}));
}

// A CSV file is read strictly: what a spreadsheet never writes is refused
// with the line it is on, not read into the wrong cells.
struct RefusedCsv {
  // The name becomes the test's suffix through the lambda at the end of the instantiation; message
  // is the reason that follows the file-name prefix.
  std::string name;
  std::string bytes;
  std::string message;
};

class CsvRefused : public testing::TestWithParam<RefusedCsv> {};

TEST_P(CsvRefused, NamesTheFileAndTheLine) {
  // Every case must throw catalog::Error, whose text is the quoted file name, then ": " and the
  // reason.
  try {
    annex::annexTableOf(GetParam().bytes, "Anlage2.csv", 2);
    FAIL() << "read without error";
  } catch (const catalog::Error& error) {
    EXPECT_EQ(error.what(), "Datei \x84" "Anlage2.csv\x93: " + GetParam().message);
  }
}

const std::string kHeader = "ZE;Bezeichnung;Betrag\r\n";
// ZE29's amount is quoted, so a quote left open earlier meets this one.
const std::string kRowsAfterZe27 = "ZE28;Dialyse;4.000,00 \x80\r\nZE29;Blutegel;\"5.000,00 \x80\"\r\nZE30;Faktor;1,00 \x80\r\n";

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvRefused,
    testing::Values(
        // The quote opened in ZE27's row is taken as closed before ZE29's
        // amount, and "5.000" follows it.
        RefusedCsv{"UnclosedQuoteClosedByALaterCell",
                   kHeader + "ZE25;Resektion;1.000,00 \x80\r\nZE26;Stent;\"2.000,00 \x80\"\r\n\r\n"
                             "ZE27;\"Zystoskopie;3.000,00 \x80\r\n" + kRowsAfterZe27,
                   "Anf\xFChrungszeichen in Zeile 5 wird nicht geschlossen"},
        RefusedCsv{"UnclosedQuoteAtTheEnd", kHeader + "ZE27;Zystoskopie;\"3.000,00 \x80\r\nZE28;Dialyse;4.000\r\n",
                   "Anf\xFChrungszeichen in Zeile 2 wird nicht geschlossen"},
        RefusedCsv{"UnclosedQuoteInTheSecondCell",
                   kHeader + "ZE26;Stent;2.000,00 \x80\r\n\r\n  \r\nZE27;\"Zystoskopie;3.000,00 \x80\r\nZE28;Dialyse;4.000\r\n",
                   "Anf\xFChrungszeichen in Zeile 5 wird nicht geschlossen"},
        RefusedCsv{"QuoteInsideAnUnquotedCell", kHeader + "ZE27;Katheter 5\" lang;3.000,00 \x80\r\n",
                   "Anf\xFChrungszeichen mitten in einer Zelle in Zeile 2"},
        RefusedCsv{"NulAfterManyBlankLines",
                   kHeader + std::string(70000, '\n') + "ZE27;Zysto" + std::string(1, '\0') + "skopie;3.000,00 \x80\r\n" +
                       kRowsAfterZe27,
                   "Steuerzeichen 0x00 in Zeile 70.002, Spalte 2"},
        RefusedCsv{"ControlInsideAQuotedCellOfSeveralLines",
                   kHeader + "ZE27;\"Zysto-\r\nskopie\x1B[2J\r\nmit Biopsie\";3.000,00 \x80\r\n" + kRowsAfterZe27,
                   "Steuerzeichen 0x1B in Zeile 3, Spalte 2"},
        RefusedCsv{"TooManyCellsInARow", kHeader + "ZE27" + std::string(20000, ';') + "\r\n",
                   "Zeile 2 hat mehr als 16.384 Zellen"},
        RefusedCsv{"RowTooLong", kHeader + "ZE27;" + std::string(2 << 20, 'x') + ";3.000,00 \x80\r\n",
                   "Zeile 2 ist l\xE4nger als 1.048.576 Zeichen"},
        RefusedCsv{"QuotedCellTooLong", kHeader + "ZE27;\"" + [] {
                     std::string lines;
                     // 50000 lines of 27 bytes each, 25 characters plus CR LF, make 1,350,000
                     // inside a single quoted cell, over 1,048,576.
                     for (int i = 0; i < 50000; ++i) lines += "eine Zeile in einer Zelle\r\n";
                     return lines;
                   }() + "\";3.000,00 \x80\r\n",
                   "Zeile 2 ist l\xE4nger als 1.048.576 Zeichen"},
        RefusedCsv{"TooManyCells", [] {
                     std::string rows = kHeader;
                     // Each row stays under the cell count per row, but 130 × 16001 = 2,080,130
                     // cells exceed 2,000,000, and this refusal names no line.
                     for (int i = 0; i < 130; ++i) rows += "a" + std::string(16000, ';') + "\n";
                     return rows;
                   }(),
                   "mehr als 2.000.000 Zellen"}),
    [](const testing::TestParamInfo<RefusedCsv>& info) { return info.param.name; });

TEST(Csv, BlankLinesAndQuotedLineBreaksAreNoFault) {
  // 3 << 20 = 3,145,728 blank lines raise no refusal, and "" inside quotes gives one quote; the
  // lines are ZE27 to ZE30, so lines[2] is ZE29, with its quotes removed.
  const annex::Table table = annex::annexTableOf(
      kHeader + std::string(3 << 20, '\n') + "ZE27;\"Zysto-\r\nskopie \"\"flexibel\"\"\";3.000,00 \x80\r\n" + kRowsAfterZe27,
      "Anlage2.csv", 2);
  ASSERT_EQ(table.lines.size(), 4u);
  EXPECT_EQ(table.lines[0][Column::Description], "Zysto-\nskopie \"flexibel\"");
  EXPECT_EQ(table.lines[2][Column::Amount], "5.000,00 \x80");
}

}  // namespace
