#pragma once
// How a maintainer decided words broken at a line end: "autoimmun-"
// "entzündlicher" joined as "autoimmun-entzündlicher" or as
// "autoimmunentzündlicher". One decision a line, in the form the import's
// report lists its joins, so that a report line can be copied in:
//
//   autoimmun-|entzündlicher -> autoimmun-entzündlicher
//
// What follows the joined word (the report's place in brackets) is ignored,
// as are empty lines and lines starting with "#". The catalog folder keeps
// the decisions taken in the window for the next years' imports.

#include "catalog/files/catalog_folder.h"
#include <map>
#include <string>
#include <string_view>

namespace annex {

// The file in the catalog folder that keeps the decisions.
inline constexpr const char* kJoinChoicesFile = "Trennungen.txt";

struct JoinChoice {
  std::string left;   // the line's last word with its hyphen: "autoimmun-"
  std::string right;  // the next line's first word: "entzündlicher"
  bool keepHyphen = false;

  // "autoimmun-entzündlicher" or "autoimmunentzündlicher".
  std::string joined() const;
  // "autoimmun-|entzündlicher -> autoimmunentzündlicher"
  std::string line() const;
};

// A word without the brackets, quotes and commas around it: "(autoimmun-"
// gives "autoimmun-".
std::string_view joinWord(std::string_view word);

// The decision on the words as a line end shows them: the part of the left
// word after its last "/" and of the right before its first, without
// punctuation ("infektiologischer/autoimmun-" gives "autoimmun-").
JoinChoice joinOf(std::string_view left, std::string_view right, bool keepHyphen);
// The two words a decision is found by, whatever their case and the
// punctuation around them (as joinOf takes them).
std::string joinKey(std::string_view left, std::string_view right);

class JoinChoices {
 public:
  void set(const JoinChoice& choice);
  // Every choice of other, replacing this one's for the same words.
  void add(const JoinChoices& other);
  const JoinChoice* find(std::string_view left, std::string_view right) const;
  bool empty() const { return byKey_.empty(); }
  // One line each, CR LF after each, sorted by their words.
  std::string text() const;

 private:
  std::map<std::string, JoinChoice> byKey_;
};

// Throws catalog::Error naming the file and the line of anything that is
// not a decision. The text may be UTF-8 or Windows-1252.
JoinChoices parseJoinChoices(std::string_view text, std::string_view shownName);
// The decisions kept in the catalog folder; none when it has no such file.
JoinChoices readJoinChoices(const catalog::CatalogFolder& folder);
// The decisions of a file the user names (it must exist).
JoinChoices readJoinChoiceList(const std::string& path);

}  // namespace annex
