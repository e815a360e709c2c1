// What a coder copies from the main window into a billing system: a line's
// code from an OPS box, the amount, the whole ZE as one spreadsheet line.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/controls/line_view.h"
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;

CatalogFiles dialysisCatalog() {
  return {{"2012;BE;ZE01;;H\xE4modialyse;;8-854.2;1;", "2012;BE;ZE01;ZE01.01;Dialyse\tlang;1.220,99;8-854.2/8-854.3;2,3;"},
          {"2012;BE;1;Nur station\xE4r.", "2012;BE;2;Nicht neben ZE02.", "2012;BE;3;Je Sitzung."},
          {"2012;8-854.2;Intermittierend", "2012;8-854.3;Sonstige"},
          {"8-854.2;2012;BE;ZE01;ZE01.01", "8-854.3;2012;BE;ZE01;ZE01.01"}};
}

class Copy : public testing_support::MainWindowTest {
 protected:
  void SetUp() override {
    writeFiles(dialysisCatalog());
    startMainWindow("2012");
    type(QStringLiteral("8-854.3"));
    ASSERT_EQ(form().zeBox()->text(), "ZE01.01");
    QGuiApplication::clipboard()->clear();
  }
  QString clipboard() const { return QGuiApplication::clipboard()->text(); }
  QAction* action(const char* name) const {
    for (QAction* each : window->findChildren<QAction*>())
      if (each->objectName() == QLatin1String(name)) return each;
    return nullptr;
  }
};

TEST_F(Copy, AnOpsLineWithoutASelectionGivesItsCode) {
  app::LineView* box = form().zeCodes()->widget();
  ASSERT_EQ(form().zeCodes()->line(1), "8-854.3 - Sonstige");
  box->setSelection({1, 3}, {1, 3});  // the caret in the second line, nothing selected
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QStringLiteral("8-854.3"));
  // A selection is copied as it stands.
  box->setSelection({0, 0}, {0, 7});
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QStringLiteral("8-854.2"));
  // Other boxes copy only what is selected.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form().zeDescription()->widget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QString());
}

// Every text box copies what is selected, by keys or by the mouse, and
// offers "Kopieren" in its context menu.
TEST_F(Copy, EveryBoxCopiesItsSelection) {
  struct Case {
    const char* box;
    QString text;
  };
  const std::vector<Case> cases = {
      {"RichEdit2", QStringLiteral("H\u00E4modialyse")},
      {"RichEdit1", QStringLiteral("Dialyse\tlang")},  // as the catalog has it
      {"RichEdit3", QStringLiteral("8-854.2 - Intermittierend")},
      {"RichEdit4", QStringLiteral("8-854.2 - Intermittierend\n8-854.3 - Sonstige")},
      {"RichEdit5", QStringLiteral("Nur station\u00E4r.")},
      {"RichEdit6", QStringLiteral("Nicht neben ZE02.\nJe Sitzung.")},
  };
  for (const Case& c : cases) {
    auto* box = form().findChild<app::LineView*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr) << c.box;
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), c.text) << c.box;
    // Shift and the arrows select from the caret on.
    box->setSelection({0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), c.text.left(3)) << c.box;
  }
  // The mouse selects by dragging across the first row.
  app::LineView* footnotes = form().zeFootnotes()->widget();
  footnotes->setSelection({0, 0}, {0, 0});
  const int row = footnotes->fontMetrics().height() / 2 + 1;
  QTest::mousePress(footnotes->viewport(), Qt::LeftButton, {}, QPoint(2, row));
  QMouseEvent drag(QEvent::MouseMove, QPointF(footnotes->viewport()->width() - 20, row),
                   footnotes->viewport()->mapToGlobal(QPointF(footnotes->viewport()->width() - 20, row)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(footnotes->viewport(), &drag);
  QTest::mouseRelease(footnotes->viewport(), Qt::LeftButton, {}, QPoint(footnotes->viewport()->width() - 20, row));
  QTest::keyClick(footnotes, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QStringLiteral("Nicht neben ZE02."));
}

TEST_F(Copy, TheAmountAndTheWholeZe) {
  QAction* amount = form().amount()->widget()->actions().value(0);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->text(), QStringLiteral("&Kopieren"));
  amount->trigger();
  EXPECT_EQ(clipboard(), QStringLiteral("1.220,99"));
  QAction* ze = action("ZeKopieren");
  ASSERT_NE(ze, nullptr);
  ze->trigger();
  // The description's tab would start a cell of its own.
  EXPECT_EQ(clipboard(), QStringLiteral("ZE01.01\tDialyse lang\t1.220,99"));
}

}  // namespace
