/*
 * Turns the four annexes into one year's catalog, OPS-text, footnote and combination lines, and
 * fills the report as it goes. YearBuilder's constructor first teaches its TextJoiner every
 * printed text: list descriptions, ZE and ZED texts, row headings and texts, and footnotes. Only
 * then does build join anything. build runs in a fixed order: index both lists, add the federal
 * lines, the hospital lines, the OPS texts and the footnotes, then run the checks that need them.
 * The report's federal counts are taken between steps, so each hospital count is the total minus
 * the federal one.
 */
#include "annex/year_catalog.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "annex/grey_codes.h"
#include "annex/text_joining.h"
#include "catalog/tables/combination_line.h"
#include "catalog/base/keys.h"

namespace annex {
namespace {

// The kinds as the catalog file writes them.
const std::string kFederal{catalog::kindCodeOf(catalog::Kind::Federal)};
const std::string kHospital{catalog::kindCodeOf(catalog::Kind::Hospital)};

// Codes or marks without repeats, in the order first met.
class OrderedSet {
 public:
  // seen_ is tried first, and only an item it did not hold yet is appended, so items_ keeps the
  // first-met order: adding "A", "B", "A" leaves ["A", "B"].
  void add(const std::string& item) {
    if (seen_.insert(item).second) items_.push_back(item);
  }
  void add(const std::vector<std::string>& items) {
    for (const std::string& item : items) add(item);
  }
  const std::vector<std::string>& items() const { return items_; }
  bool contains(const std::string& item) const { return seen_.count(item) > 0; }

 private:
  std::vector<std::string> items_;
  std::unordered_set<std::string> seen_;
};

// What a ZE line takes from the rows it stands for: their codes, marks and
// which of the codes bill only in combination.
struct Gathered {
  OrderedSet codes, marks;
  std::unordered_set<std::string> combination;

  // A code that any of its rows marks as combination stays in combination, even when another row
  // with the same code does not mark it.
  void add(const std::vector<OpsRow>& rows) {
    for (const OpsRow& row : rows) {
      codes.add(row.code);
      marks.add(row.marks);
      if (row.combination) combination.insert(row.code);
    }
  }
};

// The items that every one of the lines holds, in the first line's order.
std::vector<std::string> shared(const std::vector<Gathered>& lines, OrderedSet Gathered::*set) {
  // Candidates come only from the first line, so the result follows its order. Callers pass at
  // least one line. Example: first line [a, b, c] and second [c, a] give [a, c].
  std::vector<std::string> common;
  for (const std::string& item : (lines.front().*set).items())
    if (std::all_of(lines.begin(), lines.end(), [&](const Gathered& line) { return (line.*set).contains(item); }))
      common.push_back(item);
  return common;
}

// The separator goes only between items, so one item comes back alone and no items give an empty
// string.
std::string joinedWith(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

// Only spaces are dropped, not other whitespace. descriptionOf uses this so that texts differing
// only in spacing are not reported.
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

// This is the text before the first '.', or the whole code when it has none. "ZE01.02" gives
// "ZE01", while "ZE02" gives "ZE02" and so equals its own group.
std::string groupOf(const std::string& code) { return code.substr(0, code.find('.')); }

// The common leading part of descriptions, cut where ", " sets a part apart.
std::string commonLeadingPart(const std::vector<std::string>& descriptions) {
  // Each description is split at ", " into parts, and common is cut to the leading parts that
  // every description repeats. "Dialyse, A, x" and "Dialyse, A, y" give "Dialyse, A". When even
  // the first parts differ, the first description is returned whole; with no descriptions, an
  // empty string.
  std::vector<std::string> common;
  for (std::size_t d = 0; d < descriptions.size(); ++d) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    const std::string& text = descriptions[d];
    // Using <= instead of < makes empty text yield one empty part, and a text ending in ", "
    // yields a trailing empty part.
    while (start <= text.size()) {
      std::size_t end = text.find(", ", start);
      if (end == std::string::npos) end = text.size();
      parts.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    if (d == 0) {
      common = parts;
      continue;
    }
    std::size_t same = 0;
    while (same < common.size() && same < parts.size() && common[same] == parts[same]) ++same;
    common.resize(same);
  }
  return common.empty() ? (descriptions.empty() ? std::string() : descriptions.front()) : joinedWith(common, ", ");
}

// "Ersatz: 1 Wirbel" gives "1 Wirbel". A text without ": " is returned unchanged.
std::string afterLastColon(const std::string& text) {
  const auto colon = text.rfind(": ");
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

class YearBuilder {
 public:
  // Learning every text of both annexes before any join lets the joiner weigh a hyphen split
  // against all the forms printed anywhere in the year.
  YearBuilder(const Annexes& annexes, std::string_view year, ImportReport& report, const JoinChoices& choices)
      : annexes_(annexes), year_(year), report_(report), joiner_(choices) {
    for (const auto* list : {&annexes.federalList, &annexes.hospitalList})
      for (const ListedZe& entry : *list) joiner_.learn(entry.description);
    for (const auto* definitions : {&annexes.federal, &annexes.hospital}) {
      for (const DefinedZe& ze : definitions->zes) {
        joiner_.learn(ze.description);
        learnRows(ze.rows);
        for (const Zed& zed : ze.zeds) {
          joiner_.learn(zed.ownText);
          learnRows(zed.rows);
        }
      }
      for (const Footnote& note : definitions->footnotes) joiner_.learn(note.text);
    }
  }

  // The order is needed. The lists must be indexed before descriptionOf and amountOf read them.
  // Federal OPS rows come before hospital ones, so the federal text wins a repeat. addFootnotes
  // fills greyFootnotes_ before reportUnmarkedCombinations reads it. The joins are collected last.
  // lines_ is moved out, so a builder serves one build.
  YearLines build() {
    federalListed_ = indexed(annexes_.federalList, "Anlage 2");
    hospitalListed_ = indexed(annexes_.hospitalList, "Anlage 4");
    buildFederal();
    report_.federalLines = lines_.catalog.size();
    buildHospital();
    report_.hospitalLines = lines_.catalog.size() - report_.federalLines;
    // Each place is named as annex plus ZE or ZED code, e.g. "Anlage 5, ZE01.01"; rowText then
    // adds the row's code.
    for (const auto& [definitions, annex] : {std::pair{&annexes_.federal, "Anlage 5, "}, std::pair{&annexes_.hospital, "Anlage 6, "}})
      for (const DefinedZe& ze : definitions->zes) {
        addOpsTexts(ze.rows, annex + ze.code);
        for (const Zed& zed : ze.zeds) addOpsTexts(zed.rows, annex + zed.code);
      }
    addFootnotes(annexes_.federal.footnotes, kFederal);
    report_.federalFootnotes = lines_.footnotes.size();
    addFootnotes(annexes_.hospital.footnotes, kHospital);
    report_.hospitalFootnotes = lines_.footnotes.size() - report_.federalFootnotes;
    reportUnmarkedCombinations(annexes_.federal, kFederal);
    reportUnmarkedCombinations(annexes_.hospital, kHospital);
    reportUnused(annexes_.federalList, annexes_.federal, "Anlage 2", "Anlage 5");
    reportUnused(annexes_.hospitalList, annexes_.hospital, "Anlage 4", "Anlage 6");
    report_.joins = joiner_.joins();
    report_.doubtfulJoins = joiner_.doubtfulJoins();
    return std::move(lines_);
  }

 private:
  // The description is already joined; the amount is as the list prints it and may itself refer to
  // an annex.
  struct Listed {
    std::string description;
    std::string amount;
  };

  void learnRows(const std::vector<OpsRow>& rows) {
    for (const OpsRow& row : rows) {
      joiner_.learn(row.heading);
      joiner_.learn(row.text);
    }
  }

  // emplace keeps the first entry of a repeated code and drops later ones without a report.
  std::unordered_map<std::string, Listed> indexed(const std::vector<ListedZe>& list, std::string_view annex) {
    std::unordered_map<std::string, Listed> byCode;
    for (const ListedZe& entry : list)
      byCode.emplace(entry.code, Listed{joiner_.join(entry.description, std::string(annex) + ", " + entry.code),
                                        entry.amount});
    return byCode;
  }

  // The description the list gives, else the table's; a difference beyond
  // blanks is reported.
  std::string descriptionOf(const std::string& code, const PrintedLines& printed,
                            const std::unordered_map<std::string, Listed>& listed, std::string_view listName,
                            std::string_view tableName) {
    // There are three cases. A code missing from the list takes the table's text, reported when
    // that text is not empty. A listed code whose table text differs beyond spaces takes the
    // list's text and reports both. Otherwise the list's text is used. An empty table text never
    // causes a report.
    const std::string fromTable = joiner_.join(printed, std::string(tableName) + ", " + code);
    const auto entry = listed.find(code);
    if (entry == listed.end()) {
      if (!fromTable.empty())
        report_.disagreements.push_back(code + ": nicht in " + std::string(listName) + ", Bezeichnung aus " +
                                        std::string(tableName));
      return fromTable;
    }
    if (!fromTable.empty() && withoutBlanks(fromTable) != withoutBlanks(entry->second.description))
      report_.disagreements.push_back(code + ": Bezeichnung in " + std::string(listName) + " \x84" +
                                      entry->second.description + "\x93, in " + std::string(tableName) + " \x84" +
                                      fromTable + "\x93");
    return entry->second.description;
  }

  // "siehe Anlage 2" takes the list's amount; a printed amount that the
  // list contradicts is reported and kept.
  std::string amountOf(const std::string& code, const std::string& printed) {
    // Only the federal list is consulted, and a listed amount that itself refers to an annex
    // counts as none. An empty or referring printed amount takes the listed one; it is reported
    // when that is empty and the print referred to it. Otherwise the printed amount is kept:
    // listed "1.234,56" against printed "1.200,00" returns "1.200,00" and reports both.
    const auto entry = federalListed_.find(code);
    const std::string listed = entry == federalListed_.end() || refersToAnnex(entry->second.amount) ? std::string()
                                                                                                     : entry->second.amount;
    if (printed.empty() || refersToAnnex(printed)) {
      if (refersToAnnex(printed) && listed.empty())
        report_.disagreements.push_back(code + ": Anlage 5 verweist auf Anlage 2, dort kein Betrag");
      return listed;
    }
    if (!listed.empty() && listed != printed)
      report_.disagreements.push_back(code + ": Betrag in Anlage 2 " + listed + ", in Anlage 5 " + printed);
    return printed;
  }

  void addCatalogLine(std::string_view kind, const std::string& group, const std::string& ze,
                      const std::string& description, const std::string& amount, const std::vector<std::string>& codes,
                      const std::vector<std::string>& marks) {
    // The fields are year;kind;group;ze;description;amount;codes joined by "/";marks joined by
    // ",", followed by a trailing ";". Group lines pass an empty ze and an empty amount.
    lines_.catalog.push_back(year_ + ";" + std::string(kind) + ";" + group + ";" + ze + ";" + description + ";" +
                             amount + ";" + joinedWith(codes, "/") + ";" + joinedWith(marks, ",") + ";");
  }

  // A line of a ZE or ZED (not a group line) with its combination codes.
  void addZeLine(std::string_view kind, const std::string& group, const std::string& ze, const std::string& description,
                 const std::string& amount, const Gathered& line) {
    // The combination codes keep the line's code order. Each one gets its own combination line,
    // and all of them share one report entry for this ZE.
    addCatalogLine(kind, group, ze, description, amount, line.codes.items(), line.marks.items());
    std::vector<std::string> combination;
    for (const std::string& code : line.codes.items())
      if (line.combination.count(code)) combination.push_back(code);
    if (combination.empty()) return;
    for (const std::string& code : combination)
      lines_.combinations.push_back(catalog::combinationLine(year_, kind, group, ze, code));
    report_.combinationCodes.push_back(ze + ": " + joinedWith(combination, ", "));
  }

  // where names the annex and the ZE; the row adds its code.
  std::string rowText(const OpsRow& row, const std::string& where) {
    // Heading and text are joined by ": " when both are present; otherwise whichever is present is
    // used, or an empty string. addFederalZe later cuts such a text after its last ": ".
    const std::string place = where + ", " + row.code;
    const std::string heading = joiner_.join(row.heading, place);
    const std::string text = joiner_.join(row.text, place);
    if (heading.empty()) return text;
    return text.empty() ? heading : heading + ": " + text;
  }

  void buildFederal() {
    const std::vector<DefinedZe>& zes = annexes_.federal.zes;
    // The ZEs are walked in printed order. A code without a dot stands alone; consecutive dotted
    // codes of one group form a run. ZE01.01, ZE01.02, ZE02 give group ZE01 with two ZEs, then
    // ZE02.
    for (std::size_t i = 0; i < zes.size();) {
      const std::string group = groupOf(zes[i].code);
      if (zes[i].code == group) {
        addFederalZe(zes[i]);
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < zes.size() && groupOf(zes[end].code) == group && zes[end].code != group) ++end;
      addGroupOfZes(zes, i, end, group);
      i = end;
    }
  }

  // A ZE whose code is its group's: with ZEDs, a group line and a line per
  // ZED; without, a group line and one ZE line.
  void addFederalZe(const DefinedZe& ze) {
    // The group line has the ZE's own marks and row codes and no amount. Each ZED line starts from
    // a copy of own, so the ZE's codes and marks come first, then the ZED's.
    const std::string description = descriptionOf(ze.code, ze.description, federalListed_, "Anlage 2", "Anlage 5");
    Gathered own;
    own.marks.add(ze.marks);
    own.add(ze.rows);
    addCatalogLine(kFederal, ze.code, "", description, "", own.codes.items(), own.marks.items());
    if (ze.zeds.empty()) {
      addZeLine(kFederal, ze.code, ze.code, description, amountOf(ze.code, ze.amount), own);
      return;
    }
    for (const Zed& zed : ze.zeds) {
      Gathered line = own;
      line.marks.add(zed.marks);
      line.add(zed.rows);
      // The ZED's first row supplies the text when it has rows, its own text otherwise.
      // Description "Ersatz" and row text "Ersatz: 1 Wirbel" give "Ersatz, 1 Wirbel".
      const std::string source =
          zed.rows.empty() ? joiner_.join(zed.ownText, "Anlage 5, " + zed.code) : rowText(zed.rows.front(), "Anlage 5, " + zed.code);
      const std::string zedDescription = description + ", " + afterLastColon(source);
      report_.zedDescriptions.push_back(zed.code + ": " + zedDescription);
      addZeLine(kFederal, ze.code, zed.code, zedDescription, amountOf(zed.code, zed.amount), line);
    }
  }

  // ZEs printed as rows of their own under one group (ZE01.01, ZE01.02):
  // the group line takes what all of them share.
  void addGroupOfZes(const std::vector<DefinedZe>& zes, std::size_t begin, std::size_t end, const std::string& group) {
    // Each ZE line takes its own ZEDs' codes and marks, because ZEDs get no lines of their own
    // here. The group line holds only what every ZE of the run shares.
    std::vector<std::string> descriptions;
    std::vector<Gathered> lines(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
      descriptions.push_back(descriptionOf(zes[i].code, zes[i].description, federalListed_, "Anlage 2", "Anlage 5"));
      Gathered& line = lines[i - begin];
      line.marks.add(zes[i].marks);
      line.add(zes[i].rows);
      for (const Zed& zed : zes[i].zeds) {
        line.marks.add(zed.marks);
        line.add(zed.rows);
      }
    }
    const auto listedGroup = federalListed_.find(group);
    // The group description comes from the list when the group is listed there; otherwise it is
    // inferred from the ZEs' descriptions. It is reported as inferred either way.
    const std::string groupDescription =
        listedGroup != federalListed_.end() ? listedGroup->second.description : commonLeadingPart(descriptions);
    report_.inferredGroups.push_back(group + ": " + groupDescription);
    addCatalogLine(kFederal, group, "", groupDescription, "", shared(lines, &Gathered::codes), shared(lines, &Gathered::marks));
    for (std::size_t i = begin; i < end; ++i)
      addZeLine(kFederal, group, zes[i].code, descriptions[i - begin], amountOf(zes[i].code, zes[i].amount),
                lines[i - begin]);
  }

  void buildHospital() {
    // Every hospital ZE gives a group line and a ZE line under the same code, both without an
    // amount, and its ZEDs are folded into it.
    for (const DefinedZe& ze : annexes_.hospital.zes) {
      const std::string description = descriptionOf(ze.code, ze.description, hospitalListed_, "Anlage 4", "Anlage 6");
      Gathered line;
      line.marks.add(ze.marks);
      line.add(ze.rows);
      for (const Zed& zed : ze.zeds) {
        line.marks.add(zed.marks);
        line.add(zed.rows);
      }
      addCatalogLine(kHospital, ze.code, "", description, "", line.codes.items(), line.marks.items());
      addZeLine(kHospital, ze.code, ze.code, description, "", line);
    }
  }

  // opsTexts_ keeps the first text per code. A repeat with the same text adds nothing; a repeat
  // with another text is reported, and the first one stays.
  void addOpsTexts(const std::vector<OpsRow>& rows, const std::string& where) {
    for (const OpsRow& row : rows) {
      const std::string text = rowText(row, where);
      const auto [known, added] = opsTexts_.emplace(row.code, text);
      if (added) {
        lines_.opsTexts.push_back(year_ + ";" + row.code + ";" + text);
      } else if (known->second != text) {
        report_.disagreements.push_back(row.code + ": zweimal gedruckt mit verschiedenem Text (" + where +
                                        "), der erste gilt: \x84" + known->second + "\x93");
      }
    }
  }

  // Each footnote gives a line year;kind;mark;text. A footnote whose joined text speaks of grey
  // codes has its mark remembered under its kind.
  void addFootnotes(const std::vector<Footnote>& notes, std::string_view kind) {
    for (const Footnote& note : notes) {
      const std::string annex = kind == kFederal ? "Anlage 5" : "Anlage 6";
      const std::string text = joiner_.join(note.text, annex + ", Fu\xDFnote " + note.mark);
      lines_.footnotes.push_back(year_ + ";" + std::string(kind) + ";" + note.mark + ";" + text);
      if (speaksOfGreyCodes(text)) greyFootnotes_[std::string(kind)].push_back(note.mark);
    }
  }

  // A footnote about grey codes whose ZE has none: the annex came without
  // its shading, or the shading was not found.
  void reportUnmarkedCombinations(const Definitions& definitions, const std::string& kind) {
    // operator[] yields an empty list for a kind without such footnotes, so the loop then does
    // nothing.
    for (const std::string& mark : greyFootnotes_[kind]) {
      const std::vector<std::string> unmarked = zesWithoutGreyCodes(definitions, mark);
      report_.unmarkedCombinations.insert(report_.unmarkedCombinations.end(), unmarked.begin(), unmarked.end());
    }
  }

  void reportUnused(const std::vector<ListedZe>& list, const Definitions& definitions, std::string_view listName,
                    std::string_view tableName) {
    // A listed code counts as defined when a ZE has that code or that group. A listed group such
    // as ZE01 is therefore satisfied by ZE01.01.
    std::unordered_set<std::string> defined;
    for (const DefinedZe& ze : definitions.zes) {
      defined.insert(ze.code);
      defined.insert(groupOf(ze.code));
    }
    for (const ListedZe& entry : list)
      if (!defined.count(entry.code))
        report_.disagreements.push_back(entry.code + ": in " + std::string(listName) + ", nicht in " +
                                        std::string(tableName));
  }

  const Annexes& annexes_;
  std::string year_;
  ImportReport& report_;
  TextJoiner joiner_;
  // These map each code to the joined description and the amount; build fills them before any line
  // is made.
  std::unordered_map<std::string, Listed> federalListed_, hospitalListed_;
  std::unordered_map<std::string, std::string> opsTexts_;
  std::map<std::string, std::vector<std::string>> greyFootnotes_;  // of a kind, the marks
  YearLines lines_;
};

}  // namespace

// The report's counts are assigned and its lists appended to, so entries already in them stay.
YearLines yearLinesOf(const Annexes& annexes, std::string_view year, ImportReport& report,
                      const JoinChoices& choices) {
  return YearBuilder(annexes, year, report, choices).build();
}

}  // namespace annex
