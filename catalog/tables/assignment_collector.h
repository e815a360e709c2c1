#pragma once
// What the rebuild's walk collects: assignment lines in the order first
// met, each once, letter case ignored (the form met first stays). The lines
// stand one after another in one buffer, found again through a hash of
// their folded bytes: hundreds of thousands of lines cost no allocation
// each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

class AssignmentCollector {
 public:
  void add(std::string_view line);
  void clear();
  std::size_t size() const { return lines_.size(); }
  // The bytes of the lines as the assignment file holds them, with CR LF.
  std::size_t bytes() const { return text_.size() + 2 * lines_.size(); }
  std::vector<std::string> lines() const;
  // The same lines where the collector keeps them, valid until it changes.
  std::vector<std::string_view> views() const;

 private:
  struct Line {
    std::size_t offset;
    std::size_t length;
  };
  std::string_view at(std::size_t index) const { return std::string_view(text_).substr(lines_[index].offset, lines_[index].length); }
  // The slot of line, or of the empty slot where it would go.
  std::size_t slotOf(std::string_view line, std::uint64_t hash) const;
  void grow();

  std::string text_;
  std::vector<Line> lines_;
  // Open addressing: 0 is empty, else the hash's upper half and index + 1.
  std::vector<std::uint64_t> slots_;
};

}  // namespace catalog
