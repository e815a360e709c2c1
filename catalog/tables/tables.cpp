/*
 * Reads the catalog folder's files into shared texts cut into line pieces, then fills the tables'
 * columns as pieces of those texts. Catalog lines are stored whole, and splitCatalog derives their
 * columns later; footnotes, OPS texts and assignments are each cut into a key column and a text
 * column. The footnote file is read under its UTF-8 spelling or kFootnoteFile. An optional file is
 * loaded only when something by its name is there or stat fails for another reason than absence.
 */
#include "catalog/tables/tables.h"

#include "catalog/base/fields.h"
#include "catalog/files/file_reading.h"
#include "catalog/files/lines.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace catalog {
namespace {

Piece pieceOf(std::string_view whole, std::string_view part) {
  // An empty field's view need not point into the file; an empty piece at offset 0 reads the same.
  if (part.empty()) return {0, 0};
  return {static_cast<std::uint32_t>(part.data() - whole.data()), static_cast<std::uint32_t>(part.size())};
}

// Cuts every line into a key and a text, both pieces of the file.
template <typename Cut>
void fillKeyed(Column& keys, Column& texts, const LoadedFile& file, Cut cut,
               const std::function<void()>& progress = {}) {
  const std::string_view whole = *file.text;
  std::vector<Piece> keyPieces, textPieces;
  keyPieces.reserve(file.lines.size());
  textPieces.reserve(file.lines.size());
  for (const Piece& line : file.lines) {
    // Calls progress on the first line and then once every 262144 (2^18) lines.
    if (progress && keyPieces.size() % (std::size_t{1} << 18) == 0) progress();
    const KeyedView fields = cut(whole.substr(line.offset, line.length));
    keyPieces.push_back(pieceOf(whole, fields.key));
    textPieces.push_back(pieceOf(whole, fields.text));
  }
  // Both columns are given the same text that their pieces index into.
  keys.assign(file.text, std::move(keyPieces));
  texts.assign(file.text, std::move(textPieces));
}

}  // namespace

namespace {
constexpr char kFootnoteFileUtf8[] = "Fu\xC3\x9Fnoten.txt";
}  // namespace

FileText readCatalogFile(const CatalogFolder& folder, const std::string& name, const std::function<void()>& progress) {
  const std::string shown = folder.shown(name);
  if (name == kFootnoteFile)
    return readWholeFile(folder, shown, {kFootnoteFileUtf8, name}, progress, ReadUpTo::FirstNul);
  return readWholeFile(folder, shown, {name}, progress, ReadUpTo::FirstNul);
}

void ensureCatalogFileReadable(const CatalogFolder& folder, const std::string& name) {
  if (name == kFootnoteFile) return ensureReadable(folder, folder.shown(name), {kFootnoteFileUtf8, name});
  ensureReadable(folder, folder.shown(name), {name});
}

namespace {
bool somethingNamed(const CatalogFolder& folder, const char* name, struct stat& file) {
  return ::fstatat(folder.fd(), name, &file, AT_SYMLINK_NOFOLLOW) == 0;
}
}  // namespace

std::string catalogFilePath(const CatalogFolder& folder, const std::string& name) {
  if (name != kFootnoteFile) return name;
  struct stat file {};
  // The name as given is used only when nothing has the UTF-8 spelling and something has that
  // name; in every other case, neither being there included, the UTF-8 name is returned.
  if (!somethingNamed(folder, kFootnoteFileUtf8, file) && somethingNamed(folder, kFootnoteFile, file)) return name;
  return kFootnoteFileUtf8;
}

LoadedFile loadCatalogFile(const CatalogFolder& folder, const std::string& name, const std::function<void()>& progress) {
  auto text = std::make_shared<const FileText>(readCatalogFile(folder, name, progress));
  std::vector<Piece> lines = linePieces(*text, progress);
  if (progress) progress();
  return {std::move(text), std::move(lines)};
}

bool catalogFileIsThere(const CatalogFolder& folder, const std::string& name) {
  struct stat file {};
  // A failing stat counts as absence only when errno is ENOENT; any other error makes the file
  // count as there, so loading it reports that error.
  return somethingNamed(folder, catalogFilePath(folder, name).c_str(), file) || errno != ENOENT;
}

std::optional<LoadedFile> loadOptionalCatalogFile(const CatalogFolder& folder, const std::string& name) {
  if (!catalogFileIsThere(folder, name)) return std::nullopt;
  return loadCatalogFile(folder, name);
}

void fillCatalogLines(CatalogTable& table, LoadedFile file) {
  table.CatalogLines.assign(std::move(file.text), std::move(file.lines));
}

void splitCatalog(CatalogTable& table) {
  const Column& lines = table.CatalogLines;
  // Each derived column is cut from CatalogLines, so this runs after fillCatalogLines.
  table.GroupKeys.derive(lines, catalogGroupKeyOf);
  table.ZeCodes.derive(lines, catalogZeCodeOf);
  table.Descriptions.derive(lines, catalogDescriptionOf);
  table.Amounts.derive(lines, catalogAmountOf);
  table.OpsLists.derive(lines, catalogOpsListOf);
  table.FootnoteRefs.derive(lines, catalogFootnoteRefsOf);
}

void fillFootnotes(FootnoteTable& table, const LoadedFile& file) {
  fillKeyed(table.FootnoteKeys, table.FootnoteTexts, file, footnoteFieldsOf);
}

void fillOpsTexts(OpsTextTable& table, const LoadedFile& file, const std::function<void()>& progress) {
  fillKeyed(table.OpsKeys, table.OpsTexts, file, opsFieldsOf, progress);
}

void fillAssignments(AssignmentTable& table, const LoadedFile& file, const std::function<void()>& progress) {
  fillKeyed(table.AssignmentKeys, table.AssignmentTargets, file, assignmentFieldsOf, progress);
}

}  // namespace catalog
