#pragma once
// The search window's table: one row per row of a search result. The rows
// refer to catalog lines; their texts are read when a cell is shown. When
// the catalog's tables change under a result (a reload, a rebuild's walk),
// the rows show nothing until the window searches again.

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <vector>

#include "catalog/queries/search_result.h"

namespace app {

class SearchResultsModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kEntered, kMatched, kYear, kKind, kZe, kAmount, kFoundIn, kCombination, kDescription, kColumns };
  // Whether a column shows nothing in any row: the entered code and the
  // assignment line's code in a word search, the place found in a code
  // search, the combination where no row
  // is of a group with combination codes. Told by the rows' kinds and
  // groups, without reading their texts.
  bool columnEmpty(int column) const;

  using QAbstractTableModel::QAbstractTableModel;

  void setResult(const catalog::Catalog& catalog, catalog::SearchResult result);
  void clear();
  // Whether the catalog changed since the result was found.
  bool stale() const;
  // The row's texts; empty texts for a stale result.
  catalog::LookupRow row(int index) const;
  const catalog::SearchResult& result() const { return result_; }
  const catalog::Catalog* catalog() const { return catalog_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The given rows' cells in the given columns (the table's shown ones, in
  // their order) as tab-separated text under the columns' titles, for a
  // spreadsheet: each cell whole and safe to paste.
  QString asTabSeparated(const std::vector<int>& rows, const std::vector<int>& columns) const;
  // Every row's cells in the given columns for a workbook, followed by what
  // only the pane shows of a row (furtherWorkbookTitles).
  std::vector<QStringList> workbookRows(const std::vector<int>& columns) const;
  static QStringList furtherWorkbookTitles();
  // The widest amount text among the first rows (the ones a window shows
  // first), in the given font's pixels; the title's when wider.
  int widestAmount(const QFontMetrics& metrics, int rows) const;

 private:
  const catalog::LookupRow& described(int index) const;

  const catalog::Catalog* catalog_ = nullptr;
  catalog::SearchResult result_;
  unsigned long revision_ = 0;
  // The last row described: a paint asks for each of its cells in turn.
  mutable int describedIndex_ = -1;
  mutable catalog::LookupRow described_;
};

// A cell as a spreadsheet should take it: tabs and line breaks become
// spaces, and a text that a spreadsheet would take as a formula ("=", "+",
// "@", "-" before a non-digit) gets a leading apostrophe.
QString spreadsheetCell(const QString& text);

}  // namespace app
