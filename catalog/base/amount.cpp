/*
 * Reads amounts written the German way ("1.265,50 €") and numbers stored with a point and an
 * optional exponent into an Amount, which is whole units plus a count of decimal places, then
 * adds, multiplies and prints them without floating point. Every parser builds units digit by
 * digit through appendDigit, whose cap keeps later arithmetic far from long long overflow, and
 * applies the sign last. Sums and differences first raise both operands to the larger scale.
 * Products widen to 128 bits and round to cents. Printing always shows at least two decimals.
 */
#include "catalog/base/amount.h"

#include <algorithm>

#include "catalog/base/german_numbers.h"

namespace catalog {

namespace {

// Wide enough for a product of two amounts before it is rounded to cents.
__extension__ typedef __int128 Wide;

constexpr long long kMaxUnits = 1'000'000'000'000'000LL;  // far below the overflow of long long

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A leading sign taken off; true when it was a minus.
bool takeSign(std::string_view& text) {
  if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

bool appendDigit(Amount& amount, char digit) {
  // Checked before multiplying, so units never goes beyond kMaxUnits plus 9. Units is never
  // negative here because the sign is applied after all digits are read.
  if (amount.units > kMaxUnits / 10) return false;
  amount.units = amount.units * 10 + (digit - '0');
  return true;
}

// "1.265" or "1265": digits, with points only between groups of three.
bool readWholePart(std::string_view whole, Amount& amount) {
  if (whole.empty()) return false;
  const bool grouped = whole.find('.') != std::string_view::npos;
  std::size_t sinceGroup = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == '.') {
      const bool firstGroup = whole.find('.') == i;
      // The first group may hold one to three digits and each later group exactly three; a leading
      // point or "1..2" fails because sinceGroup is still zero. For example "12.65" passes this
      // step but fails the final check, since the last group holds two digits.
      if (sinceGroup == 0 || sinceGroup > 3 || (!firstGroup && sinceGroup != 3)) return false;
      sinceGroup = 0;
      continue;
    }
    if (!isDigit(c) || !appendDigit(amount, c)) return false;
    ++sinceGroup;
  }
  return !grouped || sinceGroup == 3;
}

bool readDecimals(std::string_view decimals, Amount& amount) {
  // "5," is rejected. Decimals continue the same units, so "1,50" ends as units 150 at scale 2.
  if (decimals.empty() || decimals.size() > static_cast<std::size_t>(kMaxAmountScale)) return false;
  for (const char c : decimals)
    if (!isDigit(c) || !appendDigit(amount, c)) return false;
  amount.scale = static_cast<int>(decimals.size());
  return true;
}

std::string digitsWithComma(unsigned long long magnitude, int scale) {
  std::string digits = std::to_string(magnitude);
  const auto decimals = static_cast<std::size_t>(scale);
  // Pads so at least one digit stays before the comma: magnitude 5 at scale 2 becomes "005" and
  // prints as "0,05".
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string text = withThousandPoints(digits.substr(0, digits.size() - decimals));
  if (scale > 0) text += ',' + digits.substr(digits.size() - decimals);
  return text;
}

}  // namespace

std::optional<Amount> parseAmount(std::string_view text) {
  text = trimmed(text);
  // A trailing euro sign is dropped and the blanks before it are trimmed again.
  if (text.ends_with("\x80")) text = trimmed(text.substr(0, text.size() - 1));  // "€" in Windows-1252
  const bool negative = takeSign(text);
  Amount amount;
  const std::size_t comma = text.find(',');
  // With no comma, substr(0, npos) takes the whole text, so "1.265" is read as whole units. A bare
  // "-" fails because the whole part is empty.
  if (!readWholePart(text.substr(0, comma), amount)) return std::nullopt;
  if (comma != std::string_view::npos && !readDecimals(text.substr(comma + 1), amount)) return std::nullopt;
  if (negative) amount.units = -amount.units;
  return amount;
}

std::optional<Amount> parseStoredNumber(std::string_view text) {
  text = trimmed(text);
  const bool negative = takeSign(text);
  int exponent = 0;
  if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    std::string_view power = text.substr(e + 1);
    const bool negativePower = takeSign(power);
    // At most three exponent digits, so std::stoi cannot overflow.
    if (power.empty() || power.size() > 3 || !std::all_of(power.begin(), power.end(), isDigit)) return std::nullopt;
    exponent = std::stoi(std::string(power)) * (negativePower ? -1 : 1);
    text = text.substr(0, e);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // "." alone is rejected, while ".5" and "5." are read.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!std::all_of(whole.begin(), whole.end(), isDigit) || !std::all_of(fraction.begin(), fraction.end(), isDigit))
    return std::nullopt;
  // The digits as one whole number, then the decimal point moved by the
  // exponent; trailing zeros never count against the scale.
  std::string digits = std::string(whole) + std::string(fraction);
  // Example: for "1.50e1", digits is "150" and scale is 2 - 1 = 1. The trailing zero is dropped,
  // giving units 15 at scale 0. For "2e2", scale starts at -2, so two zeros are appended, giving
  // 200.
  int scale = static_cast<int>(fraction.size()) - exponent;
  while (scale > 0 && !digits.empty() && digits.back() == '0') {
    digits.pop_back();
    --scale;
  }
  for (; scale < 0; ++scale) digits += '0';
  if (scale > kMaxAmountScale) return std::nullopt;
  Amount amount;
  for (const char c : digits)
    if (!appendDigit(amount, c)) return std::nullopt;
  amount.scale = scale;
  if (negative) amount.units = -amount.units;
  return amount;
}

// Only raises the scale; a smaller target returns the amount unchanged.
Amount atScale(Amount amount, int scale) {
  while (amount.scale < scale) {
    amount.units *= 10;
    ++amount.scale;
  }
  return amount;
}

Amount withoutTrailingZeros(Amount amount) {
  while (amount.scale > 0 && amount.units % 10 == 0) {
    amount.units /= 10;
    --amount.scale;
  }
  return amount;
}

Amount difference(Amount after, Amount before) {
  const int scale = std::max(after.scale, before.scale);
  return {atScale(after, scale).units - atScale(before, scale).units, scale};
}

Amount sum(Amount a, Amount b) {
  const int scale = std::max(a.scale, b.scale);
  return {atScale(a, scale).units + atScale(b, scale).units, scale};
}

Amount times(Amount amount, long long count) { return {amount.units * count, amount.scale}; }

// Example: 0,125 × 1,5 gives 1875 at scale 4. The divisor is 100, and (1875 + 50) / 100 = 19,
// which is 0,19. Rounding works on the magnitude, so halves round away from zero for either sign.
std::optional<Amount> productInCents(Amount a, Amount b) {
  Wide units = static_cast<Wide>(a.units) * b.units;
  int scale = a.scale + b.scale;
  for (; scale < 2; ++scale) units *= 10;
  if (scale > 2) {
    Wide divisor = 1;
    for (int i = 2; i < scale; ++i) divisor *= 10;
    const Wide magnitude = units < 0 ? -units : units;
    const Wide rounded = (magnitude + divisor / 2) / divisor;
    units = units < 0 ? -rounded : rounded;
  }
  if (units > kMaxUnits || units < -kMaxUnits) return std::nullopt;
  return Amount{static_cast<long long>(units), 2};
}

std::string formatAmount(Amount amount, Sign sign) {
  amount = atScale(amount, 2);
  const bool negative = amount.units < 0;
  // Subtracting in unsigned arithmetic gives the magnitude even for the most negative long long.
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(amount.units) : static_cast<unsigned long long>(amount.units);
  const std::string text = digitsWithComma(magnitude, amount.scale);
  if (negative) return '-' + text;
  // Sign::Always puts a plus only before positive amounts, so zero prints without a sign. Amounts
  // with more than two decimals are printed with all of them.
  return (sign == Sign::Always && amount.units > 0 ? "+" : "") + text;
}

std::optional<std::string> printedAmount(std::string_view text) {
  const auto amount = parseAmount(text);
  if (!amount) return std::nullopt;
  const Amount exact = withoutTrailingZeros(*amount);
  // Trailing zeros do not count, so "1,500" prints as "1,50", while "1,505" gives no result.
  if (exact.scale > 2) return std::nullopt;
  return formatAmount(exact);
}

double amountAsNumber(Amount amount) {
  // Both operands are exact below 2^53 and the division rounds once, to the
  // nearest number: the same as reading the decimal text.
  double power = 1;
  for (int i = 0; i < amount.scale; ++i) power *= 10;
  return static_cast<double>(amount.units) / power;
}

}  // namespace catalog
