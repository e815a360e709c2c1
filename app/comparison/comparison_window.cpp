#include "app/comparison/comparison_window.h"

#include <QAction>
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
#include <set>

#include "app/comparison/comparison_model.h"
#include "app/comparison/comparison_table.h"
#include "app/dialogs.h"
#include "annex/volumes_file.h"
#include "app/error_display.h"
#include "app/table_window.h"
#include "app/text_codec.h"
#include "app/workbook_file.h"
#include "catalog/errors.h"

namespace app {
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
      volumes_(new QPushButton(QStringLiteral("Me&ngen laden\u2026"), this)),
      details_(new QTextBrowser(this)),
      save_(new QPushButton(QStringLiteral("Als &Excel-Datei speichern\u2026"), this)),
      model_(new ComparisonModel(this)) {
  setObjectName(QStringLiteral("Jahresvergleich"));
  setWindowTitle(QStringLiteral("Jahresvergleich"));
  before_->setObjectName(QStringLiteral("AltesJahr"));
  before_->setAccessibleName(QStringLiteral("Altes Jahr"));
  after_->setObjectName(QStringLiteral("NeuesJahr"));
  after_->setAccessibleName(QStringLiteral("Neues Jahr"));
  kind_->setObjectName(QStringLiteral("VergleichArt"));
  kind_->setAccessibleName(QStringLiteral("Art"));
  kind_->addItems({QStringLiteral("Alle"), QStringLiteral("BE"), QStringLiteral("KH")});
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
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->setWordWrap(false);
  table_->setTextElideMode(Qt::ElideMiddle);
  // The marks beside the rows say what the tint says, for every eye.
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  const QFontMetrics metrics(font());
  for (int column = 0; column < ComparisonModel::kAllColumns; ++column) {
    const QString header = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = metrics.horizontalAdvance(header) + 24;
    if (column == catalog::kColumnDescription) width = metrics.horizontalAdvance(QLatin1Char('x')) * 34;
    if (column == catalog::kColumnZeBefore || column == catalog::kColumnZeAfter)
      width = std::max(width, metrics.horizontalAdvance(QStringLiteral("ZE2026-100")) + 16);
    if (column == catalog::kColumnChange)
      width = std::max(width, metrics.horizontalAdvance(QStringLiteral("Bezeichnung, Betrag, OPS")) + 16);
    table_->horizontalHeader()->resizeSection(column, width);
  }
  table_->horizontalHeader()->setStretchLastSection(true);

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
  layout->addWidget(table_, 1);
  layout->addWidget(details_);
  layout->addWidget(summary_);
  setTabOrder(before_, after_);
  setTabOrder(after_, kind_);
  setTabOrder(kind_, changesOnly_);
  setTabOrder(changesOnly_, changeFilter_);
  setTabOrder(changeFilter_, textFilter_);
  setTabOrder(textFilter_, table_);
  setTabOrder(table_, volumes_);
  setTabOrder(volumes_, save_);

  connect(before_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(after_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  connect(changesOnly_, &QCheckBox::toggled, this, [this](bool only) { model_->setChangesOnly(only); });
  connect(changeFilter_, &QComboBox::currentIndexChanged, this,
          [this](int index) { model_->setChangeFilter(static_cast<ComparisonModel::ChangeFilter>(std::max(0, index))); });
  connect(textFilter_, &QLineEdit::textChanged, this, [this](const QString& text) { model_->setTextFilter(text); });
  connect(model_, &ComparisonModel::countsChanged, this, [this] { showSummary(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { showDetails(); });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });
  connect(volumes_, &QPushButton::clicked, this, [this] { loadVolumes(); });
  connect(save_, &QPushButton::clicked, this, [this] { saveWorkbook(); });
  connect(table_, &QTableView::doubleClicked, this, [this] { showCurrentRow(); });
  table_->installEventFilter(this);
  resize(1280, 600);
}

ComparisonWindow::~ComparisonWindow() = default;

void ComparisonWindow::followCatalog() {
  const catalog::Catalog& catalog = host_.catalog();
  const bool newCatalog = generation_ != host_.catalogGeneration();
  if (newCatalog) {
    model_->clear();
    comparisons_ = std::make_unique<catalog::YearComparisons>(catalog);
    generation_ = host_.catalogGeneration();
  }
  const QStringList years = catalog.complete() ? catalogYears(catalog) : QStringList();
  const QString before = before_->currentText(), after = after_->currentText();
  {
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
      after_->setCurrentIndex(static_cast<int>(years.size()) - 1);
      before_->setCurrentIndex(std::max(0, static_cast<int>(years.size()) - 2));
    }
  }
  refresh();
}

void ComparisonWindow::followCatalogChange() {
  if (generation_ == host_.catalogGeneration()) return;
  if (isVisible()) return followCatalog();
  // Shown again, the window compares anew; until then it holds nothing of
  // the tables that went.
  model_->clear();
  comparisons_.reset();
  generation_ = -1;
}

void ComparisonWindow::refresh() {
  if (!comparisons_ || before_->currentIndex() < 0 || after_->currentIndex() < 0) {
    model_->clear();
    summary_->setText(host_.catalog().complete() ? QString() : toQString(catalog::incompleteCatalogNote()));
    return;
  }
  if (before_->count() == 1) {
    model_->clear();
    summary_->setText(QStringLiteral("Der Katalog enth\u00E4lt nur das Jahr %1: nichts zu vergleichen").arg(before_->currentText()));
    return;
  }
  const std::string before = toCp1252(before_->currentText()), after = toCp1252(after_->currentText());
  std::vector<catalog::ComparisonRow> rows;
  for (const catalog::Kind kind : catalog::kKindsInSearchOrder) {
    // The box's items: "Alle", then the kinds in search order.
    if (kind_->currentIndex() > 0 && catalog::kKindsInSearchOrder[kind_->currentIndex() - 1] != kind) continue;
    const auto& ofKind = comparisons_->rows(before, after, kind);
    rows.insert(rows.end(), ofKind.begin(), ofKind.end());
  }
  model_->setRows(std::move(rows));
  if (loadedVolumes_) model_->setCounts(catalog::countsOfRows(model_->allRows(), *loadedVolumes_));
  showSummary();
  if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));
}

void ComparisonWindow::showSummary() {
  if (before_->count() < 2) return;
  const QString before = before_->currentText(), after = after_->currentText();
  QStringList lines{comparisonSummary(model_->allRows(), before, after)};
  if (before == after) lines << QStringLiteral("alt und neu sind dasselbe Jahr");
  else if (before > after) lines << QStringLiteral("alt ist neuer als neu");
  const auto& counts = model_->counts();
  if (std::any_of(counts.begin(), counts.end(), [](const auto& count) { return count.has_value(); }))
    lines << budgetSummary(catalog::summarizeBudget(model_->allRows(), counts), before, after);
  if (loadedVolumes_) {
    const QString missing = codesWithoutOldZeNote(catalog::codesWithoutOldZe(model_->allRows(), *loadedVolumes_), before);
    if (!missing.isEmpty()) lines << missing;
  }
  summary_->setText(lines.join(QLatin1Char('\n')));
}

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
  auto escaped = [](std::string_view text) { return toQString(text).toHtmlEscaped(); };
  QString html;
  auto side = [&](const std::optional<catalog::YearZe>& ze, const QString& year) {
    if (!ze) return QStringLiteral("<td>%1: \u2013</td>").arg(year);
    return QStringLiteral("<td><b>%1 %2</b> %3<br>%4</td>")
        .arg(year, escaped(ze->code), escaped(ze->amount.empty() ? std::string_view("ohne Betrag") : ze->amount),
             escaped(ze->description));
  };
  html += QStringLiteral("<table width=\"100%\"><tr>") + side(row.before, before_->currentText()) +
          side(row.after, after_->currentText()) + QStringLiteral("</tr></table>");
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
  const auto error = runCatchingErrors([&] {
    const QByteArray path = file.toUtf8();
    volumes = annex::readVolumes(std::string(path.constData(), static_cast<std::size_t>(path.size())));
  });
  if (error) return showErrorMessage(*error);  // the counts shown stay
  loadedVolumes_ = std::move(volumes);
  volumesFile_ = file;
  model_->setCounts(catalog::countsOfRows(model_->allRows(), *loadedVolumes_));
}

void ComparisonWindow::showCurrentRow() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return;
  const catalog::ComparisonRow& row = model_->row(current.row());
  const catalog::YearZe& ze = row.shown();
  catalog::LookupRow lookup;
  lookup.year = toCp1252(row.after ? after_->currentText() : before_->currentText());
  lookup.kind = catalog::kindCodeOf(row.kind);
  lookup.group = ze.group;
  lookup.ze = ze.code;
  lookup.description = ze.description;
  host_.showLookupRow(lookup);
  if (parentWidget()) {
    parentWidget()->window()->raise();
    parentWidget()->window()->activateWindow();
  }
}

void ComparisonWindow::copySelectedRows() const {
  const std::vector<int> rows = selectedRows(*table_);
  if (!rows.empty()) QGuiApplication::clipboard()->setText(model_->asTabSeparated(rows));
}

void ComparisonWindow::saveWorkbook() {
  saveRowsAsWorkbook(
      this, QStringLiteral("Jahresvergleich %1-%2.xlsx").arg(before_->currentText(), after_->currentText()),
      QStringLiteral("Jahresvergleich"),
      [] {
        std::vector<WorkbookColumn> columns = comparisonWorkbookColumns();
        for (const WorkbookColumn& column : budgetWorkbookColumns()) columns.push_back(column);
        return columns;
      },
      [this] { return model_->shownCells(); });
}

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
