#pragma once
// The "Suche" window (Ctrl+F): OPS codes or words, for one year or all
// years; the table follows every keystroke, and a pane below it shows what
// decides billing for the selected row. Codes are read as a case too: above
// the table, what the case can bill (case_view.h). Enter or a double click
// shows the row's ZE in the main window as the user's own picks would.

#include <QWidget>
#include <memory>

#include "app/search/search_host.h"
#include "app/search/search_input.h"
#include "catalog/queries/search.h"
#include "catalog/queries/year_comparison.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;

namespace app {

class CaseView;
class SearchResultsModel;

class SearchWindow : public QWidget {
  Q_OBJECT
 public:
  SearchWindow(SearchHost& host, QWidget* parent);
  ~SearchWindow() override;

  // Searches again with the current input, scope and catalog.
  void refresh();
  // A search that waits for typing in a very long query to pause runs now.
  void searchNow();
  // Queries longer than this are searched once typing pauses, not on every
  // keystroke: the table of a pasted list of thousands of codes takes
  // longer to build than a keystroke may.
  static constexpr int kLongestQuerySearchedAtOnce = 100000;
  // Shows the current row (or the first) in the main window.
  void showCurrentRow();
  // The selected rows in the columns shown, in their order and with their
  // titles; the case's summary before them when there is one.
  void copySelectedRows() const;
  // Asks for a file and saves every row as a workbook, the columns as
  // shown and then the group, and the case's summary on a second sheet
  // when there is one.
  void saveWorkbook();
  // The table's columns not hidden, in the order shown.
  std::vector<int> shownColumns() const;
  // How many rows decide the amount column's width: those a window shows.
  static constexpr int kRowsMeasured = 200;
  // Puts the main window's year into the year box, or the catalog's default
  // year when the catalog lacks it.
  void followMainWindowYear();
  // After the main window's tables changed: the rows go, and come back from
  // the new catalog.
  void followCatalogChange();

  SearchInput* input() const { return input_; }
  QComboBox* year() const { return year_; }
  QCheckBox* allYears() const { return allYears_; }
  QTableView* table() const { return table_; }
  QPlainTextEdit* details() const { return details_; }
  QLabel* status() const { return status_; }
  SearchResultsModel* model() const { return model_; }
  CaseView* caseView() const { return case_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void followCatalog();
  void inputChanged();
  void repaintWindows();
  void showStatus(const QString& text);
  void showDetails();
  void restoreLayout();
  void saveLayout() const;

  SearchHost& host_;
  SearchInput* input_;
  QComboBox* year_;
  QCheckBox* allYears_;
  CaseView* case_;
  QSplitter* splitter_;
  QTableView* table_;
  QPlainTextEdit* details_;
  QLabel* status_;
  QPushButton* save_;
  SearchResultsModel* model_;
  QTimer* pendingSearch_;
  // Built again whenever the main window has loaded its files anew.
  std::unique_ptr<catalog::CatalogSearch> search_;
  std::unique_ptr<catalog::YearComparisons> comparisons_;
  int searchGeneration_ = -1;
};

}  // namespace app
