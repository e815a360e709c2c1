#pragma once
// The ZE codes of a group as the ZE box lists them: the code of every line
// of the group but an empty one or a lone blank, in table order, repeats
// included. A view of the catalog's lines, so that a group of millions of
// ZEs costs no copy of its codes; valid until the catalog changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/tables/key_index.h"

namespace catalog {

class Column;

class ZeCodeList {
 public:
  ZeCodeList() = default;
  // codes: the catalog's ZE code column; lines: the group's lines in it.
  ZeCodeList(const Column& codes, EntryNumbers lines, unsigned long revision);

  int count() const {
    return static_cast<int>(exceptionsListed_ ? exceptions_.size() : lines_.size() - exceptions_.size());
  }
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
  // Where in lines_ the code index stands.
  std::size_t positionOf(int index) const;
  // From now on the exceptions are the listed lines, of which there are
  // fewer than unlisted ones among the first end.
  void listListedLines(std::size_t end);

  const Column* codes_ = nullptr;
  EntryNumbers lines_;
  // Positions in lines_, ascending, of whichever lines are the exception:
  // those without a code (a handful in a real group), or, once they are
  // more than half, those with one. A group of millions of lines of either
  // kind keeps next to nothing.
  std::vector<std::uint32_t> exceptions_;
  bool exceptionsListed_ = false;
  unsigned long revision_ = 0;
};

// Whether the ZE box lists a line with this ZE code.
bool listsZeCode(std::string_view zeCode);

}  // namespace catalog
