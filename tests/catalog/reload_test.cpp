// Loading a folder again: the OPS texts, the largest file, are kept only
// while their file is the very one they were read from; the collector of a
// rebuild keeps each line once in the form met first.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "catalog/tables/assignment_collector.h"
#include "catalog/tables/catalog.h"
#include "temporary_folder.h"

namespace {

struct OpsFileChange {
  const char* name;
  // Changes the OPS text file after the first load; the texts then read.
  std::function<void(testing_support::TemporaryFolder&)> change;
  std::string text;
};

class ReloadKeepingOpsTexts : public ::testing::TestWithParam<OpsFileChange> {
 protected:
  ReloadKeepingOpsTexts() {
    folder.write("ZE-Katalog.csv", "2031;BE;G;Z1;eins;1,00;1-100;;\r\n");
    folder.write("Fu\xC3\x9Fnoten.txt", "");
    folder.write("OPS-Kodes.csv", "2031;1-100;Alt\r\n");
    folder.write("OPS-Zuordnung.csv", "");
  }

  // The window's reload: every step, the OPS texts kept when unchanged.
  static void reload(catalog::Catalog& data) {
    data.clearKeepingUnchangedOpsTexts();
    data.loadCatalogLines();
    data.loadFootnotes();
    data.loadOpsTexts();
    data.loadAssignments();
    data.splitCatalog();
  }

  testing_support::TemporaryFolder folder;
};

// The same modification time and size as before, to the nanosecond: only
// the inode or the bytes' count tells the new file from the old.
void keepTimes(const std::string& path, const struct stat& old) {
  const timespec times[2] = {old.st_atim, old.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_P(ReloadKeepingOpsTexts, ReadsTheTextsAgainOnlyWhenTheFileIsAnotherOne) {
  catalog::Catalog data(catalog::CatalogFolder::open(folder.path().string()));
  reload(data);
  ASSERT_EQ(data.opsText("2031", "1-100"), std::optional<std::string_view>("Alt"));
  const unsigned long textsRead = data.opsTextTable().OpsTexts.revision();
  GetParam().change(folder);
  folder.write("OPS-Zuordnung.csv", "1-100;2031;BE;G;Z1\r\n");  // what a rebuild writes
  reload(data);
  EXPECT_EQ(data.opsTextTable().OpsTexts.revision() == textsRead, std::string(GetParam().name) == "Unchanged")
      << "read again only when changed";
  EXPECT_TRUE(data.complete());
  EXPECT_EQ(data.opsText("2031", "1-100"), std::optional<std::string_view>(GetParam().text));
  EXPECT_EQ(data.assignmentTable().AssignmentKeys.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReloadKeepingOpsTexts,
    ::testing::Values(
        OpsFileChange{"Unchanged", [](testing_support::TemporaryFolder&) {}, "Alt"},
        OpsFileChange{"Rewritten", [](testing_support::TemporaryFolder& f) { f.write("OPS-Kodes.csv", "2031;1-100;Neu\r\n"); },
                      "Neu"},
        OpsFileChange{"LongerWithTheOldTime",
                      [](testing_support::TemporaryFolder& f) {
                        struct stat old {};
                        ASSERT_EQ(::stat(f.file("OPS-Kodes.csv").c_str(), &old), 0);
                        f.write("OPS-Kodes.csv", "2031;1-100;Neuer\r\n");
                        keepTimes(f.file("OPS-Kodes.csv"), old);
                      },
                      "Neuer"},
        OpsFileChange{"ReplacedBySameSizeAndTime",
                      [](testing_support::TemporaryFolder& f) {
                        struct stat old {};
                        ASSERT_EQ(::stat(f.file("OPS-Kodes.csv").c_str(), &old), 0);
                        f.write("OPS-Kodes.neu", "2031;1-100;Neu\r\n");
                        keepTimes(f.file("OPS-Kodes.neu"), old);
                        std::filesystem::rename(f.file("OPS-Kodes.neu"), f.file("OPS-Kodes.csv"));
                      },
                      "Neu"}),
    [](const auto& info) { return std::string(info.param.name); });

// A load that fails keeps nothing it would trust later: after a missing OPS
// file comes back, its texts are read.
TEST_F(ReloadKeepingOpsTexts, AFailedReadIsNotKept) {
  catalog::Catalog data(catalog::CatalogFolder::open(folder.path().string()));
  reload(data);
  std::filesystem::remove(folder.file("OPS-Kodes.csv"));
  EXPECT_ANY_THROW(reload(data));
  folder.write("OPS-Kodes.csv", "2031;1-100;Wieder\r\n");
  reload(data);
  EXPECT_EQ(data.opsText("2031", "1-100"), std::optional<std::string_view>("Wieder"));
}

// Each line once, letter case ignored (umlauts too), in the order and form
// first met, however many lines there are.
TEST(AssignmentCollector, KeepsTheFirstFormOfEachLineInOrder) {
  catalog::AssignmentCollector collected;
  std::vector<std::string> expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string line = "1-" + std::to_string(i) + ";2031;BE;G\xC4;Z";
    collected.add(line);
    expected.push_back(line);
    collected.add("1-" + std::to_string(i) + ";2031;be;g\xE4;z");
    if (i % 7 == 0) collected.add(line);
  }
  collected.add("");
  collected.add("");
  expected.emplace_back();
  EXPECT_EQ(collected.lines(), expected);
  ASSERT_EQ(collected.views().size(), expected.size());
  EXPECT_EQ(collected.views()[4999], expected[4999]);
  collected.clear();
  collected.add("x");
  EXPECT_EQ(collected.lines(), std::vector<std::string>{"x"});
}

}  // namespace
