// What a coder copies from the main window into a billing system: a line's
// code from an OPS box, the amount, the whole ZE as one spreadsheet line.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "fixture.h"

namespace {

using testing_support::CatalogFiles;

CatalogFiles dialysisCatalog() {
  return {{"2012;BE;ZE01;;H\xE4modialyse;;8-854.2;;", "2012;BE;ZE01;ZE01.01;Dialyse\tlang;1.220,99;8-854.2/8-854.3;;"},
          {},
          {"2012;8-854.2;Intermittierend", "2012;8-854.3;Sonstige"},
          {"8-854.2;2012;BE;ZE01;ZE01.01", "8-854.3;2012;BE;ZE01;ZE01.01"}};
}

class Copy : public testing_support::MainWindowTest {
 protected:
  void SetUp() override {
    writeFiles(dialysisCatalog());
    startMainWindow("2012");
    type(QStringLiteral("8-854.3"));
    ASSERT_EQ(form().ComboBox3->text(), "ZE01.01");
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
  app::LineView* box = form().RichEdit4->widget();
  ASSERT_EQ(form().RichEdit4->line(1), "8-854.3 - Sonstige");
  box->setSelection({1, 3}, {1, 3});  // the caret in the second line, nothing selected
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QStringLiteral("8-854.3"));
  // A selection is copied as it stands.
  box->setSelection({0, 0}, {0, 7});
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QStringLiteral("8-854.2"));
  // Other boxes copy only what is selected.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form().RichEdit1->widget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard(), QString());
}

TEST_F(Copy, TheAmountAndTheWholeZe) {
  QAction* amount = form().Label5->widget()->actions().value(0);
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
