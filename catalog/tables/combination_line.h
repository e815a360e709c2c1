#pragma once
// A line of the combination code file: year;kind;group;ZE;code, one code
// that bills its ZE only together with another code of the same group. The
// ZE is the catalog line's whose OPS list holds the code (a ZED, or a
// hospital-specific ZE). The file is optional; its text is Windows-1252
// like the other files, its lines end in CR LF.

#include <optional>
#include <string>
#include <string_view>

namespace catalog {

struct CombinationLine {
  std::string_view year, kind, group, ze, code;
};

// The line's five fields; nullopt when it has another number of fields, an
// empty field, a year that is not four digits or a kind other than BE/KH.
std::optional<CombinationLine> cutCombinationLine(std::string_view line);

// The line, without its line end.
std::string combinationLine(std::string_view year, std::string_view kind, std::string_view group, std::string_view ze,
                            std::string_view code);

}  // namespace catalog
