#pragma once
// Importing a year from the four annexes into the catalog folder (the
// current directory): read and check every annex first, then work out the
// files' new texts, then write them and the rebuilt assignment file, all
// or none (catalog/maintenance/maintenance.h). Nothing is written when an annex cannot
// be read.

#include <array>
#include <optional>
#include <string>

#include "annex/annex_year.h"
#include "annex/join_choices.h"
#include "annex/line_changes.h"
#include "annex/year_catalog.h"
#include "catalog/files/file_identity.h"
#include "catalog/maintenance/maintenance.h"

namespace annex {

struct AnnexFiles {
  std::string annex2, annex4, annex5, annex6;  // paths as the file system takes them
};

struct ReadAnnexes {
  Annexes annexes;
  std::optional<std::string> printedYear;  // "OPS Version 2012" in a PDF's header
  AnnexYears years;                         // the year the annexes say they are for, and where
};

// Throws catalog::Error naming the file that cannot be read.
ReadAnnexes readAnnexes(const AnnexFiles& files);

struct ImportPlan {
  static constexpr std::size_t kFiles = 4;
  std::string year;
  ImportReport report;
  // ZE-Katalog.csv, Fußnoten.txt, OPS-Kodes.csv and Kombinationskodes.csv
  // in the folder. The last is made only for a year that has lines in it.
  std::array<std::string, kFiles> fileNames;
  std::array<std::string, kFiles> texts;  // each file's whole new text
  std::array<std::size_t, kFiles> added{}, removed{};
  std::array<bool, kFiles> changes{};  // whether the new text differs from the file's
  std::array<LineChanges, kFiles> lineChanges{};  // the year's lines before and after
  std::string folder;                              // the catalog folder, as shown
  // Each file as it was when its text was read; the write checks it again.
  std::array<catalog::FileIdentity, kFiles> read{};
  // Whether a file that the rebuild reads changes: the combination codes
  // change no assignment.
  bool changesCatalog() const { return changes[0] || changes[1] || changes[2]; }
};

// choices are the maintainer's decisions on words broken at a line end.
// The files are those of folder.
ImportPlan planImport(const catalog::CatalogFolder& folder, const Annexes& annexes, const std::string& year,
                      const JoinChoices& choices = {});
// The same after checking that the annexes are for year (requireAnnexYear).
ImportPlan planImport(const catalog::CatalogFolder& folder, const ReadAnnexes& read, const std::string& year,
                      const JoinChoices& choices = {});
// Writes the files that change and the assignment file rebuilt from the new
// catalog, all or none, under the folder's lock (held, when the caller took
// it before planning). A file changed since the plan read it stops the
// import, named.
catalog::ImportResult applyImport(const ImportPlan& plan, const catalog::RebuildOptions& options,
                                  catalog::FolderLock* held = nullptr);
// What the import found and would do, one line each, in German: a summary
// first, then what a maintainer must look at (disagreements, doubtful
// joins), then the rest, the derived ZED descriptions last.
std::vector<std::string> reportLines(const ImportPlan& plan);
// The report's summary alone: the lines before the first section.
std::vector<std::string> reportSummary(const ImportPlan& plan);
// Whether the import would change any file at all.
bool changesAnything(const ImportPlan& plan);

}  // namespace annex
