/*
 * Tests the year-to-year budget queries on a small catalog. The fixture loads two years and
 * compares 2024 with 2025 once in SetUp, and each test reads the resulting rows. Counts are
 * attached to rows, priced against each side's amount, added into a summary and ranked by
 * difference. Amounts are parsed from German decimal text and printed back the same way. The shown
 * helper prints any absent value as "-", so every table compares plain strings.
 */
#include "catalog/queries/budget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using catalog::Amount;

// Dereferences the parsed optional without a check, so each literal passed here must be text that
// parseAmount accepts.
Amount amount(const char* text) { return *catalog::parseAmount(text); }

// "-" marks an absent value, whether a missing sum, difference, count or an overflowing product.
std::string shown(const std::optional<Amount>& value) { return value ? catalog::formatAmount(*value) : "-"; }

// A catalog of two years: a federal pair whose amount rises, a federal pair
// with a hospital-specific amount, one dropped ZE, one new ZE.
class Budget : public ::testing::Test {
 protected:
  // Only the first of the four texts is filled, with catalog lines of
  // year;kind;group;ZE;description;amount;OPS codes. ZE02's "krankenhausindividuell" stands where
  // a number would, which gives that pair no federal amount.
  void SetUp() override {
    data_.loadTexts({"2024;BE;G;;Gruppe;;\n"
                     "2024;BE;G;ZE01;Dialyse;1.086,12;1-111.1;\n"
                     "2024;BE;G;ZE02;Bestrahlung;krankenhausindividuell;1-222.2;\n"
                     "2024;BE;G;ZE03;Entfallend;10,00;1-333.3;\n"
                     "2025;BE;G;;Gruppe;;\n"
                     "2025;BE;G;ZE01;Dialyse;2.586,12;1-111.1;\n"
                     "2025;BE;G;ZE02;Bestrahlung;krankenhausindividuell;1-222.2;\n"
                     "2025;BE;G;ZE04;Neu;5,00;1-444.4;\n",
                     "", "", ""});
    // The older year comes first, so a row's before side is 2024 and its after side is 2025.
    rows_ = catalog::compareYears(data_, "2024", "2025");
  }
  // Matches the code on either side, so the dropped ZE03 (before only) and the new ZE04 (after
  // only) are found too.
  const catalog::ComparisonRow& rowOf(const char* ze) const {
    for (const auto& row : rows_)
      if ((row.before && row.before->code == ze) || (row.after && row.after->code == ze)) return row;
    // Throwing makes a mistyped code fail the test instead of returning a reference to nothing.
    throw std::runtime_error(ze);
  }
  catalog::Catalog data_;
  std::vector<catalog::ComparisonRow> rows_;
};

// Counts with decimals, ZEs without an amount and rows with one side only,
// each priced to the cent.
TEST_F(Budget, RowSumsPriceTheCountAtEachYearsAmount) {
  struct Case {
    const char* ze;
    const char* count;
    const char* before;
    const char* after;
    const char* difference;
  };
  // ZE01 costs 1.086,12 in 2024 and 2.586,12 in 2025. For a count of 3 that gives 3.258,36 and
  // 7.758,36, a difference of 4.500,00. For 2,5 the before side is 2.715,30. A difference needs
  // both sides, so ZE03 and ZE04 have none.
  const Case cases[] = {
      {"ZE01", "3", "3.258,36", "7.758,36", "4.500,00"},
      {"ZE01", "2,5", "2.715,30", "6.465,30", "3.750,00"},  // 2.715,30 exactly
      {"ZE01", "0,333", "361,68", "861,18", "499,50"},      // 361,67796 and 861,17796 rounded
      {"ZE02", "4", "-", "-", "-"},                          // no federal amount
      {"ZE03", "7", "70,00", "-", "-"},                      // dropped
      {"ZE04", "2", "-", "10,00", "-"},                      // new: a typed count
  };
  for (const Case& c : cases) {
    const catalog::RowSums sums = catalog::sumsOf(rowOf(c.ze), amount(c.count));
    EXPECT_EQ(shown(sums.before), c.before) << c.ze << " x " << c.count;
    EXPECT_EQ(shown(sums.after), c.after) << c.ze << " x " << c.count;
    EXPECT_EQ(shown(sums.difference), c.difference) << c.ze << " x " << c.count;
  }
  // A row with no count gets no sums at all.
  EXPECT_FALSE(catalog::sumsOf(rowOf("ZE01"), std::nullopt).before);
}

// The counts are keyed by the ZEs of the older year, so a code known only in the newer year gets
// no count on its row.
TEST_F(Budget, CountsBelongToTheOldZeAndUnknownCodesAreNamed) {
  catalog::Volumes volumes;
  // Together with the next line this gives ZE01 a count of 3,00, which shows that codes are
  // matched regardless of letter case.
  volumes.add("ze01", amount("2"));
  volumes.add("ZE01", amount("1"));  // a code given twice counts twice
  volumes.add("ZE03", amount("7"));
  volumes.add("ZE04", amount("9"));  // the old year has no ZE04
  volumes.add("ZE99", amount("1"));
  const auto counts = catalog::countsOfRows(rows_, volumes);
  std::vector<std::string> byZe;
  // shown() takes the code from whichever side the row has.
  for (std::size_t i = 0; i < rows_.size(); ++i) byZe.push_back(std::string(rows_[i].shown().code) + "=" + shown(counts[i]));
  // The rows come as ZE01, ZE02, ZE04, ZE03: the dropped ZE follows the new one. ZE04's count of 9
  // is not attached to its row, and the two codes without an old ZE are reported by name.
  EXPECT_EQ(byZe, (std::vector<std::string>{"ZE01=3,00", "ZE02=-", "ZE04=-", "ZE03=7,00"}));
  EXPECT_EQ(catalog::codesWithoutOldZe(rows_, volumes), (std::vector<std::string>{"ZE04", "ZE99"}));
}

// ZE01, ZE02 and ZE03 have counts, which gives 3 counted. Only ZE01 has an amount in both years,
// which gives 1 federal pair at 3 × 1.086,12 and 3 × 2.586,12. ZE03 is dropped at 7 × 10,00 =
// 70,00. ZE02 has no amount.
TEST_F(Budget, SummaryAddsFederalPairsDroppedEarningsAndCountsWithoutAmount) {
  catalog::Volumes volumes;
  volumes.add("ZE01", amount("3"));
  volumes.add("ZE02", amount("4"));
  volumes.add("ZE03", amount("7"));
  const catalog::BudgetSummary summary = catalog::summarizeBudget(rows_, catalog::countsOfRows(rows_, volumes));
  EXPECT_EQ(summary.counted, 3);
  EXPECT_EQ(summary.federalPairs, 1);
  EXPECT_EQ(catalog::formatAmount(summary.federalBefore), "3.258,36");
  EXPECT_EQ(catalog::formatAmount(summary.federalAfter), "7.758,36");
  EXPECT_EQ(summary.droppedCounted, 1);
  EXPECT_EQ(catalog::formatAmount(summary.droppedBefore), "70,00");
  EXPECT_EQ(summary.withoutAmount, 1);
}

// 0,5 × 0,01 = 0,005 rounds to 0,01, and its negative rounds to -0,01. 0,004 rounds down to 0,00.
// The last product is too large, so no value comes back.
TEST(BudgetAmounts, ProductsRoundHalfAwayFromZeroAndRefuseOverflow) {
  EXPECT_EQ(shown(catalog::productInCents(amount("0,5"), amount("0,01"))), "0,01");
  EXPECT_EQ(shown(catalog::productInCents(amount("-0,5"), amount("0,01"))), "-0,01");
  EXPECT_EQ(shown(catalog::productInCents(amount("0,4"), amount("0,01"))), "0,00");
  EXPECT_EQ(shown(catalog::productInCents(amount("1000000"), amount("999.999.999,99"))), "-");
}

}  // namespace

// The chart's bars: largest magnitude first, a fall as large as a rise, ties
// in the table's order, no bar for no difference; with any count only the
// rows whose sums differ.
TEST(BudgetLargestDifferences, ByMagnitudeOfTheAmountsOrOfTheSumsOnceCounted) {
  // From 2024 to 2025, ZEA rises by 2, ZEB falls by 5, ZEC rises by 2 and ZED stays at 5,00.
  catalog::Catalog data;
  data.loadTexts({"2024;BE;G;ZEA;A;10,00;1-1;\n2024;BE;G;ZEB;B;20,00;1-2;\n2024;BE;G;ZEC;C;30,00;1-3;\n"
                  "2024;BE;G;ZED;D;5,00;1-4;\n"
                  "2025;BE;G;ZEA;A;12,00;1-1;\n2025;BE;G;ZEB;B;15,00;1-2;\n2025;BE;G;ZEC;C;32,00;1-3;\n"
                  "2025;BE;G;ZED;D;5,00;1-4;\n",
                  "", "", ""});
  // The rows hold the catalog's order, ZEA to ZED, and bar.row indexes into them.
  const auto rows = catalog::compareYears(data, "2024", "2025");
  // The limit caps how many bars come back. Sign::Always prints a "+" before a rise.
  auto largest = [&](const std::vector<std::optional<Amount>>& counts, std::size_t limit) {
    std::vector<std::string> shownRows;
    for (const catalog::RowDifference& bar : catalog::largestDifferences(rows, counts, limit))
      shownRows.push_back(std::string(rows[bar.row].shown().code) + " " +
                          catalog::formatAmount(bar.difference, catalog::Sign::Always));
    return shownRows;
  };
  using Shown = std::vector<std::string>;
  // ZEB's fall of 5 comes first. ZEA and ZEC tie at 2 and keep table order. ZED has no bar.
  EXPECT_EQ(largest({}, 20), (Shown{"ZEB -5,00", "ZEA +2,00", "ZEC +2,00"}));
  EXPECT_EQ(largest({}, 2), (Shown{"ZEB -5,00", "ZEA +2,00"}));
  EXPECT_EQ(largest({}, 0), Shown{});
  // With counts given, only counted rows are compared, by their sums. ZEC's count of 10 × 2 gives
  // +20,00. ZED's 1,5 prices both years at 7,50, so it has no bar.
  EXPECT_EQ(largest({std::nullopt, std::nullopt, amount("10"), amount("1,5")}, 20), Shown{"ZEC +20,00"});
}
