// Start-up: loading the four files, the year list, the current year and kind,
// and what a missing file leaves.

#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "catalog/tables/tables.h"
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;
using testing_support::WindowTest;

using Startup = WindowTest;
using Strings = std::vector<std::string>;

// The small catalog opens without any message, and the current year's first group and its first ZE
// are filled in along with their texts, amount and empty OPS field.
TEST_F(Startup, ShowsTheCurrentYearsFirstGroupAndZe) {
  auto& window = openWith(testing_support::smallCatalog());
  EXPECT_TRUE(messages.empty());
  // The year list runs newest first, so the current year 2031 is the first item and is selected at
  // index 0.
  EXPECT_EQ(items(*window.yearBox()), (Strings{"2031", "2030"}));
  EXPECT_EQ(window.yearBox()->text(), "2031");
  EXPECT_EQ(window.yearBox()->selectedIndex(), 0);
  EXPECT_EQ(window.kindSelector()->itemIndex(), 0);
  EXPECT_EQ(items(*window.groupBox()), (Strings{"ZE01", "ZE02"}));
  EXPECT_EQ(window.groupBox()->text(), "ZE01");
  EXPECT_EQ(window.zeBox()->text(), "ZE01.01");
  EXPECT_EQ(lines(*window.groupDescription()), Strings{"Gruppe Eins"});
  EXPECT_EQ(lines(*window.zeDescription()), Strings{"Eins Stufe 1"});
  EXPECT_EQ(window.amount()->caption(), "11,00");
  // The field's own text keeps blanks in the positions still to be typed, with the dash and point
  // fixed in between.
  EXPECT_EQ(window.opsField()->opsText(), " -   .  ");
  // The widgets show the same.
  EXPECT_EQ(shownText(*window.groupBox()), "ZE01");
  EXPECT_EQ(window.zeDescription()->widget()->toPlainText(), "Eins Stufe 1");
  EXPECT_EQ(window.amount()->widget()->text(), "11,00");
  // The widget draws those same empty positions as underscores, so its text differs from opsText
  // although both describe one empty field.
  EXPECT_EQ(window.opsField()->text(), "_-___.__");
}

// Each case holds the catalog file's lines and the year box items that must result from them; the
// three other files stay empty.
struct YearOrderCase {
  const char* name;
  Strings catalog;
  Strings years;
};
class YearListTest : public WindowTest, public ::testing::WithParamInterface<YearOrderCase> {};

// Years come from each line's first field and are ordered by the line where each year last occurs,
// the latest such line first.
TEST_P(YearListTest, ListsEachYearOnceByItsLastLine) {
  CatalogFiles files;
  files.catalog = GetParam().catalog;
  auto& window = openWith(files);
  EXPECT_EQ(items(*window.yearBox()), GetParam().years);
}

// The BlankLines case traces this: the last 2031 is on line one, the last x on line three, and the
// last empty year on line four, so the order is empty, x, 2031. An empty file lists no year.
INSTANTIATE_TEST_SUITE_P(
    Cases, YearListTest,
    ::testing::Values(YearOrderCase{"Ascending", {"2030;BE;A;", "2031;BE;A;", "2032;BE;A;"}, {"2032", "2031", "2030"}},
                      YearOrderCase{"Interleaved", {"2031;BE;A;", "2030;BE;A;", "2031;BE;B;"}, {"2031", "2030"}},
                      YearOrderCase{"BlankLinesListTheEmptyYearOnce", {"2031;BE;A;", "", "x", ""}, {"", "x", "2031"}},
                      YearOrderCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case names one of the four files by its stored name, and says whether the year list
// survives that file's absence.
struct MissingFileCase {
  const char* name;
  std::string file;  // as stored
  bool yearsListed;
};
class MissingFileTest : public WindowTest, public ::testing::WithParamInterface<MissingFileCase> {};

// All four files are written and then one is removed. Whichever file is missing, start-up shows
// exactly one message and still opens a window with no year selected and no groups.
TEST_P(MissingFileTest, ShowsOneMessageAndOpensTheWindow) {
  writeFiles(testing_support::smallCatalog());
  folder.remove(GetParam().file);
  auto& window = open();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].caption, "Tarvelo");
  EXPECT_EQ(messages[0].text,
            fileError(GetParam().file, "kann nicht ge\u00F6ffnet werden", "Datei oder Verzeichnis nicht gefunden"));
  // Years are still listed only when the missing file is not the catalog itself.
  EXPECT_EQ(items(*window.yearBox()), GetParam().yearsListed ? (Strings{"2031", "2030"}) : Strings{});
  EXPECT_EQ(window.yearBox()->text(), "");
  EXPECT_EQ(window.yearBox()->selectedIndex(), -1);
  EXPECT_EQ(window.kindSelector()->itemIndex(), 0);
  EXPECT_EQ(window.groupBox()->count(), 0);
  EXPECT_EQ(window.groupBox()->text(), "");
  // Even when only a footnote, OPS text or assignment file is missing, the catalog table holds no
  // group keys.
  EXPECT_EQ(window.catalog().catalogTable().GroupKeys.count(), 0);
  EXPECT_TRUE(lines(*window.zeDescription()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(
        MissingFileCase{"Catalog", "ZE-Katalog.csv", false}, MissingFileCase{"Footnotes", "Fu\xC3\x9Fnoten.txt", true},
        MissingFileCase{"OpsTexts", "OPS-Kodes.csv", true}, MissingFileCase{"Assignments", "OPS-Zuordnung.csv", true}),
    [](const auto& info) { return std::string(info.param.name); });

// With the escaped footnote name absent, the file written under catalog::kFootnoteFile is read
// instead, without a message, and its text field is taken as the footnote.
TEST_F(Startup, FindsTheFootnoteFileUnderItsWindows1252Name) {
  writeFiles(testing_support::smallCatalog());
  folder.remove("Fu\xC3\x9Fnoten.txt");
  folder.write(catalog::kFootnoteFile, "2031;BE;1;alt benannt\r\n");
  auto& window = open();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(window.catalog().footnoteTable().FootnoteTexts.entries(), Strings{"alt benannt"});
}

// With a current year of 2040 that no catalog line has, the year box still shows 2040, both as its
// text and in the widget, but nothing is selected and the group and ZE boxes stay empty.
TEST_F(Startup, CurrentYearMissingFromCatalogShowsNoGroups) {
  auto& window = openWith(testing_support::smallCatalog(), "2040");
  EXPECT_EQ(window.yearBox()->text(), "2040");
  EXPECT_EQ(window.yearBox()->selectedIndex(), -1);
  EXPECT_EQ(window.groupBox()->count(), 0);
  EXPECT_EQ(window.zeBox()->text(), "");
  EXPECT_EQ(shownText(*window.yearBox()), "2040");
}

// An assignment file with no lines is not an error: the groups load and the assignment table is
// simply empty.
TEST_F(Startup, EmptyAssignmentFileIsEnough) {
  auto files = testing_support::smallCatalog();
  files.assignments.clear();
  auto& window = openWith(files);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(window.groupBox()->text(), "ZE01");
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.count(), 0);
}

// A second Init over the same files must give the same table columns, with no duplicates, and must
// bring the year and kind back to their start values.
TEST_F(Startup, SecondInitReloadsExactlyAndResetsYearAndKind) {
  auto& window = openWith(testing_support::smallCatalog());
  // The snapshot covers every column of all four tables plus the year list, so any change made by
  // the reload shows up as a difference.
  auto columns = [&window, this] {
    return std::vector<Strings>{
        window.catalog().catalogTable().CatalogLines.entries(), window.catalog().catalogTable().GroupKeys.entries(),
        window.catalog().catalogTable().ZeCodes.entries(),      window.catalog().catalogTable().Descriptions.entries(),
        window.catalog().catalogTable().Amounts.entries(),      window.catalog().catalogTable().OpsLists.entries(),
        window.catalog().catalogTable().FootnoteRefs.entries(), window.catalog().footnoteTable().FootnoteKeys.entries(),
        window.catalog().footnoteTable().FootnoteTexts.entries(), window.catalog().opsTextTable().OpsKeys.entries(),
        window.catalog().opsTextTable().OpsTexts.entries(),     window.catalog().assignmentTable().AssignmentKeys.entries(),
        window.catalog().assignmentTable().AssignmentTargets.entries(), items(*window.yearBox())};
  };
  const auto first = columns();
  window.yearBox()->setText("2030");
  window.kindSelector()->setItemIndex(1);
  // The run counter is cleared here so that the count checked below covers only what the second
  // Init ran.
  window.runs.clear();
  window.Init(&window);
  EXPECT_EQ(columns(), first);
  EXPECT_EQ(window.yearBox()->text(), "2031");
  EXPECT_EQ(window.kindSelector()->itemIndex(), 0);
  // Setting the kind back ran the cascade once on the emptied columns, then
  // the last step ran it over the full tables.
  EXPECT_EQ(window.runs["ZE_Gruppe_holen"], 2);
  EXPECT_EQ(window.groupBox()->text(), "ZE01");
}

// One line per table shows where the split falls: footnote keys take the first three fields, OPS
// keys two, and assignment keys three, and the rest of the line, semicolons included, becomes the
// text or target.
TEST_F(Startup, LoadsTheColumnsOfEachFile) {
  CatalogFiles files;
  files.catalog = {"2031;BE;G;;Gruppe;;A/B;1;"};
  files.footnotes = {"2031;BE;1;Text; mit Semikolon", "kurz"};
  files.opsTexts = {"2031;A;Beschreibung;mit;Semikolons", "2031;ohne"};
  files.assignments = {"A;2031;BE;G;Z", "B;2031"};
  auto& window = openWith(files);
  // A footnote line without any semicolon becomes a whole key with an empty text.
  EXPECT_EQ(window.catalog().footnoteTable().FootnoteKeys.entries(), (Strings{"2031;BE;1", "kurz"}));
  EXPECT_EQ(window.catalog().footnoteTable().FootnoteTexts.entries(), (Strings{"Text; mit Semikolon", ""}));
  // An OPS line of only two fields gives the key as the first field plus a semicolon, and the
  // second field becomes the text.
  EXPECT_EQ(window.catalog().opsTextTable().OpsKeys.entries(), (Strings{"2031;A", "2031;"}));
  EXPECT_EQ(window.catalog().opsTextTable().OpsTexts.entries(), (Strings{"Beschreibung;mit;Semikolons", "ohne"}));
  // An assignment line of only two fields splits the same way: its key is B followed by a
  // semicolon, and its target is 2031.
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentKeys.entries(), (Strings{"A;2031;BE", "B;"}));
  EXPECT_EQ(window.catalog().assignmentTable().AssignmentTargets.entries(), (Strings{"G;Z", "2031"}));
}

}  // namespace

namespace {

using OpenFolder = testing_support::WindowTest;

// Ctrl+O loads the folder the chooser returns, and it does so just as a start in that folder
// would.
TEST_F(OpenFolder, CtrlOLoadsTheChosenFolderAsAStartThere) {
  openWith(testing_support::smallCatalog());
  showWindow();
  testing_support::TemporaryFolder other;
  // The line with an empty ZE field is the group line. The amount shown afterwards, 6,00, comes
  // from the ZE line, not from the group's 5,00.
  other.write("ZE-Katalog.csv", testing_support::crlf({"2031;BE;NEU;;Neue Gruppe;5,00;;;", "2031;BE;NEU;NEU.1;Neu;6,00;;;"}));
  other.write("Fu\xC3\x9Fnoten.txt", "");
  other.write("OPS-Kodes.csv", "");
  other.write("OPS-Zuordnung.csv", "");
  {
    // The chooser returns this folder only while chosen is alive, and that lasts for this block's
    // single key press.
    const auto chosen = testing_support::choosingFolder(QString::fromStdString(other.path().string()));
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(form->folderName().toStdString(), other.path().string());
  EXPECT_EQ(items(*form->groupBox()), std::vector<std::string>{"NEU"});
  EXPECT_EQ(form->zeBox()->text(), "NEU.1");
  EXPECT_EQ(form->amount()->caption(), "6,00");

  // A folder without the files: the start-up message, as a start there gives.
  other.write("OPS-Kodes.csv", "");
  std::filesystem::remove(other.path() / "OPS-Kodes.csv");
  // openFolder is called directly here, bypassing the chooser.
  form->runUserEvent([this, &other] { form->openFolder(QString::fromStdString(other.path().string())); });
  ASSERT_EQ(messages.size(), 1U);
  // The message names the file and the folder, then gives the reason, and ends with a full stop.
  EXPECT_EQ(messages[0].text, QStringLiteral("Datei OPS-Kodes.csv in %1 kann nicht ge\u00F6ffnet werden: Datei oder "
                                             "Verzeichnis nicht gefunden.")
                                  .arg(QString::fromStdString(other.path().string())));
}

}  // namespace
