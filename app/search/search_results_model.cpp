/*
 * Presents a search result as a flat Qt table whose cell texts are built on demand. Each cell's
 * texts come from describing one search row against the catalog, and only the last described row
 * is cached, because a paint asks for each cell of a row in turn. The catalog's revision is
 * recorded with each result; once it differs, the model is stale, and cells, rows and exports
 * yield nothing until a new result is set. The same field mapping feeds the view, the
 * tab-separated copy with formula-guarded cells, and the workbook rows.
 */
#include "app/search/search_results_model.h"

#include <QFont>
#include <algorithm>

#include "app/shown_text.h"
#include "app/text_codec.h"
#include "catalog/queries/ops_lookup.h"
#include "catalog/base/spreadsheet_text.h"

namespace app {
namespace {

// The column must lie below kColumns, since the array is indexed without a check; titles come from
// the catalog's own column titles.
QString header(int column) {
  using catalog::LookupColumn;
  static constexpr LookupColumn kShown[] = {LookupColumn::Entered, LookupColumn::Matched,     LookupColumn::Year,
                                            LookupColumn::Kind,    LookupColumn::Ze,          LookupColumn::Amount,
                                            LookupColumn::FoundIn, LookupColumn::Combination, LookupColumn::Description};
  return toQString(catalog::lookupColumnTitle(kShown[column]));
}

// Description and any number outside the named columns fall to the description field.
const std::string& field(const catalog::LookupRow& row, int column) {
  switch (column) {
    case SearchResultsModel::kEntered: return row.entered;
    case SearchResultsModel::kMatched: return row.matchedCode;
    case SearchResultsModel::kYear: return row.year;
    case SearchResultsModel::kKind: return row.kind;
    case SearchResultsModel::kZe: return row.ze;
    case SearchResultsModel::kAmount: return row.amount;
    case SearchResultsModel::kFoundIn: return row.foundIn;
    case SearchResultsModel::kCombination: return row.combination;
    default: return row.description;
  }
}

}  // namespace

// The cached row refers to an index of the old result, so it is forgotten inside the reset, before
// the view asks again.
void SearchResultsModel::setResult(const catalog::Catalog& catalog, catalog::SearchResult result) {
  beginResetModel();
  catalog_ = &catalog;
  result_ = std::move(result);
  revision_ = catalog.revision();
  describedIndex_ = -1;
  endResetModel();
}

// With no catalog, stale() is false and every cell returns nothing through the null check instead.
void SearchResultsModel::clear() {
  beginResetModel();
  catalog_ = nullptr;
  result_ = {};
  describedIndex_ = -1;
  endResetModel();
}

// Decided from the search rows' own fields, so no row has to be described to hide a column.
bool SearchResultsModel::columnEmpty(int column) const {
  const auto all = [this](auto empty) { return std::all_of(result_.rows.begin(), result_.rows.end(), empty); };
  // A negative code index marks a row found by words, which has no entered code.
  if (column == kEntered) return all([](const catalog::SearchRow& row) { return row.code < 0; });
  // Only a row found through an assignment line has a line's code.
  if (column == kMatched) return all([](const catalog::SearchRow& row) { return row.assignment < 0; });
  // Rows found by code, or found with no ZE, leave the column empty; any other place found fills
  // it.
  if (column == kFoundIn)
    return all([](const catalog::SearchRow& row) {
      return row.foundIn == catalog::FoundIn::Code || row.foundIn == catalog::FoundIn::NoZe;
    });
  // Without a current catalog the combination texts cannot be checked, so the column counts as
  // empty.
  if (column == kCombination)
    return !catalog_ || stale() ||
           all([this](const catalog::SearchRow& row) { return !catalog::hasCombinationText(*catalog_, row); });
  return false;
}

// A missing catalog never counts as stale; only a recorded revision that differs from the
// catalog's current one does.
bool SearchResultsModel::stale() const { return catalog_ && catalog_->revision() != revision_; }

// Describing a different index replaces the single cached row, which is mutable so that const
// readers can fill it.
const catalog::LookupRow& SearchResultsModel::described(int index) const {
  if (index != describedIndex_) {
    described_ = catalog::describeRow(*catalog_, result_, result_.rows.at(static_cast<std::size_t>(index)));
    describedIndex_ = index;
  }
  return described_;
}

catalog::LookupRow SearchResultsModel::row(int index) const {
  // Out-of-range indexes and stale results give a default-constructed row rather than throwing.
  if (!catalog_ || stale() || index < 0 || index >= rowCount()) return {};
  return described(index);
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(result_.rows.size());
}

int SearchResultsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !catalog_ || stale()) return {};
  // Amounts are right-aligned, so that their decimal points line up.
  if (role == Qt::TextAlignmentRole && index.column() == kAmount)
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::FontRole) return {};
  try {
    const catalog::LookupRow& shown = described(index.row());
    // Rows that were not found are set in italics; found rows keep the view's font.
    if (role == Qt::FontRole) {
      if (shown.found) return {};
      QFont italic;
      italic.setItalic(true);
      return italic;
    }
    return shownText(field(shown, index.column()));
  } catch (const std::exception&) {
    // A view asks while it paints; a row it cannot read shows nothing.
    return {};
  }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Rows are numbered from 1.
  if (orientation == Qt::Horizontal) return header(section);
  return section + 1;
}

// For example, "=SUM(A1)" becomes "'=SUM(A1)", and "a\tb" becomes "a b".
QString spreadsheetCell(const QString& text) {
  QString cell = text;
  for (QChar& c : cell)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
  // Only ASCII decides, which UTF-8 keeps as it is.
  return catalog::looksLikeFormula(cell.toStdString()) ? QLatin1Char('\'') + cell : cell;
}

// Every row of the result is exported, not just the selection, and the group is appended last to
// match furtherWorkbookTitles; stale rows come out as empty cells.
std::vector<QStringList> SearchResultsModel::workbookRows(const std::vector<int>& columns) const {
  std::vector<QStringList> rows;
  rows.reserve(static_cast<std::size_t>(rowCount()));
  for (int r = 0; r < rowCount(); ++r) {
    const catalog::LookupRow shown = row(r);
    QStringList cells;
    for (const int column : columns) cells << toQString(field(shown, column));
    cells << toQString(shown.group);
    rows.push_back(cells);
  }
  return rows;
}

QStringList SearchResultsModel::furtherWorkbookTitles() {
  return {toQString(catalog::lookupColumnTitle(catalog::LookupColumn::Group))};
}

// The titles form the first line, and the text ends with a line break after the last row.
QString SearchResultsModel::asTabSeparated(const std::vector<int>& rows, const std::vector<int>& columns) const {
  QStringList titles;
  for (const int column : columns) titles << header(column);
  QStringList lines{titles.join(QLatin1Char('\t'))};
  for (const int r : rows) {
    const catalog::LookupRow shown = row(r);
    QStringList cells;
    for (const int column : columns) cells << spreadsheetCell(toQString(field(shown, column)));
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// For example, with the amounts "1.234,56", "999,00" and "2.000,00", the first is kept, the second
// is skipped as shorter, and the third is added at the same length; only those two are measured.
int SearchResultsModel::widestAmount(const QFontMetrics& metrics, int rows) const {
  int widest = metrics.horizontalAdvance(header(kAmount));
  if (!catalog_ || stale()) return widest;
  // Amounts are digits and points, of one width each: the longest texts are
  // the widest, and only they are measured (measuring costs more than the
  // rows).
  std::vector<std::string> longest;
  // Only the first rows, capped by the row count, are looked at.
  for (int r = 0; r < std::min(rows, rowCount()); ++r) {
    const std::string& amount = described(r).amount;
    if (!longest.empty() && amount.size() < longest.front().size()) continue;
    if (!longest.empty() && amount.size() > longest.front().size()) longest.clear();
    if (std::find(longest.begin(), longest.end(), amount) == longest.end()) longest.push_back(amount);
  }
  for (const std::string& amount : longest) widest = std::max(widest, metrics.horizontalAdvance(shownText(amount)));
  return widest;
}

}  // namespace app
