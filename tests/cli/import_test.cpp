// Importing a year from the official annexes, end to end: the 2012 annexes
// as published, into an empty folder and into one that holds other years.

#include <gtest/gtest.h>

#include "program_run.h"
#include "temporary_folder.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::readFile;

// Runs the program's import of the 2012 annexes end to end through testing_support::runProgram and
// checks the files written, the printed report, the exit status and the exact error text. The
// Import fixture gives each test its own temporary root holding an empty catalog folder. annexes
// builds the four --anlageN options, and import2012 adds the year and the folder. Tests that need
// other years first replace the empty folder with a copy of TARVELO_SAMPLE_DIR. snapshot proves
// that a refused or unchanged import leaves every name and byte as it was, and linesOf makes CRLF
// and LF lines compare alike.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Only one trailing carriage return is dropped, so a line that holds just "\r" becomes an
    // empty entry and is still kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Compares whole lines, not substrings, so each expectation must spell out the complete line,
// including its trailing empty fields and semicolons.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Keys are bare file names and the map sorts them, so two snapshots are equal only when the same
  // names hold the same bytes. A subfolder is stored as a fixed marker without recursing, so it
  // counts as present, but its contents are never compared.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = entry.is_directory() ? "<Ordner>" : readFile(entry.path());
  return files;
}

// Each test gets a fresh root, so no test sees files left by another.
class Import : public ::testing::Test {
 protected:
  // Runs after the members are built, so folder() already has a root. Tests that start from the
  // sample remove this still-empty folder and copy the sample in its place.
  Import() { fs::create_directory(folder()); }

  fs::path folder() const { return root_ / "catalog"; }

  Outcome run(const std::string& arguments) const { return testing_support::runProgram(root_, arguments); }

  // five and six can name other files in the same annex folder, which the refusal tests use to
  // pass a wrong file as Anlage 5. Anlage 2 and Anlage 4 stay fixed.
  static std::string annexes(const std::string& five = "Anlage5.pdf", const std::string& six = "Anlage6.pdf") {
    const std::string dir = std::string(TARVELO_ANNEX_DIR) + "/";
    return "--anlage2 '" + dir + "Anlage2.csv' --anlage4 '" + dir + "Anlage4.csv' --anlage5 '" + dir + five +
           "' --anlage6 '" + dir + six + "'";
  }

  // Uses the --folder form, while the other tests pass the folder as a bare trailing argument, so
  // both spellings get exercised.
  Outcome import2012(const std::string& folderArgument = "--folder catalog") const {
    return run("--import 2012 " + annexes() + " " + folderArgument);
  }

  testing_support::TemporaryFolder temporary_;
  // temporary_ is declared before root_, so it is built first and the reference binds to a live
  // path; swapping the two declarations would bind it to an unbuilt object.
  const fs::path& root_ = temporary_.path();
};

// The empty folder gets four files. Their line counts pin the parse of the annexes: a lost or
// split table row shows up here first.
TEST_F(Import, The2012AnnexesGiveTheFourFilesOfTheYear) {
  const Outcome result = import2012();
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  const std::vector<std::string> catalogLines = linesOf(readFile(folder() / "ZE-Katalog.csv"));
  const std::vector<std::string> opsTexts = linesOf(readFile(folder() / "OPS-Kodes.csv"));
  const std::vector<std::string> footnotes = linesOf(readFile(folder() / "Fu\xC3\x9Fnoten.txt"));
  const std::vector<std::string> assignments = linesOf(readFile(folder() / "OPS-Zuordnung.csv"));
  EXPECT_EQ(catalogLines.size(), 1274u);
  EXPECT_EQ(opsTexts.size(), 1496u);
  EXPECT_EQ(footnotes.size(), 17u);
  EXPECT_EQ(assignments.size(), 2046u);

  // Each group appears as a head line with an empty fourth field, followed by its codes. A group
  // without subdivisions, such as ZE10, repeats its name as the code. Amounts keep German
  // notation, OPS codes are joined by '/', the eighth field holds the footnote mark, and KH lines
  // carry no amount. "\xDF" "en" is split because a following hex digit such as 'e' would
  // otherwise be read into the escape.
  for (const std::string line : {
           "2012;BE;ZE10;;K\xFCnstlicher Blasenschlie\xDFmuskel;;5-597.0*/5-597.3*;;",
           "2012;BE;ZE10;ZE10;K\xFCnstlicher Blasenschlie\xDFmuskel;5.751,76;5-597.0*/5-597.3*;;",
           "2012;BE;ZE11;;Wirbelk\xF6rperersatz;;;;",
           "2012;BE;ZE11;ZE11.01;Wirbelk\xF6rperersatz, 1 Wirbelk\xF6rper;1.265,33;5-837.00;;",
           "2012;BE;ZE01;;H\xE4modialyse, intermittierend;;8-854.2/8-854.3/8-854.4/8-854.5/8-854.8;1;",
           "2012;BE;ZE01;ZE01.02;H\xE4modialyse, intermittierend, Alter < 15 Jahre;408,50;"
           "8-854.2/8-854.3/8-854.4/8-854.5/8-854.8;1;",
           "2012;BE;ZE13;ZE13.11;Gabe von Alemtuzumab, parenteral, siehe weitere Differenzierung ZE13.12 - ZE13.16;;;;",
           "2012;BE;ZE40;ZE40.01;Gabe von Filgrastim, parenteral, 70 Mio. IE bis unter 130 Mio. IE;130,94;6-002.10;6;",
           "2012;BE;ZE133;ZE133.01;Perkutan-transluminale Fremdk\xF6rperentfernung und Thrombektomie an "
           "intrakraniellen Gef\xE4\xDF" "en unter Verwendung eines Mikrodrahtretriever-Systems, 1 "
           "Mikrodrahtretriever-System;1.736,12;8-836.60/8-836.80/8-83b.80;2;",
           "2012;KH;ZE2012-01;;Beckenimplantate;;5-785.2d/5-785.3d/5-785.4d;4;",
           "2012;KH;ZE2012-01;ZE2012-01;Beckenimplantate;;5-785.2d/5-785.3d/5-785.4d;4;",
           "2012;KH;ZE2012-90;ZE2012-90;Gabe von Docetaxel, parenteral;;6-002.h*;8;",
       })
    EXPECT_TRUE(contains(catalogLines, line)) << line;
  // Lines hold the year, the code and the text. A heading and its sub-text are joined with ": ",
  // and codes with stars stay entries of their own.
  for (const std::string line : {
           "2012;6-001.00;Applikation von Medikamenten, Liste 1: Alemtuzumab, parenteral: 30 mg bis unter 60 mg",
           "2012;8-820.00;Therapeutische Plasmapherese: 1 Plasmapherese",
           "2012;5-597.0*;Eingriffe bei artifiziellem Harnblasensphinkter: Implantation",
           "2012;8-821.**;Immunadsorption",
       })
    EXPECT_TRUE(contains(opsTexts, line)) << line;
  // The first footnote line is BE's '*' mark. KH footnotes are numbered, such as 6.
  EXPECT_EQ(footnotes.front(), "2012;BE;*;Gilt f\xFCr alle entsprechenden 5-Steller oder 6-Steller des angegebenen "
                               "OPS-Kodes.");
  EXPECT_TRUE(contains(footnotes, "2012;KH;6;Nur abrechenbar in Kombination mit einem der grau hinterlegten "
                                  "OPS-Kodes."));
  // Assignment lines lead with the OPS code, then the year, the part, the group and the code.
  EXPECT_EQ(assignments.front(), "8-854.2;2012;BE;ZE01;ZE01.01");
  // The report names what the rules inferred.
  EXPECT_NE(result.out.find("ZE-Katalog.csv: 1.274 Zeilen (BE 1.146, KH 128), vorher 0: 1.274 neu, 0 ge\xC3\xA4ndert, 0 unver\xC3\xA4ndert, "
                           "0 entfallen"), std::string::npos)
      << result.out;
  // The file lines above are matched with one-byte escapes and the report with two-byte ones, so
  // the files and the report use different byte forms for the same letters.
  EXPECT_NE(result.out.find("ZE01: H\xC3\xA4modialyse, intermittierend"), std::string::npos);
  // Counts with thousands points, in the report and in what was written.
  EXPECT_NE(result.out.find("OPS-Zuordnung.csv: 2.046 Zeilen geschrieben, 2.046 neu, 0 entfallen."), std::string::npos)
      << result.out;
  // The report lists each join it decided: the '|' marks the split, and here the hyphen is
  // dropped.
  EXPECT_NE(result.out.find("Prothrombin-|komplex, -> Prothrombinkomplex,"), std::string::npos);
}

// The grey cells as the 2012 PDFs print them: ZE105 and ZE106 (Anlage 5,
// footnote 2) shade the number of coils on each ZED, ZE133 the number of
// retrievers, ZE2012-87 (Anlage 6, footnote 6) the number of balloons; no
// other code is shaded.
TEST_F(Import, The2012AnnexesGreyCodesAreTheCombinationCodes) {
  // Only the empty folder is imported, so every line of the combination file is new.
  const Outcome result = import2012();
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  std::string expected;
  // The coil suffixes run 1 to 9 and then letters without i and l, 21 in all.
  const std::vector<std::string> coils = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b",
                                          "c", "d", "e", "f", "g", "h", "j", "k", "m", "n"};
  // c below 9 is padded with a zero: c=8 gives ".09" with coil 9, and c=9 gives ".10" with coil a.
  // Two groups of 21, plus 3 for ZE133 and 4 for ZE2012-87, make the 49 lines reported, and 42+3+1
  // distinct codes make the 46 ZEs.
  for (const std::string group : {"ZE105", "ZE106"})
    for (std::size_t c = 0; c < coils.size(); ++c)
      expected += "2012;BE;" + group + ";" + group + (c < 9 ? ".0" : ".") + std::to_string(c + 1) + ";8-836.n" +
                  coils[c] + "\r\n";
  expected += "2012;BE;ZE133;ZE133.01;8-83b.80\r\n2012;BE;ZE133;ZE133.02;8-83b.82\r\n"
              "2012;BE;ZE133;ZE133.03;8-83b.83\r\n";
  for (const std::string balloons : {"b2", "b3", "b4", "b5"})
    expected += "2012;KH;ZE2012-87;ZE2012-87;8-83b." + balloons + "\r\n";
  EXPECT_EQ(readFile(folder() / "Kombinationskodes.csv"), expected);
  // Each line is searched with a "\n" after it, so it must end a report line, including its
  // leading indent.
  for (const std::string line : {"  Kombinationskodes.csv: 49 Zeilen, vorher 0: 49 neu, 0 ge\xC3\xA4ndert, 0 unver\xC3\xA4ndert, 0 entfallen", "Kombinationskodes je ZE (46):",
                                 "  ZE133.01: 8-83b.80", "  ZE2012-87: 8-83b.b2, 8-83b.b3, 8-83b.b4, 8-83b.b5",
                                 "Grau hinterlegte Kodes nicht gefunden (0):"})
    EXPECT_NE(result.out.find(line + "\n"), std::string::npos) << line;
}

// A forced rebuild derives the assignments from the imported catalog again, and the result must
// match the import byte for byte, so both paths share one rule.
TEST_F(Import, TheAssignmentFileIsWhatAForcedRebuildWritesAndTheCheckFindsNoError) {
  ASSERT_EQ(import2012().status, 0);
  const std::string imported = readFile(folder() / "OPS-Zuordnung.csv");
  ASSERT_EQ(run("--rebuild --force catalog").status, 0);
  EXPECT_EQ(readFile(folder() / "OPS-Zuordnung.csv"), imported);
  const Outcome check = run("--check catalog");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("0 Fehler, 0 Warnungen"), std::string::npos) << check.out;
}

// The second run must classify all 1.274 catalog lines as unchanged and write nothing. The
// snapshot also proves that no backup file appears.
TEST_F(Import, ImportingTheSameAnnexesAgainChangesNoByte) {
  ASSERT_EQ(import2012().status, 0);
  const auto before = snapshot(folder());
  const Outcome again = import2012();
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("vorher 1.274: 0 neu, 0 ge\xC3\xA4ndert, 1.274 unver\xC3\xA4ndert, 0 entfallen"),
            std::string::npos)
      << again.out;
  EXPECT_NE(again.out.find("Die Dateien enthalten das Jahr 2012 schon so: es wird nichts geschrieben."),
            std::string::npos)
      << again.out;
  EXPECT_EQ(snapshot(folder()), before);
}

// Starts from the sample, so the year has to merge into files that already hold other years.
TEST_F(Import, OtherYearsStayByteForByteAndTheYearTakesItsFirstLinesPlace) {
  fs::remove(folder());
  fs::copy(TARVELO_SAMPLE_DIR, folder());
  // An old 2012 line between the sample's years, with LF ends around it.
  const std::string sample = readFile(folder() / "ZE-Katalog.csv");
  // cut lies just past the CRLF before the first 2025 line, so head ends with a full line. The
  // spliced old 2012 line ends in a bare LF to show that mixed line ends survive.
  const std::string::size_type cut = sample.find("\r\n2025;") + 2;
  const std::string head = sample.substr(0, cut), tail = sample.substr(cut);
  std::ofstream(folder() / "ZE-Katalog.csv", std::ios::binary) << head << "2012;BE;ZEALT;;Alt;;;;\n" << tail;
  ASSERT_EQ(import2012().status, 0);
  const std::string after = readFile(folder() / "ZE-Katalog.csv");
  // The new year starts exactly where the old 2012 line stood, while head and tail keep every byte
  // and the old line is gone.
  ASSERT_EQ(after.substr(0, head.size()), head);
  EXPECT_EQ(after.substr(head.size(), 6), "2012;B");
  EXPECT_EQ(after.substr(after.size() - tail.size()), tail);
  EXPECT_EQ(after.find("ZEALT"), std::string::npos);
  // The other files keep their lines and gain the year's at the end.
  const std::string opsTexts = readFile(folder() / "OPS-Kodes.csv");
  // The sample's OPS texts remain a byte-exact prefix, so the year's texts are only appended.
  EXPECT_EQ(opsTexts.substr(0, readFile(fs::path(TARVELO_SAMPLE_DIR) / "OPS-Kodes.csv").size()),
            readFile(fs::path(TARVELO_SAMPLE_DIR) / "OPS-Kodes.csv"));
  // The backups are the files before.
  EXPECT_EQ(readFile(folder() / "ZE-Katalog.csv~"), head + "2012;BE;ZEALT;;Alt;;;;\n" + tail);
  EXPECT_EQ(run("--check catalog").status, 0);
}

// The same snapshot serves all three cases, so each refusal must leave the folder untouched for
// the next comparison to hold.
TEST_F(Import, AnUnreadableAnnexWritesNothing) {
  fs::remove(folder());
  fs::copy(TARVELO_SAMPLE_DIR, folder());
  const auto before = snapshot(folder());
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::string dir = TARVELO_ANNEX_DIR;
  // In order: the Anlage 6 PDF given as Anlage 5, the Anlage 2 CSV given as Anlage 5, and a file
  // with no table at all. The contents decide, not the file name.
  for (const Case& bad : std::vector<Case>{
           {annexes("Anlage6.pdf", "Anlage6.pdf"),
            "Datei \xE2\x80\x9E" + dir + "/Anlage6.pdf\xE2\x80\x9C: als Anlage 5 angegeben, enth\xC3\xA4lt aber Anlage 6"},
           {annexes("Anlage2.csv", "Anlage6.pdf"),
            "Datei \xE2\x80\x9E" + dir + "/Anlage2.csv\xE2\x80\x9C: als Anlage 5 angegeben, enth\xC3\xA4lt aber Anlage 2"},
           {annexes("README.md", "Anlage6.pdf"), "Datei \xE2\x80\x9E" + dir +
                                                     "/README.md\xE2\x80\x9C: keine Tabelle mit den Spalten von Anlage 5 "
                                                     "gefunden (es fehlt: Kopfzeile mit ZE und Bezeichnung)"},
       }) {
    const Outcome result = run("--import 2012 " + bad.arguments + " catalog");
    EXPECT_EQ(result.status, 1) << bad.arguments;
    EXPECT_EQ(result.err, "tarvelo: " + bad.message + "\n");
    EXPECT_EQ(snapshot(folder()), before);
  }
}

// The 2012 annexes say they are for 2012; imported as 2013 they would make
// a complete, wrong year.
// A file of the import that cannot be replaced, first or last of the
// files written: no file of the folder changes, so the catalog and its
// assignments never disagree.
TEST_F(Import, AFileThatCannotBeReplacedLeavesEveryFileAsItWas) {
  // The backup name is taken by a directory, so the rename to the backup cannot happen. The three
  // cases put this failure at the first, a middle and the last file written.
  struct Case {
    const char* backup;  // made a folder, so that no backup can be kept
  };
  for (const Case& each : {Case{"ZE-Katalog.csv~"}, Case{"OPS-Kodes.csv~"}, Case{"OPS-Zuordnung.csv~"}}) {
    // remove_all is needed because the previous case left the sample files and its backup
    // directory. In the first round it removes the fixture's empty folder.
    fs::remove_all(folder());
    fs::copy(TARVELO_SAMPLE_DIR, folder());
    fs::create_directory(folder() / each.backup);
    const auto before = snapshot(folder());
    const Outcome result = import2012();
    EXPECT_EQ(result.status, 1) << each.backup;
    EXPECT_NE(result.err.find(std::string("Datei ") + each.backup + " in "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("es wurde nichts geschrieben"), std::string::npos) << result.err;
    // The snapshot records the blocking directory by marker, so it must still be there unchanged.
    EXPECT_EQ(snapshot(folder()), before) << each.backup;
  }
}

// A catalog file whose text ends at a NUL byte (zeros after a crash): the
// loader reads nothing behind it, so the import refuses to write behind it.
TEST_F(Import, ACatalogFileWithANulByteIsRefused) {
  // The text line is 23 bytes long, so the first NUL sits at zero-based offset 23, which the
  // message reports as byte 24, counting from one.
  std::ofstream(folder() / "ZE-Katalog.csv", std::ios::binary) << "2011;BE;ZE01;;Alt;;;;\r\n" << std::string(4096, '\0');
  const auto before = snapshot(folder());
  const Outcome result = import2012();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "tarvelo: Datei ZE-Katalog.csv in " + folder().string() +
                            " enth\xC3\xA4lt an Byte 24 ein NUL-Byte, hinter dem nichts mehr gelesen wird; es wurde "
                            "nichts geschrieben\n");
  EXPECT_EQ(snapshot(folder()), before);
}

// The same annexes again: not a byte written, not even a backup, and no
// lock file left in the folder the import made.
TEST_F(Import, AnImportThatChangesNothingWritesNothing) {
  ASSERT_EQ(import2012().status, 0);
  const auto before = snapshot(folder());
  // A folder that held no files has nothing to back up. The lock file's name contains "tarvelo",
  // as the lock test shows, so none may be left after the run.
  for (const auto& [name, bytes] : before) {
    EXPECT_EQ(name.find('~'), std::string::npos) << name << ": a new folder keeps no backup";
    EXPECT_EQ(name.find("tarvelo"), std::string::npos) << name;
  }
  const Outcome again = import2012();
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("OPS-Zuordnung.csv: unver\xC3\xA4ndert, nichts geschrieben."), std::string::npos) << again.out;
  EXPECT_EQ(snapshot(folder()), before);
}

// Another import (or rebuild) of the folder holds its lock: this one is
// refused before it reads the folder, writes nothing and leaves the lock
// file to its holder; once the lock is free it imports.
TEST_F(Import, AnImportWhileAnotherHoldsTheFoldersLockIsRefused) {
  fs::remove(folder());
  fs::copy(TARVELO_SAMPLE_DIR, folder());
  const fs::path lockFile = folder() / ".OPS-Zuordnung.csv.tarvelo-lock";
  // Creates the lock file the program uses and holds an exclusive, non-blocking flock on it, as
  // another running import would. The file exists before the snapshot, so it is part of "before".
  const int held = ::open(lockFile.c_str(), O_RDONLY | O_CREAT, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const auto before = snapshot(folder());
  const Outcome refused = import2012();
  EXPECT_EQ(refused.status, 1);
  // rfind with position 0 tests only the prefix, so the rest of the message after the lock file
  // name stays open.
  EXPECT_EQ(refused.err.rfind("tarvelo: OPS-Match l\xC3\xA4uft bereits in einem anderen Programm f\xC3\xBCr diesen Ordner "
                              "(Sperrdatei .OPS-Zuordnung.csv.tarvelo-lock",
                              0),
            0U)
      << refused.err;
  // Empty output shows the refusal came before the folder was read and a plan printed.
  EXPECT_EQ(refused.out, "") << "the folder was read for a plan";
  EXPECT_EQ(snapshot(folder()), before);
  ::close(held);
  // Closing the descriptor frees the flock, so the same import now goes through.
  ASSERT_EQ(import2012().status, 0);
  EXPECT_NE(readFile(folder() / "ZE-Katalog.csv").find("\n2012;BE;ZE01;"), std::string::npos);
  // The program may not delete a lock file that it did not create.
  EXPECT_TRUE(fs::exists(lockFile)) << "the lock file was there before";
}

TEST_F(Import, AnnexesOfAnotherYearAreRefusedAndNothingIsWritten) {
  fs::remove(folder());
  fs::copy(TARVELO_SAMPLE_DIR, folder());
  const auto before = snapshot(folder());
  // The 2012 annexes carry their own year, which must match the --import year.
  const Outcome result = run("--import 2013 " + annexes() + " catalog");
  EXPECT_EQ(result.status, 1);
  // Only the start and the end are fixed; the text naming the annex between them is left open.
  EXPECT_EQ(result.err.rfind("tarvelo: Die Anlagen sind f\xC3\xBCr 2012 (Anlage ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("), nicht f\xC3\xBCr 2013: es wurde nichts geschrieben\n"), std::string::npos) << result.err;
  EXPECT_EQ(snapshot(folder()), before);
}

TEST_F(Import, WrongArgumentsAreUsageErrors) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  // Usage errors exit with 2, while refused imports exit with 1. The cases are a year that is not
  // four digits, a missing --anlage6, --anlageN or --join-list without --import, and two modes at
  // once.
  for (const Case& bad : std::vector<Case>{
           {"--import 12 " + annexes(), "--import erwartet ein Jahr mit vier Ziffern, nicht \xE2\x80\x9E" "12\xE2\x80\x9C"},
           {"--import 2012 --anlage2 a --anlage4 b --anlage5 c", "--import braucht --anlage6 DATEI"},
           {"--anlage2 a catalog", "--anlage2, --anlage4, --anlage5 und --anlage6 gelten nur mit --import"},
           {"--check --join-list j.txt catalog", "--join-list gilt nur mit --import"},
           {"--import 2012 --check " + annexes(), "nur einer von --check, --rebuild, --lookup, --case, --import, --compare"},
       }) {
    const Outcome result = run(bad.arguments);
    EXPECT_EQ(result.status, 2) << bad.arguments;
    EXPECT_EQ(result.err, "tarvelo: " + bad.message + "\n");
  }
}

// The folder's remembered decisions join the words as chosen; a list given
// on the command line goes over them; a list that is missing or not a list
// stops the import before anything is written.
TEST_F(Import, JoinsFollowTheFoldersDecisionsAndAGivenList) {
  // The lists live outside the catalog folder, so they never show up in its snapshot.
  testing_support::TemporaryFolder lists;
  lists.write("bindestrich.txt", "autoimmun-|entz\xC3\xBCndlicher -> autoimmun-entz\xC3\xBCndlicher\n");
  lists.write("kaputt.txt", "autoimmun entz\xC3\xBCndlicher\n");
  const auto opsTexts = [this] { return readFile(folder() / "OPS-Kodes.csv"); };
  ASSERT_EQ(import2012().status, 0);
  // With no list and no remembered decision, the word is joined without its hyphen.
  EXPECT_NE(opsTexts().find("autoimmunentz\xFCndlicher"), std::string::npos);

  const Outcome listed = run("--import 2012 " + annexes() + " --join-list '" + lists.file("bindestrich.txt") + "' catalog");
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("autoimmun-|entz\xC3\xBCndlicher -> autoimmun-entz\xC3\xBCndlicher (Anlage "), std::string::npos)
      << listed.out;
  EXPECT_NE(opsTexts().find("autoimmun-entz\xFCndlicher"), std::string::npos);

  // A decision written into the folder's Trennungen.txt governs the next import, which is run
  // without a list.
  std::ofstream(folder() / "Trennungen.txt", std::ios::binary)
      << "autoimmun-|entz\xFCndlicher -> autoimmunentz\xFCndlicher\r\n";
  ASSERT_EQ(import2012().status, 0);
  EXPECT_EQ(opsTexts().find("autoimmun-entz\xFCndlicher"), std::string::npos);

  const auto before = snapshot(folder());
  // fehlt.txt is never written, and kaputt.txt has no "->" line. Both must refuse the import.
  for (const std::string& list : {lists.file("fehlt.txt"), lists.file("kaputt.txt")}) {
    const Outcome refused = run("--import 2012 " + annexes() + " --join-list '" + list + "' catalog");
    EXPECT_EQ(refused.status, 1) << list;
    // Only the base name after the last '/' is required in the message.
    EXPECT_NE(refused.err.find(list.substr(list.rfind('/') + 1)), std::string::npos) << refused.err;
  }
  EXPECT_EQ(snapshot(folder()), before);
}

}  // namespace
