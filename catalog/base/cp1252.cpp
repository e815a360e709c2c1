/*
 * Converts and classifies Windows-1252 bytes: case folding for hashing and comparing, letter and
 * digit classes, and mapping to and from Unicode code points, with fromUtf8 built on fromUnicode.
 * Bytes 0x80-0x9F are looked up in a 32-entry table, and every other byte is its own code point.
 * foldedHash, folded and equalsIgnoringCase all go through foldCase, so any two texts that are
 * equal ignoring case also hash alike.
 */
#include "catalog/base/cp1252.h"

#include <array>

namespace catalog::cp1252 {
namespace {

// Code points of 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// FNV-1a over the folded bytes; the final mix (MurmurHash3's) spreads a
// difference in the last bytes over the upper half too, where probing
// starts.
std::uint64_t foldedHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= foldCase(static_cast<unsigned char>(c));
    hash *= 1099511628211ull;
  }
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ull;
  return hash ^ (hash >> 33);
}

std::string folded(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
  return result;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Folding maps each byte to exactly one byte, so texts of different length can never match and
  // are rejected before the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool isLetter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x83: case 0x88: case 0x8A: case 0x8C: case 0x8E:
    case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      // From 0xC0 up every byte is a letter except 0xD7 and 0xF7; below that, only ASCII letters
      // and the bytes listed above count.
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

char32_t toUnicode(unsigned char c) {
  // The subtraction gives a table index from 0 to 31; for example, 0x85 reads entry 5.
  if (c >= 0x80 && c <= 0x9F) return kHighControls[c - 0x80];
  return c;
}

std::optional<unsigned char> fromUnicode(char32_t codePoint) {
  // Below 0x80 and from 0xA0 to 0xFF the code point is the byte itself; every other code point
  // must be found in the table.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<unsigned char>(codePoint);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

std::string fromUtf8(std::string_view utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte: below 0x80 gives 1, 110xxxxx gives 2, 1110xxxx
    // gives 3 and 11110xxx gives 4. A continuation byte or any other lead gives 0; for example,
    // 0xC3 >> 5 is 0x6, so it gives 2.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // The whole sequence must fit in the input; a lead byte near the end with too few bytes after
    // it is invalid.
    bool valid = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Only the lead byte is copied and decoding resumes at the next byte, so text that is already
    // in the code page passes through byte for byte.
    if (!valid) {
      text += static_cast<char>(lead);
      ++i;
      continue;
    }
    const auto byte = fromUnicode(codePoint);
    text += byte ? static_cast<char>(*byte) : '?';
    i += length;
  }
  return text;
}

}  // namespace catalog::cp1252
