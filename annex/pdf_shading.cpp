#include "annex/pdf_shading.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

namespace annex {
namespace {

// Seven-point text comes out about ten pixels high: enough background
// between and around the strokes, and a strip of a page renders in a few
// milliseconds.
constexpr double kDotsPerInch = 100;
constexpr double kPixelsPerPoint = kDotsPerInch / 72;
// A glyph's pixels are darker than this (of 255).
constexpr int kGlyphLightness = 128;
// Paper renders as 255 in every channel, exactly, as nothing is smoothed;
// the annexes' grey is 192, the lightest grey a spreadsheet offers 242. A
// channel below this makes a background a shade.
constexpr int kPaperFloor = 248;

// Pixels of the page at kDotsPerInch; right and bottom lie outside.
struct PixelBox {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  bool empty() const { return left >= right || top >= bottom; }
};

PixelBox pixelsOf(const PlacedWord& word) {
  const auto pixel = [](double points) { return points * kPixelsPerPoint; };
  return {std::max(0, static_cast<int>(std::floor(pixel(word.left)))),
          std::max(0, static_cast<int>(std::floor(pixel(word.top)))), static_cast<int>(std::ceil(pixel(word.right))),
          static_cast<int>(std::ceil(pixel(word.bottom)))};
}

PixelBox around(const std::vector<PixelBox>& boxes) {
  PixelBox all;
  for (const PixelBox& box : boxes) {
    all.left = std::min(all.left, box.left);
    all.top = std::min(all.top, box.top);
    all.right = std::max(all.right, box.right);
    all.bottom = std::max(all.bottom, box.bottom);
  }
  return all;
}

// A part of the page as rendered, its pixels found by their place on the page.
class Strip {
 public:
  Strip(const poppler::page& page, const PixelBox& box) : box_(box) {
    poppler::page_renderer renderer;
    renderer.set_render_hints(0);
    renderer.set_image_format(poppler::image::format_argb32);
    image_ = renderer.render_page(&page, kDotsPerInch, kDotsPerInch, box.left, box.top, box.right - box.left,
                                  box.bottom - box.top);
  }

  bool rendered() const { return image_.is_valid() && image_.format() == poppler::image::format_argb32; }

  // The part of box that was rendered.
  PixelBox within(const PixelBox& box) const {
    return {std::max(box.left, box_.left), std::max(box.top, box_.top),
            std::min(box.right, box_.left + image_.width()), std::min(box.bottom, box_.top + image_.height())};
  }

  // 0xRRGGBB
  std::uint32_t pixel(int x, int y) const {
    const char* row = image_.const_data() + static_cast<std::ptrdiff_t>(y - box_.top) * image_.bytes_per_row();
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + static_cast<std::ptrdiff_t>(x - box_.left) * 4, sizeof argb);
    return argb & 0xFFFFFFu;
  }

 private:
  PixelBox box_;
  poppler::image image_;
};

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFFu); }

int lightness(std::uint32_t rgb) {
  return (299 * channel(rgb, 16) + 587 * channel(rgb, 8) + 114 * channel(rgb, 0)) / 1000;
}

bool isPaper(std::uint32_t rgb) {
  return std::min({channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)}) >= kPaperFloor;
}

// The colour most of the box's light pixels have; nothing when all are dark.
std::optional<std::uint32_t> backgroundIn(const Strip& strip, const PixelBox& box) {
  std::map<std::uint32_t, int> counts;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const std::uint32_t rgb = strip.pixel(x, y);
      if (lightness(rgb) >= kGlyphLightness) ++counts[rgb];
    }
  if (counts.empty()) return std::nullopt;
  return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace

std::vector<bool> shadedWords(const poppler::page& page, const std::vector<PlacedWord>& words) {
  std::vector<bool> shaded(words.size(), false);
  if (words.empty() || !poppler::page_renderer::can_render()) return shaded;
  std::vector<PixelBox> boxes;
  for (const PlacedWord& word : words) boxes.push_back(pixelsOf(word));
  const PixelBox all = around(boxes);
  if (all.empty()) return shaded;
  const Strip strip(page, all);
  if (!strip.rendered()) return shaded;
  for (std::size_t w = 0; w < words.size(); ++w) {
    const PixelBox box = strip.within(boxes[w]);
    if (box.empty()) continue;
    const std::optional<std::uint32_t> background = backgroundIn(strip, box);
    shaded[w] = background && !isPaper(*background);
  }
  return shaded;
}

}  // namespace annex
