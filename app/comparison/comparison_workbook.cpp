/*
 * Builds the sheets of the comparison workbook and hands them to the workbook writer. totalsOf
 * adds up the rows once, and mainSheet and overviewSheet both use that result. The main sheet has
 * a mark column, the comparison's columns and, when counts are given, a count and three sum
 * columns whose cells are formulas, with a totals line under them. The overview sheet lists the
 * change counts and the budget or federal sums, and ends with the largest differences as bars for
 * a chart. Its sum cells are formulas pointing at the main sheet's totals line, so the main sheet
 * must be built first.
 */
#include "app/comparison/comparison_workbook.h"

#include <QDir>

#include "app/comparison/comparison_model.h"
#include "app/comparison/comparison_table.h"
#include "app/text_codec.h"
#include "app/workbook_file.h"
#include "catalog/queries/budget.h"

namespace app {
namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Formats amounts for the totals and overview cells; by default only a minus sign is shown, and
// differences pass Sign::Always.
std::string amountText(const catalog::Amount& amount, catalog::Sign sign = catalog::Sign::OnlyMinus) {
  return utf8(toQString(catalog::formatAmount(amount, sign)));
}

// The main sheet's columns: the mark, the comparison's, the budget's.
constexpr std::size_t kMark = 0;
// The mark takes column 0, so the comparison's column c sits at column 1 + c: comparison column 0
// lands in sheet column 1.
constexpr std::size_t kFirst = 1;  // the comparison's first column
constexpr std::size_t column(std::size_t comparisonColumn) { return kFirst + comparisonColumn; }
// The count column follows the last comparison column, and the three sum columns follow it. They
// exist only when the book has counts, and mainColumns must push them in this same order.
constexpr std::size_t kCount = kFirst + catalog::kComparisonColumns;
constexpr std::size_t kSumBefore = kCount + 1, kSumAfter = kCount + 2, kSumDifference = kCount + 3;

const char kSheet[] = "Jahresvergleich";
const char kOverview[] = "\xC3\x9C" "bersicht";

// Unless a row is passed, the reference ends in the literal text {row}, which the per-row formulas
// carry as given. The overview passes the totals line's number instead.
std::string cell(std::size_t at, const char* row = "{row}") { return exporting::columnName(at) + row; }

// "=IF(AND(ISNUMBER(a),ISNUMBER(b)),…,"")": empty unless both are numbers.
std::string whenNumbers(const std::string& a, const std::string& b, const std::string& value) {
  return "=IF(AND(ISNUMBER(" + a + "),ISNUMBER(" + b + "))," + value + ",\"\")";
}

// Header index i lands at column(i) because the mark column is pushed first. The year labels
// replace the generic ZE and amount headers before they are copied.
std::vector<exporting::Column> mainColumns(const ComparisonBook& book) {
  QStringList header = comparisonHeader();
  header[catalog::kColumnZeBefore] = QStringLiteral("ZE %1").arg(book.before);
  header[catalog::kColumnZeAfter] = QStringLiteral("ZE %1").arg(book.after);
  header[catalog::kColumnAmountBefore] = QStringLiteral("Betrag %1").arg(book.before);
  header[catalog::kColumnAmountAfter] = QStringLiteral("Betrag %1").arg(book.after);
  std::vector<exporting::Column> columns{{"Marke", ""}};
  for (const QString& name : header) columns.push_back({utf8(name), ""});
  columns[column(catalog::kColumnAmountBefore)].numberFormat = utf8(amountFormat());
  columns[column(catalog::kColumnAmountAfter)].numberFormat = utf8(amountFormat());
  columns[column(catalog::kColumnDifference)].numberFormat = utf8(differenceFormat());
  columns[column(catalog::kColumnPercent)].numberFormat = utf8(percentageFormat());
  columns[column(catalog::kColumnPercent)].percentPoints = true;
  if (!book.withCounts) return columns;
  // Count and amount are multiplied only when both cells hold numbers. So a row without a count or
  // without an amount gets empty sum cells rather than an error.
  const std::string count = cell(kCount);
  columns.push_back({"Anzahl", "General"});
  // Rounded to the cent as the program sums.
  columns.push_back({utf8(QStringLiteral("Summe %1").arg(book.before)), utf8(amountFormat()),
                     whenNumbers(count, cell(column(catalog::kColumnAmountBefore)),
                                 "ROUND(" + count + "*" + cell(column(catalog::kColumnAmountBefore)) + ",2)")});
  columns.push_back({utf8(QStringLiteral("Summe %1").arg(book.after)), utf8(amountFormat()),
                     whenNumbers(count, cell(column(catalog::kColumnAmountAfter)),
                                 "ROUND(" + count + "*" + cell(column(catalog::kColumnAmountAfter)) + ",2)")});
  // The sum difference is after minus before. It stays empty when either sum cell is empty, so it
  // covers only ZEs that have both amounts and a count.
  columns.push_back({"Differenz Summe", utf8(differenceFormat()),
                     whenNumbers(cell(kSumBefore), cell(kSumAfter), cell(kSumAfter) + "-" + cell(kSumBefore))});
  return columns;
}

std::string titleOf(const ComparisonBook& book) {
  QStringList parts{QStringLiteral("Jahresvergleich %1 \u2192 %2").arg(book.before, book.after),
                    QStringLiteral("Katalog: %1").arg(QDir::toNativeSeparators(book.folder)),
                    QStringLiteral("Art: %1").arg(book.kind)};
  // The volumes file appears in the title only when one was loaded.
  if (!book.volumesFile.isEmpty()) parts << QStringLiteral("Mengen: %1").arg(QDir::toNativeSeparators(book.volumesFile));
  return utf8(parts.join(QStringLiteral(" \u00B7 ")));
}

// What the columns with totals add up to, exactly.
struct Totals {
  catalog::Amount count{0, 0}, before{0, 2}, after{0, 2}, difference{0, 2};
};

// With counts, a row without a count adds nothing, and a counts list shorter than the rows counts
// as missing for the rest. Each counted row adds its count and those of its before, after and
// difference sums that catalog::sumsOf returns. Without counts, the parsed amounts are summed, an
// amount that does not parse is skipped, and the row's own difference is added.
Totals totalsOf(const ComparisonBook& book, const std::vector<catalog::ComparisonRow>& rows,
                const std::vector<std::optional<catalog::Amount>>& counts) {
  Totals totals;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const catalog::ComparisonRow& row = rows[i];
    if (book.withCounts) {
      const std::optional<catalog::Amount> count = i < counts.size() ? counts[i] : std::nullopt;
      if (!count) continue;
      totals.count = catalog::sum(totals.count, *count);
      const catalog::RowSums sums = catalog::sumsOf(row, count);
      if (sums.before) totals.before = catalog::sum(totals.before, *sums.before);
      if (sums.after) totals.after = catalog::sum(totals.after, *sums.after);
      if (sums.difference) totals.difference = catalog::sum(totals.difference, *sums.difference);
      continue;
    }
    if (row.before)
      if (const auto amount = catalog::parseAmount(row.before->amount)) totals.before = catalog::sum(totals.before, *amount);
    if (row.after)
      if (const auto amount = catalog::parseAmount(row.after->amount)) totals.after = catalog::sum(totals.after, *amount);
    if (row.difference) totals.difference = catalog::sum(totals.difference, *row.difference);
  }
  return totals;
}

exporting::Sheet mainSheet(const ComparisonBook& book, const std::vector<catalog::ComparisonRow>& rows,
                           const std::vector<std::optional<catalog::Amount>>& counts, const Totals& totals) {
  // The cells follow the order of mainColumns: mark, comparison cells, then the budget cells only
  // when counts are given.
  exporting::Sheet sheet{kSheet, mainColumns(book), {}};
  sheet.title = titleOf(book);
  sheet.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    QStringList cells{ComparisonModel::markOf(rows[i])};
    cells << comparisonCells(rows[i]);
    if (book.withCounts) cells << budgetCells(rows[i], i < counts.size() ? counts[i] : std::nullopt);
    std::vector<std::string>& written = sheet.rows.emplace_back();
    written.reserve(static_cast<std::size_t>(cells.size()));
    for (const QString& text : cells) written.push_back(utf8(text));
  }
  // The totals line has one cell per column, all empty except the label and the sums. With counts,
  // the sums go under the count and sum columns; without, they go under the two amount columns and
  // the difference column.
  sheet.totals.assign(sheet.columns.size(), std::string());
  sheet.totals[kMark] = "Summe";
  if (book.withCounts) {
    sheet.totals[kCount] = amountText(totals.count);
    sheet.totals[kSumBefore] = amountText(totals.before);
    sheet.totals[kSumAfter] = amountText(totals.after);
    sheet.totals[kSumDifference] = amountText(totals.difference, catalog::Sign::Always);
  } else {
    sheet.totals[column(catalog::kColumnAmountBefore)] = amountText(totals.before);
    sheet.totals[column(catalog::kColumnAmountAfter)] = amountText(totals.after);
    sheet.totals[column(catalog::kColumnDifference)] = amountText(totals.difference, catalog::Sign::Always);
  }
  return sheet;
}

// The overview's columns: what, how many ZEs, an amount, a difference.
enum OverviewColumn : std::size_t { kWhat, kZes, kAmount, kDifference };

// The rows come in a fixed order. Each formula is pushed right after its line() call and points at
// sheet.rows.size() - 1, so it always targets the line just added. Moving a line() call between a
// line and its formula would attach the formula to the wrong row.
exporting::Sheet overviewSheet(const ComparisonBook& book, const std::vector<catalog::ComparisonRow>& rows,
                               const std::vector<std::optional<catalog::Amount>>& counts, const exporting::Sheet& main,
                               const Totals& totals) {
  exporting::Sheet sheet{kOverview,
                         {{utf8(QStringLiteral("\u00C4nderung")), ""},
                          {"ZE", "General"},
                          {"Betrag", utf8(amountFormat())},
                          {"Differenz", utf8(differenceFormat())}},
                         {}};
  sheet.title = main.title;
  sheet.filter = false;
  auto line = [&sheet](const QString& what, const QString& zes = {}, const std::string& amount = {},
                       const std::string& difference = {}) {
    sheet.rows.push_back({utf8(what), utf8(zes), amount, difference});
  };
  const catalog::ComparisonSummary s = catalog::summarize(rows);
  line(QStringLiteral("unver\u00E4ndert"), QString::number(s.unchanged));
  line(QStringLiteral("ge\u00E4ndert"), QString::number(s.changed));
  line(QStringLiteral("  Betrag \u25B2"), QString::number(s.amountsUp));
  line(QStringLiteral("  Betrag \u25BC"), QString::number(s.amountsDown));
  line(QStringLiteral("  Bezeichnung"), QString::number(s.descriptionChanges));
  line(QStringLiteral("  OPS"), QString::number(s.opsChanges));
  line(QStringLiteral("neu"), QString::number(s.added));
  line(QStringLiteral("entfallen"), QString::number(s.dropped));
  line({});
  // Used only for the chart's title: it speaks of sums when the book has counts and at least one
  // row actually has a count, and of amounts otherwise.
  const bool counted = std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.has_value(); });
  if (book.withCounts) {
    // The totals of the first sheet, so that counts changed there count here.
    const std::string totalsRow = std::to_string(exporting::excelTotalsRow(main));
    auto fromMain = [&](std::size_t at) { return "=" + std::string(kSheet) + "!" + cell(at, totalsRow.c_str()); };
    const catalog::BudgetSummary budget = catalog::summarizeBudget(rows, counts);
    line(QStringLiteral("Summe %1 (Anzahl \u00D7 Betrag %1)").arg(book.before), QString::number(budget.counted),
         amountText(totals.before));
    sheet.formulas.push_back({sheet.rows.size() - 1, kAmount, fromMain(kSumBefore)});
    line(QStringLiteral("Summe %1 (Anzahl \u00D7 Betrag %1)").arg(book.after), {}, amountText(totals.after));
    sheet.formulas.push_back({sheet.rows.size() - 1, kAmount, fromMain(kSumAfter)});
    line(QStringLiteral("Differenz Summe (ZE mit beiden Betr\u00E4gen)"), {}, {},
         amountText(totals.difference, catalog::Sign::Always));
    sheet.formulas.push_back({sheet.rows.size() - 1, kDifference, fromMain(kSumDifference)});
    line(QStringLiteral("bundeseinheitlich %1").arg(book.before), QString::number(budget.federalPairs),
         amountText(budget.federalBefore));
    line(QStringLiteral("bundeseinheitlich %1").arg(book.after), {}, amountText(budget.federalAfter),
         amountText(catalog::difference(budget.federalAfter, budget.federalBefore), catalog::Sign::Always));
    line(QStringLiteral("entfallene ZE %1").arg(book.before), QString::number(budget.droppedCounted),
         amountText(budget.droppedBefore));
    line(QStringLiteral("ohne Betrag (krankenhausindividuell)"), QString::number(budget.withoutAmount));
  } else if (s.federalPairs > 0) {
    line(QStringLiteral("gepaarte bundeseinheitliche ZE %1").arg(book.before), QString::number(s.federalPairs),
         amountText(s.federalBefore));
    line(QStringLiteral("gepaarte bundeseinheitliche ZE %1").arg(book.after), {}, amountText(s.federalAfter),
         amountText(catalog::difference(s.federalAfter, s.federalBefore), catalog::Sign::Always));
  }
  // At most kChartBars bars. When there are none, the sheet ends after the blank line, with no
  // heading and no chart.
  const std::vector<catalog::RowDifference> largest = catalog::largestDifferences(rows, counts, kChartBars);
  if (largest.empty()) return sheet;
  line({});
  const QString title = largestDifferencesTitle(largest.size(), book.withCounts && counted, book.before, book.after);
  line(title);
  // The chart starts at the current row count, which is exactly where the first bar line will be
  // pushed. It spans largest.size() rows, takes categories from the kWhat column and values from
  // the kDifference column. So it must be set up before the loop adds those lines.
  exporting::BarChart chart{utf8(title),
                            sheet.rows.size(), largest.size(), kWhat, kDifference};
  for (const catalog::RowDifference& bar : largest)
    line(toQString(rows[bar.row].shown().code), {}, {}, amountText(bar.difference, catalog::Sign::Always));
  sheet.charts.push_back(std::move(chart));
  return sheet;
}

}  // namespace

// A single bar gets the singular wording without a count. Two or more bars get the plural wording
// with the count inserted before the years, e.g. 5 bars gives "Die 5 größten Differenzen …".
QString largestDifferencesTitle(std::size_t bars, bool bySums, const QString& before, const QString& after) {
  const QString what = bySums ? QStringLiteral("Summen") : QStringLiteral("Betr\u00E4ge");
  if (bars == 1) return QStringLiteral("Die gr\u00F6\u00DFte Differenz der %1 %2 \u2192 %3").arg(what, before, after);
  return QStringLiteral("Die %1 gr\u00F6\u00DFten Differenzen der %2 %3 \u2192 %4").arg(bars).arg(what, before, after);
}

std::vector<exporting::Sheet> comparisonSheets(const ComparisonBook& book, const std::vector<catalog::ComparisonRow>& rows,
                                               const std::vector<std::optional<catalog::Amount>>& counts) {
  // Computed once so that both sheets show the same totals. The main sheet is built first because
  // the overview reads its title and its totals line.
  const Totals totals = totalsOf(book, rows, counts);
  std::vector<exporting::Sheet> sheets{mainSheet(book, rows, counts, totals)};
  sheets.push_back(overviewSheet(book, rows, counts, sheets.front(), totals));
  return sheets;
}

void writeComparisonWorkbook(const QString& path, const ComparisonBook& book,
                             const std::vector<catalog::ComparisonRow>& rows,
                             const std::vector<std::optional<catalog::Amount>>& counts) {
  // Builds the sheets and writes them to path.
  writeWorkbook(path, comparisonSheets(book, rows, counts));
}

}  // namespace app
