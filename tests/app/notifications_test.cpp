// Which changes of a control run its handler: every user edit and pick once,
// nothing that code does, and none of QComboBox's own habits.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "fixture.h"

namespace {

using testing_support::WindowTest;
using Strings = std::vector<std::string>;

// Fixture for the notification tests. It opens and shows the small catalog, then clears the
// per-handler run counts so they cover only what the test does.
class Notifications : public WindowTest {
 protected:
  void SetUp() override {
    openWith(testing_support::smallCatalog());
    showWindow();
    form->runs.clear();
  }
  QComboBox* box(app::DropDownBox* dropDown) const { return dropDown->widget(); }
  // Ctrl+A selects the current text so that typing replaces it. keyClicks then sends one key per
  // character, so each character is a separate edit.
  void typeInto(app::DropDownBox* dropDown, const QString& text) const {
    box(dropDown)->setFocus();
    QTest::keyClick(box(dropDown), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box(dropDown), text);
  }
};

// Four characters give four runs of each handler: every keystroke in the year box runs the group
// fill, which cascades into the ZE fill and the value fetch once each.
TEST_F(Notifications, EveryKeystrokeInTheYearBoxRunsTheGroupFillOnce) {
  typeInto(form->yearBox(), QStringLiteral("2030"));
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 4);
  EXPECT_EQ(form->runs["ZEs_holen"], 4);
  EXPECT_EQ(form->runs["Werte_holen"], 4);
  EXPECT_EQ(shownText(*form->yearBox()), "2030");
  EXPECT_EQ(items(*form->groupBox()), Strings{"ZE01"});
  EXPECT_EQ(lines(*form->zeDescription()), Strings{"Eins Stufe 1 (2030)"});
  EXPECT_EQ(form->zeDescription()->widget()->toPlainText(), "Eins Stufe 1 (2030)");
}

// End then Backspace removes the last character, leaving "ZE01.0", which matches no ZE, so the
// description empties. Pasting "2" makes "ZE01.02". Each edit runs the value fetch exactly once.
TEST_F(Notifications, DeletingAndPastingAreEditsToo) {
  box(form->zeBox())->setFocus();
  QTest::keyClick(box(form->zeBox()), Qt::Key_End);
  QTest::keyClick(box(form->zeBox()), Qt::Key_Backspace);
  EXPECT_EQ(form->runs["Werte_holen"], 1);
  EXPECT_EQ(form->zeBox()->text(), "ZE01.0");
  EXPECT_TRUE(lines(*form->zeDescription()).empty());
  QApplication::clipboard()->setText(QStringLiteral("2"));
  QTest::keyClick(box(form->zeBox()), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form->runs["Werte_holen"], 2);
  EXPECT_EQ(lines(*form->zeDescription()), Strings{"Eins Stufe 2"});
}

// Three characters give three runs, and the text stays lowercase "ze0" with no completion appended
// or selected. Adding "2" is the fourth run.
TEST_F(Notifications, TypingNeitherCompletesNorSelects) {
  typeInto(form->groupBox(), QStringLiteral("ze0"));
  EXPECT_EQ(shownText(*form->groupBox()), "ze0");
  EXPECT_EQ(form->runs["ZEs_holen"], 3);
  QTest::keyClick(box(form->groupBox()), Qt::Key_2);
  EXPECT_EQ(shownText(*form->groupBox()), "ze02");
  EXPECT_EQ(form->runs["ZEs_holen"], 4);
}

// Return, Enter and Tab out of the group box run no handler, and the typed text stays as it is.
TEST_F(Notifications, EnterAndLeavingTheBoxRunNothingAndKeepTheText) {
  typeInto(form->groupBox(), QStringLiteral("ze02"));
  form->runs.clear();
  QTest::keyClick(box(form->groupBox()), Qt::Key_Return);
  QTest::keyClick(box(form->groupBox()), Qt::Key_Enter);
  QTest::keyClick(box(form->groupBox()), Qt::Key_Tab);
  EXPECT_FALSE(box(form->groupBox())->hasFocus());
  EXPECT_TRUE(form->runs.empty());
  EXPECT_EQ(shownText(*form->groupBox()), "ze02");
  EXPECT_EQ(box(form->groupBox())->count(), 2) << "Enter inserted the text";
  EXPECT_EQ(form->groupBox()->text(), "ze02");
}

// Down picks the next list item, ZE02, running the ZE fill once with that item's text. The cascade
// then puts the group's first ZE into the ZE box.
TEST_F(Notifications, ArrowKeyPickRunsTheHandlerOnceWithTheItemsText) {
  box(form->groupBox())->setFocus();
  QTest::keyClick(box(form->groupBox()), Qt::Key_Down);
  EXPECT_EQ(form->runs["ZEs_holen"], 1);
  EXPECT_EQ(form->groupBox()->text(), "ZE02");
  EXPECT_EQ(form->zeBox()->text(), "ZE02.01");
  EXPECT_EQ(shownText(*form->zeBox()), "ZE02.01");
}

TEST_F(Notifications, MousePickFromTheListRunsTheHandlerOnce) {
  // The popup must be exposed before the click, or the item's rectangle and the click have no
  // window to land on. Item 1 is ZE02.
  QComboBox* groups = box(form->groupBox());
  groups->showPopup();
  QAbstractItemView* view = groups->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QRect item = view->visualRect(view->model()->index(1, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  EXPECT_EQ(form->runs["ZEs_holen"], 1);
  EXPECT_EQ(form->groupBox()->text(), "ZE02");
  EXPECT_EQ(shownText(*form->groupBox()), "ZE02");
  // Picking the same item again is a pick as well.
  groups->showPopup();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 0)).center());
  EXPECT_EQ(form->runs["ZEs_holen"], 2);
}

// Text set by code that matches no item survives the year change, with no item selected both in
// the widget and in the wrapper.
TEST_F(Notifications, KeptTypedTextStaysWithNoItemSelected) {
  form->groupBox()->setText("ze01");
  box(form->yearBox())->setFocus();
  QTest::keyClick(box(form->yearBox()), Qt::Key_Down);  // picks 2030
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 1);
  EXPECT_EQ(form->groupBox()->text(), "ze01");
  EXPECT_EQ(shownText(*form->groupBox()), "ze01");
  EXPECT_EQ(box(form->groupBox())->currentIndex(), -1);
  EXPECT_EQ(form->groupBox()->selectedIndex(), -1);
}

// The click lands at x 8, on the radio indicator. Selecting item 1 runs the group fill once and
// lists that kind's groups. Clicking the already selected item runs nothing more.
TEST_F(Notifications, KindSelectorClickRunsTheGroupFillWithTheNewIndexInPlace) {
  auto* hospital = form->kindSelector()->button(1);
  QTest::mouseClick(hospital, Qt::LeftButton, {}, QPoint(8, hospital->height() / 2));
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 1);
  EXPECT_EQ(form->kindSelector()->itemIndex(), 1);
  EXPECT_EQ(items(*form->groupBox()), (Strings{"ZE40", "ZE02"}));
  QTest::mouseClick(hospital, Qt::LeftButton, {}, QPoint(8, hospital->height() / 2));
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 1) << "the selected item was clicked again";
}

// Down on the focused first button selects item 1, which runs the group fill once and shows ZE40,
// the first group of that kind.
TEST_F(Notifications, KindSelectorByKeyboardRunsTheGroupFillOnce) {
  auto* federal = form->kindSelector()->button(0);
  federal->setFocus();
  QTest::keyClick(federal, Qt::Key_Down);
  EXPECT_EQ(form->kindSelector()->itemIndex(), 1);
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 1);
  EXPECT_EQ(shownText(*form->groupBox()), "ZE40");
  // Tab from the OPS field now lands on the selected item.
  form->opsField()->setFocus();
  QTest::keyClick(form->opsField(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->kindSelector()->button(1));
}

// Setting the index it already has runs nothing. A real change runs the group fill once, inside
// the call, which keeps the group but replaces the ZE.
TEST_F(Notifications, KindSetByCodeRunsTheGroupFillNestedOnlyOnChange) {
  form->kindSelector()->setItemIndex(0);
  EXPECT_TRUE(form->runs.empty());
  form->groupBox()->setText("ZE02");
  form->zeBox()->setText("ZE02.01");
  form->kindSelector()->setItemIndex(1);
  EXPECT_EQ(form->runs["ZE_Gruppe_holen"], 1);
  EXPECT_EQ(form->groupBox()->text(), "ZE02") << "the group exists under both kinds";
  EXPECT_EQ(form->zeBox()->text(), "ZE02.09") << "the ZE does not";
}

// The field holds spaces where it shows underscores. Setting the blank text it already holds runs
// nothing, while each actual change runs the search once.
TEST_F(Notifications, OpsFieldSetByCodeNotifiesOnlyWhenTheContentChanges) {
  form->opsField()->setOpsText(" -   .  ");
  EXPECT_TRUE(form->runs.empty());
  form->opsField()->setOpsText("9-   .  ");
  EXPECT_EQ(form->runs["ZE_suchen"], 1);
  form->opsField()->setOpsText(" -   .  ");
  EXPECT_EQ(form->runs["ZE_suchen"], 2);
}

}  // namespace
