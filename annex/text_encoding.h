#pragma once
// Text a maintainer saved by hand or with a spreadsheet: UTF-8 with or
// without a byte order mark, or Windows-1252.

#include <string>
#include <string_view>

namespace annex {

// The text in Windows-1252, whichever of the three it came in. Text that is
// not valid UTF-8 is taken as Windows-1252 as it stands.
std::string inCodePage(std::string_view data);

}  // namespace annex
