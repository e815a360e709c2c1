// The cascade's steps on the choice alone, without a window: which list
// each box gets, which text it keeps and which item it selects, the amount
// caption, when the OPS field is emptied and what its code selects.

#include <gtest/gtest.h>

#include <array>

#include "catalog/tables/catalog.h"
#include "catalog/rules/choice.h"
#include "catalog/rules/choice_events.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kCatalog =
    "2031;BE;b;;;;;;\n2031;KH;K;;;;;;\n2030;BE;Z;;;;;;\n2031;BE;A;Z2;;;;;\n2031;BE;B;x;;;;;\n"
    "2031;BE;a;y;;;;;\n2031;BE;A; ;;;;;\n2031;BE;A;z2;;;;;\n2031;BE;A;Z1;;;;;\n2031;BE;A;Z2;;;;;\n"
    "2008;BE;ZE2008-01;ZE2008-01.1;;;;;\n2009;BE;ZE2009-01;ZE2009-01.1;;;;;\n2009;BE;ZE2009-01;ZE2009-01.2;;;;;\n";

struct GroupCase {
  const char* name;
  std::string year;
  catalog::Kind kind;
  std::string typed;  // the group box's text before the step
  Strings listed;
  std::string kept;
  int selected;
};

class FillGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(FillGroups, ListsEachNameOnceAndKeepsOrTakesTheFirst) {
  catalog::Catalog data;
  data.loadTexts({kCatalog, "", "", ""});
  catalog::Choice choice(data);
  choice.year = GetParam().year;
  choice.kind = GetParam().kind;
  choice.group = GetParam().typed;
  choice.fillGroups();
  EXPECT_EQ(choice.groups().entries(), GetParam().listed);
  EXPECT_EQ(choice.group, GetParam().kept);
  EXPECT_EQ(choice.groupSelected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillGroups,
    ::testing::Values(
        GroupCase{"FirstWhenEmpty", "2031", catalog::Kind::Federal, "", {"b", "A"}, "b", 0},
        GroupCase{"KeptAsTypedIgnoringCase", "2031", catalog::Kind::Federal, "a", {"b", "A"}, "a", -1},
        GroupCase{"FirstWhenNotListed", "2031", catalog::Kind::Federal, "Q", {"b", "A"}, "b", 0},
        GroupCase{"OtherKind", "2031", catalog::Kind::Hospital, "A", {"K"}, "K", 0},
        GroupCase{"YearWithoutGroups", "2040", catalog::Kind::Federal, "A", {}, "", -1},
        GroupCase{"CarriedOverToTheYear", "2009", catalog::Kind::Federal, "ZE2008-01", {"ZE2009-01"}, "ZE2009-01",
                  -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ZeCase {
  const char* name;
  std::string year, group, typed;
  Strings listed;
  std::string kept;
  int selected;
};

class FillZes : public ::testing::TestWithParam<ZeCase> {};

TEST_P(FillZes, ListsEveryCodedLineAndKeepsOrTakesTheFirst) {
  catalog::Catalog data;
  data.loadTexts({kCatalog, "", "", ""});
  catalog::Choice choice(data);
  choice.year = GetParam().year;
  choice.group = GetParam().group;
  choice.ze = GetParam().typed;
  choice.fillZes();
  Strings listed;
  for (int i = 0; i < choice.zes().count(); ++i) listed.emplace_back(choice.zes().get(i));
  EXPECT_EQ(listed, GetParam().listed);
  EXPECT_EQ(choice.ze, GetParam().kept);
  EXPECT_EQ(choice.zeSelected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillZes,
    ::testing::Values(ZeCase{"RepeatsKeptBlankSkipped", "2031", "A", "", {"Z2", "z2", "Z1", "Z2"}, "Z2", 0},
                      ZeCase{"KeptAsTypedIgnoringCase", "2031", "A", "z1", {"Z2", "z2", "Z1", "Z2"}, "z1", -1},
                      ZeCase{"GroupComparedExactly", "2031", "a", "", {"y"}, "y", 0},
                      ZeCase{"NoSuchGroup", "2031", "Q", "Z1", {}, "", -1},
                      ZeCase{"CarriedOverToTheYear", "2009", "ZE2009-01", "ZE2008-01.2",
                             {"ZE2009-01.1", "ZE2009-01.2"}, "ZE2009-01.2", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Before the catalog changes the ZE list lets go of its lines; the texts
// stay for the next step.
TEST(ChoiceForgetZes, EmptiesTheListKeepsTheTexts) {
  catalog::Catalog data;
  data.loadTexts({kCatalog, "", "", ""});
  catalog::Choice choice(data);
  choice.year = "2031";
  choice.fillGroups();
  choice.group = "A";
  choice.fillZes();
  ASSERT_EQ(choice.zeSelected, 0);
  choice.forgetZes();
  data.loadTexts({"", "", "", ""});
  EXPECT_EQ(choice.zes().count(), 0);
  EXPECT_EQ(choice.zeSelected, -1);
  EXPECT_EQ(choice.ze, "Z2");
  EXPECT_EQ(choice.group, "A");
}

// A catalog with a group line that has an amount, a ZE given twice (the
// last line counts), a group without a line of its own, another kind, and
// assignments to a ZE, to a group alone and by a wildcard line.
const std::array<std::string, 4> kBilling = {
    "2031;BE;G;;Gruppe;5,00;1-100.0;;\n2031;BE;G;Z1;Erste;1,00;1-101.0;;\n2031;BE;G;Z1;Erste neu;1,50;;;\n"
    "2031;BE;G;Z2;Zweite;;;;\n2031;BE;H;H1;Ohne Gruppenzeile;7,00;;;\n2031;KH;K;;Gruppe KH;;;;\n"
    "2031;KH;K;K1;KH eins;9,00;;;\n",
    "", "",
    "1-101.0;2031;BE;G;Z1\n1-200.0;2031;BE;H\n5-38a.7*;2031;KH;K;K1\n1-999.0;2030;BE;G;Z2\n"};

constexpr const char* kEmpty = catalog::ops_code::kEmptyFieldText;

struct DetailCase {
  const char* name;
  std::string group, ze, fieldBefore;
  std::string amount, fieldAfter;
  bool fieldChanged;
  std::size_t zeLines;
};

class FillDetails : public ::testing::TestWithParam<DetailCase> {};

TEST_P(FillDetails, AmountCaptionAndTheOpsField) {
  catalog::Catalog data;
  data.loadTexts({kBilling[0], kBilling[1], kBilling[2], kBilling[3]});
  catalog::Choice choice(data);
  choice.year = "2031";
  choice.group = GetParam().group;
  choice.ze = GetParam().ze;
  choice.opsField = GetParam().fieldBefore;
  EXPECT_EQ(choice.emptyOpsField(), GetParam().fieldChanged);
  choice.fillDetails();
  EXPECT_EQ(choice.amount, GetParam().amount);
  EXPECT_EQ(choice.opsField, GetParam().fieldAfter);
  EXPECT_EQ(choice.details.zeLines.size(), GetParam().zeLines);
}

// With no ZE chosen, the group's own line (no ZE code) is also the ZE's
// line, as the window has always shown it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillDetails,
    ::testing::Values(DetailCase{"ZeLastLineGivesTheAmount", "G", "Z1", kEmpty, "1,50", kEmpty, false, 2},
                      DetailCase{"ZeWithoutAmountShowsNone", "G", "Z2", kEmpty, "", kEmpty, false, 1},
                      DetailCase{"GroupLineStandsForTheMissingZe", "G", "", kEmpty, "5,00", kEmpty, false, 1},
                      DetailCase{"GroupAmountNotBesideAnUnknownZe", "G", "Q", kEmpty, "", kEmpty, false, 0},
                      DetailCase{"GroupWithoutLine", "H", "H1", kEmpty, "7,00", kEmpty, false, 1},
                      DetailCase{"FullCodeEmptied", "G", "Z1", "1-101.0 ", "1,50", kEmpty, true, 2},
                      DetailCase{"CodeBeingTypedStays", "G", "Z1", "1-   .  ", "1,50", "1-   .  ", false, 2},
                      DetailCase{"SecondPositionEmptied", "G", "Z1", " -1  .  ", "1,50", kEmpty, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldCase {
  const char* name;
  std::string field;
  catalog::Kind kind;
  std::string group, ze, amount, fieldAfter;
};

class OpsFieldSearch : public ::testing::TestWithParam<FieldCase> {};

// The field's text set after the window's start (2031, federal, first
// group and ZE): what the choice shows then.
TEST_P(OpsFieldSearch, SelectsWhatTheCodeTriggers) {
  catalog::Catalog data;
  data.loadTexts({kBilling[0], kBilling[1], kBilling[2], kBilling[3]});
  catalog::Choice choice(data);
  catalog::ChoiceEvents events(choice);
  events.pickYear("2031");
  ASSERT_EQ(choice.ze, "Z1");
  events.setOpsField(GetParam().field);
  EXPECT_EQ(choice.kind, GetParam().kind);
  EXPECT_EQ(choice.group, GetParam().group);
  EXPECT_EQ(choice.ze, GetParam().ze);
  EXPECT_EQ(choice.amount, GetParam().amount);
  EXPECT_EQ(choice.opsField, GetParam().fieldAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpsFieldSearch,
    ::testing::Values(
        FieldCase{"ExactCode", "1-101.0 ", catalog::Kind::Federal, "G", "Z1", "1,50", kEmpty},
        FieldCase{"LineWithoutZeTakesTheFirstZe", "1-200.0 ", catalog::Kind::Federal, "H", "H1", "7,00", kEmpty},
        FieldCase{"WildcardLineSwitchesTheKind", "5-38a.71", catalog::Kind::Hospital, "K", "K1", "9,00", kEmpty},
        FieldCase{"OtherYearsLineFindsNothing", "1-999.0 ", catalog::Kind::Federal, "G", "Z1", "1,50", "1-999.0 "},
        FieldCase{"NewCodeEmptiesGroupAndZe", "1-   .  ", catalog::Kind::Federal, "", "", "", "1-   .  "}),
    [](const auto& info) { return std::string(info.param.name); });

// While the field continues a found code, the choice tells whether a
// longer code is found, may still be found, or cannot be.
TEST(ChoiceProbeLongerCode, FoundOpenOrNothingInTheYear) {
  catalog::Catalog data;
  data.loadTexts({kBilling[0], kBilling[1], kBilling[2], kBilling[3]});
  catalog::Choice choice(data);
  choice.year = "2031";
  using Probe = catalog::OpsFieldModel::Probe;
  const std::vector<std::pair<std::string, Probe>> cases = {
      {"1-101.0", Probe::Found}, {"5-38a.70", Probe::Found}, {"1-101", Probe::Open},
      {"5-38a", Probe::Open},    {"1-999.0", Probe::Nothing}, {"9-99", Probe::Nothing}};
  for (const auto& [code, probe] : cases) EXPECT_EQ(choice.probeLongerCode(code).probe, probe) << code;
  choice.year = "2030";
  EXPECT_EQ(choice.probeLongerCode("1-999.0").probe, Probe::Found) << "the year the choice shows";
}

}  // namespace
