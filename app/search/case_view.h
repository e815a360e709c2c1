#pragma once
// The search window's "Fall": what the case in the input can bill, above
// the rows. While the input holds codes and one year is searched, the
// summary (catalog/queries/case_summary.h) of the very search the table shows: its
// lines and the federal total. For all years only a line that a case needs
// one year. While the input holds words or nothing it is hidden and takes
// no room, so the window looks as it does without it.

#include <QWidget>

#include "catalog/tables/catalog.h"
#include "catalog/queries/search_result.h"

class QLabel;
class QTableView;

namespace app {

class CaseSummaryModel;

class CaseView : public QWidget {
  Q_OBJECT
 public:
  // Lines shown at most; more scroll.
  static constexpr int kMostLinesShown = 4;

  explicit CaseView(QWidget* parent);

  // result: the search the table shows, read against catalog.
  void showCase(const catalog::Catalog& catalog, const catalog::SearchResult& result);
  // Hidden, holding nothing.
  void clear();
  // Whether it shows a summary, which copying and saving the rows take along.
  bool hasSummary() const { return hasSummary_; }

  CaseSummaryModel* model() const { return model_; }
  QTableView* lines() const { return lines_; }
  QLabel* total() const { return total_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitHeight();

  QTableView* lines_;
  QLabel* total_;
  CaseSummaryModel* model_;
  bool hasSummary_ = false;
};

}  // namespace app
