/*
 * Builds the German, Windows-1252 texts of the program's errors and notes. Most file errors begin
 * with fileInFolder, which names the file and its folder, and end with reasonOf, which turns an
 * errno value into a German reason. userText chooses which text the user sees for any caught
 * exception. The search notes are assembled from one another, so yearMissingNote repeats exactly
 * the texts of yearMissingText and searchedYearNote.
 */
#include "catalog/base/errors.h"

#include <new>
#include <system_error>

#include <climits>
#include <cerrno>
#include <unistd.h>

#include "catalog/base/cp1252.h"
#include "catalog/base/german_numbers.h"
#include "catalog/base/keys.h"

namespace catalog {

namespace {

// "Datei NAME in ORDNER": a path is split at its last "/"; for a bare name,
// or one in ".", the current directory is named. File names are bytes of
// the system's encoding, shown in the code page of every message.
std::string fileInFolder(std::string_view fileName) {
  std::string folder, name(fileName);
  // A slash at position 0 keeps "/" as the folder: "/k.csv" gives folder "/" and name "k.csv",
  // while "data/k.csv" gives folder "data".
  if (const auto slash = fileName.rfind('/'); slash != std::string_view::npos) {
    folder = std::string(fileName.substr(0, slash == 0 ? 1 : slash));
    name = std::string(fileName.substr(slash + 1));
  }
  // A bare name or a name in "." is shown with the current directory; if getcwd fails, the folder
  // stays empty and the text is only "Datei NAME".
  if (folder.empty() || folder == ".") {
    folder.clear();
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) folder = buffer;
  }
  std::string text = "Datei " + name;
  // The folder, whether cut from the path or taken from getcwd, is converted from UTF-8 into the
  // code page before it is appended.
  if (!folder.empty()) text += " in " + cp1252::fromUtf8(folder);
  return text;
}

}  // namespace

Error cannotOpen(std::string_view fileName, int errorNumber) {
  // The literal is split right after the hex escape, so that the letters that follow, which are
  // hex digits themselves, are not read into the escape.
  return Error(fileInFolder(fileName) + " kann nicht ge\xF6" "ffnet werden: " + reasonOf(errorNumber));
}

Error notARegularFile(std::string_view fileName) {
  return Error(fileInFolder(fileName) + " kann nicht ge\xF6" "ffnet werden: Keine gew\xF6hnliche Datei");
}

Error cannotCreate(std::string_view fileName, int errorNumber) {
  return Error(fileInFolder(fileName) + " kann nicht erstellt werden: " + reasonOf(errorNumber));
}

Error cannotKeepBackup(std::string_view backupName, int errorNumber) {
  return Error(fileInFolder(backupName) + " kann als Sicherung der Datei davor nicht angelegt werden: " +
               reasonOf(errorNumber) + "; es wurde nichts geschrieben");
}

Error cannotRead(std::string_view fileName, int errorNumber) {
  return Error(fileInFolder(fileName) + " kann nicht gelesen werden: " + reasonOf(errorNumber));
}

// The failed file is named first, then the already replaced one, and last the backup, whose name
// is the part after the last "/" plus "~": "data/k.csv" gives "k.csv~".
Error cannotRestore(std::string_view fileName, int errorNumber, std::string_view failedFile, int failedError) {
  return Error(fileInFolder(failedFile) + " kann nicht erstellt werden: " + reasonOf(failedError) + "; " +
               fileInFolder(fileName) + " ist schon ersetzt und kann nicht zur\xFC" "ckgeholt werden: " +
               reasonOf(errorNumber) + ". Die Datei davor liegt als " +
               std::string(fileName.substr(fileName.rfind('/') == std::string_view::npos ? 0 : fileName.rfind('/') + 1)) +
               "~ daneben");
}

Error wouldBeTooLarge(std::string_view fileName) {
  return Error(fileInFolder(fileName) + " w\xFCrde gr\xF6\xDF" "er als 1 GiB und k\xF6nnte nicht mehr gelesen werden; es wurde nichts geschrieben");
}

Error holdsNul(std::string_view fileName, std::size_t offset) {
  // The offset counts from 0, but the message counts from 1 with thousands points, so offset 1233
  // is shown as "1.234".
  return Error(fileInFolder(fileName) + " enth\xE4lt an Byte " + withThousandPoints(std::to_string(offset + 1)) +
               " ein NUL-Byte, hinter dem nichts mehr gelesen wird; es wurde nichts geschrieben");
}

Error changedSinceRead(std::string_view fileName) {
  return Error(fileInFolder(fileName) + " wurde seit dem Einlesen ge\xE4ndert; es wurde nichts geschrieben. Bitte erneut einlesen");
}

Error folderIsReadOnly(std::string_view folder) {
  return Error("Ordner " + cp1252::fromUtf8(std::string(folder)) + " ist schreibgesch\xFCtzt; es kann nichts importiert werden");
}

Error isSymbolicLink(std::string_view fileName) {
  return Error(fileInFolder(fileName) +
               " ist eine symbolische Verkn\xFCpfung; OPS-Match ersetzt sie nicht. Bitte die Datei selbst in den Ordner legen");
}

std::string rebuildWouldDrop(std::size_t dropped, std::size_t total) {
  return "OPS-Match w\xFCrde " + std::to_string(dropped) + " von " + std::to_string(total) +
         " Zeilen entfernen. Trotzdem schreiben?";
}

Error replacedWhileSaving(std::string_view fileName) {
  return Error(fileInFolder(fileName) + " kann nicht erstellt werden: Die neue Datei wurde w\xE4hrend des Schreibens ersetzt");
}

Error tooLarge(std::string_view fileName) {
  return Error(fileInFolder(fileName) + " ist gr\xF6\xDF" "er als 1 GiB und wird nicht gelesen");
}

Error indexOutOfRange(long long index) {
  return Error("Der Index der Liste \xFC" "berschreitet das Maximum (" + std::to_string(index) + ")");
}

Error folderCannotBeOpened(std::string_view folder, int errorNumber) {
  std::string text(kFolderCannotBeOpened);
  // "%2" is replaced before "%1"; otherwise a "%2" inside the folder name, which now stands before
  // the real placeholder, would be found and replaced instead.
  text.replace(text.find("%2"), 2, reasonOf(errorNumber));
  text.replace(text.find("%1"), 2, folder);
  return Error(text);
}

Error rebuildNeedsCompleteLoad() {
  return Error("OPS-Match nicht m\xF6glich: Der Katalog wurde nicht vollst\xE4ndig geladen; es wurde nichts geschrieben");
}

Error rebuildRunningElsewhere(std::string_view lockFile, const std::optional<LockHolder>& holder) {
  std::string where = concat({"Sperrdatei ", lockFile});
  // The user and the process are appended only when the lock's holder is known; otherwise only the
  // lock file is named.
  if (holder) where += concat({", gehalten von Benutzer ", holder->user, ", Prozess ", std::to_string(holder->process)});
  return Error(concat({"OPS-Match l\xE4uft bereits in einem anderen Programm f\xFCr diesen Ordner (", where,
                       "); es wurde nichts geschrieben"}));
}

std::string outOfMemoryText() { return "Nicht gen\xFCgend Arbeitsspeicher; der Vorgang wurde abgebrochen"; }

std::string unknownErrorText() { return "Unbekannter Fehler"; }

std::string userText(const std::exception& error) {
  // A catalog::Error is checked first, so its own German text wins over every other kind of
  // exception.
  if (const auto* own = dynamic_cast<const Error*>(&error)) return own->what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) return outOfMemoryText();
  // Only the generic and system categories carry errno values that reasonOf can translate; a code
  // of any other category falls through to the unknown-error text.
  if (const auto* system = dynamic_cast<const std::system_error*>(&error);
      system && (system->code().category() == std::generic_category() || system->code().category() == std::system_category()))
    return reasonOf(system->code().value());
  return unknownErrorText();
}

// EMFILE and ENFILE share one text; any number not listed is shown as "Systemfehler" followed by
// the number, so no call ever returns an empty reason.
std::string reasonOf(int errorNumber) {
  switch (errorNumber) {
    case EACCES: return "Keine Berechtigung";
    case EPERM: return "Die Operation ist nicht erlaubt";
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case ENOTDIR: return "Ist kein Verzeichnis";
    case EISDIR: return "Ist ein Verzeichnis";
    case EEXIST: return "Die Datei existiert bereits";
    case ENOSPC: return "Auf dem Ger\xE4t ist kein Speicherplatz mehr verf\xFC" "gbar";
    case EDQUOT: return "Der zugewiesene Plattenplatz (Quota) ist \xFC" "berschritten";
    case EROFS: return "Das Dateisystem ist nur lesbar";
    case EIO: return "Eingabe-/Ausgabefehler";
    case ENAMETOOLONG: return "Der Dateiname ist zu lang";
    case ELOOP: return "Zu viele Ebenen aus symbolischen Verkn\xFCpfungen";
    case EMFILE:
    case ENFILE: return "Zu viele offene Dateien";
    case ENOMEM: return "Nicht gen\xFCgend Hauptspeicher verf\xFC" "gbar";
    case EBUSY: return "Das Ger\xE4t oder die Ressource ist belegt";
    case ETXTBSY: return "Das Programm wird gerade ausgef\xFChrt";
    case EAGAIN: return "Die Ressource ist zur Zeit nicht verf\xFC" "gbar";
    case ENXIO: return "Kein solches Ger\xE4t oder keine solche Adresse";
    case EFBIG: return "Die Datei ist zu gro\xDF";
    case EXDEV: return "Ung\xFCltige Verkn\xFCpfung \xFC" "ber Ger\xE4tegrenzen hinweg";
    default: return "Systemfehler " + std::to_string(errorNumber);
  }
}

std::string ignoredNote(const std::vector<std::string>& ignored) {
  std::string note = "ignoriert: ";
  // The separator goes before every element but the first; an empty list gives "ignoriert: "
  // alone.
  for (std::size_t i = 0; i < ignored.size(); ++i) note += (i ? ", " : "") + ignored[i];
  return note;
}

std::string yearMissingText(std::string_view year) { return "Jahr " + std::string(year) + " fehlt im Katalog"; }

std::string yearMissingNote(std::string_view missing, std::string_view searched) {
  return yearMissingText(missing) + "; " + searchedYearNote(searched);
}

std::string searchedYearNote(std::string_view year) { return "gesucht in " + std::string(year); }

std::string incompleteCatalogNote() {
  return "Der Katalog wurde nicht vollst\xE4ndig geladen; die Suche ist erst nach dem n\xE4" "chsten Laden m\xF6glich.";
}

}  // namespace catalog
