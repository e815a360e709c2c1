// The lookup against the window's own OPS search, and the search window
// driven by keyboard as a coder would.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "app/search/search_results_model.h"
#include "app/search/search_window.h"
#include "app/text_codec.h"
#include "catalog/queries/ops_lookup.h"
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;
using testing_support::WindowTest;

// Wildcard lines, both kinds, codes of several years, a code under two ZEs.
CatalogFiles lookupCatalog() {
  // Four lists, the second and third empty: catalog lines first, assignments
  // code;year;kind;group;ZE last. In 2031, "1-100.0" stands under ZE01.01 and ZE01.02 as BE and
  // under ZE41.01 as KH. In 2030 it stands only under ZE01.01.
  return {
      {"2030;BE;ZE01;;Gruppe 2030;;;;", "2030;BE;ZE01;ZE01.01;Alt;9,00;1-100.0;;",
       "2031;BE;ZE01;;Gruppe;;;;", "2031;BE;ZE01;ZE01.01;Eins;11,00;1-100.0/5-38a.7*;;",
       "2031;BE;ZE01;ZE01.02;Zwei;12,00;1-100.0/6-001.4*;;", "2031;KH;ZE40;;Gruppe KH;;;;",
       "2031;KH;ZE40;ZE40.01;KH Eins;41,00;5-38a.70/6-001.41;;", "2031;KH;ZE41;;Gruppe KH 2;;;;",
       "2031;KH;ZE41;ZE41.01;KH Zwei;42,00;1-100.0/7-777.7;;"},
      {},
      {},
      {"1-100.0;2030;BE;ZE01;ZE01.01", "1-100.0;2031;BE;ZE01;ZE01.01", "5-38a.7*;2031;BE;ZE01;ZE01.01",
       "1-100.0;2031;BE;ZE01;ZE01.02", "6-001.4*;2031;BE;ZE01;ZE01.02", "5-38a.70;2031;KH;ZE40;ZE40.01",
       "6-001.41;2031;KH;ZE40;ZE40.01", "1-100.0;2031;KH;ZE41;ZE41.01", "7-777.7;2031;KH;ZE41;ZE41.01"},
  };
}

using LookupAgainstTheField = WindowTest;

// For each year and code, the field's result must agree with the first row of OpsLookup. A found
// row gives the kind, group and ZE to show. An unfound one means the field must leave the state
// set before it: kind KH and both boxes blank. The codes cover exact, wildcard, upper-case and
// unknown entries.
TEST_F(LookupAgainstTheField, FirstRowIsTheZeTheFieldSelects) {
  auto& window = openWith(lookupCatalog());
  const catalog::OpsLookup lookup(window.catalog());
  for (const std::string year : {"2030", "2031"}) {
    for (const std::string code : {"1-100.0", "5-38a.70", "5-38A.71", "6-001.41", "6-001.49", "7-777.7", "9-999.9"}) {
      window.yearBox()->select(window.yearBox()->find(year));
      window.kindSelector()->setItemIndex(1);  // start elsewhere, so that every effect shows
      window.groupBox()->setText("");
      window.zeBox()->setText("");
      // opsFieldText turns the code into the form the field holds, so the field searches what the
      // lookup searches.
      window.opsField()->setOpsText(catalog::opsFieldText(code));
      const auto rows = lookup.lookup({code}, year);
      // The lookup gives a row for each code even when nothing matches, and found tells the two
      // apart.
      ASSERT_FALSE(rows.empty());
      const std::string shown = std::string(window.kindSelector()->kindCode()) + ";" + window.groupBox()->text() + ";" +
                                window.zeBox()->text();
      if (rows[0].found) {
        EXPECT_EQ(shown, rows[0].kind + ";" + rows[0].group + ";" + rows[0].ze) << code << " in " << year;
      } else {
        EXPECT_EQ(shown, "KH;;") << code << " in " << year << ": the field found something the lookup did not";
      }
    }
  }
}

// Opens the search window with Ctrl+F on the main window and finds it as the child object named
// "Suche", so each test starts with it shown.
class SearchWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    openWith(lookupCatalog());
    showWindow();
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    search = form->findChild<app::SearchWindow*>(QStringLiteral("Suche"));
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
  }
  app::SearchWindow* search = nullptr;
};

TEST_F(SearchWindowTest, TypedCodesFillTheTableAndEnterShowsTheFirstRow) {
  EXPECT_EQ(search->windowTitle(), "Suche");
  EXPECT_EQ(search->focusWidget(), search->input()) << "the input takes the focus with the window";
  EXPECT_EQ(search->input()->accessibleName(), QString::fromUtf8("OPS-Kodes oder Suchw\u00F6rter"));
  EXPECT_EQ(search->allYears()->accessibleName(), "Alle Jahre");
  EXPECT_EQ(search->table()->accessibleName(), "Ergebnisse");
  // "5-38a.70" matches the BE wildcard line "5-38a.7*" and the exact KH line, and the BE row comes
  // first.
  QTest::keyClicks(search->input(), QStringLiteral("5-38a.70"));
  ASSERT_EQ(search->model()->rowCount(), 2) << "every BE key before any KH key";
  EXPECT_EQ(search->model()->row(0).matchedCode, "5-38a.7*");
  EXPECT_EQ(search->model()->row(1).matchedCode, "5-38a.70");
  form->runs.clear();
  // Enter in the input applies row 0: ZE01.01 with its amount 11,00, under the kind already
  // selected, so the kind selector stays on 0.
  QTest::keyClick(search->input(), Qt::Key_Return);
  EXPECT_EQ(form->kindSelector()->itemIndex(), 0);
  EXPECT_EQ(form->groupBox()->text(), "ZE01");
  EXPECT_EQ(form->zeBox()->text(), "ZE01.01");
  EXPECT_EQ(form->amount()->caption(), "11,00");
  EXPECT_EQ(form->runs["Werte_holen"], 3) << "year pick, group pick, ZE pick; the kind stays";
}

TEST_F(SearchWindowTest, RowPickedByArrowAndEnterAllYearsAndCopy) {
  search->allYears()->setChecked(true);
  // "11000" fills the places as 1, 100, 0, that is 1-100.0. With all years the rows are 2031 BE
  // ZE01.01, 2031 BE ZE01.02, 2031 KH ZE41.01, then 2030 ZE01.01.
  QTest::keyClicks(search->input(), QStringLiteral("11000"));
  ASSERT_EQ(search->model()->rowCount(), 4) << "2031: two BE, one KH; 2030: one";
  // The first Down leaves the input for the table at row 0. The next two reach row 2, the KH row,
  // which Enter applies with its year and kind.
  QTest::keyClick(search->input(), Qt::Key_Down);
  QTest::keyClick(search->table(), Qt::Key_Down);
  QTest::keyClick(search->table(), Qt::Key_Down);
  EXPECT_EQ(search->table()->currentIndex().row(), 2);
  QTest::keyClick(search->table(), Qt::Key_Return);
  EXPECT_EQ(form->yearBox()->text(), "2031");
  EXPECT_EQ(form->kindSelector()->itemIndex(), 1);
  EXPECT_EQ(form->groupBox()->text(), "ZE41");
  EXPECT_EQ(form->zeBox()->text(), "ZE41.01");

  // Ctrl+C copies the selected row under a header of the visible columns, tab-separated. Eingabe
  // holds the text as typed and Zuordnung the assignment code it matched.
  search->table()->selectRow(3);
  QTest::keyClick(search->table(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Eingabe\tZuordnung\tJahr\tArt\tZE\tBetrag\tBezeichnung\n"
            "11000\t1-100.0\t2030\tBE\tZE01.01\t9,00\tAlt\n")
      << "the columns shown, in their order";
}

// A pasted case list: its line ends kept, a long line broken at blanks into
// lines as full as the limit allows, so that no line the input lays out on
// a keystroke is long. Only blanks become line ends, which the search reads
// as blanks: the query stays the same.
TEST(SearchInputPaste, LongLinesBreakAtTheLastBlankBeforeTheLimit) {
  const qsizetype limit = app::SearchInput::kLongestPastedLine;
  const QString longLine = QStringLiteral("1-100.0 5-38a.70 Sonde ").repeated(200);
  struct Case {
    const char* name;
    QString pasted;
    bool unchanged;
  };
  // Each case either comes back unchanged or, once broken, must equal the paste with every line
  // end read as a blank and have no line longer than limit. "exactly the limit" is limit
  // characters with its blank last, so it fits. "no blank to break at" has nowhere to break and
  // stays whole.
  for (const Case& c : std::vector<Case>{
           {"short", QStringLiteral("1-100.0 5-38a.70"), true},
           {"lines kept", QStringLiteral("1-100.0\n5-38a.70\r\n"), true},
           {"exactly the limit", QString(limit - 1, QLatin1Char('y')) + QLatin1Char(' '), true},
           {"no blank to break at", QString(limit + 5, QLatin1Char('x')), true},
           {"long line", longLine, false},
           {"long line between short ones", QStringLiteral("a\n") + longLine + QStringLiteral("\nb"), false},
       }) {
    const QString broken = app::SearchInput::brokenAtBlanks(c.pasted);
    if (c.unchanged) {
      EXPECT_EQ(broken, c.pasted) << c.name;
      continue;
    }
    QString asBlanks = broken, pastedAsBlanks = c.pasted;
    EXPECT_EQ(asBlanks.replace(QLatin1Char('\n'), QLatin1Char(' ')),
              pastedAsBlanks.replace(QLatin1Char('\n'), QLatin1Char(' ')))
        << c.name;
    for (const QString& line : broken.split(QLatin1Char('\n'))) EXPECT_LE(line.size(), limit) << c.name;
  }
  // Greedy check: for each line but the last, adding a blank and the next line's first word would
  // pass the limit, so no line ends earlier than it must.
  const QStringList lines = app::SearchInput::brokenAtBlanks(longLine).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QString nextWord = lines[i + 1].section(QLatin1Char(' '), 0, 0);
    EXPECT_GT(lines[i].size() + 1 + nextWord.size(), limit) << "line " << i << " could hold more";
  }
}

// A paste goes through the breaking, the table is the one-line list's, and
// Enter shows a row instead of adding a line. Down leaves the input for the
// table only from its last line.
TEST_F(SearchWindowTest, PastedListSearchesLikeTypedAndKeysKeepTheirJobs) {
  // The list is at least three limits long, so a paste must break into at least three lines. The
  // row count from setting the same text directly is the reference for the paste.
  QString list;
  while (list.size() < 3 * app::SearchInput::kLongestPastedLine) list += QStringLiteral("5-38a.70 11000 ");
  search->input()->setText(list);
  const int typedRows = search->model()->rowCount();
  ASSERT_GT(typedRows, 0);
  search->input()->clear();
  QApplication::clipboard()->setText(list);
  QTest::keyClick(search->input(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_GE(search->input()->document()->blockCount(), 3);
  EXPECT_EQ(search->model()->rowCount(), typedRows);
  EXPECT_EQ(search->model()->row(0).matchedCode, "5-38a.7*");

  const int blocks = search->input()->document()->blockCount();
  // Enter shows row 0, the BE wildcard row, in the main window.
  QTest::keyClick(search->input(), Qt::Key_Return);
  EXPECT_EQ(search->input()->document()->blockCount(), blocks) << "Enter adds no line";
  EXPECT_EQ(form->zeBox()->text(), "ZE01.01");

  // Down at the first line moves within the input; only at the end does it hand focus to the
  // table.
  search->input()->moveCursor(QTextCursor::Start);
  QTest::keyClick(search->input(), Qt::Key_Down);
  EXPECT_EQ(search->focusWidget(), search->input()) << "Down from the first line stays in the input";
  search->input()->moveCursor(QTextCursor::End);
  QTest::keyClick(search->input(), Qt::Key_Down);
  EXPECT_EQ(search->focusWidget(), search->table());
}

// A query too long to search on every keystroke is searched once typing
// pauses; the status says so meanwhile, and Enter does not wait.
TEST_F(SearchWindowTest, VeryLongQueryIsSearchedWhenTypingPauses) {
  // One row first, so the stale table can be told from the deferred one.
  QTest::keyClicks(search->input(), QStringLiteral("7-777.7"));
  ASSERT_EQ(search->model()->rowCount(), 1);
  QString list;
  while (list.size() <= app::SearchWindow::kLongestQuerySearchedAtOnce) list += QStringLiteral("5-38a.70\n");
  QApplication::clipboard()->setText(list);
  search->input()->selectAll();
  QTest::keyClick(search->input(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(search->model()->rowCount(), 1) << "not yet searched";
  EXPECT_EQ(search->status()->text(), "Die Tabelle folgt, sobald die Eingabe ruht");
  // QTRY_COMPARE keeps running the event loop and comparing until the deferred search fills the
  // table or its timeout ends.
  QTRY_COMPARE(search->model()->row(0).matchedCode, std::string("5-38a.7*"));
  EXPECT_TRUE(search->status()->text().contains(QStringLiteral(" Zeilen"))) << search->status()->text().toStdString();

  // The typed code joins the long query, so typing still defers. Enter searches the whole text at
  // once and applies its row 0, the "5-38a.7*" row, hence ZE01.01.
  QTest::keyClicks(search->input(), QStringLiteral("7-777.7"));
  QTest::keyClick(search->input(), Qt::Key_Return);
  EXPECT_EQ(form->zeBox()->text(), "ZE01.01") << "the table of the whole query, searched at once";
}

TEST_F(SearchWindowTest, ColumnsEmptyInEveryRowAreHiddenAndTheAmountFitsItsRows) {
  // A code query shows the entered code and hides where a match was found; the word query "Zwei"
  // is the reverse.
  QTest::keyClicks(search->input(), QStringLiteral("1-100.0"));
  ASSERT_GT(search->model()->rowCount(), 0);
  EXPECT_FALSE(search->table()->isColumnHidden(app::SearchResultsModel::kEntered));
  EXPECT_TRUE(search->table()->isColumnHidden(app::SearchResultsModel::kFoundIn)) << "a code search finds by code";
  search->input()->clear();
  QTest::keyClicks(search->input(), QStringLiteral("Zwei"));
  ASSERT_GT(search->model()->rowCount(), 0);
  EXPECT_TRUE(search->table()->isColumnHidden(app::SearchResultsModel::kEntered)) << "words enter no code";
  EXPECT_FALSE(search->table()->isColumnHidden(app::SearchResultsModel::kFoundIn));
  // The amount column fits every amount the rows show.
  const QFontMetrics metrics(search->table()->font());
  for (int row = 0; row < search->model()->rowCount(); ++row)
    EXPECT_GE(search->table()->columnWidth(app::SearchResultsModel::kAmount),
              metrics.horizontalAdvance(search->model()->index(row, app::SearchResultsModel::kAmount).data().toString()))
        << row;
  EXPECT_EQ(search->table()->textElideMode(), Qt::ElideMiddle);
}

TEST_F(SearchWindowTest, StrgWAndEscapeCloseItStrgQEndsTheProgram) {
  // Keys as the window system delivers them, so that shortcuts see them.
  const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    search->show();
    search->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    search->allYears()->setFocus();
    QTest::keyClick(search->windowHandle(), key, modifiers);
  };
  press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(search->isVisible());
  press(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(search->isVisible());
  ASSERT_TRUE(form->isVisible());
  // Ctrl+Q in the search window closes the main window along with itself.
  press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(search->isVisible());
  EXPECT_FALSE(form->window()->isVisible()) << "the main window closes, which ends the program";
}

TEST_F(SearchWindowTest, UnknownCodeSaysSoInItsOwnRow) {
  // "9-999.9" is in no assignment and gets a row of its own, first, with the entered code and
  // "kein Zusatzentgelt". "1-100.0" adds its three 2031 rows.
  QTest::keyClicks(search->input(), QStringLiteral("9-999.9 1-100.0"));
  ASSERT_EQ(search->model()->rowCount(), 4);
  EXPECT_EQ(search->model()->row(0).description, "kein Zusatzentgelt");
  EXPECT_EQ(search->model()->row(0).entered, "9-999.9");
  form->runs.clear();
  // Enter applies row 0, which has no ZE, so no values are fetched.
  QTest::keyClick(search->input(), Qt::Key_Return);
  EXPECT_EQ(form->runs["Werte_holen"], 0) << "a row without a ZE shows nothing";
}

// A description no one can read whole is cut in the main window's box, the
// table and the pane, and copied whole from each.
TEST_F(WindowTest, UnreadablyLongDescriptionIsShownCutAndCopiedWhole) {
  // 70000 characters pass the 65536 the display keeps. The cut text is the first 65536 characters
  // followed by the ellipsis U+2026.
  const std::string description = std::string(70000, 'x') + " Ende";
  openWith({{"2031;BE;ZE01;;Gruppe;;;;", "2031;BE;ZE01;ZE01.01;" + description + ";1,00;1-100.0;;"},
            {},
            {},
            {"1-100.0;2031;BE;ZE01;ZE01.01"}});
  showWindow();
  const QString whole = app::toQString(description);
  const QString cut = whole.left(65536) + QChar(0x2026);
  EXPECT_EQ(form->zeDescription()->widget()->toPlainText(), cut);
  // Copying the box's whole selection yields the full description, not the cut one shown.
  form->zeDescription()->widget()->selectAll();
  form->zeDescription()->widget()->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), whole);

  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  auto* search = form->findChild<app::SearchWindow*>(QStringLiteral("Suche"));
  ASSERT_NE(search, nullptr);
  QTest::keyClicks(search->input(), QStringLiteral("1-100.0"));
  ASSERT_EQ(search->model()->rowCount(), 1);
  const QModelIndex cell = search->model()->index(0, app::SearchResultsModel::kDescription);
  EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), cut);
  EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), cut);
  search->table()->selectRow(0);
  const QString paneFirstLine = search->details()->toPlainText().section(QLatin1Char('\n'), 0, 0);
  // The pane's first line is "ZE01.01 – " followed by the description, cut as a whole at 65536
  // characters, so the prefix counts toward the limit.
  EXPECT_EQ(paneFirstLine, (QStringLiteral("ZE01.01 \u2013 ") + whole).left(65536) + QChar(0x2026));
  search->copySelectedRows();
  EXPECT_TRUE(QApplication::clipboard()->text().contains(whole));
}

}  // namespace
