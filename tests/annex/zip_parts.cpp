/*
 * Builds ZIP archives in memory for the workbook tests. A part is a prefix, a middle repeated a
 * number of times, and a suffix. Stored parts are written whole. Other parts are deflated piece by
 * piece: the middle is compressed once and its bytes are copied, then written raw with a size and
 * CRC computed arithmetically, so a part of gigabytes costs only its packed size. minizip writes
 * the archive to a temporary file, which is then read back. workbookFrame supplies the two parts
 * that point a workbook to one sheet.
 */
#include "zip_parts.h"

#include <minizip/zip.h>
#include <stdexcept>
#include <zlib.h>

#include "temporary_folder.h"

namespace annex_testing {
namespace {

// Raw deflate of text, flushed so that its bytes stand alone: copies of
// them, one after the other, inflate to copies of the text.
std::string deflatedAlone(const std::string& text, int flush) {
  z_stream stream{};
  // windowBits -15 gives raw deflate with no zlib header or trailer, which matches what a ZIP
  // entry holds.
  if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // deflateBound plus 64 spare bytes, so one deflate call can take all input and the flush.
  std::string packed(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  // A full flush ends on a byte boundary and resets the dictionary, so later copies refer to
  // nothing before them. Z_FINISH, used only for the suffix, closes the stream.
  deflate(&stream, flush);
  // Trims to the bytes actually written.
  packed.resize(packed.size() - stream.avail_out);
  deflateEnd(&stream);
  return packed;
}

struct Packed {
  std::string bytes;
  std::uint64_t size = 0;
  uLong crc = 0;
};

Packed packedOf(const ZipPart& part) {
  Packed packed;
  packed.bytes = deflatedAlone(part.prefix, Z_FULL_FLUSH);
  // The middle is deflated only when it is repeated. With times at zero, the repeated text adds
  // nothing.
  const std::string middle = part.times > 0 ? deflatedAlone(part.repeated, Z_FULL_FLUSH) : std::string();
  const uLong middleCrc = crc32(0, reinterpret_cast<const Bytef*>(part.repeated.data()), static_cast<uInt>(part.repeated.size()));
  packed.crc = crc32(0, reinterpret_cast<const Bytef*>(part.prefix.data()), static_cast<uInt>(part.prefix.size()));
  for (std::size_t i = 0; i < part.times; ++i) {
    packed.bytes += middle;
    // crc32_combine appends the CRC of one more copy given its length. For the 2 GiB sheet, the
    // megabyte's CRC is computed once and combined 2048 times.
    packed.crc = crc32_combine(packed.crc, middleCrc, static_cast<z_off_t>(part.repeated.size()));
  }
  packed.bytes += deflatedAlone(part.suffix, Z_FINISH);
  packed.crc = crc32_combine(packed.crc, crc32(0, reinterpret_cast<const Bytef*>(part.suffix.data()), static_cast<uInt>(part.suffix.size())),
                             static_cast<z_off_t>(part.suffix.size()));
  // The true unpacked length, for example prefix + 1,048,576 × 2048 + suffix for the 2 GiB sheet.
  packed.size = part.prefix.size() + part.repeated.size() * part.times + part.suffix.size();
  return packed;
}

// Holds the whole text in memory, so it is used only for stored parts.
std::string wholeOf(const ZipPart& part) {
  std::string text = part.prefix;
  for (std::size_t i = 0; i < part.times; ++i) text += part.repeated;
  return text + part.suffix;
}

void check(int result) {
  if (result != ZIP_OK) throw std::runtime_error("zip part not written");
}

}  // namespace

std::string zipOf(const std::vector<ZipPart>& parts) {
  testing_support::TemporaryFolder folder;
  const std::string path = folder.file("archive.zip");
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw std::runtime_error("zipOpen64");
  for (const ZipPart& part : parts) {
    zip_fileinfo info{};
    if (part.stored) {
      const std::string text = wholeOf(part);
      // Method 0 (stored) at level 0, with zip64 on. minizip computes the CRC and sizes from the
      // bytes written.
      check(zipOpenNewFileInZip64(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1));
      check(zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size())));
      check(zipCloseFileInZip(zip));
      continue;
    }
    const Packed packed = packedOf(part);
    // Raw mode (the 1 before zip64): minizip writes the deflated bytes as given, and the size and
    // CRC are supplied when the entry is closed.
    check(zipOpenNewFileInZip2_64(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1, 1));
    check(zipWriteInFileInZip(zip, packed.bytes.data(), static_cast<unsigned>(packed.bytes.size())));
    // Records the given unpacked size and CRC. A declaredSize such as 2000 replaces the true size,
    // while the CRC still covers the whole text.
    check(zipCloseFileInZipRaw64(zip, part.declaredSize.value_or(packed.size), packed.crc));
  }
  check(zipClose(zip, nullptr));
  return folder.read("archive.zip");
}

// The workbook lists one sheet, Blatt1, whose relationship rId1 points to worksheets/sheet1.xml.
// Callers add that sheet part and any shared strings.
std::vector<ZipPart> workbookFrame() {
  return {
      {.name = "xl/workbook.xml",
       .prefix = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
                 "<sheet name=\"Blatt1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {.name = "xl/_rels/workbook.xml.rels",
       .prefix = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
  };
}

}  // namespace annex_testing
