#pragma once
// A table as bytes and back, for handing it from the process that read it
// (see bounded_run.h) to the import.

#include <string>

#include "annex/table.h"

namespace annex {

std::string bytesOf(const Table& table);
// Throws std::runtime_error on bytes that bytesOf did not make.
Table tableOfBytes(const std::string& bytes);

}  // namespace annex
