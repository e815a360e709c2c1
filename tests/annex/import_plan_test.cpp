// The import's plan and writing for the combination code file: the year's
// lines replaced as in the other files, the file made only for a year that
// has combination codes or when the folder has it already.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "annex/import.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFile[] = "Kombinationskodes.csv";

annex::Annexes oneHospitalZe(bool combination) {
  annex::Annexes annexes;
  annexes.hospitalList = {{"ZE2012-01", {"Ballons"}, ""}};
  annex::OpsRow row{"8-83b.b2", {}, {}, {"Ein Ballon"}, {}, combination};
  annexes.hospital.zes = {{"ZE2012-01", {}, {"Ballons"}, "", {row}, {}}};
  return annexes;
}

struct Case {
  std::string name;
  std::optional<std::string> before;  // the file, if the folder has it
  bool combination;                   // whether the annexes mark the code
  std::optional<std::string> after;
  std::string reportLine;
};

// An import into a folder that starts empty.
class InNewFolder : public ::testing::Test {
 protected:
  catalog::RebuildOptions written() const {
    catalog::RebuildOptions options;
    options.folder = dir_;
    return options;
  }

  testing_support::TemporaryFolder folder_;
  const catalog::CatalogFolder dir_ = catalog::CatalogFolder::open(folder_.path().string());
};

class CombinationFile : public InNewFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(CombinationFile, TheYearsLinesAreReplacedAndNoFileIsMadeForNone) {
  const Case& given = GetParam();
  if (given.before) folder_.write(kFile, *given.before);
  const annex::ImportPlan plan = annex::planImport(dir_, oneHospitalZe(given.combination), "2012");
  annex::applyImport(plan, written());
  EXPECT_EQ(fs::exists(folder_.path() / kFile), given.after.has_value());
  if (given.after) {
    EXPECT_EQ(folder_.read(kFile), *given.after);
  }
  const std::vector<std::string> report = annex::reportLines(plan);
  EXPECT_NE(std::find(report.begin(), report.end(), given.reportLine), report.end()) << given.reportLine;
  // The catalog's files are written whatever the combination codes are.
  EXPECT_TRUE(plan.changesCatalog());
}

const std::string kOtherYears = "2011;BE;ZE105;ZE105.01;8-836.n1\r\n2013;KH;ZE2013-87;ZE2013-87;8-83b.b2\n";

INSTANTIATE_TEST_SUITE_P(
    Import, CombinationFile,
    ::testing::Values(
        Case{"no codes and no file", std::nullopt, false, std::nullopt, "  Kombinationskodes.csv: 0 Zeilen, vorher 0: 0 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 0 entfallen"},
        Case{"codes into a new file", std::nullopt, true, "2012;KH;ZE2012-01;ZE2012-01;8-83b.b2\r\n",
             "  Kombinationskodes.csv: 1 Zeile, vorher 0: 1 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 0 entfallen"},
        Case{"the year's lines replaced where they stood",
             "2011;BE;ZE105;ZE105.01;8-836.n1\r\n2012;BE;ZE133;ZE133.01;8-83b.80\r\n2012;BE;ZE133;ZE133.02;8-83b.82\r\n"
             "2013;KH;ZE2013-87;ZE2013-87;8-83b.b2\n",
             true,
             "2011;BE;ZE105;ZE105.01;8-836.n1\r\n2012;KH;ZE2012-01;ZE2012-01;8-83b.b2\r\n"
             "2013;KH;ZE2013-87;ZE2013-87;8-83b.b2\n",
             "  Kombinationskodes.csv: 1 Zeile, vorher 2: 1 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 2 entfallen"},
        Case{"other years only: the year at the end", kOtherYears, true,
             kOtherYears + "2012;KH;ZE2012-01;ZE2012-01;8-83b.b2\r\n",
             "  Kombinationskodes.csv: 1 Zeile, vorher 0: 1 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 0 entfallen"},
        Case{"no codes: the year's lines go, the file stays",
             "2011;BE;ZE105;ZE105.01;8-836.n1\r\n2012;BE;ZE133;ZE133.01;8-83b.80\r\n", false,
             "2011;BE;ZE105;ZE105.01;8-836.n1\r\n", "  Kombinationskodes.csv: 0 Zeilen, vorher 1: 0 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 1 entfallen"},
        Case{"an empty file stays empty", "", false, "",
             "  Kombinationskodes.csv: 0 Zeilen, vorher 0: 0 neu, 0 ge\xE4ndert, 0 unver\xE4ndert, 0 entfallen"}),
    [](const ::testing::TestParamInfo<Case>& info) { return testing_support::caseName(info.index, info.param.name); });

// Only the combination file differs: the rebuild has nothing new to read.
TEST_F(InNewFolder, ACombinationFileAloneChangesNoCatalogFile) {
  annex::applyImport(annex::planImport(dir_, oneHospitalZe(false), "2012"), written());
  const annex::ImportPlan again = annex::planImport(dir_, oneHospitalZe(true), "2012");
  EXPECT_FALSE(again.changesCatalog());
  EXPECT_TRUE(again.changes[3]);
}

}  // namespace
