#pragma once
// An annex printed as PDF, read from its text layer: each page's words with
// their positions (poppler), gathered into printed lines, and each line's
// words into the columns that the page's header words stand over. Whether
// an OPS code's cell is shaded only the page's picture shows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "annex/bounded_run.h"
#include "annex/table.h"

namespace annex {

// What a PDF annex may cost. The annexes have tens of pages of a few
// hundred words each; poppler itself sets no bound on a page's operators,
// nested forms or memory, so the reading runs under a budget of time and
// memory (see bounded_run.h).
struct PdfLimits {
  std::size_t pages = 1000;
  std::size_t words = 1'000'000;
  Budget budget;
};

// data: the file's bytes; file: its name for messages; annex: 2, 4, 5 or
// 6, which it was given as. A PDF beyond the limits is refused as "zu
// aufwendig" with a catalog::Error.
Table readPdfTable(const std::string& data, std::string_view file, int annex, const PdfLimits& limits = {});

// A word as the page places it (points, y downwards).
struct PlacedWord {
  double left = 0, right = 0, top = 0, bottom = 0;
  std::string text;  // Windows-1252
  double middle() const { return (top + bottom) / 2; }
  double height() const { return bottom - top; }
};
// Of words on a page (numbered from 0), which stand on a shaded cell.
using ShadingProbe = std::function<std::vector<bool>(std::size_t page, const std::vector<PlacedWord>& words)>;

// The table of pages of placed words: what readPdfTable does after poppler,
// apart so that tests can lay out words where they want them. shaded is
// asked once a page about the OPS codes in the OPS-Kode column; without
// it no code is shaded.
Table tableOfPages(const std::vector<std::vector<PlacedWord>>& pages, const ShadingProbe& shaded = {});

}  // namespace annex
