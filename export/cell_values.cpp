#include "export/cell_values.h"

#include <cctype>
#include <charconv>
#include <string>

namespace exporting {
namespace {

constexpr std::string_view kEuro = "\xE2\x82\xAC";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  for (const char c : text)
    if (!isDigit(c)) return false;
  return !text.empty();
}

// The whole part's digits: plain ("1500") or grouped by points from the
// right ("1.500"); nothing else.
std::optional<std::string> wholeDigits(std::string_view whole) {
  if (whole.find('.') == std::string_view::npos) {
    if (!allDigits(whole)) return std::nullopt;
    return std::string(whole);
  }
  std::string digits;
  std::size_t point = whole.find('.');
  const std::string_view first = whole.substr(0, point);
  if (!allDigits(first) || first.size() > 3) return std::nullopt;
  digits += first;
  while (point != std::string_view::npos) {
    const std::size_t next = whole.find('.', point + 1);
    const std::string_view group = whole.substr(point + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                          : next - point - 1);
    if (group.size() != 3 || !allDigits(group)) return std::nullopt;
    digits += group;
    point = next;
  }
  return digits;
}

}  // namespace

std::optional<double> germanAmount(std::string_view text) {
  text = trimmed(text);
  if (text.size() >= kEuro.size() && text.substr(text.size() - kEuro.size()) == kEuro)
    text = trimmed(text.substr(0, text.size() - kEuro.size()));
  std::string number;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    if (text.front() == '-') number = "-";
    text.remove_prefix(1);
  }
  const std::size_t comma = text.find(',');
  const std::optional<std::string> whole = wholeDigits(text.substr(0, comma));
  if (!whole) return std::nullopt;
  number += *whole;
  if (comma != std::string_view::npos) {
    const std::string_view fraction = text.substr(comma + 1);
    if (fraction.empty()) return std::nullopt;
    for (const char c : fraction)
      if (!isDigit(c)) return std::nullopt;
    number += '.';
    number += fraction;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace exporting
