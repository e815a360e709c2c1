/*
 * Turns text that is UTF-8 into Windows-1252 and leaves everything else as it stands. A byte order
 * mark settles the question at once, and text of bytes below 0x80 only is the same in both and is
 * returned unchanged. Any other text is converted only when every multi-byte sequence in it is
 * well formed.
 */
#include "annex/text_encoding.h"

#include "catalog/base/cp1252.h"

namespace annex {
namespace {

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t follow = 0;
    // Lead bytes C2–DF, E0–EF and F0–F4 announce one, two or three continuation bytes. Other bytes
    // from 0x80 up are stray continuations, C0, C1 or F5 and above, and each of these makes the
    // text not UTF-8.
    if (c >= 0xC2 && c <= 0xDF) follow = 1;
    else if (c >= 0xE0 && c <= 0xEF) follow = 2;
    else if (c >= 0xF0 && c <= 0xF4) follow = 3;
    else if (c >= 0x80) return false;
    // A sequence whose continuation bytes would run past the end fails. With two bytes left and a
    // three-byte lead, i+2 equals the size.
    if (i + follow >= text.size() && follow > 0) return false;
    for (std::size_t k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += follow + 1;
  }
  return true;
}

}  // namespace

std::string inCodePage(std::string_view data) {
  if (data.substr(0, 3) == "\xEF\xBB\xBF") return catalog::cp1252::fromUtf8(data.substr(3));
  bool ascii = true;
  for (const char c : data) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii && isUtf8(data)) return catalog::cp1252::fromUtf8(data);
  return std::string(data);
}

}  // namespace annex
