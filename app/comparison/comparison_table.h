#pragma once
// The year comparison as a table of texts: the same columns and cells on
// the command line, in the window and in the workbook.

#include <QStringList>
#include <vector>

#include "app/workbook_file.h"
#include "catalog/queries/budget.h"
#include "catalog/queries/year_comparison.h"

namespace app {

QStringList comparisonHeader();
QStringList comparisonCells(const catalog::ComparisonRow& row);
// The header with the amounts' columns as numbers.
std::vector<WorkbookColumn> comparisonWorkbookColumns();
// The budget's columns after the comparison's, when volumes are given:
// "Anzahl", "Summe alt", "Summe neu", "Differenz Summe".
QStringList budgetHeader();
QStringList budgetCells(const catalog::ComparisonRow& row, const std::optional<catalog::Amount>& count);
std::vector<WorkbookColumn> budgetWorkbookColumns();
// What the volumes come to at both years' amounts, for the summary line.
QString budgetSummary(const catalog::BudgetSummary& budget, const QString& before, const QString& after);
// The volumes' codes that the old year lacks; empty when there are none.
QString codesWithoutOldZeNote(const std::vector<std::string>& codes, const QString& before);
// The catalog's years, oldest first, as the messages name them.
QStringList catalogYears(const catalog::Catalog& catalog);

}  // namespace app
