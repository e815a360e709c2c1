/*
 * Tells OPS codes from other printed words by their first characters.
 */
#include "annex/code_words.h"

#include <cctype>

namespace annex {

bool looksLikeOpsCode(std::string_view word) {
  return word.size() >= 4 && std::isdigit(static_cast<unsigned char>(word[0])) && word[1] == '-';
}

}  // namespace annex
