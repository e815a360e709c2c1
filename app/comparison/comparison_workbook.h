#pragma once
// The year comparison as a controller's workbook: a title line naming the
// catalog folder, the years, the kind and the volumes file; the columns
// with their years ("Betrag 2025"), the rows' change marks, the budget's
// sums as formulas of count and amount (a count changed in the spreadsheet
// re-sums its row and the totals), a totals row of formulas, percent as a
// percentage; and a sheet "Übersicht" with the rows per change, the sums
// and a bar chart of the largest differences. The window's "Als
// Excel-Datei speichern…" and --compare --xlsx both write it.

#include <QString>
#include <optional>
#include <vector>

#include "catalog/base/amount.h"
#include "catalog/queries/year_comparison.h"
#include "export/workbook_writer.h"

namespace app {

struct ComparisonBook {
  QString folder;        // the catalog's
  QString before, after;  // the years compared
  QString kind;           // "Alle", "BE" or "KH"
  QString volumesFile;    // empty when none was loaded
  bool withCounts = false;  // the budget's columns
};

// How many bars the chart shows.
inline constexpr std::size_t kChartBars = 20;

// The chart's title: "Die 20 größten Differenzen der Summen 2025 → 2026"
// (of the amounts without counts).
QString largestDifferencesTitle(std::size_t bars, bool bySums, const QString& before, const QString& after);

// The workbook's sheets for rows with their counts (one per row, or empty
// for none), in the rows' order.
std::vector<exporting::Sheet> comparisonSheets(const ComparisonBook& book, const std::vector<catalog::ComparisonRow>& rows,
                                               const std::vector<std::optional<catalog::Amount>>& counts);
// Writes them to path; fails with catalog::Error naming the file.
void writeComparisonWorkbook(const QString& path, const ComparisonBook& book,
                             const std::vector<catalog::ComparisonRow>& rows,
                             const std::vector<std::optional<catalog::Amount>>& counts);

}  // namespace app
