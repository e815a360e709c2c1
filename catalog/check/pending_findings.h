#pragma once
// A file's findings from the moment they are found until they are reported:
// by line, those of one line in the order found, those of the whole file
// (line 0) first.
//
// A check of a file of millions of repeated lines finds the same few
// messages on every line, so they are kept small: a message's text is kept
// once (the first few thousand distinct ones are looked for), a finding is
// its line, its message's number and how often the line has it (12 bytes),
// and a run of lines whose findings say what the line before said, in the
// same order, is one entry.
//
// So that no input makes a flood of output, a line that has the same
// finding again says it once with a count, and of each kind of finding the
// first kMaxPerKind lines (a run counting once) are kept; the rest are
// counted and said as one finding "… N weitere: <kind>" at the end.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/check/finding.h"

namespace catalog {

class PendingFindings {
 public:
  static constexpr std::size_t kMaxPerKind = 500;

  // kind: what the finding says, whatever it quotes ("OPS-Kode ohne Text");
  // a string that outlives this object. Findings without a kind are all
  // kept.
  void add(int line, Severity severity, const std::string& message, std::string_view kind = {});
  // Every finding, in the order described above; then none are pending.
  // When the findings came in line order (one pass over the file), a run of
  // lines with the same findings is reported once per finding, from its
  // first line to lastLine; else, and for a single line, lastLine is line.
  // times: how often each of the lines has the finding; for the findings
  // left out (line 0), how many there are.
  using Report = std::function<void(int line, int lastLine, Severity severity, std::string_view message, std::size_t times)>;
  void report(const Report& reportOne);

 private:
  struct Message {
    Message(Severity severity, std::size_t begin, std::size_t length, std::uint32_t kind)
        : begin(begin), severity(static_cast<std::uint8_t>(severity)), length(static_cast<std::uint32_t>(length)),
          kind(kind) {}
    std::uint64_t begin : 56;
    std::uint64_t severity : 8;
    std::uint32_t length;  // a message is far shorter than 4 GB; all of them may not be
    std::uint32_t kind;    // index in kinds_
  };
  // A finding, or with kRepeat in message, a run of that many lines from
  // line on, each with the findings of the line before the run.
  struct Entry {
    int line;
    std::uint32_t message;
    std::uint32_t times = 1;  // on the line; at most 2^32-1, more are not told apart
  };
  // A kind of finding: how many lines of it are kept, how many on the line
  // being added to, and how many of each severity were left out.
  struct Kind {
    std::string_view name;
    std::size_t kept = 0, onLine = 0;
    std::array<std::size_t, 3> leftOut{};
  };
  static constexpr std::uint32_t kNoKind = 0;  // kinds_[0], never full
  static constexpr std::uint32_t kRepeat = 0x80000000u;
  static constexpr std::size_t kKnownMessages = 4096;

  std::uint32_t numberOf(Severity severity, const std::string& message, std::uint32_t kind);
  std::uint32_t kindOf(std::string_view name);
  // The finding is on the line being added to already: counted there.
  bool countedOnLine(const std::string& message, Severity severity);
  // The current line's findings are complete: when they say what the line
  // before said, they become (part of) a run.
  void closeLine();
  // Whether the entries' lines never go back.
  bool inLineOrder() const;
  // Every finding in the order added, each with the last line of its run.
  void writeOut(const std::function<void(int line, int lastLine, const Entry& entry)>& each) const;

  std::string texts_;
  std::vector<Message> messages_;
  std::unordered_map<std::string, std::uint32_t> known_;  // severity and text -> its message
  std::vector<Kind> kinds_{Kind{}};
  std::unordered_map<std::uint32_t, std::size_t> onLine_;  // message -> its entry on the line being added to
  std::vector<Entry> wholeFile_;                          // line 0, in the order found
  std::vector<Entry> entries_;
  // The last line written out in entries_ and where its findings are; a
  // run after it repeats them.
  int shownLine_ = -1;
  std::size_t shownBegin_ = 0, shownEnd_ = 0;
  // The line being added to and where its findings begin.
  int line_ = -1;
  std::size_t lineBegin_ = 0;
};

}  // namespace catalog
