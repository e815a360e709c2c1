#pragma once
// What the lookup and the case command share before they search: the
// catalog of the folder given, loaded whole, and the year searched,
// with the notes both print on standard error.

#include <memory>
#include <optional>
#include <string>

#include "app/cli/commands.h"
#include "catalog/tables/catalog.h"

namespace app {

// The loaded catalog; null, with the reason printed, when it cannot load.
std::unique_ptr<catalog::Catalog> loadedCatalog(const catalog::CatalogFolder& folder);

// The year to search: the one named (said when the catalog lacks it), none
// for all years, else the catalog's default year (said when it is not the
// current year).
std::optional<std::string> searchedYear(const catalog::Catalog& catalog, const LookupYear& year);

}  // namespace app
