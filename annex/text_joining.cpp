/*
 * Joins a text's printed lines into one, deciding at each line-end hyphen whether it stays. learn
 * must first see the annexes' lines: it keeps every hyphen-separated piece and every hyphened pair
 * of neighbouring pieces, folded to small letters, in sorted sets. join then collapses blanks,
 * links lines with a space, and passes each hyphen-broken end to joinBroken. joinBroken applies
 * the maintainer's choices first, then prefix lookups in those sets, and records each join and
 * each undecided one for the report.
 */
#include "annex/text_joining.h"

#include <cctype>

#include "annex/header_words.h"
#include "catalog/base/cp1252.h"

namespace annex {
namespace {

bool isWordCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return catalog::cp1252::isLetter(byte) || catalog::cp1252::isDigit(byte);
}

// A word without the punctuation around it: "(z.B." gives "z.B".
std::string_view bare(std::string_view word) {
  while (!word.empty() && !isWordCharacter(word.front()) && word.front() != '-') word.remove_prefix(1);
  while (!word.empty() && !isWordCharacter(word.back()) && word.back() != '-') word.remove_suffix(1);
  return word;
}

// Every separator yields a piece, empty ones included: "a--b" on '-' gives "a", "", "b", and an
// empty text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(at, start);
    if (end == std::string_view::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string_view lastWord(std::string_view line) {
  const auto space = line.rfind(' ');
  // A line without a blank is a single word, and the same holds for firstWord, where find gives
  // npos.
  return space == std::string_view::npos ? line : line.substr(space + 1);
}

std::string_view firstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

// A line that ends in a word broken with a hyphen: a letter or digit before it.
bool endsBroken(std::string_view line) {
  const std::string_view word = lastWord(line);
  // A letter or digit must precede the hyphen, so a lone "-" or a dash after punctuation ends
  // nothing.
  return word.size() >= 2 && word.back() == '-' && isWordCharacter(word[word.size() - 2]);
}

// "Links- und rechtsseitig", "Gelenk- und/oder Knochen...", "Hand- bzw.
// Fußchirurgie": a hyphen before a conjunction stands for a word's shared end.
bool isConjunction(std::string_view word) {
  return word == "und" || word == "oder" || word == "bzw" || word == "sowie";
}

}  // namespace

void TextJoiner::learn(const PrintedLines& lines) {
  for (const std::string& line : lines)
    for (const std::string_view word : split(line, ' '))
      for (const std::string_view slashPart : split(bare(word), '/')) {
        const std::vector<std::string_view> pieces = split(slashPart, '-');
        // "Human-Immunglobulin" stores the parts "human" and "immunglobulin" and the pair
        // "human-immunglobulin". Empty pieces are skipped, so "Links-" adds only "links" and no
        // pair.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
          if (pieces[i].empty()) continue;
          parts_.insert(catalog::cp1252::folded(pieces[i]));
          if (i + 1 < pieces.size() && !pieces[i + 1].empty())
            pairs_.insert(catalog::cp1252::folded(std::string(pieces[i]) + "-" + std::string(pieces[i + 1])));
        }
      }
}

std::string TextJoiner::joinBroken(std::string_view left, std::string_view right, std::string_view where) {
  // left ends with the hyphen; right is the next line.
  const std::string_view rightWord = bare(firstWord(right));
  // Only the part before a slash is tested, so "und/oder" counts as a conjunction. Such a join
  // keeps the hyphen and puts a space after it.
  if (isConjunction(rightWord.substr(0, rightWord.find('/')))) return std::string(left) + " " + std::string(right);
  // The last word without its line-end hyphen and punctuation, cut after its last inner hyphen or
  // slash: "Gelenk-Knochen-" gives "Knochen".
  std::string_view leftPiece = bare(lastWord(left.substr(0, left.size() - 1)));
  leftPiece = leftPiece.substr(leftPiece.find_last_of("-/") == std::string_view::npos ? 0 : leftPiece.find_last_of("-/") + 1);
  const std::string_view rightPiece = rightWord.substr(0, rightWord.find_first_of("-/"));
  // The right piece may end otherwise elsewhere: its first letters count.
  const std::string rightStart(rightPiece.substr(0, std::max<std::size_t>(4, rightPiece.size() * 2 / 3)));
  const bool closed = printed(parts_, std::string(leftPiece) + rightStart);
  const bool hyphened = printed(pairs_, std::string(leftPiece) + "-" + rightStart);
  const std::string shownLeft(lastWord(left)), shownRight(firstWord(right));
  bool keepHyphen = false;
  // The maintainer's choice is looked up by the words as printed, hyphen and punctuation included,
  // and it overrides the printed forms.
  const JoinChoice* chosen = choices_.find(shownLeft, shownRight);
  if (chosen) {
    keepHyphen = chosen->keepHyphen;
  } else if (closed != hyphened) {
    keepHyphen = hyphened;
  } else {
    // An empty right piece counts as a small letter, so the hyphen goes. foldCase changes only
    // capitals, so a changed byte means a capital.
    const auto first = rightPiece.empty() ? 'a' : static_cast<unsigned char>(rightPiece.front());
    keepHyphen = catalog::cp1252::isDigit(first) || catalog::cp1252::foldCase(first) != first;
  }
  // Doubtful means either the printed forms could not decide, being both or neither printed, or a
  // choice decided it.
  if (chosen || closed == hyphened) noteDoubtful(shownLeft, shownRight, keepHyphen, chosen != nullptr, where);
  std::string joined(left.substr(0, left.size() - (keepHyphen ? 0 : 1)));
  joined += right;
  const std::string result = keepHyphen ? shownLeft + shownRight : shownLeft.substr(0, shownLeft.size() - 1) + shownRight;
  const std::string join = shownLeft + "|" + shownRight + " -> " + result;
  // A repeated join is reported once at its first place; later places add ", ..." once, before the
  // closing parenthesis.
  const auto [known, added] = reported_.emplace(join, joins_.size());
  if (added) joins_.push_back(join + " (" + std::string(where) + ")");
  else if (joins_[known->second].find(", ...)") == std::string::npos)
    joins_[known->second].insert(joins_[known->second].size() - 1, ", ...");
  return joined;
}

void TextJoiner::noteDoubtful(const std::string& left, const std::string& right, bool keepHyphen, bool decided,
                              std::string_view where) {
  const std::string key = joinKey(left, right);
  const auto [known, added] = doubtfulByKey_.emplace(key, doubtful_.size());
  if (added) {
    doubtful_.push_back(DoubtfulJoin{joinOf(left, right, keepHyphen), decided, std::string(where)});
    return;
  }
  std::string& places = doubtful_[known->second].places;
  // A place already listed for this join is not added again.
  if (places.find(where) == std::string::npos) places += "; " + std::string(where);
}

bool TextJoiner::printed(const std::set<std::string>& forms, const std::string& start) const {
  const std::string key = catalog::cp1252::folded(start);
  // In the sorted set, the first form not below the key begins with the key if any form does:
  // "prothrombinkomp" finds "prothrombinkomplex".
  const auto at = forms.lower_bound(key);
  return at != forms.end() && at->compare(0, key.size(), key) == 0;
}

std::string TextJoiner::join(const PrintedLines& lines, std::string_view where) {
  std::string text;
  for (const std::string& printed : lines) {
    const std::string line = collapseBlanks(printed);
    // Blank lines are dropped before the line-end test, so a broken word still joins across them.
    if (line.empty()) continue;
    if (text.empty()) text = line;
    else if (endsBroken(text)) text = joinBroken(text, line, where);
    else text += " " + line;
  }
  // The replacement is done on the joined text, after every join decision.
  for (char& c : text)
    if (c == ';') c = ',';
  return text;
}

}  // namespace annex
