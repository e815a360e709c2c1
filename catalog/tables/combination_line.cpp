/*
 * Splits a combination file line on semicolons into exactly five checked fields, and joins five
 * fields back into such a line with a semicolon after each of the first four.
 */
#include "catalog/tables/combination_line.h"

#include <array>

#include "catalog/base/keys.h"

namespace catalog {

std::optional<CombinationLine> cutCombinationLine(std::string_view line) {
  std::array<std::string_view, 5> fields;
  std::size_t field = 0;
  while (true) {
    const std::size_t end = line.find(';');
    // A sixth field stops the cut before it is stored: "2024;BE;G;Z;C;x" and "2024;BE;G;Z;C;" both
    // return nullopt once five fields are taken.
    if (field == fields.size()) return std::nullopt;
    fields[field++] = line.substr(0, end);
    if (end == std::string_view::npos) break;
    line.remove_prefix(end + 1);
  }
  if (field != fields.size()) return std::nullopt;
  for (const std::string_view text : fields)
    if (text.empty()) return std::nullopt;
  const std::string_view year = fields[0];
  // The year must be exactly four decimal digits, so "24" or "2O24" is rejected.
  if (year.size() != 4 || year.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  if (!isKindCode(fields[1])) return std::nullopt;
  return CombinationLine{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

std::string combinationLine(std::string_view year, std::string_view kind, std::string_view group, std::string_view ze,
                            std::string_view code) {
  std::string line;
  // Four separators, one after each of the first four fields.
  line.reserve(year.size() + kind.size() + group.size() + ze.size() + code.size() + 4);
  for (const std::string_view field : {year, kind, group, ze})
    line.append(field).push_back(';');
  return line.append(code);
}

}  // namespace catalog
