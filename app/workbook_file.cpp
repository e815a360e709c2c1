/*
 * Turns the window's tables of Qt strings into the export writer's UTF-8 sheets and has them
 * written to a workbook file, so a failure reaches the caller as one German message that names the
 * file. A sheet keeps its column and row order through the conversion. The folder last saved to is
 * kept in the application settings, and the save dialog proposes it until it no longer exists. The
 * number formats handed out here are Excel format codes for the columns that hold amounts,
 * differences and percentages.
 */
#include "app/workbook_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "app/dialogs.h"
#include "app/text_codec.h"
#include "catalog/base/errors.h"
#include "export/workbook_writer.h"

namespace app {
namespace {

std::string utf8Of(const QString& text) { return text.toUtf8().toStdString(); }

// Copies the sheet name, each column's header and number format, and every cell, converted to
// UTF-8, in the same order. The rows are reserved up front, since a sheet can hold many.
exporting::Sheet sheetOf(const WorkbookSheet& sheet) {
  exporting::Sheet written{utf8Of(sheet.name), {}, {}};
  for (const WorkbookColumn& column : sheet.columns)
    written.columns.push_back({utf8Of(column.header), utf8Of(column.numberFormat)});
  written.rows.reserve(sheet.rows.size());
  for (const QStringList& row : sheet.rows) {
    std::vector<std::string>& cells = written.rows.emplace_back();
    cells.reserve(static_cast<std::size_t>(row.size()));
    for (const QString& cell : row) cells.push_back(utf8Of(cell));
  }
  return written;
}

}  // namespace

namespace {

// Each call opens a new settings object under the same fixed organisation and application names,
// so a value set through one is read back by the next.
QSettings settings() { return QSettings(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo")); }
const QString kFolderKey = QStringLiteral("Speichern/Ordner");

}  // namespace

QString workbookFolder() {
  const QString last = settings().value(kFolderKey).toString();
  // A remembered folder that has since been removed or renamed is passed over. The documents
  // folder follows, and the home folder when the platform reports no documents folder.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? QDir::homePath() : documents;
}

void rememberWorkbookFolder(const QString& file) {
  // Stores the absolute folder of the file chosen, not the file itself.
  settings().setValue(kFolderKey, QFileInfo(file).absolutePath());
}

QString askForWorkbookPath(QWidget* parent, const QString& proposed) {
  QString file = dialogs::saveFile(parent, QStringLiteral("Als Excel-Datei speichern"),
                                  QDir(workbookFolder()).filePath(proposed),
                                  QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
  // A name typed without the ending gets it: "Vergleich" becomes "Vergleich.xlsx", while "a.XLSX"
  // stays as typed. An empty result from a cancelled dialog stays empty.
  if (!file.isEmpty() && !file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) file += QStringLiteral(".xlsx");
  return file;
}

QString amountFormat() { return QStringLiteral("#,##0.00"); }
// The sections are positive, negative and zero, so a zero is shown without a sign.
QString differenceFormat() { return QStringLiteral("+#,##0.00;-#,##0.00;0.00"); }
QString percentFormat() { return QStringLiteral("+0.0;-0.0;0.0"); }
QString percentageFormat() { return QStringLiteral("+0.0%;-0.0%;0.0%"); }

void writeWorkbook(const QString& path, const QString& sheet, const std::vector<WorkbookColumn>& columns,
                   const std::vector<QStringList>& rows) {
  writeWorkbook(path, {{sheet, columns, rows}});
}

void writeWorkbook(const QString& path, const std::vector<WorkbookSheet>& sheets) {
  std::vector<exporting::Sheet> written;
  for (const WorkbookSheet& sheet : sheets) written.push_back(sheetOf(sheet));
  writeWorkbook(path, written);
}

void writeWorkbook(const QString& path, const std::vector<exporting::Sheet>& written) {
  try {
    exporting::writeWorkbook(QFile::encodeName(path).toStdString(), written);
  } catch (const catalog::Error& error) {
    // Only catalog::Error is rewrapped: it gains the path in native separators and the writer's
    // reason. Any other exception passes through unchanged.
    throw catalog::Error(toCp1252(QStringLiteral("Die Excel-Datei \u201E%1\u201C kann nicht geschrieben werden: %2")
                                      .arg(QDir::toNativeSeparators(path), toQString(error.what()))));
  }
}

}  // namespace app
