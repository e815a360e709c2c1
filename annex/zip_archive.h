#pragma once
// A zip archive held in memory (an .xlsx workbook), read with minizip's
// unzip functions. A part is unpacked only while it stays within bounds:
// its size unpacked and its ratio to its packed size, both as the archive
// declares them and as they turn out, so that a small file cannot make
// the reader hold gigabytes.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace annex {

// The most a part may unpack to, and how much larger than packed a part
// above kZipRatioFloor may become.
inline constexpr std::size_t kZipPartLimit = 100u << 20;
inline constexpr std::size_t kZipRatioLimit = 200;
inline constexpr std::size_t kZipRatioFloor = 1u << 20;

class ZipArchive {
 public:
  // Fails with damagedWorkbook when data is no zip archive.
  ZipArchive(const std::string& data, std::string_view file);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The part's bytes; nothing when the archive has no such part. Fails
  // with damagedWorkbook when the part cannot be unpacked, and with
  // workbookTooLarge when it would pass the bounds.
  std::optional<std::string> part(std::string_view name);

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  std::string file_;
};

}  // namespace annex
