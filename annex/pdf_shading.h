#pragma once
// Whether words of a PDF page stand on a shaded table cell, as the printed
// page shows it. The text layer does not say; poppler renders the strip of
// the page that holds the words, without smoothing, so that a pixel is
// either glyph or background. A word's background is the colour that most
// of the light pixels in its box have: the glyphs themselves are dark.

#include <vector>

#include "annex/pdf_table.h"

namespace poppler {
class page;
}

namespace annex {

// Of each word, whether its background is other than white; none is when
// poppler cannot render.
std::vector<bool> shadedWords(const poppler::page& page, const std::vector<PlacedWord>& words);

}  // namespace annex
