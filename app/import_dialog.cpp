/*
 * Lets the user name four annex files and a year, read them into a plan, settle doubtful line-end
 * hyphen joins, and confirm the import. Einlesen runs read(), which fills read_ and calls
 * replan(); replan() builds plan_ from read_, the year and choices_, and shows the report. Each
 * join choice replans through choose(). An edit to a file field or the year drops plan_ and
 * disables Importieren and Bericht speichern until the next reading. Importieren asks first, saves
 * changed join choices, then calls write_, and only success accepts the dialog.
 */
#include "app/import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/error_display.h"
#include "app/text_codec.h"
#include "annex/messages.h"
#include "catalog/base/errors.h"
#include "catalog/maintenance/maintenance.h"
#include "catalog/files/safe_save.h"

namespace app {
namespace {

// Labels of the four file rows. Index a is the same annex here, in kObjectNames and in files_. The
// '&' marks each row's mnemonic.
constexpr std::array<const char*, 4> kAnnexTitles = {
    "Anlage &2 (bundeseinheitliche ZE, Betr\u00E4ge):", "Anlage &4 (krankenhausindividuelle ZE):",
    "Anlage &5 (Definitionen, differenzierte Betr\u00E4ge):", "Anlage &6 (Definitionen krankenhausindividuell):"};
constexpr std::array<const char*, 4> kObjectNames = {"Anlage2", "Anlage4", "Anlage5", "Anlage6"};

QString chooseFile(QWidget* parent, const QString& caption, const QString& start) {
  return dialogs::openFile(parent, caption, QStringLiteral("Anlagen (*.pdf *.csv *.xlsx *.txt);;Alle Dateien (*)"),
                           start);
}

// Each call builds a fresh QSettings on the same organisation and application names, so a value
// set through one is seen by the next.
QSettings settings() { return QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")); }
const QString kAnnexFolderKey = QStringLiteral("import/annexFolder");

// The ZED descriptions are a thousand lines a maintainer rarely reads: the
// report shows their heading alone unless asked.
const QString kZedHeading = QStringLiteral("ZED-Bezeichnungen abgeleitet (");

// QFile::encodeName gives the name in the file system's local 8-bit encoding. The length comes
// from the byte array, not from a terminating zero.
std::string pathOf(const QString& name) {
  const QByteArray bytes = QFile::encodeName(name);
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The question names the folder and what really changes in it.
QString confirmationText(const annex::ImportPlan& plan) {
  // Adds up the counts of every planned file, so the question gives one total for each kind of
  // change.
  annex::LineChanges total;
  for (const annex::LineChanges& file : plan.lineChanges) {
    total.added += file.added;
    total.changed += file.changed;
    total.unchanged += file.unchanged;
    total.dropped += file.dropped;
  }
  const QLocale german(QLocale::German);
  // Uses German digit grouping, so 12345 lines read as "12.345".
  const auto count = [&german](std::size_t n) { return german.toString(static_cast<qulonglong>(n)); };
  return QStringLiteral("Jahr %1 in \u201E%2\u201C importieren? Zeilen des Jahres: %3 neu, %4 ge\u00E4ndert, "
                        "%5 unver\u00E4ndert, %6 entfallen; danach wird OPS-Zuordnung.csv neu geschrieben.")
      .arg(toQString(plan.year), toQString(plan.folder), count(total.added), count(total.changed),
           count(total.unchanged), count(total.dropped));
}

}  // namespace


ImportDialog::ImportDialog(QWidget* parent, catalog::CatalogFolder folder,
                           std::function<void(const annex::ImportPlan&)> write)
    : QDialog(parent), folder_(std::move(folder)), write_(std::move(write)) {
  setObjectName(QStringLiteral("AnlagenImportieren"));
  setWindowTitle(QStringLiteral("Anlagen importieren"));
  auto* form = new QFormLayout;
  for (std::size_t a = 0; a < files_.size(); ++a) {
    files_[a] = new QLineEdit(this);
    files_[a]->setObjectName(QLatin1String(kObjectNames[a]));
    files_[a]->setMinimumWidth(420);
    auto* browse = new QPushButton(QStringLiteral("Durchsuchen\u2026"), this);
    browse->setObjectName(QLatin1String(kObjectNames[a]) + QStringLiteral("Durchsuchen"));
    // Drops the mnemonic '&' and the trailing ':'. For example, "Anlage &4
    // (krankenhausindividuelle ZE):" becomes "Anlage 4 (krankenhausindividuelle ZE)", used as the
    // file dialog's caption.
    const QString caption = QString::fromUtf8(kAnnexTitles[a]).remove(QLatin1Char('&')).chopped(1);
    browse->setAccessibleName(caption + QStringLiteral(" ausw\u00E4hlen"));
    connect(browse, &QPushButton::clicked, this, [this, a, caption] {
      const QString chosen = chooseFile(this, caption, startFolder());
      if (chosen.isEmpty()) return;
      files_[a]->setText(chosen);
      // Stores the chosen file's folder, so a later browse starts there when no field is filled,
      // in this dialog or a later one.
      settings().setValue(kAnnexFolderKey, QFileInfo(chosen).absolutePath());
    });
    // Any edit to a file name makes the last reading stale.
    connect(files_[a], &QLineEdit::textChanged, this, [this] { forgetReading(); });
    auto* row = new QHBoxLayout;
    row->addWidget(files_[a], 1);
    row->addWidget(browse);
    auto* label = new QLabel(QString::fromUtf8(kAnnexTitles[a]), this);
    label->setBuddy(files_[a]);
    form->addRow(label, row);
  }
  year_ = new QLineEdit(this);
  year_->setObjectName(QStringLiteral("Jahr"));
  year_->setMaxLength(4);
  year_->setInputMask(QStringLiteral("9999"));
  year_->setFixedWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  // A new year voids the plan but keeps read_, so warnOfYear can still compare against the
  // annexes' year. Only Einlesen plans again.
  connect(year_, &QLineEdit::textChanged, this, [this] {
    plan_.reset();
    importButton_->setEnabled(false);
    saveButton_->setEnabled(false);
    warnOfYear();
  });
  auto* yearLabel = new QLabel(QStringLiteral("&Jahr:"), this);
  yearLabel->setBuddy(year_);
  yearWarning_ = new QLabel(this);
  yearWarning_->setObjectName(QStringLiteral("JahrHinweis"));
  yearWarning_->setStyleSheet(QStringLiteral("color: #a00000"));
  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(year_);
  yearRow->addWidget(yearWarning_, 1);
  form->addRow(yearLabel, yearRow);

  report_ = new QPlainTextEdit(this);
  report_->setObjectName(QStringLiteral("Bericht"));
  report_->setAccessibleName(QStringLiteral("Bericht"));
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  report_->setMinimumHeight(260);
  zedShown_ = new QCheckBox(QStringLiteral("&ZED-Bezeichnungen zeigen"), this);
  zedShown_->setObjectName(QStringLiteral("ZedBezeichnungenZeigen"));
  // Toggling only refilters the current plan's report; nothing is read again.
  connect(zedShown_, &QCheckBox::toggled, this, [this] { showReport(); });

  joins_ = new QTableWidget(0, 3, this);
  joins_->setObjectName(QStringLiteral("Trennungen"));
  joins_->setAccessibleName(QStringLiteral("Zweifelhafte Trennungen"));
  joins_->setHorizontalHeaderLabels(
      {QStringLiteral("Trennung am Zeilenende"), QStringLiteral("Form"), QStringLiteral("Stellen")});
  joins_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  joins_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  joins_->horizontalHeader()->setStretchLastSection(true);
  joins_->verticalHeader()->hide();
  joins_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One line a join; the places in full in the cell's tooltip.
  joins_->setWordWrap(false);
  joins_->setMaximumHeight(150);
  joins_->hide();

  auto* buttons = new QDialogButtonBox(this);
  readButton_ = buttons->addButton(QStringLiteral("&Einlesen"), QDialogButtonBox::ActionRole);
  readButton_->setObjectName(QStringLiteral("Einlesen"));
  importButton_ = buttons->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
  importButton_->setObjectName(QStringLiteral("Importieren"));
  importButton_->setEnabled(false);
  saveButton_ = buttons->addButton(QStringLiteral("Bericht &speichern\u2026"), QDialogButtonBox::ActionRole);
  saveButton_->setObjectName(QStringLiteral("BerichtSpeichern"));
  saveButton_->setEnabled(false);
  // A save error shows only in a box; the report stays as it is.
  connect(saveButton_, &QPushButton::clicked, this, [this] {
    if (const auto error = runCatchingErrors([this] { saveReport(); })) showErrorMessage(*error);
  });
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(readButton_, &QPushButton::clicked, this, [this] {
    // A reading error replaces the report and is flagged by reportIsError_, so the next file edit
    // clears it.
    if (const auto error = runCatchingErrors([this] { read(); })) {
      report_->setPlainText(toQString(*error));
      reportIsError_ = true;
      showErrorMessage(*error);
    }
  });
  connect(importButton_, &QPushButton::clicked, this, [this] {
    if (const auto error = runCatchingErrors([this] { importConfirmed(); })) showErrorMessage(*error);
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  auto* joinsLabel = new QLabel(QStringLiteral("Z&weifelhafte Trennungen (die Anlagen drucken keine oder beide Formen):"), this);
  joinsLabel->setBuddy(joins_);
  joinsLabel->setObjectName(QStringLiteral("TrennungenTitel"));
  joinsLabel->hide();
  layout->addWidget(joinsLabel);
  layout->addWidget(joins_);
  auto* reportRow = new QHBoxLayout;
  reportRow->addWidget(new QLabel(QStringLiteral("Bericht:"), this));
  reportRow->addStretch(1);
  reportRow->addWidget(zedShown_);
  layout->addLayout(reportRow);
  layout->addWidget(report_, 1);
  layout->addWidget(buttons);
  // Both start from the folder's stored decisions. choose() changes only choices_, and
  // rememberChoices() updates remembered_ once they are saved.
  remembered_ = annex::readJoinChoices(folder_);
  choices_ = remembered_;
}

QString ImportDialog::startFolder() const {
  // The first filled field wins, in annex order. With none filled, the folder last chosen through
  // Durchsuchen is used, which is empty if it was never set.
  for (const QLineEdit* file : files_)
    if (!file->text().trimmed().isEmpty()) return QFileInfo(file->text().trimmed()).absolutePath();
  return settings().value(kAnnexFolderKey).toString();
}

// Runs on every file edit and at the start of read(). The report text survives unless it shows an
// error.
void ImportDialog::forgetReading() {
  read_.reset();
  plan_.reset();
  importButton_->setEnabled(false);
  saveButton_->setEnabled(false);
  // A complaint about the files goes once a file is named anew.
  if (reportIsError_) report_->clear();
  reportIsError_ = false;
}

// Reads the four annexes and shows what the import would write.
void ImportDialog::read() {
  forgetReading();
  report_->clear();
  // Maps the field index to the annex number: 0→2, 1→4, 2→5, 3→6, matching kAnnexTitles.
  for (std::size_t a = 0; a < files_.size(); ++a)
    if (files_[a]->text().trimmed().isEmpty())
      throw catalog::Error("Bitte die Datei f\xFCr " + annex::annexName(static_cast<int>(a < 2 ? 2 + 2 * a : a + 3)) +
                           " angeben.");
  read_ = annex::readAnnexes({pathOf(files_[0]->text()), pathOf(files_[1]->text()), pathOf(files_[2]->text()),
                              pathOf(files_[3]->text())});
  // The annexes' year fills the field only when the typed text is not four characters long. A full
  // year the user typed is kept, and warnOfYear reports any mismatch.
  if (const auto annexYear = annex::yearOfAnnexes(read_->years); year_->text().trimmed().size() != 4 && annexYear) {
    // Keeps the year field's textChanged slot from running while the year is filled in here.
    const QSignalBlocker quiet(year_);
    year_->setText(toQString(*annexYear));
  }
  warnOfYear();
  // A folder that cannot take the files is said now, while the report
  // stays to be read, not after the question.
  const auto unwritable = runCatchingErrors(
      [this] { catalog::ensureFolderWritable(folder_); });
  // Import stays disabled for a folder that cannot be written, but the report and its saving still
  // work.
  folderWritable_ = !unwritable;
  replan();
  showDoubtfulJoins();
  if (unwritable) showErrorMessage(*unwritable);
}

// The plan for the year and the decisions as they stand, and its report.
void ImportDialog::replan() {
  // The plan is reset before planning. If planImport throws, no stale plan remains and both
  // buttons stay disabled.
  plan_.reset();
  importButton_->setEnabled(false);
  saveButton_->setEnabled(false);
  plan_ = annex::planImport(folder_, *read_, toCp1252(year_->text()), choices_);
  showReport();
  importButton_->setEnabled(folderWritable_);
  saveButton_->setEnabled(true);
}

void ImportDialog::showReport() {
  if (!plan_) return;
  QStringList lines;
  bool inZeds = false;
  // The heading line itself is kept, and while the box is unchecked every line after it is
  // dropped. For example, lines A, "ZED-Bezeichnungen abgeleitet (3)", z1, z2 with the box
  // unchecked show only A and the heading. inZeds never turns back to false.
  for (const std::string& line : annex::reportLines(*plan_)) {
    const QString shown = toQString(line);
    if (!inZeds) lines << shown;
    if (shown.startsWith(kZedHeading)) inZeds = !zedShown_->isChecked();
  }
  report_->setPlainText(lines.join(QLatin1Char('\n')));
  // A plan's report is not an error, so a later file edit leaves it in place.
  reportIsError_ = false;
}

void ImportDialog::showDoubtfulJoins() {
  // Needs plan_, which replan() has just set inside read().
  const std::vector<annex::DoubtfulJoin>& doubtful = plan_->report.doubtfulJoins;
  joins_->setRowCount(static_cast<int>(doubtful.size()));
  for (std::size_t r = 0; r < doubtful.size(); ++r) {
    const int row = static_cast<int>(r);
    const annex::JoinChoice& choice = doubtful[r].choice;
    // The rows belong to the reading's first plan, because choose() replans without rebuilding
    // this table.
    joins_->setItem(row, 0, new QTableWidgetItem(toQString(choice.left + " | " + choice.right)));
    auto* form = new QComboBox(joins_);
    form->setObjectName(QStringLiteral("Trennung%1").arg(row + 1));
    form->setAccessibleName(toQString(choice.left + " " + choice.right));
    form->addItem(QStringLiteral("mit Bindestrich: ") + toQString(annex::JoinChoice{choice.left, choice.right, true}.joined()));
    form->addItem(QStringLiteral("ohne: ") + toQString(annex::JoinChoice{choice.left, choice.right, false}.joined()));
    // Index 0 keeps the hyphen and 1 joins without it. It is set before the connect below, so
    // filling the combo box does not call choose().
    form->setCurrentIndex(choice.keepHyphen ? 0 : 1);
    connect(form, &QComboBox::currentIndexChanged, this, [this, r](int index) {
      if (const auto error = runCatchingErrors([this, r, index] { choose(r, index == 0); })) showErrorMessage(*error);
    });
    joins_->setCellWidget(row, 1, form);
    auto* places = new QTableWidgetItem(toQString(doubtful[r].places));
    places->setToolTip(places->text());
    joins_->setItem(row, 2, places);
  }
  // The table and its title show only when some join is in doubt.
  const bool any = !doubtful.empty();
  joins_->setVisible(any);
  if (auto* title = findChild<QLabel*>(QStringLiteral("TrennungenTitel"))) title->setVisible(any);
}

void ImportDialog::choose(std::size_t row, bool keepHyphen) {
  // A row beyond the current plan's joins, or a missing plan, is ignored.
  if (!plan_ || row >= plan_->report.doubtfulJoins.size()) return;
  annex::JoinChoice choice = plan_->report.doubtfulJoins[row].choice;
  choice.keepHyphen = keepHyphen;
  // choicesChanged_ makes rememberChoices() write the file at import. The replan shows the report
  // with the new choice.
  choices_.set(choice);
  choicesChanged_ = true;
  replan();
}

// The annexes name their year: another one typed is said at once.
void ImportDialog::warnOfYear() {
  QString warning;
  if (read_) {
    const auto annexYear = annex::yearOfAnnexes(read_->years);
    const QString typed = year_->text().trimmed();
    // Warns only when the annexes yield a year and four characters are typed. For example, annexes
    // for 2024 with 2023 typed give "Die Anlagen sind für 2024.".
    if (annexYear && typed.size() == 4 && typed != toQString(*annexYear))
      warning = QStringLiteral("Die Anlagen sind f\u00FCr %1.").arg(toQString(*annexYear));
  }
  yearWarning_->setText(warning);
}

void ImportDialog::saveReport() {
  if (!plan_) return;
  const QString chosen = dialogs::saveFile(this, QStringLiteral("Bericht speichern"),
                                           QStringLiteral("Importbericht %1.txt").arg(toQString(plan_->year)),
                                           QStringLiteral("Text (*.txt);;Alle Dateien (*)"));
  if (chosen.isEmpty()) return;
  // The file gets the whole report, including the ZED lines whatever the check box says. It is
  // written as UTF-8 with CRLF line ends and a final CRLF.
  QStringList lines;
  for (const std::string& line : annex::reportLines(*plan_)) lines << toQString(line);
  // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
  // leaves any existing file as it was.
  QSaveFile file(chosen);
  QByteArray text = lines.join(QStringLiteral("\r\n")).toUtf8();
  text += "\r\n";
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    throw catalog::Error("Datei \x84" + toCp1252(chosen) + "\x93 kann nicht geschrieben werden");
}

// The decisions taken here stay with the folder for the next years.
void ImportDialog::rememberChoices() {
  // Writes only when a choice was made in this dialog.
  if (!choicesChanged_) return;
  catalog::saveTextReplacing(folder_, annex::kJoinChoicesFile, choices_.text());
  remembered_ = choices_;
  choicesChanged_ = false;
}

void ImportDialog::importConfirmed() {
  // Importieren before any reading reads first. read() throws when a file field is empty.
  if (!plan_) read();
  if (!plan_ || !folderWritable_) return;
  if (!dialogs::question(this, confirmationText(*plan_))) return;
  // The decisions are stored before write_ runs, so they are kept even when writing fails.
  rememberChoices();
  if (write_) {
    try {
      write_(*plan_);
    } catch (...) {
      // Importieren reads the annexes and the folder again.
      plan_.reset();
      throw;
    }
  }
  // Reached only after write_ returned, so plan() then holds the written plan.
  accept();
}

}  // namespace app
