#include "app/cli/commands.h"

#include <QDir>
#include <array>
#include <cstdio>
#include <algorithm>
#include <memory>

#include "app/clock.h"
#include "app/comparison/comparison_table.h"
#include "app/comparison/comparison_window.h"
#include "app/comparison/comparison_workbook.h"
#include "app/cli/console.h"
#include "app/cli/lookup_scope.h"
#include "app/error_display.h"
#include "app/cli/messages.h"
#include "app/text_codec.h"
#include "catalog/check/check.h"
#include "catalog/files/file_reading.h"
#include "catalog/maintenance/rebuild_walk.h"
#include "catalog/maintenance/maintenance.h"
#include "catalog/base/errors.h"
#include "catalog/files/lines.h"
#include "catalog/queries/ops_lookup.h"
#include "catalog/files/file_names.h"
#include "annex/import.h"
#include "annex/volumes_file.h"
#include "catalog/queries/budget.h"

namespace app {
namespace {

// The catalog lines, cut and indexed: all the rebuild's walk reads. The
// other files are opened too, only so that the rebuild refuses as the
// window does when one of them cannot be read.
std::unique_ptr<catalog::Catalog> catalogToWalk(const catalog::CatalogFolder& folder) {
  auto catalog = std::make_unique<catalog::Catalog>(folder);
  const auto error = runCatchingErrors([&catalog, &folder] {
    catalog->loadCatalogLines();
    for (const char* name : {catalog::kFootnoteFile, catalog::kOpsTextFile, catalog::kAssignmentFile})
      catalog::ensureCatalogFileReadable(folder, name);
    catalog->splitCatalog();
  });
  if (error) {
    printError(errorMessageText(*error));
    return nullptr;
  }
  return catalog;
}

// What a rebuild would write now: the window's walk from a start-up in the
// current year.
std::vector<std::string> rebuiltLines(const catalog::Catalog& catalog) {
  return catalog::rebuiltAssignments(catalog, currentYearText());
}

}  // namespace

namespace {

// Reads a file for the check; a file that cannot be read is the check's
// one finding.
bool readForCheck(const catalog::CatalogFolder& folder, const char* name, catalog::FileText& text) {
  try {
    text = catalog::readCatalogFile(folder, name);
    return true;
  } catch (const catalog::Error& error) {
    const catalog::Finding finding{name, 0, catalog::Severity::Error, error.what()};
    printCatalogLine(catalog::formatFinding(finding));
    printCatalogLine(catalog::summarize({finding}));
    return false;
  }
}

}  // namespace

int runCheck(const catalog::CatalogFolder& folder) {
  catalog::CheckInput input;
  const auto& names = catalog::kCatalogFiles;
  std::array<catalog::FileText, 4> texts;  // what the input views
  for (std::size_t f = 0; f < names.size(); ++f) {
    if (!readForCheck(folder, names[f], texts[f])) return 2;
    input.files[f] = texts[f];
    input.fileSizes[f] = texts[f].fileSize();
  }
  catalog::FileText combinationText;
  if (catalog::catalogFileIsThere(folder, catalog::kCombinationFile)) {
    if (!readForCheck(folder, catalog::kCombinationFile, combinationText)) return 2;
    input.combinationCodes = combinationText;
  }
  // The walk reads the catalog lines alone, from the text the check read.
  input.rebuiltAssignments = [&texts, &folder] {
    catalog::Catalog catalog(folder);
    catalog.loadTexts({texts[0], {}, {}, {}});
    return rebuiltLines(catalog);
  };
  // Each finding is printed as soon as its file is checked, so a huge
  // catalog shows progress; only their number is kept.
  std::array<std::size_t, 3> counts{};
  std::string lastFile;
  catalog::checkCatalog(input, [&counts, &lastFile](const catalog::Finding& finding) {
    if (finding.file != lastFile) std::fflush(stdout);
    lastFile = finding.file;
    printCatalogLine(catalog::formatFinding(finding));
    counts[static_cast<std::size_t>(finding.severity)] += finding.count();
  });
  printCatalogLine(catalog::summarize(counts));
  return counts[static_cast<std::size_t>(catalog::Severity::Error)] > 0 ? 1 : 0;
}

namespace {

// The rebuild's options for the command line: the catalog is read under
// the lock, the catalog lines alone; a catalog that does not load refuses.
catalog::RebuildOptions rebuildOptions(const catalog::CatalogFolder& folder, std::unique_ptr<catalog::Catalog>& loaded,
                                       bool& reloaded, bool force) {
  catalog::RebuildOptions options;
  options.folder = folder;
  options.currentYear = currentYearText();
  options.force = force;
  options.load = [&folder, &loaded, &reloaded]() -> const catalog::Catalog& {
    reloaded = true;
    loaded = catalogToWalk(folder);
    if (!loaded) throw catalog::rebuildNeedsCompleteLoad();
    return *loaded;
  };
  return options;
}

void printRebuilt(const catalog::RebuildResult& result) {
  if (result.outcome == catalog::RebuildResult::Outcome::Unchanged) {
    printLine(messages::assignmentsUnchanged());
    return;
  }
  const catalog::LinesKept& kept = result.kept;
  printLine(messages::rebuildWritten(static_cast<qsizetype>(result.lines),
                                     static_cast<qsizetype>(result.lines - kept.kept),
                                     static_cast<qsizetype>(kept.before - kept.kept)));
}

}  // namespace

int runRebuild(const catalog::CatalogFolder& folder, bool force) {
  std::unique_ptr<catalog::Catalog> loaded;
  catalog::RebuildResult result;
  bool reloaded = false;
  const auto error = runCatchingErrors([&] { result = catalog::rebuild(rebuildOptions(folder, loaded, reloaded, force)); });
  // A catalog that does not load has said why already; the refusal follows.
  if (error && reloaded && !loaded) {
    printError(printable(catalog::rebuildNeedsCompleteLoad().what()));
    return 1;
  }
  if (error) {
    printError(errorMessageText(*error));
    return 1;
  }
  if (result.outcome == catalog::RebuildResult::Outcome::Declined) {
    printError(toQString(catalog::rebuildWouldDrop(result.kept.before - result.kept.kept, result.kept.before)) +
               QLatin1Char(' ') + messages::notWrittenWithoutForce());
    return 1;
  }
  printRebuilt(result);
  return 0;
}

int runImport(const catalog::CatalogFolder& folder, const QString& year, const std::array<QByteArray, 4>& annexFiles, const QByteArray& joinList) {
  const auto path = [](const QByteArray& file) { return std::string(file.constData(), static_cast<std::size_t>(file.size())); };
  catalog::ImportResult result;
  try {
    annex::JoinChoices choices = annex::readJoinChoices(folder);
    if (!joinList.isEmpty()) choices.add(annex::readJoinChoiceList(path(joinList)));
    const annex::ReadAnnexes read =
        annex::readAnnexes({path(annexFiles[0]), path(annexFiles[1]), path(annexFiles[2]), path(annexFiles[3])});
    // The folder is read for the plan under the lock, held to the last
    // write: a second import waits for none and is refused.
    catalog::FolderLock lock(folder);
    lock.removeLockFileWhenDone();
    const annex::ImportPlan plan = annex::planImport(folder, read, toCp1252(year), choices);
    for (const std::string& line : annex::reportLines(plan)) printCatalogLine(line);
    catalog::RebuildOptions options;
    options.folder = folder;
    options.currentYear = currentYearText();
    // The import is why most assignment lines change: no question first.
    options.force = true;
    result = annex::applyImport(plan, options, &lock);
  } catch (const std::exception& error) {
    printError(printableError(error));
    return 1;
  }
  printRebuilt(result.assignments);
  return 0;
}

int runLookup(const catalog::CatalogFolder& folder, const QStringList& codes, const LookupYear& year) {
  const auto catalog = loadedCatalog(folder);
  if (!catalog) return 2;
  const catalog::ops_code::CodesInText wanted = catalog::ops_code::codesInText(toCp1252(codes.join(QLatin1Char(' '))));
  if (wanted.codes.empty()) {
    printError(messages::noCodeIn(codes.join(QLatin1Char(' '))));
    return 2;
  }
  if (!wanted.ignored.empty()) printError(printable(catalog::ignoredNote(wanted.ignored)));
  const std::optional<std::string> searched = searchedYear(*catalog, year);
  const catalog::OpsLookup lookup(*catalog);
  const auto rows = lookup.lookup(wanted.codes, searched);
  printLine(toQString(catalog::lookupHeader()));
  bool everyCodeFound = true;
  for (const catalog::LookupRow& row : rows) {
    QStringList fields;
    for (const std::string_view field : catalog::lookupFields(row)) fields << printableCell(field);
    printLine(fields.join(QLatin1Char('\t')));
    everyCodeFound = everyCodeFound && row.found;
  }
  return everyCodeFound ? 0 : 1;
}

int runCompare(const catalog::CatalogFolder& folder, const QString& before, const QString& after, const std::optional<QString>& kind, const QString& workbook,
               const QString& volumesFile) {
  // The comparison reads the catalog lines alone: the texts of forty years'
  // OPS codes would cost a second for nothing.
  catalog::Catalog catalog(folder);
  try {
    catalog.loadCatalogLines();
    catalog.splitCatalog();
  } catch (const std::exception& error) {
    printError(printableError(error));
    return 2;
  }
  const QStringList years = catalogYears(catalog);
  for (const QString& year : {before, after})
    if (!years.contains(year)) {
      printError(messages::compareYearMissing(year, years));
      return 1;
    }
  std::optional<catalog::Volumes> volumes;
  if (!volumesFile.isEmpty()) {
    try {
      const QByteArray path = volumesFile.toUtf8();
      volumes = annex::readVolumes(std::string(path.constData(), static_cast<std::size_t>(path.size())));
    } catch (const std::exception& error) {
      printError(printableError(error));
      return 2;
    }
  }
  std::optional<catalog::Kind> onlyKind;
  if (kind) onlyKind = catalog::kindOfCode(toCp1252(*kind));
  const auto rows = catalog::compareYears(catalog, toCp1252(before), toCp1252(after), onlyKind);
  const auto counts = volumes ? catalog::countsOfRows(rows, *volumes) : std::vector<std::optional<catalog::Amount>>();
  if (!workbook.isEmpty()) {
    const ComparisonBook book{QFile::decodeName(QByteArray::fromStdString(folder.name())), before, after, kind.value_or(QStringLiteral("Alle")),
                              volumes ? volumesFile : QString(), volumes.has_value()};
    try {
      writeComparisonWorkbook(workbook, book, rows, counts);
    } catch (const std::exception& error) {
      printError(printableError(error));
      return 2;
    }
    printError(messages::workbookWritten(workbook));
  } else {
    QStringList header = comparisonHeader();
    if (volumes) header << budgetHeader();
    printLine(header.join(QLatin1Char('\t')));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Catalog text reaches a terminal or a spreadsheet: guarded cell by cell.
      QStringList fields;
      for (const std::string& field : catalog::comparisonFields(rows[i])) fields << printableCell(field);
      if (volumes) fields << budgetCells(rows[i], counts[i]);
      printLine(fields.join(QLatin1Char('\t')));
    }
  }
  printError(comparisonSummary(rows, before, after));
  if (volumes) {
    printError(budgetSummary(catalog::summarizeBudget(rows, counts), before, after));
    if (const QString note = codesWithoutOldZeNote(catalog::codesWithoutOldZe(rows, *volumes), before); !note.isEmpty())
      printError(note);
  }
  return 0;
}

}  // namespace app
