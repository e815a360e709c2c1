// The one home for writes: several files replaced all or none, a file that
// changed since it was read refused by name, the folder's lock held by one
// writer at a time, nothing written that could not be read again, group and
// mode kept, and an import that changes nothing writes nothing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/maintenance/maintenance.h"
#include "catalog/files/safe_save.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::failsWith;

// Every file of a folder with its bytes (a folder as "<dir>").
std::map<std::string, std::string> snapshot(const testing_support::TemporaryFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = entry.is_directory() ? "<dir>" : folder.read(name);
  }
  return files;
}

bool anyTemporaryFile(const testing_support::TemporaryFolder& folder) {
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tarvelo-") != std::string::npos && name.find("tarvelo-lock") == std::string::npos) return true;
  }
  return false;
}

// The maintenance unit works in the folder it is given.
class Maintenance : public ::testing::Test {
 protected:
  ~Maintenance() override { catalog::testing::setSaveFault({}); }

  std::string inFolder(const std::string& text) const { return text + " in " + folder.path().string(); }

  // The four files of a small catalog; the assignment file as rebuilt.
  void writeCatalog(const std::string& catalogText) const {
    folder.write(catalog::kCatalogFile, catalogText);
    folder.write("Fu\xC3\x9Fnoten.txt", "");
    folder.write(catalog::kOpsTextFile, "2030;1-111;eins\r\n");
  }

  catalog::RebuildOptions options() {
    catalog::RebuildOptions options;
    options.folder = dir;
    options.currentYear = "2030";
    options.force = true;
    options.load = [this]() -> const catalog::Catalog& {
      loaded_ = std::make_unique<catalog::Catalog>(dir);
      loaded_->load();
      return *loaded_;
    };
    return options;
  }

  // The catalog file planned with a new text, as the import plans it.
  std::vector<catalog::PlannedFile> planned(std::string_view catalogText) const {
    return {{catalog::kCatalogFile, catalogText, catalog::identityOf(dir, catalog::kCatalogFile), true}};
  }

  testing_support::TemporaryFolder folder;
  const catalog::CatalogFolder dir = catalog::CatalogFolder::open(folder.path().string());

 private:
  std::unique_ptr<catalog::Catalog> loaded_;
};

const std::string kOld = "2030;BE;A;;ga;;1-111;;\r\n";
const std::string kNew = "2030;BE;A;;ga;;1-111/2-222;;\r\n";

struct FaultCase {
  const char* name;
  catalog::SaveStep step;
  int failingCall;  // the how-manieth call of that step fails (1 = the first)
};

class AllOrNone : public Maintenance, public ::testing::WithParamInterface<FaultCase> {};

// Three files, the last one new: whichever step fails, and however many
// files were renamed before, every file is as it was.
TEST_P(AllOrNone, AFailureAnywhereLeavesEveryFileAsItWasAndNoTemporary) {
  folder.write("a.csv", "a old\r\n");
  folder.write("b.csv", "b old\r\n");
  folder.write("b.csv~", "b older\r\n");
  int calls = 0;
  catalog::testing::setSaveFault([&calls](catalog::SaveStep step) {
    return step == GetParam().step && ++calls == GetParam().failingCall;
  });
  const std::string a = "a new\r\n", b = "b new\r\n", c = "c new\r\n";
  EXPECT_THROW(catalog::saveFilesReplacing(dir, {{"a.csv", a}, {"b.csv", b}, {"c.csv", c}}), catalog::Error);
  EXPECT_EQ(folder.read("a.csv"), "a old\r\n");
  EXPECT_EQ(folder.read("b.csv"), "b old\r\n");
  EXPECT_FALSE(fs::exists(folder.path() / "c.csv")) << "a file that was not there is there again";
  EXPECT_FALSE(anyTemporaryFile(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AllOrNone,
    ::testing::Values(FaultCase{"SecondWrite", catalog::SaveStep::Write, 2},
                      FaultCase{"ThirdCreate", catalog::SaveStep::Create, 3},
                      FaultCase{"SecondBackup", catalog::SaveStep::Backup, 2},
                      FaultCase{"SecondRename", catalog::SaveStep::Rename, 2},
                      FaultCase{"LastRename", catalog::SaveStep::Rename, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Maintenance, ASaveOfSeveralFilesKeepsEachFileBeforeAsItsBackup) {
  folder.write("a.csv", "a old\r\n");
  folder.write("b.csv", "b old\r\n");
  catalog::saveFilesReplacing(dir, {{"a.csv", "a new\r\n"}, {"b.csv", "b new\r\n"}, {"c.csv", "c new\r\n"}});
  EXPECT_EQ(snapshot(folder), (std::map<std::string, std::string>{{"a.csv", "a new\r\n"},
                                                                  {"a.csv~", "a old\r\n"},
                                                                  {"b.csv", "b new\r\n"},
                                                                  {"b.csv~", "b old\r\n"},
                                                                  {"c.csv", "c new\r\n"}}));
}

// A save killed half way leaves its temporary files; the next writer, once
// it holds the lock, removes them whichever file they were for.
TEST_F(Maintenance, TheLockRemovesTemporaryFilesOfAnyKilledSave) {
  folder.write(".ZE-Katalog.csv.tarvelo-Ab12Cd", "half");
  folder.write(".OPS-Zuordnung.csv.tarvelo-x9y8z7", "half");
  folder.write(".ZE-Katalog.csv.tarvelo-notes", "not ours");
  { const catalog::FolderLock lock(dir); }
  EXPECT_FALSE(fs::exists(folder.path() / ".ZE-Katalog.csv.tarvelo-Ab12Cd"));
  EXPECT_FALSE(fs::exists(folder.path() / ".OPS-Zuordnung.csv.tarvelo-x9y8z7"));
  EXPECT_TRUE(fs::exists(folder.path() / ".ZE-Katalog.csv.tarvelo-notes"));
  EXPECT_TRUE(fs::exists(folder.path() / ".OPS-Zuordnung.csv.tarvelo-lock"));
}

TEST_F(Maintenance, AnImportRewritesTheCatalogAndItsAssignmentsTogether) {
  writeCatalog(kOld);
  folder.write(catalog::kAssignmentFile, "1-111;2030;BE;A;\r\n");
  const catalog::ImportResult result = catalog::applyImport(planned(kNew), options());
  EXPECT_EQ(result.written, (std::vector<std::string>{catalog::kCatalogFile, catalog::kAssignmentFile}));
  EXPECT_EQ(folder.read(catalog::kCatalogFile), kNew);
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), "1-111;2030;BE;A;\r\n2-222;2030;BE;A;\r\n");
  EXPECT_EQ(folder.read(std::string(catalog::kAssignmentFile) + "~"), "1-111;2030;BE;A;\r\n");
}

// The assignment file's write fails after the catalog file was renamed:
// the catalog is put back, so the two never disagree.
TEST_F(Maintenance, AFailedAssignmentWriteTakesTheImportedCatalogBack) {
  writeCatalog(kOld);
  folder.write(catalog::kAssignmentFile, "1-111;2030;BE;A;\r\n");
  int renames = 0;
  catalog::testing::setSaveFault([&renames](catalog::SaveStep step) {
    return step == catalog::SaveStep::Rename && ++renames == 2;
  });
  EXPECT_TRUE(failsWith([this] { catalog::applyImport(planned(kNew), options()); },
                        inFolder("Datei OPS-Zuordnung.csv") +
                            " kann nicht erstellt werden: Auf dem Ger\xE4t ist kein Speicherplatz mehr verf\xFCgbar"));
  EXPECT_EQ(folder.read(catalog::kCatalogFile), kOld);
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), "1-111;2030;BE;A;\r\n");
  EXPECT_FALSE(anyTemporaryFile(folder));
}

// Planned from one state of the folder, written after another import or an
// editor changed it: the plan would lose that change.
TEST_F(Maintenance, AFileChangedSinceThePlanIsRefusedByName) {
  writeCatalog(kOld);
  folder.write(catalog::kAssignmentFile, "");
  const std::vector<catalog::PlannedFile> plan = planned(kNew);
  folder.write(catalog::kCatalogFile, kOld + "2031;BE;B;;gb;;;;\r\n");
  const auto before = snapshot(folder);
  EXPECT_TRUE(failsWith([this, &plan] { catalog::applyImport(plan, options()); },
                        inFolder("Datei ZE-Katalog.csv") +
                            " wurde seit dem Einlesen ge\xE4ndert; es wurde nichts geschrieben. Bitte erneut einlesen"));
  EXPECT_EQ(snapshot(folder), before);
}

// Two imports planned from the same folder: while the first holds the lock
// the second is refused, and afterwards its plan is stale: the first
// import's year is never lost.
TEST_F(Maintenance, OfTwoImportsTheSecondIsRefusedWhileTheFirstHoldsTheLockAndAfterwards) {
  writeCatalog(kOld);
  folder.write(catalog::kAssignmentFile, "");
  const std::string first = kOld + "2031;BE;B;;gb;;;;\r\n", second = kOld + "2032;BE;C;;gc;;;;\r\n";
  const std::vector<catalog::PlannedFile> firstPlan = planned(first), secondPlan = planned(second);
  {
    catalog::FolderLock held(dir);
    try {
      catalog::applyImport(secondPlan, options());
      ADD_FAILURE() << "the second import was not refused";
    } catch (const catalog::Error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("OPS-Match l\xE4uft bereits in einem anderen Programm f\xFCr diesen "
                                                "Ordner (Sperrdatei .OPS-Zuordnung.csv.tarvelo-lock",
                                                0),
                0U)
          << error.what();
    }
    EXPECT_EQ(folder.read(catalog::kCatalogFile), kOld);
    catalog::applyImport(firstPlan, options(), &held);
  }
  EXPECT_THROW(catalog::applyImport(secondPlan, options()), catalog::Error);
  EXPECT_EQ(folder.read(catalog::kCatalogFile), first);
}

struct LimitCase {
  const char* name;
  bool import;
  std::size_t limit;
  const char* refused;  // the file named
};

class ReadLimit : public Maintenance, public ::testing::WithParamInterface<LimitCase> {};

// Nothing is written that the program would then refuse to read: the
// catalog text of an import, or the assignment file of either write.
TEST_P(ReadLimit, AResultPastTheLimitIsNotWritten) {
  writeCatalog(kOld + "2030;BE;A;A1;a1;;3-333/4-444/5-555;;\r\n");
  folder.write(catalog::kAssignmentFile, "");
  { const catalog::FolderLock madeOnce(dir); }  // a rebuild keeps its lock file
  const auto before = snapshot(folder);
  const std::string grown = kOld + "2030;BE;A;A1;a1;;3-333/4-444/5-555/6-666;;\r\n";
  catalog::RebuildOptions limited = options();
  limited.byteLimit = GetParam().limit;
  const std::string message = inFolder(std::string("Datei ") + GetParam().refused) +
                              " w\xFCrde gr\xF6\xDF" "er als 1 GiB und k\xF6nnte nicht mehr gelesen werden; "
                              "es wurde nichts geschrieben";
  if (GetParam().import) {
    EXPECT_TRUE(failsWith([&] { catalog::applyImport(planned(grown), limited); }, message));
  } else {
    EXPECT_TRUE(failsWith([&] { catalog::rebuild(limited); }, message));
  }
  EXPECT_EQ(snapshot(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ReadLimit,
    ::testing::Values(LimitCase{"ImportedCatalog", true, 60, "ZE-Katalog.csv"},
                      LimitCase{"ImportedAssignments", true, 90, "OPS-Zuordnung.csv"},
                      LimitCase{"RebuiltAssignments", false, 50, "OPS-Zuordnung.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

// A new folder: the import leaves the four files and nothing else (no
// empty "~", no lock file); the same import again writes nothing at all.
TEST_F(Maintenance, AnImportIntoANewFolderLeavesNoLeftoversAndAgainWritesNothing) {
  const auto plan = [this] {
    std::vector<catalog::PlannedFile> files;
    for (const char* name : {catalog::kCatalogFile, catalog::kFootnoteFile, catalog::kOpsTextFile})
      files.push_back({name, name == std::string(catalog::kCatalogFile) ? std::string_view(kNew) : "",
                       catalog::identityOf(dir, catalog::catalogFilePath(dir, name)),
                       name == std::string(catalog::kCatalogFile) ||
                           !fs::exists(folder.path() / catalog::catalogFilePath(dir, name))});
    return files;
  };
  const catalog::ImportResult first = catalog::applyImport(plan(), options());
  EXPECT_EQ(first.written.size(), 4U);
  const auto after = snapshot(folder);
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"ZE-Katalog.csv", kNew},
                                                      {"Fu\xC3\x9Fnoten.txt", ""},
                                                      {"OPS-Kodes.csv", ""},
                                                      {"OPS-Zuordnung.csv", "1-111;2030;BE;A;\r\n2-222;2030;BE;A;\r\n"}}));
  std::vector<catalog::PlannedFile> again = plan();
  for (catalog::PlannedFile& file : again) file.changes = false;
  const catalog::ImportResult second = catalog::applyImport(again, options());
  EXPECT_TRUE(second.changedNothing());
  EXPECT_EQ(second.assignments.outcome, catalog::RebuildResult::Outcome::Unchanged);
  EXPECT_EQ(snapshot(folder), after);
}

// A group the test may give a file: any as root, else one of its own
// other than the one its files get anyway.
std::optional<gid_t> otherGroup() {
  if (::geteuid() == 0) return 4242;
  gid_t groups[64];
  const int count = ::getgroups(64, groups);
  for (int i = 0; i < count; ++i)
    if (groups[i] != ::getegid()) return groups[i];
  return std::nullopt;
}

struct stat statOf(const std::string& name) {
  struct stat info {};
  EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
  return info;
}

TEST_F(Maintenance, AReplacedFileAndItsBackupKeepGroupAndMode) {
  const auto group = otherGroup();
  if (!group) GTEST_SKIP() << "the test process is in one group only";
  for (const bool hardLinks : {true, false}) {
    folder.write("a.csv", "a old\r\n");
    ASSERT_EQ(::chown(folder.file("a.csv").c_str(), static_cast<uid_t>(-1), *group), 0);
    ASSERT_EQ(::chmod(folder.file("a.csv").c_str(), 0640), 0);
    catalog::testing::setSaveFault(
        [hardLinks](catalog::SaveStep step) { return step == catalog::SaveStep::Link && !hardLinks; });
    catalog::saveFilesReplacing(dir, {{"a.csv", "a new\r\n"}});
    for (const char* name : {"a.csv", "a.csv~"}) {
      EXPECT_EQ(statOf(folder.file(name)).st_gid, *group) << name << (hardLinks ? "" : ", copied");
      EXPECT_EQ(statOf(folder.file(name)).st_mode & 07777, 0640U) << name << (hardLinks ? "" : ", copied");
    }
  }
}

// The lock file follows the catalog file, also one made long ago with
// other bits, so that every maintainer of the folder can open it.
TEST_F(Maintenance, TheLockFileTakesTheCatalogFilesGroupAndMode) {
  const auto group = otherGroup();
  if (!group) GTEST_SKIP() << "the test process is in one group only";
  writeCatalog(kOld);
  ASSERT_EQ(::chown(folder.file(catalog::kCatalogFile).c_str(), static_cast<uid_t>(-1), *group), 0);
  ASSERT_EQ(::chmod(folder.file(catalog::kCatalogFile).c_str(), 0660), 0);
  folder.write(".OPS-Zuordnung.csv.tarvelo-lock", "");
  ASSERT_EQ(::chmod(folder.file(".OPS-Zuordnung.csv.tarvelo-lock").c_str(), 0600), 0);
  { const catalog::FolderLock lock(dir); }
  const struct stat lock = statOf(folder.file(".OPS-Zuordnung.csv.tarvelo-lock"));
  EXPECT_EQ(lock.st_gid, *group);
  EXPECT_EQ(lock.st_mode & 07777, 0660U);
}

}  // namespace
