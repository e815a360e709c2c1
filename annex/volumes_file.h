#pragma once
// A hospital's case volumes as a controller keeps them: a CSV file (";", ","
// or tab; UTF-8 with or without BOM, or Windows-1252) or an .xlsx workbook
// with a column of ZE codes and a column of counts, found by their header
// words ("ZE", "Anzahl", "Menge", "Fälle") wherever they stand, as the import
// finds an annex's columns. Counts are whole numbers or German decimals.

#include <string>

#include "catalog/queries/budget.h"

namespace annex {

// path as the user named it (UTF-8). Throws catalog::Error with a German
// message naming the file, and the line where one is at fault.
catalog::Volumes readVolumes(const std::string& path);
// The same for a file's bytes already read; shownName names it (Windows-1252).
catalog::Volumes volumesOf(const std::string& data, const std::string& shownName);

}  // namespace annex
