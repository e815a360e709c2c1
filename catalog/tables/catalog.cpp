/*
 * Holds the catalog's tables and the indexes over them, and fills them from a folder or from texts
 * in memory. load clears everything, reads catalog lines, footnotes, OPS texts, assignments and
 * combination codes, and then splitCatalog derives the field columns, builds every index and marks
 * the catalog complete. The indexes are bound to the table columns, so the columns must be filled
 * before buildIndexes runs. OPS texts can survive a reload when their file's identity is
 * unchanged. Queries join year, kind code and group into keys and look them up in the columns.
 */
#include "catalog/tables/catalog.h"

#include <algorithm>
#include <future>
#include <utility>

#include "catalog/base/fields.h"
#include "catalog/base/keys.h"
#include "catalog/files/lines.h"

namespace catalog {

// Group keys begin with yyyy;KK, the characters the group list compares.
Catalog::Catalog()
    : groupsByPrefix_(catalogTable_.GroupKeys, kGroupPrefixLength),
      linesByGroupKey_(catalogTable_.GroupKeys),
      linesByGroupAndZe_(linesByGroupKey_, catalogTable_.ZeCodes),
      assignmentIndex_(assignmentTable_.AssignmentKeys) {}

// Delegates first, so the indexes are bound to this object's columns before the folder is set.
Catalog::Catalog(CatalogFolder folder) : Catalog() { folder_ = std::move(folder); }

void Catalog::clear() {
  clearKeepingOpsTexts();
  opsTextTable_.OpsKeys.clear();
  opsTextTable_.OpsTexts.clear();
  // Forgetting the identity makes the next clearKeepingUnchangedOpsTexts clear the texts as well.
  opsTextsReadFrom_.reset();
  opsTextsKept_ = false;
}

void Catalog::clearKeepingOpsTexts() {
  complete_ = false;
  for (Column* column :
       {&catalogTable_.CatalogLines, &catalogTable_.GroupKeys, &catalogTable_.ZeCodes, &catalogTable_.Descriptions,
        &catalogTable_.Amounts, &catalogTable_.OpsLists, &catalogTable_.FootnoteRefs, &assignmentTable_.AssignmentKeys,
        &assignmentTable_.AssignmentTargets, &footnoteTable_.FootnoteKeys, &footnoteTable_.FootnoteTexts})
    column->clear();
  // Combination codes are cleared along with the other tables.
  combinationCodes_.clear();
}

void Catalog::clearKeepingUnchangedOpsTexts() {
  // A full clear happens when no OPS texts were read yet or the file's identity now differs;
  // otherwise the texts stay and the flag set below makes loadOpsTexts skip one read.
  if (!opsTextsReadFrom_ || !(identityOf(folder_, catalogFilePath(folder_, kOpsTextFile)) == *opsTextsReadFrom_)) return clear();
  clearKeepingOpsTexts();
  opsTextsKept_ = true;
}

void Catalog::loadCatalogLines() {
  fillCatalogLines(catalogTable_, loadCatalogFile(folder_, kCatalogFile));
}

void Catalog::loadFootnotes() {
  progress();
  fillFootnotes(footnoteTable_, loadCatalogFile(folder_, kFootnoteFile));
}

void Catalog::loadOpsTexts() {
  progress();
  // exchange also resets the flag, so kept texts skip only the one load that follows.
  if (std::exchange(opsTextsKept_, false)) return;
  // Taken before reading: a file that changes while it is read differs
  // from this next time.
  const FileIdentity readFrom = identityOf(folder_, catalogFilePath(folder_, kOpsTextFile));
  // Cleared during the read: if reading throws, no identity remains that would let a later clear
  // keep these texts.
  opsTextsReadFrom_.reset();
  // Progress is passed into reading and filling so the caller keeps being called during the long
  // read.
  const std::function<void()> keepPainting = [this] { progress(); };
  const LoadedFile file = loadCatalogFile(folder_, kOpsTextFile, keepPainting);
  fillOpsTexts(opsTextTable_, file, keepPainting);
  opsTextsReadFrom_ = readFrom;
  progress();
  // The largest index: the second core builds it while this one goes on.
  opsTextTable_.OpsKeys.buildIndexInBackground();
}

void Catalog::loadAssignments() {
  progress();
  const std::function<void()> keepPainting = [this] { progress(); };
  fillAssignments(assignmentTable_, loadCatalogFile(folder_, kAssignmentFile, keepPainting), keepPainting);
  progress();
}

void Catalog::loadCombinationCodes() {
  // The combination file is optional; when it is absent the list stays empty from the clear.
  if (auto file = loadOptionalCatalogFile(folder_, kCombinationFile)) combinationCodes_.assign(std::move(file->text), file->lines);
}

void Catalog::splitCatalog() {
  progress();
  catalog::splitCatalog(catalogTable_);
  // complete_ is set only after all indexes are built.
  buildIndexes();
  complete_ = true;
}

void Catalog::buildIndexes() const {
  // On another core, so that the caller's progress calls go on meanwhile:
  // the indexes of hundreds of thousands of assignments take a while.
  auto building = std::async(std::launch::async, [this] {
    for (const Column* column : {&catalogTable_.GroupKeys, &footnoteTable_.FootnoteKeys, &assignmentTable_.AssignmentKeys})
      column->buildIndex();
    groupsByPrefix_.build();
    linesByGroupKey_.build();
    linesByGroupAndZe_.build();
    assignmentIndex_.build();
  });
  while (building.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) progress();
  // get rethrows any exception the build raised.
  building.get();
  while (!opsTextTable_.OpsKeys.indexReady(std::chrono::milliseconds(15))) progress();
  // Called in every case, including after loadTexts and after kept texts, where no background
  // build was started.
  opsTextTable_.OpsKeys.buildIndex();
}

void Catalog::load() {
  clear();
  loadCatalogLines();
  loadFootnotes();
  loadOpsTexts();
  loadAssignments();
  loadCombinationCodes();
  splitCatalog();
}

std::vector<std::string> Catalog::yearsLastFirst() const {
  Column years;
  // Walks from the last line to the first and keeps each year at its first sighting. Lines of
  // years A, A, B therefore give B, A.
  for (int i = catalogTable_.CatalogLines.count() - 1; i >= 0; --i) {
    const std::string_view year = yearOf(catalogTable_.CatalogLines.get(i));
    // A temporary Column serves as the set of years already seen.
    if (years.find(year) == -1) years.append(year);
  }
  return years.entries();
}

EntryNumbers Catalog::linesWithGroupKey(std::string_view key) const {
  return linesByGroupKey_.indexesOf(key);
}

}  // namespace catalog

namespace catalog {

std::string Catalog::defaultYear(std::string_view currentYear) const {
  return defaultYearAmong(yearsLastFirst(), currentYear);
}

std::string Catalog::defaultYearAmong(const std::vector<std::string>& years, std::string_view currentYear) {
  // With no years, or when the current year is among them, the current year itself is the answer.
  if (years.empty() || std::find(years.begin(), years.end(), currentYear) != years.end()) return std::string(currentYear);
  std::optional<std::string> newestBefore;
  for (const std::string& year : years)
    if (year < currentYear && (!newestBefore || *newestBefore < year)) newestBefore = year;
  if (newestBefore) return *newestBefore;
  return *std::min_element(years.begin(), years.end());
}

std::optional<Catalog::AssignmentHit> Catalog::fieldSearch(std::string_view code, std::string_view year) const {
  const Column& keys = assignmentTable_.AssignmentKeys;
  // Exact keys are tried first for every kind in search order before any wildcard, so an exact hit
  // of a later kind beats a wildcard of the first kind.
  for (const Kind kind : kKindsInSearchOrder)
    for (const std::string& key : searchKeys(code, year, kindCodeOf(kind)))
      if (const int line = keys.find(key); line != -1) return AssignmentHit{line, kind};
  for (const Kind kind : kKindsInSearchOrder)
    if (const auto lines = assignmentIndex_.wildcardLinesCovering(code, year, kind); !lines.empty())
      return AssignmentHit{lines.front(), kind};
  return std::nullopt;
}

}  // namespace catalog

namespace catalog {

// The texts come in the order catalog, footnotes, OPS texts, assignments; an empty
// combinationCodes string leaves that list empty.
void Catalog::loadTexts(const std::array<std::string_view, 4>& files, std::string_view combinationCodes) {
  clear();
  const auto loaded = [](std::string_view text) {
    // Each text gets its own buffer and line pieces, as a file read would, but without progress
    // calls.
    auto buffer = std::make_shared<const FileText>(text);
    std::vector<Piece> lines = linePieces(*buffer);
    return LoadedFile{std::move(buffer), std::move(lines)};
  };
  fillCatalogLines(catalogTable_, loaded(files[0]));
  fillFootnotes(footnoteTable_, loaded(files[1]));
  fillOpsTexts(opsTextTable_, loaded(files[2]));
  fillAssignments(assignmentTable_, loaded(files[3]));
  if (!combinationCodes.empty()) {
    LoadedFile file = loaded(combinationCodes);
    combinationCodes_.assign(std::move(file.text), file.lines);
  }
  splitCatalog();
}

// The field columns are cut from the lines (splitCatalog): one cut gives
// all five.
Catalog::LineView Catalog::lineView(int line) const {
  const CatalogFieldViews fields = catalogFieldsOf(catalogTable_.CatalogLines.get(line));
  return {fields.zeCode, fields.description, fields.amount, fields.opsList, fields.footnoteRefs};
}

std::string_view Catalog::readGroupName(const Catalog& catalog, int line) {
  return groupNameOf(catalog.catalogTable_.GroupKeys.get(line));
}

Catalog::LinesAs<std::string_view> Catalog::groupNames(std::string_view year, Kind kind) const {
  // The prefix key year;kind selects every line of that year and kind through the prefix index.
  return {this, readGroupName, groupsByPrefix_.indexesOf(joinKey({year, kindCodeOf(kind)}))};
}

EntryNumbers Catalog::linesOfYearAndKind(std::string_view year, Kind kind) const {
  return groupsByPrefix_.indexesOf(joinKey({year, kindCodeOf(kind)}));
}

std::optional<Catalog::LineView> Catalog::firstLineOfGroup(std::string_view year, Kind kind,
                                                           std::string_view group) const {
  // find gives a line with this key, or -1 when the group is absent.
  const int line = catalogTable_.GroupKeys.find(joinKey({year, kindCodeOf(kind), group}));
  if (line == -1) return std::nullopt;
  return lineView(line);
}

Catalog::Lines Catalog::linesOfGroup(std::string_view year, Kind kind, std::string_view group) const {
  return {this, readLine, linesWithGroupKey(joinKey({year, kindCodeOf(kind), group}))};
}

ZeCodeList Catalog::zeCodesOfGroup(std::string_view year, Kind kind, std::string_view group) const {
  return {catalogTable_.ZeCodes, linesWithGroupKey(joinKey({year, kindCodeOf(kind), group})), revision()};
}

Catalog::Lines Catalog::linesOfZe(std::string_view year, Kind kind, std::string_view group,
                                  std::string_view ze) const {
  // The lines of the group's key whose ZE code matches ze.
  return {this, readLine, linesByGroupAndZe_.indexesOf(joinKey({year, kindCodeOf(kind), group}), ze)};
}

std::optional<std::string_view> Catalog::footnoteText(std::string_view year, Kind kind, std::string_view mark) const {
  const int footnote = footnoteTable_.FootnoteKeys.find(joinKey({year, kindCodeOf(kind), mark}));
  if (footnote == -1) return std::nullopt;
  return footnoteTable_.FootnoteTexts.get(footnote);
}

std::optional<std::string_view> Catalog::opsText(std::string_view year, std::string_view code) const {
  const int found = opsTextTable_.OpsKeys.find(joinKey({year, code}));
  if (found == -1) return std::nullopt;
  return opsTextTable_.OpsTexts.get(found);
}

AssignmentTarget Catalog::assignmentTarget(int line) const {
  return splitTarget(assignmentTable_.AssignmentTargets.get(line));
}

std::string_view Catalog::assignmentCode(int line) const {
  return splitAssignmentKey(assignmentTable_.AssignmentKeys.get(line)).code;
}

unsigned long Catalog::revision() const {
  // The sum of all columns' revisions serves as the catalog's revision, and zeCodesOfGroup passes
  // it to the list it returns.
  unsigned long sum = 0;
  for (const Column* column :
       {&catalogTable_.CatalogLines, &catalogTable_.GroupKeys, &catalogTable_.ZeCodes, &catalogTable_.Descriptions,
        &catalogTable_.Amounts, &catalogTable_.OpsLists, &catalogTable_.FootnoteRefs, &footnoteTable_.FootnoteKeys,
        &footnoteTable_.FootnoteTexts, &opsTextTable_.OpsKeys, &opsTextTable_.OpsTexts, &assignmentTable_.AssignmentKeys,
        &assignmentTable_.AssignmentTargets})
    sum += column->revision();
  return sum;
}

}  // namespace catalog
