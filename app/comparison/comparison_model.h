#pragma once
// The year comparison's rows for a table view: every row of the two years,
// or those a filter keeps (changed rows, one kind of change, a text in a ZE
// code or description), sorted by any column. After the comparison's
// columns come the budget's: a count per row (loaded or typed) and its sums.
// Cells are made when first shown, so that a comparison of thousands of ZEs
// fills the table at once and switching the filter costs one pass over the
// rows.

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <vector>

#include "catalog/queries/budget.h"
#include "catalog/queries/year_comparison.h"

namespace app {

class ComparisonModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // The rows refer to the catalog's lines: they go before it changes.
  void setRows(std::vector<catalog::ComparisonRow> rows);
  void clear() { setRows({}); }
  void setChangesOnly(bool changesOnly);
  bool changesOnly() const { return changesOnly_; }
  // The kinds of change the filter box offers, in its order.
  enum class ChangeFilter { All, Added, Dropped, Up, Down, Description, Ops };
  static QStringList changeFilterNames();
  void setChangeFilter(ChangeFilter filter);
  // Rows whose ZE codes or descriptions hold text, letter case ignored.
  void setTextFilter(const QString& text);

  // The counts of all rows, in their order (empty: none).
  void setCounts(std::vector<std::optional<catalog::Amount>> counts);
  const std::vector<std::optional<catalog::Amount>>& counts() const { return counts_; }
  static constexpr int kColumnCount = static_cast<int>(catalog::kComparisonColumns);
  static constexpr int kColumnSumAfter = kColumnCount + 2;
  static constexpr int kAllColumns = kColumnCount + 4;

  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A count typed over the "Anzahl" cell: a German number, or empty for none.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // A shown row.
  const catalog::ComparisonRow& row(int shown) const;
  const QStringList& cells(int shown) const;
  // Every row, shown or not.
  const std::vector<catalog::ComparisonRow>& allRows() const { return rows_; }
  // The shown row's place among all rows.
  int rowIndex(int shown) const { return shown_.at(static_cast<std::size_t>(shown)); }
  // The shown place of a row; -1 when the filter hides it.
  int shownIndex(int rowIndex) const;
  // Shown rows with the header, tab-separated as a spreadsheet takes them.
  QString asTabSeparated(const std::vector<int>& shown) const;
  // The shown rows' cells.
  std::vector<QStringList> shownCells() const;

  // How a row is marked beside its colour: new, dropped, amount up or down,
  // something else changed, unchanged.
  static QString markOf(const catalog::ComparisonRow& row);

 signals:
  // A count changed: the budget's sums are to be shown anew.
  void countsChanged();

 private:
  void chooseShown();
  void sortShown();
  QStringList cellsOfRow(std::size_t r) const;
  bool keeps(const catalog::ComparisonRow& row) const;

  std::vector<catalog::ComparisonRow> rows_;
  std::vector<std::optional<catalog::Amount>> counts_;
  mutable std::vector<std::optional<QStringList>> cells_;
  std::vector<int> shown_;
  bool changesOnly_ = false;
  ChangeFilter changeFilter_ = ChangeFilter::All;
  QString textFilter_;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace app
