#pragma once
// Text that a spreadsheet will read: a cell beginning "=", "+", "-" or "@"
// would be taken as a formula (a catalog line "=HYPERLINK(…)" would become
// a link), so such a text gets a leading apostrophe, which the spreadsheet
// hides. A signed number ("+11,50", "-5,00") stays a value.

#include <string>
#include <string_view>

namespace catalog {

bool looksLikeFormula(std::string_view text);
// The text, with an apostrophe before it when it looks like a formula.
std::string guardedAgainstFormula(std::string_view text);

}  // namespace catalog
