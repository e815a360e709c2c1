#pragma once
// Work that a hostile file can make endless or unboundedly large (poppler
// reading a PDF has no limit of its own on operators, nesting or memory),
// done in a child process that is stopped when it runs past a budget of
// time or memory. The child hands back its result as bytes; the caller's
// memory never holds what the child built on the way.
//
// The child is a fork of the caller and runs only the work given and
// _exit: the caller must not have other threads inside the same libraries
// at the time (the import reads one annex at a time).

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace annex {

struct Budget {
  std::chrono::milliseconds time{30000};
  std::size_t memoryBytes = std::size_t{2} << 30;
};

enum class RunEnd { Done, OutOfTime, OutOfMemory, Failed };

struct RunResult {
  RunEnd end = RunEnd::Failed;
  std::string output;  // what the work returned, when Done
};

// work runs in the child; running out of memory there (std::bad_alloc)
// ends as OutOfMemory, any other exception or a crash as Failed.
RunResult runBounded(const std::function<std::string()>& work, const Budget& budget);

}  // namespace annex
