#include "export/cell_values.h"

#include "catalog/base/amount.h"

namespace exporting {
namespace {

constexpr std::string_view kEuro = "\xE2\x82\xAC";

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

// The program's one reading of an amount; only the "€" is UTF-8 here.
std::optional<double> germanAmount(std::string_view text) {
  text = trimmed(text);
  if (text.ends_with(kEuro)) text = trimmed(text.substr(0, text.size() - kEuro.size()));
  if (text.ends_with('\x80')) return std::nullopt;  // the Windows-1252 "€" is no UTF-8 text
  const std::optional<catalog::Amount> amount = catalog::parseAmount(text);
  if (!amount) return std::nullopt;
  return catalog::amountAsNumber(*amount);
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace exporting
