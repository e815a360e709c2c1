#pragma once
// The main form: every control (by role through app::FormView), the
// catalog and the handlers.
//
// How a user event flows:
//   1. A widget reports the user's action (a keystroke in a box, a pick, a
//      click, an OPS field key, a shortcut).
//   2. Its wrapper (app/controls) updates its own model (text, list,
//      selection, caret) and hands the handler call to runUserEvent, the one
//      error boundary: nothing below it catches, an error ends the event and
//      is shown in the message box.
//   3. The handlers put the controls' texts (year, kind, boxes, OPS field)
//      into the choice (catalog::Choice, the cascade's state and steps,
//      Qt-free) and run its step on the one chain (catalog::ChoiceEvents),
//      which runs the steps that follow. After each step the window, as the
//      chain's view, draws what changed: the lists and texts, the details
//      and the amount caption, the emptied field, what the field's code
//      selects. Controls it sets while drawing report nothing (the chain
//      runs what follows); a change of the kind or the field made by code
//      outside the chain runs its handler at once, nested. The window cuts
//      no strings.
//   4. syncControls, still inside the boundary, shows every model in its
//      widget; during long runs repaintNow does so every few dozen ms.
//   5. After the event, the search window (through app::SearchHost) and the
//      menu window (onCatalogLoaded) follow a catalog that was loaded anew.
// The rebuild runs the same choice's steps without a window
// (catalog/maintenance/rebuild_walk.h); a hit of the OPS field tells the field
// (rememberHit), so that a code typed on in full is searched whole.

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/amount_label.h"
#include "app/controls/detail_box.h"
#include "app/controls/drop_down_box.h"
#include "app/controls/kind_selector.h"
#include "app/controls/ops_field.h"
#include "catalog/tables/catalog.h"
#include "catalog/rules/choice.h"
#include "catalog/rules/choice_events.h"
#include "catalog/queries/field_hit.h"
#include "app/search/search_host.h"
#include "app/window/form_view.h"
#include "annex/import.h"
#include "catalog/files/file_identity.h"
#include "catalog/maintenance/maintenance.h"

class QFrame;
class QLabel;
class QPushButton;
namespace app {
class ComparisonWindow;
class SearchWindow;
}

class TForm1 : public QWidget, public app::SearchHost, public app::FormView, private catalog::ChoiceView {
  Q_OBJECT
 public:
  // The catalog of folder (by default the folder the program started in).
  explicit TForm1(QWidget* parent = nullptr, catalog::CatalogFolder folder = {});
  ~TForm1() override;

  // The handlers. Each passes its Sender on unchanged; nothing depends on it.
  virtual void Init(QObject* Sender);
  virtual void ZE_Gruppe_holen(QObject* Sender);
  virtual void ZEs_holen(QObject* Sender);
  virtual void Werte_holen(QObject* Sender);
  virtual void ZE_suchen(QObject* Sender);
  virtual void Button1Click(QObject* Sender);

  // The lines a rebuild would write now, without writing or reloading.
  std::vector<std::string> assignmentsAsRebuilt(QObject* Sender) const;
  // Whether the assignment file holds what a rebuild would write now.
  bool assignmentFileIsAsRebuilt() const;

  // Ctrl+F: the search window, created on first use.
  app::SearchWindow* showSearchWindow();
  // Ctrl+J: the year comparison, created on first use.
  app::ComparisonWindow* showComparisonWindow();
  // What the search window asks of this window.
  const catalog::Catalog& catalog() const override { return Data; }
  // Counts the loads, so that others know when to index the tables anew.
  int catalogGeneration() const override { return catalogGeneration_; }
  std::string shownYear() const override { return year(); }
  // Shows a search result as the user's picks would: year, kind, group, ZE.
  void showLookupRow(const catalog::LookupRow& row) override;

  // Ctrl+O: the catalog reads folder from now on, and Init runs as at
  // start-up. An empty folder (the dialog was cancelled) changes nothing.
  // A folder that cannot be opened fails, and the catalog stays.
  void openFolder(const QString& folder);
  // The same for a folder as the file system names it (any bytes).
  void openFolder(const QByteArray& folder);
  // Asks the user for a folder to open, starting in the catalog's.
  QString chooseFolder();
  // The catalog folder's full name.
  QString folderName() const;
  // Writes a year imported from the annexes, loads it, rebuilds the
  // assignment file without asking before dropping lines (the import is
  // why they change) and loads again.
  void importAnnexYear(const annex::ImportPlan& plan);
  // The writing alone, all files or none; the window loads afterwards.
  catalog::ImportResult writeImportedYear(const annex::ImportPlan& plan);

  // Called after every event that loaded the catalog anew.
  void onCatalogLoaded(std::function<void()> callback) { catalogLoaded_ = std::move(callback); }
  // Called after every user event, when the controls show its result.
  void onEventShown(std::function<void()> callback) { eventShown_ = std::move(callback); }
  // Called after each step of the chain, by the name of the handler whose
  // step it is ("ZE_Gruppe_holen", "ZEs_holen", "Werte_holen",
  // "ZE_suchen"), once the window shows its result.
  virtual void stepRan(std::string_view /*handler*/) {}
  // Called at every point where a handler lets the window repaint, whether
  // or not a frame is due: what the controls hold there is what a user may
  // see on the way.
  void onRepaintPoint(std::function<void()> callback) { repaintPoint_ = std::move(callback); }
  // What the status line under the form says now (Windows-1252).
  std::string statusText() const;
  // While the catalog lacks the year shown: the year the search would take
  // (Strg+Umschalt+Y goes there).
  std::optional<std::string> catalogYearWhenMissing() const;
  // Picks that year as the user would in the year box.
  void goToCatalogYear();
  // After an import: the year box on the imported year, its groups shown,
  // and the status line naming the import until the next event.
  void showImportedYear(const std::string& year);
  // The ZE shown, as one tab-separated line: code, description, amount;
  // empty while no ZE is shown.
  std::string shownZeLine() const;

  // Runs a user-originated event: an error ends it and is shown in the
  // message box; the controls then show what the handlers left.
  void runUserEvent(const std::function<void()>& event);
  // Shows every control's current content.
  void syncControls();

  // The form's first size, also its smallest.
  static constexpr QSize kFirstSize{792, 492};
  QSize sizeHint() const override;

 private:
  // The controls the form has beyond its roles (app/window/form_view.h):
  // the frame and the captions.
  QFrame* frame_;
  QLabel* yearCaption_;
  QLabel* opsCaption_;
  QLabel* amountCaption_;
  QLabel* groupCaption_;
  QLabel* groupDescriptionCaption_;
  QLabel* groupCodesCaption_;
  QLabel* groupFootnotesCaption_;
  QLabel* zeCaption_;
  QLabel* zeDescriptionCaption_;
  QLabel* zeCodesCaption_;
  QLabel* zeFootnotesCaption_;

  // The catalog (catalog() outside the form); the year list is yearBox_'s
  // list.
  catalog::Catalog Data;

  // What every write of this window passes to the catalog's maintenance.
  catalog::RebuildOptions maintenanceOptions();
  void createControls();
  // Where the controls stand at the first size and how they follow a
  // larger form.
  void rememberFirstPlaces();
  void layOutGrown();
  void resizeEvent(QResizeEvent* event) override;
  struct Place {
    QWidget* widget;
    QRect first;
    bool widen;      // grows with the form's width
    bool keepRight;  // keeps its distance to the right edge
    int boxesAbove;  // growing boxes above it, which push it down
    int growingBox;  // which of the growing boxes it is, -1 none, kGrowingBoxes all
  };
  static constexpr int kGrowingBoxes = 4;  // the OPS and footnote boxes
  static constexpr int kAmountRightEdge = 769;
  std::vector<Place> places_;
  void wireHandlers();
  void setTabOrder();
  // Shows the controls at once, but at most every few dozen milliseconds, so
  // that the rebuild's thousands of steps stay visible without costing time.
  void repaintNow();

  // Werte_holen's step over one half of the detail area.
  void showFootnotesAndCodes(const std::vector<std::string_view>& footnotes, app::DetailBox& footnoteBox,
                             const std::vector<std::string>& codes, app::DetailBox& codeBox);
  void shadeCombinationCodes(const std::vector<catalog::ChoiceDetails::CombinationCode>& codes,
                             app::DetailBox& codeBox);
  catalog::OpsFieldModel::ProbeResult probeLongerCode(const std::string& code);
  void showLongerCode(const std::string& code);
  void takeChoiceFromControls();


  std::string year() const { return yearBox_->text(); }
  std::string_view kindCode() const { return kindSelector_->kindCode(); }
  catalog::Kind kind() const { return kindSelector_->kind(); }

  // The cascade's state and steps; the group and ZE boxes show it.
  catalog::Choice choice_{Data};
  catalog::ChoiceEvents events_{choice_, this};
  // What the window draws after each step of the chain.
  void groupsFilled() override;
  void zesFilled() override;
  void detailsStarting() override;
  void opsFieldSet(bool changed) override;
  void detailsFilled() override;
  void groupAndZeEmptied() override;
  void kindSet() override;
  void hitKindShown() override;
  void hitGroupShown() override;
  void hitZeShown() override;
  void searched(const std::optional<catalog::Choice::OpsFieldHit>& hit) override;
  // While the chain draws, the kind selector and the OPS field report no
  // change.
  bool drawing_ = false;
  void drawQuietly(const std::function<void()>& draw);
  QElapsedTimer lastRepaint_;
  int catalogGeneration_ = 0;
  // The OPS field's last hit, while the choice it made is shown.
  struct Hit {
    std::string code;  // as searched
    std::string year;
    catalog::Kind kind;
    std::string group, ze;
    catalog::FieldHitFacts facts;
  };
  std::optional<Hit> lastHit_;
  // A code in the OPS field that triggers nothing in the year, while the
  // field and the year are as they were.
  struct Miss {
    std::string field, year, note;
  };
  std::optional<Miss> lastMiss_;
  void rememberMiss();
  // Enter or Tab on a code the field holds: says when it triggers nothing.
  void confirmFieldCode();
  // The catalog file as it was when last loaded.
  catalog::FileIdentity loadedCatalog_{};
  // A rebuild found the files changed since the load and loaded them again.
  bool reloadedBeforeRebuild_ = false;
  std::optional<std::string> importedYear_;
  // Whether a rebuild that keeps fewer than half of the old file's lines
  // asks first; an import, which is why they change, does not.
  bool askBeforeLargeDrop_ = true;
  bool markPending_ = false;  // the hit's code to be marked once shown
  std::function<void()> eventShown_;
  std::function<void()> repaintPoint_;
  void rememberHit(const std::string& code, int line);
  // Whether a hospital-specific ZE of the catalog is shown.
  bool showsHospitalZe() const;
  QLabel* hospitalAmount_ = nullptr;
  const Hit* currentHit() const;
  void markHitCode();
  app::SearchWindow* searchWindow_ = nullptr;
  app::ComparisonWindow* comparisonWindow_ = nullptr;
  std::function<void()> catalogLoaded_;
};
