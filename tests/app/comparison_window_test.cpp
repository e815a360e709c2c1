// The year comparison window, driven as a controller would: Strg+J, the
// year and kind boxes, the filter, Enter, Strg+C and saving a workbook.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <fstream>

#include <QLineEdit>

#include "app/comparison/comparison_model.h"
#include "app/dialogs.h"
#include "app/comparison/comparison_window.h"
#include "app/workbook_file.h"
#include "fixture.h"

namespace {

using testing_support::WindowTest;

const std::vector<std::string> kTwoYears = {
    "2029;BE;ZE01;;Gruppe alt;;;;",
    "2030;BE;ZE01;;Gruppe;;;;",
    "2030;BE;ZE01;ZE01.01;Dialyse;100,00;1-1;;",
    "2030;BE;ZE01;ZE01.02;Filtration;50,00;1-2;;",
    "2030;BE;ZE01;ZE01.03;Alt;10,00;1-3;;",
    "2030;KH;ZE2030-1;;Pumpen;;;;",
    "2030;KH;ZE2030-1;ZE2030-1;Pumpe;;5-1/5-2;;",
    "2031;BE;ZE01;;Gruppe;;;;",
    "2031;BE;ZE01;ZE01.01;Dialyse;90,00;1-1;;",
    "2031;BE;ZE01;ZE01.04;Neu;20,00;1-9;;",
    "2031;BE;ZE01;ZE01.02;Filtration;50,00;1-2;;",
    "2031;KH;ZE2031-7;;Pumpen;;;;",
    "2031;KH;ZE2031-7;ZE2031-7;Pumpe;;5-1/5-2;;",
};

class ComparisonWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    openCatalog(kTwoYears);
    showWindow();
    QTest::keyClick(form.get(), Qt::Key_J, Qt::ControlModifier);
    comparison = form->findChild<app::ComparisonWindow*>(QStringLiteral("Jahresvergleich"));
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->isVisible());
  }

  // Each shown row as "mark kind old>new change".
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    const app::ComparisonModel& model = *comparison->model();
    for (int r = 0; r < model.rowCount(); ++r) {
      const QStringList& cells = model.cells(r);
      shown.push_back((model.headerData(r, Qt::Vertical, Qt::DisplayRole).toString() + QLatin1Char(' ') +
                       cells[0] + QLatin1Char(' ') + cells[1] + QLatin1Char('>') + cells[2] + QLatin1Char(' ') +
                       cells[8])
                          .toStdString());
    }
    return shown;
  }

  app::ComparisonWindow* comparison = nullptr;
};

TEST_F(ComparisonWindowTest, OpensOnTheNewestYearAndTheOneBeforeWithMarkedRowsAndASummary) {
  EXPECT_EQ(comparison->before()->currentText(), "2030");
  EXPECT_EQ(comparison->after()->currentText(), "2031");
  EXPECT_EQ(comparison->before()->count(), 3);
  EXPECT_EQ(rows(), (std::vector<std::string>{"\u25BC BE ZE01.01>ZE01.01 Betrag", "+ BE >ZE01.04 neu",
                                              " BE ZE01.02>ZE01.02 unver\u00E4ndert",
                                              "\u2212 BE ZE01.03> entfallen",
                                              " KH ZE2030-1>ZE2031-7 unver\u00E4ndert"}));
  EXPECT_EQ(comparison->summary()->text(),
            QString::fromUtf8("2 unver\u00E4ndert \u00B7 1 ge\u00E4ndert (Betrag \u25BC 1) \u00B7 1 neu \u00B7 "
                              "1 entfallen \u00B7 Summe der gepaarten bundeseinheitlichen ZE: 2030 150,00 "
                              "\u2192 2031 140,00 (-10,00)"));
}

TEST_F(ComparisonWindowTest, FilterKindAndYearsChangeTheRows) {
  QTest::mouseClick(comparison->changesOnly(), Qt::LeftButton, {}, QPoint(5, comparison->changesOnly()->height() / 2));
  ASSERT_TRUE(comparison->changesOnly()->isChecked());
  EXPECT_EQ(rows(), (std::vector<std::string>{"\u25BC BE ZE01.01>ZE01.01 Betrag", "+ BE >ZE01.04 neu",
                                              "\u2212 BE ZE01.03> entfallen"}));
  comparison->kind()->setCurrentIndex(2);  // KH
  EXPECT_TRUE(rows().empty());
  comparison->changesOnly()->setChecked(false);
  EXPECT_EQ(rows(), (std::vector<std::string>{" KH ZE2030-1>ZE2031-7 unver\u00E4ndert"}));
  comparison->kind()->setCurrentIndex(0);
  comparison->before()->setCurrentText(QStringLiteral("2029"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"+ BE >ZE01.01 neu", "+ BE >ZE01.04 neu", "+ BE >ZE01.02 neu",
                                              "+ KH >ZE2031-7 neu"}));
}

TEST_F(ComparisonWindowTest, EnterShowsTheRowsZeInTheMainWindowTheOldYearsForADroppedOne) {
  struct Case {
    int row;
    std::string year, kind, group, ze;
  };
  for (const Case& c : {Case{0, "2031", "BE", "ZE01", "ZE01.01"}, Case{3, "2030", "BE", "ZE01", "ZE01.03"},
                        Case{4, "2031", "KH", "ZE2031-7", "ZE2031-7"}}) {
    comparison->table()->setFocus();
    comparison->table()->setCurrentIndex(comparison->model()->index(c.row, 0));
    QTest::keyClick(comparison->table(), Qt::Key_Return);
    EXPECT_EQ(form->ComboBox1->text(), c.year);
    EXPECT_EQ(form->RadioGroup1->kindCode(), c.kind);
    EXPECT_EQ(form->ComboBox2->text(), c.group);
    EXPECT_EQ(form->ComboBox3->text(), c.ze);
  }
  EXPECT_EQ(form->Label5->caption(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ComparisonWindowTest, CopyGivesTheHeaderAndTheSelectedRowsTabSeparated) {
  QTableView* table = comparison->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(comparison->model()->index(0, 3)).center());
  QTest::keyClick(comparison->table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            QString::fromUtf8("Art\tZE alt\tZE neu\tBezeichnung\tBetrag alt\tBetrag neu\tDifferenz\tProzent\t"
                              "\u00C4nderung\tOPS hinzu\tOPS entfallen\tverglichen \u00FCber\tAnzahl\tSumme alt\t"
                              "Summe neu\tDifferenz Summe\n"
                              "BE\tZE01.01\tZE01.01\tDialyse\t100,00\t90,00\t-10,00\t-10,0\tBetrag\t\t\tKode\t\t\t\t\n"));
}

// A click on a header sorts by that column: numbers as numbers, empty cells
// last in either direction.
TEST_F(ComparisonWindowTest, HeaderClickSortsNumbersAsNumbersEmptyLast) {
  QHeaderView* header = comparison->table()->horizontalHeader();
  const int column = catalog::kColumnAmountBefore;
  auto amounts = [this, column] {
    std::vector<std::string> shown;
    for (int r = 0; r < comparison->model()->rowCount(); ++r)
      shown.push_back(comparison->model()->cells(r)[column].toStdString());
    return shown;
  };
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  EXPECT_EQ(amounts(), (std::vector<std::string>{"10,00", "50,00", "100,00", "", ""}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  EXPECT_EQ(amounts(), (std::vector<std::string>{"100,00", "50,00", "10,00", "", ""}));
}

TEST_F(ComparisonWindowTest, ChangeAndTextFiltersKeepTheirRows) {
  struct Case {
    int change;  // the box's item
    const char* text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {1, "", {"+ BE >ZE01.04 neu"}},
      {2, "", {"\u2212 BE ZE01.03> entfallen"}},
      {3, "", {}},
      {4, "", {"\u25BC BE ZE01.01>ZE01.01 Betrag"}},
      {0, "pump", {" KH ZE2030-1>ZE2031-7 unver\u00E4ndert"}},
      {0, "ze01.0", {"\u25BC BE ZE01.01>ZE01.01 Betrag", "+ BE >ZE01.04 neu", " BE ZE01.02>ZE01.02 unver\u00E4ndert",
                     "\u2212 BE ZE01.03> entfallen"}},
      {2, "dialyse", {}},
  };
  for (const Case& c : cases) {
    comparison->changeFilter()->setCurrentIndex(c.change);
    comparison->textFilter()->clear();
    QTest::keyClicks(comparison->textFilter(), QString::fromUtf8(c.text));
    EXPECT_EQ(rows(), c.rows) << c.change << " " << c.text;
  }
}

// Counts loaded from a file belong to the old year's ZEs; one typed over a
// cell re-sums at once.
TEST_F(ComparisonWindowTest, VolumesAndTypedCountsGiveTheBudgetsSums) {
  folder.write("mengen.csv", "ZE;Anzahl\r\nZE01.01;3\r\nZE01.03;2\r\nZE77;1\r\n");
  const app::dialogs::TestAnswers chosen({.openFile = [this](const QString&) {
    return QString::fromStdString(folder.file("mengen.csv"));
  }});
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("MengenLaden")), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  const app::ComparisonModel& model = *comparison->model();
  const int count = app::ComparisonModel::kColumnCount;
  EXPECT_EQ(model.cells(0).mid(count).join(u'|'), QStringLiteral("3|300,00|270,00|-30,00"));
  EXPECT_EQ(model.cells(3).mid(count).join(u'|'), QStringLiteral("2|20,00||"));
  EXPECT_TRUE(comparison->summary()->text().contains(QString::fromUtf8(
      "Mengen: 2 ZE gez\u00E4hlt \u00B7 bundeseinheitlich 2030 300,00 \u2192 2031 270,00 (-30,00) \u00B7 "
      "entfallene ZE 2030: 20,00 (1)")))
      << comparison->summary()->text().toStdString();
  EXPECT_TRUE(comparison->summary()->text().contains(QStringLiteral("Mengen ohne ZE in 2030: ZE77")));

  // A planned count for the new ZE, typed over its cell.
  QTableView* table = comparison->table();
  table->setCurrentIndex(model.index(1, count));
  QTest::keyClick(table, Qt::Key_2);  // a key on the count opens its editor
  auto* editor = table->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral(",5"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor commits once its key is handled
  EXPECT_EQ(model.cells(1).mid(count).join(u'|'), QStringLiteral("2,5||50,00|"));
  EXPECT_TRUE(comparison->summary()->text().contains(QString::fromUtf8("Mengen: 3 ZE gez\u00E4hlt")));

  // A bad file is named, and the counts shown stay.
  folder.write("falsch.csv", "ZE;Anzahl\nZE01.01;viele\n");
  const app::dialogs::TestAnswers wrong({.openFile = [this](const QString&) {
    return QString::fromStdString(folder.file("falsch.csv"));
  }});
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("MengenLaden")), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8("Zeile 2: \u201Eviele\u201C ist keine Anzahl")))
      << messages[0].text.toStdString();
  EXPECT_EQ(model.cells(0)[count], "3");
}

TEST_F(ComparisonWindowTest, SaysWhenOldIsNewerThanNew) {
  comparison->before()->setCurrentText(QStringLiteral("2031"));
  comparison->after()->setCurrentText(QStringLiteral("2030"));
  EXPECT_TRUE(comparison->summary()->text().endsWith(QStringLiteral("alt ist neuer als neu")))
      << comparison->summary()->text().toStdString();
}

TEST_F(ComparisonWindowTest, SavesTheRowsShownAsAWorkbookOrSaysWhyNot) {
  QString proposed;
  const std::string target = folder.file("vergleich");
  std::function<QString(const QString&)> answer = [&](const QString& name) {
    proposed = name;
    return QString::fromStdString(target);
  };
  const app::dialogs::TestAnswers chosen({.saveFile = [&answer](const QString& name) { return answer(name); }});
  const QString expectedProposal = QDir(app::workbookFolder()).filePath(QStringLiteral("Jahresvergleich 2030-2031.xlsx"));
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  EXPECT_EQ(proposed, expectedProposal);
  std::ifstream written(target + ".xlsx", std::ios::binary);
  std::string start(2, '\0');
  written.read(start.data(), 2);
  EXPECT_EQ(start, "PK") << "the name gets the workbook's ending";
  EXPECT_TRUE(messages.empty());

  answer = [&](const QString&) { return QString::fromStdString(folder.file("fehlt/vergleich.xlsx")); };
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8("Die Excel-Datei \u201E")));
  EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8("fehlt/vergleich.xlsx\u201C kann nicht geschrieben werden: ")))
      << messages[0].text.toStdString();

  // Cancelled: nothing written, nothing said.
  answer = [](const QString&) { return QString(); };
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ComparisonWindowTest, ACatalogOfOneYearHasNothingToCompare) {
  writeFiles({{"2031;BE;ZE01;;Gruppe;;;;", "2031;BE;ZE01;ZE01.01;Dialyse;90,00;1-1;;"}, {}, {}, {}});
  form->runUserEvent([this] { form->Init(form.get()); });
  EXPECT_EQ(comparison->model()->rowCount(), 0);
  EXPECT_EQ(comparison->summary()->text(), QString::fromUtf8("Der Katalog enth\u00E4lt nur das Jahr 2031: nichts zu vergleichen"));
}

TEST_F(ComparisonWindowTest, FollowsTheCatalogTheMainWindowLoads) {
  writeFiles({{"2031;BE;ZE01;;Gruppe;;;;", "2031;BE;ZE01;ZE01.01;Dialyse;90,00;1-1;;",
               "2032;BE;ZE01;;Gruppe;;;;", "2032;BE;ZE01;ZE01.01;Dialyse;95,00;1-1;;"},
              {},
              {},
              {}});
  form->runUserEvent([this] { form->Init(form.get()); });
  EXPECT_EQ(comparison->before()->currentText(), "2031");
  EXPECT_EQ(comparison->after()->currentText(), "2032");
  EXPECT_EQ(rows(), (std::vector<std::string>{"\u25B2 BE ZE01.01>ZE01.01 Betrag"}));
}

}  // namespace
