// The detail display: the OPS field reset, the two halves, footnotes, OPS
// codes with their texts, the amount and the collection during a rebuild.

#include "catalog/base/fields.h"
#include "catalog/base/keys.h"
#include "app/search/search_results_model.h"
#include "app/search/search_window.h"
#include "app/text_codec.h"
#include <QPlainTextEdit>
#include <QTableView>
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;
using testing_support::WindowTest;
using Strings = std::vector<std::string>;

// Each test opens its catalog with openWith, whose default year is 2031, and reads the window's
// detail boxes back as lines of text through lines().
class Details : public WindowTest {
 protected:
  // Shows group and ZE of year 2031, kind BE.
  void show(const std::string& group, const std::string& ze) {
    // Both boxes are set before Werte_holen so that it reads the new group and ZE; like every
    // handler call in these tests, it gets the form itself as its argument.
    form->groupBox()->setText(group);
    form->zeBox()->setText(ze);
    form->Werte_holen(form.get());
  }
};

struct ResetCase {
  const char* name;
  std::string before;
  std::string after;
  // How often the ZE_suchen step is expected to run after Werte_holen, as counted by
  // CountingForm::stepRan in runs.
  int searches;
};
class OpsFieldResetTest : public Details, public ::testing::WithParamInterface<ResetCase> {};

// A field keeps its text and starts no ZE_suchen only when the first position is the only one
// filled, or when nothing is filled. Any other filled position empties the field to the mask " -
// .  " and runs one search.
TEST_P(OpsFieldResetTest, EmptiesTheFieldUnlessOnlyPositionOneIsFilled) {
  openWith(testing_support::smallCatalog());
  form->opsField()->model().setText(GetParam().before);
  // Cleared so that steps run while opening are not counted; only the Werte_holen call below is
  // measured.
  form->runs.clear();
  form->Werte_holen(form.get());
  EXPECT_EQ(form->opsField()->opsText(), GetParam().after);
  EXPECT_EQ(form->runs["ZE_suchen"], GetParam().searches);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpsFieldResetTest,
                         ::testing::Values(ResetCase{"OnlyFirst", "5-   .  ", "5-   .  ", 0},
                                           ResetCase{"AlreadyEmpty", " -   .  ", " -   .  ", 0},
                                           ResetCase{"TwoDigits", "59  .  ", " -   .  ", 1},
                                           ResetCase{"Complete", "5-999.1b", " -   .  ", 1},
                                           ResetCase{"OnlyLast", " -   . b", " -   .  ", 1},
                                           ResetCase{"FirstAndLast", "5-   . b", " -   .  ", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Details, GroupAndZeHalves) {
  openWith(testing_support::smallCatalog());
  show("ZE01", "ZE01.02");
  EXPECT_EQ(lines(*form->groupDescription()), Strings{"Gruppe Eins"});
  EXPECT_EQ(lines(*form->groupCodes()), (Strings{"1-100.0 - Gruppenprozedur A", "1-100.1"}));
  EXPECT_EQ(lines(*form->groupFootnotes()), Strings{"Fu\xDFnote eins"});
  EXPECT_EQ(lines(*form->zeDescription()), Strings{"Eins Stufe 2"});
  EXPECT_EQ(lines(*form->zeCodes()), (Strings{"1-102.0 - Prozedur Stufe 2", "1-102.1"}));
  EXPECT_EQ(lines(*form->zeFootnotes()), (Strings{"Fu\xDFnote eins", "Fu\xDFnote zwei"}));
  EXPECT_EQ(form->amount()->caption(), "12,00");
}

// With no ZE, the lower half repeats the group line: its description, codes and single footnote,
// and the group's amount 10,00 instead of a ZE's.
TEST_F(Details, EmptyZeRepeatsTheGroupLineBelow) {
  openWith(testing_support::smallCatalog());
  show("ZE01", "");
  EXPECT_EQ(lines(*form->zeDescription()), Strings{"Gruppe Eins"});
  EXPECT_EQ(lines(*form->zeCodes()), lines(*form->groupCodes()));
  EXPECT_EQ(lines(*form->zeFootnotes()), Strings{"Fu\xDFnote eins"});
  EXPECT_EQ(form->amount()->caption(), "10,00");
}

// The group box holds ze01 while the catalog writes ZE01. The upper half still shows Gruppe Eins,
// but no line fills the lower half, so it and the amount stay empty.
TEST_F(Details, GroupInAnotherCaseFillsOnlyTheUpperHalf) {
  openWith(testing_support::smallCatalog());
  show("ze01", "ZE01.01");
  EXPECT_EQ(lines(*form->groupDescription()), Strings{"Gruppe Eins"});
  EXPECT_TRUE(lines(*form->zeDescription()).empty());
  EXPECT_TRUE(lines(*form->zeCodes()).empty());
  EXPECT_EQ(form->amount()->caption(), "") << "no line of this choice gives an amount";
}

// The amount follows the choice: shown only while a line of it gives one,
// never left from the choice before beside an empty one.
TEST_F(Details, PartlyTypedZeShowsNoAmount) {
  openWith(testing_support::smallCatalog());
  show("ZE01", "ZE01.02");
  ASSERT_EQ(form->amount()->caption(), "12,00");
  // ZE01.0 is a prefix of ZE01.01 and ZE01.02 but equals neither, so the 12,00 shown just before
  // must be cleared and not kept.
  show("ZE01", "ZE01.0");
  EXPECT_EQ(lines(*form->groupDescription()), Strings{"Gruppe Eins"});
  EXPECT_TRUE(lines(*form->zeDescription()).empty());
  EXPECT_TRUE(lines(*form->zeFootnotes()).empty());
  EXPECT_EQ(form->amount()->caption(), "");
}

// The first show fills both halves. ZE99 is no group of smallCatalog, so every box must be emptied
// rather than keep ZE01's lines.
TEST_F(Details, UnknownGroupLeavesEverythingEmpty) {
  openWith(testing_support::smallCatalog());
  show("ZE01", "ZE01.01");
  show("ZE99", "");
  for (auto* box : {form->zeDescription(), form->groupDescription(), form->groupCodes(), form->zeCodes(), form->groupFootnotes(), form->zeFootnotes()})
    EXPECT_TRUE(lines(*box).empty());
  EXPECT_EQ(form->amount()->caption(), "");
}

// smallCatalog has lines only for 2030 and 2031. After 2013 is chosen and ZE_Gruppe_holen runs,
// both boxes empty and the 11,00 of ZE01.01 goes too.
TEST_F(Details, AYearWithoutLinesShowsNoAmount) {
  openWith(testing_support::smallCatalog());
  show("ZE01", "ZE01.01");
  ASSERT_EQ(form->amount()->caption(), "11,00");
  form->yearBox()->setText("2013");
  form->ZE_Gruppe_holen(form.get());
  EXPECT_EQ(form->groupBox()->text(), "");
  EXPECT_EQ(form->zeBox()->text(), "");
  EXPECT_EQ(form->amount()->caption(), "");
}

// Three lines carry ZE Z or z. Both Z descriptions are listed in order, but codes, footnotes and
// amount come from the last Z line alone: B, mark 2 giving zwei, and 2,00. The lowercase z line
// with C and 7,00 is not taken.
TEST_F(Details, TwoLinesOfOneZeShowBothDescriptionsAndTheLastValues) {
  openWith({{"2031;BE;G;;Gruppe;5,00;;;", "2031;BE;G;Z;Erste;1,00;A;1;", "2031;BE;G;z;Klein;7,00;C;;",
             "2031;BE;G;Z;Zweite;2,00;B;2;"},
            {"2031;BE;1;eins", "2031;BE;2;zwei"},
            {},
            {}});
  show("G", "Z");
  EXPECT_EQ(lines(*form->zeDescription()), (Strings{"Erste", "Zweite"}));
  EXPECT_EQ(lines(*form->zeCodes()), Strings{"B"});
  EXPECT_EQ(lines(*form->zeFootnotes()), Strings{"zwei"});
  EXPECT_EQ(form->amount()->caption(), "2,00");
}

// Marks are split at commas and each piece is looked up as it stands. "1, 2" looks up " 2" and
// finds only eins, and "12" is one mark with no entry. Mark 3 has an empty text and adds nothing,
// while "1,1" shows eins twice. Mark 4 is KH and mark 5 is 2030, so neither is found, but the
// lowercase kind "be" of mark 6 still matches.
struct FootnoteCase {
  const char* name;
  std::string marks;
  Strings texts;
};
class FootnoteResolutionTest : public Details, public ::testing::WithParamInterface<FootnoteCase> {};

// The marks stand in the group line's eighth field. With no ZE both halves show the group's
// footnotes, so both are checked against the same texts.
TEST_P(FootnoteResolutionTest, ResolvesEachMarkAsItStands) {
  openWith({{"2031;BE;G;;Gruppe;;;" + GetParam().marks + ";"},
            {"2031;BE;1;eins", "2031;BE;2;zwei", "2031;BE;3;", "2031;BE; ;blank", "2031;BE;;leer", "2031;KH;4;KH",
             "2030;BE;5;alt", "2031;be;6;klein"},
            {},
            {}});
  show("G", "");
  EXPECT_EQ(lines(*form->groupFootnotes()), GetParam().texts);
  EXPECT_EQ(lines(*form->zeFootnotes()), GetParam().texts);
}

// "2031;BE;;leer" has the nine-character key "2031;BE;;", which no
// one-character mark builds.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootnoteResolutionTest,
    ::testing::Values(FootnoteCase{"Two", "1,2", {"eins", "zwei"}}, FootnoteCase{"BlankAfterComma", "1, 2", {"eins"}},
                      FootnoteCase{"TrailingComma", "2,", {"zwei"}}, FootnoteCase{"CommaBlank", "2, ", {"zwei"}},
                      FootnoteCase{"OneBlank", " ", {}}, FootnoteCase{"Twice", "1,1", {"eins", "eins"}},
                      FootnoteCase{"EmptyText", "3,1", {"eins"}}, FootnoteCase{"TwoCharacters", "12", {}},
                      FootnoteCase{"OnlySecondFound", "9,2", {"zwei"}}, FootnoteCase{"OtherKind", "4", {}},
                      FootnoteCase{"OtherYear", "5", {}}, FootnoteCase{"KeyCaseIgnored", "6", {"klein"}}),
    [](const auto& info) { return std::string(info.param.name); });

// "/A//a/B/ /A" splits at slashes into seven elements, kept in order with repeats. A and a both
// get the first A text; the later "zweiter Eintrag" and the 2030 text of C are not used. Empty and
// blank elements stay bare, and the semicolon inside "Text; B" is kept.
TEST_F(Details, OpsCodesAreSplitAndDecoratedOnce) {
  // A 300-character tail shows that the OPS text is shown whole.
  const std::string longText(300, 'x');
  openWith({{"2031;BE;G;;Gruppe;;/A//a/B/ /A;;", "2031;BE;G;Z;ZE;;A;;"},
            {},
            {"2031;A;Text A " + longText, "2031;B;Text; B", "2030;C;alt", "2031;A;zweiter Eintrag"},
            {}});
  show("G", "Z");
  EXPECT_EQ(lines(*form->groupCodes()), (Strings{"", "A - Text A " + longText, "", "a - Text A " + longText,
                                              "B - Text; B", " ", "A - Text A " + longText}));
  EXPECT_EQ(lines(*form->zeCodes()), Strings{"A - Text A " + longText});
}

// Once the year has a text for the empty code, the empty first element of "/A" is decorated as " -
// leerer Kode".
TEST_F(Details, EmptyLineIsDecoratedWhenTheYearHasAnEmptyCode) {
  openWith({{"2031;BE;G;;Gruppe;;/A;;"}, {}, {"2031;;leerer Kode", "2031;A;Text A"}, {}});
  show("G", "");
  EXPECT_EQ(lines(*form->groupCodes()), (Strings{" - leerer Kode", "A - Text A"}));
}

// For each ZE of the group, the rebuild lists the group's codes and then the ZE's own codes, each
// once, with duplicates dropped without regard to case. Z1 gets A, b, C and one empty code,
// because B matches the b already there. Z2's A repeats the group's A, so Z2 keeps only A and b.
TEST_F(Details, CodesShownBareBesideTheRebuildsLinesAndDecoratedInTheBoxes) {
  openWith({{"2031;BE;G;;Gruppe;;A/b;;", "2031;BE;G;Z1;eins;;B/C//;;", "2031;BE;G;Z2;zwei;;A;;"},
            {},
            {"2031;A;Text A"},
            {"alt;2031;BE;G;Z"}});
  show("G", "Z1");
  EXPECT_EQ(form->assignmentsAsRebuilt(form.get()),
            (Strings{"A;2031;BE;G;Z1", "b;2031;BE;G;Z1", "C;2031;BE;G;Z1", ";2031;BE;G;Z1", "A;2031;BE;G;Z2",
                     "b;2031;BE;G;Z2"}))
      << "B is written as b, already present in another letter case; the empty element stays";
  // The assignment table read from the file keeps its old "alt" line; the rebuilt list is only
  // returned.
  EXPECT_EQ(form->catalog().assignmentTable().AssignmentKeys.entries(), Strings{"alt;2031;BE"}) << "the table stays";
  EXPECT_EQ(lines(*form->groupCodes()), (Strings{"A - Text A", "b"}));
  // The boxes decorate codes but do not merge them. The group shows b bare because only A has a
  // text, and "B/C//" shows as B, C and one empty line.
  EXPECT_EQ(lines(*form->zeCodes()), (Strings{"B", "C", ""}));
}

// The lines of one section of the search pane ("title", then indented
// entries), as the catalog writes them.
Strings paneSection(const QString& pane, const QString& title) {
  const QStringList lines = pane.split(QLatin1Char('\n'));
  Strings entries;
  // indexOf gives -1 when the title is missing, so at starts at 0 and the at > 0 test ends the
  // loop at once with no entries. Otherwise lines are collected after the title for as long as
  // they begin with two spaces.
  for (qsizetype at = lines.indexOf(title) + 1; at > 0 && at < lines.size() && lines[at].startsWith(QStringLiteral("  "));
       ++at)
    entries.push_back(app::toCp1252(lines[at].mid(2)));
  return entries;
}

// The search window's pane and the main window show the same details for a
// ZE: every ZE of a catalog whose group lines stand anywhere, in other
// letter case or not at all, with footnotes and OPS texts missing or empty,
// and a kind written in small letters.
TEST_F(Details, SearchPaneAndWindowShowTheSameForEveryZe) {
  const std::vector<std::string> catalogLines = {
      "2031;BE;ZE01;ZE01.01;Erste Zeile vor der Gruppe;1,00;1-1;1;", "2031;BE;ZE01;;Gruppe;;1-9;2;",
      "2031;BE;ze01;ZE01.02;Zweite;2,00;1-2/1-3;1,3;",            "2031;BE;ZE01;ZE01.02;Zweite b;2,50;1-4;;",
      "2031;KH;ZE40;;KH Gruppe;;;x;",                             "2031;KH;ZE40;ZE40.01;KH eins;;5-1/;;",
      "2031;KH;ZE41;ZE41.01;Ohne Gruppenzeile;;5-2;x;",           "2031;kh;ZE42;;Klein geschrieben;;5-3;x;",
      "2031;kh;ZE42;ZE42.01;Art klein;;5-1;x;"};
  openWith({catalogLines,
            {"2031;BE;1;Eins", "2031;BE;2;", "2031;KH;x;Ix"},
            {"2031;1-1;Text 1", "2031;1-2;", "2031;5-1;F\xFCnf", "2031;;leer"},
            {}});
  app::SearchWindow* search = form->showSearchWindow();
  for (const std::string& line : catalogLines) {
    const auto fields = catalog::catalogFieldsOf(line);
    const auto key = catalog::groupKeyFields(fields.groupKey);
    if (fields.zeCode.empty()) continue;  // a group's line, no ZE
    SCOPED_TRACE(line);
    // The kind comes from the line's own kind field through kindOfCode. ZEs_holen fills the
    // group's ZE list before the ZE is set, and Werte_holen then shows the details.
    form->kindSelector()->setKind(catalog::kindOfCode(key.kind));
    form->groupBox()->setText(std::string(key.group));
    form->ZEs_holen(form.get());
    form->zeBox()->setText(std::string(fields.zeCode));
    form->Werte_holen(form.get());

    // The description is searched, and the first row whose group and ZE both equal the line's is
    // taken, since a description may match several rows.
    search->input()->setText(app::toQString(fields.description));
    int row = -1;
    for (int i = 0; i < search->model()->rowCount() && row == -1; ++i) {
      const catalog::LookupRow found = search->model()->row(i);
      if (found.group == key.group && found.ze == fields.zeCode) row = i;
    }
    ASSERT_NE(row, -1) << "the search finds the ZE's row";
    // Selecting the row fills the search window's details pane, read below as plain text.
    search->table()->setCurrentIndex(search->model()->index(row, 0));
    const QString pane = search->details()->toPlainText();

    const Strings groupDescription = lines(*form->groupDescription());
    // The pane's second line holds the group's description after a spaced en dash. It must equal
    // the first line of the window's group description, or be empty when that box is empty.
    EXPECT_EQ(app::toCp1252(pane.section(QLatin1Char('\n'), 1, 1).section(QStringLiteral(" \u2013 "), 1)),
              groupDescription.empty() ? std::string() : groupDescription.front());
    EXPECT_EQ(paneSection(pane, QStringLiteral("Fu\u00DFnoten der Gruppe:")), lines(*form->groupFootnotes()));
    EXPECT_EQ(paneSection(pane, QStringLiteral("OPS-Kodes der Gruppe:")), lines(*form->groupCodes()));
    EXPECT_EQ(paneSection(pane, QStringLiteral("Fu\u00DFnoten der ZE:")), lines(*form->zeFootnotes()));
    EXPECT_EQ(paneSection(pane, QStringLiteral("OPS-Kodes der ZE:")), lines(*form->zeCodes()));
  }
}

}  // namespace
