/*
 * Gathers one file's findings until they are reported. add files each finding under its line,
 * merges a repeat on that line into a count, caps each kind, and closes the line before when a new
 * line number arrives; closeLine folds a line that repeats the line before into a run entry.
 * report writes the whole-file findings, then the line findings, then one summary per capped kind
 * and severity, and resets the object for the next file.
 */
#include "catalog/check/pending_findings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "catalog/base/german_numbers.h"

namespace catalog {
namespace {

// The same text at another severity is another message.
std::string knownKey(Severity severity, const std::string& message) {
  // One digit for the severity, then the text, so the same text as Error and as Warning gets two
  // keys.
  return static_cast<char>('0' + static_cast<int>(severity)) + message;
}

}  // namespace

std::uint32_t PendingFindings::numberOf(Severity severity, const std::string& message, std::uint32_t kind) {
  std::string key = knownKey(severity, message);
  if (const auto known = known_.find(key); known != known_.end()) return known->second;
  const auto number = static_cast<std::uint32_t>(messages_.size());
  messages_.emplace_back(severity, texts_.size(), message.size(), kind);
  texts_ += message;
  // Past kKnownMessages keys, a new text is stored again on each call, and countedOnLine cannot
  // find it, so it is not merged on its line.
  if (known_.size() < kKnownMessages) known_.emplace(std::move(key), number);
  return number;
}

std::uint32_t PendingFindings::kindOf(std::string_view name) {
  // Kinds are matched by their text; a name not seen yet gets the next index.
  if (name.empty()) return kNoKind;
  for (std::uint32_t k = 1; k < kinds_.size(); ++k)
    if (kinds_[k].name == name) return k;
  kinds_.push_back(Kind{name});
  return static_cast<std::uint32_t>(kinds_.size() - 1);
}

bool PendingFindings::countedOnLine(const std::string& message, Severity severity) {
  const auto known = known_.find(knownKey(severity, message));
  if (known == known_.end()) return false;
  const auto entry = onLine_.find(known->second);
  if (entry == onLine_.end()) return false;
  std::uint32_t& times = entries_[entry->second].times;
  if (times < UINT32_MAX) ++times;
  return true;
}

void PendingFindings::add(int line, Severity severity, const std::string& message, std::string_view kindName) {
  // Each new line number closes the line before, so the run check sees every line once it is
  // complete.
  if (line > 0 && line != line_) {
    closeLine();
    line_ = line;
    lineBegin_ = entries_.size();
  }
  // Checked before the kind's limit, so a finding said again on its line never uses up its kind.
  if (line > 0 && countedOnLine(message, severity)) return;
  const std::uint32_t kindNumber = kindOf(kindName);
  Kind& kind = kinds_[kindNumber];
  // kept + onLine counts the kind's entries so far; at 500 the finding only raises the left-out
  // count of its severity.
  if (kindNumber != kNoKind && kind.kept + kind.onLine >= kMaxPerKind) {
    ++kind.leftOut[static_cast<std::size_t>(severity)];
    return;
  }
  const std::uint32_t number = numberOf(severity, message, kindNumber);
  if (line <= 0) {
    ++kind.kept;
    wholeFile_.push_back({line, number});
    return;
  }
  ++kind.onLine;
  // Lets countedOnLine find this entry for the rest of the line.
  onLine_[number] = entries_.size();
  entries_.push_back({line, number});
}

void PendingFindings::closeLine() {
  if (line_ < 0) return;
  if (lineBegin_ == entries_.size()) {  // every finding of the line was left out
    line_ = -1;
    return;
  }
  // The entries end with the shown line's findings, maybe a run after
  // them, and this line's findings.
  const bool afterRun = lineBegin_ > 0 && lineBegin_ - 1 == shownEnd_ && (entries_[shownEnd_].message & kRepeat);
  const int next = afterRun ? entries_[shownEnd_].line + static_cast<int>(entries_[shownEnd_].message & ~kRepeat)
                            : shownLine_ + 1;
  const bool adjoins = afterRun || lineBegin_ == shownEnd_;
  const auto sameMessage = [](const Entry& a, const Entry& b) { return a.message == b.message && a.times == b.times; };
  // A repeat needs the same findings with the same counts in the same order, on the very next
  // line; a gap in line numbers starts a new shown line.
  const bool repeats = shownLine_ > 0 && adjoins && line_ == next &&
                       std::equal(entries_.begin() + static_cast<std::ptrdiff_t>(lineBegin_), entries_.end(),
                                  entries_.begin() + static_cast<std::ptrdiff_t>(shownBegin_),
                                  entries_.begin() + static_cast<std::ptrdiff_t>(shownEnd_), sameMessage);
  // A line that repeats the one before costs its kinds nothing.
  for (Kind& kind : kinds_) {
    if (!repeats) kind.kept += kind.onLine;
    kind.onLine = 0;
  }
  onLine_.clear();
  if (repeats) {
    // This line's entries are dropped; the run stands for them.
    entries_.resize(lineBegin_);
    if (afterRun) {
      ++entries_.back().message;
    } else {
      entries_.push_back({line_, kRepeat | 1u});
    }
  } else {
    shownLine_ = line_;
    shownBegin_ = lineBegin_;
    shownEnd_ = entries_.size();
  }
  line_ = -1;
}

bool PendingFindings::inLineOrder() const {
  int last = 0;
  for (const Entry& entry : entries_) {
    if (entry.line < last) return false;
    // A run ends at its line plus its length less one; equal lines pass, lines that go back do
    // not.
    last = entry.message & kRepeat ? entry.line + static_cast<int>(entry.message & ~kRepeat) - 1 : entry.line;
  }
  return true;
}

// A line's findings and the run after it, if any, are one group: each
// finding once, reaching to the run's last line.
void PendingFindings::writeOut(const std::function<void(int line, int lastLine, const Entry& entry)>& each) const {
  for (std::size_t i = 0; i < entries_.size();) {
    std::size_t end = i;
    while (end < entries_.size() && !(entries_[end].message & kRepeat) && entries_[end].line == entries_[i].line) ++end;
    int lastLine = entries_[i].line;
    std::size_t next = end;
    if (next < entries_.size() && (entries_[next].message & kRepeat)) {
      lastLine = entries_[next].line + static_cast<int>(entries_[next].message & ~kRepeat) - 1;
      ++next;
    }
    for (std::size_t j = i; j < end; ++j) each(entries_[i].line, lastLine, entries_[j]);
    i = next;
  }
}

void PendingFindings::report(const Report& reportOne) {
  closeLine();
  const std::string_view texts = texts_;
  const auto say = [&](int line, int lastLine, const Entry& entry) {
    const Message& message = messages_[entry.message];
    reportOne(line, lastLine, static_cast<Severity>(message.severity), texts.substr(message.begin, message.length),
              entry.times);
  };
  for (const Entry& entry : wholeFile_) say(entry.line, entry.line, entry);
  if (inLineOrder()) {
    writeOut(say);
  } else {
    // Findings of several passes: each line's findings in the order found,
    // so runs are written out line by line. Line numbers are sorted, not
    // the findings; the index after the line keeps their order.
    std::vector<Entry> all;
    writeOut([&all](int line, int lastLine, const Entry& entry) {
      // Runs are spread into one entry per line, so each line's findings can be sorted in among
      // the others.
      for (int each = line; each <= lastLine; ++each) all.push_back({each, entry.message, entry.times});
    });
    std::vector<std::pair<int, std::uint32_t>> order(all.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = {all[i].line, i};
    std::sort(order.begin(), order.end());
    for (const auto& [line, i] : order) say(line, line, all[i]);
  }
  // One closing finding per kind and severity that had findings left out, its times the number
  // left out.
  for (const Kind& kind : kinds_)
    for (std::size_t severity = 0; severity < kind.leftOut.size(); ++severity)
      if (kind.leftOut[severity] > 0)
        reportOne(0, 0, static_cast<Severity>(severity),
                  "\x85 " + withThousandPoints(std::to_string(kind.leftOut[severity])) + " weitere: " + std::string(kind.name),
                  kind.leftOut[severity]);
  *this = {};
}

}  // namespace catalog
