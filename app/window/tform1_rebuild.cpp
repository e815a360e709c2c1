// The window's writes: the assignment rebuild and the import of a year, both
// done by the catalog's maintenance (catalog/maintenance/maintenance.h), the same as the
// command line's; the window asks its question, paints meanwhile and
// reloads afterwards.

#include <QGuiApplication>
#include <optional>

#include "app/clock.h"
#include "app/dialogs.h"
#include "app/text_codec.h"
#include "app/while_painting.h"
#include "catalog/check/check.h"
#include "catalog/files/file_reading.h"
#include "catalog/files/lines.h"
#include "catalog/maintenance/rebuild_walk.h"

#include "app/window/tform1.h"
#include "catalog/base/errors.h"
#include "catalog/maintenance/maintenance.h"
#include "catalog/tables/tables.h"

namespace {

// Shows the busy cursor for as long as it lives.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// The long steps run on a second thread while the window paints.
catalog::RebuildOptions TForm1::maintenanceOptions() {
  catalog::RebuildOptions options;
  options.folder = Data.folder();
  options.currentYear = app::currentYearText();
  options.runLong = [this](const std::function<void()>& step) {
    app::whilePainting(step, [this] { repaintNow(); });
  };
  return options;
}

void TForm1::Button1Click(QObject* Sender) {
  // After a failed load the walk would find nothing and write that nothing
  // over a good file.
  if (!Data.complete())
    throw catalog::rebuildNeedsCompleteLoad();
  catalog::RebuildOptions options = maintenanceOptions();
  options.loaded = &Data;
  options.loadedCatalogFile = loadedCatalog_;
  // The assignments come from the catalog file alone; the other files are
  // loaded again after the save in any case.
  options.load = [this, Sender]() -> const catalog::Catalog& {
    Init(Sender);
    reloadedBeforeRebuild_ = true;
    if (!Data.complete()) throw catalog::rebuildNeedsCompleteLoad();
    return Data;
  };
  options.force = !askBeforeLargeDrop_;
  options.confirmDrop = [this](const catalog::LinesKept& kept) {
    return app::dialogs::question(this, app::toQString(catalog::rebuildWouldDrop(kept.before - kept.kept, kept.before)));
  };
  std::optional<BusyCursor> busy;
  options.runLong = [this, &busy, runLong = options.runLong](const std::function<void()>& step) {
    if (!busy) busy.emplace();
    runLong(step);
  };
  if (catalog::rebuild(options).outcome == catalog::RebuildResult::Outcome::Declined) return;
  busy.reset();
  repaintNow();
  Init(Sender);
}

catalog::ImportResult TForm1::writeImportedYear(const annex::ImportPlan& plan) {
  const BusyCursor busy;
  // The import is why most assignment lines change: no question first.
  catalog::RebuildOptions options = maintenanceOptions();
  options.force = true;
  return annex::applyImport(plan, options);
}

void TForm1::importAnnexYear(const annex::ImportPlan& plan) {
  writeImportedYear(plan);
  Init(this);
}

bool TForm1::assignmentFileIsAsRebuilt() const {
  return catalog::assignmentFileIsAsRebuilt(Data, app::currentYearText());
}

std::vector<std::string> TForm1::assignmentsAsRebuilt(QObject* /*Sender*/) const {
  return catalog::rebuiltAssignments(Data, app::currentYearText());
}
