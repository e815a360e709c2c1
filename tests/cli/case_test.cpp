// What a case can bill, from the command line: a case list from a file or
// from standard input, read against the small catalog with combination
// codes; the refusals.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combination_catalog.h"
#include "program_run.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
namespace combination = testing_support::combination_catalog;

// The hint expected in the last column of both billable rows, as UTF-8 bytes.
const std::string kFootnote2 =
    "Fu\xC3\x9Fnote 2: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.";

// The catalog in a folder of its own, the case lists beside it: the
// program changes into the catalog folder, the list is named from where it
// was started.
class Case : public ::testing::Test {
 protected:
  // Each test gets its own catalog folder with the five files of the combination catalog. They are
  // written in binary mode, so their bytes and line ends stay exactly as given.
  Case() {
    fs::create_directory(catalog());
    const std::vector<std::pair<const char*, const char*>> files = {
        {"ZE-Katalog.csv", combination::kCatalog},       {"Fu\xC3\x9Fnoten.txt", combination::kFootnotes},
        {"OPS-Kodes.csv", combination::kOpsTexts},        {"OPS-Zuordnung.csv", combination::kAssignments},
        {"Kombinationskodes.csv", combination::kCombinations}};
    for (const auto& [name, text] : files) std::ofstream(catalog() / name, std::ios::binary) << text;
  }

  fs::path catalog() const { return root_ / "katalog"; }
  void writeList(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  // The program starts in root_, so list names such as fall.txt are found beside the catalog
  // folder.
  Outcome run(const std::string& arguments) const { return testing_support::runProgram(root_, arguments); }

  testing_support::TemporaryFolder temporary_;
  // A reference to temporary_'s path; it must be declared after temporary_ so that the folder
  // exists when it is bound.
  const fs::path& root_ = temporary_.path();
};

// A case list as a hospital system prints it, in Windows-1252 or UTF-8.
const std::string kList = "1. 8-836.80 03.01.2031\r\n2. 8-83b.80 R\r\n3. 8-83b.82\r\n4. 9-999.99 M\xFCller\r\n";
// The same list as kList in UTF-8 with bare newlines; both must give identical output.
const std::string kListInUtf8 = "1. 8-836.80 03.01.2031\n2. 8-83b.80 R\n3. 8-83b.82\n4. 9-999.99 M\xC3\xBCller\n";

TEST_F(Case, PrintsWhatTheCaseBillsFromAFileOrStandardInput) {
  writeList("fall.txt", kList);
  writeList("fall-utf8.txt", kListInUtf8);
  // 8-836.80 combines once with 8-83b.80 for ZE133.01 and once with 8-83b.82 for ZE133.02. The
  // total is 1.736,12 + 3.472,24 = 5.208,36. 9-999.99 matches no ZE but is still listed, with
  // count 1.
  const std::string expected =
      "Status\tZE\tBezeichnung\tAnzahl\tBetrag\tSumme\tKodes\tHinweis\n"
      "abrechenbar\tZE133.01\tThrombektomie, 1 System\t1\t1.736,12\t1.736,12\t8-836.80 + 8-83b.80\t" + kFootnote2 + "\n"
      "abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.80 + 8-83b.82\t" + kFootnote2 + "\n"
      "kein ZE\t\t\t1\t\t\t9-999.99\t\n"
      "Summe\t\t\t\t\t5.208,36\t\t\n";
  // A file operand, the '=' spelling with the UTF-8 list, '-' for standard input and standard
  // input without an operand must all behave alike.
  for (const std::string arguments :
       {"--case --year 2031 --folder katalog fall.txt", "--case --folder=katalog --year=2031 fall-utf8.txt",
        "--case --year 2031 --folder katalog - < fall.txt", "--case --year 2031 --folder katalog < fall.txt"}) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.status, 0) << arguments << "\n" << result.err;
    EXPECT_EQ(result.out, expected) << arguments;
    // Every non-code token is reported in input order, in UTF-8 whichever encoding the list used.
    EXPECT_EQ(result.err, "tarvelo: ignoriert: 1., 03.01.2031, 2., 3., 4., M\xC3\xBCller\n") << arguments;
  }
}

// Without --year the lookup's default year, said when it is not the
// current one; codes without a ZE there still make a case.
TEST_F(Case, SearchesTheDefaultYearAndSaysWhenItIsNotTheCurrentOne) {
  // The same code twice counts as 2, giving 2 × 5,00 = 10,00.
  writeList("fall.txt", "8-812.50\n8-812.50\n");
  const std::time_t now = std::time(nullptr);
  const std::string current = std::to_string(std::localtime(&now)->tm_year + 1900);
  // Four-digit year strings compare like numbers. From 2031 on, 2031 is expected to be searched;
  // before that, 2030.
  const std::string searched = current >= "2031" ? "2031" : "2030";
  const Outcome result = run("--case --folder katalog fall.txt");
  EXPECT_EQ(result.status, 0) << result.err;
  // Standard error stays empty only when the current year itself is searched.
  EXPECT_EQ(result.err, current == searched ? "" : "tarvelo: Jahr " + current + " fehlt im Katalog; gesucht in " + searched + "\n");
  // Only the 2030 result is spelled out; in later years just the status and message are checked.
  if (searched == "2030") {
    EXPECT_EQ(result.out, "Status\tZE\tBezeichnung\tAnzahl\tBetrag\tSumme\tKodes\tHinweis\n"
                          "abrechenbar\tZE30.01\tAlt eins\t2\t5,00\t10,00\t8-812.50\t\n"
                          "Summe\t\t\t\t\t10,00\t\t\n");
  }
}

TEST_F(Case, BadArgumentsAndUnreadableListsExitWithTwo) {
  writeList("fall.txt", kList);
  writeList("worte.txt", "Thrombektomie am 03.01.2031\n");
  fs::create_directory(root_ / "ordner");
  struct Refusal {
    std::string arguments;
    std::string error;
  };
  // The message names the folder the program was started in, because the list is named relative to
  // it.
  const std::string missing = "tarvelo: Datei fehlt.txt in " + root_.string() +
                              " kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden\n";
  for (const Refusal& c : std::vector<Refusal>{
           {"--case --all-years --folder katalog fall.txt", "tarvelo: --all-years gilt nur mit --lookup\n"},
           {"--case --year 31 --folder katalog fall.txt",
            "tarvelo: --year erwartet ein Jahr mit vier Ziffern, nicht \xE2\x80\x9E" "31\xE2\x80\x9C\n"},
           {"--case --folder katalog fall.txt fall.txt", "tarvelo: zu viele Argumente: fall.txt fall.txt\n"},
           {"--case=ja fall.txt", "tarvelo: --case nimmt keinen Wert\n"},
           {"--case --lookup 8-854.2", "tarvelo: nur einer von --check, --rebuild, --lookup, --case, --import, --compare\n"},
           {"--year 2031 --check katalog", "tarvelo: --year gilt nur mit --lookup oder --case\n"},
           {"--case --year 2031 --folder nirgends fall.txt",
            "tarvelo: Ordner nirgends kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden\n"},
           {"--case --year 2031 --folder katalog fehlt.txt", missing},
           {"--case --year 2031 --folder katalog ordner",
            "tarvelo: Datei ordner in " + root_.string() + " kann nicht ge\xC3\xB6" "ffnet werden: Keine gew\xC3\xB6hnliche Datei\n"},
           {"--case --year 2031 --folder katalog worte.txt", "tarvelo: kein OPS-Kode in worte.txt\n"},
           {"--case --year 2031 --folder katalog < worte.txt", "tarvelo: kein OPS-Kode in der Standardeingabe\n"},
       }) {
    // Every refusal must exit with 2, say its one line on standard error and print nothing on
    // standard output.
    const Outcome result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.err, c.error) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
  }
  // A catalog that does not load is the lookup's error.
  fs::remove(catalog() / "Fu\xC3\x9Fnoten.txt");
  // Removing a catalog file makes the load fail, and its message names the catalog folder, not the
  // start folder.
  const Outcome unloadable = run("--case --year 2031 --folder katalog fall.txt");
  EXPECT_EQ(unloadable.status, 2);
  EXPECT_EQ(unloadable.err, "tarvelo: Datei Fu\xC3\x9Fnoten.txt in " + catalog().string() +
                                " kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden\n");
}

TEST_F(Case, HelpNamesIt) {
  const Outcome help = run("--help");
  EXPECT_NE(help.out.find("tarvelo --case [--year JJJJ] [DATEI|-]"), std::string::npos) << help.out;
}

}  // namespace
