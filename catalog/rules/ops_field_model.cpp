/*
 * Models the OPS field as a fixed-length text, shown_, with separators at fixed positions and
 * kEmptyMark on empty positions. A selection runs from start_ to end_, and placeCaret makes it one
 * position wide. restore_ keeps the text that escape returns to. Key, mouse and clipboard edits go
 * through commitEdit, which sets edited_ and calls changed_ flagged as a user edit. setText and
 * escape call changed_ without that flag. While a found code is remembered in continued_, typing
 * first tries to lengthen it through probe_ and reports through show_ or lengthened_.
 */
#include "catalog/rules/ops_field_model.h"

#include <algorithm>
#include <utility>

#include "catalog/base/cp1252.h"

namespace catalog {
namespace {

constexpr auto kEmptyShown = ops_code::fieldWithEmptyPositions(OpsFieldModel::kEmptyMark);

using ops_code::separatorAt;

// A null Char is never a blank; 0xA0 is the non-breaking space.
bool isPasteBlank(const OpsFieldModel::Char& c) { return c && (*c == ' ' || *c == '\t' || *c == 0xA0 || *c == '\r' || *c == '\n'); }
bool isLineOrCellEnd(const OpsFieldModel::Char& c) { return c && (*c == '\t' || *c == '\r' || *c == '\n'); }

}  // namespace

OpsFieldModel::OpsFieldModel() : shown_(kEmptyShown.data()), restore_(kEmptyShown.data()) {}

std::string OpsFieldModel::text() const {
  std::string result = shown_;
  for (int i = 0; i < kLength; ++i) {
    // Separators are kept; only empty marks become blanks, so text() has the
    // blank-per-empty-position form.
    if (!isSeparator(i) && result[static_cast<std::size_t>(i)] == kEmptyMark) result[static_cast<std::size_t>(i)] = ' ';
  }
  return result;
}

void OpsFieldModel::setText(std::string_view text) {
  otherAction();
  const std::string before = shown_;
  for (int i = 0; i < kLength; ++i) {
    if (isSeparator(i)) continue;
    // Shorter text is padded with blanks, and text past kLength is ignored. Separator positions
    // keep their own character, and characters are stored without the accepts check.
    const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
    shown_[static_cast<std::size_t>(i)] = c == ' ' ? kEmptyMark : c;
  }
  placeCaret(0);
  // A new restore point with edited_ false makes a following escape do nothing until the user
  // edits.
  restore_ = shown_;
  edited_ = false;
  // Not flagged as a user edit, so rememberHit during this call stores nothing.
  if (shown_ != before && changed_) changed_();
}

bool OpsFieldModel::isSeparator(int position) { return ops_code::isSeparatorPosition(position); }

bool OpsFieldModel::accepts(int position, Char c) { return c && ops_code::accepts(position, *c); }

int OpsFieldModel::nextInput(int position) {
  while (position < kLength && isSeparator(position)) ++position;
  return std::min(position, kLength);
}

int OpsFieldModel::previousInput(int position) {
  for (int p = position - 1; p >= 0; --p) {
    if (!isSeparator(p)) return p;
  }
  return -1;
}

void OpsFieldModel::placeCaret(int position) {
  start_ = std::clamp(position, 0, kLength);
  // At kLength the selection is empty: end_ equals start_.
  end_ = std::min(start_ + 1, kLength);
}

void OpsFieldModel::commitEdit(const std::string& before) {
  if (shown_ == before) return;
  edited_ = true;
  if (!changed_) return;
  // The exchange keeps the outer flag, so a nested notification restores it instead of clearing
  // it.
  const bool outer = std::exchange(notifyingUserEdit_, true);
  changed_();
  notifyingUserEdit_ = outer;
}

void OpsFieldModel::rememberHit(std::string code, int line) {
  // Stores the hit only during a user edit's notification, and only while the field then shows
  // kEmptyText.
  if (notifyingUserEdit_ && text() == kEmptyText) continued_ = FoundCode{std::move(code), line};
}

std::optional<std::string> OpsFieldModel::lengthened(const std::string& code, unsigned char c) {
  std::string longer = code;
  const int end = static_cast<int>(longer.size());
  // The field skips a separator for the user; so does the longer code.
  if (isSeparator(end) && c != static_cast<unsigned char>(separatorAt(end))) longer += separatorAt(end);
  longer += static_cast<char>(c);
  // Too long for the field: nullopt.
  if (static_cast<int>(longer.size()) > kLength) return std::nullopt;
  return longer;
}

std::optional<std::string> OpsFieldModel::codeTypingWouldLengthen() const {
  if (!continued_ || !probe_) return std::nullopt;
  // Tries every digit and lower-case letter; it returns the current code, not a longer one, when
  // any of them leads to Found or Open.
  for (const char c : std::string_view("0123456789abcdefghijklmnopqrstuvwxyz")) {
    const auto longer = lengthened(continued_->code, static_cast<unsigned char>(c));
    if (longer && probe_(*longer).probe != Probe::Nothing) return continued_->code;
  }
  return std::nullopt;
}

bool OpsFieldModel::continueFoundCode(Char c) {
  // continued_ is cleared first and set again only on success, so any failure drops the remembered
  // code and the key falls to plain typing.
  FoundCode found = *std::exchange(continued_, std::nullopt);
  if (!c || !probe_) return false;
  const std::optional<std::string> lengthenedCode = lengthened(found.code, *c);
  if (!lengthenedCode) return false;
  std::string longer = *lengthenedCode;
  const ProbeResult result = probe_(longer);
  if (result.probe == Probe::Nothing) return false;
  // Found on another line calls show_, Found on the same line calls lengthened_, and Open calls
  // neither but still lengthens the code.
  const bool otherLine = result.probe == Probe::Found && result.line != found.line;
  found.code = std::move(longer);
  if (result.probe == Probe::Found) found.line = result.line;
  if (otherLine && show_) show_(found.code);
  if (result.probe == Probe::Found && !otherLine && lengthened_) lengthened_(found.code, found.line);
  continued_ = std::move(found);
  return true;
}

void OpsFieldModel::emptySelection() {
  const std::string before = shown_;
  const int from = start_;
  for (int i = start_; i < end_; ++i) {
    // Separators in the selection stay; the caret goes to the first input position at or after its
    // start.
    if (!isSeparator(i)) shown_[static_cast<std::size_t>(i)] = kEmptyMark;
  }
  placeCaret(nextInput(from));
  commitEdit(before);
}

bool OpsFieldModel::type(Char c) {
  if (continued_ && continueFoundCode(c)) return true;
  // A code typed as printed: the separator the caret has just skipped
  // confirms the skip and enters nothing.
  const char confirming = std::exchange(skippedSeparator_, '\0');
  // skippedSeparator_ was cleared above, so only the key right after the skip can confirm it.
  if (confirming != '\0' && c && *c == static_cast<unsigned char>(confirming)) return true;
  if (hasWideSelection()) {
    const int from = start_;
    emptySelection();
    placeCaret(nextInput(from));
  }
  const int position = start_;
  // A key at the end is swallowed, and true is returned without a change.
  if (position >= kLength) return true;
  if (isSeparator(position)) {
    // A caret resting on a separator only moves on; the key is not entered.
    placeCaret(nextInput(position));
    return true;
  }
  if (accepts(position, c)) {
    const std::string before = shown_;
    shown_[static_cast<std::size_t>(position)] = static_cast<char>(*c);
    placeCaret(nextInput(position + 1));
    // Records the separator the caret jumped over, so typing it next is absorbed.
    if (isSeparator(position + 1)) skippedSeparator_ = separatorAt(position + 1);
    commitEdit(before);
    return true;
  }
  // Typing a separator before the caret reaches it jumps past it: from 0 to 2, or from 2–4 to 6.
  // Later positions have no such separator.
  const int separator = position == 0 ? 1 : (position <= 4 ? 5 : -1);
  if (separator >= 0 && c && *c == static_cast<unsigned char>(separatorAt(separator))) {
    placeCaret(separator + 1);
    return true;
  }
  // Rejected: shown_ and the caret stay.
  return false;
}

void OpsFieldModel::backspace() {
  otherAction();
  if (hasWideSelection()) {
    emptySelection();
    return;
  }
  const int target = previousInput(start_);
  // Nothing to empty before the first input position.
  if (target < 0) return;
  const std::string before = shown_;
  shown_[static_cast<std::size_t>(target)] = kEmptyMark;
  placeCaret(target);
  commitEdit(before);
}

void OpsFieldModel::deleteKey() {
  otherAction();
  if (hasWideSelection()) {
    emptySelection();
    return;
  }
  // Delete empties the position under the caret, and the caret stays.
  if (start_ >= kLength || isSeparator(start_)) return;
  const std::string before = shown_;
  shown_[static_cast<std::size_t>(start_)] = kEmptyMark;
  commitEdit(before);
}

void OpsFieldModel::left(bool extend) {
  otherAction();
  if (extend) {
    // Extending moves only one end, so the selection grows rather than collapses.
    start_ = std::max(0, start_ - 1);
    return;
  }
  const int target = previousInput(start_);
  // No input position before the caret: it goes to 0.
  placeCaret(target < 0 ? 0 : target);
}

void OpsFieldModel::right(bool extend) {
  otherAction();
  if (extend) {
    end_ = std::min(kLength, end_ + 1);
    return;
  }
  placeCaret(start_ >= kLength ? kLength : nextInput(start_ + 1));
}

void OpsFieldModel::home(bool extend) {
  otherAction();
  if (extend) {
    start_ = 0;
    return;
  }
  placeCaret(0);
}

void OpsFieldModel::end(bool extend) {
  otherAction();
  if (extend) {
    end_ = kLength;
    return;
  }
  placeCaret(kLength);
}

void OpsFieldModel::selectAll() {
  otherAction();
  start_ = 0;
  end_ = kLength;
}

void OpsFieldModel::escape() {
  otherAction();
  // Only a user edit since the last restore point is undone; the change is reported without the
  // user-edit flag.
  if (!edited_) return;
  const std::string before = shown_;
  shown_ = restore_;
  edited_ = false;
  placeCaret(0);
  if (shown_ != before && changed_) changed_();
}

void OpsFieldModel::focusByKeyboard() {
  otherAction();
  restore_ = shown_;
  selectAll();
}

void OpsFieldModel::focusByMouse() {
  otherAction();
  restore_ = shown_;
}

int OpsFieldModel::lastFilledPosition() const {
  for (int p = kLength - 1; p >= 0; --p) {
    const char c = shown_[static_cast<std::size_t>(p)];
    // Both the empty mark and a blank count as empty.
    if (!isSeparator(p) && c != kEmptyMark && c != ' ') return p;
  }
  return -1;
}

// A click behind the code goes where typing goes on, not into the middle
// of empty positions.
void OpsFieldModel::clickAt(int position) {
  otherAction();
  const int last = lastFilledPosition();
  // Example: positions up to 3 filled and a click at 7 give nextInput(4). With nothing filled,
  // last is -1, so every click goes to nextInput(0).
  placeCaret(position > last ? nextInput(last + 1) : position);
}

std::string OpsFieldModel::copy() const {
  // Copies the shown form, with its empty marks and separators, not text().
  return shown_.substr(static_cast<std::size_t>(start_), static_cast<std::size_t>(end_ - start_));
}

std::string OpsFieldModel::cut() {
  otherAction();
  // Taken before the selection is emptied.
  std::string copied = copy();
  if (hasWideSelection()) {
    emptySelection();
  } else {
    deleteKey();
  }
  return copied;
}

void OpsFieldModel::paste(const std::vector<Char>& pasted) {
  otherAction();
  // A one-line field takes the first line (or cell) of what was copied,
  // without the blanks a copy from a document brings along.
  auto first = std::find_if_not(pasted.begin(), pasted.end(), isPasteBlank);
  // The reverse search stops at first, so an all-blank paste gives an empty range.
  auto last = std::find_if_not(pasted.rbegin(), std::make_reverse_iterator(first), isPasteBlank).base();
  const std::vector<Char> text(first, std::find_if(first, last, isLineOrCellEnd));
  if (hasWideSelection()) emptySelection();
  const std::string before = shown_;
  int position = start_;
  for (const Char& c : text) {
    if (position >= kLength) break;
    if (isSeparator(position)) {
      // A matching separator is consumed. Any other character at a separator position lands in the
      // next position: pasting "512" at 0 puts '1' at 2 and '2' at 3.
      const bool isThatSeparator = c && *c == static_cast<unsigned char>(separatorAt(position));
      ++position;
      if (isThatSeparator) continue;
    }
    // Characters the position does not accept leave it empty instead of ending the paste.
    shown_[static_cast<std::size_t>(position)] = accepts(position, c) ? static_cast<char>(*c) : kEmptyMark;
    ++position;
  }
  // The caret goes behind the last pasted position; placeCaret clamps it to kLength.
  placeCaret(position);
  commitEdit(before);
}

}  // namespace catalog
