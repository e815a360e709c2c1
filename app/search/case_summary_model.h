#pragma once
// The case summary's table: one row per line of a catalog::CaseSummary, in
// the columns of the command line's table. The summary holds its own
// texts, so the rows stay readable whatever the catalog does meanwhile.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "app/workbook_file.h"
#include "catalog/queries/case_summary.h"

namespace app {

class CaseSummaryModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setSummary(catalog::CaseSummary summary);
  void clear();
  const catalog::CaseSummary& summary() const { return summary_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The header, every line and the total, tab-separated for a spreadsheet,
  // each cell safe to paste.
  QString asTabSeparated() const;
  // Every line and the total in the columns of the header, for a workbook,
  // whose count, amount and sum are numbers.
  std::vector<QStringList> workbookRows() const;
  static std::vector<WorkbookColumn> workbookColumns();

 private:
  catalog::CaseSummary summary_;
};

}  // namespace app
