// The assignment rebuild: the written file byte for byte, the reload, and a
// failed rebuild that leaves nothing stuck and nothing lost.

#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/resource.h>

#include "catalog/tables/tables.h"
#include "fixture.h"

namespace {

using testing_support::crlf;
using testing_support::WindowTest;
using Strings = std::vector<std::string>;

using Rebuild = WindowTest;

// Traced for ZE A1: its group line lists X and its own line lists Y/x, which gives X, Y, x, and x
// drops out as a case-only repeat of X. The group line of C, with no ZE, yields a line with an
// empty last field.
const Strings kCatalog = {
    "2030;BE;A;;ga;;X;;",     "2030;BE;A;A1;a1;;Y/x;;",  // x repeats X in another letter case
    "2031;BE;B;;gb;;;;",      "2031;BE;B;B1;b1;;P;;",
    "2031;BE;B;B2;b2;;P/1-234;;", "2031;BE;C;;gc;;R;;",      // a group without ZEs
    "2031;KH;K;K1;k1;;S;;",                              // a group without a group line
};

// Years are walked from the last list entry (2030) to the first; group codes
// are collected under every ZE; lines equal but for letter case only once.
const Strings kCollected = {"X;2030;BE;A;A1", "Y;2030;BE;A;A1", "P;2031;BE;B;B1", "P;2031;BE;B;B2",
                            "1-234;2031;BE;B;B2", "R;2031;BE;C;",   "S;2031;KH;K;K1"};

// Button1Click receives the rebuild button as its sender. The file must equal kCollected with each
// line ended by CR LF.
TEST_F(Rebuild, WritesEveryCollectedLineOnceWithCrLf) {
  auto& window = openCatalog(kCatalog);
  window.Button1Click(window.rebuildButton());
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), crlf(kCollected));
}

// One drop case. `written` says whether the file ends up holding kCollected.
struct DropCase {
  const char* name;
  Strings old;       // the assignment file before
  bool asked;        // whether the rebuild asks first
  bool answer;       // the user's answer
  bool written;
};

class RebuildDroppingLines : public WindowTest, public ::testing::WithParamInterface<DropCase> {};

// A catalog that holds nothing usable would empty a good file at one key.
TEST_P(RebuildDroppingLines, AsksBeforeKeepingFewerThanHalfAndKeepsThePreviousFile) {
  auto& window = openCatalog(kCatalog);
  folder.write(catalog::kAssignmentFile, crlf(GetParam().old));
  // The answer the fixture gives if the rebuild asks its question.
  writeDespiteDrop = GetParam().answer;
  window.runUserEvent([&window] { window.Button1Click(window.rebuildButton()); });
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(dropQuestions.size(), GetParam().asked ? 1U : 0U);
  if (GetParam().asked) {
    // Both placeholders get the old line count. In the MostGone cases none of the three old lines
    // is collected, so "3 of 3" would be removed. In HalfKept two of the four old lines (X and Y
    // under A1) are collected, which is not fewer than half, so no question comes.
    EXPECT_EQ(dropQuestions[0], QStringLiteral("OPS-Match w\u00FCrde %1 von %1 Zeilen entfernen. Trotzdem schreiben?")
                                    .arg(GetParam().old.size()));
  }
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), GetParam().written ? crlf(kCollected) : crlf(GetParam().old));
  if (GetParam().written) {
    // A replaced file's previous content stays in a copy named with "~" appended.
    EXPECT_EQ(folder.read(std::string(catalog::kAssignmentFile) + "~"), crlf(GetParam().old));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildDroppingLines,
    ::testing::Values(DropCase{"MostGoneAnsweredNo", {"a;2031;BE;G;Z", "b;2031;BE;G;Z", "c;2031;BE;G;Z"}, true, false, false},
                      DropCase{"MostGoneAnsweredYes", {"a;2031;BE;G;Z", "b;2031;BE;G;Z", "c;2031;BE;G;Z"}, true, true, true},
                      // Half of the old lines kept: no question.
                      DropCase{"HalfKept", {"X;2030;BE;A;A1", "Y;2030;BE;A;A1", "a;2031;BE;G;Z", "b;2031;BE;G;Z"},
                               false, false, true},
                      DropCase{"EmptyBefore", {}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rebuild, RefusesAnAssignmentFileThatIsALink) {
  auto& window = openCatalog(kCatalog);
  folder.write("elsewhere.csv", "kept\r\n");
  folder.remove(catalog::kAssignmentFile);
  // The assignment file becomes a symbolic link to elsewhere.csv.
  std::filesystem::create_symlink("elsewhere.csv", folder.path() / catalog::kAssignmentFile);
  window.runUserEvent([&window] { window.Button1Click(window.rebuildButton()); });
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].text,
            QStringLiteral("Datei OPS-Zuordnung.csv in %1 ist eine symbolische Verkn\u00FCpfung; OPS-Match ersetzt sie "
                           "nicht. Bitte die Datei selbst in den Ordner legen.")
                .arg(QString::fromStdString(folder.path().string())));
  // After the refusal the link is still in place and its target's content is untouched.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / catalog::kAssignmentFile));
  EXPECT_EQ(folder.read("elsewhere.csv"), "kept\r\n");
}

// Starts on kind item 1 with group C set, yet the written file equals kCollected, so the walk does
// not depend on what the window shows.
TEST_F(Rebuild, EndsInTheStateOfAFreshStart) {
  auto& window = openCatalog(kCatalog);
  window.groupBox()->setText("C");
  window.kindSelector()->setItemIndex(1);
  window.runs.clear();
  window.Button1Click(window.rebuildButton());
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), crlf(kCollected)) << "started on kind item 1";
  // The walk runs on the catalog, not through the handlers; only the reload
  // runs the cascade: setting the kind back to item 0, then its own.
  EXPECT_EQ(window.runs["ZE_Gruppe_holen"], 2);
  // After the reload the window is at the first year, kind item 0, and the first group and ZE.
  EXPECT_EQ(window.yearBox()->text(), "2031");
  EXPECT_EQ(window.kindSelector()->itemIndex(), 0);
  EXPECT_EQ(window.groupBox()->text(), "B");
  EXPECT_EQ(window.zeBox()->text(), "B1");
  // Each line is split into a key (code;year;kind) and a target (group;ZE), in file order, one
  // entry per line. The key "P;2031;BE" appears twice.
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.entries(),
            (Strings{"X;2030;BE", "Y;2030;BE", "P;2031;BE", "P;2031;BE", "1-234;2031;BE", "R;2031;BE", "S;2031;KH"}));
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentTargets.entries(),
            (Strings{"A;A1", "A;A1", "B;B1", "B;B2", "B;B2", "C;", "K;K1"}));
  // The search finds the new assignments at once.
  window.opsField()->setOpsText("1-234.  ");
  EXPECT_EQ(window.zeBox()->text(), "B2");
}

TEST_F(Rebuild, MaintainersReachItWithCtrlShiftO) {
  openCatalog(kCatalog);
  showWindow();
  // Sent to the year box, so the shortcut works from a control that is not the button.
  QTest::keyClick(form->yearBox()->widget(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), crlf(kCollected));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
}

// With no years, nothing is collected and the old line is replaced by an empty file.
TEST_F(Rebuild, EmptyYearListWritesAnEmptyFile) {
  auto& window = openCatalog({});
  folder.write(catalog::kAssignmentFile, "old;2031;BE;G;Z\r\n");
  window.Button1Click(window.rebuildButton());
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(Rebuild, ReloadFailureIsShownAfterTheFileIsWritten) {
  auto& window = openCatalog(kCatalog);
  // Removes a file that the reload needs, so only the reload after writing fails.
  folder.remove("Fu\xC3\x9Fnoten.txt");
  window.runUserEvent([&window] { window.Button1Click(window.rebuildButton()); });
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].text,
            fileError("Fu\u00DFnoten.txt", "kann nicht ge\u00F6ffnet werden", "Datei oder Verzeichnis nicht gefunden"));
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), crlf(kCollected));
}

TEST_F(Rebuild, FileThatCannotBeCreatedLeavesTheOldTableAndNoFlag) {
  auto files = testing_support::smallCatalog();
  auto& window = openWith(files);
  const auto keysBefore = window.catalog().assignmentTable().AssignmentKeys.entries();
  const auto targetsBefore = window.catalog().assignmentTable().AssignmentTargets.entries();
  folder.remove(catalog::kAssignmentFile);
  // A directory in place of the assignment file makes creating it fail.
  std::filesystem::create_directory(folder.path() / catalog::kAssignmentFile);

  window.runUserEvent([&window] { window.Button1Click(window.rebuildButton()); });

  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].caption, "Tarvelo");
  EXPECT_EQ(messages[0].text, fileError("OPS-Zuordnung.csv", "kann nicht erstellt werden", "Ist ein Verzeichnis"));
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.entries(), keysBefore);
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentTargets.entries(), targetsBefore);
  // The directory stays empty, so no partial output was left inside it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / catalog::kAssignmentFile));
  // Browsing collects nothing, and the search still works.
  window.Werte_holen(&window);
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.entries(), keysBefore);
  window.kindSelector()->setItemIndex(0);
  // The search still finds a ZE under kind item 1 and switches the kind to it.
  window.opsField()->setOpsText("4-400.0 ");
  EXPECT_EQ(window.kindSelector()->itemIndex(), 1);
  EXPECT_EQ(window.zeBox()->text(), "ZE40.01");
}

// Lets writes fail past a few bytes, as on a full disk, while it lives.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // process. The previous handler and limit are saved before the soft limit is lowered.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the limit first, then the handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // Copying is deleted so that the limit and handler are restored exactly once.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(Rebuild, InterruptedWriteLeavesTheOldFileWhole) {
  auto& window = openCatalog(kCatalog);
  // 18 bytes, within the 40-byte limit.
  const std::string old = "old;2031;BE;B;B1\r\n";
  folder.write(catalog::kAssignmentFile, old);
  // Reloads so that the table holds the old line before the rebuild runs.
  window.Init(&window);
  {
    // Scoped, so the limit is lifted before the checks read the files. Traced: kCollected's first
    // two lines take 16 bytes each, 32 in all, and the third brings the total to 48, so the write
    // fails inside the third line.
    const FileSizeLimit limit(40);
    window.runUserEvent([&window] { window.Button1Click(window.rebuildButton()); });
  }
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].text, fileError("OPS-Zuordnung.csv", "kann nicht erstellt werden", "Die Datei ist zu gro\u00DF"));
  EXPECT_EQ(folder.read(catalog::kAssignmentFile), old);
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.entries(), Strings{"old;2031;BE"});
  // Exactly these five names: the catalog files, the old assignment file, and the lock file.
  EXPECT_EQ(folder.names(), (std::set<std::string>{".OPS-Zuordnung.csv.tarvelo-lock", "Fu\xC3\x9Fnoten.txt",
                                                     "OPS-Kodes.csv", "OPS-Zuordnung.csv", "ZE-Katalog.csv"}))
      << "a temporary file was left behind";
}

}  // namespace
