#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QCloseEvent>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "app/dialogs.h"
#include "app/import_dialog.h"
#include "app/information.h"
#include "app/start_folder.h"
#include "app/text_codec.h"
#include "app/window/tform1.h"
#include "catalog/files/file_names.h"
#include "catalog/tables/tables.h"

namespace app {
namespace {

// Shortcuts TForm1 handles itself are only named in the menu; a second
// shortcut for the same keys would make both ambiguous.
QString withKeys(const QString& text, const QString& keys) { return text + QLatin1Char('\t') + keys; }

// Every shortcut of the windows, as a table: a message box would wrap a
// tab-separated text into its key column.
QString shortcutsText() {
  static const std::pair<const char16_t*, const char16_t*> kShortcuts[] = {
      {u"Strg+F", u"Suche: OPS-Kodes, Falllisten oder W\u00F6rter"},
      {u"Strg+J", u"Jahresvergleich: neue, entfallene und ge\u00E4nderte ZE zweier Jahre"},
      {u"Strg+O", u"Ordner \u00F6ffnen"},
      {u"Strg+Umschalt+O", u"OPS-Match: OPS-Zuordnung.csv neu schreiben"},
      {u"Strg+Q", u"Beenden (aus jedem Fenster)"},
      {u"Strg+Umschalt+Y", u"zum Jahr des Katalogs, wenn ihm das angezeigte fehlt"},
      {u"Tab", u"Jahr, OPS-Ziffer, Art, ZE-Gruppe, ZE, dann die Textfelder"},
      {u"Esc", u"OPS-Ziffer: zur\u00FCck zum Stand vor der Eingabe"},
      {u"Eingabe", u"OPS-Ziffer: sagt, wenn der Kode kein ZE ausl\u00F6st"},
      {u"Pfeil runter", u"Suchfenster: von der letzten Eingabezeile in die Tabelle"},
      {u"Eingabe", u"Suchfenster: zeigt die ZE der Zeile im Hauptfenster"},
      {u"Strg+C", u"Textfelder: kopiert die Auswahl, in einer OPS-Liste ohne Auswahl den Kode der Zeile"},
      {u"Strg+C", u"Suchfenster, Jahresvergleich: kopiert die markierten Zeilen"},
      {u"Strg+W, Esc", u"Suchfenster, Jahresvergleich: schlie\u00DFen"},
  };
  QString rows;
  for (const auto& [keys, what] : kShortcuts)
    rows += QStringLiteral("<tr><td style=\"white-space:nowrap; padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                .arg(QString::fromUtf16(keys), QString::fromUtf16(what).toHtmlEscaped());
  return QStringLiteral("<table>") + rows + QStringLiteral("</table>");
}

// Whether the folder shows a catalog file, however broken: an import is
// offered only for a folder without one.
bool catalogFileSeen(const catalog::CatalogFolder& folder) {
  return ::faccessat(folder.fd(), catalog::catalogFilePath(folder, catalog::kCatalogFile).c_str(), F_OK, 0) == 0;
}

}  // namespace

MainWindow::MainWindow(catalog::CatalogFolder folder) : form_(new TForm1(this, std::move(folder))) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvelo")));
  setCentralWidget(form_);
  createMenus();
  createStatusLine();
  move(68, 106);
  restoreSize();
  form_->onCatalogLoaded([this] { followCatalog(); });
  form_->onEventShown([this] { showStatus(); });
  followCatalog();
  showStatus();
  form_->yearBox()->widget()->setFocus();
}

namespace {

QSettings settings() { return QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")); }
const QString kSizeKey = QStringLiteral("Hauptfenster/Groesse");

}  // namespace

// The size the user last gave the window, never below its first size nor
// beyond the screen; the place stays the layout's.
void MainWindow::restoreSize() {
  const QSize stored = settings().value(kSizeKey).toSize();
  if (!stored.isValid()) return;
  QSize size = stored.expandedTo(minimumSizeHint());
  if (const QScreen* shown = screen()) size = size.boundedTo(shown->availableGeometry().size());
  resize(size.expandedTo(minimumSizeHint()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  settings().setValue(kSizeKey, size());
  QMainWindow::closeEvent(event);
}

MainWindow::~MainWindow() {
  form_->onCatalogLoaded({});
  form_->onEventShown({});
}

// Below the form: the window grows by the line. A
// label's text is its accessible name, so a screen reader reads each new
// status as it changes.
void MainWindow::createStatusLine() {
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Statuszeile"));
  status_->setAccessibleDescription(QStringLiteral("Statuszeile"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // One line high also while empty, so that the window keeps its size when
  // something is said.
  status_->setMinimumHeight(status_->fontMetrics().height());
  // A long status is cut rather than widening the window past the size
  // the user gave it; the tooltip has it whole.
  status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(status_, 1);
  // While the catalog lacks the year shown, a way to the one it has.
  yearLink_ = new QLabel(this);
  yearLink_->setObjectName(QStringLiteral("ZumKatalogjahr"));
  yearLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  yearLink_->hide();
  connect(yearLink_, &QLabel::linkActivated, this,
          [this] { form_->runUserEvent([this] { form_->goToCatalogYear(); }); });
  statusBar()->addPermanentWidget(yearLink_);
  // A folder without a catalog is most likely one to import into.
  importLink_ = new QLabel(QStringLiteral("<a href=\"import\">Anlagen importieren\u2026</a>"), this);
  importLink_->setObjectName(QStringLiteral("AnlagenImportierenLink"));
  importLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  importLink_->hide();
  connect(importLink_, &QLabel::linkActivated, this, [this] { importAnnexes(); });
  statusBar()->addPermanentWidget(importLink_);
}

void MainWindow::showStatus() {
  status_->setText(toQString(form_->statusText()));
  status_->setToolTip(status_->text());
  const auto catalogYear = form_->catalogYearWhenMissing();
  if (catalogYear)
    yearLink_->setText(QStringLiteral("<a href=\"jahr\">zu %1 wechseln</a> (Strg+Umschalt+Y)").arg(toQString(*catalogYear).toHtmlEscaped()));
  yearLink_->setVisible(catalogYear.has_value());
  importLink_->setVisible(!form_->catalog().complete() &&
                          !catalogFileSeen(form_->catalog().folder()));
}

void MainWindow::createMenus() {
  fileMenu_ = menuBar()->addMenu(QStringLiteral("&Datei"));
  QAction* open = fileMenu_->addAction(withKeys(QStringLiteral("Ordner \u00F6ffnen\u2026"), QStringLiteral("Strg+O")));
  open->setObjectName(QStringLiteral("OrdnerOeffnen"));
  connect(open, &QAction::triggered, this, [this] { openFolder(QFile::encodeName(form_->chooseFolder())); });
  recentMenu_ = fileMenu_->addMenu(QStringLiteral("&Zuletzt ge\u00F6ffnet"));
  fileMenu_->addSeparator();
  QAction* import = fileMenu_->addAction(QStringLiteral("&Anlagen importieren\u2026"));
  import->setObjectName(QStringLiteral("AnlagenImportieren"));
  connect(import, &QAction::triggered, this, [this] { importAnnexes(); });
  fileMenu_->addSeparator();
  QAction* quit = fileMenu_->addAction(QStringLiteral("&Beenden"));
  quit->setObjectName(QStringLiteral("Beenden"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* editMenu = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  QAction* copyZe = editMenu->addAction(QStringLiteral("ZE &kopieren"));
  copyZe->setObjectName(QStringLiteral("ZeKopieren"));
  connect(copyZe, &QAction::triggered, this, [this] {
    const std::string line = form_->shownZeLine();
    if (!line.empty()) QGuiApplication::clipboard()->setText(toQString(line));
  });

  searchMenu_ = menuBar()->addMenu(QStringLiteral("&Suchen"));
  QAction* search = searchMenu_->addAction(withKeys(QStringLiteral("Suche\u2026"), QStringLiteral("Strg+F")));
  search->setObjectName(QStringLiteral("Suche"));
  connect(search, &QAction::triggered, this, [this] { form_->showSearchWindow(); });
  QAction* comparison =
      searchMenu_->addAction(withKeys(QStringLiteral("Jahresvergleich\u2026"), QStringLiteral("Strg+J")));
  comparison->setObjectName(QStringLiteral("Jahresvergleich"));
  connect(comparison, &QAction::triggered, this, [this] { form_->showComparisonWindow(); });

  helpMenu_ = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  QAction* keys = helpMenu_->addAction(QStringLiteral("&Tastenk\u00FCrzel"));
  keys->setObjectName(QStringLiteral("Tastenkuerzel"));
  connect(keys, &QAction::triggered, this,
          [this] { showInformation(this, QStringLiteral("Tastenk\u00FCrzel"), shortcutsText()); });
  QAction* about = helpMenu_->addAction(QStringLiteral("\u00DC&ber Tarvelo"));
  about->setObjectName(QStringLiteral("UeberTarvelo"));
  connect(about, &QAction::triggered, this, [this] {
    showInformation(this, QStringLiteral("\u00DCber Tarvelo"),
                    QStringLiteral("Tarvelo %1\nZusatzentgelte (ZE) und ausl\u00F6sende OPS-Kodes nachschlagen.\n\n"
                                   "Katalogordner: %2")
                        .arg(QApplication::applicationVersion(), form_->folderName()));
  });
}

namespace {

// What an import wrote, for the message after it.
QString importedText(const annex::ImportPlan& plan, const catalog::ImportResult& written) {
  if (written.changedNothing())
    return QStringLiteral("Jahr %1: Die Dateien enthalten das Jahr schon so; es wurde nichts geschrieben.")
        .arg(toQString(plan.year));
  QStringList files;
  for (const std::string& name : written.written) files << toQString(name);
  QString text = QStringLiteral("Jahr %1 in \u201E%2\u201C importiert. Geschrieben: %3.")
                     .arg(toQString(plan.year), toQString(plan.folder), files.join(QStringLiteral(", ")));
  if (written.assignments.outcome == catalog::RebuildResult::Outcome::Written)
    text += QStringLiteral(" OPS-Zuordnung.csv hat %1 Zeilen.")
                .arg(QLocale(QLocale::German).toString(static_cast<qulonglong>(written.assignments.lines)));
  return text;
}

}  // namespace

void MainWindow::importAnnexes() {
  std::optional<catalog::ImportResult> written;
  ImportDialog dialog(this, form_->catalog().folder(), [this, &written](const annex::ImportPlan& plan) { written = form_->writeImportedYear(plan); });
  if (dialog.exec() != QDialog::Accepted || !dialog.plan()) return;
  const annex::ImportPlan& plan = *dialog.plan();
  // The window comes back on the year just imported, not on an empty form.
  form_->runUserEvent([this, &plan] {
    form_->Init(form_);
    form_->showImportedYear(plan.year);
  });
  if (written) dialogs::information(this, QStringLiteral("Anlagen importieren"), importedText(plan, *written));
}

void MainWindow::openFolder(const QByteArray& folder) {
  form_->runUserEvent([this, folder] { form_->openFolder(folder); });
}

// After every load: the title names the folder, and a complete load is
// remembered for the next start.
void MainWindow::followCatalog() {
  setWindowTitle(QStringLiteral("Tarvelo \u2013 %1").arg(QDir(form_->folderName()).dirName()));
  if (form_->catalog().complete()) rememberFolder(QByteArray::fromStdString(form_->catalog().folder().name()));
  fillRecentFolders();
}

void MainWindow::fillRecentFolders() {
  recentMenu_->clear();
  const QList<QByteArray> folders = recentFolders();
  for (const QByteArray& folder : folders) {
    QAction* entry = recentMenu_->addAction(QFile::decodeName(folder));
    connect(entry, &QAction::triggered, this, [this, folder] { openFolder(folder); });
  }
  recentMenu_->setEnabled(!folders.isEmpty());
}

}  // namespace app
