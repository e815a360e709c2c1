/*
 * Helpers for table windows: a copy action, close keys, the selected rows and workbook saving. The
 * one-sheet save wraps the several-sheet save, which asks for a path, writes through
 * runCatchingErrors and remembers the folder only after the write succeeded.
 */
#include "app/table_window.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <set>

#include "app/error_display.h"

namespace app {

void addCopyAction(QTableView* table, std::function<void()> copy) {
  auto* action = new QAction(QStringLiteral("Kopieren"), table);
  action->setShortcut(QKeySequence::Copy);
  // WidgetShortcut keeps Ctrl+C to the focused table, so the window's other widgets keep their own
  // copy.
  action->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(action, &QAction::triggered, table, std::move(copy));
  table->addAction(action);
  table->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void addCloseKeys(QWidget* window) {
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
    auto* closing = new QAction(window);
    closing->setShortcut(keys);
    QObject::connect(closing, &QAction::triggered, window, &QWidget::close);
    window->addAction(closing);
  }
}

std::vector<int> selectedRows(const QTableView& table) {
  std::set<int> rows;
  // selectedIndexes gives one index per cell; the set drops repeats and sorts, so three cells in
  // row 4 give one entry.
  for (const QModelIndex& index : table.selectionModel()->selectedIndexes()) rows.insert(index.row());
  return {rows.begin(), rows.end()};
}

void saveRowsAsWorkbook(QWidget* parent, const QString& proposed, const QString& sheet,
                        const std::function<std::vector<WorkbookColumn>()>& columns,
                        const std::function<std::vector<QStringList>()>& rows) {
  saveSheetsAsWorkbook(parent, proposed, [&] { return std::vector<WorkbookSheet>{{sheet, columns(), rows()}}; });
}

void saveSheetsAsWorkbook(QWidget* parent, const QString& proposed,
                          const std::function<std::vector<WorkbookSheet>()>& sheets) {
  const QString file = askForWorkbookPath(parent, proposed);
  if (file.isEmpty()) return;
  if (const auto error = runCatchingErrors([&] { writeWorkbook(file, sheets()); })) return showErrorMessage(*error);
  rememberWorkbookFolder(file);
}

}  // namespace app
