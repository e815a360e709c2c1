#pragma once
// The ZE codes of a group as the ZE box lists them: the code of every line
// of the group but an empty one or a lone blank, in table order, repeats
// included. A view of the catalog's lines, so that a group of millions of
// ZEs costs no copy of its codes; valid until the catalog changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/key_index.h"

namespace catalog {

class Column;

class ZeCodeList {
 public:
  ZeCodeList() = default;
  // codes: the catalog's ZE code column; lines: the group's lines in it.
  ZeCodeList(const Column& codes, EntryNumbers lines, unsigned long revision);

  int count() const { return static_cast<int>(lines_.size() - skipped_.size()); }
  bool empty() const { return count() == 0; }
  // Code index, 0 <= index < count().
  std::string_view get(int index) const;
  // The first code, from index 0 upward, equal to text when letter case is
  // ignored, or -1.
  int find(std::string_view text) const;
  // Whether both list the same lines of the same state of the catalog, so
  // that one shown may stand for the other.
  bool sameAs(const ZeCodeList& other) const;

 private:
  // Where in lines_ the code index stands: past the lines before it that
  // list no code.
  std::size_t positionOf(int index) const;

  const Column* codes_ = nullptr;
  EntryNumbers lines_;
  // The positions in lines_ of lines without a code, ascending: a handful
  // in a real group.
  std::vector<std::uint32_t> skipped_;
  unsigned long revision_ = 0;
};

// Whether the ZE box lists a line with this ZE code.
bool listsZeCode(std::string_view zeCode);

}  // namespace catalog
