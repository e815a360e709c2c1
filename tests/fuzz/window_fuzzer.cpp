// Four fuzzed files in a temporary folder, loaded into the window offscreen;
// then the cascade, a few OPS searches, the search window with codes and
// words, a rebuild, and the command line's check, lookup and rebuild on the
// same folder. Errors may be shown; nothing may crash. During the cascade
// and the searches a choice without a window (catalog::ChoiceEvents) runs
// the same actions; where no error was shown, the window must show what
// the choice answers. The combination code file is made from the fuzzed
// catalog: the last code of each of its first ZE lines, so that the
// rule meets whatever groups the catalog has. The input holds the
// four files separated by kSeparator, then, optionally, search queries one
// per line.
#include <QApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

#include "app/clock.h"
#include "app/cli/commands.h"
#include "app/dialogs.h"
#include "app/error_display.h"
#include "app/search/search_window.h"
#include "app/text_codec.h"
#include "app/window/tform1.h"
#include "catalog/rules/choice_events.h"
#include "catalog/tables/combination_line.h"
#include "catalog/base/fields.h"
#include "catalog/files/lines.h"
#include "catalog/base/keys.h"
#include "catalog/base/ops_code.h"
#include "catalog/rules/ops_field_model.h"
#include "catalog/tables/tables.h"
#include "choice_mirror.h"

namespace {

constexpr std::string_view kSeparator = "\n#FILE#\n";

// The folder the fuzzed files are written to, made once.
std::string& fuzzFolder() {
  static std::string folder = (std::filesystem::temp_directory_path() / "tarvelo-fuzz-XXXXXX").string();
  return folder;
}

void write(const std::string& name, std::string_view bytes) {
  std::ofstream(std::filesystem::path(fuzzFolder()) / name, std::ios::binary | std::ios::trunc) << bytes;
}

int errorsShown = 0;

void ignoreErrors() {
  // Answers every dialog for the fuzzer's whole run.
  static const app::dialogs::TestAnswers answers({.error = [](const QString&, const QString&) { ++errorsShown; },
                                                  .question = [](const QString&) { return true; }});
}

// Runs a user's action in the window and the same on the choice; unless
// either failed, both must show the same.
template <typename InWindow, typename OnChoice>
void mirrored(TForm1& form, const catalog::Choice& choice, InWindow inWindow, OnChoice onChoice) {
  const int errorsBefore = errorsShown;
  form.runUserEvent(inWindow);
  try {
    onChoice();
  } catch (...) {
    return;
  }
  form.statusText();
  if (errorsShown != errorsBefore) return;
  const auto window = testing_support::shownByTheWindow(form);
  const auto alone = testing_support::shownByTheChoice(choice);
  if (window == alone) return;
  for (std::size_t i = 0; i < window.size(); ++i)
    if (window[i] != alone[i]) std::fprintf(stderr, "control %zu: window \"%s\", choice \"%s\"\n", i, window[i].c_str(), alone[i].c_str());
  std::abort();
}

// A combination code file for the catalog's first ZE lines: each line's
// last OPS code bills only in combination.
std::string combinationCodesOf(std::string_view catalogText) {
  std::string combinations;
  int lines = 0;
  for (const std::string_view line : catalog::lineViews(catalogText)) {
    if (++lines > 50) break;
    const catalog::CatalogFieldViews fields = catalog::catalogFieldsOf(line);
    const auto key = catalog::groupKeyFields(fields.groupKey);
    const std::vector<std::string> codes = catalog::splitOpsList(fields.opsList);
    if (fields.zeCode.empty() || codes.empty()) continue;
    combinations += catalog::combinationLine(key.year, key.kind, key.group, fields.zeCode, codes.back()) + "\r\n";
  }
  return combinations;
}

// The field's text after code sets it, as the program reads it.
std::string fieldTextOf(std::string_view code) {
  catalog::OpsFieldModel field;
  field.setText(code);
  return field.text();
}

// The search window as a coder uses it: each query in one year and in all
// years, the first rows selected, read as a paint would, copied and shown.
void search(TForm1& form, const std::vector<QString>& queries) {
  app::SearchWindow* window = form.showSearchWindow();
  for (const QString& query : queries) {
    for (bool allYears : {false, true}) {
      window->allYears()->setChecked(allYears);
      window->input()->setText(query);
      window->table()->selectRow(0);
      // What a paint of the first rows would read, without the pixmaps.
      QAbstractItemModel* rows = window->table()->model();
      for (int r = 0; r < std::min(rows->rowCount(), 20); ++r)
        for (int c = 0; c < rows->columnCount(); ++c)
          for (int role : {Qt::DisplayRole, Qt::ToolTipRole, Qt::FontRole}) rows->index(r, c).data(role);
      window->copySelectedRows();
      form.runUserEvent([window] { window->showCurrentRow(); });
    }
  }
}

// A few fixed queries, then the input's own, one per line.
std::vector<QString> queriesIn(std::string_view rest) {
  std::vector<QString> queries = {QStringLiteral("8-854.2"), QStringLiteral("1-10"), QStringLiteral("e")};
  while (!rest.empty() && queries.size() < 8) {
    const auto end = rest.find('\n');
    queries.push_back(app::toQString(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return queries;
}

// The commands as a script runs them on the folder the window shows.
void commandLine(const catalog::CatalogFolder& folder, const std::vector<QString>& queries) {
  app::runCheck(folder);
  ignoreErrors();
  for (const QString& query : queries) app::runLookup(folder, {query}, app::LookupYear{true, std::nullopt});
  app::runRebuild(folder, false);
  ignoreErrors();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(*argc, *argv);
  ignoreErrors();
  // The rebuild's question before it drops most lines: written, as a user
  // who answers yes would have it.
  app::setCurrentYearForTesting("2031");
  if (!::mkdtemp(fuzzFolder().data())) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const char* names[] = {catalog::kCatalogFile, "Fu\xC3\x9Fnoten.txt", catalog::kOpsTextFile,
                         catalog::kAssignmentFile};
  std::string_view catalogText;
  for (const char* name : names) {
    const auto end = rest.find(kSeparator);
    write(name, rest.substr(0, end));
    if (name == names[0]) catalogText = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + kSeparator.size());
  }
  write(catalog::kCombinationFile, combinationCodesOf(catalogText));
  const std::vector<QString> queries = queriesIn(rest);
  errorsShown = 0;
  const catalog::CatalogFolder folder = catalog::CatalogFolder::open(fuzzFolder());
  TForm1 form(nullptr, folder);
  {
    catalog::Choice choice(form.catalog());
    catalog::ChoiceEvents events(choice);
    const bool loaded = errorsShown == 0;
    if (loaded) events.pickYear(form.yearBox()->text());
    for (int y = 0; y < form.yearBox()->count() && y < 3 && loaded; ++y) {
      mirrored(
          form, choice,
          [&form, y] {
            form.yearBox()->select(y);
            form.ZE_Gruppe_holen(form.yearBox()->widget());
          },
          [&form, &events] { events.pickYear(form.yearBox()->text()); });
      for (int g = 1; g < form.groupBox()->count() && g < 3; ++g)
        mirrored(
            form, choice,
            [&form, g] {
              form.groupBox()->select(g);
              form.ZEs_holen(form.groupBox()->widget());
            },
            [&form, &events] { events.pickGroup(form.groupBox()->text()); });
    }
    for (const char* code : {"1-100.0 ", "8-854.2 ", "5-38a.7b", "1-  .  "}) {
      if (!loaded) break;
      mirrored(
          form, choice, [&form, code] { form.opsField()->setOpsText(code); },
          [&events, code] { events.setOpsField(fieldTextOf(code)); });
    }
    // Codes the assignment file holds, each in its own year: these hit.
    const catalog::Column& keys = form.catalog().assignmentTable().AssignmentKeys;
    for (int a = 0; a < keys.count() && a < 3 && loaded; ++a) {
      const catalog::AssignmentKey key = catalog::splitAssignmentKey(keys.get(a));
      const std::string year(key.year);
      const std::string code = catalog::ops_code::fieldText(key.code);
      mirrored(
          form, choice,
          [&form, &year] {
            form.yearBox()->setText(year);
            form.ZE_Gruppe_holen(form.yearBox()->widget());
          },
          [&events, &year] { events.pickYear(year); });
      mirrored(
          form, choice, [&form, &code] { form.opsField()->setOpsText(code); },
          [&events, &code] { events.setOpsField(fieldTextOf(code)); });
    }
  }
  search(form, queries);
  form.runUserEvent([&form] { form.Button1Click(&form); });
  commandLine(folder, queries);
  return 0;
}
