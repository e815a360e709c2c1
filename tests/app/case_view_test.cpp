// The search window on a catalog with combination codes, driven as a coder
// would, by its controls' names: the case summary "Fall" above the rows,
// the column "Kombination", the pane, and what copying and saving take.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "annex/xlsx_table.h"
#include "app/search/search_results_model.h"
#include "app/workbook_file.h"
#include "catalog/files/file_names.h"
#include "combination_catalog.h"
#include "fixture.h"

namespace {

using testing_support::WindowTest;
namespace combination = testing_support::combination_catalog;

// The Hinweis text expected for every ZE133 line; the ZE2031-87 line carries footnote 6 with the
// same wording.
const QString kFootnote2 =
    QString::fromUtf8("Fu\u00DFnote 2: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.");

class CaseInTheSearchWindow : public WindowTest {
 protected:
  // Writes the five files of the combination catalog, opens 2031, shows the window and opens the
  // search with Ctrl+F. Every control is then found by its object name. Each ASSERT ends the test
  // at once if a name is missing, so no test body runs on a null pointer.
  void SetUp() override {
    folder.write(catalog::kCatalogFile, combination::kCatalog);
    folder.write("Fu\xC3\x9Fnoten.txt", combination::kFootnotes);
    folder.write(catalog::kOpsTextFile, combination::kOpsTexts);
    folder.write(catalog::kAssignmentFile, combination::kAssignments);
    folder.write(catalog::kCombinationFile, combination::kCombinations);
    open("2031");
    showWindow();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    search = form->findChild<QWidget*>(QStringLiteral("Suche"));
    ASSERT_NE(search, nullptr);
    input = search->findChild<QPlainTextEdit*>(QStringLiteral("SearchInput"));
    allYears = search->findChild<QCheckBox*>(QStringLiteral("AllYears"));
    results = search->findChild<QTableView*>(QStringLiteral("SearchResults"));
    pane = search->findChild<QPlainTextEdit*>(QStringLiteral("SearchDetails"));
    fall = search->findChild<QWidget*>(QStringLiteral("Fall"));
    ASSERT_TRUE(input && allYears && results && pane && fall);
    lines = fall->findChild<QTableView*>(QStringLiteral("FallZeilen"));
    total = fall->findChild<QLabel*>(QStringLiteral("FallSumme"));
    ASSERT_TRUE(lines && total);
  }

  // Typed key by key; a case list of several lines pasted, as a coder
  // brings it from the hospital system.
  void type(const QString& text) {
    // Cleared first, so every call replaces the input instead of appending to it.
    input->clear();
    // Text with a line break goes through the clipboard and Ctrl+V; anything else is typed key by
    // key.
    if (text.contains(QLatin1Char('\n'))) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(input, text);
    }
    QApplication::processEvents();  // the layout follows what is shown
  }

  // The summary's lines as shown, cells tab-separated.
  QStringList shownLines() const {
    // Reads the summary's model, not the painted cells. An empty cell leaves two tabs side by
    // side, and an empty last column ends the line in a tab.
    QStringList shown;
    const QAbstractItemModel* model = lines->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
      shown << cells.join(QLatin1Char('\t'));
    }
    return shown;
  }

  QWidget* search = nullptr;
  QPlainTextEdit* input = nullptr;
  QCheckBox* allYears = nullptr;
  QTableView* results = nullptr;
  QPlainTextEdit* pane = nullptr;
  QWidget* fall = nullptr;
  QTableView* lines = nullptr;
  QLabel* total = nullptr;
};

// Each case is typed over the one before. The summary and its lines must be visible and show
// exactly the expected cells and total.
TEST_F(CaseInTheSearchWindow, TheSummaryAnswersForTheCaseOfOneYear) {
  struct Case {
    const char* name;
    QString input;
    QStringList lines;
    QString total;
  };
  // In the first case the numbering and the date add no line. 8-836.80 pairs with 8-83b.80 for
  // ZE133.01 and with 8-83b.82 for ZE133.02, so the total is 1.736,12 + 3.472,24 = 5.208,36. In
  // the second case ZE2031-87 has no amount: its sum is empty and it is named after the 2.000,00
  // total instead of being added in.
  const std::vector<Case> cases = {
      {"a pasted case list, two ZEDs decided by their combination codes",
       QStringLiteral("1. 8-836.80 03.01.2031\n2. 8-83b.80\n3. 8-83b.82"),
       {QStringLiteral("abrechenbar\tZE133.01\tThrombektomie, 1 System\t1\t1.736,12\t1.736,12\t8-836.80 + 8-83b.80\t") +
            kFootnote2,
        QStringLiteral("abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.80 + 8-83b.82\t") +
            kFootnote2},
       QString::fromUtf8("Summe bundeseinheitlich: 5.208,36 \u20AC")},
      {"a hospital-specific ZE outside the total, a code without a ZE",
       QStringLiteral("8-83b.b2 8-837.00 8-854.3 9-999.99"),
       {QStringLiteral("abrechenbar\tZE01.02\tDialyse lang\t1\t2.000,00\t2.000,00\t8-854.3\t"),
        QString::fromUtf8("abrechenbar\tZE2031-87\tBallons\t1\tkrankenhausindividuell\t\t8-837.00 + 8-83b.b2\tFu\u00DFnote 6: "
                          "Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes."),
        QStringLiteral("kein ZE\t\t\t1\t\t\t9-999.99\t")},
       QString::fromUtf8("Summe bundeseinheitlich: 2.000,00 \u20AC; krankenhausindividuell, nicht in der Summe: ZE2031-87")},
      {"a combination code alone bills nothing",
       QStringLiteral("8-83b.80"),
       {QStringLiteral("nicht abrechenbar\tZE133.01\tThrombektomie, 1 System\t1\t1.736,12\t\t8-83b.80\t8-83b.80 ohne "
                       "8-836.60 oder 8-836.80")},
       QString::fromUtf8("Summe bundeseinheitlich: 0,00 \u20AC")},
  };
  for (const Case& c : cases) {
    type(c.input);
    EXPECT_TRUE(fall->isVisible()) << c.name;
    EXPECT_TRUE(lines->isVisible()) << c.name;
    EXPECT_EQ(shownLines(), c.lines) << c.name;
    EXPECT_EQ(total->text(), c.total) << c.name;
  }
}

// Words or nothing: no summary, and the rows where they are without one.
// All years: only a line saying that a case needs one year.
TEST_F(CaseInTheSearchWindow, HiddenForWordsAndNothingAndANoteForAllYears) {
  // Lets the window lay out first, so rowsAtFirst is the table's place with no summary above it.
  QApplication::processEvents();
  const QRect rowsAtFirst = results->geometry();
  struct Step {
    const char* name;
    QString input;
    bool allYears;
    bool fallShown, linesShown;
    QString total;
  };
  const QString oneYear = QString::fromUtf8("Fall: nur f\u00FCr ein Jahr \u2013 \u201EAlle Jahre\u201C ausschalten");
  // With all years checked, codes still show the summary, but with no lines and with the one-year
  // note as its total. Words hide the summary whether the box is checked or not.
  const std::vector<Step> steps = {
      {"codes", QStringLiteral("8-836.60 8-83b.82"), false, true, true, {}},
      {"words", QStringLiteral("Thrombektomie"), false, false, false, {}},
      {"codes again", QStringLiteral("8-836.60"), false, true, true, {}},
      {"nothing", QString(), false, false, false, {}},
      {"codes, all years", QStringLiteral("8-836.60 8-83b.82"), true, true, false, oneYear},
      {"words, all years", QStringLiteral("Thrombektomie"), true, false, false, {}},
      {"codes, one year again", QStringLiteral("8-836.60 8-83b.82"), false, true, true, {}},
  };
  for (const Step& step : steps) {
    allYears->setChecked(step.allYears);
    type(step.input);
    EXPECT_EQ(fall->isVisible(), step.fallShown) << step.name;
    EXPECT_EQ(lines->isVisible(), step.linesShown) << step.name;
    // An empty total in a step means the label is not checked at that step.
    if (!step.total.isEmpty()) {
      EXPECT_EQ(total->text(), step.total) << step.name;
    }
    // While the summary is hidden the rows must stand where they stood at first, so the hidden
    // summary takes no room.
    if (!step.fallShown) {
      EXPECT_EQ(results->geometry(), rowsAtFirst) << step.name << ": the rows moved";
    }
  }
}

TEST_F(CaseInTheSearchWindow, CopyTakesTheSummaryBeforeTheSelectedRows) {
  // 8-836.60 with 8-83b.82 gives three result rows, and only the third is selected. The clipboard
  // then holds the summary's header, its one line and its Summe line, a blank line, and then the
  // rows' header and the selected row.
  type(QStringLiteral("8-836.60 8-83b.82"));
  ASSERT_EQ(results->model()->rowCount(), 3);
  results->selectRow(2);
  QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
  // The Summe line puts 3.472,24 in the sixth column and leaves the Kodes and Hinweis cells empty.
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Status\tZE\tBezeichnung\tAnzahl\tBetrag\tSumme\tKodes\tHinweis\n"
                           "abrechenbar\tZE133.02\tThrombektomie, 2 Systeme\t1\t3.472,24\t3.472,24\t8-836.60 + 8-83b.82\t") +
                kFootnote2 +
                QStringLiteral("\nSumme\t\t\t\t\t3.472,24\t\t\n"
                               "\n"
                               "Eingabe\tZuordnung\tJahr\tArt\tZE\tBetrag\tKombination\tBezeichnung\n"
                               "8-83b.82\t8-83b.82\t2031\tBE\tZE133.02\t3.472,24\tnur mit 8-836.60 oder 8-836.80\t"
                               "Thrombektomie, 2 Systeme\n"));

  // A word search has no case: the rows alone.
  type(QStringLiteral("Systeme"));
  ASSERT_EQ(results->model()->rowCount(), 1);
  results->selectRow(0);
  QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
  // After a word search the copied text starts with the rows' own header, "Jahr" first, not with
  // the summary's "Status".
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Jahr\t"))) << QApplication::clipboard()->text().toStdString();
}

// For a code of a group with combination codes, the Kombination column shows the codes it needs.
// 8-836.60 needs 8-83b.80 or 8-83b.82, and 8-83b.82 needs 8-836.60 or 8-836.80. Selecting such a
// row adds a "Nur in Kombination mit" list to the pane.
TEST_F(CaseInTheSearchWindow, RowsOfSuchAGroupNameTheCodesTheirCodeNeeds) {
  const int column = app::SearchResultsModel::kCombination;
  EXPECT_EQ(results->model()->headerData(column, Qt::Horizontal).toString(), "Kombination");
  type(QStringLiteral("8-836.60"));
  ASSERT_EQ(results->model()->rowCount(), 2);
  EXPECT_FALSE(results->isColumnHidden(column));
  EXPECT_EQ(results->model()->index(0, column).data().toString(), "nur mit 8-83b.80 oder 8-83b.82");
  results->setCurrentIndex(results->model()->index(0, 0));
  EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("\n\nNur in Kombination mit:\n"
                                                          "  8-83b.80 - Ein Thrombektomie-System (ZE133.01)\n"
                                                          "  8-83b.82 - Zwei Thrombektomie-Systeme (ZE133.02)\n")))
      << pane->toPlainText().toStdString();

  type(QStringLiteral("8-83b.82"));
  EXPECT_EQ(results->model()->index(0, column).data().toString(), "nur mit 8-836.60 oder 8-836.80");

  // 8-854.2 belongs to no such group, so the column is hidden and the pane has no such list.
  type(QStringLiteral("8-854.2"));
  ASSERT_GT(results->model()->rowCount(), 0);
  EXPECT_TRUE(results->isColumnHidden(column)) << "no row of a group with combination codes";
  results->setCurrentIndex(results->model()->index(0, 0));
  EXPECT_FALSE(pane->toPlainText().contains(QStringLiteral("Nur in Kombination"))) << pane->toPlainText().toStdString();
}

TEST_F(CaseInTheSearchWindow, SavesTheCaseAsASecondSheet) {
  // The six codes give ZE01.02, ZE133.01, ZE133.02 and ZE2031-87 as the summary's lines.
  type(QStringLiteral("8-836.80 8-83b.80 8-83b.82 8-83b.b2 8-837.00 8-854.3"));
  {
    // The braces end this answer's scope right after the save click.
    const app::dialogs::TestAnswers chosen(
        {.saveFile = [this](const QString&) { return QString::fromStdString(folder.file("fall.xlsx")); }});
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  }
  EXPECT_TRUE(messages.empty());
  const auto sheets = annex::readXlsxSheets(folder.read("fall.xlsx"), "fall.xlsx");
  ASSERT_EQ(sheets.size(), 2u);
  // The first sheet holds one header row plus one row per result row.
  EXPECT_EQ(sheets[0].cells.size(), 1u + static_cast<std::size_t>(results->model()->rowCount()));
  // Count, amount and sum are numbers, which the reader gives in German
  // notation: a whole number without its decimals ("2000"). Empty cells at
  // a row's end are not stored.
  const std::string footnote = "Fu\xDFnote 2: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.";
  // The Summe row adds 2.000,00 + 1.736,12 + 3.472,24 = 7.208,36; the hospital-specific ZE2031-87
  // adds nothing.
  EXPECT_EQ(sheets[1].cells, (annex::Grid{
                           {"Status", "ZE", "Bezeichnung", "Anzahl", "Betrag", "Summe", "Kodes", "Hinweis"},
                           {"abrechenbar", "ZE01.02", "Dialyse lang", "1", "2000", "2000", "8-854.3"},
                           {"abrechenbar", "ZE133.01", "Thrombektomie, 1 System", "1", "1.736,12", "1.736,12",
                            "8-836.80 + 8-83b.80", footnote},
                           {"abrechenbar", "ZE133.02", "Thrombektomie, 2 Systeme", "1", "3.472,24", "3.472,24",
                            "8-836.80 + 8-83b.82", footnote},
                           {"abrechenbar", "ZE2031-87", "Ballons", "1", "krankenhausindividuell", "",
                            "8-837.00 + 8-83b.b2",
                            "Fu\xDFnote 6: Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes."},
                           {"Summe", "", "", "", "", "7.208,36"},
                       }));
}

}  // namespace
