/*
 * Tests how two catalog years are compared. Each test builds catalog text from year-prefixed
 * semicolon lines and loads it as the first of four texts through Catalog::loadTexts. It then
 * reads compareYears' rows through comparisonFields, either rendered as short strings or checked
 * column by column. Parameterised cases fix the pairing order (same code, then description, then
 * OPS codes overlapping by at least half, with ties going to earlier file order), the amount
 * arithmetic in German notation and the summary counts. Two randomized tests check
 * amountsThroughYears against chains built from whole consecutive comparisons, and OPS-code
 * pairing against a direct greedy reading of the rule.
 */
#include "catalog/queries/year_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "temporary_folder.h"

namespace {

using Strings = std::vector<std::string>;

// Lines "KK;group;ZE;description;amount;codes" of the old year (2024) and
// the new one (2025), in that file order.
std::string catalogText(const Strings& before, const Strings& after) {
  std::string text;
  // The trailing ';' closes the codes column, so "BE;ZE01;ZE01.01;Dialyse;10,00;8-854.2" becomes
  // "2024;BE;ZE01;ZE01.01;Dialyse;10,00;8-854.2;".
  for (const std::string& line : before) text += "2024;" + line + ";\n";
  for (const std::string& line : after) text += "2025;" + line + ";\n";
  return text;
}

// One row as "kind old>new by: change".
std::string shown(const catalog::ComparisonRow& row) {
  // comparisonFields returns the row as an array indexed by the kColumn constants. Only five of
  // those columns go into the string, so a row with an empty side shows as "KH >ZE2025-1 : neu" or
  // "KH ZE2024-2> : entfallen".
  const auto fields = catalog::comparisonFields(row);
  return fields[catalog::kColumnKind] + " " + fields[catalog::kColumnZeBefore] + ">" +
         fields[catalog::kColumnZeAfter] + " " + fields[catalog::kColumnPairedBy] + ": " +
         fields[catalog::kColumnChange];
}

// Rows are kept in the order compareYears returns them, so each case's expectation fixes the row
// order as well as the pairs.
Strings compared(const Strings& before, const Strings& after) {
  catalog::Catalog data;
  // loadTexts takes four texts here; only the first carries catalog lines, and the other three
  // stay empty.
  data.loadTexts({catalogText(before, after), "", "", ""});
  Strings rows;
  for (const auto& row : catalog::compareYears(data, "2024", "2025")) rows.push_back(shown(row));
  return rows;
}

// One named scenario: the old-year lines, the new-year lines and the rendered rows expected from
// them; name also becomes the test name.
struct PairingCase {
  const char* name;
  Strings before, after, rows;
};

class Pairing : public ::testing::TestWithParam<PairingCase> {};

TEST_P(Pairing, PairsAndNamesTheChanges) {
  EXPECT_EQ(compared(GetParam().before, GetParam().after), GetParam().rows);
}

// Worked overlaps: {1-1,1-2,1-3} against {1-1,1-2,1-4} share 2 codes of 4 in all, and 2*2 >= 4, so
// they pair. Against {1-1,1-2,1-4,1-5} they share 2 of 5, and 4 < 5, so they stay apart. In
// LargestOverlapFirst, ZE2025-2 shares 4 of 4, which beats ZE2025-1's 3 of 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, Pairing,
    ::testing::Values(
        PairingCase{"SameCodeUnchanged",
                    {"BE;ZE01;;Gruppe;;", "BE;ZE01;ZE01.01;Dialyse;10,00;8-854.2"},
                    {"BE;ZE01;;Gruppe neu;;", "BE;ZE01;ZE01.01;Dialyse;10,00;8-854.2"},
                    {"BE ZE01.01>ZE01.01 Kode: unver\xE4ndert"}},
        PairingCase{"SameCodeEveryChange",
                    {"BE;ZE01;ZE01.01;Dialyse;10,00;8-854.2"},
                    {"BE;ZE01;ZE01.01;Dialyse lang;12,00;8-854.3"},
                    {"BE ZE01.01>ZE01.01 Kode: Bezeichnung, Betrag, OPS"}},
        PairingCase{"CaseBlanksAndCodeCaseAreNoChange",
                    {"BE;ZE01;ZE01.01;Dialyse  intermittierend;10,00;8-854.c"},
                    {"BE;ZE01;ZE01.01;DIALYSE intermittierend;10,0;8-854.C"},
                    {"BE ZE01.01>ZE01.01 Kode: unver\xE4ndert"}},
        PairingCase{"RenumberedByDescription",
                    {"KH;ZE2024-41;ZE2024-41;Stent  Klein;;5-38a.7"},
                    {"KH;ZE2025-38;ZE2025-38;stent klein;;5-38a.8"},
                    {"KH ZE2024-41>ZE2025-38 Bezeichnung: OPS"}},
        PairingCase{"YearCodesArePairedByWhatTheyAreNotByNumber",
                    {"KH;ZE2024-41;ZE2024-41;Alpha;;1-111.1", "KH;ZE2024-42;ZE2024-42;Beta;;2-222.2"},
                    {"KH;ZE2024-41;ZE2024-41;Beta;;2-222.2", "KH;ZE2024-42;ZE2024-42;Alpha;;1-111.1"},
                    {"KH ZE2024-42>ZE2024-41 Bezeichnung: unver\xE4ndert",
                     "KH ZE2024-41>ZE2024-42 Bezeichnung: unver\xE4ndert"}},
        PairingCase{"SeveralSameDescriptionsFirstInFileOrder",
                    {"KH;G;ZE2024-1;Pumpe;;1-1", "KH;G;ZE2024-2;Pumpe;;1-2"},
                    {"KH;G;ZE2025-7;Pumpe;;1-2"},
                    {"KH ZE2024-1>ZE2025-7 Bezeichnung: OPS", "KH ZE2024-2> : entfallen"}},
        PairingCase{"OverlapOfHalfPairs",
                    {"KH;G;ZE2024-1;Alt;;1-1/1-2/1-3"},
                    {"KH;G;ZE2025-1;Neu;;1-1/1-2/1-4"},
                    {"KH ZE2024-1>ZE2025-1 OPS-Kodes: Bezeichnung, OPS"}},
        PairingCase{"OverlapBelowHalfDoesNot",
                    {"KH;G;ZE2024-1;Alt;;1-1/1-2/1-3"},
                    {"KH;G;ZE2025-1;Neu;;1-1/1-2/1-4/1-5"},
                    {"KH >ZE2025-1 : neu", "KH ZE2024-1> : entfallen"}},
        PairingCase{"OverlapAboveHalfPairs",
                    {"KH;G;ZE2024-1;Alt;;1-1/1-2/1-3/1-4"},
                    {"KH;G;ZE2025-1;Neu;;1-1/1-2/1-3/1-5"},
                    {"KH ZE2024-1>ZE2025-1 OPS-Kodes: Bezeichnung, OPS"}},
        PairingCase{"LargestOverlapFirst",
                    {"KH;G;ZE2024-1;Alt;;1-1/1-2/1-3/1-4"},
                    {"KH;G;ZE2025-1;Neu eins;;1-1/1-2/1-3/1-5", "KH;G;ZE2025-2;Neu zwei;;1-1/1-2/1-3/1-4"},
                    {"KH >ZE2025-1 : neu", "KH ZE2024-1>ZE2025-2 OPS-Kodes: Bezeichnung"}},
        PairingCase{"TieGoesToTheEarlierOldZe",
                    {"KH;G;ZE2024-1;A;;1-1/1-2", "KH;G;ZE2024-2;B;;1-1/1-2"},
                    {"KH;G;ZE2025-1;C;;1-1/1-2"},
                    {"KH ZE2024-1>ZE2025-1 OPS-Kodes: Bezeichnung", "KH ZE2024-2> : entfallen"}},
        PairingCase{"TieGoesToTheEarlierNewZe",
                    {"KH;G;ZE2024-1;A;;1-1/1-2"},
                    {"KH;G;ZE2025-1;B;;1-1/1-2", "KH;G;ZE2025-2;C;;1-1/1-2"},
                    {"KH ZE2024-1>ZE2025-1 OPS-Kodes: Bezeichnung", "KH >ZE2025-2 : neu"}},
        PairingCase{"CodeBeforeDescription",
                    {"BE;ZE01;ZE01.01;Dialyse;1,00;1-1", "BE;ZE01;ZE01.02;Filtration;1,00;1-2"},
                    {"BE;ZE01;ZE01.01;Filtration;1,00;1-2"},
                    {"BE ZE01.01>ZE01.01 Kode: Bezeichnung, OPS", "BE ZE01.02> : entfallen"}},
        PairingCase{"NoCodesNoOverlap",
                    {"KH;G;ZE2024-1;A;;"},
                    {"KH;G;ZE2025-1;B;;"},
                    {"KH >ZE2025-1 : neu", "KH ZE2024-1> : entfallen"}},
        PairingCase{"KindsApartFederalFirstAndAYearWithoutOne",
                    {"KH;G;ZE2024-1;A;;1-1", "BE;ZE01;ZE01.01;Dialyse;1,00;1-2"},
                    {"BE;ZE01;ZE01.02;Neu;1,00;1-3", "BE;ZE01;ZE01.01;Dialyse;1,00;1-2"},
                    {"BE >ZE01.02 : neu", "BE ZE01.01>ZE01.01 Kode: unver\xE4ndert", "KH ZE2024-1> : entfallen"}},
        PairingCase{"SameCodeInTwoGroupsPairsInOrder",
                    {"BE;ZE01;ZE01.01;Eins;1,00;1-1", "BE;ZE02;ZE01.01;Zwei;1,00;1-2"},
                    {"BE;ZE03;ZE01.01;Zwei;1,00;1-2"},
                    {"BE ZE01.01>ZE01.01 Kode: Bezeichnung, OPS", "BE ZE01.01> : entfallen"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A ZE spread over several lines is merged: it keeps the first description and the last amount.
// Its codes are the union in first-seen order, without the repeated 1-2 or the empty piece after
// the trailing '/'. line is the index of its first line, 0 here.
TEST(YearComparison, AZeOnSeveralLinesTakesFirstDescriptionLastAmountAndEveryCode) {
  catalog::Catalog data;
  data.loadTexts({catalogText({}, {"BE;ZE01;ZE01.01;Erste Zeile;1,00;1-1/1-2", "BE;ZE01;ZE01.01;Zweite Zeile;7,50;1-2/1-3/",
                                   "BE;ZE01;ZE01.02;Andere;2,00;9-9"}),
                  "", "", ""});
  // The BE lines are asked for as Kind::Federal, and two ZEs, ZE01.01 and ZE01.02, come back.
  const auto zes = catalog::zesOfYear(data, "2025", catalog::Kind::Federal);
  ASSERT_EQ(zes.size(), 2u);
  EXPECT_EQ(zes[0].description, "Erste Zeile");
  EXPECT_EQ(zes[0].amount, "7,50");
  EXPECT_EQ(zes[0].opsCodes, (Strings{"1-1", "1-2", "1-3"}));
  EXPECT_EQ(zes[0].line, 0);
}

// Every column of one paired row is checked. 1011,50 - 1000,00 gives +11,50, and 11,50 of 1000,00
// is 1,15 %, expected as +1,2. Added codes (8-854.4, 8-854.5) and removed ones (8-854.2) get
// separate columns. Without a group line, the group column is the bare code ZE01.
TEST(YearComparison, FieldsOfAChangedAmountAndCodes) {
  catalog::Catalog data;
  data.loadTexts({catalogText({"BE;ZE01;ZE01.01;Dialyse;1000,00;8-854.2/8-854.3"},
                              {"BE;ZE01;ZE01.01;Dialyse;1011,50;8-854.3/8-854.4/8-854.5"}),
                  "", "", ""});
  const auto rows = catalog::compareYears(data, "2024", "2025");
  ASSERT_EQ(rows.size(), 1u);
  const auto fields = catalog::comparisonFields(rows[0]);
  const std::array<std::string, catalog::kComparisonColumns> expected = {
      "BE", "ZE01.01", "ZE01.01", "Dialyse", "1000,00", "1011,50", "+11,50", "+1,2", "Betrag, OPS",
      "8-854.4, 8-854.5", "8-854.2", "Kode", "ZE01"};
  EXPECT_EQ(fields, expected);
}

// A ZED's own description ("6 bis unter 11 Einheiten") says little alone:
// its row names the group, from the group line of the row's own year
// wherever that line stands, the code alone without one.
TEST(YearComparison, TheGroupColumnNamesTheZesGroupOfTheRowsYear) {
  // The old year's group line stands before its ZEs, the new year's after its ZE line. The group
  // name must be found either way.
  catalog::Catalog data;
  data.loadTexts({catalogText({"BE;ZE01;;Dialyse alt;;", "BE;ZE01;ZE01.01;6 bis unter 11 Einheiten;10,00;1-1",
                               "BE;ZE01;ZE01.02;11 und mehr;20,00;1-2"},
                              {"BE;ZE01;ZE01.01;6 bis unter 11 Einheiten;10,00;1-1", "BE;ZE01;;Dialyse;;",
                               "BE;ZE02;ZE02.01;Neu;1,00;1-3"}),
                  "", "", ""});
  Strings groups;
  for (const auto& row : catalog::compareYears(data, "2024", "2025"))
    groups.push_back(catalog::comparisonFields(row)[catalog::kColumnGroup]);
  // Paired ZE01.01 takes the new year's group name. Added ZE02 has no group line and shows only
  // its code. Dropped ZE01.02 takes the old year's "Dialyse alt".
  EXPECT_EQ(groups, (Strings{"ZE01 Dialyse", "ZE02", "ZE01 Dialyse alt"}));
  EXPECT_EQ(catalog::comparisonHeader()[catalog::kColumnGroup], "Gruppe");
}

// Empty difference or percent means that column must stay blank; changed is the expected
// amountChanged.
struct AmountCase {
  const char* before;
  const char* after;
  const char* difference;
  const char* percent;
  bool changed;
};

class Amounts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(Amounts, DifferenceAndPercentInGermanNotation) {
  const AmountCase& c = GetParam();
  catalog::Catalog data;
  // The amount under test is the only thing that differs between the two lines; code ZE1 is the
  // same, so the row always pairs by code.
  data.loadTexts({catalogText({std::string("BE;G;ZE1;D;") + c.before + ";1-1"},
                              {std::string("BE;G;ZE1;D;") + c.after + ";1-1"}),
                  "", "", ""});
  const auto rows = catalog::compareYears(data, "2024", "2025");
  ASSERT_EQ(rows.size(), 1u);
  const auto fields = catalog::comparisonFields(rows[0]);
  EXPECT_EQ(fields[catalog::kColumnDifference], c.difference);
  EXPECT_EQ(fields[catalog::kColumnPercent], c.percent);
  EXPECT_EQ(rows[0].amountChanged, c.changed);
}

// 2968,59 to 3000,00 gives +31,41, which is about 1,06 % and shows as +1,1. "1.234,56" and
// "1234,56" parse equal, so the row is unchanged. An old amount of 0 gives a difference but no
// percent. A trailing suffix after "12,00" still parses: 0,50 of 12 is 4,17 %, shown as +4,2.
// Empty or non-numeric amounts leave both columns blank; only an amount that appears or differs
// sets changed.
INSTANTIATE_TEST_SUITE_P(Notation, Amounts,
                         ::testing::Values(AmountCase{"2968,59", "3000,00", "+31,41", "+1,1", true},
                                           AmountCase{"100", "89,5", "-10,50", "-10,5", true},
                                           AmountCase{"1.234,56", "1234,56", "0,00", "0,0", false},
                                           AmountCase{"200,00", "200,10", "+0,10", "+0,1", true},
                                           AmountCase{"200,00", "199,90", "-0,10", "-0,1", true},
                                           AmountCase{"0,00", "5,00", "+5,00", "", true},
                                           AmountCase{"12,00 \x80", "12,5", "+0,50", "+4,2", true},
                                           AmountCase{"", "", "", "", false},
                                           AmountCase{"", "12,00", "", "", true},
                                           AmountCase{"siehe Anlage", "siehe Anlage", "", "", false}),
                         [](const auto& info) { return testing_support::caseName(info.index, info.param.after); });

// ZE01.01 goes up from 10 to 12 and ZE01.02 is unchanged. ZE01.03 is dropped and ZE01.04 added.
// The KH ZE pairs by its description and goes down from 100 to 90. The federal sums cover only
// paired BE rows: 10,00 + 5,50 = 15,50 before and 12,00 + 5,50 = 17,50 after. The dropped 1,00 and
// the added 3,00 are left out.
TEST(YearComparison, SummaryCountsChangesAndAddsThePairedFederalAmounts) {
  catalog::Catalog data;
  data.loadTexts({catalogText({"BE;ZE01;ZE01.01;A;10,00;1-1", "BE;ZE01;ZE01.02;B;5,50;1-2", "BE;ZE01;ZE01.03;C;1,00;1-3",
                               "KH;G;ZE2024-1;K;100,00;2-1"},
                              {"BE;ZE01;ZE01.01;A;12,00;1-1", "BE;ZE01;ZE01.02;B;5,50;1-2", "BE;ZE01;ZE01.04;D;3,00;1-4",
                               "KH;G;ZE2025-1;K;90,00;2-1"}),
                  "", "", ""});
  const auto summary = catalog::summarize(catalog::compareYears(data, "2024", "2025"));
  EXPECT_EQ(summary.unchanged, 1);
  EXPECT_EQ(summary.changed, 2);
  EXPECT_EQ(summary.added, 1);
  EXPECT_EQ(summary.dropped, 1);
  EXPECT_EQ(summary.amountsUp, 1);
  EXPECT_EQ(summary.amountsDown, 1);
  EXPECT_EQ(catalog::formatAmount(summary.federalBefore), "15,50");
  EXPECT_EQ(catalog::formatAmount(summary.federalAfter), "17,50");
}

TEST(YearComparison, AmountsThroughTheYearsFollowRenumberedPartners) {
  catalog::Catalog data;
  // ZE2024-9 pairs back to ZE2023-5 through identical codes, since the descriptions differ, and
  // forward to ZE2025-3 through its description. 2026 shares nothing with it, so the chain ends
  // there. ZE2024-1 in 2024 must not be drawn in.
  data.loadTexts({"2023;KH;G;ZE2023-5;Pumpe;;1-1/1-2;\n"
                  "2024;KH;G;ZE2024-9;Pumpe gross;;1-1/1-2;\n"
                  "2024;KH;G;ZE2024-1;Andere;;7-7;\n"
                  "2025;KH;G;ZE2025-3;Pumpe gross;1,00;1-1/1-2/1-3;\n"
                  "2026;KH;G;ZE2026-1;Ganz anders;;9-9;\n",
                  "", "", ""});
  catalog::YearComparisons comparisons(data);
  Strings chain;
  for (const auto& entry : comparisons.amountsThroughYears("2024", catalog::Kind::Hospital, "G", "ZE2024-9"))
    chain.push_back(entry.year + " " + std::string(entry.code) + " " + std::string(entry.amount));
  EXPECT_EQ(chain, (Strings{"2023 ZE2023-5 ", "2024 ZE2024-9 ", "2025 ZE2025-3 1,00"}));
  // A code that is not in the year gives an empty chain rather than a row for its own year.
  EXPECT_TRUE(comparisons.amountsThroughYears("2024", catalog::Kind::Hospital, "G", "ZE9").empty());
}

// The chain through the years as the whole comparisons of consecutive
// years give it; what amountsThroughYears must equal.
Strings chainByWholeComparisons(const catalog::Catalog& data, const Strings& years, std::size_t own,
                                catalog::Kind kind, std::string group, std::string code) {
  Strings chain;
  const auto amountOf = [&](const std::string& year, const std::string& g, const std::string& c) {
    const auto lines = data.linesOfZe(year, kind, g, c);
    // The last line's amount is used, matching the rule that a ZE on several lines takes its last
    // amount.
    return year + " " + c + " " + std::string(lines[lines.size() - 1].amount);
  };
  chain.push_back(amountOf(years[own], group, code));
  for (const int direction : {1, -1}) {
    std::string g = group, c = code;
    // Forward stops before the last index, backward at index 0; at is advanced inside the body.
    for (std::size_t at = own; direction > 0 ? at + 1 < years.size() : at > 0;) {
      const std::size_t next = direction > 0 ? at + 1 : at - 1;
      // min and max keep the older year first whichever way the walk goes, so compareYears always
      // gets the years in order.
      const auto rows = catalog::compareYears(data, years[std::min(at, next)], years[std::max(at, next)], kind);
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const catalog::ComparisonRow& r) {
        // mine is the row's side in the year the walk stands on; its partner is the other side.
        const auto& mine = direction > 0 ? r.before : r.after;
        return r.paired() && mine->group == g && mine->code == c;
      });
      if (row == rows.end()) break;
      const catalog::YearZe& partner = direction > 0 ? *row->after : *row->before;
      g = std::string(partner.group);
      c = std::string(partner.code);
      chain.push_back(amountOf(years[next], g, c));
      at = next;
    }
  }
  std::sort(chain.begin(), chain.end());
  return chain;
}

TEST(YearComparison, AmountsThroughTheYearsAreThoseOfTheWholeComparisons) {
  // A fixed seed makes every round reproducible from its number, which the failure message prints.
  std::mt19937 random(2612);
  const auto pick = [&random](std::initializer_list<const char*> choices) {
    return std::string(choices.begin()[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)]);
  };
  for (int round = 0; round < 150; ++round) {
    std::string text;
    // Random lines may repeat a ZE, split one over several lines, differ only in description case
    // or leave a year out. So the years need not be consecutive, and the chain must skip the gap
    // the same way the whole comparisons do.
    for (int i = std::uniform_int_distribution<int>(2, 30)(random); i > 0; --i)
      text += pick({"2024", "2025", "2026", "2027"}) + ";" + pick({"BE", "KH"}) + ";" + pick({"G1", "G2"}) + ";" +
              pick({"ZE01.01", "ZE01.02", "ZE2025-1", "ZE2026-1", "ZE2026-2", "Z"}) + ";" +
              pick({"Pumpe", "pumpe", "Stent", "Dialyse"}) + ";" + pick({"1,00", "2,00", ""}) + ";" +
              pick({"1-1", "1-1/1-2", "1-2/1-3", "1-1/1-2/1-3", "9-9"}) + ";;\n";
    catalog::Catalog data;
    data.loadTexts({text, "", "", ""});
    catalog::YearComparisons comparisons(data);
    // Consecutive years of the catalog, which may skip one.
    Strings years = data.yearsLastFirst();
    // yearsLastFirst is newest first; sorting ascending makes indices y-1 and y+1 the neighbouring
    // years.
    std::sort(years.begin(), years.end());
    for (std::size_t y = 0; y < years.size(); ++y)
      for (const catalog::Kind kind : catalog::kKindsInSearchOrder)
        for (const catalog::YearZe& ze : catalog::zesOfYear(data, years[y], kind)) {
          Strings chain;
          for (const auto& entry : comparisons.amountsThroughYears(years[y], kind, ze.group, ze.code))
            chain.push_back(entry.year + " " + std::string(entry.code) + " " + std::string(entry.amount));
          std::sort(chain.begin(), chain.end());
          // On failure the round and the whole generated text are printed, so the case can be
          // rebuilt.
          ASSERT_EQ(chain, chainByWholeComparisons(data, years, y, kind, std::string(ze.group), std::string(ze.code)))
              << "round " << round << "\n" << text;
        }
  }
}

// Rule 3 as it reads, pair by pair: every pair of ZEs that share a code
// and at least half of both sets, the most alike first, then by old and new
// file order, each taken while both are free. The comparison must pair as
// this does, however it finds the pairs.
std::vector<std::pair<int, int>> pairedByReadingTheRule(const std::vector<std::set<int>>& olds,
                                                       const std::vector<std::set<int>>& news) {
  // shared counts the codes both sets have; joint is the size of their union.
  struct Candidate {
    std::size_t shared, joint;
    int o, n;
  };
  std::vector<Candidate> candidates;
  for (std::size_t o = 0; o < olds.size(); ++o)
    for (std::size_t n = 0; n < news.size(); ++n) {
      std::size_t shared = 0;
      for (const int code : olds[o]) shared += news[n].count(code);
      // Union size is |old| + |new| - shared; for example, 3 + 4 - 2 = 5.
      const std::size_t joint = olds[o].size() + news[n].size() - shared;
      // shared*2 >= joint tests an overlap of at least half without division. Because shared must
      // be positive, sets without codes never become candidates.
      if (shared > 0 && shared * 2 >= joint)
        candidates.push_back({shared, joint, static_cast<int>(o), static_cast<int>(n)});
    }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    // Compares shared/joint ratios by cross-multiplying, so 4/4 sorts before 3/5. Equal ratios
    // fall back to old index, then new index, which is file order.
    if (a.shared * b.joint != b.shared * a.joint) return a.shared * b.joint > b.shared * a.joint;
    return std::pair(a.o, a.n) < std::pair(b.o, b.n);
  });
  std::vector<bool> oldTaken(olds.size()), newTaken(news.size());
  std::vector<std::pair<int, int>> pairs;
  // Greedy walk: a candidate is taken only while neither of its ZEs is taken yet, so each ZE pairs
  // at most once.
  for (const Candidate& c : candidates) {
    if (oldTaken[static_cast<std::size_t>(c.o)] || newTaken[static_cast<std::size_t>(c.n)]) continue;
    oldTaken[static_cast<std::size_t>(c.o)] = newTaken[static_cast<std::size_t>(c.n)] = true;
    pairs.emplace_back(c.o, c.n);
  }
  // Sorted by old index, so the result compares equal to the pairs the test collects and sorts.
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Renumbered hospital-specific ZEs with one to three codes of a few: many
// ties, sets of every size, ZEs without codes.
TEST(YearComparison, OpsCodePairingIsTheRuleReadPairByPair) {
  std::mt19937 random(36);
  for (int round = 0; round < 20; ++round) {
    // Between 4 and 13 distinct codes, so the sets overlap often and produce many ratio ties.
    const int codes = 4 + static_cast<int>(random() % 10);
    const auto zes = [&](const std::string& year, std::size_t count, Strings& lines) {
      std::vector<std::set<int>> sets(count);
      for (std::size_t i = 0; i < count; ++i) {
        // Zero to three draws per ZE. Duplicate draws make sets smaller still, and size 0 yields a
        // ZE without codes.
        const int size = static_cast<int>(random() % 4);
        std::string list;
        for (int k = 0; k < size; ++k) sets[i].insert(static_cast<int>(random() % static_cast<unsigned>(codes)));
        // Code k is written "1-10" followed by k, for example 1-103 or 1-1012; distinct numbers
        // give distinct codes.
        for (const int code : sets[i]) list += (list.empty() ? "" : "/") + std::string("1-10") + std::to_string(code);
        const std::string ze = "ZE" + year + "-" + std::to_string(i + 1);
        lines.push_back("KH;" + ze + ";" + ze + ";Leistung " + year + " " + std::to_string(i) + ";;" + list);
      }
      return sets;
    };
    Strings before, after;
    const auto olds = zes("2024", 150 + random() % 100, before);
    const auto news = zes("2025", 150 + random() % 100, after);
    catalog::Catalog data;
    data.loadTexts({catalogText(before, after), "", "", ""});
    std::vector<std::pair<int, int>> pairs;
    for (const auto& row : catalog::compareYears(data, "2024", "2025")) {
      if (!row.paired()) continue;
      EXPECT_EQ(row.pairedBy, catalog::PairedBy::OpsCodes);
      // substr(7) skips "ZE2024-" or "ZE2025-", and -1 turns the 1-based suffix back into the set
      // index.
      const auto number = [](std::string_view code) { return std::stoi(std::string(code.substr(7))) - 1; };
      pairs.emplace_back(number(row.before->code), number(row.after->code));
    }
    std::sort(pairs.begin(), pairs.end());
    ASSERT_EQ(pairs, pairedByReadingTheRule(olds, news)) << "round " << round;
  }
}

}  // namespace
