/*
 * Builds and splits the semicolon-joined keys of the catalog: kind codes, group keys, assignment
 * lines and targets, and search keys, as well as the slash- and comma-separated lists in catalog
 * fields. assignmentLine, joinKey and searchKeys all join through joinKeyInto, so their keys share
 * one layout. The split functions return views into their argument, which must outlive them.
 */
#include "catalog/base/keys.h"

#include <algorithm>

#include "catalog/base/cp1252.h"
#include "catalog/base/ops_code.h"

namespace catalog {

std::string_view kindCodeOf(Kind kind) { return kind == Kind::Federal ? "BE" : "KH"; }

Kind kindOfCode(std::string_view code) {
  // Any code other than the federal one, compared ignoring case, counts as Hospital, including
  // empty or unknown text; isKindCode, by contrast, accepts only the two exact codes.
  return cp1252::equalsIgnoringCase(code, kindCodeOf(Kind::Federal)) ? Kind::Federal : Kind::Hospital;
}

bool isKindCode(std::string_view text) {
  return text == kindCodeOf(Kind::Federal) || text == kindCodeOf(Kind::Hospital);
}

std::string_view groupNameOf(std::string_view groupKey) {
  // The name starts one character past kGroupPrefixLength, after the separator that ends the
  // prefix; a key no longer than that gives an empty view.
  return groupKey.size() > kGroupPrefixLength + 1 ? groupKey.substr(kGroupPrefixLength + 1) : std::string_view();
}

// The ";" must follow a four-character year, as in "2012;…", and at least one character must come
// after it.
bool hasYearPrefix(std::string_view line) { return line.size() > 5 && line[4] == ';'; }

bool hasYearKindPrefix(std::string_view line) { return hasYearPrefix(line) && line.size() > 8 && line[7] == ';'; }

GroupKeyFields groupKeyFields(std::string_view groupKey) {
  // A piece that starts past the end is empty, and substr shortens a piece that runs over the end,
  // so "2012" gives year "2012" and an empty kind.
  const auto piece = [&](std::size_t from, std::size_t length) {
    return from < groupKey.size() ? groupKey.substr(from, length) : std::string_view();
  };
  return {piece(0, 4), piece(5, 2), groupNameOf(groupKey)};
}

std::string assignmentLine(std::string_view code, std::string_view year, std::string_view kind,
                           std::string_view group, std::string_view ze) {
  std::string line;
  assignmentLineInto(line, code, year, kind, group, ze);
  return line;
}

void assignmentLineInto(std::string& line, std::string_view code, std::string_view year, std::string_view kind,
                        std::string_view group, std::string_view ze) {
  joinKeyInto(line, {code, year, kind, group, ze});
}

AssignmentTarget splitTarget(std::string_view target) {
  const auto semicolon = target.find(';');
  // Without a ";" the whole target is the group, and the flag says that no second part was found.
  if (semicolon == std::string_view::npos) return {target, {}, false};
  return {target.substr(0, semicolon), target.substr(semicolon + 1), true};
}

AssignmentKey splitAssignmentKey(std::string_view key) {
  const auto first = key.find(';');
  // Only the first two ";" split the key: "a;b;c;d" gives "a", "b" and "c;d".
  if (first == std::string_view::npos) return {key, {}, {}};
  const std::string_view rest = key.substr(first + 1);
  const auto second = rest.find(';');
  if (second == std::string_view::npos) return {key.substr(0, first), rest, {}};
  return {key.substr(0, first), rest.substr(0, second), rest.substr(second + 1)};
}

AssignmentLineFields assignmentLineFields(std::string_view line) {
  std::size_t separator = std::string_view::npos;
  // The loop finds the third ";". Given "X;2012;BE;grp;ZE1", the key is "X;2012;BE" and the target
  // is "grp;ZE1", and the flag is true because the target holds a ";". A line with fewer than
  // three ";" is all key and has no target.
  for (int field = 0; field < 3; ++field) {
    separator = line.find(';', separator + 1);
    if (separator == std::string_view::npos) return {splitAssignmentKey(line), {}, false};
  }
  const std::string_view target = line.substr(separator + 1);
  return {splitAssignmentKey(line.substr(0, separator)), splitTarget(target), target.find(';') != std::string_view::npos};
}

std::string carryOverYear(const std::string& text, std::string_view yearText) {
  const std::string_view start = std::string_view(text).substr(0, 5);
  // Only text starting "ZE200" or "ZE201" is changed, and it gets yearText in place of its
  // characters 3 to 6: "ZE2011-05" with year "2012" becomes "ZE2012-05". Any other text is
  // returned unchanged.
  if (start != "ZE200" && start != "ZE201") return text;
  return concat({"ZE", yearText, text.size() > 6 ? std::string_view(text).substr(6) : std::string_view()});
}

std::string concat(std::initializer_list<std::string_view> parts) {
  std::string result;
  for (std::string_view part : parts) result.append(part);
  return result;
}

std::string joinKey(std::initializer_list<std::string_view> fields) {
  std::string key;
  joinKeyInto(key, fields);
  return key;
}

void joinKeyInto(std::string& key, std::initializer_list<std::string_view> fields) {
  // The key is cleared first so one buffer can be reused; empty fields still get their ";"
  // ("a;;b"), there is never a trailing one, and an empty list gives "".
  key.clear();
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) key += ';';
    key.append(field);
    first = false;
  }
}

namespace {

// Walks a list element by element until the rest is exactly one blank; an
// element before a separator is taken even when empty, the last one as the
// caller says.
template <typename Element>
std::vector<Element> splitUntilBlank(std::string_view list, char separator, bool keepEmptyLast) {
  std::vector<Element> elements;
  std::string_view rest = list;
  // A rest of exactly one blank ends the list. With keepEmptyLast, "1," gives "1" and ""; without
  // it, "a/" gives only "a". An empty list gives no elements.
  while (!list.empty() && rest != " ") {
    const auto found = rest.find(separator);
    if (found == std::string_view::npos) {
      if (keepEmptyLast || !rest.empty()) elements.emplace_back(rest);
      break;
    }
    elements.emplace_back(rest.substr(0, found));
    rest.remove_prefix(found + 1);
  }
  return elements;
}

}  // namespace

std::string joinCells(const std::vector<std::string>& fields) {
  std::string text;
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) text += '\t';
    first = false;
    // Tabs and line breaks inside a field become blanks, so each field stays one cell and the
    // whole row stays one line.
    for (const char c : field) text += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
  return text;
}

std::vector<std::string> splitOpsList(std::string_view list) { return splitUntilBlank<std::string>(list, '/', false); }

std::vector<std::string_view> opsListViews(std::string_view list) {
  return splitUntilBlank<std::string_view>(list, '/', false);
}

std::vector<std::string> footnoteMarks(std::string_view list) { return splitUntilBlank<std::string>(list, ',', true); }

std::array<std::string, 3> searchKeys(std::string_view code, std::string_view year, std::string_view kind) {
  std::array<std::string, 3> keys = ops_code::searchKeyCodes(code);
  // Each code returned by searchKeyCodes becomes "code;year;kind", keeping its position in the
  // array.
  for (std::string& key : keys) key = joinKey({key, year, kind});
  return keys;
}

}  // namespace catalog
