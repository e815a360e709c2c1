/*
 * Removes duplicate lines, ignoring letter case, with an open-addressed table of 64-bit slots over
 * one growing text buffer. add hashes the folded line and probes linearly from the slot chosen by
 * the hash's upper 32 bits. It appends the line only when it reaches an empty slot, which then
 * stores that upper half together with the line's index plus one.
 */
#include "catalog/tables/assignment_collector.h"

#include "catalog/base/cp1252.h"

namespace catalog {
namespace {

// Selects the upper 32 bits, which a slot keeps as its tag; the lower 32 bits hold the line's
// index plus one.
constexpr std::uint64_t kTagMask = ~0xFFFFFFFFull;

// The mask is size minus one, so the slot count must be a power of two.
std::size_t homeSlot(std::uint64_t hash, std::size_t mask) { return static_cast<std::size_t>(hash >> 32) & mask; }

}  // namespace

std::size_t AssignmentCollector::slotOf(std::string_view line, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = homeSlot(hash, mask);; slot = (slot + 1) & mask) {
    const std::uint64_t value = slots_[slot];
    if (value == 0) return slot;
    // Comparing tags rejects most other lines before the bytes are compared; the low half minus
    // one gives the stored line's index.
    if ((value & kTagMask) == (hash & kTagMask) &&
        cp1252::equalsIgnoringCase(at(static_cast<std::size_t>((value & 0xFFFFFFFFull) - 1)), line))
      return slot;
  }
}

void AssignmentCollector::grow() {
  std::vector<std::uint64_t> old = std::move(slots_);
  // Starts at 1024 slots and doubles, so the size stays a power of two.
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t value : old) {
    if (value == 0) continue;
    // The tag keeps the hash's upper half, where probing starts.
    std::size_t slot = homeSlot(value, mask);
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = value;
  }
}

void AssignmentCollector::add(std::string_view line) {
  // At most half full, so that probing stays short.
  if ((lines_.size() + 1) * 2 > slots_.size()) grow();
  const std::uint64_t hash = cp1252::foldedHash(line);
  const std::size_t slot = slotOf(line, hash);
  // An occupied slot means an equal line is already held, and the spelling met first stays.
  if (slots_[slot] != 0) return;
  lines_.push_back({text_.size(), line.size()});
  text_.append(line);
  // Stores the size after push_back, that is index + 1, so a filled slot is never 0.
  slots_[slot] = (hash & kTagMask) | static_cast<std::uint64_t>(lines_.size());
}

void AssignmentCollector::clear() {
  text_.clear();
  lines_.clear();
  slots_.clear();
}

std::vector<std::string> AssignmentCollector::lines() const {
  std::vector<std::string> all;
  all.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) all.emplace_back(at(i));
  return all;
}

std::vector<std::string_view> AssignmentCollector::views() const {
  std::vector<std::string_view> all;
  all.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) all.push_back(at(i));
  return all;
}

}  // namespace catalog
