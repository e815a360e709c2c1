// Which text in an amount column becomes a number: German amounts only.

#include <gtest/gtest.h>

#include <optional>

#include "export/cell_values.h"
#include "temporary_folder.h"

namespace {

// Checks exporting::germanAmount against a table: each Amount pairs a cell text with the number it
// must give, or nullopt where it must stay text. Accepted are an optional sign, points grouping
// digits in threes, a comma before decimals, a plain digit run, and spaces or the trailing
// three-byte suffix seen in the table. Rejected are infinities, hex, exponents, a point as the
// decimal mark, misplaced groups or commas, inner spaces, empty text, letters and formulas.
struct Amount {
  const char* text;
  std::optional<double> number;
};

class GermanAmount : public ::testing::TestWithParam<Amount> {};

TEST_P(GermanAmount, IsANumberOnlyInGermanNotation) {
  EXPECT_EQ(exporting::germanAmount(GetParam().text), GetParam().number) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GermanAmount,
    ::testing::Values(Amount{"1.234,50", 1234.5}, Amount{"-11,5", -11.5}, Amount{"+1.500,00", 1500},
                      Amount{"1500", 1500}, Amount{"0,00", 0}, Amount{"12.345.678,9", 12345678.9},
                      Amount{" 237,00 \xE2\x82\xAC", 237}, Amount{"5.751,76\xE2\x82\xAC", 5751.76},
                      Amount{"inf", std::nullopt}, Amount{"nan", std::nullopt}, Amount{"-inf", std::nullopt},
                      Amount{"0x10", std::nullopt}, Amount{"1e5", std::nullopt}, Amount{"1.5", std::nullopt},
                      Amount{"1.23,4", std::nullopt}, Amount{"1234.567", std::nullopt}, Amount{".500", std::nullopt},
                      Amount{"1.500.", std::nullopt}, Amount{",5", std::nullopt}, Amount{"1,", std::nullopt},
                      Amount{"1,2,3", std::nullopt}, Amount{"+-1", std::nullopt}, Amount{"1 234,00", std::nullopt},
                      Amount{"", std::nullopt}, Amount{"\xE2\x82\xAC", std::nullopt}, Amount{"ZE01", std::nullopt},
                      Amount{"=1+2", std::nullopt}),
    [](const ::testing::TestParamInfo<Amount>& info) { return testing_support::caseName(info.index, info.param.text); });

// The second text is 11 bytes long but 8 characters, because one two-byte and one three-byte
// sequence each count as a single character.
TEST(CharacterCount, CountsCharactersNotBytes) {
  EXPECT_EQ(exporting::characterCount(""), 0u);
  EXPECT_EQ(exporting::characterCount("Stra\xC3\x9F" "e \xE2\x82\xAC"), 8u);
}

}  // namespace
