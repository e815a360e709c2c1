#pragma once
// What a case can bill: the codes of one case (a pasted case list, each
// code counted as often as it is listed) read against one year's catalog.
// Every ZE it can bill with its count, amount and sum and the codes that
// decide it; what it cannot bill and why (codes that bill only in
// combination, combination_rule.h); the codes without a ZE; the total of
// the federal amounts. A code that triggers several ZEs counts for the one
// the OPS field selects; the others are named beside it, since age or DRG
// decide, which the catalog does not know.

#include <optional>
#include <string>
#include <vector>

#include "catalog/tables/catalog.h"
#include "catalog/queries/search_result.h"

namespace catalog {

enum class CaseStatus { Billable, NotBillable, NoZe };

struct CaseLine {
  CaseStatus status = CaseStatus::Billable;
  std::string kind;         // "BE", "KH"; empty for a code without a ZE
  std::string group, ze;    // the ZE billed; for what cannot be billed, the group or ZE it would be
  std::string description;
  std::size_t count = 0;    // how often its codes are listed
  std::string amount;       // as shown: "1.736,12", "krankenhausindividuell"
  std::string sum;          // count times amount, German; empty without a federal amount
  std::string codes;        // what decides it: "8-854.2", "8-836.m0 + 8-836.n5"
  std::string note;         // "auch ZE01.02 m\xF6glich", "8-836.60 ohne Kombinationskode"
  std::vector<std::string> footnotes;  // a billable ZE's, "2: Nur abrechenbar …"
};

struct CaseSummary {
  std::string year;
  std::vector<CaseLine> lines;  // billable, then not billable, then no ZE; each in the order of the list
  std::string total;            // the federal sums' total, German ("0,00" when none)
};

// result: a code search of one year (result.year set); its first row of a
// code is the ZE the OPS field selects.
CaseSummary summarizeCase(const Catalog& catalog, const SearchResult& result);

// The case's table, as the command line prints it and the search window
// shows and copies it: a header, a line per case line, the total.
enum class CaseColumn { Status, Ze, Description, Count, Amount, Sum, Codes, Hint };
inline constexpr int kCaseColumns = static_cast<int>(CaseColumn::Hint) + 1;
std::string_view caseColumnTitle(CaseColumn column);
std::vector<std::string> caseLineFields(const CaseLine& line);
std::vector<std::string> caseTotalFields(const CaseSummary& summary);
// The same, tab-separated: a tab or line end inside a field reads as a blank.
std::string caseHeader();
std::string caseLineText(const CaseLine& line);
std::string caseTotalText(const CaseSummary& summary);
// The total in words, with what it leaves out: "Summe bundeseinheitlich:
// 5.208,36 €", and the billable hospital-specific ZEs, which have no
// federal amount ("krankenhausindividuell, nicht in der Summe: ZE2031-87").
std::string caseTotalNote(const CaseSummary& summary);
// A status as the table writes it: "abrechenbar", "nicht abrechenbar", "kein ZE".
std::string_view caseStatusText(CaseStatus status);
// A billable line's note and footnotes in one text.
std::string caseHint(const CaseLine& line);

}  // namespace catalog
