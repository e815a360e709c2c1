#pragma once
// One thing the check found in a file: where, how grave, what. Made by the
// check and gathered by the collector of repeated findings.

#include <cstddef>
#include <string>

namespace catalog {

enum class Severity { Error, Warning, Info };

struct Finding {
  std::string file;  // the file's name as shown (Windows-1252)
  int line;          // from 1; 0 for the whole file
  Severity severity;
  std::string message;  // German, Windows-1252
  // The last of a run of lines that each have this finding; line itself
  // (or 0) for one line.
  int lastLine = 0;
  // How often each of its lines has the finding; for a finding of the
  // whole file ("… 1.200 weitere: …"), how many findings it stands for.
  std::size_t times = 1;
  // How many lines the finding stands for.
  std::size_t lines() const { return lastLine > line ? static_cast<std::size_t>(lastLine - line) + 1 : 1; }
  // How many findings it stands for.
  std::size_t count() const { return lines() * times; }
};

}  // namespace catalog
