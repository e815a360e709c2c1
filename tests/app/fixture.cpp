/*
 * Support code for the window tests: writes a catalog's four files with CR LF line ends into a
 * temporary folder, then opens a CountingForm or a shown MainWindow on it with the current year
 * fixed. Files must be written before open, because the form reads the folder as it finds it. The
 * destructor and TearDown drop the window first, and only then clear the fixed year or remove the
 * stored folder setting.
 */
#include "fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/clock.h"
#include "app/error_display.h"
#include "catalog/tables/tables.h"

namespace testing_support {

// Every line, the last one included, is followed by CR LF; an empty list gives an empty string.
std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

catalog::CatalogFolder CatalogFolder::opened() const { return catalog::CatalogFolder::open(path().string()); }

void CatalogFolder::remove(const std::string& name) const { std::filesystem::remove(path() / name); }

// Lists only the folder's top level, by file name, so subfolders count as names too.
std::set<std::string> CatalogFolder::names() const {
  std::set<std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(path())) result.insert(entry.path().filename().string());
  return result;
}

// Catalog lines are year;kind;group;ZE;description;amount;codes;marks;, and a group line has an
// empty ZE. Footnotes are year;kind;mark;text, OPS texts are year;code;text, and assignments are
// code;year;kind;group;ZE. The 2030 and KH lines let tests check that only the chosen year and
// kind are shown.
CatalogFiles smallCatalog() {
  return {
      {
          "2030;BE;ZE01;;Gruppe Eins 2030;9,00;1-100.0;1;",
          "2030;BE;ZE01;ZE01.01;Eins Stufe 1 (2030);9,50;1-101.0;;",
          "2031;BE;ZE01;;Gruppe Eins;10,00;1-100.0/1-100.1;1;",
          "2031;BE;ZE01;ZE01.01;Eins Stufe 1;11,00;1-101.0;2;",
          "2031;BE;ZE01;ZE01.02;Eins Stufe 2;12,00;1-102.0/1-102.1;1,2;",
          "2031;BE;ZE02;;Gruppe Zwei;20,00;;;",
          "2031;BE;ZE02;ZE02.01;Zwei Stufe 1;21,00;2-200.0;;",
          "2031;KH;ZE40;;Gruppe KH;;;;",
          "2031;KH;ZE40;ZE40.01;KH Leistung;41,00;4-400.0;3;",
          "2031;KH;ZE02;;Gruppe Zwei KH;;;;",
          "2031;KH;ZE02;ZE02.09;Zwei KH;29,00;2-209.0;;",
      },
      {
          "2030;BE;1;Fu\xDFnote 1 von 2030",
          "2031;BE;1;Fu\xDFnote eins",
          "2031;BE;2;Fu\xDFnote zwei",
          "2031;KH;3;Fu\xDFnote drei",
      },
      {
          "2031;1-100.0;Gruppenprozedur A",
          "2031;1-101.0;Prozedur Stufe 1",
          "2031;1-102.0;Prozedur Stufe 2",
          "2031;4-400.0;Prozedur KH",
          "2030;1-100.0;Alte Gruppenprozedur",
      },
      {
          "1-101.0;2031;BE;ZE01;ZE01.01",
          "1-102.1;2031;BE;ZE01;ZE01.02",
          "4-400.0;2031;KH;ZE40;ZE40.01",
          "2-209.0;2031;KH;ZE02;ZE02.09",
          "1-100.0;2031;BE;ZE01;ZE01.01",
      },
  };
}

WindowTest::WindowTest() = default;

// The form is destroyed while the fixed year still holds; only then is the year cleared for later
// tests.
WindowTest::~WindowTest() {
  form.reset();
  app::setCurrentYearForTesting(std::nullopt);
}

// The footnote file's name is given as the UTF-8 bytes of ß; the other three names come from
// catalog constants.
void WindowTest::writeFiles(const CatalogFiles& files) const {
  folder.write(catalog::kCatalogFile, crlf(files.catalog));
  folder.write("Fu\xC3\x9Fnoten.txt", crlf(files.footnotes));
  folder.write(catalog::kOpsTextFile, crlf(files.opsTexts));
  folder.write(catalog::kAssignmentFile, crlf(files.assignments));
}

// The year is fixed before the form is built, so the form's constructor already sees it; a second
// call replaces the previous form.
CountingForm& WindowTest::open(const std::string& year) {
  app::setCurrentYearForTesting(year);
  form = std::make_unique<CountingForm>(folder.opened());
  return *form;
}

CountingForm& WindowTest::openWith(const CatalogFiles& files, const std::string& year) {
  writeFiles(files);
  return open(year);
}

// The other three files are written empty, since a fresh CatalogFiles leaves their lists empty.
CountingForm& WindowTest::openCatalog(const std::vector<std::string>& catalog, const std::string& year) {
  CatalogFiles files;
  files.catalog = catalog;
  return openWith(files, year);
}

void WindowTest::showWindow() {
  form->show();
  form->activateWindow();
  // A window that never becomes active records a failure but lets the test go on.
  if (!QTest::qWaitForWindowActive(form.get())) ADD_FAILURE() << "window not active";
}

// The folder is the fixture's temporary path; the name, folder, what and reason fill the
// template's placeholders in that order.
QString WindowTest::fileError(const std::string& name, const char* what, const char* reason) const {
  return QStringLiteral("Datei %1 in %2 %3: %4.")
      .arg(QString::fromStdString(name), QString::fromStdString(folder.path().string()), QString::fromUtf8(what),
           QString::fromUtf8(reason));
}

QString WindowTest::shownText(const app::DropDownBox& box) const { return box.widget()->lineEdit()->text(); }

// Unlike open, this builds the real menu window and shows it, and the test stops unless the window
// gets exposed.
void MainWindowTest::startMainWindow(const std::string& currentYear) {
  app::setCurrentYearForTesting(currentYear);
  window = std::make_unique<app::MainWindow>(folder.opened());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void MainWindowTest::TearDown() {
  window.reset();
  // Removing the stored Ordner setting keeps one test's temporary folder from reaching a window
  // started later.
  QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Ordner"));
}

QString MainWindowTest::status() const { return window->findChild<QLabel*>(QStringLiteral("Statuszeile"))->text(); }

TForm1& MainWindowTest::form() const { return window->form(); }

// Escape is sent before the characters, so every call starts with the same key sequence whatever
// was typed before.
void MainWindowTest::type(const QString& code) const {
  QTest::keyClick(form().opsField(), Qt::Key_Escape);
  QTest::keyClicks(form().opsField(), code);
}

}  // namespace testing_support
