#pragma once
// "Datei > Anlagen importieren…": the maintainer names the four annexes and
// the year (taken from "OPS Version 2012" in a PDF's header when printed),
// reads them and sees the report, and confirms; the import writes the
// files and the rebuilt assignment file while the dialog is open, and the
// window reloads.

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "annex/import.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {

class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  // write writes the confirmed plan; whatever it throws is shown and the
  // dialog stays open with its report and files, to be read again.
  ImportDialog(QWidget* parent, std::function<void(const annex::ImportPlan&)> write);

  // The plan read, confirmed and written, once the dialog was accepted.
  const std::optional<annex::ImportPlan>& plan() const { return plan_; }

 private:
  void read();
  void importConfirmed();
  void forgetReading();

  std::array<QLineEdit*, 4> files_{};
  QLineEdit* year_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  QPushButton* readButton_ = nullptr;
  QPushButton* importButton_ = nullptr;
  std::optional<annex::ReadAnnexes> read_;
  std::optional<annex::ImportPlan> plan_;
  std::function<void(const annex::ImportPlan&)> write_;
};

}  // namespace app
