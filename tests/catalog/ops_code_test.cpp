// The OPS code's layout, the wildcard rule and what counts as a code in a
// pasted text.

#include "catalog/base/ops_code.h"

#include <gtest/gtest.h>

#include "temporary_folder.h"

namespace {

namespace ops_code = catalog::ops_code;
using Strings = std::vector<std::string>;

// fieldText always returns eight characters, with the hyphen at index 1 and the dot at index 5.
// Digits given without separators fill the input positions in order: "88542" gives 8, 854 and 2
// plus one blank, "8-854.2 ", and "1" leaves every later position blank.
TEST(CodeSpelling, EverySpellingGivesTheFieldText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"8-918.01", "8-918.01"}, {"891801", "8-918.01"}, {"8918.01", "8-918.01"}, {"8-854.2", "8-854.2 "},
      {"88542", "8-854.2 "},    {"5-38A.7*", "5-38A.7*"}, {"8-854", "8-854.  "},  {"1", "1-   .  "}};
  for (const auto& [spelling, field] : cases) EXPECT_EQ(ops_code::fieldText(spelling), field) << spelling;
}

// A catalog line, a searched code, and whether covers(line, code) must be true.
struct CoverCase {
  const char* line;
  const char* code;
  bool covers;
};

class WildcardRule : public ::testing::TestWithParam<CoverCase> {};

// The cases fix the rule. A star stands for exactly one character, so "5-517.**" needs two after
// the dot and "5-597.0*" rejects "5-597.0". A star at the end also takes whatever follows, so
// "8-825.*" covers "8-825.10". Letters compare without case. A line without a star covers only its
// own code, and an empty line covers nothing.
TEST_P(WildcardRule, EachStarIsOneCharacterAndAFinalStarAlsoTheRest) {
  EXPECT_EQ(ops_code::covers(GetParam().line, GetParam().code), GetParam().covers)
      << GetParam().line << " / " << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WildcardRule,
    ::testing::Values(CoverCase{"8-825.*", "8-825.1", true}, CoverCase{"8-825.*", "8-825.10", true},
                      CoverCase{"8-825.*", "8-825", false}, CoverCase{"8-825.*", "8-826.1", false},
                      CoverCase{"5-517.**", "5-517.10", true}, CoverCase{"5-517.**", "5-517.1", false},
                      CoverCase{"5-597.0*", "5-597.01", true}, CoverCase{"5-597.0*", "5-597.0", false},
                      CoverCase{"5-597.0*", "5-597.11", false}, CoverCase{"8-826.*0", "8-826.10", true},
                      CoverCase{"8-826.*0", "8-826.11", false}, CoverCase{"8-826.*0", "8-826.1", false},
                      CoverCase{"5-38A.7*", "5-38a.70", true}, CoverCase{"8-854.2", "8-854.2", true},
                      CoverCase{"8-854.2", "8-854.20", false}, CoverCase{"8-854.2", "8-854.3", false},
                      // A blank is an empty position, not a character.
                      CoverCase{"5-999.*b", "5-999. b", false}, CoverCase{"5-999.*", "5-999.1 ", false},
                      CoverCase{"", "8-854.2", false}),
    [](const auto& info) { return testing_support::caseName(info.index, std::string(info.param.line) + "_" + info.param.code); });

// couldCoverLonger asks whether some code longer than the given beginning could still be covered.
// "5-597.1" fails because index 6 already differs from the line's "0". "8-854.2" fails against
// itself because a line without a star takes no more characters. "8-826.10" fails because it
// already fills every position.
TEST(WildcardRule, WhatALineCouldStillCover) {
  EXPECT_TRUE(ops_code::couldCoverLonger("5-597.0*", "5-597"));
  EXPECT_TRUE(ops_code::couldCoverLonger("5-597.0*", "5-597."));
  EXPECT_TRUE(ops_code::couldCoverLonger("5-597.0*", "5-597.0"));
  EXPECT_FALSE(ops_code::couldCoverLonger("5-597.0*", "5-597.1"));
  EXPECT_TRUE(ops_code::couldCoverLonger("8-825.*", "8-825.1"));
  EXPECT_TRUE(ops_code::couldCoverLonger("8-854.21", "8-854.2"));
  EXPECT_FALSE(ops_code::couldCoverLonger("8-854.2", "8-854.2"));
  EXPECT_FALSE(ops_code::couldCoverLonger("8-826.*0", "8-826.10"));
}

// For each text: the codes as written, side marks included; the codes searched for, marks dropped;
// and every other token, which codesInText reports as ignored.
struct TextCase {
  const char* name;
  std::string text;
  Strings entered;
  Strings searched;
  Strings ignored;
};

class CodesInText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CodesInText, FindsEveryCodeAndNamesTheRest) {
  const ops_code::CodesInText found = ops_code::codesInText(GetParam().text);
  Strings entered, searched;
  for (const auto& code : found.codes) {
    entered.push_back(code.entered);
    searched.push_back(code.code);
  }
  EXPECT_EQ(entered, GetParam().entered);
  EXPECT_EQ(searched, GetParam().searched);
  EXPECT_EQ(found.ignored, GetParam().ignored);
}

// Commas, semicolons, tabs, blanks and line ends separate codes. A trailing side letter, after a
// blank, a colon or directly, stays only in the entered form. A list number and dates are ignored,
// though made of digits and dots, and so is a code that is too long. A lone "8-8" counts as a
// code, but beside a complete code it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Lists, CodesInText,
    ::testing::Values(
        TextCase{"Separators", "8-854.2, 891801;\r\n5-38a.70\t1-100 ", {"8-854.2", "891801", "5-38a.70", "1-100"},
                 {"8-854.2", "891801", "5-38a.70", "1-100"}, {}},
        TextCase{"NumberingAndDate", "1. 8-854.2 (03.01.2012)", {"8-854.2"}, {"8-854.2"}, {"1.", "03.01.2012"}},
        TextCase{"SideMarks", "5-820.00 R\n5-820.01:L 5-820.02B", {"5-820.00 R", "5-820.01:L", "5-820.02B"},
                 {"5-820.00", "5-820.01", "5-820.02"}, {}},
        TextCase{"DatesAreNeverCodes", "12.01.2012 2012-01-03", {}, {}, {"12.01.2012", "2012-01-03"}},
        TextCase{"Words", "Dialyse", {}, {}, {"Dialyse"}},
        TextCase{"CodeAmongWords", "8-854.2 Dialyse", {"8-854.2"}, {"8-854.2"}, {"Dialyse"}},
        TextCase{"Wildcard", "5-38a.7*", {"5-38a.7*"}, {"5-38a.7*"}, {}},
        // While a code is being typed, its beginning is already a code.
        TextCase{"LoneBeginning", "8-8", {"8-8"}, {"8-8"}, {}},
        TextCase{"BeginningAmongOthers", "8-8 8-854", {"8-854"}, {"8-854"}, {"8-8"}},
        TextCase{"TooLong", "8-854.211", {}, {}, {"8-854.211"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only trailing blanks go, and with them a dot left at the end. An inner blank stays, as in
// "5-999. b", while "5-999.  " becomes "5-999".
TEST(SearchCode, TrimsTheFieldText) {
  for (const auto& [field, code] : std::vector<std::pair<std::string, std::string>>{
           {"5-999.1b", "5-999.1b"}, {"5-999.1 ", "5-999.1"}, {"5-999. b", "5-999. b"}, {"5-999.  ", "5-999"}})
    EXPECT_EQ(ops_code::searchCode(field), code) << field;
}

// The field's layout comes from the separator positions alone.
TEST(FieldLayout, SeparatorsInPlaceEveryInputPositionMarked) {
  // Every input position gets the given character; the separators stay in place.
  EXPECT_STREQ(catalog::ops_code::fieldWithEmptyPositions('_').data(), "_-___.__");
  EXPECT_STREQ(catalog::ops_code::kEmptyFieldText, " -   .  ");
  // Each non-blank index of kEmptyField must be reported as a separator position, and each blank
  // one as an input position.
  for (int position = 0; position < catalog::ops_code::kLength; ++position)
    EXPECT_EQ(catalog::ops_code::isSeparatorPosition(position),
              catalog::ops_code::kEmptyField[static_cast<std::size_t>(position)] != ' ')
        << position;
  EXPECT_EQ(catalog::ops_code::separatorAt(catalog::ops_code::kHyphenPosition), '-');
  EXPECT_EQ(catalog::ops_code::separatorAt(catalog::ops_code::kDotPosition), '.');
}

}  // namespace
