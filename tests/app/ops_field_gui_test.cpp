// The OPS field widget: every way of changing its text goes through the
// field's rules, and each change that shows notifies once.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "fixture.h"

namespace {

using testing_support::WindowTest;

// Fixture for the field tests. `field` is set after the window is shown and stays valid while the
// form lives.
class OpsFieldWidget : public WindowTest {
 protected:
  void SetUp() override {
    openWith(testing_support::smallCatalog());
    showWindow();
    field = form->opsField();
    form->runs.clear();
  }
  // Enters the field by Tab from the year box, the path that selects the whole code.
  void focusByTab() {
    form->yearBox()->widget()->setFocus();
    QTest::keyClick(form->yearBox()->widget(), Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
  }
  app::OpsField* field = nullptr;
};

TEST_F(OpsFieldWidget, FocusByKeyboardSelectsTheWholeCode) {
  // Set through the model, so this text runs no handler. Focus then comes by Tab, and the counts
  // are cleared afterwards.
  form->opsField()->model().setText("5-9 9.  ");
  focusByTab();
  form->runs.clear();
  EXPECT_EQ(field->selectedText(), "5-9_9.__");
  QTest::keyClicks(field, QStringLiteral("7"));
  EXPECT_EQ(field->text(), "7-___.__");
  // Typing over the full selection gives two runs, traced: one for emptying the code to
  // "_-___.__", one for inserting 7 into the first position.
  EXPECT_EQ(form->runs["ZE_suchen"], 2) << "emptying the selection, then typing";
}

TEST_F(OpsFieldWidget, MouseClickPutsTheCaretOnTheClickedCharacter) {
  field->model().setText("5-999.1b");
  field->sync();
  const int y = field->height() / 2;
  // Right of a character's middle the nearest cursor boundary is already the
  // next one; the click still belongs to the character under the pointer.
  for (int position = 0; position < 8; ++position) {
    int rightHalf = 0;
    while (rightHalf < field->width() && field->cursorPositionAt(QPoint(rightHalf, y)) <= position) ++rightHalf;
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(rightHalf, y));
    EXPECT_EQ(field->model().caret(), position) << "x " << rightHalf;
    // A click selects the single character under the caret.
    EXPECT_EQ(field->selectedText(), field->text().mid(position, 1));
  }
  // A click near the right end, past the last character, puts the caret after all 8.
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 3, y));
  EXPECT_EQ(field->model().caret(), 8);
}

TEST_F(OpsFieldWidget, RejectedCharactersChangeNothing) {
  focusByTab();
  QTest::keyClick(field, Qt::Key_Home);
  // At the first position, letters, a space and an underscore are all refused.
  QTest::keyClicks(field, QStringLiteral("a _"));
  // A character outside the code page the field accepts, sent with Key_unknown so that only its
  // text counts.
  QKeyEvent notInCodePage(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u4E2D"));
  QApplication::sendEvent(field, &notInCodePage);
  EXPECT_EQ(field->text(), "_-___.__");
  EXPECT_TRUE(form->runs.empty());
}

// Ctrl+Z changes nothing and runs nothing. Escape brings back the blank code, running the search
// once. A second Escape with nothing left to restore runs nothing.
TEST_F(OpsFieldWidget, UndoDoesNothingAndEscapeRestores) {
  focusByTab();
  QTest::keyClicks(field, QStringLiteral("12"));
  EXPECT_EQ(field->text(), "1-2__.__");
  form->runs.clear();
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "1-2__.__");
  EXPECT_TRUE(form->runs.empty());
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), "_-___.__");
  EXPECT_EQ(form->runs["ZE_suchen"], 1);
  form->runs.clear();
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_TRUE(form->runs.empty());
}

// Copy puts the shown form, with underscores, on the clipboard. Cut empties the code and notifies
// once.
TEST_F(OpsFieldWidget, CutAndCopyUseTheShownForm) {
  focusByTab();
  QTest::keyClicks(field, QStringLiteral("12"));
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1-2__.__");
  form->runs.clear();
  QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "_-___.__");
  EXPECT_EQ(form->runs["ZE_suchen"], 1);
}

// The committed "39" is typed character by character from the start, passing over the hyphen. That
// gives "3-9" and two runs.
TEST_F(OpsFieldWidget, InputMethodCommitIsTyped) {
  focusByTab();
  QTest::keyClick(field, Qt::Key_Home);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("39"));
  QApplication::sendEvent(field, &commit);
  EXPECT_EQ(field->text(), "3-9__.__");
  EXPECT_EQ(form->runs["ZE_suchen"], 2);
}

// With drops refused, dragged text cannot reach the field past its typing rules.
TEST_F(OpsFieldWidget, RefusesDrops) { EXPECT_FALSE(field->acceptDrops()); }

}  // namespace

namespace {

using TypedAsPrinted = testing_support::WindowTest;

TEST_F(TypedAsPrinted, CodeWithItsSeparatorsFindsItsZe) {
  openWith(testing_support::smallCatalog());
  showWindow();
  form->opsField()->setFocus();
  // Typing "-" and "." where those separators already stand moves past them. After "1-102." the
  // field shows "1-102.__", and the final "1" is the keystroke that finds group ZE01 and ZE01.02.
  QTest::keyClicks(form->opsField(), QStringLiteral("1-102."));
  EXPECT_EQ(form->opsField()->text(), "1-102.__");
  QTest::keyClicks(form->opsField(), QStringLiteral("1"));
  EXPECT_EQ(form->groupBox()->text(), "ZE01");
  EXPECT_EQ(form->zeBox()->text(), "ZE01.02");
}

}  // namespace
