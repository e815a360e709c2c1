/*
 * Checks which year a set of annexes belongs to, and that requireAnnexYear refuses any other. Each
 * case builds Annexes holding only ZE codes, finds their years with an optional printed year cited
 * as Anlage 5, then compares the year found and the refusal message.
 */
#include "annex/annex_year.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalog/base/errors.h"

namespace {

// Defined codes fill hospital.zes, which the messages cite as Anlage 6; listed codes fill
// hospitalList, cited as Anlage 4.
annex::Annexes withHospitalCodes(std::vector<std::string> defined, std::vector<std::string> listed = {}) {
  annex::Annexes annexes;
  for (std::string& code : defined) {
    annex::DefinedZe ze;
    ze.code = std::move(code);
    annexes.hospital.zes.push_back(std::move(ze));
  }
  for (std::string& code : listed) annexes.hospitalList.push_back(annex::ListedZe{std::move(code), {}, {}});
  return annexes;
}

std::string refusal(const annex::AnnexYears& years, const std::string& year) {
  // An empty string means accepted; an exception of another type escapes and fails the test.
  try {
    annex::requireAnnexYear(years, year);
  } catch (const catalog::Error& error) {
    return error.what();
  }
  return "";
}

TEST(AnnexYear, TheAnnexesOwnYearDecidesAndAnotherIsRefused) {
  struct Case {
    const char* name;
    annex::Annexes annexes;
    std::optional<std::string> printed;
    const char* given;
    std::optional<std::string> found;
    std::string message;  // empty: accepted
  };
  // A printed year alone is enough to decide; codes without a year, such as ZE01 or ZE130, say
  // nothing, and when no year is found any given year, here 2030, passes.
  const Case cases[] = {
      {"HeaderAndCodesAgree", withHospitalCodes({"ZE2012-01"}), "2012", "2012", "2012", ""},
      {"HeaderSaysOther", withHospitalCodes({}), "2012", "2013", "2012",
       "Die Anlagen sind f\xFCr 2012 (Anlage 5: \x84OPS Version 2012\x93), nicht f\xFCr 2013: es wurde nichts geschrieben"},
      {"CodesSayOther", withHospitalCodes({"ZE01", "ZE2012-25"}), std::nullopt, "2013", "2012",
       "Die Anlagen sind f\xFCr 2012 (Anlage 6: ZE2012-25), nicht f\xFCr 2013: es wurde nichts geschrieben"},
      {"OnlyTheListHasCodes", withHospitalCodes({}, {"ZE2014-03"}), std::nullopt, "2013", "2014",
       "Die Anlagen sind f\xFCr 2014 (Anlage 4: ZE2014-03), nicht f\xFCr 2013: es wurde nichts geschrieben"},
      {"NothingSaid", withHospitalCodes({"ZE130", "ZE20-1"}), std::nullopt, "2030", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const annex::AnnexYears years = annex::yearsOfAnnexes(c.annexes, c.printed, "Anlage 5");
    EXPECT_EQ(annex::yearOfAnnexes(years), c.found) << c.name;
    EXPECT_EQ(refusal(years, c.given), c.message) << c.name;
  }
}

}  // namespace
