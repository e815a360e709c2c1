#include "catalog/ze_code_list.h"

#include "catalog/column.h"
#include "catalog/cp1252.h"

namespace catalog {

bool listsZeCode(std::string_view zeCode) { return !zeCode.empty() && zeCode != " "; }

ZeCodeList::ZeCodeList(const Column& codes, EntryNumbers lines, unsigned long revision)
    : codes_(&codes), lines_(lines), revision_(revision) {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (!listsZeCode(codes.get(static_cast<int>(lines_[i])))) skipped_.push_back(static_cast<std::uint32_t>(i));
}

std::size_t ZeCodeList::positionOf(int index) const {
  // The code stands at index + j, where j counts the skipped positions
  // before it: the first j with skipped_[j] > index + j (the test is
  // monotone in j, positions being ascending and distinct).
  const auto target = static_cast<std::size_t>(index);
  std::size_t low = 0, high = skipped_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (skipped_[middle] <= target + middle)
      low = middle + 1;
    else
      high = middle;
  }
  return target + low;
}

std::string_view ZeCodeList::get(int index) const {
  return codes_->get(static_cast<int>(lines_[positionOf(index)]));
}

int ZeCodeList::find(std::string_view text) const {
  int index = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view code = codes_->get(static_cast<int>(lines_[i]));
    if (!listsZeCode(code)) continue;
    if (cp1252::equalsIgnoringCase(code, text)) return index;
    ++index;
  }
  return -1;
}

bool ZeCodeList::sameAs(const ZeCodeList& other) const {
  // A line belongs to one group: the first line and the length name the list.
  return codes_ == other.codes_ && revision_ == other.revision_ && lines_.size() == other.lines_.size() &&
         (lines_.empty() || lines_[0] == other.lines_[0]);
}

}  // namespace catalog
