/*
 * Prepares a lookup: loads the whole catalog, printing the reason and returning null on failure,
 * then picks the year to search. A named year is kept even when the catalog lacks it, with a note
 * on standard error. All years gives no year. Otherwise the catalog's default for the current year
 * is chosen, with a note when it differs.
 */
#include "app/cli/lookup_scope.h"

#include <algorithm>

#include "app/clock.h"
#include "app/cli/console.h"
#include "app/text_codec.h"
#include "catalog/base/errors.h"

namespace app {

std::unique_ptr<catalog::Catalog> loadedCatalog(const catalog::CatalogFolder& folder) {
  auto catalog = std::make_unique<catalog::Catalog>(folder);
  try {
    catalog->load();
  } catch (const std::exception& error) {
    printError(printableError(error));
    return nullptr;
  }
  return catalog;
}

std::optional<std::string> searchedYear(const catalog::Catalog& catalog, const LookupYear& year) {
  if (year.named) {
    std::string named = toCp1252(*year.named);
    const auto years = catalog.yearsLastFirst();
    if (std::find(years.begin(), years.end(), named) == years.end()) printError(printable(catalog::yearMissingText(named)));
    // The named year is returned even when missing: the note warns but does not refuse.
    return named;
  }
  // A named year is checked first, so it takes precedence over all years.
  if (year.allYears) return std::nullopt;
  const std::string current = currentYearText();
  std::string chosen = catalog.defaultYear(current);
  if (chosen != current) printError(printable(catalog::yearMissingNote(current, chosen)));
  return chosen;
}

}  // namespace app
