// The program as a desktop user meets it: where it starts without a
// folder, its menu bar, and Qt's own words in German.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "app/clock.h"
#include "app/german.h"
#include "app/information.h"
#include "app/window/main_window.h"
#include "app/search/search_window.h"
#include "app/start_folder.h"
#include <sys/stat.h>

#include <fstream>

#include "fixture.h"

namespace {

using testing_support::TemporaryFolder;
using testing_support::WindowTest;

// Clears the "Ordner" group in the "Tarvelo" settings. Tests call it before and after so that
// folders remembered by one test cannot shift the order or skip the question checked by the next.
void forgetFolders() { QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Ordner")); }

// The folder as text, the form compared with the preselected path of the folder question.
QString pathOf(const TemporaryFolder& folder) { return QString::fromStdString(folder.path().string()); }
// The folder's path as raw bytes, the form startFolder and rememberFolder take and return, so a
// name that is no UTF-8 passes through unchanged.
QByteArray bytesOf(const TemporaryFolder& folder) { return QByteArray::fromStdString(folder.path().string()); }

class StartFolder : public ::testing::Test {
 protected:
  StartFolder() {
    forgetFolders();
  }
  ~StartFolder() override { forgetFolders(); }
  // Stands in for the folder question: each time it is asked, the preselected path is appended to
  // questions and answer is returned. An empty answer acts as a cancel.
  app::dialogs::TestAnswers dialogAnswers{{.folder = [this](const QString&, const QString& preselected) {
    questions.push_back(preselected);
    return answer;
  }}};
  std::vector<QString> questions;
  QString answer;

 private:
};

// A folder holding even one of the four catalog files counts as a catalog folder. startFolder then
// returns nullopt, meaning the start stays there, and asks nothing, although the other files are
// missing.
TEST_F(StartFolder, ACatalogFolderStaysEvenWithAFault) {
  TemporaryFolder current;
  current.write("OPS-Kodes.csv", "");  // the other three missing: today's messages
  EXPECT_EQ(app::startFolder(bytesOf(current)), std::nullopt);
  TemporaryFolder latin1;
  latin1.write("Fu\xDFnoten.txt", "");  // the footnote file under its Windows-1252 name
  EXPECT_EQ(app::startFolder(bytesOf(latin1)), std::nullopt);
  EXPECT_TRUE(questions.empty());
}

TEST_F(StartFolder, ElsewhereTheFolderShownLastThenTheUsersChoice) {
  TemporaryFolder home, catalogFolder;
  // First start: asked, here with the current folder preselected (no
  // sample is installed beside the test program).
  answer = pathOf(catalogFolder);
  // With no folder remembered, the user is asked, and the chosen folder comes back as bytes.
  EXPECT_EQ(app::startFolder(bytesOf(home)), bytesOf(catalogFolder));
  ASSERT_EQ(questions.size(), 1U);
  // The preselected path is the folder the program started in.
  EXPECT_EQ(questions[0], pathOf(home));
  // Cancelled: the start goes on in the current folder, as before.
  answer.clear();
  EXPECT_EQ(app::startFolder(bytesOf(home)), std::nullopt);
  // A folder shown before is opened without a question.
  app::rememberFolder(bytesOf(catalogFolder));
  // Once remembered, the folder opens with no further question. The two questions counted are the
  // first start and the cancelled one.
  EXPECT_EQ(app::startFolder(bytesOf(home)), bytesOf(catalogFolder));
  EXPECT_EQ(questions.size(), 2U);
}

TEST_F(StartFolder, RemembersTheLastFiveFoldersNewestFirst) {
  // Seven folders are remembered in order, then /k5 again. The repeat moves to the front instead
  // of appearing twice, and the list is cut to five, so /k1 and /k2 drop out.
  for (int i = 1; i <= 7; ++i) app::rememberFolder("/k" + QByteArray::number(i));
  app::rememberFolder("/k5");
  EXPECT_EQ(app::recentFolders(), (QList<QByteArray>{"/k5", "/k7", "/k6", "/k4", "/k3"}));
}

// A share copied from Windows may name a folder in Windows-1252 ("Kataloge
// \xC4rzte"): it is opened again by its bytes, and the settings of an
// earlier version, which kept names as text, are read on.
TEST_F(StartFolder, AFolderNameThatIsNoUtf8IsFoundAgain) {
  TemporaryFolder home, parent;
  const QByteArray latin1 = bytesOf(parent) + "/Kataloge \xC4rzte";
  // mkdir takes the raw bytes, so the directory's name on disk is exactly those bytes, not a UTF-8
  // form of them.
  ASSERT_EQ(::mkdir(latin1.constData(), 0755), 0);
  app::rememberFolder(latin1);
  // The remembered name comes back byte for byte.
  EXPECT_EQ(app::recentFolders().value(0), latin1);
  EXPECT_EQ(app::startFolder(bytesOf(home)), latin1);
  EXPECT_TRUE(questions.empty());

  // Writes the list the older way, as a QStringList of text paths under "Ordner/Zuletzt".
  // recentFolders must still read it and give each entry back as bytes.
  QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo"))
      .setValue(QStringLiteral("Ordner/Zuletzt"), QStringList{pathOf(home), QStringLiteral("/k1")});
  EXPECT_EQ(app::recentFolders(), (QList<QByteArray>{bytesOf(home), "/k1"}));
}

class MenuBar : public WindowTest {
 protected:
  // Starts from no remembered folders and no remembered window size, and fixes the current year at
  // 2031, the year of the small catalog. It shows the window, waits until it is exposed, and then
  // replaces information messages by a recorder that keeps "title|text" in shown.
  void SetUp() override {
    forgetFolders();
    forgetSize();
    writeFiles(testing_support::smallCatalog());
    app::setCurrentYearForTesting("2031");
    window = std::make_unique<app::MainWindow>(folder.opened());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    informationAnswers.emplace(app::dialogs::Answers{
        .information = [this](const QString& title, const QString& text) { shown.push_back(title + QLatin1Char('|') + text); }});
  }
  void TearDown() override {
    // The recorder is dropped first, then the window. The settings are cleared last, so a size
    // saved when the window closes does not reach the next test.
    informationAnswers.reset();
    window.reset();
    forgetFolders();
    forgetSize();
  }
  static void forgetSize() { QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")).remove(QStringLiteral("Hauptfenster")); }
  // "Zuletzt geöffnet" under "Datei".
  QMenu* recentMenu() const {
    // "Zuletzt geöffnet" is taken as the first entry of the file menu that has a submenu.
    for (QAction* entry : window->fileMenu()->actions())
      if (entry->menu()) return entry->menu();
    return nullptr;
  }
  QAction* action(const char* name) const {
    // When no action has this object name, a failure naming it is recorded and nullptr is
    // returned.
    auto* found = window->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::unique_ptr<app::MainWindow> window;
  std::vector<QString> shown;
  std::optional<app::dialogs::TestAnswers> informationAnswers;
};

TEST_F(MenuBar, ControlsKeepTheirPlacesBelowIt) {
  const int menuHeight = window->menuBar()->height();
  EXPECT_GT(menuHeight, 0);
  // The form keeps its 792×492 size and starts just below the menu bar.
  EXPECT_EQ(window->form().geometry(), QRect(0, menuHeight, 792, 492));
  // The window grows by the status line below the form, too.
  const int statusHeight = window->statusBar()->height();
  EXPECT_GT(statusHeight, 0);
  EXPECT_EQ(window->size(), QSize(792, 492 + menuHeight + statusHeight));
  // Every control where it stands in the window without a menu bar.
  auto& alone = open();
  // Only direct children with an object name are compared, since unnamed ones have no partner to
  // look up in the window's form.
  for (const QWidget* control : alone.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->objectName().isEmpty()) continue;
    const auto* same = window->form().findChild<QWidget*>(control->objectName(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(same, nullptr) << control->objectName().toStdString();
    EXPECT_EQ(same->geometry(), control->geometry()) << control->objectName().toStdString();
  }
  QStringList menus;
  for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Suchen"),
                                QStringLiteral("&Hilfe")}));
}

// Made larger, the form fills the window; closed, the window keeps its size
// for the next start, and opens no smaller than its first size.
TEST_F(MenuBar, TheFormFollowsTheWindowWhoseSizeIsRemembered) {
  const QSize first = window->size();
  const int menuHeight = window->menuBar()->height();
  // boundedTo keeps the grown size inside the screen's available area. The assert makes sure it is
  // still taller than the first size, or the test would prove nothing.
  const QSize grown = QSize(1200, 850).boundedTo(window->screen()->availableGeometry().size());
  ASSERT_GT(grown.height(), first.height());
  window->resize(grown);
  QApplication::processEvents();
  // The form takes the whole width and the height left between menu bar and status line.
  EXPECT_EQ(window->form().geometry(),
            QRect(0, menuHeight, grown.width(), grown.height() - menuHeight - window->statusBar()->height()));
  EXPECT_GT(window->form().zeFootnotes()->widget()->height(), 41);
  window->close();
  // A new window takes the size saved when the previous one closed.
  window = std::make_unique<app::MainWindow>(folder.opened());
  EXPECT_EQ(window->size(), grown);

  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->resize(300, 200);
  // Asking for 300×200 leaves the window at its first size.
  EXPECT_EQ(window->size(), first) << "never smaller than the first size";
  window->close();
  window = std::make_unique<app::MainWindow>(folder.opened());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_EQ(window->size(), first);
  // Reopened, it keeps that first size, so the form is back at 792×492.
  EXPECT_EQ(window->form().geometry(), QRect(0, menuHeight, 792, 492));
}

TEST_F(MenuBar, EachEntryOpensWhatItNames) {
  // The title is "Tarvelo – " followed by the last part of the catalog folder's path.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvelo \u2013 %1").arg(QDir(pathOf(folder)).dirName()));

  TemporaryFolder other;
  other.write("ZE-Katalog.csv", testing_support::crlf({"2031;BE;NEU;;Neue Gruppe;5,00;;;", "2031;BE;NEU;NEU.1;Neu;6,00;;;"}));
  other.write("Fu\xC3\x9Fnoten.txt", "");
  other.write("OPS-Kodes.csv", "");
  other.write("OPS-Zuordnung.csv", "");
  {
    // While chosen lives, the folder dialog answers with other's path. The braces end that before
    // anything else is asked.
    const auto chosen = testing_support::choosingFolder(pathOf(other));
    action("OrdnerOeffnen")->trigger();
  }
  EXPECT_EQ(window->form().zeBox()->text(), "NEU.1");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarvelo \u2013 %1").arg(QDir(pathOf(other)).dirName()));
  // The folder is remembered by its canonical path, encoded to bytes by QFile::encodeName.
  EXPECT_EQ(app::recentFolders().value(0), QFile::encodeName(QDir(pathOf(other)).canonicalPath()));

  // The folder before is among the last ones, and opens again from there.
  QMenu* recent = recentMenu();
  ASSERT_NE(recent, nullptr);
  // Newest first: other at index 0 and the fixture's folder at index 1.
  ASSERT_EQ(recent->actions().size(), 2);
  recent->actions().at(1)->trigger();
  EXPECT_EQ(window->form().zeBox()->text(), "ZE01.01");

  action("Suche")->trigger();
  auto* search = window->findChild<app::SearchWindow*>(QStringLiteral("Suche"));
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isVisible());
  search->close();
  action("Jahresvergleich")->trigger();
  auto* comparison = window->findChild<QWidget*>(QStringLiteral("Jahresvergleich"), Qt::FindChildrenRecursively);
  ASSERT_NE(comparison, nullptr);
  EXPECT_TRUE(comparison->isVisible());
  comparison->close();

  action("Tastenkuerzel")->trigger();
  action("UeberTarvelo")->trigger();
  // One message from the shortcuts entry and one from the about entry, in that order.
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Tastenk\u00FCrzel|<table>")));
  // Each key of the windows' shortcuts, its name kept on one line.
  for (const char* keys : {"Strg+F", "Strg+J", "Strg+O", "Strg+Umschalt+O", "Strg+Q", "Strg+W, Esc", "Strg+C"})
    EXPECT_TRUE(shown[0].contains(QStringLiteral("nowrap; padding-right:12px\"><b>") + QLatin1String(keys) +
                                  QStringLiteral("</b>")))
        << keys;
  EXPECT_TRUE(shown[1].contains(QStringLiteral("Katalogordner: ") + QString::fromStdString(folder.path().string())))
      << shown[1].toStdString();

  EXPECT_EQ(action("Beenden")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  action("Beenden")->trigger();
  // Beenden closes the window.
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MenuBar, AFolderWhoseNameIsNoUtf8OpensAgainFromTheRecentOnes) {
  TemporaryFolder parent;
  const QByteArray latin1 = bytesOf(parent) + "/Kataloge \xC4rzte";
  ASSERT_EQ(::mkdir(latin1.constData(), 0755), 0);
  const std::string base = latin1.toStdString() + "/";
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"ZE-Katalog.csv", "2031;BE;NEU;NEU.1;Neu;6,00;;;\r\n"},
           {"Fu\xC3\x9Fnoten.txt", ""},
           {"OPS-Kodes.csv", ""},
           {"OPS-Zuordnung.csv", ""}})
    std::ofstream(base + name, std::ios::binary) << text;
  // Opens the folder through the form with its raw bytes, without the folder dialog.
  window->form().runUserEvent([this, &latin1] { window->form().openFolder(latin1); });
  EXPECT_EQ(window->form().zeBox()->text(), "NEU.1");
  EXPECT_EQ(app::recentFolders().value(0), latin1);
  // Back in the folder before, then to the Latin-1 one from the menu.
  QMenu* recent = recentMenu();
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->actions().size(), 2);
  recent->actions().at(1)->trigger();
  EXPECT_EQ(window->form().zeBox()->text(), "ZE01.01");
  // Reopening the first folder moved it to the front, so index 1 now holds the non-UTF-8 folder.
  recent->actions().at(1)->trigger();
  EXPECT_EQ(window->form().zeBox()->text(), "NEU.1");
  // The catalog keeps the folder's name as the same bytes, not a converted text.
  EXPECT_EQ(QByteArray::fromStdString(window->form().catalog().folder().name()), latin1);
  // Opening the folder by its bytes raised no message.
  EXPECT_TRUE(messages.empty());
}

// Words Qt writes in English when its translations are missing.
const QStringList kEnglish = {QStringLiteral("Look in"), QStringLiteral("Choose"),    QStringLiteral("Cancel"),
                              QStringLiteral("Directory"), QStringLiteral("Files of type"), QStringLiteral("Copy"),
                              QStringLiteral("Select All"), QStringLiteral("Paste"),  QStringLiteral("Undo"),
                              QStringLiteral("Redo"),      QStringLiteral("Delete"),   QStringLiteral("Cu&t"),
                              QStringLiteral("&Copy"),     QStringLiteral("Open")};

// Gathers, from the widget and all its descendants, the texts of labels, buttons, combo box items
// and actions, the places where Qt's own English words would show.
QStringList textsOf(const QWidget& widget) {
  QStringList texts;
  for (const QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) texts << button->text();
  for (const QComboBox* box : widget.findChildren<QComboBox*>())
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  for (const QAction* action : widget.findChildren<QAction*>()) texts << action->text();
  return texts;
}

// A text is flagged if it equals an English word once '&' marks are removed from both, so "Cu&t"
// matches "Cut". It is also flagged if it begins with that word and a space, as "Open folder"
// would.
void expectNoEnglish(const QStringList& texts, const char* where) {
  for (const QString& text : texts)
    for (const QString& word : kEnglish)
      EXPECT_FALSE(QString(text).remove(QLatin1Char('&')) == QString(word).remove(QLatin1Char('&')) ||
                   text.startsWith(word + QLatin1Char(' ')))
          << where << ": " << text.toStdString();
}

TEST(GermanEverywhere, FolderDialogAndContextMenusSpeakGerman) {
  // Fails with the package to install when Qt's German translations cannot be loaded.
  ASSERT_TRUE(app::installGermanTranslations(*QCoreApplication::instance()))
      << "Qt's German translations (qt6-translations-l10n) are missing";
  QFileDialog dialog(nullptr, QStringLiteral("Katalogordner w\u00E4hlen"));
  // Qt's own dialog, not the platform's, so that its labels and buttons are widgets that textsOf
  // can find.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.show();
  const QStringList dialogTexts = textsOf(dialog);
  EXPECT_TRUE(dialogTexts.contains(QStringLiteral("Abbrechen"))) << dialogTexts.join(QLatin1Char('|')).toStdString();
  expectNoEnglish(dialogTexts, "folder dialog");

  QPlainTextEdit text;
  text.setPlainText(QStringLiteral("Text"));
  std::unique_ptr<QMenu> menu(text.createStandardContextMenu());
  QStringList menuTexts;
  for (const QAction* action : menu->actions()) menuTexts << action->text();
  // Exactly one entry must begin with "&Kopieren" and a tab, after which the menu shows the
  // entry's shortcut.
  EXPECT_TRUE(menuTexts.filter(QRegularExpression(QStringLiteral("^&Kopieren\t"))).size() == 1)
      << menuTexts.join(QLatin1Char('|')).toStdString();
  expectNoEnglish(menuTexts, "context menu");
}

}  // namespace
