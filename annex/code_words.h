#pragma once
// Which printed words are OPS codes, for the definitions and for the PDF
// reader, which looks at the codes' cells before any definition is made.

#include <string_view>

namespace annex {

// "5-597.0*", "8-83b.80": a digit and a hyphen first.
bool looksLikeOpsCode(std::string_view word);

}  // namespace annex
