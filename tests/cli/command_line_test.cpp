// The program as a maintainer's script runs it: no display, exit statuses,
// what it prints and what it writes.

#include <gtest/gtest.h>

#include "program_run.h"
#include "temporary_folder.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;

class CommandLine : public ::testing::Test {
 protected:
  // Each test gets a fresh copy of the sample catalog, so tests may change or remove its files.
  CommandLine() { fs::copy(TARVELO_SAMPLE_DIR, root_ / "catalog"); }

  fs::path catalogFolder() const { return root_ / "catalog"; }

  // The catalog folder root's, writable by a group of maintainers, as a
  // shared folder is.
  bool shareFolderWithGroup(gid_t group) const {
    // root_ becomes 0755 so other users can enter it. The catalog folder goes to root and the
    // group, with the set-group bit and group write (02775). Returns false if any step fails;
    // chown needs root.
    return ::chmod(root_.c_str(), 0755) == 0 && ::chown(catalogFolder().c_str(), 0, group) == 0 &&
           ::chmod(catalogFolder().c_str(), 02775) == 0;
  }

  // Runs the program in the test's folder, without any display; a prefix
  // (another user, say) goes before the program.
  Outcome run(const std::string& arguments, const std::string& prefix = "") const {
    const fs::path out = root_ / "out", err = root_ / "err";
    // cd makes relative folder names resolve in root_. env -u removes every display variable so no
    // window can open. The prefix, either variable assignments or a setpriv wrapper, goes before
    // the binary. Arguments are inserted unquoted, so tests quote names themselves.
    const std::string command = "cd '" + root_.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR " +
                                prefix + " '" + TARVELO_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int raw = std::system(command.c_str());
    // A program ended by a signal reports -1 instead of an exit status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
  }

  testing_support::TemporaryFolder temporary_;
  const fs::path& root_ = temporary_.path();
};

TEST_F(CommandLine, CheckOfTheSampleFindsNothingByEitherFolderSpelling) {
  // The folder may be given bare or with --folder; the sample must check clean both ways.
  for (const std::string arguments : {"--check catalog", "--check --folder catalog"}) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.status, 0) << arguments << "\n" << result.out;
    EXPECT_EQ(result.out, "0 Fehler, 0 Warnungen, 0 Hinweise\n") << arguments;
  }
}

TEST_F(CommandLine, CheckReportsAPlantedFaultAndAnUnreadableFile) {
  // A malformed year on an appended line must give status 1, which means findings.
  std::ofstream(catalogFolder() / "ZE-Katalog.csv", std::ios::app) << "31;BE;X;;Kurz;;;;\r\n";
  Outcome result = run("--check catalog");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find(":139: Fehler: Jahr \"31;B\" hat nicht vier Ziffern"), std::string::npos) << result.out;

  fs::remove(catalogFolder() / "OPS-Kodes.csv");
  result = run("--check catalog");
  // A file that cannot be opened raises the status to 2 and is still reported in the normal
  // output.
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.out.find("OPS-Kodes.csv: Fehler: Datei OPS-Kodes.csv in " + catalogFolder().string() +
                            " kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden"),
            std::string::npos)
      << result.out;
}

// Reading stops at a NUL byte; the check still says how much of the file
// was left unread.
TEST_F(CommandLine, CheckCountsTheBytesAfterANulItDidNotRead) {
  std::ofstream(catalogFolder() / "OPS-Kodes.csv", std::ios::binary | std::ios::trunc)
      << "2026;8-854.2;H\xE4modialyse\r\n2026;1-1" << '\0' << std::string(3 << 20, 'x');
  const Outcome result = run("--check catalog");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("OPS-Kodes.csv:2: Fehler: NUL-Byte; der Rest der Datei (3145729 Bytes) wird nicht gelesen"),
            std::string::npos)
      << result.out.substr(0, 2000);
}

TEST_F(CommandLine, RebuildWritesWhatTheWindowWritesAndCountsTheChanges) {
  const std::string expected = readFile(catalogFolder() / "OPS-Zuordnung.csv");
  // One line gone, the last one missing: most lines stay, so nothing is asked.
  std::ofstream(catalogFolder() / "OPS-Zuordnung.csv", std::ios::trunc)
      << "gone;2026;BE;X;Y\r\n" << expected.substr(0, expected.rfind("\r\n", expected.size() - 3) + 2);
  const Outcome result = run("--rebuild catalog");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(catalogFolder() / "OPS-Zuordnung.csv"), expected);
  // Rebuild must restore the sample's 107 lines. The cut line counts as 1 new and the "gone" line
  // as 1 dropped.
  EXPECT_EQ(result.out, "OPS-Zuordnung.csv: 107 Zeilen geschrieben, 1 neu, 1 entfallen.\n");
}

TEST_F(CommandLine, RebuildThatWouldDropMostLinesNeedsForce) {
  const std::string expected = readFile(catalogFolder() / "OPS-Zuordnung.csv");
  const std::string old = "a;2026;BE;X;Y\r\nb;2026;BE;X;Y\r\n";
  std::ofstream(catalogFolder() / "OPS-Zuordnung.csv", std::ios::trunc) << old;
  Outcome result = run("--rebuild catalog");
  EXPECT_EQ(result.status, 1);
  // Both old lines would go, so rebuild refuses with status 1 and writes nothing until --force is
  // given.
  EXPECT_EQ(result.err, "tarvelo: OPS-Match w\xC3\xBCrde 2 von 2 Zeilen entfernen. Trotzdem schreiben? Nein: es wurde "
                        "nichts geschrieben (tarvelo --rebuild --force schreibt trotzdem).\n");
  EXPECT_EQ(readFile(catalogFolder() / "OPS-Zuordnung.csv"), old);
  result = run("--rebuild --force catalog");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(catalogFolder() / "OPS-Zuordnung.csv"), expected);
  // The forced write keeps the replaced content beside the file, with '~' appended to its name.
  EXPECT_EQ(readFile(catalogFolder() / "OPS-Zuordnung.csv~"), old);
  // --force is refused with --check, which exits with 2.
  EXPECT_EQ(run("--check --force catalog").status, 2);
}

// Two maintainers of one group-writable folder, each with an ordinary
// umask, rebuild one after the other: the second must not be locked out by
// what the first left behind.
TEST_F(CommandLine, TwoUsersOfASharedFolderRebuildOneAfterTheOther) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  constexpr gid_t kGroup = 4242;
  const fs::path folder = catalogFolder();
  ASSERT_TRUE(shareFolderWithGroup(kGroup));
  for (const auto& entry : fs::directory_iterator(folder)) {
    ASSERT_EQ(::chown(entry.path().c_str(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(entry.path().c_str(), 0664), 0);
  }
  ::chmod((root_ / "out").c_str(), 0666);
  for (const char* user : {"4201", "4202"}) {
    // setpriv switches to the user and group 4242 without supplementary groups. The shell sets
    // umask 022 and execs the program, with "$0" as its path, so the program itself must keep
    // files group-writable.
    const std::string as = std::string("setpriv --reuid=") + user + " --regid=4242 --clear-groups sh -c 'umask 022; exec \"$0\" \"$@\"'";
    const Outcome result = run("--rebuild catalog", as);
    EXPECT_EQ(result.status, 0) << "user " << user << ": " << result.err;
  }
  struct stat lock {};
  // The lock file must carry the folder's group and 0664 despite umask 022, or the second user
  // could not take it.
  ASSERT_EQ(::stat((folder / ".OPS-Zuordnung.csv.tarvelo-lock").c_str(), &lock), 0);
  EXPECT_EQ(lock.st_gid, kGroup);
  EXPECT_EQ(lock.st_mode & 0777, 0664U) << "the assignment file's bits, past the umask";
  struct stat file {};
  ASSERT_EQ(::stat((folder / "OPS-Zuordnung.csv").c_str(), &file), 0);
  // Owner 4202 shows that the second user really replaced the file.
  EXPECT_EQ(file.st_uid, 4202U) << "written last by the second user";
  EXPECT_EQ(file.st_gid, kGroup);
  EXPECT_EQ(file.st_mode & 0777, 0664U);
}

// Another maintainer rebuilds a folder whose files are someone else's and
// only readable to them: the kernel lets them make no hard link to such a
// file, so the file before is kept as a copy.
TEST_F(CommandLine, AnotherMaintainerKeepsTheBackupOfFilesThatAreNotTheirs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr gid_t kGroup = 4242;
  const fs::path folder = catalogFolder();
  ASSERT_TRUE(shareFolderWithGroup(kGroup));
  // The extra line makes the rebuilt file differ from the old one, so a backup has something to
  // keep.
  const std::string old = readFile(folder / "OPS-Zuordnung.csv") + "x;2026;BE;ZE01;ZE01.01\r\n";
  std::ofstream(folder / "OPS-Zuordnung.csv", std::ios::trunc) << old;
  // An existing older backup must be replaced by the current file's content.
  std::ofstream(folder / "OPS-Zuordnung.csv~") << "older\r\n";
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Root owns every file at 0644, so user 4201 can read them but not write them.
    ASSERT_EQ(::chown(entry.path().c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(entry.path().c_str(), 0644), 0);
  }
  ::chmod((root_ / "out").c_str(), 0666);
  const Outcome result = run("--rebuild catalog", "setpriv --reuid=4201 --regid=4242 --clear-groups");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(folder / "OPS-Zuordnung.csv~"), old);
  EXPECT_NE(readFile(folder / "OPS-Zuordnung.csv"), old);
}

// A member of the folder's group whose own group is another, in a folder
// without the set-group bit: what they write keeps the folder's group and
// mode, or the next member could not read it.
class SharedFolderWrite : public CommandLine, public ::testing::WithParamInterface<const char*> {};

TEST_P(SharedFolderWrite, KeepsTheGroupAndModeOfEveryFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  constexpr gid_t kGroup = 4242;
  const fs::path folder = catalogFolder();
  // The folder has no set-group bit, and the user's own group is 4300. New files must still end up
  // in group 4242 with 0664.
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), 0, kGroup), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  for (const auto& entry : fs::directory_iterator(folder)) {
    ASSERT_EQ(::chown(entry.path().c_str(), 0, kGroup), 0);
    ASSERT_EQ(::chmod(entry.path().c_str(), 0664), 0);
  }
  ::chmod((root_ / "out").c_str(), 0666);
  const std::string dir = std::string(TARVELO_ANNEX_DIR) + "/";
  std::string arguments = GetParam();
  // --import takes a year and four annex files from the test data folder.
  if (arguments == "--import") {
    arguments += " 2012 --anlage2 '" + dir + "Anlage2.csv' --anlage4 '" + dir + "Anlage4.csv' --anlage5 '" + dir +
                 "Anlage5.pdf' --anlage6 '" + dir + "Anlage6.pdf'";
  }
  const Outcome result = run(arguments + " catalog", "setpriv --reuid=4201 --regid=4300 --groups=4242 sh -c 'umask 022; exec \"$0\" \"$@\"'");
  ASSERT_EQ(result.status, 0) << result.err;
  int replaced = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tarvelo-lock") != std::string::npos) continue;
    struct stat file {};
    ASSERT_EQ(::stat(entry.path().c_str(), &file), 0);
    EXPECT_EQ(file.st_gid, kGroup) << name;
    EXPECT_EQ(file.st_mode & 0777, 0664U) << name;
    // Files owned by 4201 are those the member replaced; at least one must exist.
    if (file.st_uid == 4201U) ++replaced;
  }
  EXPECT_GT(replaced, 0) << "nothing was written by the member";
}

// info.param + 2 drops the leading "--", so the tests are named rebuild and import.
INSTANTIATE_TEST_SUITE_P(Writes, SharedFolderWrite, ::testing::Values("--rebuild", "--import"),
                         [](const auto& info) { return std::string(info.param + 2); });

TEST_F(CommandLine, RebuildRefusesWhenAFileDoesNotLoad) {
  // A marker content shows that the file stayed untouched.
  std::ofstream(catalogFolder() / "OPS-Zuordnung.csv", std::ios::trunc) << "kept\r\n";
  fs::remove(catalogFolder() / "OPS-Kodes.csv");
  const Outcome result = run("--rebuild --folder catalog");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(readFile(catalogFolder() / "OPS-Zuordnung.csv"), "kept\r\n");
  EXPECT_NE(result.err.find("nichts geschrieben"), std::string::npos) << result.err;
}

TEST_F(CommandLine, LookupExitStatus) {
  struct Case {
    std::string arguments;
    int status;
  };
  // Status 0 means every code was found, 1 means a code was not (9-999.99), and 2 covers a missing
  // folder, no code at all or --year without --lookup. The digits-only 88542 still counts as
  // found.
  for (const Case& c : std::vector<Case>{{"--lookup --year 2026 --folder catalog 8-854.2", 0},
                                         {"--lookup --year 2026 --folder catalog 8-854.2 9-999.99", 1},
                                         {"--lookup --all-years --folder catalog 88542", 0},
                                         {"--lookup --folder nowhere 8-854.2", 2},
                                         {"--lookup --folder catalog", 2},
                                         {"--year 2026 --check catalog", 2}}) {
    EXPECT_EQ(run(c.arguments).status, c.status) << c.arguments;
  }
  fs::remove(catalogFolder() / "Fu\xC3\x9Fnoten.txt");
  const Outcome unreadable = run("--lookup --year 2026 --folder catalog 8-854.2");
  EXPECT_EQ(unreadable.status, 2);
  EXPECT_EQ(unreadable.err, "tarvelo: Datei Fu\xC3\x9Fnoten.txt in " + catalogFolder().string() +
                                " kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden\n");
}

TEST_F(CommandLine, LookupOnACatalogWithoutTheCurrentYearSearchesItsNewestAndSaysSo) {
  const fs::path old = root_ / "old";
  fs::create_directory(old);
  std::ofstream(old / "ZE-Katalog.csv") << "2012;BE;ZE01;;Gruppe;;;;\r\n2012;BE;ZE01;ZE01.01;Dialyse;1,00;8-854.2;;\r\n";
  std::ofstream(old / "Fu\xC3\x9Fnoten.txt");
  std::ofstream(old / "OPS-Kodes.csv");
  std::ofstream(old / "OPS-Zuordnung.csv") << "8-854.2;2012;BE;ZE01;ZE01.01\r\n";
  const std::time_t now = std::time(nullptr);
  const std::string current = std::to_string(std::localtime(&now)->tm_year + 1900);

  // The quoted argument yields one code plus the ignored tokens "1." and the date without its
  // parentheses. Without --year, the catalog's only year, 2012, is searched.
  const Outcome result = run("--lookup --folder old '1. 8-854.2 (03.01.2012)'");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "tarvelo: ignoriert: 1., 03.01.2012\ntarvelo: Jahr " + current +
                            " fehlt im Katalog; gesucht in 2012\n");
  EXPECT_EQ(result.out,
            "Eingabe\tZuordnung\tJahr\tArt\tGruppe\tZE\tBezeichnung\tBetrag\tFundstelle\tKombination\n"
            "8-854.2\t8-854.2\t2012\tBE\tZE01\tZE01.01\tDialyse\t1,00\t\t\n");
  EXPECT_EQ(run("--lookup --folder old --year 2012 8-854.2").err, "") << "a year named is searched as named";
  EXPECT_EQ(run("--lookup --folder old Dialyse").status, 2) << "no code at all";
}

// A year imported into a catalog stands after the others in its files;
// --all-years still lists the newest first.
TEST_F(CommandLine, LookupOverAllYearsListsTheNewestFirst) {
  const fs::path folder = root_ / "years";
  fs::create_directory(folder);
  std::ofstream catalog(folder / "ZE-Katalog.csv");
  std::ofstream assignments(folder / "OPS-Zuordnung.csv");
  // 2012 is written last, yet it must come out last, because the listing is newest first.
  for (const char* year : {"2024", "2025", "2026", "2027", "2012"}) {
    catalog << year << ";BE;ZE01;;Gruppe;;;;\r\n" << year << ";BE;ZE01;ZE01.01;Dialyse;1,00;8-854.2;;\r\n";
    assignments << "8-854.2;" << year << ";BE;ZE01;ZE01.01\r\n";
  }
  catalog.close();
  assignments.close();
  std::ofstream(folder / "Fu\xC3\x9Fnoten.txt");
  std::ofstream(folder / "OPS-Kodes.csv");

  const Outcome result = run("--lookup --all-years --folder years 8-854.2");
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> years;
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) years.push_back(line.substr(16, 4));
  EXPECT_EQ(years, (std::vector<std::string>{"2027", "2026", "2025", "2024", "2012"})) << result.out;
}

TEST_F(CommandLine, ArgumentErrorsAreGermanAndExitWithTwo) {
  struct Case {
    std::string arguments;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {"--lookup --year", "tarvelo: --year braucht einen Wert\n"},
           {"--lookup --year abc 8-854.2", "tarvelo: --year erwartet ein Jahr mit vier Ziffern, nicht \xE2\x80\x9E" "abc\xE2\x80\x9C\n"},
           {"--lookup --year 99999999999999999999 8-854.2",
            "tarvelo: --year erwartet ein Jahr mit vier Ziffern, nicht \xE2\x80\x9E" "99999999999999999999\xE2\x80\x9C\n"},
           {"--check=ja", "tarvelo: --check nimmt keinen Wert\n"},
           {"-x", "tarvelo: unbekannte Option: -x (tarvelo --help)\n"},
           {"--check --rebuild", "tarvelo: nur einer von --check, --rebuild, --lookup, --case, --import, --compare\n"},
           {"--folder", "tarvelo: --folder braucht einen Wert\n"},
           {"catalog other", "tarvelo: zu viele Argumente: catalog other\n"}}) {
    const Outcome result = run(c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.err, c.error) << c.arguments;
  }
  // -v prints the same version line as --version.
  EXPECT_EQ(run("-v").out, "tarvelo " TARVELO_VERSION "\n");
  EXPECT_EQ(run("-h").out, run("--help").out);
  EXPECT_EQ(run("-h").status, 0);
}

TEST_F(CommandLine, FolderNamesAreBytesAndCatalogTextCannotSteerTheTerminal) {
  // A folder name in Latin-1, not UTF-8, as an old archive may hold it.
  const std::string name = "kat\xE4log";
  // The copy keeps the sample's files, so the lookup and check below run on a full catalog.
  fs::copy(catalogFolder(), root_ / name);
  std::ofstream(root_ / name / "ZE-Katalog.csv", std::ios::app)
      << "2026;BE;ZE77;;Gruppe;;;;\r\n2026;BE;ZE77;ZE77.01;Rot \x1B[31mfarbig;1,00;9-999.9;;\r\n";
  std::ofstream(root_ / name / "OPS-Zuordnung.csv", std::ios::app) << "9-999.9;2026;BE;ZE77;ZE77.01\r\n";
  const Outcome result = run("--lookup --year 2026 --folder '" + name + "' 9-999.9");
  EXPECT_EQ(result.status, 0) << result.err;
  // The escape byte in a description is printed as the four characters \x1B, never raw.
  EXPECT_NE(result.out.find("Rot \\x1B[31mfarbig"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find('\x1B'), std::string::npos);
  // The check prints plain ASCII lines as they are, the others encoded and
  // escaped like every catalog text.
  std::ofstream(root_ / name / "ZE-Katalog.csv", std::ios::app) << "2026;BE;ZE77;ZE77.02;Blau;;;\x1B[0m;\r\n";
  std::ifstream catalogFile(root_ / name / "ZE-Katalog.csv", std::ios::binary);
  // The file ends with a newline, so the newline count is the number of the line just appended.
  const auto lastLine = std::count(std::istreambuf_iterator<char>(catalogFile), {}, '\n');
  const Outcome check = run("--check '" + name + "'");
  EXPECT_NE(check.out.find("ZE-Katalog.csv:" + std::to_string(lastLine) +
                           ": Warnung: Fu\xC3\x9Fnote \"\\x1B[0m\" fehlt f\xC3\xBCr 2026;BE in Fu\xC3\x9Fnoten.txt\n"),
            std::string::npos)
      << check.out;
  EXPECT_EQ(check.out.find('\x1B'), std::string::npos);
  EXPECT_NE(check.out.find(" Fehler, "), std::string::npos) << "the summary, plain ASCII";
  const Outcome missing = run("--check 'nirgends\xE4'");
  EXPECT_EQ(missing.status, 2);
  // The invalid byte of the folder name shows up as a replacement character in the UTF-8 message.
  EXPECT_EQ(missing.err, "tarvelo: Ordner nirgends\xEF\xBF\xBD kann nicht ge\xC3\xB6" "ffnet werden: Datei oder Verzeichnis nicht gefunden\n");
}

TEST_F(CommandLine, CommandsPrintNothingButTheirOwnMessages) {
  // As root without a runtime folder Qt would warn about it.
  const Outcome check = run("--check catalog");
  EXPECT_EQ(check.err, "");
  const Outcome rebuild = run("--rebuild catalog");
  EXPECT_EQ(rebuild.err, "");
  EXPECT_EQ(run("--lookup --year 2026 --folder catalog 8-854.2").err, "");
  // A year the catalog lacks prints one line and exits with 1, like a code not found.
  const Outcome missingYear = run("--lookup --year 2031 --folder catalog 8-854.2");
  EXPECT_EQ(missingYear.err, "tarvelo: Jahr 2031 fehlt im Katalog\n");
  EXPECT_EQ(missingYear.status, 1);
}

// The commands ask the catalog; no window is built, so no platform plugin
// is loaded (the dynamic loader lists every library it opens).
TEST_F(CommandLine, CommandsLoadNoPlatformPlugin) {
  for (const std::string arguments : {"--check catalog", "--rebuild catalog", "--compare 2025 2026 catalog",
                                      "--lookup --year 2026 --folder catalog 8-854.2"}) {
    // LD_DEBUG=files makes the glibc loader list every library it opens on standard error. Seeing
    // Qt Core there shows that the list works at all.
    const Outcome result = run(arguments, "LD_DEBUG=files");
    EXPECT_EQ(result.status, 0) << arguments;
    EXPECT_NE(result.err.find("libQt6Core"), std::string::npos) << "the loader's list is missing";
    EXPECT_EQ(result.err.find("/platforms/"), std::string::npos) << arguments;
  }
}

TEST_F(CommandLine, WindowWithoutADisplaySaysSoInOneLine) {
  const Outcome result = run("catalog");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("tarvelo: Keine grafische Oberfl\xC3\xA4" "che gefunden", 0), 0U) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// A display that is named but does not answer (left from a closed session)
// ends the program with its own German line, not Qt's English abort.
TEST_F(CommandLine, WindowOnAStaleDisplaySaysSoInOneLine) {
  // The prefix names a display that no server answers.
  const Outcome result = run("catalog", "DISPLAY=:97");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tarvelo: Keine grafische Oberfl\xC3\xA4" "che gefunden (die Anzeige \xE2\x80\x9E:97\xE2\x80\x9C "
                        "antwortet nicht). Ohne Fenster: tarvelo --check, --rebuild, --lookup (tarvelo --help).\n");
}

TEST_F(CommandLine, HelpVersionAndUnknownOptions) {
  EXPECT_EQ(run("--version").out, "tarvelo " TARVELO_VERSION "\n");
  const Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  // The help text must mention --check and point to the README.
  EXPECT_NE(help.out.find("--check"), std::string::npos);
  EXPECT_NE(help.out.find("README"), std::string::npos);
  const Outcome unknown = run("--frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "tarvelo: unbekannte Option: --frobnicate (tarvelo --help)\n");
}

TEST_F(CommandLine, TheCombinationCodeFileIsReadAndCheckedWithTheOthers) {
  const fs::path file = catalogFolder() / "Kombinationskodes.csv";
  // The sample's dialysis codes bill alone; a line for a ZE it lacks is a finding.
  std::ofstream(file) << "2024;BE;ZE01;ZE01.09;8-854.2\r\n";
  Outcome result = run("--check catalog");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("Kombinationskodes.csv:1: Fehler: ZE ZE01.09 fehlt in der Gruppe ZE01 (2024)\n"),
            std::string::npos)
      << result.out;
  // Anything by that name that cannot be read is named as the other files are.
  fs::remove(file);
  // A folder with the file's name cannot be read, and lookup and check both stop with 2.
  fs::create_directory(file);
  result = run("--lookup --year 2012 --folder catalog 8-854.2");
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "tarvelo: Datei Kombinationskodes.csv in " + catalogFolder().string() +
                            " kann nicht ge\xC3\xB6" "ffnet werden: Keine gew\xC3\xB6" "hnliche Datei\n");
  EXPECT_EQ(run("--check catalog").status, 2);
  fs::remove(file);
  // Once the entry is removed, a catalog without the combination file checks clean again.
  EXPECT_EQ(run("--check catalog").status, 0) << "a folder without the file has no combination codes";
}

}  // namespace
