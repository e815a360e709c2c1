#pragma once
// The budget of a year comparison: a hospital's case volumes per ZE priced
// at the old and at the new year's amounts. Counts belong to the old year's
// ZEs; a pair carries its old ZE's count to the new one. Counts may have
// decimals (planned volumes), and every sum is exact to the cent.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/base/amount.h"
#include "catalog/queries/year_comparison.h"

namespace catalog {

// Counts by ZE code, letter case ignored; a code given twice counts twice.
class Volumes {
 public:
  void add(std::string_view ze, Amount count);
  std::optional<Amount> countOf(std::string_view ze) const;
  bool empty() const { return counts_.empty(); }
  // The codes as first given, in order of their key.
  std::vector<std::string> codes() const;

 private:
  struct Entry {
    std::string shown;
    Amount count;
  };
  std::map<std::string, Entry, std::less<>> counts_;
};

// Each row's count: its old ZE's, nothing for a new ZE.
std::vector<std::optional<Amount>> countsOfRows(const std::vector<ComparisonRow>& rows, const Volumes& volumes);
// The codes of volumes that no old ZE of rows has, in the file's key order.
std::vector<std::string> codesWithoutOldZe(const std::vector<ComparisonRow>& rows, const Volumes& volumes);

// One row's sums: count × old amount and count × new amount (each when the
// amount is a number), and their difference when both are there.
struct RowSums {
  std::optional<Amount> before, after, difference;
};
RowSums sumsOf(const ComparisonRow& row, const std::optional<Amount>& count);

struct BudgetSummary {
  int counted = 0;  // rows with a count
  // The counted federal pairs whose both amounts are numbers, priced at
  // each year's amounts.
  int federalPairs = 0;
  Amount federalBefore{0, 2}, federalAfter{0, 2};
  // What the counted dropped ZEs earned at the old amounts.
  int droppedCounted = 0;
  Amount droppedBefore{0, 2};
  // Counted ZEs whose amount is no number (hospital-specific).
  int withoutAmount = 0;
};
BudgetSummary summarizeBudget(const std::vector<ComparisonRow>& rows, const std::vector<std::optional<Amount>>& counts);

// The rows of the largest differences, at most limit of them, largest
// magnitude first (ties in row order): the differences of the budget's
// sums when any row has a count, else those of the amounts. Rows without
// such a difference, or with a difference of zero, take no part.
struct RowDifference {
  std::size_t row = 0;
  Amount difference;
};
std::vector<RowDifference> largestDifferences(const std::vector<ComparisonRow>& rows,
                                              const std::vector<std::optional<Amount>>& counts, std::size_t limit);

}  // namespace catalog
