/*
 * Reads catalog files into memory and cuts their lines into table columns. loadCatalogFile reads a
 * file up to its first NUL into one shared buffer and records every line as an offset and a
 * length. The fill functions then give that buffer and the pieces to columns, so keys, texts and
 * fields are pieces of the same text. The footnote file can exist under a UTF-8 name or under
 * kFootnoteFile, and both names are passed on as candidates.
 */
#include "catalog/tables.h"

#include "catalog/fields.h"
#include "catalog/file_reading.h"
#include "catalog/lines.h"

#include <sys/stat.h>

#include <cerrno>

namespace catalog {
namespace {

Piece pieceOf(std::string_view whole, std::string_view part) {
  // An empty part gives offset 0, because its data pointer need not point into whole.
  if (part.empty()) return {0, 0};
  // The offset is the distance from the start of the buffer; both offset and length are narrowed
  // to 32 bits.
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
    // Calls progress before the first line and then every 2^18 = 262144 lines, so that long files
    // keep the caller's progress running.
    if (progress && keyPieces.size() % (std::size_t{1} << 18) == 0) progress();
    const KeyedView fields = cut(whole.substr(line.offset, line.length));
    keyPieces.push_back(pieceOf(whole, fields.key));
    textPieces.push_back(pieceOf(whole, fields.text));
  }
  // Both columns get the same buffer that the pieces index into.
  keys.assign(file.text, std::move(keyPieces));
  texts.assign(file.text, std::move(textPieces));
}

}  // namespace

namespace {
constexpr char kFootnoteFileUtf8[] = "Fu\xC3\x9Fnoten.txt";
}  // namespace

FileText readCatalogFile(const std::string& name, const std::function<void()>& progress) {
  if (name == kFootnoteFile) return readWholeFile(name, {kFootnoteFileUtf8, name}, progress, ReadUpTo::FirstNul);
  return readWholeFile(name, {name}, progress, ReadUpTo::FirstNul);
}

void ensureCatalogFileReadable(const std::string& name) {
  if (name == kFootnoteFile) return ensureReadable(name, {kFootnoteFileUtf8, name});
  ensureReadable(name, {name});
}

std::string catalogFilePath(const std::string& name) {
  if (name != kFootnoteFile) return name;
  struct stat file {};
  // The plain name wins only when the UTF-8 name cannot be found by lstat and the plain name can.
  // In every other case, including when neither exists, the UTF-8 name is returned.
  if (::lstat(kFootnoteFileUtf8, &file) != 0 && ::lstat(kFootnoteFile, &file) == 0) return name;
  return kFootnoteFileUtf8;
}

LoadedFile loadCatalogFile(const std::string& name, const std::function<void()>& progress) {
  auto text = std::make_shared<const FileText>(readCatalogFile(name, progress));
  std::vector<Piece> lines = linePieces(*text, progress);
  // One more progress call after the lines are found.
  if (progress) progress();
  return {std::move(text), std::move(lines)};
}

bool catalogFileIsThere(const std::string& name) {
  struct stat file {};
  // Any lstat failure other than ENOENT, such as a permission error, counts as present, so the
  // file is then loaded rather than skipped.
  return ::lstat(catalogFilePath(name).c_str(), &file) == 0 || errno != ENOENT;
}

std::optional<LoadedFile> loadOptionalCatalogFile(const std::string& name) {
  if (!catalogFileIsThere(name)) return std::nullopt;
  return loadCatalogFile(name);
}

void fillCatalogLines(CatalogTable& table, LoadedFile file) {
  table.CatalogLines.assign(std::move(file.text), std::move(file.lines));
}

void splitCatalog(CatalogTable& table) {
  const Column& lines = table.CatalogLines;
  // Every field column is derived from the same whole lines by its own cut, so CatalogLines must
  // be filled first.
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
