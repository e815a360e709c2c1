/*
 * Keeps a maintainer's decisions on words broken at a line end. joinOf cuts the two words down to
 * the parts beside the break, and joinKey folds them into a map key. JoinChoices keeps one
 * JoinChoice per key, so a later set or add for the same words replaces the earlier one.
 * parseJoinChoices reads the form JoinChoices::text writes, line by line, and takes a line only
 * when the two words joined with or without the hyphen give its result. readJoinChoices and
 * readJoinChoiceList feed it the folder's file or a named one.
 */
#include "annex/join_choices.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "annex/text_encoding.h"
#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_reading.h"

namespace annex {
namespace {

std::string quoted(std::string_view text) { return "\x84" + std::string(text) + "\x93"; }

// Hyphen, slash and dot are kept, so "autoimmun-" keeps its hyphen; brackets, quotes and commas at
// a word's ends are stripped.
bool isWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return catalog::cp1252::isLetter(byte) || catalog::cp1252::isDigit(byte) || c == '-' || c == '/' || c == '.';
}

// '\r' is trimmed only at the end, which removes the CR of a CR LF line.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view joinWord(std::string_view word) {
  while (!word.empty() && !isWordByte(word.front())) word.remove_prefix(1);
  while (!word.empty() && !isWordByte(word.back())) word.remove_suffix(1);
  return word;
}

std::string JoinChoice::joined() const {
  // Without keepHyphen the last character of left is dropped; parseJoinChoices accepts that only
  // when it is a hyphen. "autoimmun-" with "entzündlicher" gives "autoimmunentzündlicher".
  return (keepHyphen ? left : left.substr(0, left.size() - 1)) + right;
}

std::string JoinChoice::line() const { return left + "|" + right + " -> " + joined(); }

JoinChoice joinOf(std::string_view left, std::string_view right, bool keepHyphen) {
  left = joinWord(left);
  // "infektiologischer/autoimmun-" gives "autoimmun-"; on the right, "a/b" gives "a", and a word
  // without a slash stays whole.
  if (const auto slash = left.rfind('/'); slash != std::string_view::npos) left.remove_prefix(slash + 1);
  right = joinWord(right);
  right = right.substr(0, right.find('/'));
  return JoinChoice{std::string(left), std::string(right), keepHyphen};
}

std::string joinKey(std::string_view left, std::string_view right) {
  // keepHyphen plays no part in the key, so both forms of a join share one key and each word pair
  // has one decision.
  const JoinChoice words = joinOf(left, right, false);
  return catalog::cp1252::folded(words.left) + "|" + catalog::cp1252::folded(words.right);
}

void JoinChoices::set(const JoinChoice& choice) { byKey_[joinKey(choice.left, choice.right)] = choice; }

void JoinChoices::add(const JoinChoices& other) {
  // On equal keys, other's choice wins.
  for (const auto& [key, choice] : other.byKey_) byKey_[key] = choice;
}

const JoinChoice* JoinChoices::find(std::string_view left, std::string_view right) const {
  const auto at = byKey_.find(joinKey(left, right));
  return at == byKey_.end() ? nullptr : &at->second;
}

std::string JoinChoices::text() const {
  std::string text;
  // The map is ordered by folded key, so the output is sorted by the words whatever order they
  // were set in.
  for (const auto& [key, choice] : byKey_) text += choice.line() + "\r\n";
  return text;
}

JoinChoices parseJoinChoices(std::string_view data, std::string_view shownName) {
  const std::string text = inCodePage(data);
  JoinChoices choices;
  std::size_t lineNumber = 0;
  // A last line without a line end is still read; a trailing line end adds no empty line.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const auto bar = line.find('|');
    const auto arrow = line.find(" -> ");
    std::optional<JoinChoice> choice;
    // The bar must come before the arrow, in the words, not in the place text after the result.
    if (bar != std::string_view::npos && arrow != std::string_view::npos && bar < arrow) {
      const std::string left(joinWord(line.substr(0, bar)));
      const std::string right(joinWord(line.substr(bar + 1, arrow - bar - 1)));
      std::string_view result = trimmed(line.substr(arrow + 4));
      // Only the first word after the arrow counts, so the report's place in brackets is ignored.
      result = joinWord(result.substr(0, result.find(' ')));
      // Both hyphen forms are tried and the one whose join equals the result is taken:
      // "autoimmun-|entzündlicher" gives "autoimmun-entzündlicher" with the hyphen and
      // "autoimmunentzündlicher" without. The size of at least 2 requires a character before the
      // hyphen.
      if (left.size() >= 2 && left.back() == '-' && !right.empty())
        for (const bool keep : {true, false})
          if (JoinChoice candidate{left, right, keep}; candidate.joined() == result) choice = candidate;
    }
    if (!choice)
      throw catalog::Error("Datei " + quoted(shownName) + ": Zeile " + std::to_string(lineNumber) + ": " +
                           quoted(line) + " ist keine Trennung (etwa " +
                           quoted("autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher") + ")");
    // A later line for the same words replaces an earlier one.
    choices.set(*choice);
  }
  return choices;
}

JoinChoices readJoinChoices(const catalog::CatalogFolder& folder) {
  struct stat status {};
  // No file is no decision yet; a file that cannot be read is an error.
  if (::fstatat(folder.fd(), kJoinChoicesFile, &status, 0) != 0 && errno == ENOENT) return {};
  const catalog::FileText text = catalog::readWholeFile(folder, folder.shown(kJoinChoicesFile), {kJoinChoicesFile});
  return parseJoinChoices(static_cast<std::string_view>(text), kJoinChoicesFile);
}

JoinChoices readJoinChoiceList(const std::string& path) {
  const std::string shownName = catalog::cp1252::fromUtf8(path);
  // The converted name is used in messages; path opens the file as given.
  const catalog::FileText text = catalog::readWholeFile(shownName, {path});
  return parseJoinChoices(static_cast<std::string_view>(text), shownName);
}

}  // namespace annex
