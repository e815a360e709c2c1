/*
 * Presents a catalog::CaseSummary as a read-only Qt table and exports it. setSummary() replaces
 * the summary inside a model reset. data() renders caseLineFields per column, right-aligns count,
 * amount and sum, and sets non-billable lines in italics. asTabSeparated() adds header and total
 * rows with paste-ready cells. workbookColumns() and workbookRows() supply titles, number formats
 * and raw cell texts for a workbook file.
 */
#include "app/search/case_summary_model.h"

#include <QFont>

#include "app/search/search_results_model.h"
#include "app/shown_text.h"
#include "app/text_codec.h"

namespace app {
namespace {

// With forPasting set, each cell passes through spreadsheetCell; workbook rows take the raw text.
QStringList cells(const std::vector<std::string>& fields, bool forPasting) {
  QStringList shown;
  for (const std::string& field : fields) shown << (forPasting ? spreadsheetCell(toQString(field)) : toQString(field));
  return shown;
}

// One title per case column, in enum order from 0 to kCaseColumns - 1.
QStringList headerCells() {
  QStringList titles;
  for (int column = 0; column < catalog::kCaseColumns; ++column)
    titles << toQString(catalog::caseColumnTitle(static_cast<catalog::CaseColumn>(column)));
  return titles;
}

bool isNumberColumn(int column) {
  using catalog::CaseColumn;
  return column == static_cast<int>(CaseColumn::Count) || column == static_cast<int>(CaseColumn::Amount) ||
         column == static_cast<int>(CaseColumn::Sum);
}

}  // namespace

void CaseSummaryModel::setSummary(catalog::CaseSummary summary) {
  beginResetModel();
  summary_ = std::move(summary);
  endResetModel();
}

void CaseSummaryModel::clear() { setSummary({}); }

int CaseSummaryModel::rowCount(const QModelIndex& parent) const {
  // A flat table, so a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(summary_.lines.size());
}

int CaseSummaryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : catalog::kCaseColumns; }

QVariant CaseSummaryModel::data(const QModelIndex& index, int role) const {
  // Rows beyond the summary's end give an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const catalog::CaseLine& line = summary_.lines[static_cast<std::size_t>(index.row())];
  if (role == Qt::TextAlignmentRole && isNumberColumn(index.column()))
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
  // What bills nothing reads as the search's rows without a ZE do.
  if (role == Qt::FontRole && line.status != catalog::CaseStatus::Billable) {
    QFont italic;
    italic.setItalic(true);
    return italic;
  }
  // The tooltip repeats the cell text, so a cut-off cell can be read in full.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  return shownText(catalog::caseLineFields(line).at(static_cast<std::size_t>(index.column())));
}

QVariant CaseSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return toQString(catalog::caseColumnTitle(static_cast<catalog::CaseColumn>(section)));
}

QString CaseSummaryModel::asTabSeparated() const {
  QStringList lines{headerCells().join(QLatin1Char('\t'))};
  for (const catalog::CaseLine& line : summary_.lines)
    lines << cells(catalog::caseLineFields(line), true).join(QLatin1Char('\t'));
  lines << cells(catalog::caseTotalFields(summary_), true).join(QLatin1Char('\t'));
  // Every line ends with a newline, including the total's.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::vector<WorkbookColumn> CaseSummaryModel::workbookColumns() {
  std::vector<WorkbookColumn> columns;
  for (const QString& title : headerCells()) columns.push_back({title, {}});
  // Entries are indexed by enum value, so there is one entry per header title. Count gets an
  // integer format, and amount and sum get the amount format.
  columns[static_cast<std::size_t>(catalog::CaseColumn::Count)].numberFormat = QStringLiteral("0");
  for (const catalog::CaseColumn money : {catalog::CaseColumn::Amount, catalog::CaseColumn::Sum})
    columns[static_cast<std::size_t>(money)].numberFormat = amountFormat();
  return columns;
}

std::vector<QStringList> CaseSummaryModel::workbookRows() const {
  std::vector<QStringList> rows;
  for (const catalog::CaseLine& line : summary_.lines) rows.push_back(cells(catalog::caseLineFields(line), false));
  // The total row comes last. There is no header row here, because the titles travel in
  // workbookColumns().
  rows.push_back(cells(catalog::caseTotalFields(summary_), false));
  return rows;
}

}  // namespace app
