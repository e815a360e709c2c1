/*
 * Backs the year-comparison table. It owns all comparison rows, one optional count per row and a
 * lazily built cache of each row's cell texts, and it exposes only the rows listed in shown_,
 * which holds indexes into rows_. Every filter or sort change runs chooseShown inside a model
 * reset: keeps picks the rows, then sortShown orders them. counts_ and cells_ keep one slot per
 * row. Setting rows or counts drops the whole cache, while an edited count drops only its own row.
 * Marks and tints are worked out from each row on every data call.
 */
#include "app/comparison/comparison_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "app/comparison/comparison_table.h"
#include "app/search/search_results_model.h"
#include "app/text_codec.h"

#include <algorithm>

namespace app {
namespace {

// markOfRow gives each row exactly one mark, checking presence in both years first, then the
// direction of the amount, then any other change.
enum class Mark { None, Added, Dropped, Up, Down, Changed };

// A row with both years and difference units of -500 is Down even if its description also changed.
// A row with no before side is Added, whatever else holds.
Mark markOfRow(const catalog::ComparisonRow& row) {
  if (!row.before) return Mark::Added;
  if (!row.after) return Mark::Dropped;
  if (row.difference && row.difference->units > 0) return Mark::Up;
  if (row.difference && row.difference->units < 0) return Mark::Down;
  return row.changed() ? Mark::Changed : Mark::None;
}

// Light tints that keep the text readable; the mark says the same.
QVariant tintOf(Mark mark) {
  switch (mark) {
    case Mark::Added: return QBrush(QColor(0xDD, 0xF2, 0xDD));
    case Mark::Dropped: return QBrush(QColor(0xEC, 0xEC, 0xEC));
    case Mark::Up: return QBrush(QColor(0xFC, 0xE4, 0xD6));
    case Mark::Down: return QBrush(QColor(0xDD, 0xE8, 0xF7));
    case Mark::Changed: return QBrush(QColor(0xFA, 0xF3, 0xD4));
    case Mark::None: break;
  }
  // Mark::None gets no brush, so the view paints its default background.
  return {};
}

// Every budget column (the count and its three sums) lies at or past kColumnCount, so all of them
// count as numbers. Among the comparison's own columns, the two amounts, the difference and the
// percent are numeric.
bool isNumberColumn(int column) {
  return column == catalog::kColumnAmountBefore || column == catalog::kColumnAmountAfter ||
         column == catalog::kColumnDifference || column == catalog::kColumnPercent ||
         column >= ComparisonModel::kColumnCount;
}

// The count is the first budget column, directly after the comparison's, and it is the only
// editable column.
constexpr int kCountColumn = ComparisonModel::kColumnCount;

// A number cell's value for sorting; nothing for an empty or word cell.
std::optional<catalog::Amount> numberIn(const QString& cell) {
  if (cell.isEmpty()) return std::nullopt;
  return catalog::parseAmount(toCp1252(cell));
}

// -1, 0 or 1 as a is below, equal to or above b.
int compareAmounts(const catalog::Amount& a, const catalog::Amount& b) {
  // Only the sign of a minus b is used, so how large the difference is never affects the order.
  const long long units = catalog::difference(a, b).units;
  return units < 0 ? -1 : units > 0 ? 1 : 0;
}

// An empty field never matches. Otherwise the field is converted to QString and searched without
// regard to letter case.
bool holds(std::string_view text, const QString& wanted) {
  return !text.empty() && toQString(text).contains(wanted, Qt::CaseInsensitive);
}

}  // namespace

// Gives counts and the cache one empty slot per new row, so counts from an earlier comparison
// never land on other rows. The current filters and sort column stay and are applied to the new
// rows.
void ComparisonModel::setRows(std::vector<catalog::ComparisonRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  counts_.assign(rows_.size(), std::nullopt);
  cells_.assign(rows_.size(), std::nullopt);
  chooseShown();
  endResetModel();
}

// resize pads a short vector with nullopt or cuts a long one, so the counts always line up with
// the rows. The cache is dropped because every budget cell may change. countsChanged is emitted
// after the reset, so listeners read the new sums.
void ComparisonModel::setCounts(std::vector<std::optional<catalog::Amount>> counts) {
  beginResetModel();
  counts_ = std::move(counts);
  counts_.resize(rows_.size());
  cells_.assign(rows_.size(), std::nullopt);
  chooseShown();
  endResetModel();
  emit countsChanged();
}

QStringList ComparisonModel::changeFilterNames() {
  return {QStringLiteral("alle"),          QStringLiteral("neu"),         QStringLiteral("entfallen"),
          QStringLiteral("Betrag \u25B2"), QStringLiteral("Betrag \u25BC"), QStringLiteral("Bezeichnung"),
          QStringLiteral("OPS")};
}

// Returns early when nothing changes, which spares a reset and with it the view's selection.
void ComparisonModel::setChangeFilter(ChangeFilter filter) {
  if (filter == changeFilter_) return;
  beginResetModel();
  changeFilter_ = filter;
  chooseShown();
  endResetModel();
}

// The text is compared after trimming, so typing a trailing space does not filter again.
void ComparisonModel::setTextFilter(const QString& text) {
  const QString wanted = text.trimmed();
  if (wanted == textFilter_) return;
  beginResetModel();
  textFilter_ = wanted;
  chooseShown();
  endResetModel();
}

// The filters combine in order: changes only, then the kind of change, then the text, which may
// match either year's ZE code or description. The Description and Ops filters also need the row to
// be paired.
bool ComparisonModel::keeps(const catalog::ComparisonRow& row) const {
  if (changesOnly_ && !row.changed()) return false;
  switch (changeFilter_) {
    case ChangeFilter::All: break;
    case ChangeFilter::Added: if (row.before) return false; break;
    case ChangeFilter::Dropped: if (row.after) return false; break;
    case ChangeFilter::Up: if (!row.difference || row.difference->units <= 0) return false; break;
    case ChangeFilter::Down: if (!row.difference || row.difference->units >= 0) return false; break;
    case ChangeFilter::Description: if (!row.paired() || !row.descriptionChanged) return false; break;
    case ChangeFilter::Ops: if (!row.paired() || !row.opsChanged) return false; break;
  }
  if (textFilter_.isEmpty()) return true;
  for (const auto* ze : {&row.before, &row.after})
    if (*ze && (holds((*ze)->code, textFilter_) || holds((*ze)->description, textFilter_))) return true;
  return false;
}

// The view calls this on a header click. The filtered list is rebuilt and sorted inside one reset.
void ComparisonModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  sortColumn_ = column;
  sortOrder_ = order;
  chooseShown();
  endResetModel();
}

// Numbers as numbers, texts by their letters; an empty cell goes last
// whichever the order; equal cells keep the comparison's order.
void ComparisonModel::sortShown() {
  // A column of -1, the starting value, leaves the comparison's own order in place.
  if (sortColumn_ < 0 || sortColumn_ >= kAllColumns) return;
  const bool numbers = isNumberColumn(sortColumn_);
  struct Key {
    int row;
    std::optional<catalog::Amount> number;
    QString text;
    bool empty;
  };
  std::vector<Key> keys;
  keys.reserve(shown_.size());
  for (const int r : shown_) {
    // Builds the cells of any row not yet shown, because sorting needs its texts. The filled cache
    // then also serves data() and fitColumns.
    if (!cells_[static_cast<std::size_t>(r)]) cells_[static_cast<std::size_t>(r)] = cellsOfRow(static_cast<std::size_t>(r));
    const QString& cell = cells_[static_cast<std::size_t>(r)]->at(sortColumn_);
    // A number column keeps only the parsed amount, and a text column keeps only the text. A cell
    // counts as empty when it is blank or, in a number column, does not parse.
    Key key{r, numbers ? numberIn(cell) : std::nullopt, numbers ? QString() : cell, false};
    key.empty = numbers ? !key.number : cell.isEmpty();
    keys.push_back(std::move(key));
  }
  const bool descending = sortOrder_ == Qt::DescendingOrder;
  // Empties go last in either order. Ascending amounts 5, empty, 3 give 3, 5, empty, and
  // descending gives 5, 3, empty. stable_sort keeps equal keys in the comparison's order.
  std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.empty != b.empty) return b.empty;
    if (a.empty) return false;
    const int order = numbers ? compareAmounts(*a.number, *b.number) : QString::localeAwareCompare(a.text, b.text);
    return descending ? order > 0 : order < 0;
  });
  // keys has exactly as many entries as shown_, so shown_ is rewritten in place.
  for (std::size_t i = 0; i < keys.size(); ++i) shown_[i] = keys[i].row;
}

// A linear search over the shown rows.
int ComparisonModel::shownIndex(int rowIndex) const {
  const auto at = std::find(shown_.begin(), shown_.end(), rowIndex);
  return at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin());
}

QStringList ComparisonModel::cellsOfRow(std::size_t r) const {
  return comparisonCells(rows_[r]) + budgetCells(rows_[r], counts_[r]);
}

// Only the count column is editable; the sums beside it are worked out from it.
Qt::ItemFlags ComparisonModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == kCountColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

// Empty text clears the count. An unreadable or negative text such as "abc" or "-3" returns false
// and leaves the old count. dataChanged then covers the count through the last budget column,
// because all three sums follow from it.
bool ComparisonModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != kCountColumn) return false;
  const QString text = value.toString().trimmed();
  std::optional<catalog::Amount> count;
  if (!text.isEmpty()) {
    count = catalog::parseAmount(toCp1252(text));
    if (!count || count->units < 0) return false;  // the cell keeps its count
  }
  // index.row() is a shown place; rowIndex maps it to the place in rows_, which counts_ and cells_
  // are indexed by.
  const auto r = static_cast<std::size_t>(rowIndex(index.row()));
  counts_[r] = count;
  cells_[r].reset();
  emit dataChanged(this->index(index.row(), kCountColumn), this->index(index.row(), kAllColumns - 1));
  emit countsChanged();
  return true;
}

void ComparisonModel::setChangesOnly(bool changesOnly) {
  if (changesOnly == changesOnly_) return;
  beginResetModel();
  changesOnly_ = changesOnly;
  chooseShown();
  endResetModel();
}

// Callers wrap this in beginResetModel and endResetModel, because shown_ may change both its size
// and its order.
void ComparisonModel::chooseShown() {
  shown_.clear();
  shown_.reserve(rows_.size());
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (keeps(rows_[r])) shown_.push_back(static_cast<int>(r));
  sortShown();
}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kAllColumns;
}

const catalog::ComparisonRow& ComparisonModel::row(int shown) const {
  return rows_.at(static_cast<std::size_t>(shown_.at(static_cast<std::size_t>(shown))));
}

// const, yet it fills the cache on first use, which is why cells_ is mutable.
const QStringList& ComparisonModel::cells(int shown) const {
  const auto r = static_cast<std::size_t>(shown_.at(static_cast<std::size_t>(shown)));
  if (!cells_[r]) cells_[r] = cellsOfRow(r);
  return *cells_[r];
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
  // Rejects indexes that point past the shown rows, such as ones left over from before a reset.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole: return cells(index.row()).at(index.column());
    case Qt::BackgroundRole: return tintOf(markOfRow(row(index.row())));
    case Qt::FontRole:
      // Only the change column of a changed row is bold; fitColumns measures that column with a
      // bold font to match.
      if (index.column() == catalog::kColumnChange && row(index.row()).changed()) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::TextAlignmentRole:
      if (isNumberColumn(index.column())) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default: return {};
  }
}

// The vertical header carries the row's mark, and its tooltip and accessible text carry the change
// column's text, so the kind of change can be known without seeing the tint.
QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (role != Qt::DisplayRole || section < 0 || section >= kAllColumns) return {};
    return (comparisonHeader() + budgetHeader()).at(section);
  }
  if (section < 0 || section >= rowCount()) return {};
  if (role == Qt::DisplayRole) return markOf(row(section));
  if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) return cells(section).at(catalog::kColumnChange);
  return {};
}

QString ComparisonModel::markOf(const catalog::ComparisonRow& row) {
  switch (markOfRow(row)) {
    case Mark::Added: return QStringLiteral("+");
    case Mark::Dropped: return QStringLiteral("\u2212");
    case Mark::Up: return QStringLiteral("\u25B2");
    case Mark::Down: return QStringLiteral("\u25BC");
    case Mark::Changed: return QStringLiteral("\u2022");
    case Mark::None: break;
  }
  return {};
}

// shown holds shown places, the same ones cells() takes. Each cell passes through spreadsheetCell
// before the tabs join it, and the text ends in a newline.
QString ComparisonModel::asTabSeparated(const std::vector<int>& shown) const {
  QStringList lines{(comparisonHeader() + budgetHeader()).join(QLatin1Char('\t'))};
  for (const int r : shown) {
    QStringList cellsOfRow;
    for (const QString& cell : cells(r)) cellsOfRow << spreadsheetCell(cell);
    lines << cellsOfRow.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Returns the cells in shown order, building any that are not yet cached.
std::vector<QStringList> ComparisonModel::shownCells() const {
  std::vector<QStringList> all;
  all.reserve(shown_.size());
  for (int r = 0; r < rowCount(); ++r) all.push_back(cells(r));
  return all;
}

}  // namespace app
