#pragma once
// Tables saved as Excel workbooks: a bold header with a filter, frozen
// above the rows, amounts as numbers in the German format. The window's
// side of export/workbook_writer.h, which writes them; the workbook
// replaces the file only when it is complete.

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace exporting {
struct Sheet;
}

namespace app {

struct WorkbookColumn {
  QString header;
  // Empty for text; else the number format of the column's cells, which
  // come in German notation ("1.234,50", "+11,5") and are written as
  // numbers; other text in them stays text.
  QString numberFormat;
};

// The number formats of amounts, of signed differences and of percentages.
QString amountFormat();
QString differenceFormat();
QString percentFormat();
// Percent points ("+11,5") as a percentage ("+11,5 %").
QString percentageFormat();

struct WorkbookSheet {
  QString name;
  std::vector<WorkbookColumn> columns;
  std::vector<QStringList> rows;
};

// Writes the sheets to path, in order; fails with catalog::Error and a
// German reason.
void writeWorkbook(const QString& path, const std::vector<WorkbookSheet>& sheets);
// The same for sheets made for the writer itself (UTF-8 text).
void writeWorkbook(const QString& path, const std::vector<exporting::Sheet>& sheets);
// The same for one sheet.
void writeWorkbook(const QString& path, const QString& sheet, const std::vector<WorkbookColumn>& columns,
                   const std::vector<QStringList>& rows);

// Asks where to save a workbook, the name proposed given, in the folder of
// workbookFolder(): the file chosen, with the workbook's ending added when
// it lacks one; empty when cancelled.
QString askForWorkbookPath(QWidget* parent, const QString& proposed);
// Where the next workbook is proposed: the folder last saved to while it
// exists, else the documents folder.
QString workbookFolder();
// Remembers the folder of a workbook written.
void rememberWorkbookFolder(const QString& file);

}  // namespace app
