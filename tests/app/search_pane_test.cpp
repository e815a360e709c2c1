// The search window as a coder keeps it open: the pane for the selected
// row, word rows, rows after the main window reloads, its remembered layout
// and cells safe for a spreadsheet.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QScreen>
#include <QTest>

#include "annex/xlsx_table.h"
#include "annex/zip_archive.h"
#include "app/search/search_results_model.h"
#include "app/workbook_file.h"
#include "app/search/search_window.h"
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;
using testing_support::TemporaryFolder;
using testing_support::WindowTest;

// Builds the four tables every search test loads: catalog lines
// (year;kind;group;ZE;text;amount;OPS codes;footnote number), footnotes by year, kind and number,
// OPS texts by year and code, and assignment lines (code;year;kind;group;ZE). The line with an
// empty ZE field is group ZE01's own line, and test FederalRowShowsAmountCodeTextFootnotesAndCodes
// shows its footnote 1 as the group's footnote. ZE40.01 has no amount, and its assignment 5-38a.7*
// is a wildcard that only the OPS text 5-38a.70 fills in.
CatalogFiles billingCatalog() {
  return {
      {"2031;BE;ZE01;;H\xE4modialyse;;8-854.0;1;", "2031;BE;ZE01;ZE01.01;Dialyse kurz;968,59;8-854.2;2;",
       "2031;BE;ZE01;ZE01.02;Dialyse lang;1.234,00;8-854.3;;", "2031;KH;ZE40;;Stents;;;;",
       "2031;KH;ZE40;ZE40.01;Stent klein;;5-38a.7*;3;"},
      {"2031;BE;1;Nur ab dem vollendeten 15. Lebensjahr.", "2031;BE;2;Nicht neben DRG L60.",
       "2031;KH;3;Nur abrechenbar, wenn vereinbart."},
      {"2031;8-854.0;Dialyse allgemein", "2031;8-854.2;H\xE4modialyse: Intermittierend",
       "2031;8-854.3;H\xE4modialyse: Kontinuierlich", "2031;5-38a.70;Stent in Arterie"},
      {"8-854.0;2031;BE;ZE01;ZE01.01", "8-854.2;2031;BE;ZE01;ZE01.01", "8-854.0;2031;BE;ZE01;ZE01.02",
       "8-854.3;2031;BE;ZE01;ZE01.02", "5-38a.7*;2031;KH;ZE40;ZE40.01"},
  };
}

// Each test starts with the billing catalog open, the main window shown and the search window
// opened by Ctrl+F, looked up by its object name.
class SearchPane : public WindowTest {
 protected:
  void SetUp() override {
    openWith(billingCatalog());
    showWindow();
    // Ctrl+F goes to the main window, and findChild on that window finds the search window, so the
    // search window is one of its Qt children.
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    search = form->findChild<app::SearchWindow*>(QStringLiteral("Suche"));
    // A fatal failure in SetUp skips the test body, so no test goes on with a null search pointer.
    ASSERT_NE(search, nullptr);
  }
  // Closes the search window and the main window, and opens both anew on
  // the same folder, as the next session would.
  void reopenInNextSession() {
    // The search window is closed before the main window is destroyed, so it gets its close event
    // while the main window still exists.
    search->close();
    // Destroying the main window also destroys its child search window, so search points to
    // nothing until it is looked up again below.
    form.reset();
    open();
    showWindow();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    // Not asserted here; each caller asserts that search isn't null before using it.
    search = form->findChild<app::SearchWindow*>(QStringLiteral("Suche"));
  }
  // Setting the input runs the search without Return, and making a row current fills the details
  // pane, which is read back as plain text.
  QString paneFor(const QString& input, int row = 0) {
    search->input()->setText(input);
    search->table()->setCurrentIndex(search->model()->index(row, 0));
    return search->details()->toPlainText();
  }
  app::SearchWindow* search = nullptr;
};

TEST_F(SearchPane, FederalRowShowsAmountCodeTextFootnotesAndCodes) {
  // Digits without punctuation still find 8-854.2. The group's OPS code comes from the group line,
  // the ZE's from its own line, and "keine Entsprechung" follows because this catalog has no year
  // but 2031.
  EXPECT_EQ(paneFor(QStringLiteral("88542")),
            QString::fromUtf8("ZE01.01 \u2013 Dialyse kurz\n"
                              "Gruppe ZE01 \u2013 H\u00E4modialyse\n"
                              "2031, bundeseinheitlich\n"
                              "Betrag: 968,59\n"
                              "OPS-Kode 8-854.2: H\u00E4modialyse: Intermittierend\n"
                              "\n"
                              "Fu\u00DFnoten der Gruppe:\n"
                              "  Nur ab dem vollendeten 15. Lebensjahr.\n"
                              "\n"
                              "Fu\u00DFnoten der ZE:\n"
                              "  Nicht neben DRG L60.\n"
                              "\n"
                              "OPS-Kodes der Gruppe:\n"
                              "  8-854.0 - Dialyse allgemein\n"
                              "\n"
                              "OPS-Kodes der ZE:\n"
                              "  8-854.2 - H\u00E4modialyse: Intermittierend\n"
                              "\n"
                              "In anderen Jahren:\n"
                              "  keine Entsprechung"));
  // The pane can't be edited but can be selected from the keyboard, so its text can still be
  // copied.
  EXPECT_TRUE(search->details()->isReadOnly());
  EXPECT_TRUE(search->details()->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
}

TEST_F(SearchPane, HospitalRowNamesTheHospitalsAmountAndTheWildcardLine) {
  // An empty amount in a KH line shows as "krankenhausindividuell", and a code found through a
  // wildcard names that assignment in parentheses.
  const QString pane = paneFor(QStringLiteral("5-38a.70"));
  EXPECT_TRUE(pane.startsWith(QString::fromUtf8("ZE40.01 \u2013 Stent klein\nGruppe ZE40 \u2013 Stents\n"
                                                "2031, krankenhausindividuell\nBetrag: krankenhausindividuell\n"
                                                "OPS-Kode 5-38a.70 (Zuordnung 5-38a.7*): Stent in Arterie\n")))
      << pane.toStdString();
  // Footnote 3 is a KH footnote, and the pane finds it under the ZE's kind.
  EXPECT_TRUE(pane.contains(QStringLiteral("Fu\u00DFnoten der ZE:\n  Nur abrechenbar, wenn vereinbart.")));
  const QModelIndex amount = search->model()->index(0, app::SearchResultsModel::kAmount);
  EXPECT_EQ(amount.data().toString(), "krankenhausindividuell");
}

TEST_F(SearchPane, OtherYearsShowTheZesAmountWhereTheComparisonPairsIt) {
  // The footnote and OPS text lists are empty. 2030 and 2029 repeat the 2031 ZEs' text and codes
  // and are listed, while 2032's ZE01.02, with another text and code, is not.
  writeFiles({{"2029;KH;ZE2029-3;ZE2029-3;Stent klein;;5-38a.70/5-38a.71;;",
               "2030;BE;ZE01;ZE01.01;Dialyse kurz;900,00;8-854.2;;",
               "2030;KH;ZE2030-1;ZE2030-1;Stent klein;;5-38a.70/5-38a.71;;",
               "2031;BE;ZE01;ZE01.01;Dialyse kurz;968,59;8-854.2;;",
               "2031;KH;ZE2031-9;ZE2031-9;Stent, klein;12,00;5-38a.70/5-38a.71/5-38a.72;;",
               "2032;BE;ZE01;ZE01.02;Ganz anders;1,00;1-111.1;;"},
              {},
              {},
              {"8-854.2;2031;BE;ZE01;ZE01.01", "5-38a.70;2031;KH;ZE2031-9;ZE2031-9"}});
  // Init reloads from the rewritten files; until then the window still holds the billing catalog
  // loaded at SetUp.
  form->runUserEvent([this] { form->Init(form.get()); });
  EXPECT_TRUE(paneFor(QStringLiteral("8-854.2")).endsWith(
      QString::fromUtf8("In anderen Jahren:\n  2030 ZE01.01: 900,00")))
      << search->details()->toPlainText().toStdString();
  EXPECT_TRUE(paneFor(QStringLiteral("5-38a.70")).endsWith(
      QString::fromUtf8("In anderen Jahren:\n  2029 ZE2029-3: krankenhausindividuell\n"
                        "  2030 ZE2030-1: krankenhausindividuell")))
      << search->details()->toPlainText().toStdString();
}

TEST_F(SearchPane, WordRowsSayWhereTheWordsWereFoundAndWhichCodesMatch) {
  // A lower-case word matches "Intermittierend" in an OPS text; a word row leaves the Entered
  // column empty and names its find in the found-in column.
  search->input()->setText(QStringLiteral("intermittierend"));
  ASSERT_EQ(search->model()->rowCount(), 1);
  const auto found = search->model()->index(0, app::SearchResultsModel::kFoundIn).data().toString();
  EXPECT_EQ(found, "OPS-Text 8-854.2");
  EXPECT_EQ(search->model()->index(0, app::SearchResultsModel::kEntered).data().toString(), "");
  search->table()->setCurrentIndex(search->model()->index(0, 0));
  EXPECT_TRUE(search->details()->toPlainText().contains(
      QString::fromUtf8("Gefunden in: OPS-Text 8-854.2\n\nPassende OPS-Kodes:\n  8-854.2 - H\u00E4modialyse: Intermittierend\n")))
      << search->details()->toPlainText().toStdString();

  // The group's description and both ZEs' codes: one row per ZE, no group row.
  search->input()->setText(QStringLiteral("haemodialyse"));
  std::vector<std::string> rows;
  for (int r = 0; r < search->model()->rowCount(); ++r)
    rows.push_back(search->model()->row(r).ze + " " + search->model()->row(r).foundIn);
  EXPECT_EQ(rows, (std::vector<std::string>{"ZE01.01 OPS-Text 8-854.2", "ZE01.02 OPS-Text 8-854.3"}));
}

TEST_F(SearchPane, RowsFollowAReloadThatRemovedTheZeAndAFailedOne) {
  search->input()->setText(QStringLiteral("8-854.2"));
  ASSERT_EQ(search->model()->row(0).ze, "ZE01.01");
  // Index 1 is the ZE01.01 line, so after the reload no ZE carries 8-854.2.
  CatalogFiles changed = billingCatalog();
  changed.catalog.erase(changed.catalog.begin() + 1);
  changed.assignments = {"8-854.0;2031;BE;ZE01;ZE01.02", "8-854.3;2031;BE;ZE01;ZE01.02"};
  writeFiles(changed);
  // While chosen lives, the folder dialog answers with the same folder, so Ctrl+O reloads it. It
  // lives to the end of the test and also serves the second Ctrl+O below.
  const auto chosen = testing_support::choosingFolder(QString::fromStdString(folder.path().string()));
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(search->model()->rowCount(), 1);
  // The row for the entered code stays, marked not found, rather than disappearing.
  EXPECT_FALSE(search->model()->row(0).found) << "8-854.2 triggers nothing any more";
  EXPECT_EQ(search->model()->row(0).description, "kein Zusatzentgelt");

  // A folder that does not load: no rows of any catalog, and the reason.
  folder.remove(catalog::kOpsTextFile);
  // With the OPS text file removed the load is incomplete, and the table must drop every row
  // instead of keeping rows of the previous catalog.
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(search->model()->rowCount(), 0);
  EXPECT_TRUE(search->status()->text().startsWith(QString::fromUtf8("Der Katalog wurde nicht vollst\u00E4ndig geladen")))
      << search->status()->text().toStdString();
  // runs counts handler calls per name; cleared here so the count below covers only the Return
  // key.
  form->runs.clear();
  QTest::keyClick(search->input(), Qt::Key_Return);
  EXPECT_EQ(form->runs["Werte_holen"], 0);
}

// A closed search window keeps nothing of the tables a reload replaced and
// searches the new ones when it is shown again.
TEST_F(SearchPane, ClosedWindowSearchesTheReloadedCatalogWhenShownAgain) {
  search->input()->setText(QStringLiteral("8-854.2"));
  ASSERT_EQ(search->model()->row(0).ze, "ZE01.01");
  search->close();
  CatalogFiles changed = billingCatalog();
  changed.assignments = {"8-854.2;2031;BE;ZE01;ZE01.02"};
  writeFiles(changed);
  {
    const auto chosen = testing_support::choosingFolder(QString::fromStdString(folder.path().string()));
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  }
  // While closed, the model has let go of the replaced tables' rows and has not searched the new
  // ones yet.
  EXPECT_EQ(search->model()->rowCount(), 0) << "rows of the replaced tables";

  // Shown again, the window searches its kept input "8-854.2" in the reloaded tables, where it now
  // belongs to ZE01.02.
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(search->isVisible());
  ASSERT_EQ(search->model()->rowCount(), 1);
  EXPECT_EQ(search->model()->row(0).ze, "ZE01.02");
}

TEST_F(SearchPane, RemembersItsSizeAndColumnWidthsAndUsesTheWindowsFont) {
  EXPECT_EQ(search->font(), form->font());
  search->resize(700, 450);
  // The ZE column is sized to a width no layout would choose by itself, so reading it back proves
  // it was remembered.
  search->table()->horizontalHeader()->resizeSection(app::SearchResultsModel::kZe, 123);
  reopenInNextSession();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->size(), QSize(700, 450));
  EXPECT_EQ(search->table()->horizontalHeader()->sectionSize(app::SearchResultsModel::kZe), 123);
}

// A pasted text of many words that are not codes gives a long note of what
// was ignored; the window keeps its width, and a size stored too large for
// the screen (an earlier version let that note widen the window to 100,000
// pixels, which then made every paint slow) is fitted to it.
TEST_F(SearchPane, LongNoteKeepsTheWidthAndAStoredOversizeIsFitted) {
  search->resize(700, 500);
  // One code followed by 1000 words with dates, all ignored as codes, making the status note very
  // long.
  QString pasted = QStringLiteral("8-854.2");
  for (int i = 0; i < 1000; ++i) pasted += QStringLiteral(" Kontrolle%1 (03.01.2031)").arg(i);
  search->input()->setText(pasted);
  // Lets pending layout run before the width is measured.
  QApplication::processEvents();
  EXPECT_EQ(search->width(), 700);
  EXPECT_LE(search->minimumSizeHint().width(), 700);
  // The shown note is cut and ends with an ellipsis, while the tooltip keeps the whole note down
  // to the last word, Kontrolle999.
  EXPECT_TRUE(search->status()->text().endsWith(QStringLiteral("\u2026"))) << search->status()->text().toStdString();
  EXPECT_TRUE(search->status()->toolTip().contains(QStringLiteral("Kontrolle999"))) << search->status()->toolTip().right(200).toStdString();

  // The screen's usable size is taken before the oversize is stored, to bound the reopened window.
  const QSize screen = search->screen()->availableGeometry().size();
  search->resize(100000, 500);
  reopenInNextSession();
  ASSERT_NE(search, nullptr);
  EXPECT_LE(search->width(), screen.width());
  EXPECT_LE(search->height(), screen.height());
}

TEST_F(SearchPane, SavesEveryRowAsAWorkbookThatReadsBackTheSame) {
  QString proposed;
  const QString expectedProposal = QDir(app::workbookFolder()).filePath(QStringLiteral("Suche.xlsx"));
  {
    // While chosen lives, the save dialog is answered by this lambda, which records the name it
    // was offered and returns a path in the test folder.
    const app::dialogs::TestAnswers chosen({.saveFile = [&](const QString& name) {
      proposed = name;
      return QString::fromStdString(folder.file("suche.xlsx"));
    }});
    search->input()->setText(QStringLiteral("8-854.2 8-854.3 5-38a.70"));
    // The button is found by its object name; the click saves all rows of the three-code search.
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("AlsExcelSpeichern")), Qt::LeftButton);
  }
  EXPECT_EQ(proposed, expectedProposal);
  EXPECT_TRUE(messages.empty());
  // Reads each sheet of the saved workbook back as a grid of strings.
  const auto sheets = annex::readXlsxSheets(folder.read("suche.xlsx"), "suche.xlsx");
  ASSERT_EQ(sheets.size(), 2u) << "the rows, then the case the codes make";
  // The table's columns as shown (a code search hides where a word was
  // found, and no row has combination codes), then the group, which only
  // the pane shows. Amounts and years are stored as numbers, which the
  // reader gives in German notation without the format's thousands point.
  EXPECT_EQ(sheets[0].cells, (annex::Grid{
                                 {"Eingabe", "Zuordnung", "Jahr", "Art", "ZE", "Betrag", "Bezeichnung", "Gruppe"},
                                 {"8-854.2", "8-854.2", "2031", "BE", "ZE01.01", "968,59", "Dialyse kurz", "ZE01"},
                                 {"8-854.3", "8-854.3", "2031", "BE", "ZE01.02", "1234", "Dialyse lang", "ZE01"},
                                 {"5-38a.70", "5-38a.7*", "2031", "KH", "ZE40.01", "krankenhausindividuell",
                                  "Stent klein", "ZE40"},
                             }));
  // A number cell has no type attribute; a text cell says t="s".
  const std::optional<std::string> xml = annex::ZipArchive(folder.read("suche.xlsx"), "suche.xlsx").part("xl/worksheets/sheet1.xml");
  ASSERT_TRUE(xml.has_value());
  for (const char* cell : {"C2", "F2", "C4"})
    EXPECT_NE(xml->find("<c r=\"" + std::string(cell) + "\" s="), std::string::npos) << cell << " is a number";
  for (const char* cell : {"A2", "F4", "G2"})
    EXPECT_NE(xml->find("<c r=\"" + std::string(cell) + "\" t=\"s\""), std::string::npos) << cell << " is text";
}

// What Strg+C and the workbook give is the table as the user sees it: the
// columns shown, in their order, under their titles; the workbook adds the
// group after them.
TEST_F(SearchPane, ClipboardAndWorkbookHoldTheColumnsShownInTheirOrder) {
  struct Case {
    const char* name;
    QString input;
    bool moveAmountFirst;
    std::vector<std::string> titles;
  };
  const auto utf8 = [](const QStringList& texts) {
    std::vector<std::string> all;
    for (const QString& text : texts) all.push_back(text.toStdString());
    return all;
  };
  const std::vector<Case> cases = {
      {"codes", QStringLiteral("8-854.2 5-38a.70"), false,
       {"Eingabe", "Zuordnung", "Jahr", "Art", "ZE", "Betrag", "Bezeichnung"}},
      {"words", QStringLiteral("Dialyse"), false, {"Jahr", "Art", "ZE", "Betrag", "Fundstelle", "Bezeichnung"}},
      {"moved", QStringLiteral("8-854.2"), true, {"Betrag", "Eingabe", "Zuordnung", "Jahr", "Art", "ZE", "Bezeichnung"}},
  };
  QHeaderView* header = search->table()->horizontalHeader();
  // The header's first state is saved so each case starts from the same column order, undoing the
  // Betrag column moved by an earlier case.
  const QByteArray firstState = header->saveState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    header->restoreState(firstState);
    header->setSectionsMovable(true);
    search->input()->setText(c.input);
    // moveSection works on visual positions, so the Betrag column's logical index is first turned
    // into its visual one before it is moved to position 0.
    if (c.moveAmountFirst) header->moveSection(header->visualIndex(app::SearchResultsModel::kAmount), 0);
    ASSERT_GT(search->model()->rowCount(), 0);
    search->table()->selectAll();
    QTest::keyClick(search->table(), Qt::Key_C, Qt::ControlModifier);
    // A case's summary, when the codes make one, comes first, a blank line
    // before the rows.
    const QString copied = QApplication::clipboard()->text();
    // Keeps the text after the last blank line. Without a summary lastIndexOf gives -1 and mid(0)
    // keeps everything; for "S\n\nT\nR" it gives 1, mid(2) is "\nT\nR", and skipping empty parts
    // leaves T and R.
    const QStringList lines = copied.mid(copied.lastIndexOf(QStringLiteral("\n\n")) + 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One header line plus one line for each row of the model.
    ASSERT_EQ(lines.size(), search->model()->rowCount() + 1);
    EXPECT_EQ(utf8(lines[0].split(QLatin1Char('\t'))), c.titles);
    // Every title as the header shows it, every cell as the table shows it.
    QStringList shownTitles;
    std::vector<int> shown;
    // The reference order: visual positions mapped to logical columns, skipping hidden ones. A
    // word search hides Eingabe and Zuordnung and shows Fundstelle instead.
    for (int visual = 0; visual < header->count(); ++visual) {
      const int column = header->logicalIndex(visual);
      if (header->isSectionHidden(column)) continue;
      shown.push_back(column);
      shownTitles << search->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    EXPECT_EQ(utf8(shownTitles), c.titles);
    for (int row = 0; row < search->model()->rowCount(); ++row) {
      QStringList cells;
      for (const int column : shown) cells << search->model()->index(row, column).data().toString();
      EXPECT_EQ(lines[row + 1].split(QLatin1Char('\t')), cells) << row;
    }

    {
      const app::dialogs::TestAnswers chosen(
          {.saveFile = [&](const QString&) { return QString::fromStdString(folder.file("tabelle.xlsx")); }});
      // The workbook gets the same titles as the clipboard, with Gruppe added after them.
      search->saveWorkbook();
    }
    const auto sheets = annex::readXlsxSheets(folder.read("tabelle.xlsx"), "tabelle.xlsx");
    ASSERT_FALSE(sheets.empty());
    std::vector<std::string> expected = c.titles;
    expected.push_back("Gruppe");
    EXPECT_EQ(sheets[0].cells.at(0), expected);
  }
  EXPECT_TRUE(messages.empty());
}

// The amount column is as wide as the widest amount the rows show, so that
// the description has the rest.
TEST_F(SearchPane, AmountColumnFitsItsWidestAmount) {
  // Widths are measured with the table's own font, the one it sizes its columns with.
  const QFontMetrics metrics = search->table()->fontMetrics();
  const auto amountWidth = [this] { return search->table()->horizontalHeader()->sectionSize(app::SearchResultsModel::kAmount); };
  search->input()->setText(QStringLiteral("8-854.2 8-854.3"));
  // Only BE amounts are shown here, so the column fits "1.234,00" but stays narrower than the KH
  // amount text.
  EXPECT_GE(amountWidth(), metrics.horizontalAdvance(QStringLiteral("1.234,00")));
  EXPECT_LT(amountWidth(), metrics.horizontalAdvance(QStringLiteral("krankenhausindividuell")));
  search->input()->setText(QStringLiteral("5-38a.70"));
  EXPECT_GE(amountWidth(), metrics.horizontalAdvance(QStringLiteral("krankenhausindividuell")));
}

// The save dialog starts in the folder last saved to, while it exists, else
// in the documents folder.
TEST_F(SearchPane, SaveDialogStartsInTheFolderLastSavedTo) {
  // Removes the remembered save folder so that the first proposal is the documents folder; it is
  // removed again at the end so later tests start the same way.
  QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Speichern"));
  search->input()->setText(QStringLiteral("8-854.2"));
  // Held by pointer so the folder can be deleted in the middle of the test.
  auto other = std::make_unique<TemporaryFolder>();
  const QString otherPath = QString::fromStdString(other->path().string());
  std::vector<QString> proposals;
  const app::dialogs::TestAnswers chosen({.saveFile = [&](const QString& name) {
    proposals.push_back(name);
    return QDir(otherPath).filePath(QStringLiteral("a.xlsx"));
  }});
  // The first save is offered the documents folder, the second the folder just saved to, and the
  // third, after that folder is gone, the documents folder again.
  search->saveWorkbook();
  search->saveWorkbook();
  other.reset();
  search->saveWorkbook();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  ASSERT_FALSE(documents.isEmpty());
  EXPECT_EQ(proposals, (std::vector<QString>{QDir(documents).filePath(QStringLiteral("Suche.xlsx")),
                                             QDir(otherPath).filePath(QStringLiteral("Suche.xlsx")),
                                             QDir(documents).filePath(QStringLiteral("Suche.xlsx"))}));
  QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Speichern"));
}

// Tabs and line breaks become spaces, and a leading =, +, @ or - gets an apostrophe unless the
// whole cell is a number such as -5,00 or +11,50. A lone "+" and "-5+A1" are quoted; a code
// starting with a digit and an empty cell stay as they are.
TEST(SpreadsheetCell, TabsAndLineBreaksBecomeSpacesAndFormulasText) {
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("a\tb\nc\r"), QStringLiteral("a b c ")}, {QStringLiteral("=SUMME(A1)"), QStringLiteral("'=SUMME(A1)")},
      {QStringLiteral("+1+A1"), QStringLiteral("'+1+A1")},     {QStringLiteral("@x"), QStringLiteral("'@x")},
      {QStringLiteral("-x"), QStringLiteral("'-x")},           {QStringLiteral("-5,00"), QStringLiteral("-5,00")},
      {QStringLiteral("+11,50"), QStringLiteral("+11,50")},    {QStringLiteral("-5+A1"), QStringLiteral("'-5+A1")},
      {QStringLiteral("+"), QStringLiteral("'+")},
      {QStringLiteral("8-854.2"), QStringLiteral("8-854.2")},  {QString(), QString()}};
  for (const auto& [cell, safe] : cases) EXPECT_EQ(app::spreadsheetCell(cell), safe) << cell.toStdString();
}

}  // namespace
