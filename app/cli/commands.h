#pragma once
// The commands that need no display, and no window: they ask the catalog
// (the rebuild and the check walk it as the window would, see
// catalog/maintenance/rebuild_walk.h). Each reads and writes the catalog folder given, prints to
// standard output and errors to standard error, and returns the exit
// status.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "catalog/files/catalog_folder.h"

namespace app {

int runCheck(const catalog::CatalogFolder& folder);
// force: writes even a file that keeps fewer than half of the old lines.
int runRebuild(const catalog::CatalogFolder& folder, bool force);
// The year searched: all years, the one named, or else the catalog's
// default year (said on standard error when it is not the current year).
struct LookupYear {
  bool allYears = false;
  std::optional<QString> named;
};
int runLookup(const catalog::CatalogFolder& folder, const QStringList& codes, const LookupYear& year);
// What a case can bill in a year (the named one, else the lookup's default
// year): the case list is read as the search window reads its input, from
// caseFile, or standard input when it is empty; shown names it in
// messages. Prints the case summary's table, tab-separated.
int runCase(const catalog::CatalogFolder& folder, const QByteArray& caseFile, const QString& shown, const std::optional<QString>& year);
// Imports a year from the annexes (Anlage 2, 4, 5, 6, as the file system
// names them), prints the report, then rebuilds the assignment file.
// Words broken at a line end are joined as the folder's remembered
// decisions say, and as joinList's (a file, when given) over them.
int runImport(const catalog::CatalogFolder& folder, const QString& year, const std::array<QByteArray, 4>& annexFiles, const QByteArray& joinList = {});

// Compares two years of the catalog (kind "BE" or "KH", else both): the
// rows tab-separated, or as a workbook when one is named.
// --compare: the table on standard output (or a workbook), the summary on
// standard error; with volumes, the budget's columns and sums.
int runCompare(const catalog::CatalogFolder& folder, const QString& before, const QString& after, const std::optional<QString>& kind, const QString& workbook,
               const QString& volumesFile = {});

}  // namespace app
