// The group list and the ZE list: what each lists, which text it keeps, and
// that each level runs the next one once; and that the window shows what
// the choice's steps, run without a window, answer.

#include <QLineEdit>
#include <QTest>

#include "catalog/rules/choice_events.h"
#include "catalog/tables/tables.h"
#include "choice_mirror.h"
#include "fixture.h"

namespace {

using testing_support::crlf;
using testing_support::shownByTheChoice;
using testing_support::shownByTheWindow;
using testing_support::WindowTest;
using Strings = std::vector<std::string>;

using Cascade = WindowTest;

// The year shown is 2031, so the 2030 line gives no group, and only kind BE counts: neither the KH
// line, nor the "be" line, nor the "BEX" line adds a name. "b" comes first because the catalog has
// it first. "B" and "a" are dropped as repeats of "b" and "A" when case is ignored, which leaves
// three names.
TEST_F(Cascade, GroupListIsDistinctIgnoringCaseInCatalogOrder) {
  auto& window = openCatalog({"2031;BE;b;;;", "2031;KH;K;;;", "2030;BE;Z;;;", "2031;BE;A;;;", "2031;BE;B;x;;",
                              "2031;BE;a;y;;", "2031;BE;C", "2031;BEX;D;;", "2031;be;E;;"});
  // "2031;BE;C" has no ";" after the group: its key is "2031;BE;", listed as
  // the empty name; "2031;BEX" differs in its first seven characters.
  EXPECT_EQ(items(*window.groupBox()), (Strings{"b", "A", ""}));
  // Start-up leaves the group text empty, and the empty text finds the
  // empty name: it is kept, with no item selected.
  EXPECT_EQ(window.groupBox()->text(), "");
  EXPECT_EQ(window.groupBox()->selectedIndex(), -1);
  // With "B" typed, the ZE list takes only lines whose group is exactly "B". The "b" line names no
  // ZE and "a;y" belongs to another group, so "x" stands alone.
  window.groupBox()->setText("B");
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.groupBox()->text(), "B");
  EXPECT_EQ(items(*window.zeBox()), Strings{"x"});
}

// window.runs counts the calls made to each handler by name.
TEST_F(Cascade, EachLevelRunsTheNextOnce) {
  auto& window = openWith(testing_support::smallCatalog());
  // Clearing it drops the calls made while opening, so the one ZE_Gruppe_holen call below must
  // bring exactly one ZEs_holen and one Werte_holen.
  window.runs.clear();
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.runs, (std::map<std::string, int>{{"ZE_Gruppe_holen", 1}, {"ZEs_holen", 1}, {"Werte_holen", 1}}));
}

// One year text to try; name becomes the instance's suffix through the generator lambda of
// INSTANTIATE_TEST_SUITE_P.
struct YearTextCase {
  const char* name;
  std::string year;
};
class PartialYearTest : public WindowTest, public ::testing::WithParamInterface<YearTextCase> {};

// None of the texts is a year of the small catalog: "203" is cut short, "20310" is too long,
// "2040" is absent and "" is empty. Both lists and both texts end up empty, yet Werte_holen still
// runs once, and that run leaves both descriptions empty.
TEST_P(PartialYearTest, YieldsEmptyListsAndStillRunsTheDetails) {
  auto& window = openWith(testing_support::smallCatalog());
  window.runs.clear();
  window.yearBox()->setText(GetParam().year);
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.groupBox()->count(), 0);
  EXPECT_EQ(window.groupBox()->text(), "");
  EXPECT_EQ(window.zeBox()->count(), 0);
  EXPECT_EQ(window.zeBox()->text(), "");
  EXPECT_EQ(window.runs["Werte_holen"], 1);
  EXPECT_TRUE(lines(*window.groupDescription()).empty());
  EXPECT_TRUE(lines(*window.zeDescription()).empty());
}

// The lambda turns each case's name into the test's suffix, so a failure reads as e.g.
// Years/PartialYearTest....Partial rather than a bare index.
INSTANTIATE_TEST_SUITE_P(Years, PartialYearTest,
                         ::testing::Values(YearTextCase{"Partial", "203"}, YearTextCase{"Longer", "20310"},
                                           YearTextCase{"Missing", "2040"}, YearTextCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// In 2008 the group is ZE2008-01 and the ZE is ZE2008-01.2, names that carry their year. Moving to
// 2009 brings ZE2009-01 and ZE2009-01.2, which exist there, and the description "Z09b" of that ZE
// rather than the "Z09a" of the list's first ZE. The group text is set without its item being
// selected.
TEST_F(Cascade, YearBearingGroupAndZeFollowIntoTheNewYear) {
  auto& window = openCatalog({"2008;BE;ZE2008-01;;G08;", "2008;BE;ZE2008-01;ZE2008-01.2;Z08;",
                              "2008;BE;ZE2008-01;ZE2008-01.1;Z08;", "2009;BE;ZE0;;;", "2009;BE;ZE2009-01;;G09;",
                              "2009;BE;ZE2009-01;ZE2009-01.1;Z09a;", "2009;BE;ZE2009-01;ZE2009-01.2;Z09b;",
                              "2020;BE;ZE2020-01;;G20;", "2021;BE;ZE0;;;", "2021;BE;ZE2021-01;;G21;"},
                             "2008");
  window.zeBox()->setText("ZE2008-01.2");
  window.ZEs_holen(&window);
  window.yearBox()->setText("2009");
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.groupBox()->text(), "ZE2009-01");
  EXPECT_EQ(window.groupBox()->selectedIndex(), -1);
  EXPECT_EQ(window.zeBox()->text(), "ZE2009-01.2");
  EXPECT_EQ(lines(*window.zeDescription()), Strings{"Z09b"});
  // Names of years from 2020 on are not carried over.
  window.yearBox()->setText("2020");
  window.ZE_Gruppe_holen(&window);
  // ZE2021-01 exists in 2021, yet the group falls back to ZE0, the first group listed in that
  // year, instead of following ZE2020-01.
  window.yearBox()->setText("2021");
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.groupBox()->text(), "ZE0");
}

TEST_F(Cascade, GroupTypedInAnotherCaseIsKeptButListsNoZes) {
  auto& window = openWith(testing_support::smallCatalog());
  // A group typed in lower case matches no item in case, yet its text survives the whole cascade.
  window.groupBox()->setText("ze02");
  window.ZE_Gruppe_holen(&window);
  EXPECT_EQ(window.groupBox()->text(), "ze02");
  EXPECT_EQ(window.zeBox()->count(), 0);
  // The group line is found ignoring case, the ZE walk compares exactly.
  EXPECT_EQ(lines(*window.groupDescription()), Strings{"Gruppe Zwei"});
  EXPECT_TRUE(lines(*window.zeDescription()).empty());
}

TEST_F(Cascade, ZeListKeepsRepeatsAndSkipsEmptyAndSingleBlankCodes) {
  // For group G: the group's own line has no ZE and " " is a single blank, so both are skipped. "
  // " and " x" are kept as written, and "Z2" appears twice because repeats are not merged. The "g"
  // line counts as another group under the exact comparison.
  auto& window = openCatalog({"2031;BE;G;;Gruppe;", "2031;BE;G;Z2;a;", "2031;BE;G; ;b;", "2031;BE;G;  ;c;",
                              "2031;BE;G; x;d;", "2031;BE;G;Z2;e;", "2031;BE;g;Z9;f;", "2031;BE;G;Z1;g;"});
  EXPECT_EQ(items(*window.zeBox()), (Strings{"Z2", "  ", " x", "Z2", "Z1"}));
  // The first item becomes the ZE text. Its description gathers every line with that code, "a" and
  // "e" from the two Z2 lines.
  EXPECT_EQ(window.zeBox()->text(), "Z2");
  EXPECT_EQ(lines(*window.zeDescription()), (Strings{"a", "e"}));
}

// The widget reads its rows from the catalog, not from a copy: after the
// folder changes and is loaded again its rows are the new codes, and a
// pick from them takes the row the user saw.
TEST_F(Cascade, ZeWidgetShowsTheCatalogAfterAReloadAndPicksWhatItShows) {
  // The widget gets two rows from three ZE lines: the single-blank code has no row.
  auto& window = openCatalog({"2031;BE;G;;Gruppe;", "2031;BE;G;Z1;a;", "2031;BE;G; ;b;", "2031;BE;G;Z2;c;"});
  showWindow();
  // Reads the QComboBox's own rows, as the user sees them, so they can be set against what items()
  // reports for the box.
  const auto rows = [&window] {
    Strings shown;
    for (int i = 0; i < window.zeBox()->widget()->count(); ++i)
      shown.push_back(window.zeBox()->widget()->itemText(i).toStdString());
    return shown;
  };
  EXPECT_EQ(rows(), (Strings{"Z1", "Z2"}));
  // The new file adds a line with an empty ZE, which makes no row, so exactly three rows must
  // follow the reload.
  folder.write(catalog::kCatalogFile, crlf({"2031;BE;G;;Gruppe;", "2031;BE;G;;x;", "2031;BE;G;Z7;d;",
                                            "2031;BE;G;Z8;e;", "2031;BE;G;Z9;f;"}));
  window.runUserEvent([&window] { window.Init(&window); });
  EXPECT_EQ(rows(), (Strings{"Z7", "Z8", "Z9"}));
  EXPECT_EQ(items(*window.zeBox()), (Strings{"Z7", "Z8", "Z9"}));
  // Emitting activated(2) stands for a click on the third row; the box then takes Z9 and its
  // description "f".
  emit window.zeBox()->widget()->activated(2);
  EXPECT_EQ(window.zeBox()->text(), "Z9");
  EXPECT_EQ(lines(*window.zeDescription()), Strings{"f"});
}

// The order in which a cascade changes the controls, as a user may see it
// between repaints: picking a group shows the group's description first
// with no amount, then the ZE's amount beside its details; the boxes below
// fill in the same event.
TEST_F(Cascade, PickingAGroupChangesTheControlsInOrder) {
  auto& window = openWith(testing_support::smallCatalog());
  showWindow();
  std::vector<std::string> seen;
  // At each point where the window could repaint, this records both texts, the amount caption and
  // the line counts of the four detail views.
  window.onRepaintPoint([this, &window, &seen] {
    seen.push_back(window.groupBox()->text() + " | " + window.zeBox()->text() + " | " + window.amount()->caption() +
                   " | group " + std::to_string(lines(*window.groupDescription()).size()) + ", ZE " +
                   std::to_string(lines(*window.zeDescription()).size()) + ", codes " +
                   std::to_string(lines(*window.groupCodes()).size()) + "/" +
                   std::to_string(lines(*window.zeCodes()).size()));
  });
  // activated(1) picks the second group, ZE02. Exactly two snapshots follow. The first has the
  // group description alone and an empty amount; the second has 21,00 and one ZE description line.
  // The code views are empty at both points.
  emit window.groupBox()->widget()->activated(1);
  EXPECT_EQ(seen, (Strings{"ZE02 | ZE02.01 |  | group 1, ZE 0, codes 0/0", "ZE02 | ZE02.01 | 21,00 | group 1, ZE 1, codes 0/0"}));
  // Drops the callback, whose lambda holds references to this test's locals, before those locals
  // go out of scope.
  window.onRepaintPoint({});
}

TEST_F(Cascade, ZeTypedInAnotherCaseIsKeptAsTyped) {
  auto& window = openWith(testing_support::smallCatalog());
  // A ZE typed in another case stays exactly as typed but selects no item (index -1).
  window.zeBox()->setText("ze01.02");
  window.ZEs_holen(&window);
  EXPECT_EQ(window.zeBox()->text(), "ze01.02");
  EXPECT_EQ(window.zeBox()->selectedIndex(), -1);
  EXPECT_TRUE(lines(*window.zeDescription()).empty()) << "the walk compares the ZE exactly";
}

TEST_F(Cascade, ChangingTheGroupKeepsTheZeOnlyWhenListed) {
  // Group B lists Z3 and Z2, so the typed Z2 stays. Group A lists Z1 and Z2, so the typed Z3 gives
  // way to the first item, Z1, selected at index 0.
  auto& window = openCatalog({"2031;BE;A;Z1;a1;", "2031;BE;A;Z2;a2;", "2031;BE;B;Z3;b3;", "2031;BE;B;Z2;b2;"});
  window.zeBox()->setText("Z2");
  window.groupBox()->setText("B");
  window.ZEs_holen(&window);
  EXPECT_EQ(window.zeBox()->text(), "Z2");
  window.groupBox()->setText("A");
  window.zeBox()->setText("Z3");
  window.ZEs_holen(&window);
  EXPECT_EQ(window.zeBox()->text(), "Z1");
  EXPECT_EQ(window.zeBox()->selectedIndex(), 0);
}

TEST_F(Cascade, KindOtherThanFirstIsHospitalSpecific) {
  auto& window = openWith(testing_support::smallCatalog());
  // Only the selector's index changes here and no handler is called by the test, so the lists and
  // details must follow the kind change by themselves.
  window.kindSelector()->setItemIndex(1);
  EXPECT_EQ(items(*window.groupBox()), (Strings{"ZE40", "ZE02"}));
  EXPECT_EQ(window.zeBox()->text(), "ZE40.01");
  EXPECT_EQ(lines(*window.zeCodes()), Strings{"4-400.0 - Prozedur KH"});
  EXPECT_EQ(lines(*window.zeFootnotes()), Strings{"Fu\xDFnote drei"});
}

// Typing a group name key by key: the ZE list stays empty until the whole
// name stands in the box.
TEST_F(Cascade, TypingAGroupNameKeyByKey) {
  openWith(testing_support::smallCatalog());
  showWindow();
  QComboBox* groups = form->groupBox()->widget();
  groups->setFocus();
  // Ctrl+A selects whatever the group box shows, so the first typed key replaces it.
  QTest::keyClick(groups, Qt::Key_A, Qt::ControlModifier);
  struct Step {
    char key;
    Strings zes;
    Strings details;
  };
  const std::vector<Step> steps = {
      {'Z', {}, {}}, {'E', {}, {}}, {'0', {}, {}}, {'2', {"ZE02.01"}, {"Zwei Stufe 1"}}};
  for (const Step& step : steps) {
    // Cleared for each key, so the check below sees exactly one ZEs_holen per keystroke.
    form->runs.clear();
    QTest::keyClick(groups, step.key);
    EXPECT_EQ(form->runs["ZEs_holen"], 1) << step.key;
    EXPECT_EQ(items(*form->zeBox()), step.zes) << step.key;
    EXPECT_EQ(lines(*form->zeDescription()), step.details) << step.key;
  }
  // Once the name is whole, the cascade has filled the ZE text, the amount 21,00 and the code
  // 2-200.0.
  EXPECT_EQ(shownText(*form->zeBox()), "ZE02.01");
  EXPECT_EQ(form->amount()->widget()->text(), "21,00");
  EXPECT_EQ(form->zeCodes()->widget()->toPlainText(), "2-200.0");
}

// A user's action, in the window and on the choice alone.
struct Action {
  // Year, Group and Ze set a box's text and run its handler; Kind and Field change a control
  // directly.
  enum What { Year, Kind, Group, Ze, Field } what;
  std::string text;  // for Kind: "BE" or "KH"
};
struct MirrorCase {
  const char* name;
  std::vector<Action> actions;
};

class ViewMirrorsTheChoice : public WindowTest, public ::testing::WithParamInterface<MirrorCase> {
 protected:
  // Performs one action twice. On the window it runs inside runUserEvent, with the control's
  // widget as the handler's sender. On the bare choice it runs as the matching ChoiceEvents call.
  // Each case returns that void call, so no case falls into the next.
  void perform(const Action& action, catalog::ChoiceEvents& events) {
    switch (action.what) {
      case Action::Year:
        form->yearBox()->setText(action.text);
        form->runUserEvent([this] { form->ZE_Gruppe_holen(form->yearBox()->widget()); });
        return events.pickYear(action.text);
      case Action::Kind:
        // The kind arrives as its code text ("BE" or "KH"); kindOfCode turns it into the kind on
        // both sides.
        form->runUserEvent([this, &action] { form->kindSelector()->setKind(catalog::kindOfCode(action.text)); });
        return events.pickKind(catalog::kindOfCode(action.text));
      case Action::Group:
        form->groupBox()->setText(action.text);
        form->runUserEvent([this] { form->ZEs_holen(form->groupBox()->widget()); });
        return events.pickGroup(action.text);
      case Action::Ze:
        form->zeBox()->setText(action.text);
        form->runUserEvent([this] { form->Werte_holen(form->zeBox()->widget()); });
        return events.pickZe(action.text);
      case Action::Field:
        form->runUserEvent([this, &action] { form->opsField()->setOpsText(action.text); });
        return events.setOpsField(action.text);
    }
  }
};

TEST_P(ViewMirrorsTheChoice, AfterEveryAction) {
  openWith(testing_support::smallCatalog());
  // The Choice is built on the window's own catalog and moved to 2031 by pickYear. It is compared
  // with the window before any action and again after each one.
  catalog::Choice choice(form->catalog());
  catalog::ChoiceEvents events(choice);
  events.pickYear("2031");
  EXPECT_EQ(shownByTheWindow(*form), shownByTheChoice(choice)) << "at start";
  for (const Action& action : GetParam().actions) {
    perform(action, events);
    // A failure message names the action by its What value, printed as a number, and by its text.
    EXPECT_EQ(shownByTheWindow(*form), shownByTheChoice(choice)) << action.what << " " << action.text;
  }
}

// The sessions cover a ZE typed in lower case, OPS field texts ending in a blank, a field of
// blanks where digits go, a year left and returned to, an unknown group before a kind change, and
// a code that finds nothing after a group was picked.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ViewMirrorsTheChoice,
    ::testing::Values(
        MirrorCase{"GroupThenZe", {{Action::Group, "ZE02"}, {Action::Ze, "ZE02.01"}, {Action::Ze, "ze02.01"}}},
        MirrorCase{"CodeOfTheOtherKind", {{Action::Field, "4-400.0 "}, {Action::Field, "2-209.0 "}}},
        MirrorCase{"NewCodeThenAFullOne", {{Action::Field, "1-   .  "}, {Action::Field, "1-102.1 "}}},
        MirrorCase{"GroupLineCodeThenAZe", {{Action::Field, "1-100.0 "}, {Action::Ze, "ZE01.02"}}},
        MirrorCase{"OtherYearAndBack", {{Action::Year, "2030"}, {Action::Group, "ZE01"}, {Action::Year, "2031"}}},
        MirrorCase{"UnknownGroupThenTheOtherKind",
                   {{Action::Group, "zz"}, {Action::Kind, "KH"}, {Action::Ze, "ZE02.09"}, {Action::Kind, "BE"}}},
        MirrorCase{"CodeNotFoundKeepsTheChoice", {{Action::Group, "ZE02"}, {Action::Field, "9-999.9 "}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
