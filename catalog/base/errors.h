#pragma once
// The errors the program can meet. Their texts are Windows-1252, like all
// catalog text, and are shown to the user as they stand.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/base/lock_holder.h"

namespace catalog {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// A file's errors name the file, the folder it was looked for in (the
// current directory for a bare name) and the system's reason.
Error cannotOpen(std::string_view fileName, int errorNumber);
Error notARegularFile(std::string_view fileName);
Error cannotCreate(std::string_view fileName, int errorNumber);
// The backup "name~" of the file a save would replace cannot be made.
Error cannotKeepBackup(std::string_view backupName, int errorNumber);
Error cannotRead(std::string_view fileName, int errorNumber);
// A save of several files failed at failedFile, and fileName, already
// replaced, could not be put back from its "~".
Error cannotRestore(std::string_view fileName, int errorNumber, std::string_view failedFile, int failedError);
// A file that a write would make larger than the program reads.
Error wouldBeTooLarge(std::string_view fileName);
// A file whose text ends at a NUL byte before its end, which a write would
// carry on behind.
Error holdsNul(std::string_view fileName, std::size_t offset);
// A file that changed since it was read for what is to be written.
Error changedSinceRead(std::string_view fileName);
// A folder the program cannot write in.
Error folderIsReadOnly(std::string_view folder);
Error tooLarge(std::string_view fileName);
// A file that is a symbolic link, which a save would replace by a file.
Error isSymbolicLink(std::string_view fileName);
// What a rebuild that drops most of the file asks first.
std::string rebuildWouldDrop(std::size_t dropped, std::size_t total);
// The new file's name no longer named it when it was to be renamed.
Error replacedWhileSaving(std::string_view fileName);
Error indexOutOfRange(long long index);
// %1 the folder, %2 the reason; the command line fills it with the folder
// as the system names it.
inline constexpr std::string_view kFolderCannotBeOpened = "Ordner %1 kann nicht ge\xF6" "ffnet werden: %2";
Error folderCannotBeOpened(std::string_view folder, int errorNumber);
Error rebuildNeedsCompleteLoad();
// lockFile is the lock's name in the folder; the holder when known.
Error rebuildRunningElsewhere(std::string_view lockFile, const std::optional<LockHolder>& holder);
// The text shown when memory ran out, and for an error of unknown kind.
std::string outOfMemoryText();
std::string unknownErrorText();
// What a user is told of an exception: the German text of a catalog::Error,
// the system's reason of a std::system_error, and for any other the text
// above; a library's own (English) text never.
std::string userText(const std::exception& error);

// The system's reason for a failed call, in German ("Keine Berechtigung").
std::string reasonOf(int errorNumber);

// What a search says beside its rows.
std::string ignoredNote(const std::vector<std::string>& ignored);     // "ignoriert: 03.01.2012, 1."
std::string yearMissingText(std::string_view year);                 // "Jahr 2031 fehlt im Katalog"
std::string yearMissingNote(std::string_view missing, std::string_view searched);
std::string searchedYearNote(std::string_view year);                  // "gesucht in 2012"
std::string incompleteCatalogNote();  // instead of rows, when the last load failed

}  // namespace catalog
