#pragma once
// The "Jahresvergleich" window (Strg+J): two years of the catalog side by
// side, what is new, dropped or changed, with a summary line. Enter shows
// the row's ZE in the main window; Strg+C copies rows; the rows shown can
// be saved as an Excel workbook. Beside the table a chart shows the largest
// differences (of the budget's sums once counts are given); a click on a
// bar selects its row.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/search/search_host.h"
#include "catalog/queries/budget.h"
#include "catalog/queries/year_comparison.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextBrowser;
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QHorizontalStackedBarSeries;
class QValueAxis;

namespace app {

class ComparisonModel;

class ComparisonWindow : public QWidget {
  Q_OBJECT
 public:
  ComparisonWindow(SearchHost& host, QWidget* parent);
  ~ComparisonWindow() override;

  // Fills the year boxes from the catalog (newest and the one before when
  // the years shown are gone) and compares.
  void followCatalog();
  // After the main window's tables changed: the rows go, and come back
  // from the new catalog.
  void followCatalogChange();
  // Compares the chosen years and kind again.
  void refresh();
  // Shows the current row's ZE in the main window.
  void showCurrentRow();
  void copySelectedRows() const;
  // Asks for a file and saves the rows shown as a workbook.
  void saveWorkbook();
  // Asks for a volumes file and gives its counts to the old year's ZEs.
  void loadVolumes();
  void loadVolumes(const QString& file);

  QComboBox* before() const { return before_; }
  QComboBox* after() const { return after_; }
  QComboBox* kind() const { return kind_; }
  QCheckBox* changesOnly() const { return changesOnly_; }
  QTableView* table() const { return table_; }
  QLabel* summary() const { return summary_; }
  QComboBox* changeFilter() const { return changeFilter_; }
  QLineEdit* textFilter() const { return textFilter_; }
  QTextBrowser* details() const { return details_; }
  ComparisonModel* model() const { return model_; }
  QChartView* chartView() const { return chartView_; }
  // The rows (of all rows) of the chart's bars, largest first.
  const std::vector<std::size_t>& chartRows() const { return chartRows_; }
  // Selects a row of all rows, showing it first when a filter hides it.
  void selectRow(std::size_t rowIndex);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showSummary();
  void showDetails();
  void showChart();
  // Columns as wide as their content and header, the description the rest.
  void fitColumns(int first = 0, int last = -1);
  void fitDescription();
  void resizeEvent(QResizeEvent* event) override;
  QString yearOf(const catalog::ComparisonRow& row) const;

  SearchHost& host_;
  QComboBox* before_;
  QComboBox* after_;
  QComboBox* kind_;
  QCheckBox* changesOnly_;
  QTableView* table_;
  QLabel* summary_;
  QComboBox* changeFilter_;
  QLineEdit* textFilter_;
  QPushButton* volumes_;
  QTextBrowser* details_;
  QPushButton* save_;
  QChart* chart_;
  QChartView* chartView_;
  QHorizontalStackedBarSeries* series_;
  QBarSet* up_;
  QBarSet* down_;
  QBarCategoryAxis* categoryAxis_;
  QValueAxis* valueAxis_;
  std::vector<std::size_t> chartRows_;
  int descriptionWidth_ = 0;
  // What the chart shows (title, rows and differences) and of which rows.
  QStringList chartShown_;
  int rowsGeneration_ = 0, chartGeneration_ = -1;
  std::optional<catalog::Volumes> loadedVolumes_;
  QString volumesFile_;
  ComparisonModel* model_;
  std::unique_ptr<catalog::YearComparisons> comparisons_;
  int generation_ = -1;
};

// The summary line of rows: the count of each change and the paired
// federal ZEs' amounts in both years.
QString comparisonSummary(const std::vector<catalog::ComparisonRow>& rows, const QString& before,
                          const QString& after);

}  // namespace app
