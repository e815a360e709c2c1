// The window as laid out: caption, positions, names for screen readers, tab
// order and the focus at opening.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "app/text_codec.h"

#include "fixture.h"

namespace {

using testing_support::WindowTest;
using Layout = WindowTest;

// One expected control. It is found by object name and compared by geometry, and by accessible
// name where a test checks that. The grown-form test leaves the name empty and never reads it.
struct Placement {
  const char* name;
  QRect geometry;
  const char* accessibleName;
};

// Pins every listed control to exact pixel rectangles at the first window size, so moving any
// control in the form means editing this table.
TEST_F(Layout, ControlsStandWhereTheLayoutPutsThem) {
  openWith(testing_support::smallCatalog());
  EXPECT_EQ(form->windowTitle(), "Tarvelo");
  const std::vector<Placement> placements = {
      {"ComboBox1", {16, 34, 60, 24}, "Jahr"},
      {"MaskEdit1", {88, 34, 73, 24}, "OPS-Ziffer"},
      {"RadioGroup1", {200, 16, 297, 57}, "Zusatzentgelt"},
      {"ComboBox2", {16, 98, 180, 37}, "ZE-Gruppe"},
      {"RichEdit2", {200, 98, 569, 37}, "ZE-Gruppenbezeichnung"},
      {"RichEdit3", {16, 152, 753, 58}, "ausl\u00F6sende OPS-Ziffer(n) der ZE-Gruppe"},
      {"RichEdit5", {16, 232, 753, 41}, "Fu\u00DFnote ZE-Katalog der ZE-Gruppe"},
      {"ComboBox3", {16, 306, 180, 37}, "ZE"},
      {"RichEdit1", {200, 306, 569, 37}, "ZE-Bezeichnung"},
      {"RichEdit4", {16, 360, 753, 58}, "ausl\u00F6sende OPS-Ziffer(n) des ZE"},
      {"RichEdit6", {16, 440, 753, 41}, "Fu\u00DFnote ZE-Katalog des ZE"},
  };
  // Each entry is found by its object name. The ASSERT stops the test before a missing name would
  // lead to a null dereference, and the streamed name tells which entry failed.
  for (const Placement& placement : placements) {
    auto* widget = form->findChild<QWidget*>(QString::fromLatin1(placement.name));
    ASSERT_NE(widget, nullptr) << placement.name;
    EXPECT_EQ(widget->geometry(), placement.geometry) << placement.name;
    EXPECT_EQ(widget->accessibleName(), QString::fromUtf8(placement.accessibleName)) << placement.name;
  }
  // Label5 is right-aligned, so only its right edge is fixed. QRect::right() is the last pixel
  // inside, so a label at x 700 with width 69 has right() 768, and adding 1 gives 769.
  auto* amount = form->findChild<QLabel*>(QStringLiteral("Label5"));
  EXPECT_EQ(amount->geometry().right() + 1, 769);
  EXPECT_EQ(amount->text(), "11,00");
  EXPECT_EQ(amount->accessibleDescription(), "Betrag");
  auto* betrag = form->findChild<QLabel*>(QStringLiteral("Label4"));
  EXPECT_EQ(betrag->geometry().right() + 1, 772);
  auto* button = form->findChild<QPushButton*>(QStringLiteral("Button1"));
  EXPECT_EQ(button->text(), "OPS-Match");
  // isVisibleTo checks visibility relative to the form, which works here because this test never
  // shows the window.
  EXPECT_FALSE(button->isVisibleTo(form.get()));
}

// A buddy receives the focus when its label's mnemonic is pressed. The pairs are given as object
// names, and each label lookup is dereferenced without a null check.
TEST_F(Layout, LabelsAreTheBuddiesOfTheirControls) {
  openWith(testing_support::smallCatalog());
  const std::vector<std::pair<const char*, const char*>> buddies = {
      {"Label1", "ComboBox1"}, {"Label9", "MaskEdit1"}, {"Label2", "ComboBox2"}, {"Label63", "RichEdit2"},
      {"Label7", "RichEdit3"}, {"Label64", "RichEdit5"}, {"Label6", "ComboBox3"}, {"Label3", "RichEdit1"},
      {"Label65", "RichEdit4"}, {"Label8", "RichEdit6"}};
  for (const auto& [label, control] : buddies)
    EXPECT_EQ(form->findChild<QLabel*>(QString::fromLatin1(label))->buddy(), form->findChild<QWidget*>(QString::fromLatin1(control))) << label;
}

// A long amount keeps the same right edge as the short "11,00" and starts left of x 500, so the
// label grows leftwards rather than spilling over the right margin.
TEST_F(Layout, LongAmountGrowsToTheLeft) {
  openCatalog({"2031;BE;G;Z;D;123.456.789,00 Euro;"});
  auto* amount = form->findChild<QLabel*>(QStringLiteral("Label5"));
  EXPECT_EQ(amount->geometry().right() + 1, 769);
  EXPECT_LT(amount->geometry().left(), 500);
}

// The window must be shown before it can hold focus. Each Tab is sent to whatever holds the focus
// now, so every step of the chain depends on the one before it.
TEST_F(Layout, YearBoxHasTheFocusAndTabWalksTheControlsInOrder) {
  openWith(testing_support::smallCatalog());
  showWindow();
  EXPECT_TRUE(form->yearBox()->widget()->hasFocus());
  // Only button(0) of the kind selector appears in the chain: the tab stop of the selector is its
  // selected item, which is item 0 at opening.
  const std::vector<QWidget*> order = {
      form->opsField(),           form->kindSelector()->button(0), form->groupBox()->widget(), form->zeBox()->widget(),
      form->groupDescription()->widget(), form->zeDescription()->widget(),     form->groupCodes()->widget(), form->zeCodes()->widget(),
      form->groupFootnotes()->widget(), form->zeFootnotes()->widget()};
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
  }
}

// Made larger, the text boxes take the room: all of them widen, the OPS
// and footnote boxes share the added height and push down what stands
// below them; the picks, the year and the field stay where they are.
TEST_F(Layout, AGrownFormGivesItsRoomToTheTextBoxes) {
  openWith(testing_support::smallCatalog());
  // Snapshots the direct children that have an object name, keyed by that name. Nested and unnamed
  // widgets are left out, so two snapshots compare as plain maps.
  const auto geometries = [this] {
    std::map<QString, QRect> all;
    for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!control->objectName().isEmpty()) all[control->objectName()] = control->geometry();
    return all;
  };
  // Shown first, so the snapshot holds the geometries of the laid-out window at its first size.
  showWindow();
  const std::map<QString, QRect> first = geometries();
  // A label keeps its size.
  const auto movedTo = [&first](const char* label, int left, int top) {
    // Takes a label's rectangle at the first size and moves only its corner, so the expected value
    // keeps the label's size whatever its text makes it.
    QRect moved = first.at(QString::fromLatin1(label));
    moved.moveTo(left, top);
    return moved;
  };
  // Traced: RichEdit3 grows 58 to 147 (+89) and RichEdit5 grows 41 to 131 (+90), so RichEdit5
  // starts 232+89=321. ComboBox3 moves down 89+90 to 485, RichEdit6 moves down 89+90+89 to 708.
  // The widths grow by 408, 753 to 1161 and 569 to 977.
  form->resize(1200, 850);  // 408 wider, 358 higher: shares 89, 90, 89, 90
  const std::vector<Placement> grown = {
      {"ComboBox1", {16, 34, 60, 24}, ""},
      {"MaskEdit1", {88, 34, 73, 24}, ""},
      {"RadioGroup1", {200, 16, 297, 57}, ""},
      {"ComboBox2", {16, 98, 180, 37}, ""},
      {"RichEdit2", {200, 98, 977, 37}, ""},
      {"RichEdit3", {16, 152, 1161, 147}, ""},
      {"Label64", movedTo("Label64", 16, 305), ""},
      {"RichEdit5", {16, 321, 1161, 131}, ""},
      {"ComboBox3", {16, 485, 180, 37}, ""},
      {"Label3", movedTo("Label3", 200, 467), ""},
      {"RichEdit1", {200, 485, 977, 37}, ""},
      {"RichEdit4", {16, 539, 1161, 147}, ""},
      {"Label8", movedTo("Label8", 16, 692), ""},
      {"RichEdit6", {16, 708, 1161, 131}, ""},
      {"Bevel1", {8, 8, 1185, 839}, ""},
  };
  for (const Placement& placement : grown)
    EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(placement.name))->geometry(), placement.geometry)
        << placement.name;
  // The right-aligned labels move right by exactly the added 408 pixels.
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label5"))->geometry().right() + 1, 769 + 408);
  EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label4"))->geometry().right() + 1, 772 + 408);
  // The grown footnote box shows more rows.
  EXPECT_GT(form->zeFootnotes()->widget()->verticalScrollBar()->pageStep(), 3);

  // Going back to 792×492, the minimum size, must restore every snapshot rectangle exactly, so
  // sharing the height back out leaves no rounding drift.
  form->resize(792, 492);
  EXPECT_EQ(geometries(), first) << "back at its first size, everything stands as at the start";
}

// A footnote box shows whole rows: three at its first height, the fourth
// by scrolling.
TEST_F(Layout, FootnoteBoxShowsThreeWholeRows) {
  // One run of the check: how many footnotes the ZE cites, and the scroll maximum that many rows
  // should give.
  struct Case {
    int footnotes;
    int scrollMaximum;
  };
  // A page step of 3 in both cases shows that the bar counts in rows. Three footnotes fit and give
  // maximum 0; four need one row of scrolling and give maximum 1.
  for (const Case c : {Case{3, 0}, Case{4, 1}}) {
    // The group line, with an empty fourth field, has to exist before the ZE line that belongs to
    // its group.
    std::vector<std::string> catalog = {"2031;BE;G;;Gruppe;;;;"};
    std::string marks;
    std::vector<std::string> footnotes;
    for (int i = 1; i <= c.footnotes; ++i) {
      // Builds the list of cited footnote numbers, joined by commas, for example "1,2,3,4" for
      // four footnotes.
      marks += (marks.empty() ? "" : ",") + std::to_string(i);
      footnotes.push_back("2031;BE;" + std::to_string(i) + ";Fu\xDFnote " + std::to_string(i));
    }
    catalog.push_back("2031;BE;G;Z;ZE;1,00;;" + marks + ";");
    openWith({catalog, footnotes, {}, {}});
    showWindow();
    // The scroll figures only mean rows if each footnote is on its own line, so this is a fatal
    // check.
    ASSERT_EQ(form->zeFootnotes()->lineCount(), c.footnotes) << "each footnote on its own line";
    const QScrollBar* bar = form->zeFootnotes()->widget()->verticalScrollBar();
    EXPECT_EQ(bar->pageStep(), 3) << c.footnotes;
    EXPECT_EQ(bar->maximum(), c.scrollMaximum) << c.footnotes;
  }
}

}  // namespace

namespace {

using Desktop = testing_support::WindowTest;

// The first size is also the minimum, while the maximum lies above it: the window can grow but
// never shrink below where it started.
TEST_F(Desktop, WindowIsNeverSmallerThanItsFirstSize) {
  openWith(testing_support::smallCatalog());
  EXPECT_EQ(form->size(), QSize(792, 492));
  EXPECT_EQ(form->minimumSize(), QSize(792, 492));
  EXPECT_GT(form->maximumWidth(), 792);
  EXPECT_GT(form->maximumHeight(), 492);
}

// The field shows empty positions as underscores. Entering it by Tab selects the whole mask, and
// leaving it hides the selection.
TEST_F(Desktop, OpsFieldShowsItsSelectedPositionOnlyWithTheFocus) {
  openWith(testing_support::smallCatalog());
  showWindow();
  ASSERT_TRUE(form->yearBox()->widget()->hasFocus());
  EXPECT_FALSE(form->opsField()->hasSelectedText()) << "unfocused at opening";
  QTest::keyClick(form->yearBox()->widget(), Qt::Key_Tab);
  ASSERT_TRUE(form->opsField()->hasFocus());
  EXPECT_EQ(form->opsField()->selectedText(), "_-___.__");
  QTest::keyClick(form->opsField(), Qt::Key_Tab);
  EXPECT_FALSE(form->opsField()->hasSelectedText()) << "after leaving it";
  // The caret is kept while the field is unfocused.
  EXPECT_EQ(form->opsField()->model().selectionEnd(), 8);
}

// Long enough that it cannot fit in the two rows of the ZE description box.
const std::string kLongDescription =
    "Eine sehr lange Beschreibung, die in zwei Zeilen des Feldes nicht passt: erste Zeile mit vielen "
    "W\xF6rtern, zweite Zeile mit noch mehr W\xF6rtern und Angaben, dritte Zeile mit dem Rest, den niemand "
    "lesen k\xF6nnte, vierte Zeile mit der Bedingung am Ende, die wichtig ist.";

// A text that does not fit gets the full text as a tooltip. The box hides its scroll bar but can
// still be scrolled by wheel, once focused, and by keyboard.
TEST_F(Desktop, DescriptionThatDoesNotFitIsReadableAsTooltipAndByScrolling) {
  openCatalog({"2031;BE;G;;Kurz;;;;", "2031;BE;G;Z;" + kLongDescription + ";1,00;;;"});
  showWindow();
  app::LineView* ze = form->zeDescription()->widget();
  EXPECT_EQ(form->zeDescription()->fullTextTip(), app::toQString(kLongDescription));
  EXPECT_EQ(form->groupDescription()->fullTextTip(), QString()) << "a text that fits needs no tooltip";
  EXPECT_EQ(ze->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  const auto wheelDown = [ze] {
    // An angle delta of −120 is one wheel notch down. The event is sent straight to the viewport,
    // so the test does not depend on where the window stands on the screen.
    QWheelEvent wheel(QPointF(10, 10), ze->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ze->viewport(), &wheel);
  };
  wheelDown();
  EXPECT_EQ(ze->verticalScrollBar()->value(), 0) << "the wheel leaves an unfocused box alone";
  ze->setFocus();
  wheelDown();
  EXPECT_GT(ze->verticalScrollBar()->value(), 0);
  // Reset to the top, so the PageDown check does not depend on the wheel having moved the box.
  ze->verticalScrollBar()->setValue(0);
  QTest::keyClick(ze, Qt::Key_PageDown);
  EXPECT_GT(ze->verticalScrollBar()->value(), 0) << "the keyboard scrolls it";
}

}  // namespace
