#pragma once
// Which year a set of annexes is for, as they say it themselves: the "OPS
// Version 2012" above a table, and the year in hospital-specific codes
// ("ZE2012-25"). An import for another year is refused before anything is
// planned, so that the 2012 annexes never become a complete 2013.

#include <optional>
#include <string>

#include "annex/year_catalog.h"

namespace annex {

struct AnnexYear {
  std::string year;
  std::string source;  // where it was read, for the message: "Anlage 6: ZE2012-01"
};

struct AnnexYears {
  std::optional<AnnexYear> printed;  // from a table's header
  std::optional<AnnexYear> inCodes;  // from the first hospital-specific code with a year
};

AnnexYears yearsOfAnnexes(const Annexes& annexes, const std::optional<std::string>& printedYear,
                          const std::string& printedIn);
// The year the annexes name, the header's before the codes'.
std::optional<std::string> yearOfAnnexes(const AnnexYears& years);
// Throws catalog::Error naming both years and where the annexes say theirs
// when year is not the annexes' year; nothing when they name none.
void requireAnnexYear(const AnnexYears& years, const std::string& year);

}  // namespace annex
