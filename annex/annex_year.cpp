/*
 * Finds the years a set of annexes states about itself: one printed in a table header, and one
 * from the first hospital-specific code carrying a year, with Anlage 6's codes searched before
 * Anlage 4's list. yearOfAnnexes prefers the printed year, and requireAnnexYear checks each found
 * year against the year wanted.
 */
#include "annex/annex_year.h"

#include "catalog/base/errors.h"

namespace annex {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "ZE2012-25" gives "2012".
std::optional<std::string> yearInCode(const std::string& code) {
  // A length of at least 8 rejects short codes such as "ZE01.01" (7 characters) before index 6 is
  // read.
  if (code.size() < 8 || code.compare(0, 2, "ZE") != 0 || code[6] != '-') return std::nullopt;
  for (std::size_t i = 2; i < 6; ++i)
    if (!isDigit(code[i])) return std::nullopt;
  return code.substr(2, 4);
}

}  // namespace

AnnexYears yearsOfAnnexes(const Annexes& annexes, const std::optional<std::string>& printedYear,
                          const std::string& printedIn) {
  AnnexYears years;
  if (printedYear) years.printed = AnnexYear{*printedYear, printedIn + ": \x84OPS Version " + *printedYear + "\x93"};
  for (const DefinedZe& ze : annexes.hospital.zes)
    if (const auto year = yearInCode(ze.code)) {
      years.inCodes = AnnexYear{*year, "Anlage 6: " + ze.code};
      break;
    }
  if (!years.inCodes)
    for (const ListedZe& ze : annexes.hospitalList)
      if (const auto year = yearInCode(ze.code)) {
        years.inCodes = AnnexYear{*year, "Anlage 4: " + ze.code};
        break;
      }
  return years;
}

std::optional<std::string> yearOfAnnexes(const AnnexYears& years) {
  if (years.printed) return years.printed->year;
  if (years.inCodes) return years.inCodes->year;
  return std::nullopt;
}

void requireAnnexYear(const AnnexYears& years, const std::string& year) {
  // Each year that was found must equal year; a missing one is skipped, so when neither was found
  // nothing is thrown.
  for (const auto* said : {&years.printed, &years.inCodes})
    if (*said && (*said)->year != year)
      throw catalog::Error("Die Anlagen sind f\xFCr " + (*said)->year + " (" + (*said)->source + "), nicht f\xFCr " + year +
                           ": es wurde nichts geschrieben");
}

}  // namespace annex
