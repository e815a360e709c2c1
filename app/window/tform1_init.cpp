// Start-up loading: the tables, the year list, the current year and kind.

#include "app/clock.h"
#include "app/window/tform1.h"
#include "catalog/files/file_identity.h"
#include "catalog/tables/tables.h"

void TForm1::Init(QObject* Sender) {
  ++catalogGeneration_;
  // Taken before reading: a file that changes while it is read differs
  // from this next time, and is read again before a rebuild.
  loadedCatalog_ = catalog::identityOf(Data.folder(), catalog::catalogFilePath(Data.folder(), catalog::kCatalogFile));
  // The boxes show the catalog's own text; it goes now.
  for (app::DetailBox* box : {zeDescription_, groupDescription_, groupCodes_, zeCodes_, groupFootnotes_, zeFootnotes_}) box->keepOwnCopies();
  // The ZE list reads the catalog's lines; nothing reads it before the
  // cascade fills it again.
  zeBox_->forgetZeCodes();
  choice_.forgetZes();
  // The OPS texts, the largest file, stay when their file is unchanged
  // (after a rebuild, which writes only the assignments).
  Data.clearKeepingUnchangedOpsTexts();
  yearBox_->clear();
  groupBox_->clear();

  try {
    Data.loadCatalogLines();
    for (std::string& lineYear : Data.yearsLastFirst()) yearBox_->append(std::move(lineYear));
    Data.loadFootnotes();
    Data.loadOpsTexts();
    Data.loadAssignments();
    Data.loadCombinationCodes();
  } catch (...) {
    // A failed load shows nothing of the catalog before it, as a load that
    // found no lines: no ZE, no details, no amount under the emptied boxes.
    zeBox_->clear();
    zeBox_->setText({});
    for (app::DetailBox* box : {zeDescription_, groupDescription_, groupCodes_, zeCodes_, groupFootnotes_, zeFootnotes_}) box->clear();
    amount_->setCaption({});
    // The choice follows the emptied boxes: the status line says nothing of
    // a hit in the catalog before.
    takeChoiceFromControls();
    throw;
  }

  const std::string currentYear = app::currentYearText();
  yearBox_->setText(currentYear);
  yearBox_->select(yearBox_->find(currentYear));

  kindSelector_->setItemIndex(0);
  repaintNow();

  Data.splitCatalog();
  ZE_Gruppe_holen(Sender);
}
