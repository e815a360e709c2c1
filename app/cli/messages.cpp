/*
 * Builds every German text the command line prints: the usage and version lines, the complaints of
 * option parsing, and the result lines of the rebuild, lookup, case and comparison commands. Each
 * function returns a new QString with its arguments filled in through QString::arg, and the caller
 * decides where and whether it is printed. Two messages take their core wording from the catalog's
 * own error texts through the text codec helpers, so the window and the command line word them
 * alike.
 */
#include "app/cli/messages.h"

#include <QDir>
#include <QLocale>

#include "app/text_codec.h"
#include "catalog/base/errors.h"

namespace app::messages {

QString help() {
  return QStringLiteral(
      "Tarvelo " TARVELO_VERSION " \u2013 Zusatzentgelte (ZE) und ausl\u00F6sende OPS-Kodes nachschlagen.\n"
      "\n"
      "Aufruf:\n"
      "  tarvelo [ORDNER]                 das Fenster, mit den Dateien aus ORDNER (sonst dem aktuellen;\n"
      "                                   liegt dort keine, der zuletzt gezeigte Katalogordner)\n"
      "  tarvelo --check [ORDNER]         die vier Dateien pr\u00FCfen; Exit 0 ohne Fehler, 1 mit, 2 unlesbar\n"
      "  tarvelo --rebuild [--force] [ORDNER]\n"
      "                                   OPS-Zuordnung.csv neu schreiben, wie Strg+Umschalt+O im Fenster;\n"
      "                                   mit --force auch, wenn mehr als die H\u00E4lfte der Zeilen entfiele\n"
      "  tarvelo --lookup [--year JJJJ | --all-years] KODE...\n"
      "                                   die ZE zu OPS-Kodes, tabulatorgetrennt\n"
      "  tarvelo --case [--year JJJJ] [DATEI|-]\n"
      "                                   was ein Fall abrechnen kann: die Fallliste aus DATEI (sonst der\n"
      "                                   Standardeingabe) gelesen wie im Suchfenster, tabulatorgetrennt\n"
      "  tarvelo --import JAHR --anlage2 DATEI --anlage4 DATEI --anlage5 DATEI --anlage6 DATEI\n"
      "          [--join-list DATEI] [ORDNER]\n"
      "                                   ein Jahr aus den Anlagen des Fallpauschalen-Katalogs (PDF, CSV, .xlsx)\n"
      "                                   einlesen, danach OPS-Zuordnung.csv neu schreiben; Trennungen am\n"
      "                                   Zeilenende wie in Trennungen.txt des Ordners und in DATEI gew\u00E4hlt\n"
      "  tarvelo --compare ALT NEU [--kind BE|KH] [--volumes DATEI] [--xlsx DATEI] [ORDNER]\n"
      "                                   zwei Jahre vergleichen: neue, entfallene und ge\u00E4nderte ZE,\n"
      "                                   tabulatorgetrennt oder als Excel-Datei\n"
      "  --folder ORDNER                  statt des ORDNER-Arguments\n"
      "  -h, --help                       diese Hilfe\n"
      "  -v, --version                    die Version\n"
      "\n"
      "Dateien im Ordner (Windows-1252): ZE-Katalog.csv, Fu\u00DFnoten.txt, OPS-Kodes.csv, OPS-Zuordnung.csv.\n"
      "Mehr in man tarvelo und der README.md (installiert unter /usr/share/doc/tarvelo/).");
}

// Uses the same compile-time concatenation as help, so printing the version needs no lookup at run
// time.
QString version() { return QStringLiteral("tarvelo " TARVELO_VERSION); }

// The offending option comes first, followed by a hint to the help; an option "--x" gives
// "unbekannte Option: --x" and then the hint in parentheses.
QString unknownOption(const QString& option) {
  return QStringLiteral("unbekannte Option: %1 (tarvelo --help)").arg(option);
}

QString missingValue(const QString& option) { return QStringLiteral("%1 braucht einen Wert").arg(option); }

QString unexpectedValue(const QString& option) { return QStringLiteral("%1 nimmt keinen Wert").arg(option); }

// Names the six commands that exclude one another; this list has to stay in step with the commands
// that help() describes.
QString oneCommandOnly() {
  return QStringLiteral("nur einer von --check, --rebuild, --lookup, --case, --import, --compare");
}

// These three guard the year options: --year goes with two commands, --all-years only with
// --lookup, and the two exclude each other.
QString yearOnlyWithLookupOrCase() { return QStringLiteral("--year gilt nur mit --lookup oder --case"); }

QString allYearsOnlyWithLookup() { return QStringLiteral("--all-years gilt nur mit --lookup"); }

QString yearOrAllYears() { return QStringLiteral("--year und --all-years schlie\u00DFen sich aus"); }

// badYear and badImportYear differ only in the option they name; the value is quoted between
// German low and high quotes, so an empty value still shows as a pair of quotes.
QString badYear(const QString& value) {
  return QStringLiteral("--year erwartet ein Jahr mit vier Ziffern, nicht \u201E%1\u201C").arg(value);
}

QString badImportYear(const QString& value) {
  return QStringLiteral("--import erwartet ein Jahr mit vier Ziffern, nicht \u201E%1\u201C").arg(value);
}

QString importNeedsAnnex(const QString& option) { return QStringLiteral("--import braucht %1 DATEI").arg(option); }

QString annexOnlyWithImport() { return QStringLiteral("--anlage2, --anlage4, --anlage5 und --anlage6 gelten nur mit --import"); }

QString assignmentsUnchanged() {
  return QStringLiteral("OPS-Zuordnung.csv: unver\u00E4ndert, nichts geschrieben.");
}

QString lookupNeedsCode() { return QStringLiteral("--lookup braucht mindestens einen OPS-Kode"); }

QString noCodeIn(const QString& text) { return QStringLiteral("kein OPS-Kode in: %1").arg(text); }

// An empty source stands for standard input, so the message names the input rather than printing
// an empty file name.
QString noCodeInCase(const QString& source) {
  if (source.isEmpty()) return QStringLiteral("kein OPS-Kode in der Standardeingabe");
  return QStringLiteral("kein OPS-Kode in %1").arg(source);
}

QString tooManyArguments(const QString& arguments) { return QStringLiteral("zu viele Argumente: %1").arg(arguments); }

// This is for a display variable that is set with no window system answering there. noDisplay
// covers the case where neither variable is set. Both point to the commands that work without a
// window.
QString displayUnusable(const QString& display) {
  return QStringLiteral("Keine grafische Oberfl\u00E4che gefunden (die Anzeige \u201E%1\u201C antwortet nicht). Ohne "
                        "Fenster: tarvelo --check, --rebuild, --lookup (tarvelo --help).")
      .arg(display);
}

QString noDisplay() {
  return QStringLiteral(
      "Keine grafische Oberfl\u00E4che gefunden (weder DISPLAY noch WAYLAND_DISPLAY gesetzt). Ohne Fenster: "
      "tarvelo --check, --rebuild, --lookup (tarvelo --help).");
}

// The wording is the catalog's. A single arg(folder, reason) call fills %1 and %2 in one pass, so
// a percent sign inside the folder name is not read as a further placeholder.
QString folderCannotBeOpened(const QString& folder, const QString& reason) {
  return toQString(catalog::kFolderCannotBeOpened).arg(folder, reason);
}

// This answers the rebuild's guard against dropping more than half of the lines (see help), and it
// names the flag that writes anyway.
QString notWrittenWithoutForce() {
  return QStringLiteral("Nein: es wurde nichts geschrieben (tarvelo --rebuild --force schreibt trotzdem).");
}

QString forceOnlyWithRebuild() { return QStringLiteral("--force gilt nur mit --rebuild"); }

// The German locale groups thousands with points. For example, 12345 lines, 67 new and 8 dropped
// read "12.345 Zeilen geschrieben, 67 neu, 8 entfallen."
QString rebuildWritten(qsizetype lines, qsizetype added, qsizetype dropped) {
  // Counts with thousands points, as the import's report gives them.
  const QLocale german(QLocale::German);
  return QStringLiteral("OPS-Zuordnung.csv: %1 Zeilen geschrieben, %2 neu, %3 entfallen.")
      .arg(german.toString(lines), german.toString(added), german.toString(dropped));
}


QString compareNeedsTwoYears() { return QStringLiteral("--compare braucht zwei Jahre: --compare ALT NEU"); }

QString badCompareYear(const QString& value) {
  return QStringLiteral("--compare erwartet Jahre mit vier Ziffern, nicht \u201E%1\u201C").arg(value);
}

QString badKind(const QString& value) {
  return QStringLiteral("--kind erwartet BE oder KH, nicht \u201E%1\u201C").arg(value);
}

QString onlyWithImport(const QString& option) { return QStringLiteral("%1 gilt nur mit --import").arg(option); }
QString onlyWithCompare(const QString& option) { return QStringLiteral("%1 gilt nur mit --compare").arg(option); }

// Only the display changes to native separators, so a Windows path shows backslashes; the path
// passed in is not altered.
QString workbookWritten(const QString& path) {
  return QStringLiteral("Arbeitsmappe \u201E%1\u201C geschrieben").arg(QDir::toNativeSeparators(path));
}

// Starts from the catalog's missing-year text, with the year converted to Windows-1252 and back,
// then appends the years the catalog holds. Year "2019" with {"2023", "2024"} ends in "; er
// enthält 2023, 2024". An empty list gets its own ending rather than a bare "enthält".
QString compareYearMissing(const QString& year, const QStringList& years) {
  const QString missing = toQString(catalog::yearMissingText(toCp1252(year)));
  if (years.isEmpty()) return missing + QStringLiteral("; er enth\u00E4lt kein Jahr");
  return missing + QStringLiteral("; er enth\u00E4lt %1").arg(years.join(QStringLiteral(", ")));
}

}  // namespace app::messages
