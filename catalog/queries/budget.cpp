/*
 * Prices a hospital's per-ZE case counts at a year comparison's old and new amounts. Volumes holds
 * counts keyed by the letter-case-folded code and keeps the first spelling for display.
 * countsOfRows turns them into one optional count per comparison row, and summarizeBudget and
 * largestDifferences read rows and counts together by index. sumsOf is the per-row pricing step
 * that both of them use.
 */
#include "catalog/queries/budget.h"

#include <algorithm>

#include "catalog/base/cp1252.h"

namespace catalog {

namespace {

// No ZE on that side, or an amount text that parseAmount cannot read (a hospital-specific amount),
// yields no amount.
std::optional<Amount> amountOf(const std::optional<YearZe>& ze) {
  if (!ze) return std::nullopt;
  return parseAmount(ze->amount);
}

std::optional<Amount> priced(const std::optional<Amount>& count, const std::optional<YearZe>& ze) {
  const auto amount = amountOf(ze);
  if (!count || !amount) return std::nullopt;
  return productInCents(*count, *amount);
}

}  // namespace

void Volumes::add(std::string_view ze, Amount count) {
  const std::string key = cp1252::folded(ze);
  // try_emplace keeps the first spelling and only sums later counts: "ZE01" with 2, then "ze01"
  // with 3, gives shown "ZE01" and count 5.
  auto [at, added] = counts_.try_emplace(key, Entry{std::string(ze), count});
  if (!added) at->second.count = sum(at->second.count, count);
}

std::optional<Amount> Volumes::countOf(std::string_view ze) const {
  const auto at = counts_.find(cp1252::folded(ze));
  if (at == counts_.end()) return std::nullopt;
  return at->second.count;
}

std::vector<std::string> Volumes::codes() const {
  std::vector<std::string> codes;
  codes.reserve(counts_.size());
  for (const auto& [key, entry] : counts_) codes.push_back(entry.shown);
  return codes;
}

std::vector<std::optional<Amount>> countsOfRows(const std::vector<ComparisonRow>& rows, const Volumes& volumes) {
  std::vector<std::optional<Amount>> counts;
  counts.reserve(rows.size());
  for (const ComparisonRow& row : rows) counts.push_back(row.before ? volumes.countOf(row.before->code) : std::nullopt);
  return counts;
}

std::vector<std::string> codesWithoutOldZe(const std::vector<ComparisonRow>& rows, const Volumes& volumes) {
  // The old codes are gathered with zero counts only to reuse the case-folded lookup; countOf
  // still returns a value for a zero count, so presence alone decides.
  Volumes old;
  for (const ComparisonRow& row : rows)
    if (row.before) old.add(row.before->code, Amount{});
  std::vector<std::string> missing;
  for (const std::string& code : volumes.codes())
    if (!old.countOf(code)) missing.push_back(code);
  return missing;
}

RowSums sumsOf(const ComparisonRow& row, const std::optional<Amount>& count) {
  RowSums sums;
  sums.before = priced(count, row.before);
  sums.after = priced(count, row.after);
  // The difference is new minus old, so a positive value means the new year pays more.
  if (sums.before && sums.after) sums.difference = difference(*sums.after, *sums.before);
  return sums;
}

BudgetSummary summarizeBudget(const std::vector<ComparisonRow>& rows, const std::vector<std::optional<Amount>>& counts) {
  BudgetSummary summary;
  // Stops at the shorter of the two vectors, so rows past the end of counts are treated as
  // uncounted.
  for (std::size_t i = 0; i < rows.size() && i < counts.size(); ++i) {
    if (!counts[i]) continue;
    const ComparisonRow& row = rows[i];
    ++summary.counted;
    const RowSums sums = sumsOf(row, counts[i]);
    // A count is priced at its old ZE's amount first (a typed count of a new
    // ZE at the new one's).
    if (!amountOf(row.before ? row.before : row.after)) ++summary.withoutAmount;
    // A dropped ZE is a row with an old ZE and no new one.
    if (row.before && !row.after && sums.before) {
      ++summary.droppedCounted;
      summary.droppedBefore = sum(summary.droppedBefore, *sums.before);
    }
    if (row.kind == Kind::Federal && sums.before && sums.after) {
      ++summary.federalPairs;
      summary.federalBefore = sum(summary.federalBefore, *sums.before);
      summary.federalAfter = sum(summary.federalAfter, *sums.after);
    }
  }
  return summary;
}

std::vector<RowDifference> largestDifferences(const std::vector<ComparisonRow>& rows,
                                              const std::vector<std::optional<Amount>>& counts, std::size_t limit) {
  // One counted row switches every row to budget sums; rows past the end of counts then have no
  // difference at all.
  const bool bySums = std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.has_value(); });
  std::vector<RowDifference> found;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<Amount> difference =
        bySums ? (i < counts.size() ? sumsOf(rows[i], counts[i]).difference : std::nullopt) : rows[i].difference;
    if (difference && difference->units != 0) found.push_back({i, *difference});
  }
  // The magnitude keeps the amount's scale and flips only the sign of its units.
  auto magnitude = [](const Amount& amount) { return Amount{amount.units < 0 ? -amount.units : amount.units, amount.scale}; };
  auto larger = [&](const RowDifference& a, const RowDifference& b) {
    return catalog::difference(magnitude(a.difference), magnitude(b.difference)).units > 0;
  };
  const std::size_t kept = std::min(limit, found.size());
  // Only the first kept places are ordered. For limit 2 and differences −5, 3 and 5 at rows 0, 1
  // and 2, rows 0 and 2 are kept, and row 0 comes first on the tie.
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                    [&](const RowDifference& a, const RowDifference& b) {
                      if (larger(a, b)) return true;
                      if (larger(b, a)) return false;
                      return a.row < b.row;
                    });
  found.resize(kept);
  return found;
}

}  // namespace catalog
