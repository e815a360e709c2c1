#pragma once
// The program's window: TForm1 with a menu bar above it, so that what the
// program can do is found without the README. The window opens at TForm1's
// first size with the menu bar and the status line added, or at the size
// it had when last closed; the form follows it. The title
// names the catalog folder; every folder shown is remembered.

#include <QMainWindow>

#include "catalog/files/catalog_folder.h"

class QLabel;
class QMenu;
class TForm1;

namespace app {

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The window on the catalog of folder (by default the folder the program
  // started in).
  explicit MainWindow(catalog::CatalogFolder folder = {});
  ~MainWindow() override;

  TForm1& form() const { return *form_; }
  QMenu* fileMenu() const { return fileMenu_; }
  QMenu* searchMenu() const { return searchMenu_; }
  QMenu* helpMenu() const { return helpMenu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void restoreSize();
  void createMenus();
  void createStatusLine();
  void showStatus();
  void followCatalog();
  void fillRecentFolders();
  void openFolder(const QByteArray& folder);
  void importAnnexes();

  TForm1* form_;
  QMenu* fileMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QMenu* searchMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* yearLink_ = nullptr;
  QLabel* importLink_ = nullptr;
};

}  // namespace app
