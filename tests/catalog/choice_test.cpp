// The cascade's steps on the choice alone, without a window: which list
// each box gets, which text it keeps and which item it selects.

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "catalog/choice.h"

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

}  // namespace
