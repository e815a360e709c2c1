// Which line of an OPS box shows a code: the code alone, or the code and its
// text after " - "; never a longer code that begins like it.

#include <gtest/gtest.h>

#include "catalog/queries/field_hit.h"

namespace {

struct BoxLineCase {
  const char* line;
  const char* code;
  bool shows;
};

class BoxLine : public ::testing::TestWithParam<BoxLineCase> {};

TEST_P(BoxLine, ShowsTheCodeOnlyAsItsOwnLine) {
  EXPECT_EQ(catalog::boxLineShowsCode(GetParam().line, GetParam().code), GetParam().shows)
      << GetParam().line << " / " << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLine,
    ::testing::Values(BoxLineCase{"5-597.0*", "5-597.0*", true}, BoxLineCase{"1-100 - Text", "1-100", true},
                      BoxLineCase{"1-100 - ", "1-100", true}, BoxLineCase{"1-1000 - Text", "1-100", false},
                      BoxLineCase{"1-100 -Text", "1-100", false}, BoxLineCase{"1-10", "1-100", false},
                      BoxLineCase{"", "1-100", false}));

}  // namespace
