/*
 * Builds the import's error texts. Each catalog::Error starts with the file name in quote marks.
 * The string-returning helpers build details such as page, word, time and memory limits or CSV
 * faults, and callers pass these into pdfTooComplex or csvError. Counts go through
 * catalog::withThousandPoints, so they are shown grouped in thousands.
 */
#include "annex/messages.h"

#include <algorithm>
#include <cstdio>

#include "catalog/base/german_numbers.h"

namespace annex {
namespace {

// Puts text between the opening and closing quote bytes that every message uses around file names,
// rows and amounts.
std::string quoted(std::string_view text) { return "\x84" + std::string(text) + "\x93"; }

// The prefix of every error about a file, so the user reads which file failed before the fault.
std::string fileSays(std::string_view file) { return "Datei " + quoted(file) + ": "; }

// The decimal digits of n, grouped by withThousandPoints before they reach a message.
std::string number(std::size_t n) { return catalog::withThousandPoints(std::to_string(n)); }

std::string inLine(std::size_t line) { return "in Zeile " + number(line); }

}  // namespace

std::string annexName(int annex) { return "Anlage " + std::to_string(annex); }

catalog::Error unknownFileKind(std::string_view file) {
  return catalog::Error(fileSays(file) + "weder PDF noch CSV-Datei noch Excel-Arbeitsmappe (.xlsx)");
}

catalog::Error emptyFile(std::string_view file) { return catalog::Error(fileSays(file) + "Datei ist leer"); }

catalog::Error notAPdf(std::string_view file) {
  return catalog::Error(fileSays(file) + "keine PDF-Datei, obwohl der Name auf .pdf endet");
}

catalog::Error workbookWithoutAnnex(std::string_view file, int annex, const std::vector<int>& found) {
  std::string sheets;
  // Joins the annex names with commas, with no separator before the first. An empty found leaves
  // the parentheses empty.
  for (const int each : found) sheets += (sheets.empty() ? "" : ", ") + annexName(each);
  return catalog::Error(fileSays(file) + "enth\xE4lt keine " + annexName(annex) + " (Bl\xE4tter: " + sheets + ")");
}

catalog::Error damagedPdf(std::string_view file) {
  // The literal is split after the escape so that the following letter, itself a hex digit, is not
  // read as part of it.
  return catalog::Error(fileSays(file) + "PDF ist besch\xE4" "digt oder unvollst\xE4ndig und kann nicht gelesen werden");
}

catalog::Error damagedWorkbook(std::string_view file, std::string_view reason) {
  return catalog::Error(fileSays(file) + "Excel-Arbeitsmappe kann nicht gelesen werden (" + std::string(reason) + ")");
}

catalog::Error workbookTooLarge(std::string_view file, std::string_view what) {
  return catalog::Error(fileSays(file) + "Excel-Arbeitsmappe zu gro\xDF (" + std::string(what) + ")");
}

catalog::Error notText(std::string_view file) {
  return catalog::Error(fileSays(file) + "PDF ohne Text (nur Bilder?); bitte eine PDF mit Textebene, CSV oder .xlsx angeben");
}

catalog::Error noTable(std::string_view file, int annex, std::string_view missingColumns) {
  return catalog::Error(fileSays(file) + "keine Tabelle mit den Spalten von " + annexName(annex) + " gefunden (es fehlt: " +
                        std::string(missingColumns) + ")");
}

catalog::Error looksLikeOtherAnnex(std::string_view file, int given, int found) {
  return catalog::Error(fileSays(file) + "als " + annexName(given) + " angegeben, enth\xE4lt aber " + annexName(found));
}

catalog::Error rowWithoutCode(std::string_view file, int annex, std::string_view row) {
  return catalog::Error(fileSays(file) + "Zeile ohne ZE-Kode in " + annexName(annex) + ": " + quoted(row));
}

catalog::Error notAnAmount(std::string_view file, std::string_view amount, std::string_view where) {
  return catalog::Error(fileSays(file) + quoted(amount) + " ist kein Betrag (" + std::string(where) + ")");
}

catalog::Error amountWithTooManyDecimals(std::string_view file, std::string_view amount, std::string_view where) {
  return catalog::Error(fileSays(file) + quoted(amount) + " hat mehr als zwei Nachkommastellen (" + std::string(where) + ")");
}

catalog::Error emptyAnnex(std::string_view file, int annex) {
  return catalog::Error(fileSays(file) + annexName(annex) + " enth\xE4lt keine Zeile");
}

// Has no file prefix, because the year is given on its own.
catalog::Error badYear(std::string_view year) {
  return catalog::Error("Jahr " + quoted(year) + " ist keine vierstellige Jahreszahl");
}

catalog::Error annexTooLarge(std::string_view file) {
  return catalog::Error(fileSays(file) + "zu gro\xDF" "; der Arbeitsspeicher reicht zum Lesen nicht aus, es wurde nichts geschrieben");
}

catalog::Error annexUnreadable(std::string_view file) {
  return catalog::Error(fileSays(file) + "kann nicht gelesen werden; es wurde nichts geschrieben");
}

catalog::Error pdfTooComplex(std::string_view file, int annex, std::string_view detail) {
  return catalog::Error(fileSays(file) + annexName(annex) + ": PDF zu aufwendig (" + std::string(detail) + ")");
}

std::string tooManyPages(std::size_t pages) { return number(pages) + " Seiten"; }

std::string tooManyWords(std::size_t most) { return "mehr als " + number(most) + " W\xF6rter"; }

std::string tookTooLong(std::chrono::milliseconds budget) {
  // Rounds the budget up to whole seconds, showing at least 1: 1500 ms gives 2, 200 ms gives 1 and
  // 0 ms gives 1.
  const auto seconds = static_cast<std::size_t>(std::max<long long>(1, (budget.count() + 999) / 1000));
  return "nach " + number(seconds) + (seconds == 1 ? " Sekunde" : " Sekunden") + " nicht fertig gelesen";
}

std::string neededTooMuchMemory(std::size_t budgetBytes) {
  // Shifting by 20 gives whole mebibytes rounded down, shown as at least 1: 3,000,000 bytes gives
  // 2 and 500,000 bytes gives 1.
  return "braucht mehr als " + number(std::max<std::size_t>(1, budgetBytes >> 20)) + " MB Arbeitsspeicher";
}

// Takes a fault built by the helpers below and only adds the file prefix.
catalog::Error csvError(std::string_view file, std::string_view fault) {
  return catalog::Error(fileSays(file) + std::string(fault));
}

std::string unclosedQuote(std::size_t line) {
  return "Anf\xFChrungszeichen " + inLine(line) + " wird nicht geschlossen";
}

std::string quoteInsideCell(std::size_t line) {
  return "Anf\xFChrungszeichen mitten in einer Zelle " + inLine(line);
}

std::string controlCharacter(unsigned char c, std::size_t line, std::size_t column) {
  char code[8];
  // Writes the byte as two upper-case hex digits after 0x, so 9 becomes "0x09". The 8-byte buffer
  // holds those 4 characters and the terminator.
  std::snprintf(code, sizeof code, "0x%02X", c);
  return "Steuerzeichen " + std::string(code) + " " + inLine(line) + ", Spalte " + number(column);
}

std::string tooManyCellsInRow(std::size_t line, std::size_t most) {
  return "Zeile " + number(line) + " hat mehr als " + number(most) + " Zellen";
}

std::string tooManyCells(std::size_t most) { return "mehr als " + number(most) + " Zellen"; }

std::string rowTooLong(std::size_t line, std::size_t most) {
  return "Zeile " + number(line) + " ist l\xE4nger als " + number(most) + " Zeichen";
}

}  // namespace annex
