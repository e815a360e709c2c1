#pragma once
// Amounts of money, exactly: a whole number of units of 10^-scale, never a
// binary floating point number. The one place where amounts are read from
// text and written as text, so that the window, the command line, the
// workbooks and the import agree to the cent.

#include <optional>
#include <string>
#include <string_view>

namespace catalog {

struct Amount {
  long long units = 0;
  int scale = 0;  // decimals, at most kMaxAmountScale
};

inline constexpr int kMaxAmountScale = 6;

// German notation as the catalog and people write it: "1.265,33",
// "1265,33", "237", "-11,5", "+1.500,00", with or without a trailing "€"
// (Windows-1252) and blanks around. Thousands points stand between groups of
// three digits only ("12.65" is no amount). Nothing when the text is none.
std::optional<Amount> parseAmount(std::string_view text);
// A number as a spreadsheet stores it: "1265.33", "-4.5", "1.26533E3".
// Nothing when the text is none, or needs more than kMaxAmountScale decimals
// once trailing zeros are gone.
std::optional<Amount> parseStoredNumber(std::string_view text);

// The same amount with scale decimals (scale at least the amount's).
Amount atScale(Amount amount, int scale);
// The amount without trailing zero decimals ("1,50" has one decimal).
Amount withoutTrailingZeros(Amount amount);
// after − before, and a + b, at the larger of their scales.
Amount difference(Amount after, Amount before);
Amount sum(Amount a, Amount b);
// The amount times a whole count.
Amount times(Amount amount, long long count);
// The product of two amounts (a count with decimals times a price), rounded
// to the cent half away from zero; nothing when it is too large to hold.
std::optional<Amount> productInCents(Amount a, Amount b);

// The amount as the nearest binary number, for a spreadsheet's number cell
// alone: sums are never made of it.
double amountAsNumber(Amount amount);

enum class Sign { OnlyMinus, Always };
// German notation with thousands points and at least two decimals
// ("1.234,50"); Sign::Always puts "+" before a positive amount, as a
// difference reads ("+1.500,00").
std::string formatAmount(Amount amount, Sign sign = Sign::OnlyMinus);
// Amount text as the catalog prints it: "1265,33 €" gives "1.265,33";
// nothing when the text is no amount or has more than two decimals that are
// not zeros.
std::optional<std::string> printedAmount(std::string_view text);

}  // namespace catalog
