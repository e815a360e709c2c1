#pragma once
// "Datei > Anlagen importieren…": the maintainer names the four annexes and
// the year (taken from "OPS Version 2012" in a PDF's header when printed),
// reads them and sees the report, decides the words broken at a line end
// that the annexes leave open, and confirms; the import writes the files
// and the rebuilt assignment file while the dialog is open, and the window
// reloads. The decisions are remembered in the catalog folder for the next
// years.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "catalog/files/catalog_folder.h"
#include "annex/import.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace app {

class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  // write writes the confirmed plan; whatever it throws is shown and the
  // dialog stays open with its report and files, to be read again.
  // The year goes into folder.
  ImportDialog(QWidget* parent, catalog::CatalogFolder folder, std::function<void(const annex::ImportPlan&)> write);

  // The plan read, confirmed and written, once the dialog was accepted.
  const std::optional<annex::ImportPlan>& plan() const { return plan_; }

 private:
  void read();
  void replan();
  void showReport();
  void showDoubtfulJoins();
  void choose(std::size_t row, bool keepHyphen);
  void warnOfYear();
  void saveReport();
  void rememberChoices();
  void importConfirmed();
  void forgetReading();
  QString startFolder() const;

  std::array<QLineEdit*, 4> files_{};
  QLineEdit* year_ = nullptr;
  QLabel* yearWarning_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  QCheckBox* zedShown_ = nullptr;
  QTableWidget* joins_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  bool reportIsError_ = false;
  bool folderWritable_ = true;
  // The folder's remembered decisions, and those taken here over them.
  annex::JoinChoices remembered_;
  annex::JoinChoices choices_;
  bool choicesChanged_ = false;
  std::optional<annex::ReadAnnexes> read_;
  std::optional<annex::ImportPlan> plan_;
  catalog::CatalogFolder folder_;
  std::function<void(const annex::ImportPlan&)> write_;
};

}  // namespace app
