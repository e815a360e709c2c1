#pragma once
// Which cell formats of a workbook shade a cell: the styles part's list of
// fills and the cell formats (cellXfs) that point into it. A cell's "s"
// attribute numbers its format. No pattern, or a solid white one, is no
// shading; any other colour or pattern is.

#include <string_view>
#include <vector>

namespace annex {

// By format number; empty for a workbook without styles.
std::vector<bool> shadingFormats(std::string_view stylesXml);

}  // namespace annex
