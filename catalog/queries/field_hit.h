#pragma once
// What the status line says of a code the OPS field found: the assignment
// line it matched (a wildcard form perhaps), the note of a group that bills
// only in combination, and the other ZEs of the year the code triggers.
// The window keeps these while the choice the hit made is shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/base/keys.h"

namespace catalog {

struct FieldHitFacts {
  std::string matchedCode;
  // Group or ZE codes, each once, in the lookup's order: never the hit's own
  // ZE, nor a ZE its combination code decides among.
  std::vector<std::string> alsoTriggered;
  std::optional<std::string> combinationNote;
};

// code is the code as searched; line the assignment line it found, which
// chose year, kind, group and ze.
FieldHitFacts fieldHitFacts(const Catalog& catalog, const std::string& code, int line, const std::string& year,
                            Kind kind, const std::string& group, const std::string& ze);

// Whether a line of an OPS box ("code" or "code - text") shows code.
bool boxLineShowsCode(std::string_view line, std::string_view code);

}  // namespace catalog
