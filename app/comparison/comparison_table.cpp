/*
 * Turns comparison rows into QStrings that the window, the command line and the workbook all
 * share. The catalog supplies header names and field texts as byte strings, which are converted
 * here. The four budget columns are added from a row's count through the catalog's sums. Workbook
 * columns pair each header name with a number format. The summary helpers join their parts with a
 * middle dot.
 */
#include "app/comparison/comparison_table.h"

#include <algorithm>

#include "app/text_codec.h"

namespace app {

QStringList comparisonHeader() {
  QStringList header;
  for (const std::string_view name : catalog::comparisonHeader()) header << toQString(name);
  return header;
}

QStringList comparisonCells(const catalog::ComparisonRow& row) {
  QStringList cells;
  for (const std::string& field : catalog::comparisonFields(row)) cells << toQString(field);
  return cells;
}

std::vector<WorkbookColumn> comparisonWorkbookColumns() {
  std::vector<WorkbookColumn> columns;
  for (const QString& name : comparisonHeader()) columns.push_back({name, {}});
  // Only the four amount-like columns get a number format; the others keep an empty one.
  columns[catalog::kColumnAmountBefore].numberFormat = amountFormat();
  columns[catalog::kColumnAmountAfter].numberFormat = amountFormat();
  columns[catalog::kColumnDifference].numberFormat = differenceFormat();
  columns[catalog::kColumnPercent].numberFormat = percentFormat();
  return columns;
}

QStringList budgetHeader() {
  return {QStringLiteral("Anzahl"), QStringLiteral("Summe alt"), QStringLiteral("Summe neu"),
          QStringLiteral("Differenz Summe")};
}

namespace {

QString amountText(const std::optional<catalog::Amount>& amount, catalog::Sign sign = catalog::Sign::OnlyMinus) {
  return amount ? toQString(catalog::formatAmount(*amount, sign)) : QString();
}

// A count as written: whole counts without decimals ("12"), planned ones
// with theirs ("2,5").
QString countText(const std::optional<catalog::Amount>& count) {
  if (!count) return {};
  // 12,00 trims to scale 0 and formats as "12,00", and cutting three characters leaves "12". 2,50
  // trims to 2,5 at scale 1, formats as "2,50", and cutting one leaves "2,5". A count at scale 2
  // or more is kept as formatted.
  const catalog::Amount exact = catalog::withoutTrailingZeros(*count);
  const QString text = toQString(catalog::formatAmount(exact));  // at least two decimals
  if (exact.scale >= 2) return text;
  return text.chopped(exact.scale == 0 ? 3 : 1);
}

}  // namespace

QStringList budgetCells(const catalog::ComparisonRow& row, const std::optional<catalog::Amount>& count) {
  // The row's sums come from the catalog for this count. The difference uses Sign::Always, so a
  // rise carries its sign as well.
  const catalog::RowSums sums = catalog::sumsOf(row, count);
  return {countText(count), amountText(sums.before), amountText(sums.after),
          amountText(sums.difference, catalog::Sign::Always)};
}

std::vector<WorkbookColumn> budgetWorkbookColumns() {
  const QStringList header = budgetHeader();
  return {{header[0], QStringLiteral("General")},
          {header[1], amountFormat()},
          {header[2], amountFormat()},
          {header[3], differenceFormat()}};
}

QString budgetSummary(const catalog::BudgetSummary& budget, const QString& before, const QString& after) {
  QStringList parts;
  parts << QStringLiteral("Mengen: %1 ZE gez\u00E4hlt").arg(budget.counted);
  // The federal totals appear only when paired federal ZEs exist.
  if (budget.federalPairs > 0) {
    const catalog::Amount difference = catalog::difference(budget.federalAfter, budget.federalBefore);
    parts << QStringLiteral("bundeseinheitlich %1 %2 \u2192 %3 %4 (%5)")
                 .arg(before, amountText(budget.federalBefore), after, amountText(budget.federalAfter),
                      amountText(difference, catalog::Sign::Always));
  }
  if (budget.droppedCounted > 0)
    parts << QStringLiteral("entfallene ZE %1: %2 (%3)").arg(before, amountText(budget.droppedBefore)).arg(budget.droppedCounted);
  if (budget.withoutAmount > 0) parts << QStringLiteral("%1 ohne Betrag (krankenhausindividuell)").arg(budget.withoutAmount);
  return parts.join(QStringLiteral(" \u00B7 "));
}

QString codesWithoutOldZeNote(const std::vector<std::string>& codes, const QString& before) {
  if (codes.empty()) return {};
  QStringList shown;
  for (const std::string& code : codes) shown << toQString(code);
  return QStringLiteral("Mengen ohne ZE in %1: %2").arg(before, shown.join(QStringLiteral(", ")));
}

QStringList catalogYears(const catalog::Catalog& catalog) {
  // The catalog's years arrive newest first and are sorted here as strings, giving the
  // oldest-first order that messages and year boxes use.
  std::vector<std::string> years = catalog.yearsLastFirst();
  std::sort(years.begin(), years.end());
  QStringList shown;
  for (const std::string& year : years) shown << toQString(year);
  return shown;
}

}  // namespace app
