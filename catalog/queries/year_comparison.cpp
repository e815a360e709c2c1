/*
 * Builds each year's ZEs from the catalog table, pairs the ZEs of two years, turns the pairs into
 * table fields and totals, and follows pairings from year to year for one ZE's amounts.
 * compareKind runs the three pairing rules in a fixed order over one shared Pairing: pairByKey by
 * code, pairByKey by description, then pairByOpsCodes. Each rule sees only the ZEs the rules
 * before it left free. YearComparisons keeps each comparison it makes until the catalog's revision
 * changes, and amountsThroughYears walks those comparisons one pair of adjacent years at a time.
 */
#include "catalog/queries/year_comparison.h"

#include "catalog/base/german_numbers.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "catalog/base/cp1252.h"

namespace catalog {
namespace {

// The ZE code of the hospital-specific numbering: "ZE", four digits, "-".
bool carriesYear(std::string_view code) {
  // True only for seven or more characters where "ZE" (any letter case) is followed by four digits
  // at positions 2 to 5 and a '-' at position 6. For "ZE2025-41" that is "ZE", "2025", "-". Such
  // codes get no key from rule 1.
  if (code.size() < 7 || !cp1252::equalsIgnoringCase(code.substr(0, 2), "ZE") || code[6] != '-') return false;
  return std::all_of(code.begin() + 2, code.begin() + 6, [](char c) { return c >= '0' && c <= '9'; });
}

// Letter case and runs of blanks do not make two descriptions differ.
std::string descriptionKey(std::string_view description) {
  // Blanks and tabs are only noted, and one space is written before the next non-blank character.
  // Leading and trailing blanks therefore vanish and inner runs shrink to one space: "A  b\t c "
  // gives the folded form of "A b c".
  std::string key;
  bool blank = false;
  for (const char c : cp1252::folded(description)) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !key.empty()) key += ' ';
    blank = false;
    key += c;
  }
  return key;
}

// Sorted and without repeats, so that codesMissingFrom can use binary_search and SetGroups can use
// the set as a map key. Codes that differ only in letter case collapse into one.
std::vector<std::string> foldedSet(const std::vector<std::string>& codes) {
  std::vector<std::string> set;
  set.reserve(codes.size());
  for (const std::string& code : codes) set.push_back(cp1252::folded(code));
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  return set;
}

// The codes of one list the other lacks, letter case ignored, in order.
std::vector<std::string> codesMissingFrom(const std::vector<std::string>& codes, const std::vector<std::string>& other) {
  const std::vector<std::string> otherSet = foldedSet(other);
  std::vector<std::string> missing;
  // Each code keeps its own spelling and position; a code listed twice in codes and absent from
  // other is reported twice.
  for (const std::string& code : codes)
    if (!std::binary_search(otherSet.begin(), otherSet.end(), cp1252::folded(code))) missing.push_back(code);
  return missing;
}

// partnerOfNew[i]: the old ZE paired with new ZE i, or -1.
struct Pairing {
  // oldTaken mirrors partnerOfNew so a free old ZE can be told in constant time. pairedBy[n] means
  // something only while partnerOfNew[n] != -1.
  std::vector<int> partnerOfNew;
  std::vector<bool> oldTaken;
  std::vector<PairedBy> pairedBy;

  Pairing(std::size_t olds, std::size_t news) : partnerOfNew(news, -1), oldTaken(olds, false), pairedBy(news) {}
  void pair(std::size_t oldIndex, std::size_t newIndex, PairedBy by) {
    partnerOfNew[newIndex] = static_cast<int>(oldIndex);
    oldTaken[oldIndex] = true;
    pairedBy[newIndex] = by;
  }
};

// Rules 1 and 2: each new ZE, in file order, takes the first old one left
// with the same key.
template <typename KeyOf>
void pairByKey(const std::vector<YearZe>& olds, const std::vector<YearZe>& news, Pairing& pairing, PairedBy by,
               KeyOf keyOf) {
  std::unordered_map<std::string, std::vector<std::size_t>> oldsByKey;
  // Only old ZEs still free enter the map, in ascending index order. A ZE whose key is nullopt
  // takes part on neither side.
  for (std::size_t o = 0; o < olds.size(); ++o)
    if (!pairing.oldTaken[o])
      if (const auto key = keyOf(olds[o])) oldsByKey[*key].push_back(o);
  // How many of a key's old ZEs are used so far. Three new ZEs with key x against two old ones
  // pair the first with the first old, the second with the second old, and leave the third free.
  std::unordered_map<std::string, std::size_t> nextOfKey;
  for (std::size_t n = 0; n < news.size(); ++n) {
    if (pairing.partnerOfNew[n] != -1) continue;
    const auto key = keyOf(news[n]);
    if (!key) continue;
    const auto found = oldsByKey.find(*key);
    if (found == oldsByKey.end()) continue;
    std::size_t& next = nextOfKey[*key];
    if (next < found->second.size()) pairing.pair(found->second[next++], n, by);
  }
}

// ZEs of one year with the same OPS code set, by that set: how alike two
// ZEs are depends on their sets alone, and ZEs with one or two codes from a
// small set of codes have few distinct sets.
struct SetGroups {
  // sets and members are parallel: group g has the set sets[g] and the ZEs members[g]. Groups are
  // numbered in the order of their first free ZE.
  std::vector<std::vector<std::string>> sets;
  std::vector<std::vector<std::size_t>> members;  // ascending

  // The free ZEs of the year, each into the group of its set.
  template <typename IsFree>
  SetGroups(const std::vector<YearZe>& zes, IsFree isFree) {
    std::map<std::vector<std::string>, std::size_t> groupOfSet;
    for (std::size_t i = 0; i < zes.size(); ++i) {
      if (!isFree(i)) continue;
      std::vector<std::string> set = foldedSet(zes[i].opsCodes);
      // A new set gets the next group index. sets stores a copy of the map's key, because the
      // moved-from local set is empty.
      const auto [found, isNew] = groupOfSet.try_emplace(std::move(set), sets.size());
      if (isNew) {
        sets.push_back(found->first);
        members.emplace_back();
      }
      members[found->second].push_back(i);
    }
  }
};

// Two groups whose ZEs may pair by rule 3: they share a code and at least
// half of the codes of both.
struct GroupPair {
  std::size_t shared, joint, oldGroup, newGroup;
  // Compares shared/joint ratios by cross-multiplying, with no floating point. For 2/3 against
  // 3/4: 2*4 = 8 and 3*3 = 9, so 3/4 is the more alike.
  bool moreAlikeThan(const GroupPair& other) const { return shared * other.joint > other.shared * joint; }
  bool asAlikeAs(const GroupPair& other) const { return shared * other.joint == other.shared * joint; }
};

std::vector<GroupPair> alikeGroups(const SetGroups& olds, const SetGroups& news) {
  // For each code, the old groups whose set holds it. Only groups sharing at least one code with a
  // new group are ever counted, so a ZE with no OPS codes never pairs by rule 3.
  std::unordered_map<std::string, std::vector<std::size_t>> oldGroupsWithCode;
  for (std::size_t g = 0; g < olds.sets.size(); ++g)
    for (const std::string& code : olds.sets[g]) oldGroupsWithCode[code].push_back(g);
  std::vector<GroupPair> pairs;
  for (std::size_t n = 0; n < news.sets.size(); ++n) {
    // Ordered by old group index, so the pairs of one new group are pushed in ascending old group
    // order.
    std::map<std::size_t, std::size_t> sharedWith;
    for (const std::string& code : news.sets[n])
      if (const auto found = oldGroupsWithCode.find(code); found != oldGroupsWithCode.end())
        for (const std::size_t o : found->second) ++sharedWith[o];
    for (const auto& [o, shared] : sharedWith) {
      // joint is the size of the union. Old {a,b,c} and new {b,c,d} give shared 2 and joint 3 + 3
      // - 2 = 4.
      const std::size_t joint = olds.sets[o].size() + news.sets[n].size() - shared;
      // Keeps ratios of at least one half: 2 * 2 >= 4 holds for the example above.
      if (shared * 2 >= joint) pairs.push_back({shared, joint, o, n});
    }
  }
  // Sorted by descending likeness. Being stable, the sort leaves pairs of equal likeness in the
  // order new group, then old group.
  std::stable_sort(pairs.begin(), pairs.end(), [](const GroupPair& a, const GroupPair& b) { return a.moreAlikeThan(b); });
  return pairs;
}

// Rule 3: of all pairs of free ZEs that share a code, the most alike first,
// then by the old ZE and the new one, each taken while both of its ZEs are
// still free. Pairs are not listed one by one: for each degree of likeness,
// largest first, each old ZE of the groups that reach it (in order) takes
// the first free new ZE of the groups its own group reaches at that degree.
void pairByOpsCodes(const std::vector<YearZe>& olds, const std::vector<YearZe>& news, Pairing& pairing) {
  // Only ZEs left free by rules 1 and 2 are grouped.
  const SetGroups oldGroups(olds, [&pairing](std::size_t o) { return !pairing.oldTaken[o]; });
  const SetGroups newGroups(news, [&pairing](std::size_t n) { return pairing.partnerOfNew[n] == -1; });
  const std::vector<GroupPair> pairs = alikeGroups(oldGroups, newGroups);
  // A paired new ZE never becomes free again and members is ascending, so each cursor only moves
  // forward. firstFree thus yields a group's smallest free new index, in amortised constant time.
  std::vector<std::size_t> nextFree(newGroups.members.size(), 0);  // in each new group, where the free ones begin
  const auto firstFree = [&](std::size_t group) -> std::optional<std::size_t> {
    const std::vector<std::size_t>& members = newGroups.members[group];
    std::size_t& next = nextFree[group];
    while (next < members.size() && pairing.partnerOfNew[members[next]] != -1) ++next;
    if (next == members.size()) return std::nullopt;
    return members[next];
  };
  // Each pass handles one level: the run of pairs with the same likeness, from most to least
  // alike. An old ZE left unpaired at one level may still pair at a lower one.
  for (std::size_t levelStart = 0; levelStart < pairs.size();) {
    std::size_t levelEnd = levelStart;
    std::map<std::size_t, std::vector<std::size_t>> reached;  // old group -> new groups, at this degree
    while (levelEnd < pairs.size() && pairs[levelEnd].asAlikeAs(pairs[levelStart])) {
      reached[pairs[levelEnd].oldGroup].push_back(pairs[levelEnd].newGroup);
      ++levelEnd;
    }
    // Gathers the still-free old ZEs of every old group reached at this level. Sorting by ZE index
    // then serves them in file order across all groups, which gives the earlier old ZE the tie.
    std::vector<std::pair<std::size_t, std::size_t>> oldsInOrder;  // ZE, its group
    for (const auto& [group, newGroupsReached] : reached)
      for (const std::size_t o : oldGroups.members[group])
        if (!pairing.oldTaken[o]) oldsInOrder.emplace_back(o, group);
    std::sort(oldsInOrder.begin(), oldsInOrder.end());
    for (const auto& [o, group] : oldsInOrder) {
      // Among the new groups the old ZE's group reaches at this level, takes the smallest free new
      // index, which gives the earlier new ZE the tie.
      std::optional<std::size_t> best;
      for (const std::size_t newGroup : reached[group])
        if (const auto n = firstFree(newGroup); n && (!best || *n < *best)) best = n;
      if (best) pairing.pair(o, *best, PairedBy::OpsCodes);
    }
    levelStart = levelEnd;
  }
}

bool amountsDiffer(std::string_view before, std::string_view after, std::optional<Amount>& difference) {
  // When either text is no amount, such as two hospital-specific ZEs without one, the texts are
  // compared as they stand and difference stays unset. Otherwise the amounts differ only when new
  // minus old is nonzero.
  const auto old = parseAmount(before);
  const auto now = parseAmount(after);
  if (!old || !now) return before != after;
  difference = catalog::difference(*now, *old);
  return difference->units != 0;
}

ComparisonRow pairedRow(Kind kind, const YearZe& before, const YearZe& after, PairedBy by) {
  ComparisonRow row;
  row.kind = kind;
  row.before = before;
  row.after = after;
  row.pairedBy = by;
  // Descriptions are compared by descriptionKey, so a change of letter case or blanks alone is no
  // change.
  row.descriptionChanged = descriptionKey(before.description) != descriptionKey(after.description);
  row.amountChanged = amountsDiffer(before.amount, after.amount, row.difference);
  row.opsAdded = codesMissingFrom(after.opsCodes, before.opsCodes);
  row.opsDropped = codesMissingFrom(before.opsCodes, after.opsCodes);
  row.opsChanged = !row.opsAdded.empty() || !row.opsDropped.empty();
  return row;
}

void compareKind(const Catalog& catalog, std::string_view before, std::string_view after, Kind kind,
                 std::vector<ComparisonRow>& rows) {
  const std::vector<YearZe> olds = zesOfYear(catalog, before, kind);
  const std::vector<YearZe> news = zesOfYear(catalog, after, kind);
  Pairing pairing(olds.size(), news.size());
  // Rule 1 uses the code exactly as written, letter case included.
  pairByKey(olds, news, pairing, PairedBy::Code, [](const YearZe& ze) -> std::optional<std::string> {
    if (carriesYear(ze.code)) return std::nullopt;
    return std::string(ze.code);
  });
  pairByKey(olds, news, pairing, PairedBy::Description,
            [](const YearZe& ze) -> std::optional<std::string> { return descriptionKey(ze.description); });
  // Must run last: it only looks at ZEs the two key rules left free.
  pairByOpsCodes(olds, news, pairing);
  // New ZEs come first, paired or not, in the new year's order; unpaired old ZEs follow in the old
  // year's order.
  for (std::size_t n = 0; n < news.size(); ++n) {
    if (const int o = pairing.partnerOfNew[n]; o != -1) {
      rows.push_back(pairedRow(kind, olds[static_cast<std::size_t>(o)], news[n], pairing.pairedBy[n]));
    } else {
      ComparisonRow row;
      row.kind = kind;
      row.after = news[n];
      rows.push_back(std::move(row));
    }
  }
  for (std::size_t o = 0; o < olds.size(); ++o) {
    if (pairing.oldTaken[o]) continue;
    ComparisonRow row;
    row.kind = kind;
    row.before = olds[o];
    rows.push_back(std::move(row));
  }
}

std::string decimal(long long units, int scale, bool withSign) {
  const bool negative = units < 0;
  // Negates in unsigned arithmetic, so the most negative long long also gets its magnitude without
  // overflow.
  const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
  std::string digits = std::to_string(magnitude);
  // Pads with zeros to scale + 1 digits so that at least one digit stands before the comma. For
  // units -5 and scale 1, "5" becomes "05", which gives "-0,5".
  if (digits.size() <= static_cast<std::size_t>(scale)) digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(scale));
  if (scale > 0) text += ',' + digits.substr(digits.size() - static_cast<std::size_t>(scale));
  if (negative) return '-' + text;
  // A plus sign is added only for a positive value; zero gets none.
  return (withSign && units > 0 ? "+" : "") + text;
}

// The change in percent of the old amount, to one decimal, rounded half
// away from zero; nothing when the old amount is zero.
std::string percentText(const ComparisonRow& row) {
  if (!row.difference) return {};
  // A set difference means both amounts parsed. The old amount is brought to the difference's
  // scale so that the two unit counts compare.
  const long long oldUnits = atScale(*parseAmount(row.before->amount), row.difference->scale).units;
  if (oldUnits == 0) return {};
  // A percentage to one decimal is difference / old * 1000 in tenths. Making the denominator
  // positive lets integer division cut toward zero on the numerator's sign.
  long long numerator = row.difference->units * 1000;
  long long denominator = oldUnits;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  // Twice the tenths, cut toward zero, then halved away from zero.
  long long tenths = numerator * 2 / denominator;
  // Old 200,00 and difference 3,00 give units 20000 and 300. Then 300000 * 2 / 20000 = 30, and (30
  // + 1) / 2 = 15, shown as "+1,5". One unit on eight gives 250, then 125, shown as "+12,5".
  tenths = tenths >= 0 ? (tenths + 1) / 2 : (tenths - 1) / 2;
  return decimal(tenths, 1, true);
}

std::string joined(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) text.append(text.empty() ? "" : ", ").append(code);
  return text;
}

}  // namespace

std::vector<YearZe> zesOfYear(const Catalog& catalog, std::string_view year, Kind kind) {
  const CatalogTable& table = catalog.catalogTable();
  std::vector<YearZe> zes;
  std::unordered_map<std::string, std::size_t> indexOf;  // group;ZE
  std::unordered_map<std::string_view, std::string_view> groupDescriptions;
  for (const std::uint32_t line : catalog.linesOfYearAndKind(year, kind)) {
    const int i = static_cast<int>(line);
    const std::string_view code = table.ZeCodes.get(i);
    const std::string_view group = groupNameOf(table.GroupKeys.get(i));
    // A line without a ZE code is a group line. Only the first such line of a group gives the
    // group description.
    if (code.empty()) {
      groupDescriptions.try_emplace(group, table.Descriptions.get(i));
      continue;
    }
    // Lines of the same group and ZE code fold into one ZE, wherever they stand. The first line
    // sets line and description.
    const auto [at, isNew] = indexOf.try_emplace(joinKey({group, code}), zes.size());
    if (isNew) {
      YearZe ze;
      ze.line = i;
      ze.group = group;
      ze.code = code;
      ze.description = table.Descriptions.get(i);
      zes.push_back(std::move(ze));
    }
    YearZe& ze = zes[at->second];
    // Overwritten for each line, so the last line's amount stays. OPS codes are kept without
    // repeats, compared exactly, and empty parts are skipped.
    ze.amount = table.Amounts.get(i);
    for (std::string& ops : splitOpsList(table.OpsLists.get(i)))
      if (!ops.empty() && std::find(ze.opsCodes.begin(), ze.opsCodes.end(), ops) == ze.opsCodes.end())
        ze.opsCodes.push_back(std::move(ops));
  }
  // A group line may stand anywhere among its ZEs' lines.
  for (YearZe& ze : zes)
    if (const auto found = groupDescriptions.find(ze.group); found != groupDescriptions.end())
      ze.groupDescription = found->second;
  return zes;
}


std::vector<ComparisonRow> compareYears(const Catalog& catalog, std::string_view before, std::string_view after,
                                        std::optional<Kind> onlyKind) {
  // Kinds come in the order of kKindsInSearchOrder, and onlyKind restricts the comparison to one
  // of them.
  std::vector<ComparisonRow> rows;
  for (const Kind kind : kKindsInSearchOrder)
    if (!onlyKind || *onlyKind == kind) compareKind(catalog, before, after, kind, rows);
  return rows;
}

const std::array<std::string_view, kComparisonColumns>& comparisonHeader() {
  // The literal is split after \xFC because a hex escape runs on over every following hex digit,
  // and the "be" of "ber" would otherwise join it.
  static const std::array<std::string_view, kComparisonColumns> kHeader = {
      "Art",        "ZE alt",   "ZE neu",    "Bezeichnung",   "Betrag alt",   "Betrag neu",
      "Differenz",  "Prozent",  "\xC4nderung", "OPS hinzu", "OPS entfallen", "verglichen \xFC" "ber",
      "Gruppe"};
  return kHeader;
}

std::string changeText(const ComparisonRow& row) {
  // A row without an old ZE is new and one without a new ZE is dropped. A paired row lists its
  // changes in the fixed order description, amount, OPS.
  if (!row.before) return "neu";
  if (!row.after) return "entfallen";
  std::string text;
  auto add = [&text](bool changed, std::string_view what) {
    if (changed) text.append(text.empty() ? "" : ", ").append(what);
  };
  add(row.descriptionChanged, "Bezeichnung");
  add(row.amountChanged, "Betrag");
  add(row.opsChanged, "OPS");
  return text.empty() ? "unver\xE4ndert" : text;
}

std::array<std::string, kComparisonColumns> comparisonFields(const ComparisonRow& row) {
  // Indexed by the PairedBy value, so this order must stay Code, Description, OpsCodes.
  static constexpr std::array<std::string_view, 3> kPairedBy = {"Kode", "Bezeichnung", "OPS-Kodes"};
  std::array<std::string, kComparisonColumns> fields;
  fields[kColumnKind] = kindCodeOf(row.kind);
  if (row.before) fields[kColumnZeBefore] = row.before->code;
  if (row.after) fields[kColumnZeAfter] = row.after->code;
  fields[kColumnDescription] = row.shown().description;
  if (row.before) fields[kColumnAmountBefore] = row.before->amount;
  if (row.after) fields[kColumnAmountAfter] = row.after->amount;
  // Difference and percent appear only when both amounts were numbers. The OPS columns and the
  // rule that paired the row appear only for paired rows.
  if (row.difference) {
    fields[kColumnDifference] = formatAmount(*row.difference, Sign::Always);
    fields[kColumnPercent] = percentText(row);
  }
  fields[kColumnChange] = changeText(row);
  if (row.paired()) {
    fields[kColumnOpsAdded] = joined(row.opsAdded);
    fields[kColumnOpsDropped] = joined(row.opsDropped);
    fields[kColumnPairedBy] = kPairedBy[static_cast<std::size_t>(row.pairedBy)];
  }
  const YearZe& shown = row.shown();
  fields[kColumnGroup] = shown.group;
  // The group description, when the group has one, follows the group code after one space.
  if (!shown.groupDescription.empty()) fields[kColumnGroup].append(" ").append(shown.groupDescription);
  return fields;
}

ComparisonSummary summarize(const std::vector<ComparisonRow>& rows) {
  ComparisonSummary summary;
  auto add = [](Amount& total, std::string_view text) {
    if (const auto amount = parseAmount(text)) total = catalog::sum(total, *amount);
  };
  for (const ComparisonRow& row : rows) {
    // New and dropped rows count only as added or dropped; every other count is over paired rows.
    if (!row.before) {
      ++summary.added;
      continue;
    }
    if (!row.after) {
      ++summary.dropped;
      continue;
    }
    if (row.changed()) {
      ++summary.changed;
    } else {
      ++summary.unchanged;
    }
    summary.descriptionChanges += row.descriptionChanged;
    summary.amountChanges += row.amountChanged;
    summary.opsChanges += row.opsChanged;
    if (row.difference && row.difference->units > 0) ++summary.amountsUp;
    if (row.difference && row.difference->units < 0) ++summary.amountsDown;
    // Federal totals take only pairs whose two amounts both parse, so federalBefore and
    // federalAfter always sum the same federalPairs rows.
    if (row.kind == Kind::Federal && parseAmount(row.before->amount) && parseAmount(row.after->amount)) {
      add(summary.federalBefore, row.before->amount);
      add(summary.federalAfter, row.after->amount);
      ++summary.federalPairs;
    }
  }
  return summary;
}

const std::vector<ComparisonRow>& YearComparisons::rows(std::string_view before, std::string_view after, Kind kind) {
  // A new catalog revision discards every kept comparison. A reference returned earlier stays
  // valid only until a call that adds or discards a comparison.
  if (catalog_.revision() != revision_) {
    made_.clear();
    revision_ = catalog_.revision();
  }
  for (const Made& made : made_)
    if (made.before == before && made.after == after && made.kind == kind) return made.rows;
  // Found by a linear search over the kept comparisons; a missing one is computed once and kept.
  made_.push_back({std::string(before), std::string(after), kind, compareYears(catalog_, before, after, kind)});
  return made_.back().rows;
}

namespace {

// The groups of the ZEs with code in a year and kind, in file order: the
// k-th of them is paired with the other year's k-th by the first rule.
std::vector<std::string_view> groupsWithCode(const Catalog& catalog, std::string_view year, Kind kind,
                                             std::string_view code) {
  const CatalogTable& table = catalog.catalogTable();
  std::vector<std::string_view> groups;
  for (const std::uint32_t line : catalog.linesOfYearAndKind(year, kind)) {
    const int i = static_cast<int>(line);
    // The code is compared exactly, as rule 1 does. Each group is listed once, in the order of its
    // first line, which is also zesOfYear's order.
    if (table.ZeCodes.get(i) != code) continue;
    const std::string_view group = groupNameOf(table.GroupKeys.get(i));
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  return groups;
}

}  // namespace

std::vector<YearComparisons::YearAmount> YearComparisons::amountsThroughYears(std::string_view year, Kind kind,
                                                                              std::string_view group,
                                                                              std::string_view ze) {
  // The years are sorted ascending as text, so following forward goes to later years in that
  // order.
  std::vector<std::string> years = catalog_.yearsLastFirst();
  std::sort(years.begin(), years.end());
  const auto own = std::find(years.begin(), years.end(), year);
  // Gives nothing when the year is not in the catalog, when ze is empty, or when the ZE has no
  // line in its own year.
  if (own == years.end() || ze.empty()) return {};
  const auto amountOf = [this, kind](std::string_view inYear, std::string_view ofGroup, std::string_view code) {
    const Catalog::Lines lines = catalog_.linesOfZe(inYear, kind, ofGroup, code);
    return lines.empty() ? std::optional<std::string_view>() : std::optional(lines[lines.size() - 1].amount);
  };
  const auto ownAmount = amountOf(year, group, ze);
  if (!ownAmount) return {};
  std::vector<YearAmount> amounts{{*own, ze, *ownAmount}};
  // The partner of a ZE in the other year. A code without a year is paired
  // by the first rule, which looks only at the ZEs with that code; the
  // others need the whole comparison.
  const auto partnerIn = [&](const std::string& from, const std::string& to, bool forward, std::string_view ofGroup,
                             std::string_view code) -> std::optional<std::pair<std::string_view, std::string_view>> {
    // Stands for rule 1: the k-th group holding this code in one year pairs with the k-th in the
    // other. When the other year has fewer such groups, the full comparison is searched, since
    // rules 2 and 3 may still pair the ZE.
    if (!carriesYear(code)) {
      const std::vector<std::string_view> here = groupsWithCode(catalog_, from, kind, code);
      const std::vector<std::string_view> there = groupsWithCode(catalog_, to, kind, code);
      const auto k = static_cast<std::size_t>(std::find(here.begin(), here.end(), ofGroup) - here.begin());
      if (k < there.size()) return std::pair(there[k], code);
    }
    // rows always takes the older year first. Going backward, the ZE being followed is therefore
    // the row's new side.
    const std::vector<ComparisonRow>& rows = forward ? this->rows(from, to, kind) : this->rows(to, from, kind);
    for (const ComparisonRow& row : rows) {
      if (!row.paired()) continue;
      const YearZe& mine = forward ? *row.before : *row.after;
      const YearZe& theirs = forward ? *row.after : *row.before;
      if (mine.group == ofGroup && mine.code == code) return std::pair(theirs.group, theirs.code);
    }
    return std::nullopt;
  };
  // Follows the partner from one year to the next, in either direction,
  // until a year has none.
  const auto follow = [&](auto from, auto end, bool forward) {
    std::string_view atGroup = group, atCode = ze;
    // Steps over adjacent years and stops at the first year with no partner, so a gap ends the
    // chain.
    for (auto at = from, next = std::next(from); next != end; at = next, ++next) {
      const auto partner = partnerIn(*at, *next, forward, atGroup, atCode);
      if (!partner) break;
      std::tie(atGroup, atCode) = *partner;
      const auto amount = amountOf(*next, atGroup, atCode);
      // A partner with no line in its year gets an empty amount.
      amounts.push_back({*next, atCode, amount.value_or(std::string_view())});
    }
  };
  follow(own, years.end(), true);
  // The reverse iterator built from std::next(own) dereferences to own, so the backward walk
  // starts at the ZE's own year and moves to earlier ones.
  follow(std::make_reverse_iterator(std::next(own)), years.rend(), false);
  // Both walks append in walking order, so the results are sorted by year text to put the oldest
  // first.
  std::sort(amounts.begin(), amounts.end(), [](const YearAmount& a, const YearAmount& b) { return a.year < b.year; });
  return amounts;
}

}  // namespace catalog
