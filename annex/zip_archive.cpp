/*
 * Lets minizip unzip an .xlsx workbook held in a string through callbacks over a memory cursor.
 * Handle owns that cursor and the unzFile; the cursor points at the caller's data, which must
 * outlive the archive. part finds a member by name and checks its declared size against a bound.
 * It then unpacks the member in 64 KiB chunks, checking the bound again on the bytes that actually
 * come out.
 */
#include "annex/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <minizip/unzip.h>

#include "annex/messages.h"
#include "catalog/base/german_numbers.h"

namespace annex {
namespace {

// minizip reads through these callbacks: a cursor over the bytes in memory.
struct MemoryStream {
  const std::string* data;
  std::size_t position = 0;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int) {
  auto* stream = static_cast<MemoryStream*>(opaque);
  stream->position = 0;
  return stream;
}

uLong ZCALLBACK readMemory(voidpf, voidpf opened, void* buffer, uLong size) {
  auto* stream = static_cast<MemoryStream*>(opened);
  // At most what is left is copied, so a read at the end returns 0.
  const std::size_t count = std::min<std::size_t>(size, stream->data->size() - stream->position);
  std::memcpy(buffer, stream->data->data() + stream->position, count);
  stream->position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK writeNothing(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf opened) { return static_cast<MemoryStream*>(opened)->position; }

long ZCALLBACK seekMemory(voidpf, voidpf opened, ZPOS64_T offset, int origin) {
  auto* stream = static_cast<MemoryStream*>(opened);
  const std::size_t size = stream->data->size();
  std::size_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = stream->position;
  else if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
  // The offset is unsigned and only counts forward from the base. The test is written as offset >
  // size - base, which cannot overflow since base <= size, and it keeps position within the data.
  if (offset > size - base) return -1;
  stream->position = base + static_cast<std::size_t>(offset);
  return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK noError(voidpf, voidpf) { return 0; }

// The shift rounds down to whole MiB: 104857600 bytes give "100 MB".
std::string megabytes(std::size_t bytes) { return catalog::withThousandPoints(std::to_string(bytes >> 20)) + " MB"; }

}  // namespace

struct ZipArchive::Handle {
  MemoryStream stream;
  unzFile zip = nullptr;
};

ZipArchive::ZipArchive(const std::string& data, std::string_view file) : handle_(std::make_unique<Handle>()), file_(file) {
  handle_->stream.data = &data;
  zlib_filefunc64_def functions{openMemory, readMemory, writeNothing, tellMemory, seekMemory, closeMemory, noError,
                                &handle_->stream};
  // The name is ignored, because openMemory serves the stream passed in the function table.
  handle_->zip = unzOpen2_64("", &functions);
  if (!handle_->zip) throw damagedWorkbook(file_, "kein ZIP-Archiv");
}

ZipArchive::~ZipArchive() { unzClose(handle_->zip); }

std::optional<std::string> ZipArchive::part(std::string_view name) {
  unzFile zip = handle_->zip;
  const std::string partName(name);
  const std::string damaged = partName + " besch\xE4" "digt";
  // The lookup is case-sensitive. A missing part is no error and returns nothing.
  if (unzLocateFile(zip, partName.c_str(), 1) != UNZ_OK) return std::nullopt;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    throw damagedWorkbook(file_, damaged);
  // The bound for this part: the size limit, tightened by the ratio for
  // what is larger than the floor.
  const std::size_t packed = static_cast<std::size_t>(std::min<ZPOS64_T>(info.compressed_size, kZipPartLimit));
  const std::size_t bound = std::min(kZipPartLimit, std::max(kZipRatioFloor, packed * kZipRatioLimit));
  const auto tooLarge = [&] {
    // The message names the size limit when that bound applies, else the ratio.
    return workbookTooLarge(file_, partName + " entpackt " +
                                       (bound == kZipPartLimit
                                            ? "gr\xF6\xDF" "er als " + megabytes(bound)
                                            : "mehr als " + std::to_string(kZipRatioLimit) + "-mal so gro\xDF wie gepackt"));
  };
  if (info.uncompressed_size > bound) throw tooLarge();
  if (unzOpenCurrentFile(zip) != UNZ_OK) throw damagedWorkbook(file_, damaged);
  std::string content;
  content.reserve(static_cast<std::size_t>(info.uncompressed_size));
  char buffer[1 << 16];
  int read = 0;
  // The declared size may lie: the bound holds for what comes out.
  while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
    if (content.size() + static_cast<std::size_t>(read) > bound) {
      unzCloseCurrentFile(zip);
      throw tooLarge();
    }
    content.append(buffer, static_cast<std::size_t>(read));
  }
  // A negative last read or a failing close means the part is damaged, even after all its bytes
  // came out.
  if (unzCloseCurrentFile(zip) != UNZ_OK || read < 0) throw damagedWorkbook(file_, damaged);
  return content;
}

}  // namespace annex
