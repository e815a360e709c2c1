/*
 * Provides a separate search window over the host's catalog. Typing calls refresh, either at once
 * or, for long input, after a pause. Refresh first makes sure the search index and year
 * comparisons belong to the host's current catalog generation, then runs the search, and hands the
 * result to the case view and the results model. It then hides empty columns, sizes the amount
 * column and writes the status line. Moving the current row refills the details pane. Enter or a
 * double click passes the row to the host. The geometry, column state and splitter are read from
 * settings when the window is built and written back when it closes.
 */
#include "app/search/search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <set>

#include "app/clock.h"
#include "app/table_window.h"
#include "app/workbook_file.h"
#include "catalog/queries/ops_lookup.h"
#include "app/shown_text.h"
#include "app/error_display.h"
#include "app/search/case_summary_model.h"
#include "app/search/case_view.h"
#include "app/search/search_details.h"
#include "app/search/search_input.h"
#include "app/search/search_results_model.h"
#include "app/text_codec.h"
#include "app/while_painting.h"
#include "catalog/base/errors.h"

namespace app {
namespace {

QSettings settings() { return QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")); }

}  // namespace

SearchWindow::SearchWindow(SearchHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(host),
      input_(new SearchInput(this)),
      year_(new QComboBox(this)),
      allYears_(new QCheckBox(QStringLiteral("Alle &Jahre"), this)),
      case_(new CaseView(this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      table_(new QTableView(splitter_)),
      details_(new QPlainTextEdit(splitter_)),
      status_(new QLabel(this)),
      save_(new QPushButton(QStringLiteral("Als &Excel-Datei speichern\u2026"), this)),
      model_(new SearchResultsModel(this)),
      pendingSearch_(new QTimer(this)) {
  setObjectName(QStringLiteral("Suche"));
  setWindowTitle(QStringLiteral("Suche"));
  // The parent's font is copied explicitly, so the window matches the main window.
  if (parent) setFont(parent->font());

  auto* label = new QLabel(QStringLiteral("&OPS-Kodes oder Suchw\u00F6rter:"), this);
  label->setBuddy(input_);
  input_->setObjectName(QStringLiteral("SearchInput"));
  input_->setAccessibleName(QStringLiteral("OPS-Kodes oder Suchw\u00F6rter"));
  input_->setPlaceholderText(QStringLiteral("z. B. 8-854.2, 885421 8-918.01 oder H\u00E4modialyse"));
  auto* yearLabel = new QLabel(QStringLiteral("J&ahr:"), this);
  yearLabel->setBuddy(year_);
  year_->setObjectName(QStringLiteral("SearchYear"));
  year_->setAccessibleName(QStringLiteral("Jahr"));
  allYears_->setObjectName(QStringLiteral("AllYears"));
  allYears_->setAccessibleName(QStringLiteral("Alle Jahre"));
  allYears_->setToolTip(QStringLiteral("Sonst nur das gew\u00E4hlte Jahr"));

  table_->setObjectName(QStringLiteral("SearchResults"));
  table_->setAccessibleName(QStringLiteral("Ergebnisse"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  // Descriptions of dose classes differ at their end: a cut text keeps both
  // ends; the tooltip and the pane have it whole.
  table_->setTextElideMode(Qt::ElideMiddle);
  table_->verticalHeader()->setVisible(false);
  // Rows get the font's height plus a margin, fixed once for the table.
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
  // Widths are the user's, not measured per keystroke: the description
  // takes what the others leave.
  QHeaderView* header = table_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(true);
  // Wide enough for a usual entry and the header; a longer one elides.
  const QFontMetrics metrics(font());
  const char* const samples[] = {"8-854.2 R", "8-854.21", "2026", "", "ZE2026-01", "krankenhausindividuell",
                                 "OPS-Text 8-854.2", "nur mit 8-83b.80 oder 8-83b.82"};
  // The description is left out because it stretches into whatever width remains; every other
  // column gets the widest of its sample, its header and, for amounts, a six-digit amount, plus
  // padding.
  for (int column = 0; column < SearchResultsModel::kDescription; ++column) {
    const QString headerText = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    header->resizeSection(column, std::max({metrics.horizontalAdvance(QString::fromLatin1(samples[column])),
                                            metrics.horizontalAdvance(headerText),
                                            column == SearchResultsModel::kAmount
                                                ? metrics.horizontalAdvance(QStringLiteral("999.999,99"))
                                                : 0}) + 20);
  }

  details_->setObjectName(QStringLiteral("SearchDetails"));
  details_->setAccessibleName(QStringLiteral("Einzelheiten"));
  details_->setReadOnly(true);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  splitter_->setChildrenCollapsible(false);
  splitter_->setStretchFactor(0, 3);
  splitter_->setStretchFactor(1, 2);
  status_->setObjectName(QStringLiteral("SearchStatus"));
  status_->setAccessibleName(QStringLiteral("Trefferzahl"));
  // A pasted list can make the note of what was ignored very long: it must
  // not widen the window, which keeps the width the user gave it.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  addCopyAction(table_, [this] { copySelectedRows(); });

  // Strg+W and Escape close this window, Strg+Q ends the program from here
  // as from the main window.
  addCloseKeys(this);
  // Quitting closes the main window first and then this one.
  auto* quit = new QAction(this);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, [this] {
    if (parentWidget()) parentWidget()->window()->close();
    close();
  });
  addAction(quit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(input_);
  auto* scope = new QHBoxLayout;
  scope->addWidget(yearLabel);
  scope->addWidget(year_);
  scope->addWidget(allYears_);
  scope->addStretch(1);
  layout->addLayout(scope);
  layout->addWidget(case_);
  layout->addWidget(splitter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(save_);
  layout->addLayout(bottom);
  setTabOrder(input_, year_);
  setTabOrder(year_, allYears_);
  setTabOrder(allYears_, case_->lines());
  setTabOrder(case_->lines(), table_);
  setTabOrder(table_, details_);
  setTabOrder(details_, save_);
  save_->setObjectName(QStringLiteral("AlsExcelSpeichern"));
  connect(save_, &QPushButton::clicked, this, [this] { saveWorkbook(); });

  // Each start restarts the single-shot timer, so a long input is searched only 300 ms after the
  // last change.
  pendingSearch_->setSingleShot(true);
  pendingSearch_->setInterval(300);
  connect(pendingSearch_, &QTimer::timeout, this, [this] { refresh(); });
  connect(input_, &QPlainTextEdit::textChanged, this, [this] { inputChanged(); });
  // Searching all years makes the year box meaningless, so it is disabled while checked.
  connect(allYears_, &QCheckBox::toggled, this, [this](bool all) {
    year_->setEnabled(!all);
    refresh();
  });
  connect(year_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(input_, &SearchInput::returnPressed, this, [this] { showCurrentRow(); });
  connect(table_, &QTableView::doubleClicked, this, [this] { showCurrentRow(); });
  // The pane follows the current row; after a model reset it is refilled as well, falling back to
  // the first row.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { showDetails(); });
  // Key handling for Down, Enter, copying and Escape is taken over in eventFilter.
  input_->installEventFilter(this);
  table_->installEventFilter(this);
  // Restoring last lets a stored column state override the measured widths set above.
  restoreLayout();
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::showStatus(const QString& text) {
  // More than a wide screen shows is cut; the tooltip has the whole note.
  constexpr qsizetype kShown = 400;
  status_->setText(text.size() > kShown ? text.left(kShown) + QStringLiteral("\u2026") : text);
  status_->setToolTip(text.size() > kShown ? text.left(kShownCharacters) : QString());
}

void SearchWindow::restoreLayout() {
  QSettings stored = settings();
  // Missing or unreadable stored geometry makes restoreGeometry fail, and the window falls back to
  // 900 by 520 pixels.
  if (!restoreGeometry(stored.value(QStringLiteral("Suche/Fenster")).toByteArray())) resize(900, 520);
  // A size stored on a larger screen, or by an earlier version that let a
  // long note widen the window, is fitted to this screen.
  if (const QScreen* shown = screen()) {
    const QSize room = shown->availableGeometry().size();
    if (width() > room.width() || height() > room.height())
      resize(std::min(width(), room.width()), std::min(height(), room.height()));
  }
  table_->horizontalHeader()->restoreState(stored.value(QStringLiteral("Suche/Spalten")).toByteArray());
  splitter_->restoreState(stored.value(QStringLiteral("Suche/Teilung")).toByteArray());
}

void SearchWindow::saveLayout() const {
  QSettings stored = settings();
  stored.setValue(QStringLiteral("Suche/Fenster"), saveGeometry());
  stored.setValue(QStringLiteral("Suche/Spalten"), table_->horizontalHeader()->saveState());
  stored.setValue(QStringLiteral("Suche/Teilung"), splitter_->saveState());
}

// The layout is saved on every close, including a close through Escape or the quit shortcut.
void SearchWindow::closeEvent(QCloseEvent* event) {
  saveLayout();
  QWidget::closeEvent(event);
}

void SearchWindow::followCatalog() {
  // The index is rebuilt only when none exists or the host's catalog has been loaded anew since it
  // was built.
  if (search_ && searchGeneration_ == host_.catalogGeneration()) return;
  model_->clear();
  search_.reset();
  // Preparing the texts of a large catalog takes a while; the windows
  // repaint meanwhile.
  search_ = whilePainting([&catalog = host_.catalog()] { return std::make_unique<catalog::CatalogSearch>(catalog); },
                          [this] { repaintWindows(); });
  // The comparisons are rebuilt alongside the index, so the pane's other-years section reads the
  // same catalog.
  comparisons_ = std::make_unique<catalog::YearComparisons>(host_.catalog());
  searchGeneration_ = host_.catalogGeneration();
  std::vector<std::string> years = host_.catalog().yearsLastFirst();
  // Sorting through reverse iterators leaves the forward order descending, so the newest year
  // comes first in the box.
  std::sort(years.rbegin(), years.rend());
  // The blocker keeps clearing and refilling the box from firing refresh for every index change.
  const QSignalBlocker block(year_);
  const QString chosen = year_->currentText();
  year_->clear();
  for (const std::string& year : years) year_->addItem(toQString(year));
  // A year that no longer exists gives -1, which falls back to the first and newest year.
  year_->setCurrentIndex(std::max(0, year_->findText(chosen)));
}

void SearchWindow::followMainWindowYear() {
  followCatalog();
  int index = year_->findText(toQString(host_.shownYear()));
  // When the main window's year is not in the box, the catalog's default year is chosen instead;
  // that can still be -1, which leaves the box empty.
  if (index == -1) index = year_->findText(toQString(host_.catalog().defaultYear(currentYearText())));
  const QSignalBlocker block(year_);
  year_->setCurrentIndex(index);
}

void SearchWindow::followCatalogChange() {
  // Nothing is done while the index matches the catalog's generation and the result still matches
  // its revision.
  if (searchGeneration_ == host_.catalogGeneration() && !model_->stale()) return;
  // A visible window searches again at once; refresh rebuilds the index through followCatalog.
  if (isVisible()) return refresh();
  // Shown again, the window searches anew; until then it holds nothing of
  // the tables that went.
  search_.reset();
  comparisons_.reset();
  // A generation of -1 never matches, so the next followCatalog builds afresh.
  searchGeneration_ = -1;
  model_->clear();
  case_->clear();
}

void SearchWindow::repaintWindows() {
  if (parentWidget() && parentWidget()->isVisible()) parentWidget()->repaint();
  if (isVisible()) repaint();
}

void SearchWindow::inputChanged() {
  // The character count includes the final paragraph separator; short inputs are searched at once,
  // longer ones wait for the timer.
  if (input_->document()->characterCount() <= kLongestQuerySearchedAtOnce) return refresh();
  pendingSearch_->start();
  showStatus(QStringLiteral("Die Tabelle folgt, sobald die Eingabe ruht"));
}

void SearchWindow::searchNow() {
  // Only a search still waiting on the timer is run, so actions that read the table never see a
  // result older than the input.
  if (pendingSearch_->isActive()) refresh();
}

void SearchWindow::refresh() {
  pendingSearch_->stop();
  const auto error = runCatchingErrors([this] {
    followCatalog();
    const catalog::Catalog& catalog = host_.catalog();
    // An incomplete catalog empties the table and case view and only shows the note.
    if (!catalog.complete()) {
      model_->clear();
      case_->clear();
      showStatus(toQString(catalog::incompleteCatalogNote()));
      return;
    }
    const std::optional<std::string> year =
        allYears_->isChecked() ? std::nullopt : std::optional(toCp1252(year_->currentText()));
    catalog::SearchResult result = search_->search(toCp1252(input_->text()), year);
    QStringList status{result.rows.size() == 1 ? QStringLiteral("1 Zeile")
                                               : QStringLiteral("%1 Zeilen").arg(result.rows.size())};
    status << (year ? toQString(catalog::searchedYearNote(*year)) : QStringLiteral("alle Jahre"));
    if (!result.ignored.empty()) status << toQString(catalog::ignoredNote(result.ignored));
    // The case view reads the result before it is moved into the model; swapping these two lines
    // would hand it an emptied result.
    case_->showCase(catalog, result);
    model_->setResult(catalog, std::move(result));
    // Only these four columns can be empty for a whole result; the others always stay shown.
    for (const int column : {SearchResultsModel::kEntered, SearchResultsModel::kMatched, SearchResultsModel::kFoundIn,
                             SearchResultsModel::kCombination})
      table_->setColumnHidden(column, model_->columnEmpty(column));
    // The amounts the window shows first decide their column's width; the
    // description takes the rest.
    table_->horizontalHeader()->resizeSection(
        SearchResultsModel::kAmount, model_->widestAmount(table_->fontMetrics(), kRowsMeasured) + 20);
    showStatus(status.join(QStringLiteral(" \u00B7 ")));
  });
  if (error) showErrorMessage(*error);
}

void SearchWindow::showDetails() {
  const QModelIndex current = table_->currentIndex();
  // Without a current index, the first row is described if there is one; -1 leaves the pane empty.
  const int row = current.isValid() ? current.row() : (model_->rowCount() > 0 ? 0 : -1);
  const auto error = runCatchingErrors([this, row] {
    details_->setPlainText(row == -1 || model_->stale() ? QString() : withLongLinesCut(detailsText(*model_, row, comparisons_.get())));
  });
  // An error while building the text leaves the pane empty instead of showing a message.
  if (error) details_->setPlainText(QString());
}

void SearchWindow::showCurrentRow() {
  searchNow();
  // A stale result is not passed on, since its rows no longer match the catalog.
  if (model_->rowCount() == 0 || model_->stale()) return;
  const QModelIndex current = table_->currentIndex();
  const catalog::LookupRow row = model_->row(current.isValid() ? current.row() : 0);
  // A row that was not found has nothing the main window could show.
  if (!row.found) return;
  host_.showLookupRow(row);
  // The main window comes to the front, not only the form inside it.
  if (parentWidget()) {
    parentWidget()->window()->raise();
    parentWidget()->window()->activateWindow();
  }
}

std::vector<int> SearchWindow::shownColumns() const {
  const QHeaderView* header = table_->horizontalHeader();
  std::vector<int> columns;
  // Columns are collected in visual order, so copies and workbooks follow the order the user
  // dragged them into; hidden columns are skipped.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int column = header->logicalIndex(visual);
    if (!header->isSectionHidden(column)) columns.push_back(column);
  }
  return columns;
}

void SearchWindow::saveWorkbook() {
  searchNow();
  const auto sheets = [this] {
    const std::vector<int> columns = shownColumns();
    std::vector<WorkbookColumn> titles;
    for (const int column : columns) {
      WorkbookColumn& title = titles.emplace_back();
      title.header = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      // Amounts and years are given number formats in the workbook; every other column is written
      // as text.
      if (column == SearchResultsModel::kAmount) title.numberFormat = amountFormat();
      if (column == SearchResultsModel::kYear) title.numberFormat = QStringLiteral("0");
    }
    // The titles for the extra cells that workbookRows appends after the shown columns, without a
    // number format.
    for (const QString& further : SearchResultsModel::furtherWorkbookTitles()) titles.push_back({further, {}});
    std::vector<WorkbookSheet> all{{QStringLiteral("Suche"), titles, model_->workbookRows(columns)}};
    // The case sheet is added only while the case view shows a summary.
    if (case_->hasSummary())
      all.push_back({QStringLiteral("Fall"), CaseSummaryModel::workbookColumns(), case_->model()->workbookRows()});
    return all;
  };
  saveSheetsAsWorkbook(this, QStringLiteral("Suche.xlsx"), sheets);
}

void SearchWindow::copySelectedRows() const {
  const std::vector<int> rows = selectedRows(*table_);
  // Nothing selected leaves the clipboard untouched.
  if (rows.empty()) return;
  // A blank line between the two tables, as a spreadsheet keeps them apart.
  const QString summary = case_->hasSummary() ? case_->model()->asTabSeparated() + QLatin1Char('\n') : QString();
  QGuiApplication::clipboard()->setText(summary + model_->asTabSeparated(rows, shownColumns()));
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Down in the input's last line jumps into the table only when there are rows; otherwise the
  // input handles the key as usual.
  if (watched == input_ && key->key() == Qt::Key_Down && input_->cursorInLastLine()) {
    searchNow();
    if (model_->rowCount() > 0) {
      table_->setFocus();
      table_->selectRow(0);
      return true;
    }
  }
  if (watched == table_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    showCurrentRow();
    return true;
  }
  // The table would copy its current cell alone.
  if (watched == table_ && key->matches(QKeySequence::Copy)) {
    copySelectedRows();
    return true;
  }
  // Escape closes the window from both the input and the table.
  if (key->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
