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
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>

#include "annex/xlsx_table.h"
#include "app/comparison/comparison_model.h"
#include "app/dialogs.h"
#include "app/comparison/comparison_window.h"
#include "app/workbook_file.h"
#include "fixture.h"

namespace {

using testing_support::WindowTest;

// 2029 has only a group line. From 2030 to 2031, ZE01.01 drops from 100,00 to 90,00, ZE01.02 keeps
// 50,00, ZE01.03 is dropped and ZE01.04 is new. The KH pump ZE is renamed from ZE2030-1 to
// ZE2031-7 but keeps its codes 5-1/5-2.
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
  // Opens the two-year catalog, shows the main window and opens the comparison with Ctrl+J. The
  // window is found by its object name, and every test in this suite starts from it.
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
  // The KH ZEs pair although their names differ, and are unchanged.
  EXPECT_EQ(rows(), (std::vector<std::string>{"\u25BC BE ZE01.01>ZE01.01 Betrag", "+ BE >ZE01.04 neu",
                                              " BE ZE01.02>ZE01.02 unver\u00E4ndert",
                                              "\u2212 BE ZE01.03> entfallen",
                                              " KH ZE2030-1>ZE2031-7 unver\u00E4ndert"}));
  // Only paired BE ZEs are summed: 2030 gives 100,00 + 50,00 = 150,00 and 2031 gives 90,00 + 50,00
  // = 140,00, a difference of -10,00. The dropped ZE01.03 and the new ZE01.04 are left out.
  EXPECT_EQ(comparison->summary()->text(),
            QString::fromUtf8("2 unver\u00E4ndert \u00B7 1 ge\u00E4ndert (Betrag \u25BC 1) \u00B7 1 neu \u00B7 "
                              "1 entfallen \u00B7 Summe der gepaarten bundeseinheitlichen ZE: 2030 150,00 "
                              "\u2192 2031 140,00 (-10,00)"));
}

TEST_F(ComparisonWindowTest, FilterKindAndYearsChangeTheRows) {
  // The click lands five pixels from the box's left edge, halfway down.
  QTest::mouseClick(comparison->changesOnly(), Qt::LeftButton, {}, QPoint(5, comparison->changesOnly()->height() / 2));
  ASSERT_TRUE(comparison->changesOnly()->isChecked());
  EXPECT_EQ(rows(), (std::vector<std::string>{"\u25BC BE ZE01.01>ZE01.01 Betrag", "+ BE >ZE01.04 neu",
                                              "\u2212 BE ZE01.03> entfallen"}));
  // With changes only, no KH row is left: the renamed pump is unchanged.
  comparison->kind()->setCurrentIndex(2);  // KH
  EXPECT_TRUE(rows().empty());
  comparison->changesOnly()->setChecked(false);
  EXPECT_EQ(rows(), (std::vector<std::string>{" KH ZE2030-1>ZE2031-7 unver\u00E4ndert"}));
  comparison->kind()->setCurrentIndex(0);
  // 2029 has no ZE, so every ZE of 2031 counts as new, the KH one included.
  comparison->before()->setCurrentText(QStringLiteral("2029"));
  EXPECT_EQ(rows(), (std::vector<std::string>{"+ BE >ZE01.01 neu", "+ BE >ZE01.04 neu", "+ BE >ZE01.02 neu",
                                              "+ KH >ZE2031-7 neu"}));
}

TEST_F(ComparisonWindowTest, EnterShowsTheRowsZeInTheMainWindowTheOldYearsForADroppedOne) {
  struct Case {
    int row;
    std::string year, kind, group, ze;
  };
  // Row 0 opens ZE01.01 in 2031, and the dropped ZE01.03 of row 3 opens in its old year 2030. The
  // KH row opens its new name ZE2031-7 in 2031.
  for (const Case& c : {Case{0, "2031", "BE", "ZE01", "ZE01.01"}, Case{3, "2030", "BE", "ZE01", "ZE01.03"},
                        Case{4, "2031", "KH", "ZE2031-7", "ZE2031-7"}}) {
    comparison->table()->setFocus();
    comparison->table()->setCurrentIndex(comparison->model()->index(c.row, 0));
    QTest::keyClick(comparison->table(), Qt::Key_Return);
    EXPECT_EQ(form->yearBox()->text(), c.year);
    EXPECT_EQ(form->kindSelector()->kindCode(), c.kind);
    EXPECT_EQ(form->groupBox()->text(), c.group);
    EXPECT_EQ(form->zeBox()->text(), c.ze);
  }
  // The last row shown, the KH ZE, has no amount, so the caption is empty.
  EXPECT_EQ(form->amount()->caption(), "");
  EXPECT_TRUE(messages.empty());
}

TEST_F(ComparisonWindowTest, CopyGivesTheHeaderAndTheSelectedRowsTabSeparated) {
  QTableView* table = comparison->table();
  // A click on any cell of row 0 is enough for the copy to take the whole row.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(comparison->model()->index(0, 3)).center());
  QTest::keyClick(comparison->table(), Qt::Key_C, Qt::ControlModifier);
  // The percentage is -10,00 / 100,00 = -10,0. The count and sum columns stay empty because no
  // counts are loaded.
  EXPECT_EQ(QApplication::clipboard()->text(),
            QString::fromUtf8("Art\tZE alt\tZE neu\tBezeichnung\tBetrag alt\tBetrag neu\tDifferenz\tProzent\t"
                              "\u00C4nderung\tOPS hinzu\tOPS entfallen\tverglichen \u00FCber\tGruppe\tAnzahl\tSumme alt\t"
                              "Summe neu\tDifferenz Summe\n"
                              "BE\tZE01.01\tZE01.01\tDialyse\t100,00\t90,00\t-10,00\t-10,0\tBetrag\t\t\tKode\tZE01 Gruppe\t\t\t\t\n"));
}

// A click on a header sorts by that column: numbers as numbers, empty cells
// last in either direction.
TEST_F(ComparisonWindowTest, HeaderClickSortsNumbersAsNumbersEmptyLast) {
  QHeaderView* header = comparison->table()->horizontalHeader();
  // Two clicks on the old-amount header sort it ascending, then descending. The two rows without
  // an old amount, the new ZE01.04 and the KH pump, stay last both times.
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
  // Items 1, 2 and 4 keep the new, the dropped and the amount-changed row; item 3 keeps none here.
  // The text filter ignores case: "pump" finds the KH pump and "ze01.0" all four BE rows.
  // "dialyse" with item 2 finds nothing because Dialyse was not dropped.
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
    // Cleared before typing, so each case's text stands alone in the filter.
    comparison->textFilter()->clear();
    QTest::keyClicks(comparison->textFilter(), QString::fromUtf8(c.text));
    EXPECT_EQ(rows(), c.rows) << c.change << " " << c.text;
  }
}

// Counts loaded from a file belong to the old year's ZEs; one typed over a
// cell re-sums at once.
TEST_F(ComparisonWindowTest, VolumesAndTypedCountsGiveTheBudgetsSums) {
  // Counts are 3 for ZE01.01, 2 for ZE01.03, and 1 for ZE77, which 2030 does not have.
  folder.write("mengen.csv", "ZE;Anzahl\r\nZE01.01;3\r\nZE01.03;2\r\nZE77;1\r\n");
  const app::dialogs::TestAnswers chosen({.openFile = [this](const QString&) {
    return QString::fromStdString(folder.file("mengen.csv"));
  }});
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("MengenLaden")), Qt::LeftButton);
  EXPECT_TRUE(messages.empty());
  const app::ComparisonModel& model = *comparison->model();
  const int count = app::ComparisonModel::kColumnCount;
  // From kColumnCount on, the cells are count, old sum, new sum and difference: 3 × 100,00 =
  // 300,00, 3 × 90,00 = 270,00 and -30,00.
  EXPECT_EQ(model.cells(0).mid(count).join(u'|'), QStringLiteral("3|300,00|270,00|-30,00"));
  // ZE01.03 is dropped, so only its old sum, 2 × 10,00 = 20,00, is filled.
  EXPECT_EQ(model.cells(3).mid(count).join(u'|'), QStringLiteral("2|20,00||"));
  EXPECT_TRUE(comparison->summary()->text().contains(QString::fromUtf8(
      "Mengen: 2 ZE gez\u00E4hlt \u00B7 bundeseinheitlich 2030 300,00 \u2192 2031 270,00 (-30,00) \u00B7 "
      "entfallene ZE 2030: 20,00 (1)")))
      << comparison->summary()->text().toStdString();
  // ZE77 is listed as a count without a ZE in 2030.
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
  // 2,5 × 20,00 = 50,00 gives the new ZE01.04 a new sum, with no old sum and so no difference.
  // Three ZEs are counted now.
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
  // The counts from the earlier load survive the failed one.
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
  // The TestAnswers lambda reaches the answer through this std::function by reference, so
  // reassigning it below changes what later save dialogs return.
  std::function<QString(const QString&)> answer = [&](const QString& name) {
    proposed = name;
    return QString::fromStdString(target);
  };
  const app::dialogs::TestAnswers chosen({.saveFile = [&answer](const QString& name) { return answer(name); }});
  const QString expectedProposal = QDir(app::workbookFolder()).filePath(QStringLiteral("Jahresvergleich 2030-2031.xlsx"));
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  EXPECT_EQ(proposed, expectedProposal);
  // The answer had no ending, so the file is read under the name plus .xlsx. An xlsx is a zip
  // archive, which starts with the bytes PK.
  std::ifstream written(target + ".xlsx", std::ios::binary);
  std::string start(2, '\0');
  written.read(start.data(), 2);
  EXPECT_EQ(start, "PK") << "the name gets the workbook's ending";
  EXPECT_TRUE(messages.empty());

  // A path inside a folder that does not exist cannot be written, which must give one message
  // naming the file.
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
  // A catalog of one year has no pair of years, so the table is empty and the summary says why.
  writeFiles({{"2031;BE;ZE01;;Gruppe;;;;", "2031;BE;ZE01;ZE01.01;Dialyse;90,00;1-1;;"}, {}, {}, {}});
  form->runUserEvent([this] { form->Init(form.get()); });
  EXPECT_EQ(comparison->model()->rowCount(), 0);
  EXPECT_EQ(comparison->summary()->text(), QString::fromUtf8("Der Katalog enth\u00E4lt nur das Jahr 2031: nichts zu vergleichen"));
}

// After the catalog is reloaded with 2031 and 2032, the boxes move to the new pair and the amount
// rise from 90,00 to 95,00 is marked.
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

// A ZED's description says little alone: the group column, shown before
// the description, names its ZE's group from the row's own year. Every
// header is shown whole.
TEST_F(ComparisonWindowTest, TheGroupColumnStandsBeforeTheDescriptionAndNoHeaderIsCut) {
  const app::ComparisonModel& model = *comparison->model();
  std::vector<std::string> groups;
  // The group column names each row's group from the row's own year, so the KH row shows ZE2031-7
  // Pumpen.
  for (int r = 0; r < model.rowCount(); ++r) groups.push_back(model.cells(r)[catalog::kColumnGroup].toStdString());
  EXPECT_EQ(groups, (std::vector<std::string>{"ZE01 Gruppe", "ZE01 Gruppe", "ZE01 Gruppe", "ZE01 Gruppe",
                                              "ZE2031-7 Pumpen"}));
  QHeaderView* header = comparison->table()->horizontalHeader();
  EXPECT_EQ(header->visualIndex(catalog::kColumnGroup) + 1, header->visualIndex(catalog::kColumnDescription));
  // No column may be narrower than its header's size hint.
  for (int column = 0; column < app::ComparisonModel::kAllColumns; ++column)
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
        << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
}

// The chart beside the table: the largest differences, the largest at the
// top; a click on a bar selects its row wherever a sort put it, and shows
// it first when a filter hides it.
TEST_F(ComparisonWindowTest, AClickOnABarSelectsItsRow) {
  // The differences are ZE01.01 -10,00, ZE01.02 +30,00, ZE01.03 +5,00 and ZE01.04 0,00.
  writeFiles({{"2030;BE;ZE01;;Gruppe;;;;", "2030;BE;ZE01;ZE01.01;Dialyse;100,00;1-1;;",
               "2030;BE;ZE01;ZE01.02;Filtration;50,00;1-2;;", "2030;BE;ZE01;ZE01.03;Pumpe;10,00;1-3;;",
               "2030;BE;ZE01;ZE01.04;Gleich;7,00;1-4;;", "2031;BE;ZE01;;Gruppe;;;;",
               "2031;BE;ZE01;ZE01.01;Dialyse;90,00;1-1;;", "2031;BE;ZE01;ZE01.02;Filtration;80,00;1-2;;",
               "2031;BE;ZE01;ZE01.03;Pumpe;15,00;1-3;;", "2031;BE;ZE01;ZE01.04;Gleich;7,00;1-4;;"},
              {},
              {},
              {}});
  form->runUserEvent([this] { form->Init(form.get()); });
  QApplication::processEvents();
  const app::ComparisonModel& model = *comparison->model();
  ASSERT_EQ(model.rowCount(), 4);
  // No bar for the unchanged amount.
  auto codeOf = [&model](std::size_t row) { return std::string(model.allRows().at(row).shown().code); };
  std::vector<std::string> bars;
  for (const std::size_t row : comparison->chartRows()) bars.push_back(codeOf(row));
  // Bars run from the largest difference by size, 30 then 10 then 5; ZE01.04 gets none.
  EXPECT_EQ(bars, (std::vector<std::string>{"ZE01.02", "ZE01.01", "ZE01.03"}));
  QChart* chart = comparison->chartView()->chart();
  EXPECT_EQ(chart->title(), QString::fromUtf8("Die 3 gr\u00F6\u00DFten Differenzen<br>der Betr\u00E4ge 2030 \u2192 2031"));
  ASSERT_EQ(chart->series().size(), 1);
  auto* series = qobject_cast<QHorizontalStackedBarSeries*>(chart->series().front());
  ASSERT_NE(series, nullptr);

  // The middle of a bar: its value halved, on its category (the series
  // draws the first at the bottom).
  auto clickBar = [&](std::size_t bar) {
    const int category = static_cast<int>(comparison->chartRows().size() - 1 - bar);
    double value = 0;
    for (QBarSet* set : series->barSets()) value += set->at(category);
    const QPointF inChart = chart->mapToPosition(QPointF(value / 2, category), series);
    const QPoint inView = comparison->chartView()->mapFromScene(chart->mapToScene(inChart));
    QTest::mouseClick(comparison->chartView()->viewport(), Qt::LeftButton, {}, inView);
  };
  auto currentCode = [&] {
    const QModelIndex current = comparison->table()->currentIndex();
    return current.isValid() ? std::string(model.row(current.row()).shown().code) : std::string();
  };
  // Sorted by the difference, the rows stand elsewhere than in the chart.
  comparison->table()->sortByColumn(catalog::kColumnDifference, Qt::AscendingOrder);
  clickBar(0);
  EXPECT_EQ(currentCode(), "ZE01.02");
  clickBar(1);
  EXPECT_EQ(currentCode(), "ZE01.01");
  EXPECT_TRUE(comparison->table()->selectionModel()->isRowSelected(comparison->table()->currentIndex().row()));
  // The filter leaves only the Pumpe row. A click on ZE01.01's bar clears the filter so that its
  // row can be shown and selected.
  comparison->textFilter()->setText(QStringLiteral("Pumpe"));
  ASSERT_EQ(model.rowCount(), 1);
  clickBar(1);
  EXPECT_EQ(comparison->textFilter()->text(), QString());
  EXPECT_EQ(currentCode(), "ZE01.01");

  // With counts the bars are the sums' differences.
  folder.write("mengen.csv", "ZE;Anzahl\nZE01.01;10\nZE01.03;1\n");
  comparison->loadVolumes(QString::fromStdString(folder.file("mengen.csv")));
  bars.clear();
  for (const std::size_t row : comparison->chartRows()) bars.push_back(codeOf(row));
  EXPECT_EQ(bars, (std::vector<std::string>{"ZE01.01", "ZE01.03"}));
  EXPECT_TRUE(chart->title().contains(QStringLiteral("der Summen")));
}

// The window's workbook is the controller's: title with the volumes file,
// years in the headers, a count typed in the window re-summed in it, and
// the overview sheet.
TEST_F(ComparisonWindowTest, TheSavedWorkbookHasTheTitleYearsTypedCountsAndOverview) {
  folder.write("mengen.csv", "ZE;Anzahl\nZE01.01;3\n");
  comparison->loadVolumes(QString::fromStdString(folder.file("mengen.csv")));
  const int count = app::ComparisonModel::kColumnCount;
  // Row 1 is the new ZE01.04; a count of 2 gives it a new sum of 2 × 20,00 = 40,00.
  ASSERT_TRUE(comparison->model()->setData(comparison->model()->index(1, count), QStringLiteral("2")));  // ZE01.04, new
  const std::string target = folder.file("vergleich.xlsx");
  const app::dialogs::TestAnswers chosen({.saveFile = [&](const QString&) { return QString::fromStdString(target); }});
  QTest::mouseClick(comparison->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
  const std::vector<annex::Sheet> sheets = annex::readXlsxSheets(folder.read("vergleich.xlsx"), "vergleich.xlsx");
  ASSERT_EQ(sheets.size(), 2u);
  const annex::Grid& cells = sheets[0].cells;
  // Sheet rows: a title, a header, the five comparison rows at rows 2 to 6, and Summe at row 7.
  ASSERT_GE(cells.size(), 8u);
  EXPECT_NE(cells[0][0].find("Jahresvergleich 2030 "), std::string::npos) << cells[0][0];
  EXPECT_NE(cells[0][0].find("Art: Alle"), std::string::npos) << cells[0][0];
  EXPECT_NE(cells[0][0].find("Mengen: " + folder.file("mengen.csv")), std::string::npos) << cells[0][0];
  const std::vector<std::string> header(cells[1].begin(), cells[1].end());
  for (const char* name : {"Marke", "ZE 2030", "ZE 2031", "Betrag 2030", "Betrag 2031", "Gruppe", "Anzahl",
                           "Summe 2030", "Summe 2031", "Differenz Summe"})
    EXPECT_NE(std::find(header.begin(), header.end(), name), header.end()) << name;
  // The budget's columns at the end: count and sums (whole numbers read
  // back without decimals).
  auto tail = [&](std::size_t row) {
    // The sheet starts each row with the mark, so the count column sits one cell later than in the
    // model. resize(4) pads rows whose empty cells at the end were not stored.
    std::vector<std::string> last(cells[row].begin() + static_cast<std::ptrdiff_t>(count + 1), cells[row].end());
    last.resize(4);
    return last;
  };
  // ZE01.01: 3 × 100 = 300 old and 3 × 90 = 270 new, a difference of -30.
  EXPECT_EQ(tail(2), (std::vector<std::string>{"3", "300", "270", "-30"}));
  // ZE01.04: only the new sum, 2 × 20 = 40.
  EXPECT_EQ(tail(3), (std::vector<std::string>{"2", "", "40", ""}));
  EXPECT_FALSE(cells[2][0].empty()) << "the mark";
  EXPECT_EQ(cells[7][0], "Summe");
}

}  // namespace
