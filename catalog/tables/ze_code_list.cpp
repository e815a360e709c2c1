/*
 * Keeps the ZE box's list of a group's codes without copying any code. lines_ holds the group's
 * line numbers, and exceptions_ holds the ascending positions in lines_ of whichever kind of line
 * is rarer: first the unlisted lines, then the listed ones. The constructor switches kinds at most
 * once, through listListedLines. get finds a position through positionOf and reads the code there,
 * while find scans every line.
 */
#include "catalog/tables/ze_code_list.h"

#include <utility>

#include "catalog/files/column.h"
#include "catalog/base/cp1252.h"

namespace catalog {

// Only the empty text and a single space are left out; two spaces are listed.
bool listsZeCode(std::string_view zeCode) { return !zeCode.empty() && zeCode != " "; }

ZeCodeList::ZeCodeList(const Column& codes, EntryNumbers lines, unsigned long revision)
    : codes_(&codes), lines_(lines), revision_(revision) {
  constexpr std::size_t kFewEnoughToKeep = 64;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const bool listed = listsZeCode(codes.get(static_cast<int>(lines_[i])));
    if (exceptionsListed_) {
      if (listed) exceptions_.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    if (listed) continue;
    exceptions_.push_back(static_cast<std::uint32_t>(i));
    // Example: at i = 128 with 65 unlisted lines, 65 > 64 and 130 > 129, so the first 129
    // positions are turned over to their listed ones and later lines add listed positions.
    if (exceptions_.size() > kFewEnoughToKeep && exceptions_.size() * 2 > i + 1) listListedLines(i + 1);
  }
}

void ZeCodeList::listListedLines(std::size_t end) {
  std::vector<std::uint32_t> listed;
  std::size_t next = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // Merge walk over the ascending exceptions: every position in [0, end) not among them is
    // listed.
    if (next < exceptions_.size() && exceptions_[next] == i)
      ++next;
    else
      listed.push_back(static_cast<std::uint32_t>(i));
  }
  exceptions_ = std::move(listed);
  exceptionsListed_ = true;
}

std::size_t ZeCodeList::positionOf(int index) const {
  const auto target = static_cast<std::size_t>(index);
  if (exceptionsListed_) return exceptions_[target];
  // The code stands at index + j, where j counts the unlisted positions
  // before it: the first j with exceptions_[j] > index + j (the test is
  // monotone in j, positions being ascending and distinct).
  std::size_t low = 0, high = exceptions_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (exceptions_[middle] <= target + middle)
      low = middle + 1;
    else
      high = middle;
  }
  // Example: with exceptions_ {1, 3}, index 2 passes both tests, so low is 2 and the code stands
  // at position 4, after listed positions 0 and 2.
  return target + low;
}

std::string_view ZeCodeList::get(int index) const {
  return codes_->get(static_cast<int>(lines_[positionOf(index)]));
}

int ZeCodeList::find(std::string_view text) const {
  if (exceptionsListed_) {
    for (std::size_t i = 0; i < exceptions_.size(); ++i)
      if (cp1252::equalsIgnoringCase(codes_->get(static_cast<int>(lines_[exceptions_[i]])), text))
        return static_cast<int>(i);
    return -1;
  }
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
