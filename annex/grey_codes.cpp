/*
 * Finds the ZEs whose footnote says they bill only together with a grey (shaded) OPS code, yet
 * have no row flagged as a combination code. speaksOfGreyCodes recognises such a footnote by its
 * wording, ignoring case. zesWithoutGreyCodes then runs each DefinedZe through carriesMark and
 * hasCombinationCode and gives one report line for each ZE that fails.
 */
#include "annex/grey_codes.h"

#include <algorithm>
#include <cctype>

namespace annex {
namespace {

// The mark counts wherever it is printed: at the ZE, on a row outside any ZED, at a ZED, or on a
// row inside a ZED. It is an exact string match, so mark "6" does not match "16".
bool carriesMark(const DefinedZe& ze, const std::string& mark) {
  const auto in = [&mark](const std::vector<std::string>& marks) {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
  };
  const auto inRows = [&in](const std::vector<OpsRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [&in](const OpsRow& row) { return in(row.marks); });
  };
  return in(ze.marks) || inRows(ze.rows) ||
         std::any_of(ze.zeds.begin(), ze.zeds.end(), [&](const Zed& zed) { return in(zed.marks) || inRows(zed.rows); });
}

// Only rows carry the combination flag, so rows both outside and inside the ZEDs are searched.
bool hasCombinationCode(const DefinedZe& ze) {
  const auto inRows = [](const std::vector<OpsRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const OpsRow& row) { return row.combination; });
  };
  return inRows(ze.rows) ||
         std::any_of(ze.zeds.begin(), ze.zeds.end(), [&inRows](const Zed& zed) { return inRows(zed.rows); });
}

}  // namespace

bool speaksOfGreyCodes(std::string_view footnote) {
  std::string lower(footnote);
  // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values,
  // which it does not accept.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("grau hinterlegt") != std::string::npos;
}

// The lines follow the order of definitions.zes and are empty when no ZE carries the mark.
std::vector<std::string> zesWithoutGreyCodes(const Definitions& definitions, const std::string& mark) {
  std::vector<std::string> lines;
  for (const DefinedZe& ze : definitions.zes)
    if (carriesMark(ze, mark) && !hasCombinationCode(ze))
      lines.push_back(ze.code + ": Fu\xDFnote " + mark + " nennt grau hinterlegte OPS-Kodes, aber keiner ist markiert");
  return lines;
}

}  // namespace annex
