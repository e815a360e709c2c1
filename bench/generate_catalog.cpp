// Writes a large made-up catalog into a folder, for trying the viewer or the
// rebuild on a catalog of real size: generate_catalog FOLDER [YEARS [MAX_CODES_PER_ZE]];
// generate_catalog --year-pair FOLDER writes two small years with every kind of
// change for the year comparison. Arguments are checked before anything is
// written.
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bench/catalog_generator.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s FOLDER [YEARS [MAX_CODES_PER_ZE]]\n"
               "       %s --year-pair FOLDER\n"
               "YEARS: 1 to 200 (default 20); MAX_CODES_PER_ZE: 1 to 10000 (default 8)\n",
               program, program);
  return 2;
}

// A whole number within [low, high], nothing else.
std::optional<int> numberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

bool isOption(std::string_view argument) { return argument.starts_with('-'); }

// Writes into a folder beside the target, then moves each file in: a
// failure on the way leaves the target as it was.
int writeInto(const std::string& folder, const std::function<void(const std::string&)>& write) {
  namespace fs = std::filesystem;
  const fs::path target(folder);
  const fs::path part = target.string() + ".generating";
  try {
    fs::remove_all(part);
    fs::create_directories(part);
    write(part.string());
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(part)) fs::rename(entry.path(), target / entry.path().filename());
    fs::remove(part);
  } catch (const std::exception& error) {
    std::error_code ignored;
    fs::remove_all(part, ignored);
    std::fprintf(stderr, "generate_catalog: %s: %s\n", folder.c_str(), error.what());
    return 1;
  }
  std::fprintf(stderr, "The assignment file is empty: run tarvelo --rebuild %s\n", folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--year-pair" && !isOption(argv[2]))
    return writeInto(argv[2], [](const std::string& part) { bench::writeYearPair(part); });
  if (argc < 2 || argc > 4 || isOption(argv[1])) return usage(argv[0]);
  bench::CatalogShape shape;
  if (argc > 2) {
    const auto years = numberIn(argv[2], 1, 200);
    if (!years) return usage(argv[0]);
    shape.years = *years;
  }
  if (argc > 3) {
    const auto codes = numberIn(argv[3], 1, 10000);
    if (!codes) return usage(argv[0]);
    shape.maxCodesPerZe = *codes;
  }
  return writeInto(argv[1], [&](const std::string& part) { bench::writeCatalog(part, shape); });
}
