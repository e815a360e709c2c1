/*
 * Decides whether a spreadsheet would read a text as a formula, ruling out signed numbers first,
 * and puts an apostrophe before such a text.
 */
#include "catalog/base/spreadsheet_text.h"

#include <algorithm>

namespace catalog {
namespace {

bool isSignedNumber(std::string_view text) {
  // A lone "+" or "-" is no signed number, so it still counts as a formula.
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return false;
  return std::all_of(text.begin() + 1, text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; });
}

}  // namespace

bool looksLikeFormula(std::string_view text) {
  if (text.empty() || isSignedNumber(text)) return false;
  return text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@';
}

std::string guardedAgainstFormula(std::string_view text) {
  return looksLikeFormula(text) ? "'" + std::string(text) : std::string(text);
}

}  // namespace catalog
