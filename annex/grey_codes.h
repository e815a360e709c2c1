#pragma once
// The footnote that says a ZE bills only in combination with one of its
// grey codes, and the ZEs that carry it without any code shaded or marked:
// their shading was lost on the way (a CSV file cannot show it) or is not
// there to be found.

#include <string>
#include <string_view>
#include <vector>

#include "annex/definitions.h"

namespace annex {

// "Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes."
bool speaksOfGreyCodes(std::string_view footnote);

// For each ZE that carries the mark (at the ZE, a ZED or a row) and has no
// combination code, the report's line: "ZE2012-87: Fußnote 6 nennt ...".
std::vector<std::string> zesWithoutGreyCodes(const Definitions& definitions, const std::string& mark);

}  // namespace annex
