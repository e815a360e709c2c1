// The search core: codes in any spelling, the rows in the order the OPS
// search tries them, and the word search.

#include <gtest/gtest.h>

#include "catalog/queries/search.h"

namespace {

using Strings = std::vector<std::string>;

TEST(WordSearch, FoldsUmlautsAndCase) {
  EXPECT_EQ(catalog::searchFolded("H\xC4modialyse \xDC" "ber Gr\xF6\xDF" "e"), "haemodialyse ueber groesse");
}

class Search : public ::testing::Test {
 protected:
  Search() {
    data.loadTexts({"2031;BE;ZE01;;H\xE4modialyse;;;;\n"
                    "2031;BE;ZE01;ZE01.01;Dialyse kurz;1,00;8-854.2;;\n"
                    "2031;BE;ZE01;ZE01.02;Dialyse lang;2,00;8-854.2/8-854.3;;\n"
                    "2031;KH;ZE40;;Stents;;;;\n"
                    "2031;KH;ZE40;ZE40.01;Stent klein;;5-38a.7*;;\n"
                    "2030;BE;ZE01;ZE01.01;Dialyse alt;0,50;8-854.2;;\n",
                    "", "2031;8-854.3;Verl\xE4ngerte Dialyse\n",
                    // Assignment lines in the order a rebuild writes them, one in other case.
                    "8-854.2;2030;BE;ZE01;ZE01.01\n5-38a.7*;2031;KH;ZE40;ZE40.01\n8-854.2;2031;BE;ZE01;ZE01.01\n"
                    "8-854.2;2031;BE;ZE01;ZE01.02\n8-854.3;2031;BE;ZE01;ZE01.02\n5-38A.70;2031;KH;ZE40;ZE40.01\n"});
  }

  Strings rows(const std::string& input, const std::optional<std::string>& year) const {
    Strings lines;
    const catalog::SearchResult result = catalog::CatalogSearch(data).search(input, year);
    for (const auto& row : result.rows) lines.push_back(catalog::lookupLine(catalog::describeRow(data, result, row)));
    return lines;
  }

  catalog::Catalog data;
};

TEST_F(Search, CodeRowsInTheOrderTheFieldTriesThem) {
  EXPECT_EQ(rows("88542", "2031"), (Strings{"88542\t8-854.2\t2031\tBE\tZE01\tZE01.01\tDialyse kurz\t1,00\t\t",
                                             "88542\t8-854.2\t2031\tBE\tZE01\tZE01.02\tDialyse lang\t2,00\t\t"}));
  // The exact code before the "*" line, each line once.
  // A hospital-specific ZE's amount is the hospital's own.
  EXPECT_EQ(rows("5-38a.70", "2031"),
            (Strings{"5-38a.70\t5-38A.70\t2031\tKH\tZE40\tZE40.01\tStent klein\tkrankenhausindividuell\t\t",
                     "5-38a.70\t5-38a.7*\t2031\tKH\tZE40\tZE40.01\tStent klein\tkrankenhausindividuell\t\t"}));
  // All years newest first, whatever the order of the file.
  Strings allYears;
  for (const std::string& row : rows("8-854.2", std::nullopt)) allYears.push_back(row.substr(16, 4));
  EXPECT_EQ(allYears, (Strings{"2031", "2031", "2030"}));
  EXPECT_EQ(rows("8-854.2 9-999.9", "2030"),
            (Strings{"8-854.2\t8-854.2\t2030\tBE\tZE01\tZE01.01\tDialyse alt\t0,50\t\t",
                     "9-999.9\t\t2030\t\t\t\tkein Zusatzentgelt\t\t\t"}));
}

TEST_F(Search, WordsGiveOneRowPerZeAndSayWhereTheyWereFound) {
  // The group's description matches too, but its ZEs have rows: no group row.
  EXPECT_EQ(rows("dialyse", "2031"), (Strings{"\t\t2031\tBE\tZE01\tZE01.01\tDialyse kurz\t1,00\tZE\t",
                                             "\t\t2031\tBE\tZE01\tZE01.02\tDialyse lang\t2,00\tZE\t"}));
  // Only the group's own description: its row stands alone.
  EXPECT_EQ(rows("haemo", "2031"), (Strings{"\t\t2031\tBE\tZE01\t\tH\xE4modialyse\t\tGruppe\t"}));
  EXPECT_EQ(rows("verlaengerte DIALYSE", "2031"),
            (Strings{"\t\t2031\tBE\tZE01\tZE01.02\tDialyse lang\t2,00\tZE, OPS-Text 8-854.3\t"}));
  EXPECT_EQ(rows("verlaengerte", "2031"), (Strings{"\t\t2031\tBE\tZE01\tZE01.02\tDialyse lang\t2,00\tOPS-Text 8-854.3\t"}));
  // A group whose codes alone match has no row of its own; a KH ZE shows
  // the hospital's amount.
  EXPECT_EQ(rows("klein", "2031"), (Strings{"\t\t2031\tKH\tZE40\tZE40.01\tStent klein\tkrankenhausindividuell\tZE\t"}));
  EXPECT_EQ(rows("dialyse", std::nullopt).size(), 3U);
  EXPECT_TRUE(rows("dialyse stent", std::nullopt).empty());
  // More words than the first sieve takes: the rest are checked one by one.
  std::string many;
  for (int i = 0; i < 40; ++i) many += "dialyse kurz ";
  EXPECT_EQ(rows(many, "2031"), rows("dialyse kurz", "2031"));
  EXPECT_TRUE(rows(many + "stent", "2031").empty());
}

}  // namespace

namespace {

// One search kept open as the window keeps it: each query typed after the
// one before must give what a fresh search gives, whether a word is kept,
// grown, shortened or moved, over texts enough to be looked through on two
// cores.
// Typing in one year or in all of them, and switching between the two:
// a search that reuses what the query before found gives what a fresh one
// gives. Five years with texts of their own, so that a year's texts are
// few among all of them.
TEST(WordSearch, TypingGivesWhatAFreshSearchGives) {
  std::string catalogText, opsText;
  const char* const words[] = {"Stent", "Sonde", "Pumpe", "Katheter", "Dialyse", "Implantat"};
  for (int i = 0; i < 20000; ++i) {
    const std::string year = std::to_string(2027 + i % 5);
    const std::string group = "G" + std::to_string(i / 20);
    if (i % 20 < 5) catalogText += year + ";BE;" + group + ";;Gruppe " + words[i % 6] + ";;;;\n";
    const std::string code = "5-" + std::to_string(100 + i / 100) + "." + std::to_string(10 + i % 90);
    catalogText += year + ";BE;" + group + ";" + group + "." + std::to_string(i) + ";" + words[(i / 7) % 6] + " " +
                   std::to_string(i) + " klein;1,00;" + code + ";;\n";
    opsText += year + ";" + code + ";" + words[(i / 3) % 6] + " mit Text " + std::to_string(i * 7) +
               " und weiterer Beschreibung " + year + "\n";
  }
  catalog::Catalog data;
  data.loadTexts({catalogText, "", opsText, ""});
  const catalog::CatalogSearch kept(data);
  const auto lines = [&data](const catalog::SearchResult& result) {
    Strings out;
    for (const auto& row : result.rows) out.push_back(catalog::lookupLine(catalog::describeRow(data, result, row)));
    return out;
  };
  const std::optional<std::string> all, y2031("2031"), y2030("2030"), none("2040");
  const std::vector<std::pair<const char*, std::optional<std::string>>> typing = {
      {"s", all},         {"st", all},          {"ste", all},         {"sten", all},          {"stent", all},
      {"stent ", all},    {"stent 1", all},     {"stent 12", all},    {"stent 123", all},     {"stent 12", all},
      {"12 stent", all},  {"12 sten", all},     {"text 7", all},      {"text 77", all},       {"ext 77", all},
      {"pumpe text 77", all}, {"pumpe klein", all}, {"umpe klein", all}, {"", all},         {"katheter 1999", all},
      {"s", y2031},       {"so", y2031},        {"son", y2031},       {"son", all},           {"sond", all},
      {"sonde", y2031},   {"sonde", y2030},     {"sonde 2", y2030},   {"sonde 2", none},      {"sonde 20", y2030},
      {"sonde 20", all},  {"beschreibung 2031", y2031}, {"beschreibung 2031", y2030}, {"e", y2030}, {"er", all}};
  for (const auto& [query, year] : typing) {
    const Strings typed = lines(kept.search(query, year));
    const Strings fresh = lines(catalog::CatalogSearch(data).search(query, year));
    ASSERT_EQ(typed, fresh) << query << " in " << year.value_or("all years");
  }
  EXPECT_FALSE(lines(kept.search("sonde", y2031)).empty());
}

}  // namespace

namespace {

// A row's amount reads as one German number, whatever form its line has.
struct ShownAmountCase {
  const char* kind;
  const char* amount;
  const char* shown;
};

class ShownAmount : public ::testing::TestWithParam<ShownAmountCase> {};

TEST_P(ShownAmount, HasThousandsPointsOrSaysWhyThereIsNone) {
  EXPECT_EQ(catalog::amountShown(GetParam().kind, GetParam().amount), GetParam().shown) << GetParam().amount;
}

INSTANTIATE_TEST_SUITE_P(Rows, ShownAmount,
                         ::testing::Values(ShownAmountCase{"BE", "3537,86", "3.537,86"},
                                           ShownAmountCase{"BE", "1.265,33", "1.265,33"},
                                           ShownAmountCase{"BE", "665,68", "665,68"},
                                           ShownAmountCase{"KH", "", "krankenhausindividuell"},
                                           ShownAmountCase{"BE", "", ""},
                                           ShownAmountCase{"BE", "siehe Anlage", "siehe Anlage"}));

}  // namespace
