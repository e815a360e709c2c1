#include "annex/import.h"

#include "annex/annex_file.h"
#include "annex/definitions.h"
#include "annex/header_words.h"
#include "annex/line_changes.h"
#include "annex/messages.h"
#include "annex/year_replacement.h"

#include <unistd.h>
#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_names.h"
#include "catalog/files/file_reading.h"
#include "catalog/files/safe_save.h"
#include "catalog/tables/tables.h"

namespace annex {
namespace {

// A missing file is an empty one: the import may start a new folder.
// Reading stops at a NUL byte, where the loader stops: the year's lines
// after it would be lines no one reads, so such a file is refused.
std::string currentText(const catalog::CatalogFolder& folder, const std::string& fileName,
                        catalog::FileIdentity& read) {
  const std::string path = catalog::catalogFilePath(folder, fileName);
  // Taken before the reading: a change in between shows when it is written.
  read = catalog::identityOf(folder, path);
  if (::faccessat(folder.fd(), path.c_str(), F_OK, 0) != 0) return {};
  const std::string shown = folder.shown(fileName);
  const catalog::FileText text = catalog::readWholeFile(folder, shown, {path}, {}, catalog::ReadUpTo::FirstNul);
  const std::string_view bytes = text;
  if (const auto nul = bytes.find('\0'); nul != std::string_view::npos) throw catalog::holdsNul(shown, nul);
  return std::string(bytes);
}

// The leading fields that name a line of each file: a catalog line by
// year, kind, group and ZE; a footnote by year, kind and mark; an OPS text by
// year and code; a combination code line is its whole self.
constexpr std::array<std::size_t, ImportPlan::kFiles> kKeyFields = {4, 3, 2, 5};

// One annex read and made into catalog rows by take. Whatever goes wrong
// on the way is said of the file in German: the text of an exception from a
// library (poppler, libcsv, Qt) or of running out of memory never reaches
// the user.
template <typename Take>
Table readAnnex(const std::string& path, int annex, const Take& take) {
  const std::string shown = catalog::cp1252::fromUtf8(path);
  try {
    Table table = readAnnexTable(path, annex);
    take(table, shown);
    return table;
  } catch (const catalog::Error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw annexTooLarge(shown);
  } catch (const std::exception&) {
    throw annexUnreadable(shown);
  }
}

}  // namespace

ReadAnnexes readAnnexes(const AnnexFiles& files) {
  ReadAnnexes read;
  const Table annex2 = readAnnex(files.annex2, 2, [&read](const Table& table, const std::string& shown) {
    read.annexes.federalList = listOf(table, 2, shown);
  });
  const Table annex4 = readAnnex(files.annex4, 4, [&read](const Table& table, const std::string& shown) {
    read.annexes.hospitalList = listOf(table, 4, shown);
  });
  const Table annex5 = readAnnex(files.annex5, 5, [&read](const Table& table, const std::string& shown) {
    read.annexes.federal = definitionsOf(table, 5, shown);
  });
  const Table annex6 = readAnnex(files.annex6, 6, [&read](const Table& table, const std::string& shown) {
    read.annexes.hospital = definitionsOf(table, 6, shown);
  });
  std::string printedIn;
  for (const auto& [table, annex] : {std::pair{&annex5, 5}, std::pair{&annex6, 6}, std::pair{&annex2, 2}, std::pair{&annex4, 4}})
    if (!read.printedYear && table->printedYear) {
      read.printedYear = table->printedYear;
      printedIn = annexName(annex);
    }
  read.years = yearsOfAnnexes(read.annexes, read.printedYear, printedIn);
  return read;
}

ImportPlan planImport(const catalog::CatalogFolder& folder, const ReadAnnexes& read, const std::string& year,
                      const JoinChoices& choices) {
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) throw badYear(year);
  requireAnnexYear(read.years, year);
  return planImport(folder, read.annexes, year, choices);
}

ImportPlan planImport(const catalog::CatalogFolder& folder, const Annexes& annexes, const std::string& year,
                      const JoinChoices& choices) {
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string::npos) throw badYear(year);
  ImportPlan plan;
  plan.year = year;
  plan.folder = catalog::cp1252::fromUtf8(folder.name());
  const YearLines lines = yearLinesOf(annexes, year, plan.report, choices);
  plan.fileNames = {catalog::kCatalogFile, catalog::kFootnoteFile, catalog::kOpsTextFile, catalog::kCombinationFile};
  // A missing file reads as empty and, without lines, stays so: a folder
  // without combination codes gets no file for them.
  const std::array<const std::vector<std::string>*, ImportPlan::kFiles> newLines = {
      &lines.catalog, &lines.footnotes, &lines.opsTexts, &lines.combinations};
  for (std::size_t f = 0; f < plan.fileNames.size(); ++f) {
    const std::string old = currentText(folder, plan.fileNames[f], plan.read[f]);
    Replacement replacement = replaceYearLines(old, year, *newLines[f]);
    // The catalog's own files are made even when empty: a folder needs them.
    plan.changes[f] = replacement.text != old || (!plan.read[f].exists && plan.fileNames[f] != catalog::kCombinationFile);
    plan.texts[f] = std::move(replacement.text);
    plan.added[f] = newLines[f]->size();
    plan.removed[f] = replacement.removed();
    plan.lineChanges[f] = yearLineChanges(replacement.removedLines, *newLines[f], kKeyFields[f]);
  }
  return plan;
}

catalog::ImportResult applyImport(const ImportPlan& plan, const catalog::RebuildOptions& options,
                                  catalog::FolderLock* held) {
  std::vector<catalog::PlannedFile> files;
  for (std::size_t f = 0; f < plan.fileNames.size(); ++f)
    files.push_back({plan.fileNames[f], plan.texts[f], plan.read[f], plan.changes[f]});
  return catalog::applyImport(files, options, held);
}

}  // namespace annex
