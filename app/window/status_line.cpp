/*
 * Builds the status line's text from StatusFacts: each fact that is present adds one part, in a
 * fixed order, and the parts are joined into one Windows-1252 string.
 */
#include "app/window/status_line.h"

#include "catalog/base/errors.h"

namespace app {
namespace {

// The separator goes only between items, so an empty list gives an empty string. An empty first
// item also suppresses the separator before the next one.
std::string joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

}  // namespace

std::string statusText(const StatusFacts& facts) {
  constexpr char kDash[] = " \x96 ";  // en dash
  std::vector<std::string> parts;
  if (facts.importedYear) parts.push_back("Jahr " + *facts.importedYear + " aus den Anlagen importiert");
  if (facts.reloadedBeforeRebuild)
    parts.push_back("ZE-Katalog.csv wurde seit dem Laden ge\xE4ndert und vor OPS-Match neu geladen");
  if (facts.yearsWhenMissing) {
    std::string missing = catalog::yearMissingText(facts.year);
    // An empty list of years still reports the missing year, just without the "vorhanden" list.
    // For example, {"2007","2008"} appends "vorhanden: 2007, 2008".
    if (!facts.yearsWhenMissing->empty()) missing += kDash + std::string("vorhanden: ") + joined(*facts.yearsWhenMissing, ", ");
    parts.push_back(missing);
  }
  if (facts.hitCode) {
    const std::string via = facts.wildcardLine ? " \xFC" "ber " + *facts.wildcardLine : "";
    // A combination note replaces the whole "löst … aus" sentence, including the wildcard line.
    parts.push_back(facts.combinationNote ? *facts.combinationNote
                                          : *facts.hitCode + " l\xF6st " + facts.hitZe + via + " aus");
    if (!facts.alsoTriggered.empty())
      parts.push_back(*facts.hitCode + " l\xF6st auch " + joined(facts.alsoTriggered, ", ") + " aus" + kDash +
                      "alle Zeilen: Strg+F");
  }
  if (facts.noZeNote) parts.push_back(*facts.noZeNote);
  if (facts.hospitalZe) parts.push_back("krankenhausindividuell");
  if (facts.lengthening)
    parts.push_back("weiter tippen verl\xE4ngert " + *facts.lengthening + kDash + "Esc f\xFCr einen neuen Kode");
  // With no facts set, nothing is pushed and the result is empty.
  return joined(parts, " \xB7 ");
}

}  // namespace app
