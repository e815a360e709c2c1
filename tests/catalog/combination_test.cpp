// Codes that bill only in combination: the rule over a case, the main
// window's notes, the search rows' column and details, and the check of the
// file, on the small catalog of combination_catalog.h.

#include <gtest/gtest.h>

#include "catalog/queries/case_summary.h"
#include "catalog/check/check.h"
#include "catalog/queries/combination_row.h"
#include "catalog/rules/combination_rule.h"
#include "catalog/maintenance/rebuild_walk.h"
#include "catalog/queries/search.h"
#include "combination_catalog.h"

namespace {

using Strings = std::vector<std::string>;
using namespace testing_support::combination_catalog;

// The catalog with its assignment file as a rebuild writes it.
class Combinations : public ::testing::Test {
 protected:
  // rebuiltAssignments reads the catalog as first loaded, so it needs a load without assignments
  // before it runs. Its lines are joined with CRLF. A second load then passes the OPS texts, those
  // assignments and the combination file.
  Combinations() {
    data.loadTexts({kCatalog, kFootnotes, "", ""});
    for (const std::string& line : catalog::rebuiltAssignments(data, "2031")) assignments += line + "\r\n";
    data.loadTexts({kCatalog, kFootnotes, kOpsTexts, assignments}, kCombinations);
  }

  // Searches the codes in 2031 and summarizes the case. The result is one text per case line, with
  // the total's text always last.
  Strings caseLines(const std::string& codes) const {
    const catalog::SearchResult result = catalog::CatalogSearch(data).search(codes, "2031");
    const catalog::CaseSummary summary = catalog::summarizeCase(data, result);
    Strings lines;
    for (const catalog::CaseLine& line : summary.lines) lines.push_back(catalog::caseLineText(line));
    lines.push_back(catalog::caseTotalText(summary));
    return lines;
  }

  std::string assignments;
  catalog::Catalog data;
};

// The note expected on billable combination lines whose ZE carries this footnote.
const std::string kFootnote2 =
    "Fu\xDFnote 2: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.";

struct CaseCase {
  const char* name;
  std::string codes;
  Strings lines;  // the last one the total
};

// Each line is tab-separated: status, ZE, text, count, amount, billed sum, codes and note. A line
// that does not bill leaves the billed sum empty and adds nothing to the total. Repeats count:
// 8-854.2 three times at 100,00 gives 300,00. Spellings without separators resolve to the dotted
// codes, and 8-854.2 in two spellings counts 2 on one line. A hospital-specific line shows a word
// in place of the amount and stays out of the sum. Codes without a ZE get their own lines, with
// counts.
TEST_F(Combinations, WhatACaseCanBill) {
  const std::vector<CaseCase> cases = {
      {"combination code with a partner: the combination code decides the ZED",
       "8-836.60 8-83b.82",
       {"abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.60 + 8-83b.82\t" + kFootnote2,
        "Summe\t\t\t\t\t3.472,24\t\t"}},
      {"combination code without a partner",
       "8-83b.80",
       {"nicht abrechenbar\tZE133.01\tThrombektomie, 1 System\t1\t1.736,12\t\t8-83b.80\t8-83b.80 ohne 8-836.60 oder 8-836.80",
        "Summe\t\t\t\t\t0,00\t\t"}},
      {"partner without a combination code, listed twice",
       "8-836.60\n8-836.80\n8-836.60",
       {"nicht abrechenbar\tZE133\tThrombektomie\t3\t\t\t8-836.60, 8-836.80\t8-836.60, 8-836.80 ohne Kombinationskode",
        "Summe\t\t\t\t\t0,00\t\t"}},
      {"two ZEDs of one group, one partner for both",
       "1. 8-836.80 03.01.2031\n2. 8-83b.80\n3. 8-83b.82",
       {"abrechenbar\tZE133.01\tThrombektomie, 1 System\t1\t1.736,12\t1.736,12\t8-836.80 + 8-83b.80\t" + kFootnote2,
        "abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.80 + 8-83b.82\t" + kFootnote2,
        "Summe\t\t\t\t\t5.208,36\t\t"}},
      {"hospital-specific: billed, outside the total",
       "8-83b.b2 8-837.00",
       {"abrechenbar\tZE2031-87\tBallons\t1\tkrankenhausindividuell\t\t8-837.00 + 8-83b.b2\tFu\xDFnote 6: Nur abrechenbar in "
        "Kombination mit einem der grau hinterlegten OPS-Kodes.",
        "Summe\t\t\t\t\t0,00\t\t"}},
      {"a group without combination codes: each listing counts, the other ZE named",
       "8-854.2 8-854.2 8-854.2",
       {"abrechenbar\tZE01.01\tDialyse kurz\t3\t100,00\t300,00\t8-854.2\tauch ZE01.02 m\xF6glich; Fu\xDFnote 1: Nur bei Kindern",
        "Summe\t\t\t\t\t300,00\t\t"}},
      {"a combination found in one group says nothing of the other group it belongs to",
       "8-836.n5 8-836.m0",
       {"abrechenbar\tZE105.05\tCoils Kopf, 5\t1\t1.533,25\t1.533,25\t8-836.m0 + 8-836.n5\t" + kFootnote2,
        "Summe\t\t\t\t\t1.533,25\t\t"}},
      {"the same code without a partner in either group",
       "8-836.n5",
       {"nicht abrechenbar\tZE105.05\tCoils Kopf, 5\t1\t1.533,25\t\t8-836.n5\t8-836.n5 ohne 8-836.m0 oder 8-836.m1",
        "nicht abrechenbar\tZE106.05\tCoils andere, 5\t1\t583,25\t\t8-836.n5\t8-836.n5 ohne 8-836.m2",
        "Summe\t\t\t\t\t0,00\t\t"}},
      {"codes in any spelling: a combination code is one however it is written",
       "883660 883b82",
       {"abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.60 + 8-83b.82\t" + kFootnote2,
        "Summe\t\t\t\t\t3.472,24\t\t"}},
      {"one code in two spellings counts twice under one name",
       "8-854.2 88542",
       {"abrechenbar\tZE01.01\tDialyse kurz\t2\t100,00\t200,00\t8-854.2\tauch ZE01.02 m\xF6glich; Fu\xDFnote 1: Nur bei Kindern",
        "Summe\t\t\t\t\t200,00\t\t"}},
      {"codes without a ZE, and the total of what bills",
       "8-854.3 9-999.99 9-999.99 8-812.50",
       {"abrechenbar\tZE01.02\tDialyse lang\t1\t2.000,00\t2.000,00\t8-854.3\t",
        "kein ZE\t\t\t2\t\t\t9-999.99\t",
        "kein ZE\t\t\t1\t\t\t8-812.50\t",
        "Summe\t\t\t\t\t2.000,00\t\t"}},
  };
  // The case name goes into the failure message, so a failing case can be told apart within the
  // one test.
  for (const CaseCase& c : cases) EXPECT_EQ(caseLines(c.codes), c.lines) << c.name;
}

// The note sums only the federal amounts. It names each billed hospital-specific ZE as left out.
// When the hospital-specific code bills nothing, as with 8-83b.b2 alone, nothing is named.
TEST_F(Combinations, TheTotalSaysWhatItLeavesOut) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"8-836.80 8-83b.80 8-83b.82", "Summe bundeseinheitlich: 5.208,36 \x80"},
      {"8-83b.b2 8-837.00 8-854.2",
       "Summe bundeseinheitlich: 100,00 \x80; krankenhausindividuell, nicht in der Summe: ZE2031-87"},
      {"8-83b.b2", "Summe bundeseinheitlich: 0,00 \x80"},  // billing nothing, it is left out of nothing
      {"9-999.99", "Summe bundeseinheitlich: 0,00 \x80"},
  };
  // Each case runs a fresh search in 2031 and gets the note from its summary.
  for (const auto& [codes, note] : cases) {
    const catalog::SearchResult result = catalog::CatalogSearch(data).search(codes, "2031");
    EXPECT_EQ(catalog::caseTotalNote(catalog::summarizeCase(data, result)), note) << codes;
  }
}

// Each row of a code: "entered matched ZE|what the code bills with".
struct RowCase {
  // year is std::nullopt to search all years.
  const char* name;
  std::string input;
  std::optional<std::string> year;
  Strings rows;
};

// Each row is rendered as entered code, matched code and ZE, then the combination text after "|".
// A code without a ZE leaves matched code and ZE empty. A word match leaves entered and matched
// code empty and gives only the ZE. A longer search code gets one row per catalog code it reaches,
// each judged by that line's own code.
TEST_F(Combinations, SearchRowsSayWhatTheirCodeBillsWith) {
  const std::string withThrombectomy = "nur mit 8-836.60 oder 8-836.80";
  const std::vector<RowCase> cases = {
      {"a partner needs a combination code",
       "8-836.60",
       "2031",
       {"8-836.60 8-836.60 ZE133.01|nur mit 8-83b.80 oder 8-83b.82",
        "8-836.60 8-836.60 ZE133.02|nur mit 8-83b.80 oder 8-83b.82"}},
      {"a combination code in any spelling needs a partner", "883b82", "2031",
       {"883b82 8-83b.82 ZE133.02|" + withThrombectomy}},
      {"one combination code, two groups, each its own partners",
       "8-836.n5",
       "2031",
       {"8-836.n5 8-836.n5 ZE105.05|nur mit 8-836.m0 oder 8-836.m1", "8-836.n5 8-836.n5 ZE106.05|nur mit 8-836.m2"}},
      {"hospital-specific, both ways",
       "8-837.00 8-83b.b2",
       "2031",
       {"8-837.00 8-837.00 ZE2031-87|nur mit 8-83b.b2", "8-83b.b2 8-83b.b2 ZE2031-87|nur mit 8-837.00"}},
      {"a longer code's row is decided by the line's own code",
       "8-83b",
       "2031",
       {"8-83b 8-83b.80 ZE133.01|" + withThrombectomy, "8-83b 8-83b.82 ZE133.02|" + withThrombectomy,
        "8-83b 8-83b.b2 ZE2031-87|nur mit 8-837.00"}},
      {"all years", "8-83b.80", std::nullopt, {"8-83b.80 8-83b.80 ZE133.01|" + withThrombectomy}},
      {"a plain group and a code without a ZE say nothing",
       "8-854.3 9-999.99",
       "2031",
       {"8-854.3 8-854.3 ZE01.02|", "9-999.99  |"}},
      {"a year without combination codes", "8-812.50", "2030", {"8-812.50 8-812.50 ZE30.01|"}},
      {"words enter no code", "Systeme", "2031", {"  ZE133.02|"}},
  };
  for (const RowCase& c : cases) {
    const catalog::SearchResult result = catalog::CatalogSearch(data).search(c.input, c.year);
    Strings rows;
    for (const catalog::SearchRow& row : result.rows) {
      // describeRow builds the texts, while hasCombinationText answers from the row alone. The
      // expectation requires both to agree on every row.
      const catalog::LookupRow shown = catalog::describeRow(data, result, row);
      rows.push_back(shown.entered + " " + shown.matchedCode + " " + shown.ze + "|" + shown.combination);
      // The window hides the column by this, without the texts.
      EXPECT_EQ(catalog::hasCombinationText(data, row), !shown.combination.empty()) << c.name << ": " << rows.back();
    }
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

// Each row code gives year, kind, group, then the entered and the matched code, as in a search row
// ('8-83b' entered, '8-83b.82' matched). A partner lists the combination codes with the ZE each
// decides in parentheses. A combination code lists its partners without a ZE, codes without a text
// appear bare, and a plain group gives no lines.
TEST_F(Combinations, DetailsNameTheCodesNeededWithTheirTexts) {
  struct DetailCase {
    const char* name;
    catalog::RowCode row;
    Strings lines;
  };
  const std::vector<DetailCase> cases = {
      {"a partner: the combination codes and the ZE each decides",
       {"2031", catalog::Kind::Federal, "ZE133", "8-836.60", "8-836.60"},
       {"8-83b.80 - Ein Thrombektomie-System (ZE133.01)", "8-83b.82 - Zwei Thrombektomie-Systeme (ZE133.02)"}},
      {"a combination code found by a longer line: the partners",
       {"2031", catalog::Kind::Federal, "ZE133", "8-83b", "8-83b.82"},
       {"8-836.60 - Thrombektomie: Gef\xE4\xDF" "e intrakraniell", "8-836.80 - Thrombektomie: Gef\xE4\xDF" "e Kopf extrakraniell"}},
      {"one ZE: nothing for the code to decide",
       {"2031", catalog::Kind::Hospital, "ZE2031-87", "8-837.00", "8-837.00"},
       {"8-83b.b2 - Zwei medikamentefreisetzende Ballons"}},
      {"codes without a text stay bare",
       {"2031", catalog::Kind::Federal, "ZE105", "8-836.m1", "8-836.m1"},
       {"8-836.n1 (ZE105.01)", "8-836.n5 (ZE105.05)"}},
      {"a plain group", {"2031", catalog::Kind::Federal, "ZE01", "8-854.2", "8-854.2"}, {}},
  };
  for (const DetailCase& c : cases) EXPECT_EQ(catalog::combinationDetailLines(data, c.row), c.lines) << c.name;
}

// A partner that the field would send to a group billed alone: it bills
// there and still completes the combination; a group billed as a whole has
// its amount on its group line.
TEST(CaseOfAPartnerBilledAlone, BillsBothAndSaysNothingIsMissing) {
  // Adds group ZE50, whose own line (empty ZE field) carries 50,00 and code 8-837.00. That makes
  // 8-837.00 both a partner of ZE2031-87 and a code billed alone.
  const std::string catalogText = std::string(kCatalog) + "2031;BE;ZE50;;Ballon allein;50,00;8-837.00;;\n";
  catalog::Catalog data;
  data.loadTexts({catalogText, kFootnotes, "", ""});
  std::string assignments;
  // The same sequence as the fixture: rebuild the assignments from a load without them, then load
  // again with them and the combination file.
  for (const std::string& line : catalog::rebuiltAssignments(data, "2031")) assignments += line + "\r\n";
  data.loadTexts({catalogText, kFootnotes, "", assignments}, kCombinations);
  const auto lines = [&data](const std::string& codes) {
    const catalog::CaseSummary summary = catalog::summarizeCase(data, catalog::CatalogSearch(data).search(codes, "2031"));
    Strings shown;
    for (const catalog::CaseLine& line : summary.lines) shown.push_back(catalog::caseLineText(line));
    shown.push_back(catalog::caseTotalText(summary));
    return shown;
  };
  const std::string ballons = "abrechenbar\tZE2031-87\tBallons\t1\tkrankenhausindividuell\t\t8-837.00 + 8-83b.b2\t"
                              "Fu\xDFnote 6: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.";
  // "8-83B.B2" in capitals still completes the combination. ZE50 bills 50,00 and names ZE2031-87
  // as also possible, and the hospital-specific line bills outside the 50,00 total.
  EXPECT_EQ(lines("8-837.00 8-83B.B2"),
            (Strings{"abrechenbar\tZE50\tBallon allein\t1\t50,00\t50,00\t8-837.00\tauch ZE2031-87 m\xF6glich", ballons,
                     "Summe\t\t\t\t\t50,00\t\t"}));
  // With the partner alone, only the ZE50 line appears: no line reports the missing combination
  // code.
  EXPECT_EQ(lines("8-837.00"), (Strings{"abrechenbar\tZE50\tBallon allein\t1\t50,00\t50,00\t8-837.00\tauch ZE2031-87 "
                                        "m\xF6glich",
                                        "Summe\t\t\t\t\t50,00\t\t"}));
}

TEST_F(Combinations, TheGroupsCodesSplitIntoCombinationCodesAndPartners) {
  // The result is optional: ZE01 has no combination codes, and ZE133 has none in 2030. decidesZed
  // holds for ZE133 because its two combination codes lead to different ZEDs.
  const auto ze133 = catalog::groupCombination(data, "2031", catalog::Kind::Federal, "ZE133");
  ASSERT_TRUE(ze133);
  EXPECT_EQ(ze133->partners, (std::vector<std::string_view>{"8-836.60", "8-836.80"}));
  EXPECT_EQ(ze133->combinationCodes(), (std::vector<std::string_view>{"8-83b.80", "8-83b.82"}));
  EXPECT_TRUE(ze133->decidesZed());
  EXPECT_EQ(ze133->combinationEntryOf("8-83B.82")->ze, "ZE133.02") << "letter case ignored";
  EXPECT_FALSE(catalog::groupCombination(data, "2031", catalog::Kind::Federal, "ZE01"));
  EXPECT_FALSE(catalog::groupCombination(data, "2030", catalog::Kind::Federal, "ZE133")) << "another year";
}

TEST_F(Combinations, WhatTheWindowSaysOfAFoundCode) {
  // Dereferences the optional without a check, so every group passed here must have a combination
  // in 2031. The same code is given as both entered and matched.
  const auto note = [this](std::string_view group, catalog::Kind kind, std::string_view code) {
    return catalog::combinationNote(*catalog::groupCombination(data, "2031", kind, group), code, code);
  };
  // The three cases are a partner whose choice of combination code decides the ZED, a combination
  // code with its partners, and a group with one ZE, where the "decides" clause is dropped.
  EXPECT_EQ(note("ZE133", catalog::Kind::Federal, "8-836.60"),
            "8-836.60: ZE133 nur in Kombination mit 8-83b.80 oder 8-83b.82 \x96 dieser Kode bestimmt die ZED");
  EXPECT_EQ(note("ZE105", catalog::Kind::Federal, "8-836.n5"),
            "8-836.n5 l\xF6st ZE105.05 nur in Kombination mit 8-836.m0 oder 8-836.m1 aus");
  // One ZE: nothing for the code to decide.
  EXPECT_EQ(note("ZE2031-87", catalog::Kind::Hospital, "8-837.00"), "8-837.00: ZE2031-87 nur in Kombination mit 8-83b.b2");
}

// One code stands alone, two are joined by "oder", and up to five are listed with commas and a
// final "oder". With six, only the first and the last appear, around the byte \x85.
TEST(CombinationText, AlternativesAreNamedInFullUpToFive) {
  const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
      {{"a"}, "a"},
      {{"a", "b"}, "a oder b"},
      {{"a", "b", "c", "d", "e"}, "a, b, c, d oder e"},
      {{"8-836.n1", "b", "c", "d", "e", "8-836.nn"}, "8-836.n1 \x85 8-836.nn"},
  };
  for (const auto& [codes, text] : cases) EXPECT_EQ(catalog::eitherOf(codes), text);
}

TEST_F(Combinations, ACodeWithoutAZeNamesTheYearsThatHaveIt) {
  // The years passed here are the catalog's years, last first. A code without a ZE in 2031 names
  // the other years' ZE where one exists, such as 2030's ZE30.01; otherwise the note stops after
  // 2031.
  const std::vector<std::string> years = data.yearsLastFirst();
  EXPECT_EQ(catalog::noZeNote(data, "8-812.50", "2031", years), "8-812.50 l\xF6st in 2031 kein ZE aus \x96 in 2030: ZE30.01");
  EXPECT_EQ(catalog::noZeNote(data, "9-999.99", "2031", years), "9-999.99 l\xF6st in 2031 kein ZE aus");
}

TEST_F(Combinations, TheFileIsOptional) {
  // Loaded without the combination file, ZE133 has no combination, and 8-836.60 on its own bills
  // as a single billable line.
  catalog::Catalog without;
  without.loadTexts({kCatalog, kFootnotes, "", assignments});
  EXPECT_FALSE(catalog::groupCombination(without, "2031", catalog::Kind::Federal, "ZE133"));
  const catalog::SearchResult result = catalog::CatalogSearch(without).search("8-836.60", "2031");
  const catalog::CaseSummary summary = catalog::summarizeCase(without, result);
  ASSERT_EQ(summary.lines.size(), 1U);
  EXPECT_EQ(summary.lines[0].status, catalog::CaseStatus::Billable);
}

TEST(CombinationCheck, NamesEveryLineThatDoesNotFitTheCatalog) {
  const std::string combinations =
      "2031;BE;ZE133;ZE133.01;8-83b.80\r\n"     // fine
      "2031;BE;ZE133;ZE133.01;8-83B.80\r\n"     // letter case as the assignments ignore it
      "2031;BE;ZE133;ZE133.01\r\n"              // a field short
      "31;BE;ZE133;ZE133.01;8-83b.80\r\n"       // no year
      "2031;BE;ZE999;ZE999.01;8-83b.80\r\n"     // no such group
      "2031;BE;ZE133;ZE133.09;8-83b.80\r\n"     // no such ZE
      "2031;BE;ZE133;ZE133.02;8-83b.80\r\n"     // another ZED's code
      "2031;KH;ZE133;ZE133.01;8-83b.80\r\n";    // the group is federal
  // The first member holds the four catalog texts, and the combination file is set afterwards
  // through its own field.
  catalog::CheckInput input{{kCatalog, kFootnotes, "", ""}, {}};
  input.combinationCodes = combinations;
  Strings shown;
  // Only findings for the combination file are kept, so findings from the catalog texts cannot
  // change the expected list.
  for (const catalog::Finding& finding : catalog::checkCatalog(input))
    if (finding.file == "Kombinationskodes.csv") shown.push_back(catalog::formatFinding(finding));
  const std::string shape = "Zeile hat nicht die Form Jahr;Art;Gruppe;ZE;OPS-Kode (Jahr vierstellig, Art BE oder KH)";
  EXPECT_EQ(shown, (Strings{
                       "Kombinationskodes.csv:3: Fehler: " + shape,
                       "Kombinationskodes.csv:4: Fehler: " + shape,
                       "Kombinationskodes.csv:5: Fehler: Gruppe ZE999 fehlt im Katalog (2031, BE)",
                       "Kombinationskodes.csv:6: Fehler: ZE ZE133.09 fehlt in der Gruppe ZE133 (2031)",
                       "Kombinationskodes.csv:7: Fehler: OPS-Kode 8-83b.80 steht nicht unter den Kodes von ZE133.02 (2031)",
                       "Kombinationskodes.csv:8: Fehler: Gruppe ZE133 fehlt im Katalog (2031, KH)",
                   }));
}

}  // namespace
