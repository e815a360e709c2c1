// A catalog folder is a handle: two folders are read side by side in one
// process, a folder renamed while open is still the one read and written,
// and messages name the folder, not where the process happens to be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "catalog/tables/catalog.h"
#include "catalog/files/catalog_folder.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/maintenance/maintenance.h"
#include "temporary_folder.h"

namespace {

namespace fs = std::filesystem;

void writeCatalog(const testing_support::TemporaryFolder& folder, const std::string& catalogLines) {
  folder.write(catalog::kCatalogFile, catalogLines);
  folder.write("Fu\xC3\x9Fnoten.txt", "");
  folder.write(catalog::kOpsTextFile, "");
  folder.write(catalog::kAssignmentFile, "");
}

TEST(CatalogFolder, TwoFoldersAreReadSideBySide) {
  testing_support::TemporaryFolder first, second;
  writeCatalog(first, "2030;BE;A;;Erste;1,00;1-100;;\r\n");
  writeCatalog(second, "2031;BE;B;;Zweite;2,00;2-200;;\r\n");
  catalog::Catalog one(catalog::CatalogFolder::open(first.path().string()));
  catalog::Catalog two(catalog::CatalogFolder::open(second.path().string()));
  one.load();
  two.load();
  EXPECT_EQ(one.yearsLastFirst(), std::vector<std::string>{"2030"});
  EXPECT_EQ(two.yearsLastFirst(), std::vector<std::string>{"2031"});
  EXPECT_EQ(one.folder().name(), first.path().string());
}

// The handle holds the directory itself: a rename of the folder (by a
// colleague on a share, say) does not send the rebuild elsewhere.
TEST(CatalogFolder, ARenamedFolderIsStillTheOneReadAndWritten) {
  testing_support::TemporaryFolder parent;
  const fs::path before = parent.path() / "vorher", after = parent.path() / "nachher";
  fs::create_directory(before);
  const catalog::CatalogFolder folder = catalog::CatalogFolder::open(before.string());
  fs::rename(before, after);
  std::ofstream(after / catalog::kCatalogFile, std::ios::binary) << "2030;BE;A;;Gruppe;1,00;1-100;;\r\n";
  for (const char* name : {"Fu\xC3\x9Fnoten.txt", catalog::kOpsTextFile, catalog::kAssignmentFile})
    std::ofstream(after / name, std::ios::binary);
  catalog::Catalog loaded(folder);
  loaded.load();
  catalog::RebuildOptions options;
  options.folder = folder;
  options.currentYear = "2030";
  options.loaded = &loaded;
  options.loadedCatalogFile = catalog::identityOf(folder, catalog::kCatalogFile);
  catalog::rebuild(options);
  std::ifstream written(after / catalog::kAssignmentFile, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "1-100;2030;BE;A;\r\n");
  EXPECT_FALSE(fs::exists(before));
}

TEST(CatalogFolder, MessagesNameTheFolderAndAFolderThatCannotBeOpened) {
  testing_support::TemporaryFolder folder;
  catalog::Catalog empty(catalog::CatalogFolder::open(folder.path().string()));
  EXPECT_TRUE(testing_support::failsWith([&empty] { empty.loadCatalogLines(); },
                                         "Datei ZE-Katalog.csv in " + folder.path().string() +
                                             " kann nicht ge\xF6" "ffnet werden: Datei oder Verzeichnis nicht gefunden"));
  const std::string missing = (folder.path() / "fehlt").string();
  EXPECT_TRUE(testing_support::failsWith([&missing] { catalog::CatalogFolder::open(missing); },
                                         "Ordner " + missing +
                                             " kann nicht ge\xF6" "ffnet werden: Datei oder Verzeichnis nicht gefunden"));
}

}  // namespace
