/*
 * Builds the German report on an ImportPlan. reportSummary gives a heading, then one line for each
 * file from plan.added and plan.lineChanges, then the counts of disagreements and doubtful joins.
 * reportLines adds the sections after the summary in a fixed order. Each section gives its title,
 * its item count and its items indented.
 */
#include "annex/import.h"

#include "catalog/base/german_numbers.h"

namespace annex {
namespace {

// Thousand points as in the example below: 1270 gives "1.270".
std::string count(std::size_t n) { return catalog::withThousandPoints(std::to_string(n)); }
// Singular only for exactly one line; zero takes the plural.
std::string lines(std::size_t n) { return count(n) + (n == 1 ? " Zeile" : " Zeilen"); }

// A section with no items still prints its title with "(0)", so every section always appears.
void section(std::vector<std::string>& report, const std::string& title, const std::vector<std::string>& items) {
  report.push_back(title + " (" + count(items.size()) + "):");
  for (const std::string& item : items) report.push_back("  " + item);
}

// "vorher 1.270: 4 neu, 30 geändert, 1.236 unverändert, 0 entfallen"
std::string changesOf(const LineChanges& changes) {
  return "vorher " + count(changes.before) + ": " + count(changes.added) + " neu, " + count(changes.changed) +
         " ge\xE4ndert, " + count(changes.unchanged) + " unver\xE4ndert, " + count(changes.dropped) + " entfallen";
}

std::string doubtfulLine(const DoubtfulJoin& join) {
  // decided marks a join the maintainer chose; the others were joined by rule.
  return join.choice.line() + " (" + join.places + ")" + (join.decided ? " [gew\xE4hlt]" : " [Regel]");
}

}  // namespace

bool changesAnything(const ImportPlan& plan) {
  for (const bool changes : plan.changes)
    if (changes) return true;
  return false;
}

std::vector<std::string> reportSummary(const ImportPlan& plan) {
  const ImportReport& report = plan.report;
  std::vector<std::string> summary;
  summary.push_back("Jahr " + plan.year + " in \x84" + plan.folder + "\x93:");
  // The first two files, the catalog and the footnotes, also split their count into federal and
  // hospital lines.
  summary.push_back("  " + plan.fileNames[0] + ": " + lines(plan.added[0]) + " (BE " + count(report.federalLines) +
                    ", KH " + count(report.hospitalLines) + "), " + changesOf(plan.lineChanges[0]));
  summary.push_back("  " + plan.fileNames[1] + ": " + lines(plan.added[1]) + " (BE " + count(report.federalFootnotes) +
                    ", KH " + count(report.hospitalFootnotes) + "), " + changesOf(plan.lineChanges[1]));
  // The OPS-text and combination-code files have no such split.
  for (const std::size_t f : {std::size_t{2}, std::size_t{3}})
    summary.push_back("  " + plan.fileNames[f] + ": " + lines(plan.added[f]) + ", " + changesOf(plan.lineChanges[f]));
  std::size_t decided = 0;
  for (const DoubtfulJoin& join : report.doubtfulJoins) decided += join.decided ? 1 : 0;
  summary.push_back("  Abweichungen: " + count(report.disagreements.size()) + ", zweifelhafte Trennungen: " +
                    count(report.doubtfulJoins.size()) + " (davon gew\xE4hlt: " + count(decided) + ")");
  // Printed only when no file's changes flag is set.
  if (!changesAnything(plan))
    summary.push_back("  Die Dateien enthalten das Jahr " + plan.year + " schon so: es wird nichts geschrieben.");
  return summary;
}

std::vector<std::string> reportLines(const ImportPlan& plan) {
  const ImportReport& report = plan.report;
  std::vector<std::string> lines = reportSummary(plan);
  section(lines, "Abweichungen zwischen Listen und Tabellen", report.disagreements);
  std::vector<std::string> doubtful;
  for (const DoubtfulJoin& join : report.doubtfulJoins) doubtful.push_back(doubtfulLine(join));
  section(lines, "Zweifelhafte Trennungen, keine oder beide Formen gedruckt", doubtful);
  section(lines, "Trennstriche am Zeilenende verbunden", report.joins);
  section(lines, "Grau hinterlegte Kodes nicht gefunden", report.unmarkedCombinations);
  section(lines, "Kombinationskodes je ZE", report.combinationCodes);
  section(lines, "Gruppenzeilen abgeleitet", report.inferredGroups);
  section(lines, "ZED-Bezeichnungen abgeleitet", report.zedDescriptions);
  return lines;
}

}  // namespace annex
