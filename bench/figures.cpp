// The figures the README's table shows, each next to its baseline from the
// same run: start-up to the first painted window against reading the four
// files and cutting them into lines, peak memory against the input bytes,
// every user event with its cascade and repaint, the rebuild with the window
// shown and the longest gap between two paints; at 5, 10, 20 and 40 years,
// and for one ZE with millions of catalog lines.
//
//   tarvelo_figures [WORKDIR]      all of it, as a Markdown table
//   tarvelo_figures --measure DIR  one catalog, "name value" lines
//   tarvelo_figures --shapes       only the table of the extreme shapes
//   tarvelo_figures --shape KIND N start-up, memory and rebuild of a shape
//                                  (identical N lines, a long line of N
//                                  bytes, N short lines)
//   tarvelo_figures --check DIR    the command line's check of a folder
//   tarvelo_figures --load DIR     loading a folder without a window
//   tarvelo_figures --command-rebuild DIR  the command line's rebuild of a folder
//   tarvelo_figures --import       only the import of the 2012 annexes
//   tarvelo_figures --renumbered   only the comparison of years of
//                                  renumbered hospital-specific ZEs

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "app/clock.h"
#include "app/cli/commands.h"
#include "app/comparison/comparison_model.h"
#include "app/comparison/comparison_window.h"
#include "app/dialogs.h"
#include "app/error_display.h"
#include "app/search/case_summary_model.h"
#include "app/search/case_view.h"
#include "app/search/search_results_model.h"
#include "app/search/search_window.h"
#include "app/window/tform1.h"
#include "bench/catalog_generator.h"
#include "bench/peak_memory.h"
#include "catalog/tables/catalog.h"
#include "catalog/queries/ops_lookup.h"
#include "catalog/queries/year_comparison.h"
#include "catalog/tables/tables.h"
#include "annex/import.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Records when any widget paints.
class PaintClock : public QObject {
 public:
  std::vector<Clock::time_point> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) paints.push_back(Clock::now());
    return QObject::eventFilter(watched, event);
  }
};

void waitUntilPainted(QWidget& window) {
  PaintClock clock;
  window.installEventFilter(&clock);
  window.show();
  while (clock.paints.empty()) QApplication::processEvents(QEventLoop::AllEvents, 5);
  window.removeEventFilter(&clock);
}

// Baseline: the four files read into memory and cut into lines, nothing more.
double readAndCutMilliseconds(const fs::path& folder) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    std::size_t lines = 0;
    for (const char* name : {"ZE-Katalog.csv", "Fu\xC3\x9Fnoten.txt", "OPS-Kodes.csv", "OPS-Zuordnung.csv"}) {
      // One read of the whole file, as fast as reading gets.
      const std::size_t size = fs::file_size(folder / name);
      const std::unique_ptr<char[]> bytes(new char[size]);
      std::FILE* file = std::fopen((folder / name).c_str(), "rb");
      if (!file || std::fread(bytes.get(), 1, size, file) != size) std::fprintf(stderr, "short read\n");
      if (file) std::fclose(file);
      const std::string_view text(bytes.get(), size);
      std::vector<std::string_view> cut;
      for (std::size_t at = 0; at < text.size();) {
        const void* end = std::memchr(text.data() + at, '\n', text.size() - at);
        const std::size_t stop = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text.data()) : text.size();
        cut.emplace_back(text.data() + at, stop - at);
        at = stop + 1;
      }
      lines += cut.size();
    }
    best = std::min(best, millisecondsSince(start));
    if (lines == 0) std::fprintf(stderr, "no lines\n");
  }
  return best;
}

// One user event with its cascade, then every widget it changed painted, as
// the event loop does before the next event.
template <typename Event>
double timedEvent(Event event) {
  const auto start = Clock::now();
  event();
  QApplication::processEvents();
  return millisecondsSince(start);
}

// The process's processor time: on a machine shared with other work the
// clock on the wall runs on while the program waits for a core.
double processorMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The slowest of an event's runs, on the wall and in processor time.
struct Slowest {
  double wall = 0, processor = 0;
  template <typename Event>
  void time(Event event) {
    const double before = processorMilliseconds();
    wall = std::max(wall, timedEvent(event));
    processor = std::max(processor, processorMilliseconds() - before);
  }
};

// The controller's budget in the comparison window: a volumes file of 2,000
// ZE lines (the old year's ZEs over and over) loaded and summed, the rows
// sorted by columns of numbers and of texts, a count typed over.
void budgetFigures(app::ComparisonWindow& comparison) {
  app::ComparisonModel& model = *comparison.model();
  std::vector<std::string> codes;
  for (const catalog::ComparisonRow& row : model.allRows())
    if (row.before) codes.emplace_back(row.before->code);
  if (codes.empty()) return;
  const fs::path volumes = fs::temp_directory_path() / "tarvelo-figures-volumes.csv";
  {
    std::ofstream file(volumes, std::ios::binary | std::ios::trunc);
    file << "ZE;Anzahl\r\n";
    for (std::size_t i = 0; i < 2000; ++i) file << codes[i % codes.size()] << ';' << (i % 97) + 1 << "\r\n";
  }
  // The best of three: the first run also warms the file cache.
  double load = 1e9, loadProcessor = 1e9;
  for (int run = 0; run < 3; ++run) {
    Slowest once;
    once.time([&] { comparison.loadVolumes(QString::fromStdString(volumes.string())); });
    load = std::min(load, once.wall);
    loadProcessor = std::min(loadProcessor, once.processor);
  }
  fs::remove(volumes);
  std::printf("volumes_load_ms %.2f\nvolumes_load_cpu_ms %.2f\nvolumes_rows %zu\n", load, loadProcessor,
              model.allRows().size());
  // Each column sorted both ways: the slowest.
  Slowest sort;
  for (const int column : {static_cast<int>(catalog::kColumnDifference), static_cast<int>(catalog::kColumnDescription),
                           app::ComparisonModel::kColumnSumAfter})
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
      sort.time([&] { comparison.table()->sortByColumn(column, order); });
  std::printf("compare_sort_ms %.2f\ncompare_sort_cpu_ms %.2f\n", sort.wall, sort.processor);
  // A count typed over the largest difference's row, as the editor commits
  // it: the row, the summary and the chart anew.
  Slowest edit;
  for (int i = 0; i < 5; ++i) {
    const std::size_t row = comparison.chartRows().empty() ? 0 : comparison.chartRows().front();
    const int shown = std::max(0, model.shownIndex(static_cast<int>(row)));
    edit.time([&] { model.setData(model.index(shown, app::ComparisonModel::kColumnCount), QString::number(500 + i)); });
  }
  std::printf("count_edit_ms %.2f\ncount_edit_cpu_ms %.2f\n", edit.wall, edit.processor);
}

double typeCode(TForm1& form, const std::string& code, std::vector<double>& times) {
  double first = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const double t = timedEvent([&] { QTest::keyClick(form.opsField(), code[i]); });
    if (i == 0) first = t;
    times.push_back(t);
  }
  return first;
}

// A code of the year that triggers a ZE, as a coder would type it.
std::string someAssignedCode(TForm1& form, const std::string& year) {
  const catalog::Column& keys = form.catalog().assignmentTable().AssignmentKeys;
  for (int i = keys.count() - 1; i >= 0; --i) {
    const std::string_view key = keys.get(i);
    if (key.find(";" + year + ";") != std::string_view::npos) return std::string(key.substr(0, key.find(';')));
  }
  return "1-00a.00";
}

// A case list of 200 lines as a hospital system prints it, of codes spread
// over the year's assignment lines and the codes that bill only in
// combination with others of their group.
QString caseListOf200Lines(TForm1& form, const std::string& year) {
  std::vector<std::string> codes;
  for (int g = 1; g <= 3; ++g)
    for (const auto& entry : form.catalog().combinationCodes().ofGroup(year, catalog::Kind::Federal, "ZE" + std::to_string(g)))
      codes.emplace_back(entry.code);
  const catalog::Column& keys = form.catalog().assignmentTable().AssignmentKeys;
  std::vector<std::string> ofYear;
  for (int i = 0; i < keys.count(); ++i) {
    const std::string_view key = keys.get(i);
    if (key.find(";" + year + ";") != std::string_view::npos) ofYear.emplace_back(key.substr(0, key.find(';')));
  }
  for (std::size_t i = 0; codes.size() < 200 && !ofYear.empty(); ++i) codes.push_back(ofYear[(i * 7919) % ofYear.size()]);
  QString list;
  for (std::size_t i = 0; i < codes.size(); ++i)
    list += QStringLiteral("%1. %2 (03.01.%3)\n").arg(i + 1).arg(QString::fromStdString(codes[i]), QString::fromStdString(year));
  return list;
}

// The case list pasted into the search window for one year, then a code
// typed at its end: each keystroke with its table, its case summary and
// their paint.
void caseSummaryKeystrokes(TForm1& form, app::SearchWindow& search) {
  search.allYears()->setChecked(false);
  const std::string year = search.year()->currentText().toStdString();
  search.input()->clear();
  QGuiApplication::clipboard()->setText(caseListOf200Lines(form, year));
  const double paste = timedEvent([&] { QTest::keyClick(search.input(), Qt::Key_V, Qt::ControlModifier); });
  search.input()->moveCursor(QTextCursor::End);
  std::vector<double> keys;
  for (char key : " " + someAssignedCode(form, year) + " 1-00a")
    keys.push_back(timedEvent([&] { QTest::keyClick(search.input(), key); }));
  std::printf("case_200_paste_ms %.1f\ncase_200_lines %d\ncase_200_key_max_ms %.1f\n", paste,
              search.caseView()->model()->rowCount(), *std::max_element(keys.begin(), keys.end()));
}

// Errors go to standard error; the rebuild's question is answered yes.
app::dialogs::TestAnswers printingErrors() {
  return app::dialogs::TestAnswers({.error = [](const QString&, const QString& text) {
                                      std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
                                    },
                                    .question = [](const QString&) { return true; }});
}

int measure(const fs::path& folder) {
  const auto answers = printingErrors();
  // An empty window first: what the catalog adds is measured above it.
  const fs::path empty = fs::temp_directory_path() / "tarvelo-figures-empty";
  fs::create_directories(empty);
  for (const char* name : {"ZE-Katalog.csv", "Fu\xC3\x9Fnoten.txt", "OPS-Kodes.csv", "OPS-Zuordnung.csv"})
    std::ofstream(empty / name, std::ios::trunc);
  {
    const auto emptyStart = Clock::now();
    TForm1 emptyForm(nullptr, catalog::CatalogFolder::open(empty.string()));
    waitUntilPainted(emptyForm);
    std::printf("empty_window_ms %.1f\n", millisecondsSince(emptyStart));
  }
  const double emptyPeak = bench::peakMemoryMiB();

  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.string());
  std::size_t inputBytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) inputBytes += entry.file_size();
  const auto start = Clock::now();
  TForm1 form(nullptr, opened);
  const double loaded = millisecondsSince(start);
  waitUntilPainted(form);
  const double startup = millisecondsSince(start);
  std::printf("window_created_and_loaded_ms %.1f\n", loaded);
  const double peakAbove = bench::peakMemoryMiB() - emptyPeak;
  const double baseline = readAndCutMilliseconds(folder);

  std::vector<double> events;
  const std::string code = someAssignedCode(form, form.yearBox()->item(0));
  const double firstOps = typeCode(form, code, events);
  // A year of the catalog typed key by key, then every group and ZE of it.
  QLineEdit* yearEdit = form.yearBox()->widget()->lineEdit();
  const std::string typedYear = form.yearBox()->item(form.yearBox()->count() / 2);
  yearEdit->clear();
  for (char digit : typedYear) events.push_back(timedEvent([&] { QTest::keyClick(yearEdit, digit); }));
  for (int kind : {1, 0}) events.push_back(timedEvent([&] { form.kindSelector()->button(kind)->click(); }));
  for (int g = 0; g < form.groupBox()->count(); ++g) {
    events.push_back(timedEvent([&] { emit form.groupBox()->widget()->activated(g); }));
    for (int z = 0; z < form.zeBox()->count(); ++z)
      events.push_back(timedEvent([&] { emit form.zeBox()->widget()->activated(z); }));
  }
  for (int i = 0; i < 20; ++i) typeCode(form, someAssignedCode(form, form.yearBox()->text()), events);

  // The window dragged larger and back, a ZE shown: each step a frame.
  std::vector<double> resizeFrames;
  for (int step = 0; step <= 40; ++step) {
    const int grown = step <= 20 ? step : 40 - step;
    resizeFrames.push_back(timedEvent([&] { form.resize(792 + grown * 20, 492 + grown * 18); }));
  }
  std::printf("resize_frame_max_ms %.1f\n", *std::max_element(resizeFrames.begin(), resizeFrames.end()));

  // The search window: every keystroke with its table update and paint.
  std::vector<double> searchKeys;
  app::SearchWindow* search = form.showSearchWindow();
  for (const std::string& typed : {code + " " + someAssignedCode(form, form.yearBox()->item(1)), std::string("Sonde Pumpe"),
                                  std::string("e")}) {
    search->input()->clear();
    for (char key : typed) searchKeys.push_back(timedEvent([&] { QTest::keyClick(search->input(), key); }));
  }
  // A pasted text of 32 KB: case lists and words, in one event.
  std::string pasted;
  for (int i = 0; pasted.size() < 32768; ++i)
    pasted += someAssignedCode(form, form.yearBox()->item(i % form.yearBox()->count())) + " R (03.01.2026) Sonde ";
  pasted.resize(32768);
  const double peakBeforePaste = bench::peakMemoryMiB() - emptyPeak;
  const double paste = timedEvent([&] { search->input()->setText(QString::fromLatin1(pasted.data(), 32768)); });
  std::printf("paste_32k_ms %.1f\npaste_32k_rows %d\npaste_32k_peak_ratio %.2f\n", paste, search->model()->rowCount(),
              (bench::peakMemoryMiB() - emptyPeak) / peakBeforePaste);
  // A pasted text of 1 MB, then keystrokes at its end: the input must not
  // lay the whole text out again on each one.
  std::string large;
  while (large.size() < (1 << 20)) large += pasted;
  large.resize(1 << 20);
  search->input()->clear();
  QGuiApplication::clipboard()->setText(QString::fromLatin1(large.data(), static_cast<qsizetype>(large.size())));
  const double largePaste = timedEvent([&] {
    QTest::keyClick(search->input(), Qt::Key_V, Qt::ControlModifier);
    search->searchNow();
  });
  std::vector<double> afterLarge;
  for (char key : std::string(" Sonde")) afterLarge.push_back(timedEvent([&] { QTest::keyClick(search->input(), key); }));
  const double largeTable = timedEvent([&] { search->searchNow(); });
  std::printf("paste_1m_ms %.1f\npaste_1m_rows %d\npaste_1m_key_max_ms %.1f\npaste_1m_table_ms %.1f\n", largePaste,
              search->model()->rowCount(), *std::max_element(afterLarge.begin(), afterLarge.end()), largeTable);
  caseSummaryKeystrokes(form, *search);
  search->input()->setText(QStringLiteral("e"));
  search->allYears()->setChecked(true);
  searchKeys.push_back(timedEvent([&] { QTest::keyClick(search->input(), 'r'); }));
  const double broadest = searchKeys.back();  // a two-letter word over every year
  std::sort(searchKeys.begin(), searchKeys.end());
  std::printf("search_keystrokes %zu\nsearch_rows %d\nsearch_median_ms %.2f\nsearch_max_ms %.2f\nsearch_broadest_ms %.2f\n",
              searchKeys.size(), search->model()->rowCount(), searchKeys[searchKeys.size() / 2], searchKeys.back(),
              broadest);
  search->close();

  // The year comparison of the two newest years, then its window's filter
  // switched on and off by the user.
  std::vector<std::string> years = form.catalog().yearsLastFirst();
  std::sort(years.begin(), years.end());
  if (years.size() >= 2) {
    const auto compareStart = Clock::now();
    const auto compared = catalog::compareYears(form.catalog(), years[years.size() - 2], years.back());
    std::printf("compare_ms %.2f\ncompare_rows %zu\n", millisecondsSince(compareStart), compared.size());
    // The command as a controller runs it, its rows printed to nowhere.
    std::fflush(stdout);
    const int figures = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    const auto commandStart = Clock::now();
    app::runCompare(opened, QString::fromStdString(years[years.size() - 2]), QString::fromStdString(years.back()), {}, {});
    std::fflush(stdout);
    const double command = millisecondsSince(commandStart);
    ::dup2(figures, STDOUT_FILENO);
    ::close(nowhere);
    ::close(figures);
    std::printf("compare_command_ms %.1f\n", command);
    app::ComparisonWindow* comparison = form.showComparisonWindow();
    double slowest = 0;
    QApplication::processEvents();  // its first paint is the opening's, not the filter's
    for (int i = 0; i < 4; ++i)
      slowest = std::max(slowest, timedEvent([&] { comparison->changesOnly()->click(); }));
    std::printf("compare_filter_ms %.2f\n", slowest);
    budgetFigures(*comparison);
    comparison->close();
  }

  PaintClock paints;
  QApplication::instance()->installEventFilter(&paints);
  const auto rebuildStart = Clock::now();
  form.runUserEvent([&form] { form.Button1Click(&form); });
  paints.paints.push_back(Clock::now());
  const double rebuild = millisecondsSince(rebuildStart);
  QApplication::instance()->removeEventFilter(&paints);
  double gap = 0;
  auto previous = rebuildStart;
  for (const auto& paint : paints.paints) {
    gap = std::max(gap, std::chrono::duration<double, std::milli>(paint - previous).count());
    previous = paint;
  }
  const double firstOpsAfterRebuild = typeCode(form, someAssignedCode(form, form.yearBox()->item(0)), events);

  std::vector<double> repaints;
  for (int i = 0; i < 50; ++i) repaints.push_back(timedEvent([&form] { form.update(); }));
  std::sort(repaints.begin(), repaints.end());
  std::printf("repaint_median_ms %.3f\n", repaints[repaints.size() / 2]);
  std::sort(events.begin(), events.end());
  std::printf("input_MB %.1f\nbaseline_ms %.1f\nstartup_ms %.1f\npeak_above_empty_MiB %.1f\n",
              static_cast<double>(inputBytes) / 1e6, baseline, startup, peakAbove);
  std::printf("events %zu\nevent_median_ms %.3f\nevent_max_ms %.2f\nfirst_ops_ms %.2f\nfirst_ops_after_rebuild_ms %.2f\n",
              events.size(), events[events.size() / 2], events.back(), firstOps, firstOpsAfterRebuild);
  std::printf("rebuild_ms %.0f\nlongest_paint_gap_ms %.0f\nassignments %d\npeak_MiB %.0f\n", rebuild, gap,
              form.catalog().assignmentTable().AssignmentKeys.count(), bench::peakMemoryMiB());
  return 0;
}

// The empty window's peak, above which a shape's memory is measured.
double emptyWindowPeakMiB() {
  const fs::path empty = fs::temp_directory_path() / "tarvelo-figures-empty";
  fs::create_directories(empty);
  for (const char* name : {"ZE-Katalog.csv", "Fu\xC3\x9Fnoten.txt", "OPS-Kodes.csv", "OPS-Zuordnung.csv"})
    std::ofstream(empty / name, std::ios::trunc);
  {
    TForm1 emptyForm(nullptr, catalog::CatalogFolder::open(empty.string()));
    waitUntilPainted(emptyForm);
  }
  return bench::peakMemoryMiB();
}

fs::path shapeFolder(const std::string& kind, std::size_t size) {
  const fs::path folder = fs::temp_directory_path() / ("tarvelo-figures-" + kind + "-" + std::to_string(size));
  if (fs::exists(folder / "OPS-Zuordnung.csv")) return folder;
  fs::create_directories(folder);
  if (kind == "identical") bench::writeIdenticalLines(folder.string(), size);
  if (kind == "long") bench::writeLongLine(folder.string(), size);
  if (kind == "short") bench::writeShortLines(folder.string(), size);
  if (kind == "zes") bench::writeZesOfOneGroup(folder.string(), size);
  return folder;
}

// A shape's start-up against the catalog's own load, its peak above an
// empty window against its bytes, and a rebuild with the window shown.
int shape(const std::string& kind, std::size_t size) {
  app::setCurrentYearForTesting("2026");
  const auto answers = printingErrors();
  const fs::path folder = shapeFolder(kind, size);
  bench::resetPeakMemory();  // writing the shape is not the window's
  const double emptyPeak = emptyWindowPeakMiB();
  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.string());
  std::size_t inputBytes = 0;
  for (const auto& entry : fs::directory_iterator(folder)) inputBytes += entry.file_size();
  const auto start = Clock::now();
  TForm1 form(nullptr, opened);
  waitUntilPainted(form);
  const double startup = millisecondsSince(start);
  // The first group picked again, as a user would from its list: the ZE
  // box filled anew and shown.
  const double pick = timedEvent([&form] { emit form.groupBox()->widget()->activated(0); });
  const double peakAbove = bench::peakMemoryMiB() - emptyPeak;
  const auto rebuildStart = Clock::now();
  form.runUserEvent([&form] { form.Button1Click(&form); });
  QApplication::processEvents();
  const double rebuild = millisecondsSince(rebuildStart);
  std::printf("pick_ms %.0f\n", pick);
  double load = 1e18;
  {
    const auto loadStart = Clock::now();
    catalog::Catalog catalog(opened);
    catalog.load();
    load = millisecondsSince(loadStart);
  }
  std::printf("input_MB %.1f\ncatalog_load_ms %.0f\nstartup_ms %.0f\npeak_above_empty_MiB %.0f\nrebuild_ms %.0f\n"
              "peak_MiB %.0f\n",
              static_cast<double>(inputBytes) / 1e6, load, startup, peakAbove, rebuild, bench::peakMemoryMiB());
  return 0;
}

// Loading the folder as the window and the lookup load it, in a process of
// its own: the baseline of the command line's rebuild.
int load(const fs::path& folder) {
  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.string());
  const double before = bench::peakMemoryMiB();
  const auto start = Clock::now();
  catalog::Catalog catalog(opened);
  catalog.load();
  std::printf("load_ms %.0f\nload_peak_above_start_MiB %.0f\n", millisecondsSince(start), bench::peakMemoryMiB() - before);
  return 0;
}

// The command line's rebuild in a process of its own: its time and peak.
int commandRebuild(const fs::path& folder) {
  app::setCurrentYearForTesting("2026");
  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.string());
  const double before = bench::peakMemoryMiB();
  std::fflush(stdout);
  const int figures = ::dup(STDOUT_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  ::dup2(nowhere, STDOUT_FILENO);
  const auto start = Clock::now();
  app::runRebuild(opened, true);
  std::fflush(stdout);
  const double took = millisecondsSince(start);
  ::dup2(figures, STDOUT_FILENO);
  std::printf("command_rebuild_ms %.0f\ncommand_rebuild_peak_above_start_MiB %.0f\n", took,
              bench::peakMemoryMiB() - before);
  return 0;
}

// The command line's check in a process of its own: its time and peak.
int check(const fs::path& folder) {
  app::setCurrentYearForTesting("2026");
  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.string());
  // The findings go nowhere; the figures go to the parent.
  std::fflush(stdout);
  const int figures = ::dup(STDOUT_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY);
  ::dup2(nowhere, STDOUT_FILENO);
  const auto start = Clock::now();
  app::runCheck(opened);
  std::fflush(stdout);
  const double took = millisecondsSince(start);
  ::dup2(figures, STDOUT_FILENO);
  std::printf("check_ms %.0f\ncheck_peak_MiB %.0f\n", took, bench::peakMemoryMiB());
  return 0;
}

// The 2012 annexes into an empty folder, as "Anlagen importieren" does it:
// read the four files, work out and write the year, load it, rebuild the
// assignment file and load again.
int importAnnexes() {
  const app::dialogs::TestAnswers answers({.error = [](const QString&, const QString& text) {
    // The empty folder's first load is expected to fail.
    if (!text.contains(QStringLiteral("nicht gefunden"))) std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
  }});
  const QTemporaryDir folder;
  const catalog::CatalogFolder opened = catalog::CatalogFolder::open(folder.path().toStdString());
  const std::string annexes = TARVELO_ANNEX_DIR;
  const auto start = Clock::now();
  const annex::ReadAnnexes read = annex::readAnnexes(
      {annexes + "/Anlage2.csv", annexes + "/Anlage4.csv", annexes + "/Anlage5.pdf", annexes + "/Anlage6.pdf"});
  const double reading = millisecondsSince(start);
  const annex::ImportPlan plan = annex::planImport(opened, read.annexes, "2012");
  TForm1 form(nullptr, opened);
  form.importAnnexYear(plan);
  const double total = millisecondsSince(start);
  std::printf("import_read_ms %.0f\nimport_ms %.0f\nimport_catalog_lines %zu\nimport_combination_lines %zu\n",
              reading, total, plan.added[0], plan.added[3]);
  return 0;
}

std::map<std::string, double> runChild(const QStringList& arguments) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), arguments);
  child.waitForFinished(-1);
  std::map<std::string, double> values;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() == 2) values[parts[0].toStdString()] = parts[1].toDouble();
  }
  return values;
}

int importTable(double fiveYearStartup) {
  const auto r = runChild({QStringLiteral("--import-child")});
  if (r.empty()) return 1;
  std::printf("\n| Import of the 2012 annexes into an empty folder | | Goal |\n|---|---|---|\n");
  std::printf("| catalog lines written | %.0f | |\n", r.at("import_catalog_lines"));
  std::printf("| combination codes found on the PDFs' grey cells | %.0f | |\n", r.at("import_combination_lines"));
  std::printf("| reading the four annexes, the grey cells included (ms) | %.0f | |\n", r.at("import_read_ms"));
  std::printf("| the whole import with the rebuild and reloads (ms) | %.0f | <= 2000 |\n", r.at("import_ms"));
  if (fiveYearStartup > 0)
    std::printf("| import / three start-ups of the 5-year catalog | %.2f | |\n", r.at("import_ms") / (3 * fiveYearStartup));
  return 0;
}

// Two years of n hospital-specific ZEs each, all renumbered (the codes
// carry the year), each with one or two OPS codes of ten and a description
// of its own: only the OPS codes can pair them, and most pairs share one.
std::string renumberedCatalog(int n) {
  std::string text;
  unsigned state = 36;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (const char* year : {"2024", "2025"})
    for (int i = 1; i <= n; ++i) {
      const std::string ze = std::string("ZE") + year + "-" + std::to_string(i);
      std::string codes = "8-10" + std::to_string(next() % 10);
      if (next() % 2) codes += "/8-10" + std::to_string(next() % 10);
      text += std::string(year) + ";KH;" + ze + ";" + ze + ";Leistung " + year + " " + std::to_string(i) + ";;" + codes +
              ";;\n";
    }
  return text;
}

// One size: the comparison against loading its catalog text, and its
// peak memory above what the loaded catalog holds.
int renumberedChild(int n) {
  const std::string text = renumberedCatalog(n);
  const auto loadStart = Clock::now();
  catalog::Catalog data;
  data.loadTexts({text, "", "", ""});
  const double load = millisecondsSince(loadStart);
  bench::resetPeakMemory();
  const double before = bench::peakMemoryMiB();
  const auto start = Clock::now();
  const auto rows = catalog::compareYears(data, "2024", "2025");
  const double took = millisecondsSince(start);
  std::printf("renumbered_load_ms %.2f\nrenumbered_compare_ms %.2f\nrenumbered_peak_MiB %.1f\nrenumbered_rows %zu\n",
              load, took, bench::peakMemoryMiB() - before, rows.size());
  return 0;
}

int renumberedTable() {
  std::printf("\n| Comparing two years of renumbered hospital-specific ZEs (1-2 codes of 10 each) | ZEs a year | "
              "compare (ms) | compare / load of its catalog | peak above the loaded catalog (MiB) | time / time at 1,000 "
              "| Goal |\n|---|---|---|---|---|---|---|\n");
  double first = 0;
  for (const int n : {1000, 2000, 4000, 8000}) {
    const auto r = runChild({QStringLiteral("--renumbered-child"), QString::number(n)});
    if (r.empty()) return 1;
    const double took = r.at("renumbered_compare_ms");
    if (first == 0) first = took;
    std::printf("| | %d | %.1f | %.2f | %.1f | %.2f | %s |\n", n, took, took / r.at("renumbered_load_ms"),
                r.at("renumbered_peak_MiB"), took / first,
                n == 8000 ? "<= 1000 ms, <= 100 MiB; time / time at 1,000 near 8, not 64" : "");
  }
  return 0;
}

// The extreme shapes: each start-up against the catalog's load, its peak
// against its bytes, its rebuild against its start-up, and the command
// line's check against both.
int shapeTable() {
  std::printf("\n| Shape | input (MB) | catalog load (ms) | start-up (ms) | start-up / load | peak above empty "
              "(MiB) | peak / input | rebuild (ms) | rebuild / start-up | --check (ms) | check / (start-up + rebuild) | "
              "check peak / window peak | group picked again (ms) |\n|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  struct Shape {
    const char* name;
    const char* kind;
    std::size_t size;
  };
  for (const Shape& shape : {Shape{"1 M lines of one group", "identical", 1000000},
                             Shape{"2 M lines of one group", "identical", 2000000},
                             Shape{"4 M lines of one group", "identical", 4000000},
                             Shape{"10 M lines of one group", "identical", 10000000},
                             Shape{"1 M ZEs in one group", "zes", 1000000},
                             Shape{"10 M ZEs in one group", "zes", 10000000},
                             Shape{"one line of 50 MB", "long", 50000000},
                             Shape{"2 M short lines, 1,000 groups", "short", 2000000}}) {
    std::fprintf(stderr, "measuring %s\n", shape.name);
    const auto r = runChild({QStringLiteral("--shape"), QString::fromLatin1(shape.kind), QString::number(shape.size)});
    if (r.empty()) continue;
    const fs::path folder = fs::temp_directory_path() / (std::string("tarvelo-figures-") + shape.kind + "-" +
                                                         std::to_string(shape.size));
    // The check of the folder as it was before the window's rebuild: the
    // rebuild wrote the same file, so the check finds it current.
    const auto c = runChild({QStringLiteral("--check"), QString::fromStdString(folder.string())});
    const double input = r.at("input_MB"), startup = r.at("startup_ms"), rebuild = r.at("rebuild_ms");
    std::printf("| %s | %.0f | %.0f | %.0f | %.2f | %.0f | %.2f | %.0f | %.2f | %.0f | %.2f | %.2f | %.0f |\n",
                shape.name, input, r.at("catalog_load_ms"), startup, startup / r.at("catalog_load_ms"),
                r.at("peak_above_empty_MiB"), r.at("peak_above_empty_MiB") * 1048576.0 / (input * 1e6), rebuild,
                rebuild / startup, c.at("check_ms"), c.at("check_ms") / (startup + rebuild),
                c.at("check_peak_MiB") / r.at("peak_MiB"), r.at("pick_ms"));
  }
  return 0;
}

int report(const fs::path& workdir) {
  struct Size {
    std::string label, folder;
    int years;
    int maxCodesPerZe;
  };
  const std::vector<Size> sizes = {{"5 years", "years-5", 5, 8},
                                   {"10 years", "years-10", 10, 8},
                                   {"20 years", "years-20", 20, 8},
                                   {"40 years", "years-40", 40, 8},
                                   {"20 years, long OPS lists", "years-20-long-lists", 20, 116}};
  std::vector<std::map<std::string, double>> results;
  for (const Size& size : sizes) {
    const fs::path folder = workdir / size.folder;
    // A folder of an earlier generator, without combination codes, is made anew.
    if (!fs::exists(folder / "OPS-Kodes.csv") || !fs::exists(folder / "Kombinationskodes.csv")) {
      fs::create_directories(folder);
      bench::CatalogShape shape;
      shape.years = size.years;
      shape.maxCodesPerZe = size.maxCodesPerZe;
      // The newest year is the current one, where the window opens.
      shape.firstYear = std::stoi(app::currentYearText()) - size.years + 1;
      bench::writeCatalog(folder.string(), shape);
      TForm1 form(nullptr, catalog::CatalogFolder::open(folder.string()));  // the assignment file, as the rebuild writes it
      form.Button1Click(&form);
    }
    std::fprintf(stderr, "measuring %s\n", size.label.c_str());
    results.push_back(runChild({QStringLiteral("--measure"), QString::fromStdString(folder.string())}));
    results.back().merge(runChild({QStringLiteral("--check"), QString::fromStdString(folder.string())}));
    results.back().merge(runChild({QStringLiteral("--load"), QString::fromStdString(folder.string())}));
    results.back().merge(runChild({QStringLiteral("--command-rebuild"), QString::fromStdString(folder.string())}));
  }
  const auto row = [&](const char* name, const char* goal, auto value) {
    std::printf("| %s |", name);
    for (const auto& r : results) std::printf(" %s |", value(r).c_str());
    std::printf(" %s |\n", goal);
  };
  const auto number = [](const char* key, const char* format) {
    return [key, format](const std::map<std::string, double>& r) {
      char text[32];
      std::snprintf(text, sizeof text, format, r.at(key));
      return std::string(text);
    };
  };
  const auto ratio = [](const char* a, const char* b, double scale) {
    return [a, b, scale](const std::map<std::string, double>& r) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", r.at(a) / (r.at(b) * scale));
      return std::string(text);
    };
  };
  std::printf("| Figure |");
  for (const Size& size : sizes) std::printf(" %s |", size.label.c_str());
  std::printf(" Goal |\n|---|");
  for (std::size_t i = 0; i <= sizes.size(); ++i) std::printf("---|");
  std::printf("\n");
  row("input (MB)", "", number("input_MB", "%.0f"));
  row("baseline: read and cut into lines (ms)", "", number("baseline_ms", "%.0f"));
  row("start-up to the first painted window (ms)", "", number("startup_ms", "%.0f"));
  row("of which an empty window (ms)", "", number("empty_window_ms", "%.0f"));
  row("start-up / baseline", "<= 3", ratio("startup_ms", "baseline_ms", 1));
  row("peak memory above an empty window (MiB)", "", number("peak_above_empty_MiB", "%.0f"));
  row("peak memory / input bytes", "<= 1.5", ratio("peak_above_empty_MiB", "input_MB", 1e6 / 1048576.0));
  row("assignment lines", "", number("assignments", "%.0f"));
  row("user events measured", "", number("events", "%.0f"));
  row("event median (ms)", "<= 1", number("event_median_ms", "%.2f"));
  row("event maximum (ms)", "<= 16", number("event_max_ms", "%.1f"));
  row("first OPS keystroke after start-up (ms)", "<= 16", number("first_ops_ms", "%.1f"));
  row("first OPS keystroke after the rebuild (ms)", "<= 16", number("first_ops_after_rebuild_ms", "%.1f"));
  row("rebuild with reload, window shown (ms)", "<= 1000", number("rebuild_ms", "%.0f"));
  row("longest gap between paints (ms)", "<= 100", number("longest_paint_gap_ms", "%.0f"));
  row("window resized, slowest frame (ms)", "<= 16", number("resize_frame_max_ms", "%.1f"));
  row("search window keystroke with its table, median (ms)", "", number("search_median_ms", "%.1f"));
  row("search window keystroke, slowest (ms)", "<= 16", number("search_max_ms", "%.1f"));
  row("rows of the broadest search (\"er\", all years)", "", number("search_rows", "%.0f"));
  row("year comparison of the two newest years (ms)", "<= 100", number("compare_ms", "%.1f"));
  row("its rows", "", number("compare_rows", "%.0f"));
  row("--compare of the two newest years, with reading (ms)", "<= 100", number("compare_command_ms", "%.0f"));
  row("its window: \"nur \u00C4nderungen\" switched, slowest (ms)", "<= 16", number("compare_filter_ms", "%.1f"));
  row("its window: volumes of 2,000 ZE lines loaded and summed (ms)", "<= 16", number("volumes_load_ms", "%.1f"));
  row("its window: rows sorted by a column, slowest (ms)", "<= 50", number("compare_sort_ms", "%.1f"));
  row("its window: a typed count summed, its bar drawn anew (ms)", "<= 16", number("count_edit_ms", "%.1f"));
  row("loading the folder, no window (ms)", "", number("load_ms", "%.0f"));
  row("--rebuild from the command line (ms)", "", number("command_rebuild_ms", "%.0f"));
  row("--rebuild / loading the folder: time", "<= 1.5", ratio("command_rebuild_ms", "load_ms", 1));
  row("--rebuild / loading the folder: peak memory", "<= 1.5",
      ratio("command_rebuild_peak_above_start_MiB", "load_peak_above_start_MiB", 1));
  row("--check of the folder (ms)", "", number("check_ms", "%.0f"));
  row("--check / (start-up + rebuild)", "<= 2", [](const std::map<std::string, double>& r) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", r.at("check_ms") / (r.at("startup_ms") + r.at("rebuild_ms")));
    return std::string(text);
  });
  row("--check peak / the window's peak", "<= 2", ratio("check_peak_MiB", "peak_MiB", 1));
  row("pasted query of 32 KB, with its table (ms)", "<= 100", number("paste_32k_ms", "%.1f"));
  row("its rows", "", number("paste_32k_rows", "%.0f"));
  row("peak memory after it / before", "<= 2", number("paste_32k_peak_ratio", "%.2f"));
  row("pasted query of 1 MB, with its table (ms)", "", number("paste_1m_ms", "%.1f"));
  row("its rows", "", number("paste_1m_rows", "%.0f"));
  row("keystroke after it (ms)", "<= 16", number("paste_1m_key_max_ms", "%.1f"));
  row("its table once typing pauses (ms)", "", number("paste_1m_table_ms", "%.1f"));
  row("case summary of a pasted 200-line case list, pasted (ms)", "", number("case_200_paste_ms", "%.1f"));
  row("its lines", "", number("case_200_lines", "%.0f"));
  row("case summary of a pasted 200-line case list, slowest keystroke (ms)", "<= 16",
      number("case_200_key_max_ms", "%.1f"));
  importTable(results.front().at("startup_ms"));
  renumberedTable();
  return shapeTable();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Every run measures the windows as first shown, whatever sizes the
  // user's own settings remember.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QApplication::setApplicationDisplayName(QStringLiteral("Tarvelo"));
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "--measure") return measure(arguments[1]);
  if (arguments.size() == 1 && arguments[0] == "--shapes") return shapeTable();
  if (arguments.size() == 3 && arguments[0] == "--shape") return shape(arguments[1], std::stoul(arguments[2]));
  if (arguments.size() == 2 && arguments[0] == "--check") return check(arguments[1]);
  if (arguments.size() == 2 && arguments[0] == "--load") return load(arguments[1]);
  if (arguments.size() == 2 && arguments[0] == "--command-rebuild") return commandRebuild(arguments[1]);
  if (arguments.size() == 1 && arguments[0] == "--import-child") return importAnnexes();
  if (arguments.size() == 1 && arguments[0] == "--import") return importTable(0);
  if (arguments.size() == 1 && arguments[0] == "--renumbered") return renumberedTable();
  if (arguments.size() == 2 && arguments[0] == "--renumbered-child") return renumberedChild(std::stoi(arguments[1]));
  return report(arguments.empty() ? fs::temp_directory_path() / "tarvelo-figures" : fs::path(arguments[0]));
}
