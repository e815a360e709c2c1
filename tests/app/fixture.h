#pragma once
// A temporary catalog folder, a recorder in place of the message box and a
// fixed current year, for tests of the window.

#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "app/window/main_window.h"
#include "app/window/tform1.h"
#include "qstring_literals.h"
#include "temporary_folder.h"

namespace testing_support {

// Joins lines with CR LF after each, as the catalog files are written.
std::string crlf(const std::vector<std::string>& lines);

// A temporary folder for a catalog, and the program's handle on it.
class CatalogFolder : public TemporaryFolder {
 public:
  void remove(const std::string& name) const;
  // The names of everything in the folder.
  std::set<std::string> names() const;
  // The folder as the program opens it.
  catalog::CatalogFolder opened() const;
};

struct Message {
  QString caption;
  QString text;
};

// The four files of a small catalog used by many tests.
struct CatalogFiles {
  std::vector<std::string> catalog;
  std::vector<std::string> footnotes;
  std::vector<std::string> opsTexts;
  std::vector<std::string> assignments;
};
CatalogFiles smallCatalog();

// The window, counting how often each handler's step runs on the chain.
class CountingForm : public TForm1 {
 public:
  explicit CountingForm(catalog::CatalogFolder folder) : TForm1(nullptr, std::move(folder)) {}
  std::map<std::string, int> runs;
  void stepRan(std::string_view handler) override { ++runs[std::string(handler)]; }
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  void writeFiles(const CatalogFiles& files) const;
  // Creates the window in the folder as it is, the clock on the given year.
  CountingForm& open(const std::string& year = "2031");
  CountingForm& openWith(const CatalogFiles& files, const std::string& year = "2031");
  // A catalog file with the other three files empty.
  CountingForm& openCatalog(const std::vector<std::string>& catalog, const std::string& year = "2031");

  std::vector<std::string> items(const app::DropDownBox& box) const { return box.entries(); }
  // What the widget shows, after the window has shown its controls.
  QString shownText(const app::DropDownBox& box) const;
  std::vector<std::string> lines(const app::DetailBox& box) const { return box.lineTexts(); }
  // The window as a user sees it, the handlers' state shown.
  void showWindow();
  // How an error about a file of the folder is shown: "Datei NAME in
  // FOLDER WHAT: REASON." (name, what and reason in UTF-8).
  QString fileError(const std::string& name, const char* what, const char* reason) const;

  CatalogFolder folder;
  std::vector<Message> messages;
  // The information boxes shown (title, text).
  std::vector<Message> informations;
  // The rebuild's question before it drops most lines, and the answer.
  std::vector<QString> dropQuestions;
  bool writeDespiteDrop = true;
  // Answers the message boxes and questions above while the test runs.
  app::dialogs::TestAnswers dialogAnswers{{
      .error = [this](const QString& caption, const QString& text) { messages.push_back({caption, text}); },
      .information = [this](const QString& title, const QString& text) { informations.push_back({title, text}); },
      .question =
          [this](const QString& question) {
            dropQuestions.push_back(question);
            return writeDespiteDrop;
          },
  }};
  std::unique_ptr<CountingForm> form;
};

// The menu window around the form, shown as a user starts it, with its
// status line.
class MainWindowTest : public WindowTest {
 protected:
  // Opens it on the folder as it is, the clock on the given year.
  void startMainWindow(const std::string& currentYear);
  void TearDown() override;
  QString status() const;
  TForm1& form() const;
  // Escape, then the code typed into the OPS field.
  void type(const QString& code) const;

  std::unique_ptr<app::MainWindow> window;
};

// Answers the folder choice with path while it lives.
inline app::dialogs::TestAnswers choosingFolder(const QString& path) {
  return app::dialogs::TestAnswers({.folder = [path](const QString&, const QString&) { return path; }});
}

}  // namespace testing_support
