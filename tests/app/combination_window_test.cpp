// What the main window says of a code that bills only in combination, or
// not at all in the year shown, and the combination codes shaded among the
// OPS codes.

#include <QLabel>
#include <QSettings>
#include <QTest>

#include "app/clock.h"
#include "app/window/main_window.h"
#include "catalog/files/file_names.h"
#include "fixture.h"

namespace {

using testing_support::CatalogFiles;

// Catalog, footnote, OPS text and assignment lines, in that order. In 2012 each of ZE133's three
// ZEDs needs 8-836.60 or 8-836.80 plus one 8-83b code. In 2011 the only ZE, ZE30.01, is reached by
// 8-812.50, which finds nothing in 2012.
CatalogFiles thrombectomyCatalog() {
  return {{"2012;BE;ZE133;;Thrombektomie;;8-836.60/8-836.80;2;",
           "2012;BE;ZE133;ZE133.01;1 System;1.736,12;8-836.60/8-836.80/8-83b.80;2;",
           "2012;BE;ZE133;ZE133.02;2 Systeme;3.472,24;8-836.60/8-836.80/8-83b.82;2;",
           "2012;BE;ZE133;ZE133.03;3 Systeme;5.208,36;8-836.60/8-836.80/8-83b.83;2;",
           "2011;BE;ZE30;;Alt;;;;", "2011;BE;ZE30;ZE30.01;Alt eins;5,00;8-812.50;;"},
          {"2012;BE;2;Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes."},
          {"2012;8-836.60;Thrombektomie", "2012;8-83b.80;1 Retriever"},
          {"8-812.50;2011;BE;ZE30;ZE30.01", "8-836.60;2012;BE;ZE133;ZE133.01", "8-836.80;2012;BE;ZE133;ZE133.01",
           "8-83b.80;2012;BE;ZE133;ZE133.01", "8-836.60;2012;BE;ZE133;ZE133.02", "8-836.80;2012;BE;ZE133;ZE133.02",
           "8-83b.82;2012;BE;ZE133;ZE133.02", "8-836.60;2012;BE;ZE133;ZE133.03", "8-836.80;2012;BE;ZE133;ZE133.03",
           "8-83b.83;2012;BE;ZE133;ZE133.03"}};
}

// For each ZE133 ZED, the one code that decides it, in lines with CRLF ends.
const char* const kCombinationCodes =
    "2012;BE;ZE133;ZE133.01;8-83b.80\r\n2012;BE;ZE133;ZE133.02;8-83b.82\r\n2012;BE;ZE133;ZE133.03;8-83b.83\r\n";

class CombinationWindow : public testing_support::MainWindowTest {
 protected:
  // Writes the 2012 catalog, adds the combination file only when asked, and starts the main window
  // on 2012.
  void start(bool withCombinationCodes) {
    writeFiles(thrombectomyCatalog());
    if (withCombinationCodes) folder.write(catalog::kCombinationFile, kCombinationCodes);
    startMainWindow("2012");
  }
};

struct Said {
  const char* typed;
  Qt::Key confirmedBy;  // Qt::Key_unknown: nothing after typing
  QString status;
};

// For each row a code is typed, maybe confirmed, and the status line is checked. A group code is
// told its partners and that the 8-83b code decides the ZED. A partner code is told which ZED it
// triggers and with what. A code found only in 2011 is told that year.
TEST_F(CombinationWindow, SaysWhatACodeNeedsOrThatItTriggersNothing) {
  start(true);
  const std::vector<Said> cases = {
      {"8-836.60", Qt::Key_unknown,
       QStringLiteral("8-836.60: ZE133 nur in Kombination mit 8-83b.80, 8-83b.82 oder 8-83b.83 \u2013 dieser Kode "
                      "bestimmt die ZED")},
      {"8-83b.82", Qt::Key_unknown, QStringLiteral("8-83b.82 l\u00F6st ZE133.02 nur in Kombination mit 8-836.60 oder 8-836.80 aus")},
      // A full field that finds nothing, and where the code stands in another year.
      {"8-812.50", Qt::Key_unknown, QStringLiteral("8-812.50 l\u00F6st in 2012 kein ZE aus \u2013 in 2011: ZE30.01")},
      // A shorter code says so only when the user confirms it.
      {"8-812.5", Qt::Key_unknown, QString()},
      {"8-812.5", Qt::Key_Return, QStringLiteral("8-812.5 l\u00F6st in 2012 kein ZE aus")},
      {"1-23", Qt::Key_Return, QString()},
  };
  for (const Said& said : cases) {
    form().opsField()->setFocus();
    type(QString::fromLatin1(said.typed));
    if (said.confirmedBy != Qt::Key_unknown) QTest::keyClick(form().opsField(), said.confirmedBy);
    EXPECT_EQ(status(), said.status) << said.typed << " said: " << status().toStdString() << " field: " << form().opsField()->opsText();
  }
  // Typing on ends what was said of the code before.
  type(QStringLiteral("8-812.5"));
  QTest::keyClick(form().opsField(), Qt::Key_Return);
  QTest::keyClick(form().opsField(), Qt::Key_Backspace);
  EXPECT_EQ(status(), QString());
  // Tab out of the field confirms the code as Enter does.
  type(QStringLiteral("1-234"));
  QTest::keyClick(form().opsField(), Qt::Key_Tab);
  EXPECT_EQ(status(), QStringLiteral("1-234 l\u00F6st in 2012 kein ZE aus"));
  EXPECT_FALSE(form().opsField()->hasFocus());
}

TEST_F(CombinationWindow, ShadesTheCombinationCodesAmongTheOpsCodes) {
  start(true);
  type(QStringLiteral("8-83b.83"));
  ASSERT_EQ(form().zeBox()->text(), "ZE133.03");
  EXPECT_EQ(lines(*form().zeCodes())[2], "8-83b.83");
  EXPECT_EQ(form().zeCodes()->widget()->shades(), (std::vector<app::LineView::Shade>{{2, 8}}));
  EXPECT_TRUE(form().groupCodes()->widget()->shades().empty()) << "the group line lists partners only";
}

TEST_F(CombinationWindow, AFolderWithoutTheFileSaysWhatItAlwaysSaid) {
  start(false);
  // Without the combination file, 8-836.60 is told only the first ZED it triggers, then the others
  // and the Strg+F hint; nothing is shaded.
  type(QStringLiteral("8-836.60"));
  EXPECT_EQ(status(), QStringLiteral("8-836.60 l\u00F6st ZE133.01 aus \u00B7 8-836.60 l\u00F6st auch ZE133.02, ZE133.03 "
                                     "aus \u2013 alle Zeilen: Strg+F"));
  EXPECT_TRUE(form().zeCodes()->widget()->shades().empty());
}

TEST_F(CombinationWindow, AnUnreadableFileIsNamedAtStartUpAndOnEveryReload) {
  writeFiles(thrombectomyCatalog());
  // A directory at the combination file's path cannot be opened as a file, which must give exactly
  // one message at start-up.
  std::filesystem::create_directory(folder.path() / catalog::kCombinationFile);
  startMainWindow("2012");
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_EQ(messages[0].text,
            fileError(catalog::kCombinationFile, "kann nicht ge\u00F6ffnet werden", "Keine gew\u00F6hnliche Datei"));
  // Once it can be read, the next load takes it.
  std::filesystem::remove(folder.path() / catalog::kCombinationFile);
  folder.write(catalog::kCombinationFile, kCombinationCodes);
  // After the directory is swapped for the real file, reloading with Init adds no message and the
  // codes are read.
  form().runUserEvent([this] { form().Init(&form()); });
  EXPECT_EQ(messages.size(), 1U);
  type(QStringLiteral("8-83b.80"));
  EXPECT_EQ(status(), QStringLiteral("8-83b.80 l\u00F6st ZE133.01 nur in Kombination mit 8-836.60 oder 8-836.80 aus"));
}

}  // namespace
