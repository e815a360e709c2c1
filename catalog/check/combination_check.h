#pragma once
// The check of the combination code file against the catalog lines: every
// line must have its five fields, name a group and a ZE the catalog has,
// and a code that is among that ZE's codes.

#include <functional>
#include <string_view>

#include "catalog/check/check.h"

namespace catalog {

void checkCombinationCodes(std::string_view catalogText, std::string_view combinationText,
                           const std::function<void(const Finding&)>& report);

}  // namespace catalog
