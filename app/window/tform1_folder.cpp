// Opening another catalog folder: the catalog reads it from now on, loaded
// as a start there would.

#include <QFile>

#include "app/dialogs.h"
#include "app/window/tform1.h"

QString TForm1::chooseFolder() {
  return app::dialogs::folder(this, QStringLiteral("Ordner \u00F6" "ffnen"), folderName());
}

QString TForm1::folderName() const { return QFile::decodeName(QByteArray::fromStdString(Data.folder().name())); }

void TForm1::openFolder(const QString& folder) { openFolder(QFile::encodeName(folder)); }

void TForm1::openFolder(const QByteArray& folder) {
  if (folder.isEmpty()) return;
  Data.setFolder(catalog::CatalogFolder::open(folder.toStdString()));
  Init(this);
}
