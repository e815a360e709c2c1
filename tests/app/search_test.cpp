// The OPS code search: keys tried, kind, group and ZE selected, the reset on
// a first digit, and what the window shows after each key.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "fixture.h"

namespace {

using testing_support::WindowTest;
using Strings = std::vector<std::string>;

// Starts from the small catalog and replaces only its assignments, each line
// code;year;kind;group;ZE. Each line feeds a case below: "bE" for letter case, "9-999.9" with no
// ZE field, "6-666.6" with one field too many, "5-555.5" only in 2030, and "4-4 4" with an inner
// blank.
testing_support::CatalogFiles searchCatalog() {
  auto files = testing_support::smallCatalog();
  files.assignments = {
      "1-101.0;2031;BE;ZE01;ZE01.01",  "1-102.1;2031;bE;ZE01;ZE01.02", "4-400.0;2031;KH;ZE40;ZE40.01",
      "2-209.0;2031;KH;ZE02;ZE02.09",  "2-209.0;2031;BE;ZE02;ZE02.01", "7-777.*;2031;BE;ZE02;ZE02.01",
      "7-777.7;2031;KH;ZE40;ZE40.01",  "8-888*;2031;BE;ZE01;ZE01.02",  "9-999.9;2031;BE;ZE02",
      "6-666.6;2031;BE;ZE01;ZE01.02;X", "3-333.*3;2031;KH;ZE02;ZE02.09", "5-555.5;2030;BE;ZE01;ZE01.01",
      "4-4 4;2031;BE;ZE01;ZE01.02"};
  return files;
}

// One expected hit. field is the eight-character text the OPS field holds, with blanks where
// nothing is typed. kind is the expected kind selector index. detailRuns is the expected number of
// Werte_holen calls. Cases that end on kind 1 expect one run more than those that stay on kind 0.
struct SearchCase {
  const char* name;
  std::string field;
  int kind;
  std::string group;
  std::string ze;
  int detailRuns;
};
class SearchTest : public WindowTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, SelectsWhatTheCodeTriggers) {
  openWith(searchCatalog());
  // Clears the counts left from opening, so the checks count only what setting the field
  // triggered.
  form->runs.clear();
  form->opsField()->setOpsText(GetParam().field);
  EXPECT_EQ(form->kindSelector()->itemIndex(), GetParam().kind);
  EXPECT_EQ(form->groupBox()->text(), GetParam().group);
  EXPECT_EQ(form->zeBox()->text(), GetParam().ze);
  EXPECT_EQ(form->runs["Werte_holen"], GetParam().detailRuns);
  EXPECT_EQ(form->opsField()->opsText(), " -   .  ") << "the field is empty again after a hit";
  // The outer search and the nested one on the emptied field.
  EXPECT_EQ(form->runs["ZE_suchen"], 2);
}

// Wildcards and kinds decide the hit. "7-777.7" matches both the BE line "7-777.*" and the KH line
// "7-777.7", and ends on kind 0. "2-209.0" stands under both kinds and is found as BE. "3-333. 3"
// matches "3-333.*3", with its blank under the star.
INSTANTIATE_TEST_SUITE_P(
    Hits, SearchTest,
    ::testing::Values(SearchCase{"Exact", "1-101.0 ", 0, "ZE01", "ZE01.01", 2},
                      SearchCase{"LetterCaseIgnored", "1-102.1 ", 0, "ZE01", "ZE01.02", 2},
                      SearchCase{"OtherKindRebuildsGroups", "4-400.0 ", 1, "ZE40", "ZE40.01", 3},
                      SearchCase{"BothKindsFoundAsFederal", "2-209.0 ", 0, "ZE02", "ZE02.01", 2},
                      SearchCase{"FederalStarBeforeHospitalExact", "7-777.7 ", 0, "ZE02", "ZE02.01", 2},
                      SearchCase{"StarAfterFiveCharacters", "8-888.  ", 0, "ZE01", "ZE01.02", 2},
                      SearchCase{"StarAtPosition7", "3-333. 3", 1, "ZE02", "ZE02.09", 3},
                      SearchCase{"TargetWithoutZe", "9-999.9 ", 0, "ZE02", "ZE02.01", 2},
                      SearchCase{"TargetWithFurtherSemicolon", "6-666.6 ", 0, "ZE01", "ZE01.02;X", 2},
                      SearchCase{"InnerBlankKept", "4-4 4.  ", 0, "ZE01", "ZE01.02", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Four codes that each leave group, ZE, amount and field text as they were, and fetch no values:
// one assigned only in 2030, an unknown one, a partial one and the empty mask. Unlike the lone
// first digit in FirstDigitBlanksTheDisplay, the partial "1-101.  " blanks nothing.
TEST_F(WindowTest, SearchMissChangesNothing) {
  openWith(searchCatalog());
  form->zeBox()->setText("ZE01.02");
  // Loads the values of ZE01.02 before the counts are cleared, so the amount checked at the end is
  // the one this call set.
  form->ZEs_holen(form.get());
  form->runs.clear();
  for (const std::string code : {"5-555.5 ", "1-101.1 ", "1-101.  ", " -   .  "}) {
    form->opsField()->setOpsText(code);
    EXPECT_EQ(form->groupBox()->text(), "ZE01") << code;
    EXPECT_EQ(form->zeBox()->text(), "ZE01.02") << code;
    EXPECT_EQ(form->opsField()->opsText(), code);
  }
  EXPECT_EQ(form->runs["Werte_holen"], 0);
  EXPECT_EQ(form->amount()->caption(), "12,00");
}

TEST_F(WindowTest, SearchUsesTheYearTextUnchanged) {
  openWith(searchCatalog());
  form->yearBox()->setText("2030");
  form->opsField()->setOpsText("5-555.5 ");
  EXPECT_EQ(form->zeBox()->text(), "ZE01.01");
  EXPECT_EQ(lines(*form->zeDescription()), Strings{"Eins Stufe 1 (2030)"});
}

// A field holding only its first digit empties group, ZE, amount and all six text boxes. It keeps
// the typed digit and the group list. The ZE search runs once, with no nested search, since
// nothing was hit.
TEST_F(WindowTest, FirstDigitBlanksTheDisplay) {
  openWith(searchCatalog());
  form->runs.clear();
  form->opsField()->setOpsText("1-   .  ");
  EXPECT_EQ(form->groupBox()->text(), "");
  EXPECT_EQ(form->zeBox()->text(), "");
  EXPECT_EQ(form->amount()->caption(), "");
  for (auto* box : {form->zeDescription(), form->groupDescription(), form->groupCodes(), form->zeCodes(), form->groupFootnotes(), form->zeFootnotes()})
    EXPECT_TRUE(lines(*box).empty());
  EXPECT_EQ(form->opsField()->opsText(), "1-   .  ");
  EXPECT_EQ(form->runs["Werte_holen"], 1);
  EXPECT_EQ(form->runs["ZE_suchen"], 1);
  EXPECT_EQ(items(*form->groupBox()), (Strings{"ZE01", "ZE02"})) << "the list itself stays";
}

// Typing a code key by key into the real field: the first digit blanks the
// display, partial codes find nothing, the whole code selects its ZE.
TEST_F(WindowTest, TypingACodeKeyByKey) {
  openWith(searchCatalog());
  showWindow();
  form->yearBox()->widget()->setFocus();
  QTest::keyClick(form->yearBox()->widget(), Qt::Key_Tab);
  ASSERT_TRUE(form->opsField()->hasFocus());
  struct Step {
    char key;
    QString shown;
  };
  // The field shows '_' where opsText() holds a blank. A letter is taken at a decimal place
  // ("4-400.z_") and is erased by Backspace. Each key runs the ZE search once and leaves the group
  // blank and the kind on 0.
  const std::vector<Step> steps = {{'4', QStringLiteral("4-___.__")}, {'4', QStringLiteral("4-4__.__")}, {'0', QStringLiteral("4-40_.__")}, {'0', QStringLiteral("4-400.__")},
                                   {'z', QStringLiteral("4-400.z_")}, {'\b', QStringLiteral("4-400.__")}};
  for (const Step& step : steps) {
    form->runs.clear();
    if (step.key == '\b') {
      QTest::keyClick(form->opsField(), Qt::Key_Backspace);
    } else {
      QTest::keyClicks(form->opsField(), QString(QLatin1Char(step.key)));
    }
    EXPECT_EQ(form->opsField()->text(), step.shown) << step.key;
    EXPECT_EQ(form->runs["ZE_suchen"], 1) << step.key;
    EXPECT_EQ(shownText(*form->groupBox()), "") << step.key;
    EXPECT_EQ(form->kindSelector()->itemIndex(), 0) << step.key;
  }
  form->runs.clear();
  // The last digit completes "4-400.0", which only KH assigns. The kind switches to 1 and the
  // group list is rebuilt. ZE40.01, its texts and its amount are shown, and the field empties with
  // the caret at its first place.
  QTest::keyClicks(form->opsField(), QStringLiteral("0"));
  EXPECT_EQ(form->runs["Werte_holen"], 3) << "the kind changed";
  EXPECT_EQ(form->opsField()->text(), "_-___.__");
  EXPECT_EQ(form->opsField()->model().caret(), 0);
  EXPECT_EQ(form->kindSelector()->itemIndex(), 1);
  EXPECT_TRUE(form->kindSelector()->button(1)->isChecked());
  EXPECT_EQ(items(*form->groupBox()), (Strings{"ZE40", "ZE02"}));
  EXPECT_EQ(shownText(*form->groupBox()), "ZE40");
  EXPECT_EQ(shownText(*form->zeBox()), "ZE40.01");
  EXPECT_EQ(form->zeDescription()->widget()->toPlainText(), "KH Leistung");
  EXPECT_EQ(form->zeCodes()->widget()->toPlainText(), "4-400.0 - Prozedur KH");
  EXPECT_EQ(form->amount()->widget()->text(), "41,00");
}

TEST_F(WindowTest, PastingACodeWithAndWithoutSeparators) {
  openWith(searchCatalog());
  showWindow();
  // Without separators the digits fill the places in order, so "44000" becomes 4, 400, 0, that is
  // "4-400.0". Each paste runs the ZE search twice, once on the code and once on the emptied
  // field.
  for (const QString& code : {QStringLiteral("4-400.0"), QStringLiteral("44000")}) {
    // Puts the kind back on 0 and syncs the controls, so the switch to 1 shows on both passes.
    form->kindSelector()->setItemIndex(0);
    form->syncControls();
    form->opsField()->setFocus();
    QTest::keyClick(form->opsField(), Qt::Key_Home);
    QApplication::clipboard()->setText(code);
    form->runs.clear();
    QTest::keyClick(form->opsField(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->runs["ZE_suchen"], 2) << code.toStdString();
    EXPECT_EQ(form->kindSelector()->itemIndex(), 1) << code.toStdString();
    EXPECT_EQ(shownText(*form->zeBox()), "ZE40.01") << code.toStdString();
    EXPECT_EQ(form->opsField()->text(), "_-___.__");
  }
}

}  // namespace
