#pragma once
// Zip archives made in the tests with minizip's zip functions: workbooks of
// hand-written parts, also ones far larger unpacked than packed (a part's
// repeated middle is deflated once and its packed bytes repeated) and ones
// that declare a size other than their own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace annex_testing {

struct ZipPart {
  std::string name;
  // The content: prefix, then repeated times over, then suffix.
  std::string prefix;
  std::string repeated = {};
  std::size_t times = 0;
  std::string suffix = {};
  bool stored = false;  // else deflated
  // The unpacked size the archive declares, when not the true one.
  std::optional<std::uint64_t> declaredSize = std::nullopt;
};

std::string zipOf(const std::vector<ZipPart>& parts);

// The parts that make a workbook of one sheet, without the sheet's and the
// shared strings' own parts.
std::vector<ZipPart> workbookFrame();

}  // namespace annex_testing
