/*
 * Runs the year-comparison window. Two year boxes and a kind box select rows from the catalog's
 * YearComparisons, a ComparisonModel filters and sorts them for the table, and a chart beside the
 * table shows the largest differences. refresh is the hub: it fetches the rows, reapplies loaded
 * volumes as counts, refits columns, and redraws the summary and chart. The window follows the
 * host's catalog by generation number. rowsGeneration_ counts row sets, so the chart can tell when
 * its cached bars no longer match. Counts, loaded or typed, feed the budget line and make the
 * chart rank by sums.
 */
#include "app/comparison/comparison_window.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHorizontalStackedBarSeries>
#include <QSplitter>
#include <QStyle>
#include <QToolTip>
#include <QValueAxis>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <set>

#include "app/comparison/comparison_model.h"
#include "app/comparison/comparison_table.h"
#include "app/comparison/comparison_workbook.h"
#include "app/dialogs.h"
#include "annex/volumes_file.h"
#include "app/error_display.h"
#include "app/table_window.h"
#include "app/text_codec.h"
#include "catalog/base/keys.h"
#include "app/workbook_file.h"
#include "catalog/base/errors.h"

namespace app {
// The counts come from catalog::summarize over every row, shown or not. Only nonzero kinds of
// change are listed; 3 changed rows, 2 of them up and 1 with a new description, read "3 geändert
// (Betrag ▲ 2, Bezeichnung 1)".
QString comparisonSummary(const std::vector<catalog::ComparisonRow>& rows, const QString& before,
                          const QString& after) {
  const catalog::ComparisonSummary s = catalog::summarize(rows);
  QStringList parts;
  parts << QStringLiteral("%1 unver\u00E4ndert").arg(s.unchanged);
  QStringList changes;
  if (s.amountsUp) changes << QStringLiteral("Betrag \u25B2 %1").arg(s.amountsUp);
  if (s.amountsDown) changes << QStringLiteral("Betrag \u25BC %1").arg(s.amountsDown);
  if (s.descriptionChanges) changes << QStringLiteral("Bezeichnung %1").arg(s.descriptionChanges);
  if (s.opsChanges) changes << QStringLiteral("OPS %1").arg(s.opsChanges);
  parts << QStringLiteral("%1 ge\u00E4ndert").arg(s.changed) +
               (changes.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(changes.join(QStringLiteral(", "))));
  parts << QStringLiteral("%1 neu").arg(s.added) << QStringLiteral("%1 entfallen").arg(s.dropped);
  // Hospital-specific ZEs have no federal amount: a sum of nothing says nothing.
  if (s.federalPairs > 0) {
    const catalog::Amount difference = catalog::difference(s.federalAfter, s.federalBefore);
    parts << QStringLiteral("Summe der gepaarten bundeseinheitlichen ZE: %1 %2 \u2192 %3 %4 (%5)")
                 .arg(before, toQString(catalog::formatAmount(s.federalBefore)), after,
                      toQString(catalog::formatAmount(s.federalAfter)),
                      toQString(catalog::formatAmount(difference, catalog::Sign::Always)));
  }
  return parts.join(QStringLiteral(" \u00B7 "));
}

// The widgets are children of the window and go with it. The chart view is given the chart, and
// the series, bar sets and axes are parented to the chart.
ComparisonWindow::ComparisonWindow(SearchHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(host),
      before_(new QComboBox(this)),
      after_(new QComboBox(this)),
      kind_(new QComboBox(this)),
      changesOnly_(new QCheckBox(QStringLiteral("nur \u00C4&nderungen"), this)),
      table_(new QTableView(this)),
      summary_(new QLabel(this)),
      changeFilter_(new QComboBox(this)),
      textFilter_(new QLineEdit(this)),
      volumes_(new QPushButton(QStringLiteral("Mengen &laden\u2026"), this)),
      details_(new QTextBrowser(this)),
      save_(new QPushButton(QStringLiteral("Als &Excel-Datei speichern\u2026"), this)),
      chart_(new QChart),
      chartView_(new QChartView(chart_, this)),
      series_(new QHorizontalStackedBarSeries(chart_)),
      up_(new QBarSet(QStringLiteral("h\u00F6her"), series_)),
      down_(new QBarSet(QStringLiteral("niedriger"), series_)),
      categoryAxis_(new QBarCategoryAxis(chart_)),
      valueAxis_(new QValueAxis(chart_)),
      model_(new ComparisonModel(this)) {
  setObjectName(QStringLiteral("Jahresvergleich"));
  setWindowTitle(QStringLiteral("Jahresvergleich"));
  before_->setObjectName(QStringLiteral("AltesJahr"));
  before_->setAccessibleName(QStringLiteral("Altes Jahr"));
  after_->setObjectName(QStringLiteral("NeuesJahr"));
  after_->setAccessibleName(QStringLiteral("Neues Jahr"));
  kind_->setObjectName(QStringLiteral("VergleichArt"));
  kind_->setAccessibleName(QStringLiteral("Art"));
  // Item 0 is "Alle", followed by the federal and hospital codes. refresh maps index i to
  // kKindsInSearchOrder[i - 1], so this order has to match that array's.
  kind_->addItems({QStringLiteral("Alle"), toQString(catalog::kindCodeOf(catalog::Kind::Federal)),
                   toQString(catalog::kindCodeOf(catalog::Kind::Hospital))});
  changesOnly_->setObjectName(QStringLiteral("NurAenderungen"));
  changeFilter_->setObjectName(QStringLiteral("AenderungFilter"));
  changeFilter_->setAccessibleName(QStringLiteral("\u00C4nderung"));
  changeFilter_->addItems(ComparisonModel::changeFilterNames());
  textFilter_->setObjectName(QStringLiteral("VergleichSuche"));
  textFilter_->setAccessibleName(QStringLiteral("ZE oder Bezeichnung enth\u00E4lt"));
  textFilter_->setPlaceholderText(QStringLiteral("ZE oder Bezeichnung"));
  textFilter_->setClearButtonEnabled(true);
  volumes_->setObjectName(QStringLiteral("MengenLaden"));
  details_->setObjectName(QStringLiteral("VergleichDetails"));
  details_->setAccessibleName(QStringLiteral("Das Paar im Ganzen"));
  // The details pane is capped at eight text lines; the splitter above takes the rest of the
  // height.
  details_->setMaximumHeight(QFontMetrics(font()).height() * 8);
  save_->setObjectName(QStringLiteral("AlsExcelSpeichern"));
  summary_->setObjectName(QStringLiteral("VergleichSumme"));
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summary_->setWordWrap(true);

  table_->setObjectName(QStringLiteral("VergleichTabelle"));
  table_->setAccessibleName(QStringLiteral("Vergleich"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Only the count is edited: typed over, or after F2 or a double click on it.
  table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  table_->setSortingEnabled(true);
  // With no sort indicator, no column shows as sorted at first.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setWordWrap(false);
  table_->setTextElideMode(Qt::ElideMiddle);
  // The marks beside the rows say what the tint says, for every eye.
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The group before the description, so that a ZED reads with its ZE.
  table_->horizontalHeader()->moveSection(catalog::kColumnGroup, catalog::kColumnDescription);
  fitColumns();

  chartView_->setObjectName(QStringLiteral("VergleichDiagramm"));
  chartView_->setAccessibleName(QStringLiteral("Die gr\u00F6\u00DFten Differenzen"));
  // Bars are rectangles: without antialiasing and the shadow the chart
  // paints in a few milliseconds.
  chart_->setDropShadowEnabled(false);
  chart_->setBackgroundRoundness(0);
  chartView_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QLatin1Char('x')) * 30);
  chart_->legend()->hide();
  chart_->setLocalizeNumbers(true);
  chart_->setLocale(QLocale(QLocale::German, QLocale::Germany));
  chart_->setMargins(QMargins(4, 4, 4, 4));
  up_->setColor(QColor(0xE0, 0x7B, 0x39));
  down_->setColor(QColor(0x3B, 0x75, 0xAF));
  series_->append(up_);
  series_->append(down_);
  chart_->addSeries(series_);
  chart_->addAxis(categoryAxis_, Qt::AlignLeft);
  series_->attachAxis(categoryAxis_);
  valueAxis_->setLabelFormat(QStringLiteral("%.0f"));
  chart_->addAxis(valueAxis_, Qt::AlignBottom);
  series_->attachAxis(valueAxis_);
  // Bars are drawn bottom-up while chartRows_ runs top-down, so bar i maps to chartRows_[bars - 1
  // - i]. With 10 bars, bar 0 at the bottom is chartRows_[9].
  connect(series_, &QAbstractBarSeries::clicked, this, [this](int index, QBarSet*) {
    const int bars = static_cast<int>(chartRows_.size());
    if (index >= 0 && index < bars) selectRow(chartRows_.at(static_cast<std::size_t>(bars - 1 - index)));
  });
  // Uses the same index mapping as the click. Leaving a bar, or an index out of range, hides the
  // tooltip.
  connect(series_, &QAbstractBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
    const int bars = static_cast<int>(chartRows_.size());
    if (!status || index < 0 || index >= bars) return QToolTip::hideText();
    const catalog::ComparisonRow& row = model_->allRows().at(chartRows_.at(static_cast<std::size_t>(bars - 1 - index)));
    QToolTip::showText(QCursor::pos(), toQString(row.shown().code) + QLatin1Char(' ') + toQString(row.shown().description),
                       chartView_);
  });
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("TabelleUndDiagramm"));
  split->addWidget(table_);
  split->addWidget(chartView_);
  // The table takes any extra width and cannot be collapsed, so the chart alone can be hidden by
  // dragging.
  split->setStretchFactor(0, 1);
  split->setCollapsible(0, false);

  addCopyAction(table_, [this] { copySelectedRows(); });
  addCloseKeys(this);

  auto* beforeLabel = new QLabel(QStringLiteral("&Vergleiche alt"), this);
  beforeLabel->setBuddy(before_);
  auto* afterLabel = new QLabel(QStringLiteral("&mit neu"), this);
  afterLabel->setBuddy(after_);
  auto* kindLabel = new QLabel(QStringLiteral("&Art"), this);
  kindLabel->setBuddy(kind_);
  auto* choice = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{beforeLabel, before_, afterLabel, after_, kindLabel, kind_, changesOnly_})
    choice->addWidget(widget);
  choice->addStretch(1);
  choice->addWidget(volumes_);
  choice->addWidget(save_);
  auto* filterLabel = new QLabel(QStringLiteral("&Zeigen"), this);
  filterLabel->setBuddy(changeFilter_);
  auto* textLabel = new QLabel(QStringLiteral("&Suchen"), this);
  textLabel->setBuddy(textFilter_);
  auto* filters = new QHBoxLayout;
  for (QWidget* widget : std::initializer_list<QWidget*>{filterLabel, changeFilter_, textLabel, textFilter_})
    filters->addWidget(widget);
  filters->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addLayout(filters);
  layout->addWidget(split, 1);
  layout->addWidget(details_);
  layout->addWidget(summary_);
  // The tab order follows the controls as they appear: years, kind, filters, table, then the
  // buttons.
  setTabOrder(before_, after_);
  setTabOrder(after_, kind_);
  setTabOrder(kind_, changesOnly_);
  setTabOrder(changesOnly_, changeFilter_);
  setTabOrder(changeFilter_, textFilter_);
  setTabOrder(textFilter_, table_);
  setTabOrder(table_, volumes_);
  setTabOrder(volumes_, save_);

  // A change of year or kind computes the comparison anew, whereas the filter controls below only
  // filter again inside the model.
  connect(before_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(after_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(changesOnly_, &QCheckBox::toggled, this, [this](bool only) { model_->setChangesOnly(only); });
  connect(changeFilter_, &QComboBox::currentIndexChanged, this,
          [this](int index) { model_->setChangeFilter(static_cast<ComparisonModel::ChangeFilter>(std::max(0, index))); });
  connect(textFilter_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->setTextFilter(text); });
  // New counts change the budget line and may change which rows the chart ranks.
  connect(model_, &ComparisonModel::countsChanged, this, [this] {
    showSummary();
    showChart();
  });
  // A count typed wider than its column widens the budget's columns.
  connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
    for (int column = from.column(); column <= to.column(); ++column)
      for (int row = from.row(); row <= to.row(); ++row) {
        const int wanted = table_->sizeHintForIndex(model_->index(row, column)).width() + 8;
        if (wanted > table_->columnWidth(column)) table_->setColumnWidth(column, wanted);
      }
    // Widening a budget column takes room from the description, so the description is fitted
    // again.
    fitDescription();
  });
  // A reset leaves the table without a valid current row, so the details pane follows.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { showDetails(); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });
  connect(volumes_, &QPushButton::clicked, this, [this] { loadVolumes(); });
  connect(save_, &QPushButton::clicked, this, [this] { saveWorkbook(); });
  connect(table_, &QTableView::doubleClicked, this, [this] { showCurrentRow(); });
  // The filter catches Enter and Copy on the table; see eventFilter.
  table_->installEventFilter(this);
  resize(1400, 640);
  split->setSizes({1000, 380});
}

ComparisonWindow::~ComparisonWindow() = default;

// A new catalog generation clears the model first and then replaces the comparisons, because the
// rows refer to the old catalog's lines.
void ComparisonWindow::followCatalog() {
  const catalog::Catalog& catalog = host_.catalog();
  const bool newCatalog = generation_ != host_.catalogGeneration();
  if (newCatalog) {
    model_->clear();
    comparisons_ = std::make_unique<catalog::YearComparisons>(catalog);
    generation_ = host_.catalogGeneration();
  }
  // An incomplete catalog offers no years, and refresh then shows the catalog's note.
  const QStringList years = catalog.complete() ? catalogYears(catalog) : QStringList();
  const QString before = before_->currentText(), after = after_->currentText();
  {
    // The signals are blocked so that clearing and refilling the boxes does not start several
    // refreshes; the single refresh at the end follows instead.
    const QSignalBlocker blockBefore(before_), blockAfter(after_);
    before_->clear();
    after_->clear();
    before_->addItems(years);
    after_->addItems(years);
    // Another catalog starts on its newest pair; the same one keeps the
    // years chosen.
    if (!newCatalog && years.contains(before) && years.contains(after)) {
      before_->setCurrentText(before);
      after_->setCurrentText(after);
    } else {
      // With years 2022, 2023 and 2024, new becomes 2024 and old 2023. With one year both boxes
      // show it. With none, no current item results, and refresh clears the table.
      after_->setCurrentIndex(static_cast<int>(years.size()) - 1);
      before_->setCurrentIndex(std::max(0, static_cast<int>(years.size()) - 2));
    }
  }
  refresh();
}

void ComparisonWindow::followCatalogChange() {
  // The catalog compared is still the host's, so there is nothing to do.
  if (generation_ == host_.catalogGeneration()) return;
  if (isVisible()) return followCatalog();
  // Shown again, the window compares anew; until then it holds nothing of
  // the tables that went.
  model_->clear();
  // Bumping rowsGeneration_ makes showChart draw the now empty chart, even though its fingerprint
  // may match.
  ++rowsGeneration_;
  showChart();
  comparisons_.reset();
  generation_ = -1;
}

void ComparisonWindow::refresh() {
  // No comparisons, or a box with no choice: the table and chart are emptied, and the summary
  // shows the incompleteness note or nothing.
  if (!comparisons_ || before_->currentIndex() < 0 || after_->currentIndex() < 0) {
    model_->clear();
    ++rowsGeneration_;
    showChart();
    summary_->setText(host_.catalog().complete() ? QString() : toQString(catalog::incompleteCatalogNote()));
    return;
  }
  // Both boxes hold the single year, so no pair can be compared.
  if (before_->count() == 1) {
    model_->clear();
    ++rowsGeneration_;
    showChart();
    summary_->setText(QStringLiteral("Der Katalog enth\u00E4lt nur das Jahr %1: nichts zu vergleichen").arg(before_->currentText()));
    return;
  }
  // The years go to the catalog as Windows-1252 strings.
  const std::string before = toCp1252(before_->currentText()), after = toCp1252(after_->currentText());
  std::vector<catalog::ComparisonRow> rows;
  // Rows of each chosen kind are appended in search order, so "Alle" lists one kind's rows before
  // the other's.
  for (const catalog::Kind kind : catalog::kKindsInSearchOrder) {
    // The box's items: "Alle", then the kinds in search order.
    if (kind_->currentIndex() > 0 && catalog::kKindsInSearchOrder[kind_->currentIndex() - 1] != kind) continue;
    const auto& ofKind = comparisons_->rows(before, after, kind);
    rows.insert(rows.end(), ofKind.begin(), ofKind.end());
  }
  model_->setRows(std::move(rows));
  ++rowsGeneration_;
  // setRows cleared the counts, so they are worked out again from the loaded volumes for the new
  // rows.
  if (loadedVolumes_) model_->setCounts(catalog::countsOfRows(model_->allRows(), *loadedVolumes_));
  fitColumns();
  showSummary();
  showChart();
  // Making the first row current fills the details pane.
  if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));
}

void ComparisonWindow::showSummary() {
  // With fewer than two years, refresh has already written its own message, so it is left in
  // place.
  if (before_->count() < 2) return;
  const QString before = before_->currentText(), after = after_->currentText();
  QStringList lines{comparisonSummary(model_->allRows(), before, after)};
  // Both years are compared as strings, which can flag an old year later than the new one or the
  // two being the same.
  if (before == after) lines << QStringLiteral("alt und neu sind dasselbe Jahr");
  else if (before > after) lines << QStringLiteral("alt ist neuer als neu");
  const auto& counts = model_->counts();
  // The budget line appears only when at least one row has a count.
  if (std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.has_value(); }))
    lines << budgetSummary(catalog::summarizeBudget(model_->allRows(), counts), before, after);
  if (loadedVolumes_) {
    const QString missing = codesWithoutOldZeNote(catalog::codesWithoutOldZe(model_->allRows(), *loadedVolumes_), before);
    if (!missing.isEmpty()) lines << missing;
  }
  summary_->setText(lines.join(QLatin1Char('\n')));
}

// The new year when the row has a new side, otherwise the old year.
QString ComparisonWindow::yearOf(const catalog::ComparisonRow& row) const {
  return row.after ? after_->currentText() : before_->currentText();
}

// The current pair in full: both descriptions and amounts, and the OPS
// codes that came and went with their texts.
void ComparisonWindow::showDetails() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid() || current.row() >= model_->rowCount()) {
    details_->clear();
    return;
  }
  const catalog::ComparisonRow& row = model_->row(current.row());
  const catalog::Catalog& catalog = host_.catalog();
  // All catalog texts are HTML-escaped before they enter the markup.
  auto escaped = [](std::string_view text) { return toQString(text).toHtmlEscaped(); };
  QString html;
  auto side = [&](const std::optional<catalog::YearZe>& ze, const QString& year) {
    // A missing side shows its year with a dash; a side with no amount reads "ohne Betrag".
    if (!ze) return QStringLiteral("<td>%1: \u2013</td>").arg(year);
    return QStringLiteral("<td><b>%1 %2</b> %3<br>%4</td>")
        .arg(year, escaped(ze->code), escaped(ze->amount.empty() ? std::string_view("ohne Betrag") : ze->amount),
             escaped(ze->description));
  };
  html += QStringLiteral("<table width=\"100%\"><tr>") + side(row.before, before_->currentText()) +
          side(row.after, after_->currentText()) + QStringLiteral("</tr></table>");
  // Added codes are looked up in the new year and dropped ones in the old. A code with no text
  // shows alone, and an empty list adds nothing.
  auto codes = [&](const std::vector<std::string>& list, const QString& title, const QString& year) {
    if (list.empty()) return;
    html += QStringLiteral("<p><b>%1:</b> ").arg(title);
    QStringList shown;
    for (const std::string& code : list) {
      const auto text = catalog.opsText(toCp1252(year), code);
      shown << escaped(code) + (text ? QStringLiteral(" ") + escaped(*text) : QString());
    }
    html += shown.join(QStringLiteral("; ")) + QStringLiteral("</p>");
  };
  codes(row.opsAdded, QStringLiteral("OPS hinzu"), after_->currentText());
  codes(row.opsDropped, QStringLiteral("OPS entfallen"), before_->currentText());
  details_->setHtml(html);
}

void ComparisonWindow::loadVolumes() {
  const QString file = dialogs::openFile(this, QStringLiteral("Mengen laden"),
                                         QStringLiteral("Mengen (*.csv *.txt *.xlsx);;Alle Dateien (*)"));
  if (!file.isEmpty()) loadVolumes(file);
}

void ComparisonWindow::loadVolumes(const QString& file) {
  std::optional<catalog::Volumes> volumes;
  // Reading runs inside runCatchingErrors. On an error the message is shown, and the earlier
  // volumes, file name and counts stay as they were.
  const auto error = runCatchingErrors([&] {
    const QByteArray path = file.toUtf8();
    // The path goes to the reader as its UTF-8 bytes.
    volumes = annex::readVolumes(std::string(path.constData(), static_cast<std::size_t>(path.size())));
  });
  if (error) return showErrorMessage(*error);  // the counts shown stay
  loadedVolumes_ = std::move(volumes);
  volumesFile_ = file;
  const QModelIndex current = table_->currentIndex();
  // The current row is remembered by its place among all rows, because setCounts resets the model
  // and with it the selection.
  const int currentRow = current.isValid() ? model_->rowIndex(current.row()) : -1;
  model_->setCounts(catalog::countsOfRows(model_->allRows(), *loadedVolumes_));
  // Only the budget columns are fitted again; the comparison's columns keep their widths.
  fitColumns(ComparisonModel::kColumnCount, ComparisonModel::kAllColumns - 1);
  // The row shown stays the current one.
  if (currentRow >= 0) selectRow(static_cast<std::size_t>(currentRow));
}

void ComparisonWindow::showCurrentRow() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  const catalog::ComparisonRow& row = model_->row(current.row());
  const catalog::YearZe& ze = row.shown();
  catalog::LookupRow lookup;
  // The lookup uses the new year when the row has a new side, matching yearOf.
  lookup.year = toCp1252(row.after ? after_->currentText() : before_->currentText());
  lookup.kind = catalog::kindCodeOf(row.kind);
  lookup.group = ze.group;
  lookup.ze = ze.code;
  lookup.description = ze.description;
  host_.showLookupRow(lookup);
  // The main window is raised so that the lookup it now shows comes into view.
  if (parentWidget()) {
    parentWidget()->window()->raise();
    parentWidget()->window()->activateWindow();
  }
}

void ComparisonWindow::copySelectedRows() const {
  const std::vector<int> rows = selectedRows(*table_);
  if (!rows.empty()) QGuiApplication::clipboard()->setText(model_->asTabSeparated(rows));
}

// Writes only the shown rows, in shown order. Each row's count is taken through its place among
// all rows, because counts_ is indexed that way. The suggested file name holds both years.
void ComparisonWindow::saveWorkbook() {
  const QString file = askForWorkbookPath(
      this, QStringLiteral("Jahresvergleich %1-%2.xlsx").arg(before_->currentText(), after_->currentText()));
  if (file.isEmpty()) return;
  const ComparisonBook book{QFile::decodeName(QByteArray::fromStdString(host_.catalog().folder().name())), before_->currentText(), after_->currentText(), kind_->currentText(),
                            loadedVolumes_ ? volumesFile_ : QString(), true};
  std::vector<catalog::ComparisonRow> rows;
  std::vector<std::optional<catalog::Amount>> counts;
  rows.reserve(static_cast<std::size_t>(model_->rowCount()));
  for (int r = 0; r < model_->rowCount(); ++r) {
    rows.push_back(model_->row(r));
    counts.push_back(model_->counts().at(static_cast<std::size_t>(model_->rowIndex(r))));
  }
  // A failed write only shows its message; the window is left unchanged.
  if (const auto error = runCatchingErrors([&] { writeComparisonWorkbook(file, book, rows, counts); }))
    showErrorMessage(*error);
}

// Measuring every cell through the delegate costs tens of milliseconds for
// a few thousand rows: a column's few longest texts are measured instead.
void ComparisonWindow::fitColumns(int first, int last) {
  QHeaderView* header = table_->horizontalHeader();
  const QFontMetrics metrics(font());
  QFont boldFont = font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  // The padding gives both focus-frame margins plus 8 pixels, so a measured text is not cut by the
  // cell frame.
  const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 8;
  if (last < 0) last = ComparisonModel::kAllColumns - 1;
  constexpr int kLongest = 4;
  const int columns = last - first + 1;
  // Per column its longest texts, longest first.
  std::vector<std::vector<const QString*>> longest(static_cast<std::size_t>(columns));
  // Keeps, for each column, the kLongest cells by character count, longest first. With kept
  // lengths 30, 20, 12 and 9, a cell of 15 goes in before 12, and 9 drops out. A cell no longer
  // than the shortest of four kept ones is skipped.
  for (int r = 0; r < model_->rowCount(); ++r) {
    const QStringList& cells = model_->cells(r);
    for (int column = first; column <= last; ++column) {
      auto& kept = longest[static_cast<std::size_t>(column - first)];
      const QString* cell = &cells.at(column);
      if (kept.size() == kLongest && kept.back()->size() >= cell->size()) continue;
      const auto at = std::find_if(kept.begin(), kept.end(), [&](const QString* other) { return other->size() < cell->size(); });
      kept.insert(at, cell);
      if (kept.size() > kLongest) kept.pop_back();
    }
  }
  // Long lists (OPS codes, a group's long name) end in "…"; the tooltip and
  // the pane below have them in full.
  const int widest = metrics.horizontalAdvance(QLatin1Char('x')) * 28;
  for (int column = first; column <= last; ++column) {
    // The change column is measured in bold, because data() bolds it for changed rows.
    int content = 0;
    for (const QString* cell : longest[static_cast<std::size_t>(column - first)])
      content = std::max(content, (column == catalog::kColumnChange ? bold : metrics).horizontalAdvance(*cell) + padding);
    if (column == catalog::kColumnDescription) {
      // Without room to spare the description keeps its content's width, up
      // to a long line's; the table scrolls.
      descriptionWidth_ = std::min(metrics.horizontalAdvance(QLatin1Char('x')) * 56, content);
      continue;
    }
    // Other columns get their content width capped at 28 x-widths, but never less than the
    // header's own hint.
    header->resizeSection(column, std::max(std::min(widest, content), header->sectionSizeHint(column)));
  }
  fitDescription();
}

// The description takes whatever width the visible other columns leave, but at least its header
// hint and the width fitColumns measured. When no room is left over, the table scrolls.
void ComparisonWindow::fitDescription() {
  QHeaderView* header = table_->horizontalHeader();
  int others = 0;
  for (int column = 0; column < ComparisonModel::kAllColumns; ++column)
    if (column != catalog::kColumnDescription && !header->isSectionHidden(column)) others += header->sectionSize(column);
  const int least = std::max(header->sectionSizeHint(catalog::kColumnDescription), descriptionWidth_);
  header->resizeSection(catalog::kColumnDescription, std::max(least, table_->viewport()->width() - others));
}

void ComparisonWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitDescription();
}

// The largest differences as bars, the largest at the top: warm up, cool
// down, as the table's tints.
void ComparisonWindow::showChart() {
  const auto& rows = model_->allRows();
  const auto& counts = model_->counts();
  // Returns up to kChartBars rows by difference, ranked by sums once any count is set.
  const std::vector<catalog::RowDifference> largest = catalog::largestDifferences(rows, counts, kChartBars);
  const bool bySums = std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.has_value(); });
  // On two lines: the pane is narrow.
  const QString title =
      largest.empty() ? QString()
                      : largestDifferencesTitle(largest.size(), bySums, before_->currentText(), after_->currentText())
                            .replace(QStringLiteral(" der "), QStringLiteral("<br>der "));
  // A count typed for a row outside the largest changes no bar: the chart
  // is not drawn anew.
  QStringList shown{title};
  // A fingerprint of the title and each bar's row, units and scale.
  for (const catalog::RowDifference& bar : largest)
    shown << QStringLiteral("%1 %2 %3").arg(bar.row).arg(bar.difference.units).arg(bar.difference.scale);
  // An unchanged fingerprint from the same row set skips the redraw. The generation check is
  // needed because a new row set can repeat the same indexes and differences for different rows.
  if (shown == chartShown_ && chartGeneration_ == rowsGeneration_) return;
  chartShown_ = shown;
  chartGeneration_ = rowsGeneration_;
  chartRows_.clear();
  chart_->setTitle(title);
  // The series and axes stay; their values are replaced, which costs a
  // fraction of drawing a new chart.
  QList<qreal> ups, downs;
  QStringList categories;
  double lowest = 0, highest = 0;
  // The series draws its first category at the bottom.
  for (auto bar = largest.rbegin(); bar != largest.rend(); ++bar) {
    // The bar's length only: the amount itself stays exact.
    const double number = static_cast<double>(bar->difference.units) / std::pow(10.0, bar->difference.scale);
    // lowest and highest start at 0, so the value axis always includes zero.
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
    // Each bar has a value in one set and zero in the other, so in the stacked series it grows to
    // the right or left of zero in its own colour.
    ups << (number > 0 ? number : 0);
    downs << (number < 0 ? number : 0);
    // Category labels must differ from one another, so a code that appears on two bars gets a
    // trailing space for each repeat.
    QString label = toQString(rows[bar->row].shown().code);
    while (categories.contains(label)) label += QLatin1Char(' ');
    categories << label;
    // Inserting at the front leaves chartRows_ in the largest-first order, which is top-down on
    // screen.
    chartRows_.insert(chartRows_.begin(), bar->row);
  }
  up_->remove(0, up_->count());
  down_->remove(0, down_->count());
  up_->append(ups);
  down_->append(downs);
  // The categories are replaced only when they differ, which spares the axis a relayout.
  if (categories != categoryAxis_->categories()) {
    categoryAxis_->clear();
    categoryAxis_->append(categories);
  }
  valueAxis_->setRange(lowest, highest);
  valueAxis_->setTickCount(3);
  valueAxis_->applyNiceNumbers();
  // With no bars, the series and both axes are hidden, leaving only the empty chart.
  series_->setVisible(!largest.empty());
  categoryAxis_->setVisible(!largest.empty());
  valueAxis_->setVisible(!largest.empty());
}

// Takes a place among all rows. If a filter hides the row, all three filters are reset, each
// filtering again through its signal, and the row is looked up again. It is given up only if it is
// still hidden.
void ComparisonWindow::selectRow(std::size_t rowIndex) {
  int shown = model_->shownIndex(static_cast<int>(rowIndex));
  if (shown < 0) {
    // A filter hides it: all rows again.
    changesOnly_->setChecked(false);
    changeFilter_->setCurrentIndex(0);
    textFilter_->clear();
    shown = model_->shownIndex(static_cast<int>(rowIndex));
    if (shown < 0) return;
  }
  // The current column stays where it was, so moving between rows keeps the cell the user was in.
  const QModelIndex index = model_->index(shown, table_->currentIndex().isValid() ? table_->currentIndex().column() : 0);
  table_->setCurrentIndex(index);
  table_->selectRow(shown);
  table_->scrollTo(index);
}

// Enter opens the current row in the search window, and Copy copies whole selected rows rather
// than the table's current cell.
bool ComparisonWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      showCurrentRow();
      return true;
    }
    // The table would copy its current cell alone.
    if (key->matches(QKeySequence::Copy)) {
      copySelectedRows();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
