// "Datei > Anlagen importieren…" as a maintainer uses it: the four files
// named, the year taken from the PDF, the report read, the question
// answered, the catalog reloaded with the year.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/clock.h"
#include "app/import_dialog.h"
#include "app/window/main_window.h"
#include "fixture.h"

namespace {

using testing_support::WindowTest;

// Each test starts a real MainWindow on smallCatalog with 2031 as the current year, and reads the
// real 2012 annexes from TARVELO_ANNEX_DIR.
class AnnexImport : public WindowTest {
 protected:
  void SetUp() override {
    writeFiles(testing_support::smallCatalog());
    app::setCurrentYearForTesting("2031");
    window = std::make_unique<app::MainWindow>(folder.opened());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // These answers are set after the fixture's own and name only the question. Questions are
    // therefore recorded here and answered with answer, while error and information boxes still
    // reach messages and informations.
    importAnswers.emplace(app::dialogs::Answers{.question = [this](const QString& question) {
      questions.push_back(question);
      return answer;
    }});
  }
  void TearDown() override {
    // The import answers go first, which restores the fixture's question answer; then the window
    // goes and its stored folder setting is removed.
    importAnswers.reset();
    window.reset();
    QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Ordner"));
  }

  // Opens the dialog from the menu and hands it to steps while it runs.
  void withDialog(const std::function<void(app::ImportDialog&)>& steps) {
    bool ran = false;
    // The steps are queued with a zero-delay timer so that they run while the dialog opened by
    // trigger is handling events. A failed assertion inside returns only from the lambda and
    // leaves ran false, which the check after trigger reports.
    QTimer::singleShot(0, window.get(), [&] {
      auto* dialog = window->findChild<app::ImportDialog*>(QStringLiteral("AnlagenImportieren"));
      ASSERT_NE(dialog, nullptr);
      steps(*dialog);
      // A dialog still open after the steps is rejected so that trigger can return.
      if (dialog->isVisible()) dialog->reject();
      ran = true;
    });
    window->findChild<QAction*>(QStringLiteral("AnlagenImportieren"))->trigger();
    EXPECT_TRUE(ran);
  }

  // Fields are found by their object name, the annex's name, and get the file's full path in
  // TARVELO_ANNEX_DIR.
  static void name(app::ImportDialog& dialog, const char* field, const std::string& file) {
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(field));
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(QString::fromStdString(std::string(TARVELO_ANNEX_DIR) + "/" + file));
  }

  // The real 2012 annexes: Anlage 2 and 4 as CSV, 5 and 6 as PDF.
  static void nameThe2012Annexes(app::ImportDialog& dialog) {
    name(dialog, "Anlage2", "Anlage2.csv");
    name(dialog, "Anlage4", "Anlage4.csv");
    name(dialog, "Anlage5", "Anlage5.pdf");
    name(dialog, "Anlage6", "Anlage6.pdf");
  }

  static void click(app::ImportDialog& dialog, const char* button) {
    auto* found = dialog.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }

  static QString report(app::ImportDialog& dialog) {
    return dialog.findChild<QPlainTextEdit*>(QStringLiteral("Bericht"))->toPlainText();
  }

  std::unique_ptr<app::MainWindow> window;
  std::vector<QString> questions;
  bool answer = true;

 private:
  // Kept in an optional so that SetUp installs it after the window exists and TearDown removes it
  // before the window goes.
  std::optional<app::dialogs::TestAnswers> importAnswers;
};

// Reading takes the year 2012 from the PDF and shows the counts per file. Importing asks exactly
// one question with the counts of the whole year, gives no error and no drop question, and brings
// the window back on 2012 with group ZE01.
TEST_F(AnnexImport, TheConfirmedYearIsWrittenRebuiltAndShown) {
  withDialog([this](app::ImportDialog& dialog) {
    nameThe2012Annexes(dialog);
    click(dialog, "Einlesen");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Jahr"))->text(), QStringLiteral("2012"));
    EXPECT_TRUE(report(dialog).contains(QStringLiteral("ZE-Katalog.csv: 1.274 Zeilen (BE 1.146, KH 128), vorher 0: "
                                                       "1.274 neu, 0 ge\u00E4ndert, 0 unver\u00E4ndert, 0 entfallen")))
        << report(dialog).toStdString();
    click(dialog, "Importieren");
  });
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], QStringLiteral("Jahr 2012 in \u201E%1\u201C importieren? Zeilen des Jahres: 2.836 neu, "
                                         "0 ge\u00E4ndert, 0 unver\u00E4ndert, 0 entfallen; danach wird "
                                         "OPS-Zuordnung.csv neu geschrieben.")
                              .arg(QString::fromStdString(folder.path().string())));
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
  EXPECT_TRUE(dropQuestions.empty());
  const std::vector<std::string> years = window->form().yearBox()->entries();
  EXPECT_NE(std::find(years.begin(), years.end(), "2012"), years.end());
  const std::string assignments = folder.read("OPS-Zuordnung.csv");
  // The rebuilt assignment file holds lines of the new year, each ended by CR LF.
  EXPECT_NE(assignments.find("8-854.2;2012;BE;ZE01;ZE01.01\r\n"), std::string::npos);
  // The window comes back on the imported year, says so, and the status
  // line names the import.
  EXPECT_EQ(window->form().yearBox()->text(), "2012");
  EXPECT_EQ(window->form().groupBox()->text(), "ZE01") << "the year's groups, as a pick in the year box gives them";
  ASSERT_EQ(informations.size(), 1u);
  EXPECT_TRUE(informations[0].text.startsWith(QStringLiteral("Jahr 2012 in \u201E%1\u201C importiert. Geschrieben: ZE-Katalog.csv")
                                                  .arg(QString::fromStdString(folder.path().string()))))
      << informations[0].text.toStdString();
  EXPECT_TRUE(informations[0].text.contains(QStringLiteral("OPS-Zuordnung.csv hat ")));
  auto* status = window->findChild<QLabel*>(QStringLiteral("Statuszeile"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->toolTip().contains(QStringLiteral("Jahr 2012 aus den Anlagen importiert"))) << status->toolTip().toStdString();
}

// Declining the question writes nothing. Next, naming Anlage 6's PDF as Anlage 5 first reports the
// unnamed Anlage 6; once that is named, reading reports the wrong content and keeps Importieren
// disabled.
TEST_F(AnnexImport, NothingIsWrittenWhenTheQuestionIsDeclinedOrAnAnnexIsWrong) {
  const std::string before = folder.read("ZE-Katalog.csv");
  answer = false;
  withDialog([](app::ImportDialog& dialog) {
    nameThe2012Annexes(dialog);
    click(dialog, "Einlesen");
    click(dialog, "Importieren");
  });
  EXPECT_EQ(questions.size(), 1u);
  withDialog([this](app::ImportDialog& dialog) {
    name(dialog, "Anlage2", "Anlage2.csv");
    name(dialog, "Anlage4", "Anlage4.csv");
    name(dialog, "Anlage5", "Anlage6.pdf");
    click(dialog, "Einlesen");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Bitte die Datei f\u00FCr Anlage 6 angeben."));
    name(dialog, "Anlage6", "Anlage6.pdf");
    // The complaint goes once the file is named.
    EXPECT_TRUE(report(dialog).isEmpty()) << report(dialog).toStdString();
    click(dialog, "Einlesen");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].text.endsWith(QStringLiteral("als Anlage 5 angegeben, enth\u00E4lt aber Anlage 6.")))
        << messages[1].text.toStdString();
    // chopped(1) drops the message's final period; the report holds the same text without it.
    EXPECT_EQ(report(dialog), messages[1].text.chopped(1));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Importieren"))->isEnabled());
  });
  // Neither attempt changed the catalog, and only the declined first one reached the question.
  EXPECT_EQ(folder.read("ZE-Katalog.csv"), before);
  EXPECT_EQ(questions.size(), 1u);
}

// A word the annexes break at a line end and print in neither form: the
// maintainer decides it in the dialog, the report and the files follow, and
// the folder keeps the decision for the next import.
TEST_F(AnnexImport, ADoubtfulJoinIsDecidedInTheDialogAndRemembered) {
  QString savedReport;
  testing_support::TemporaryFolder elsewhere;
  const std::string reportFile = elsewhere.file("Bericht.txt");
  // Records the proposed name and sends the report to a file in another temporary folder, so none
  // lands in the catalog folder.
  app::dialogs::TestAnswers save(app::dialogs::Answers{.saveFile = [&](const QString& proposed) {
    savedReport = proposed;
    return QString::fromStdString(reportFile);
  }});
  withDialog([&](app::ImportDialog& dialog) {
    nameThe2012Annexes(dialog);
    click(dialog, "Einlesen");
    auto* joins = dialog.findChild<QTableWidget*>(QStringLiteral("Trennungen"));
    ASSERT_NE(joins, nullptr);
    ASSERT_TRUE(joins->isVisible());
    int row = -1;
    // The join is found by its text in column 0, where the line break shows as " | ". Column 2
    // names the annex it stands in, and column 1 holds the choice of form.
    for (int r = 0; r < joins->rowCount(); ++r)
      if (joins->item(r, 0)->text() == QStringLiteral("autoimmun- | entz\u00FCndlicher")) row = r;
    ASSERT_GE(row, 0);
    EXPECT_TRUE(joins->item(row, 2)->text().contains(QStringLiteral("Anlage ")))
        << joins->item(row, 2)->text().toStdString();
    auto* form = qobject_cast<QComboBox*>(joins->cellWidget(row, 1));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->currentText(), QStringLiteral("ohne: autoimmunentz\u00FCndlicher"));
    // The proposal is the form without a hyphen. Choosing index 0 changes the report at once to
    // the hyphenated join.
    form->setCurrentIndex(0);
    EXPECT_TRUE(report(dialog).contains(QStringLiteral("autoimmun-|entz\u00FCndlicher -> autoimmun-entz\u00FCndlicher")))
        << report(dialog).toStdString();
    // The thousand ZED descriptions come folded, and last.
    const QString folded = report(dialog);
    EXPECT_TRUE(folded.trimmed().endsWith(QStringLiteral("ZED-Bezeichnungen abgeleitet (1.041):")))
        << folded.right(200).toStdString();
    // Checking the box unfolds the ZED descriptions, more than ten thousand characters, yet the
    // deviations section still comes before them.
    dialog.findChild<QCheckBox*>(QStringLiteral("ZedBezeichnungenZeigen"))->setChecked(true);
    EXPECT_GT(report(dialog).size(), folded.size() + 10000);
    EXPECT_LT(report(dialog).indexOf(QStringLiteral("Abweichungen zwischen")),
              report(dialog).indexOf(QStringLiteral("ZED-Bezeichnungen abgeleitet")));
    click(dialog, "BerichtSpeichern");
    click(dialog, "Importieren");
  });
  // The proposed name carries the year. The saved report is UTF-8, while Trennungen.txt and
  // OPS-Kodes.csv hold the single CP1252 byte for ü.
  EXPECT_EQ(savedReport, QStringLiteral("Importbericht 2012.txt"));
  const std::string saved = elsewhere.read("Bericht.txt");
  EXPECT_TRUE(saved.starts_with("Jahr 2012 in ")) << saved.substr(0, 100);
  EXPECT_NE(saved.find("autoimmun-|entz\xC3\xBCndlicher -> autoimmun-entz\xC3\xBCndlicher"), std::string::npos);
  ASSERT_EQ(questions.size(), 1u);
  // The decision is kept in the folder as one CR LF line, and the OPS texts were written in the
  // chosen form.
  EXPECT_EQ(folder.read("Trennungen.txt"), "autoimmun-|entz\xFCndlicher -> autoimmun-entz\xFCndlicher\r\n");
  EXPECT_NE(folder.read("OPS-Kodes.csv").find("autoimmun-entz\xFCndlicher"), std::string::npos);
  // The next dialog starts from the remembered decision.
  withDialog([&](app::ImportDialog& dialog) {
    nameThe2012Annexes(dialog);
    click(dialog, "Einlesen");
    EXPECT_TRUE(report(dialog).contains(QStringLiteral("autoimmun-entz\u00FCndlicher (Anlage ")))
        << report(dialog).toStdString();
    // Read again after the import, the files already hold the decided form, so the report says
    // nothing would be written.
    EXPECT_TRUE(report(dialog).contains(QStringLiteral("schon so: es wird nichts geschrieben")));
  });
}

// Acts as the user "nobody" while it lives, for a folder that user may read
// but not write (the tests run as root, who may write anywhere).
class AsAnotherUser {
 public:
  // The effective user is switched only while the object lives. ok_ records whether seteuid
  // worked, and only then does the destructor switch back to the saved id.
  AsAnotherUser() : previous_(::geteuid()) { ok_ = ::seteuid(65534) == 0; }
  ~AsAnotherUser() {
    if (ok_) {
      [[maybe_unused]] const int back = ::seteuid(previous_);
    }
  }
  // Copying is deleted so that no two objects both switch the id back.
  AsAnotherUser(const AsAnotherUser&) = delete;
  AsAnotherUser& operator=(const AsAnotherUser&) = delete;
  bool ok() const { return ok_; }

 private:
  uid_t previous_;
  bool ok_ = false;
};

// Takes the naming function as a pointer because the fixture's name is a protected static; tests
// inside the fixture pass &AnnexImport::name.
void nameTheAnnexes(app::ImportDialog& dialog, void (*name)(app::ImportDialog&, const char*, const std::string&)) {
  name(dialog, "Anlage2", "Anlage2.csv");
  name(dialog, "Anlage4", "Anlage4.csv");
  name(dialog, "Anlage5", "Anlage5.pdf");
  name(dialog, "Anlage6", "Anlage6.pdf");
}

// A folder the maintainer cannot write in is said when the annexes are
// read, beside the report, not after the question.
TEST_F(AnnexImport, AReadOnlyFolderIsSaidAtReadingAndTheReportStays) {
  // Only root can switch to another effective user, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a user without write access";
  // 0755 lets other users read and enter the folder but not write in it.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  const std::string before = folder.read("ZE-Katalog.csv");
  withDialog([this](app::ImportDialog& dialog) {
    nameTheAnnexes(dialog, &AnnexImport::name);
    {
      // Only the reading runs as the other user; the checks below run with the original id again.
      const AsAnotherUser nobody;
      ASSERT_TRUE(nobody.ok());
      click(dialog, "Einlesen");
    }
    ASSERT_EQ(messages.size(), 1u);
    // The read-only folder is reported once, yet the report is still filled. Importieren stays
    // disabled, the dialog stays open, and no question is asked.
    EXPECT_EQ(messages[0].text, QStringLiteral("Ordner %1 ist schreibgesch\u00FCtzt; es kann nichts importiert werden.")
                                    .arg(QString::fromStdString(folder.path().string())));
    EXPECT_TRUE(report(dialog).contains(QStringLiteral("ZE-Katalog.csv: 1.274 Zeilen"))) << report(dialog).toStdString();
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("Importieren"))->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
  });
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(folder.read("ZE-Katalog.csv"), before);
}

// The writing fails (no backup can be kept of the OPS texts): the message
// is shown, the dialog stays with its report and files, and no file of the
// folder has changed.
TEST_F(AnnexImport, AWriteThatFailsKeepsTheDialogWithItsReportAndChangesNoFile) {
  // A directory under the backup name of OPS-Kodes.csv makes the backup fail. The names and both
  // files are read beforehand so the test can show that nothing changed.
  std::filesystem::create_directory(folder.path() / "OPS-Kodes.csv~");
  const std::set<std::string> names = folder.names();
  const std::string catalogBefore = folder.read("ZE-Katalog.csv"), assignmentsBefore = folder.read("OPS-Zuordnung.csv");
  withDialog([this](app::ImportDialog& dialog) {
    nameTheAnnexes(dialog, &AnnexImport::name);
    click(dialog, "Einlesen");
    const QString shown = report(dialog);
    click(dialog, "Importieren");
    ASSERT_EQ(questions.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Datei OPS-Kodes.csv~ in %1 kann als Sicherung der Datei davor nicht angelegt werden: Ist "
                             "ein Verzeichnis; es wurde nichts geschrieben.")
                  .arg(QString::fromStdString(folder.path().string())));
    EXPECT_TRUE(dialog.isVisible());
    // The report and the named files stay as they were after reading, so the maintainer can try
    // again.
    EXPECT_EQ(report(dialog), shown);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("Anlage5"))->text().endsWith(QStringLiteral("Anlage5.pdf")));
  });
  EXPECT_EQ(folder.read("ZE-Katalog.csv"), catalogBefore);
  EXPECT_EQ(folder.read("OPS-Zuordnung.csv"), assignmentsBefore);
  EXPECT_EQ(folder.names(), names);
}

// Another maintainer writes the catalog while the report is read: the
// import stops naming the file, and "Importieren" then reads again and
// imports what is there now.
TEST_F(AnnexImport, AFileChangedAfterReadingStopsTheImportUntilReadAgain) {
  // The catalog gains a 2030 line after reading. Each Importieren asks the question, two in all.
  // The first only reports the change; the second reads again and writes, keeping the added line
  // beside the 2012 lines.
  withDialog([this](app::ImportDialog& dialog) {
    nameTheAnnexes(dialog, &AnnexImport::name);
    click(dialog, "Einlesen");
    folder.write("ZE-Katalog.csv", folder.read("ZE-Katalog.csv") + "2030;BE;ZEX;;Anderswo;;;;\r\n");
    click(dialog, "Importieren");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Datei ZE-Katalog.csv in %1 wurde seit dem Einlesen ge\u00E4ndert; es wurde "
                                               "nichts geschrieben. Bitte erneut einlesen.")
                                    .arg(QString::fromStdString(folder.path().string())));
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, "Importieren");
    // No second message appears, because the second Importieren works from the files as they are
    // now.
    EXPECT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
  });
  EXPECT_EQ(questions.size(), 2u);
  const std::string catalogText = folder.read("ZE-Katalog.csv");
  EXPECT_NE(catalogText.find("2030;BE;ZEX;;Anderswo;;;;"), std::string::npos) << "the other maintainer's line was lost";
  EXPECT_NE(catalogText.find("2012;BE;ZE01;"), std::string::npos);
}

}  // namespace
