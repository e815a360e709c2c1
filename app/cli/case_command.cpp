// tarvelo --case: the search window's case summary on the command line.

#include <cstdio>
#include <string>

#include "app/cli/commands.h"
#include "app/cli/console.h"
#include "app/cli/lookup_scope.h"
#include "app/cli/messages.h"
#include "app/text_codec.h"
#include "catalog/queries/case_summary.h"
#include "catalog/base/cp1252.h"
#include "catalog/base/errors.h"
#include "catalog/files/file_reading.h"
#include "catalog/queries/ops_lookup.h"

namespace app {
namespace {

// The loop reads until fread returns 0, which covers both the end of input and a read error.
std::string standardInput() {
  std::string text;
  char buffer[65536];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, stdin)) text.append(buffer, read);
  return text;
}

// The case list's bytes, in the code page: a list saved as UTF-8 reads as
// one saved in Windows-1252; none, with the reason printed, when the file
// cannot be read.
std::optional<std::string> caseList(const QByteArray& caseFile) {
  // An empty case file name means the list is read from standard input. Both sources are converted
  // from UTF-8 the same way.
  if (caseFile.isEmpty()) return catalog::cp1252::fromUtf8(standardInput());
  const std::string path(caseFile.constData(), static_cast<std::size_t>(caseFile.size()));
  try {
    return catalog::cp1252::fromUtf8(catalog::readWholeFile(catalog::cp1252::fromUtf8(path), {path}));
  } catch (const std::exception& error) {
    printError(printableError(error));
    return std::nullopt;
  }
}

// The fields are printed tab-separated on one line, each made printable first.
void printFields(const std::vector<std::string>& fields) {
  QStringList shown;
  for (const std::string& field : fields) shown << printableCell(field);
  printLine(shown.join(QLatin1Char('\t')));
}

}  // namespace

// Returns 2 when the list cannot be read, holds no code, or the catalog does not load, and 0
// otherwise. The list is read and checked before the catalog is loaded. Ignored codes are only
// noted. The output is a header, one line per case line, then the totals.
int runCase(const catalog::CatalogFolder& folder, const QByteArray& caseFile, const QString& shown, const std::optional<QString>& year) {
  const std::optional<std::string> list = caseList(caseFile);
  if (!list) return 2;
  const catalog::ops_code::CodesInText listed = catalog::ops_code::codesInText(*list);
  if (listed.codes.empty()) {
    printError(messages::noCodeInCase(shown));
    return 2;
  }
  const auto catalog = loadedCatalog(folder);
  if (!catalog) return 2;
  if (!listed.ignored.empty()) printError(printable(catalog::ignoredNote(listed.ignored)));
  const std::optional<std::string> searched = searchedYear(*catalog, {false, year});
  catalog::SearchResult result = catalog::OpsLookup(*catalog).search(listed.codes, searched);
  const catalog::CaseSummary summary = catalog::summarizeCase(*catalog, result);
  printLine(toQString(catalog::caseHeader()));
  for (const catalog::CaseLine& line : summary.lines) printFields(catalog::caseLineFields(line));
  printFields(catalog::caseTotalFields(summary));
  return 0;
}

}  // namespace app
