/*
 * German amount texts and spreadsheet stored numbers are read into Amount and written back through
 * formatAmount with thousands points and a decimal comma. Each case either gives the expected text
 * or must be rejected. Sums, products and differences are checked to be exact. printedAmount is
 * checked to accept only amounts that fit the catalog's two-decimal form.
 */
#include "catalog/base/amount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using catalog::Amount;
using catalog::Sign;

// A formatted value of nullopt means the text must be rejected.
struct TextCase {
  const char* name;
  const char* text;
  std::optional<std::string> formatted;  // nothing: not an amount
};

// gtest prints a parameter through this operator, so a failing case is shown by its name.
std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.name; }

class GermanText : public ::testing::TestWithParam<TextCase> {};

// Every form a person or the catalog writes reads as the same amount and is
// written back with thousands points.
TEST_P(GermanText, ReadsAndWritesBack) {
  const TextCase& c = GetParam();
  const auto amount = catalog::parseAmount(c.text);
  if (!c.formatted) {
    // gtest evaluates the streamed message only when the check fails, that is, only when an amount
    // was parsed, so dereferencing here is valid.
    EXPECT_FALSE(amount) << catalog::formatAmount(*amount);
    return;
  }
  ASSERT_TRUE(amount);
  EXPECT_EQ(catalog::formatAmount(*amount), *c.formatted);
}

// Points must split the whole part into groups of three digits, so 12.65 and 1234.567,00 fail.
// Output has at least two decimals, as 237 gives 237,00, and a third decimal is kept, as in
// 4.384,375. A plus sign is dropped, and a trailing \x80 byte is dropped whether or not a blank
// precedes it.
INSTANTIATE_TEST_SUITE_P(
    Amounts, GermanText,
    ::testing::Values(TextCase{"Printed", "1.265,33", "1.265,33"}, TextCase{"WithoutPoints", "1265,33", "1.265,33"},
                      TextCase{"Whole", "237", "237,00"}, TextCase{"OneDecimal", "1234,5", "1.234,50"},
                      TextCase{"Euro", "12 \x80", "12,00"}, TextCase{"EuroTight", "591,66\x80", "591,66"},
                      TextCase{"Blanks", "  7,10 ", "7,10"}, TextCase{"Millions", "1.234.567,89", "1.234.567,89"},
                      TextCase{"Negative", "-11,5", "-11,50"}, TextCase{"Plus", "+1.500,00", "1.500,00"},
                      TextCase{"Zero", "0,00", "0,00"}, TextCase{"FineDecimals", "4384,375", "4.384,375"},
                      TextCase{"PointNotBetweenThrees", "12.65", std::nullopt},
                      TextCase{"PointAfterFour", "1234.567,00", std::nullopt},
                      TextCase{"TwoPointsInARow", "1..265,33", std::nullopt},
                      TextCase{"LeadingPoint", ".265,33", std::nullopt}, TextCase{"TwoCommas", "1,2,3", std::nullopt},
                      TextCase{"CommaOnly", ",50", std::nullopt}, TextCase{"NoDecimalsAfterComma", "12,", std::nullopt},
                      TextCase{"Word", "siehe Anlage 5", std::nullopt}, TextCase{"Empty", "", std::nullopt},
                      TextCase{"SignOnly", "-", std::nullopt}, TextCase{"Infinity", "inf", std::nullopt},
                      TextCase{"Hex", "0x10", std::nullopt}, TextCase{"Exponent", "1e5", std::nullopt},
                      TextCase{"SevenDecimals", "1,1234567", std::nullopt},
                      TextCase{"Overflow", "99999999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored form uses a point as the decimal mark and may carry an exponent.
struct StoredCase {
  const char* name;
  const char* stored;
  std::optional<std::string> formatted;
};

std::ostream& operator<<(std::ostream& out, const StoredCase& c) { return out << c.name; }

class StoredNumber : public ::testing::TestWithParam<StoredCase> {};

// A spreadsheet's stored number is read digit by digit, never through a
// double, so no cent is gained or lost.
TEST_P(StoredNumber, ReadsExactly) {
  const StoredCase& c = GetParam();
  const auto amount = catalog::parseStoredNumber(c.stored);
  if (!c.formatted) {
    EXPECT_FALSE(amount);
    return;
  }
  ASSERT_TRUE(amount);
  EXPECT_EQ(catalog::formatAmount(*amount), *c.formatted);
}

// 1.26533E3 moves the point three places to give 1.265,33, and 5E-2 gives 0,05. A binary leftover
// such as 1265.3299999999999 is rejected rather than rounded.
INSTANTIATE_TEST_SUITE_P(
    Amounts, StoredNumber,
    ::testing::Values(StoredCase{"Decimal", "1265.33", "1.265,33"}, StoredCase{"Whole", "237", "237,00"},
                      StoredCase{"TrailingZeros", "1265.3300", "1.265,33"}, StoredCase{"Negative", "-4.5", "-4,50"},
                      StoredCase{"Exponent", "1.26533E3", "1.265,33"}, StoredCase{"SmallExponent", "5E-2", "0,05"},
                      StoredCase{"LargeExponent", "2.5E+3", "2.500,00"}, StoredCase{"ThreeDecimals", "4384.375", "4.384,375"},
                      StoredCase{"BinaryArtefact", "1265.3299999999999", std::nullopt},
                      StoredCase{"GermanComma", "1265,33", std::nullopt}, StoredCase{"Empty", "", std::nullopt},
                      StoredCase{"PointOnly", ".", std::nullopt}, StoredCase{"Infinity", "INF", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Amounts, SumsAndDifferencesAreExactToTheCent) {
  // 0.1 + 0.2 is not 0.3 in binary floating point; here it is.
  const Amount sum = catalog::sum(*catalog::parseAmount("0,1"), *catalog::parseAmount("0,2"));
  EXPECT_EQ(catalog::formatAmount(sum), "0,30");
  const Amount many = catalog::times(*catalog::parseAmount("1.736,12"), 1'000'000);
  EXPECT_EQ(catalog::formatAmount(many), "1.736.120.000,00");
  const Amount up = catalog::difference(*catalog::parseAmount("2.586,12"), *catalog::parseAmount("1.086,12"));
  // With Sign::Always a positive result gets a plus sign and a negative one a minus sign.
  EXPECT_EQ(catalog::formatAmount(up, Sign::Always), "+1.500,00");
  const Amount down = catalog::difference(*catalog::parseAmount("1,5"), *catalog::parseAmount("1.000,25"));
  EXPECT_EQ(catalog::formatAmount(down, Sign::Always), "-998,75");
  // A zero amount gets no sign even under Sign::Always.
  EXPECT_EQ(catalog::formatAmount(Amount{0, 2}, Sign::Always), "0,00");
}

// printedAmount gives the two-decimal catalog form. A third decimal that is zero is dropped, so
// 1265,330 gives 1.265,33, while 4384,375 has no such form and gives nothing. 1.265 reads its
// point as a thousands point, giving 1.265,00.
TEST(Amounts, PrintedAmountIsTheCatalogsFormOrNothing) {
  EXPECT_EQ(catalog::printedAmount("1265,33 \x80"), "1.265,33");
  EXPECT_EQ(catalog::printedAmount("1265,330"), "1.265,33");
  EXPECT_EQ(catalog::printedAmount("1.265"), "1.265,00");
  EXPECT_EQ(catalog::printedAmount("4384,375"), std::nullopt);
  EXPECT_EQ(catalog::printedAmount("kein Betrag"), std::nullopt);
}

}  // namespace
