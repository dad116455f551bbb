/*
 * Turns a string into distance functions, one for each character that has a shape, by sampling
 * distance bitmaps that stb_truetype renders. The constructor loads the font's bytes and keeps
 * them beside the stbtt_fontinfo that points into them. Set works in two passes: it lays the
 * glyphs along a baseline in bitmap pixels, then, once the extent of the whole word is known,
 * converts everything to drawing units. The closures it returns own their bitmaps jointly, so a
 * SetWord stays usable after its Font is gone.
 */
#include "tools/authoring/Lettering.h"

// stb_truetype's functions are this file's own: the game's renderer links its own copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

namespace tools {

namespace {

constexpr float kGlyphPixels = 160;  // height of the distance bitmaps, in font pixels
constexpr int kPadding = 40;         // bitmap pixels of distance kept around each glyph
// The value on the outline; higher is inside. At 3 per pixel, the 40 pixels of padding bring it
// down to 128 - 120 = 8, so the distance does not bottom out at 0 within the bitmap.
constexpr float kOnEdge = 128;
constexpr float kPerPixel = 3;  // bitmap value per pixel of distance

// One glyph's distance bitmap, placed in drawing units.
struct GlyphField {
  std::vector<uint8_t> values;
  int width = 0, height = 0;
  V2 origin;             // drawing units of the bitmap's top-left corner
  float unitsPerPx = 1;  // drawing units per bitmap pixel

  // Blends the four nearest pixels and turns the value into a distance: 158 gives (128 - 158) / 3
  // = -10 pixels, which is inside, then scaled to drawing units.
  float Distance(V2 p) const {
    // The half pixel makes whole numbers fall on pixel centres, where the bitmap's values belong.
    const float fx = (p.x - origin.x) / unitsPerPx - 0.5f;
    const float fy = (p.y - origin.y) / unitsPerPx - 0.5f;
    const float cx = std::clamp(fx, 0.0f, static_cast<float>(width) - 1.0f);
    const float cy = std::clamp(fy, 0.0f, static_cast<float>(height) - 1.0f);
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float tx = cx - static_cast<float>(x0), ty = cy - static_cast<float>(y0);
    auto at = [&](int x, int y) { return static_cast<float>(values[y * width + x]); };
    const float v = Lerp(Lerp(at(x0, y0), at(x1, y0), tx), Lerp(at(x0, y1), at(x1, y1), tx), ty);
    const float inside = (kOnEdge - v) / kPerPixel;
    // Beyond the bitmap the distance keeps growing with the distance to its border.
    const float beyond = Length({fx - cx, fy - cy});
    return (inside + beyond) * unitsPerPx;
  }
};

}  // namespace

struct Font::Impl {
  // `info` keeps a pointer into this buffer, so it must not change or be freed while `info` is in
  // use.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info;
};

Font::Font(const std::string& path) : impl_(new Impl) {
  std::ifstream stream(path, std::ios::binary);
  impl_->bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  // The empty test comes first because stbtt_InitFont reads the font's header straight from the
  // buffer.
  if (impl_->bytes.empty() || stbtt_InitFont(&impl_->info, impl_->bytes.data(), 0) == 0) {
    std::fprintf(stderr, "generate_assets: cannot load the font %s\n", path.c_str());
    std::exit(1);
  }
}

Font::~Font() {
  delete impl_;
}

SetWord Font::Set(const std::string& text, V2 centre, float capHeight, float spacing) const {
  const stbtt_fontinfo& info = impl_->info;
  const float scale = stbtt_ScaleForPixelHeight(&info, kGlyphPixels);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
  // The top of the H above the baseline, in bitmap pixels. If it is 112 and `capHeight` is 56, one
  // pixel is 0.5 drawing units.
  const float capPixels = static_cast<float>(y1) * scale;
  const float unitsPerPx = capHeight / capPixels;

  // Lay the letters out along a baseline at y = 0, in bitmap pixels.
  struct Placed {
    GlyphField field;
    // The ink's box in bitmap pixels, with the padding taken off.
    float left, top, right, bottom;
  };
  std::vector<Placed> placed;
  float pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Each byte is one codepoint, 0 to 255; the cast keeps bytes above 127 from becoming negative.
    const int codepoint = static_cast<unsigned char>(text[i]);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, codepoint, &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&info, scale, codepoint, kPadding,
                              static_cast<unsigned char>(kOnEdge), kPerPixel, &w, &h, &xoff, &yoff);
    // A glyph without an outline, such as a space, gives no bitmap. It still moves the pen below,
    // so `letters` can be shorter than `text`.
    if (sdf != nullptr) {
      Placed p;
      p.field.values.assign(sdf, sdf + w * h);
      p.field.width = w;
      p.field.height = h;
      p.field.origin = {pen + static_cast<float>(xoff), static_cast<float>(yoff)};
      p.left = pen + static_cast<float>(xoff) + kPadding;
      p.top = static_cast<float>(yoff + kPadding);
      p.right = pen + static_cast<float>(xoff) + static_cast<float>(w) - kPadding;
      p.bottom = static_cast<float>(yoff + h - kPadding);
      placed.push_back(std::move(p));
      stbtt_FreeSDF(sdf, nullptr);
    }
    pen += static_cast<float>(advance) * scale + spacing * capPixels;
    if (i + 1 < text.size()) {
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                 &info, codepoint, static_cast<unsigned char>(text[i + 1]))) *
             scale;
    }
  }

  SetWord word;
  if (placed.empty()) return word;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const Placed& p : placed) {
    left = std::min(left, p.left);
    top = std::min(top, p.top);
    right = std::max(right, p.right);
    bottom = std::max(bottom, p.bottom);
  }
  // Bitmap pixels to drawing units, with the ink's centre on `centre`.
  const V2 inkCentre{(left + right) / 2, (top + bottom) / 2};
  auto toUnits = [&](V2 px) { return centre + (px - inkCentre) * unitsPerPx; };
  for (Placed& p : placed) {
    p.field.origin = toUnits(p.field.origin);
    p.field.unitsPerPx = unitsPerPx;
    word.centres.push_back(toUnits({(p.left + p.right) / 2, (p.top + p.bottom) / 2}));
    // std::function copies what it holds; the shared pointer lets copies of a letter share one
    // bitmap.
    auto field = std::make_shared<GlyphField>(std::move(p.field));
    word.letters.push_back([field](V2 q) { return field->Distance(q); });
  }
  const V2 topLeft = toUnits({left, top});
  const V2 bottomRight = toUnits({right, bottom});
  word.left = topLeft.x;
  word.top = topLeft.y;
  word.right = bottomRight.x;
  word.bottom = bottomRight.y;
  return word;
}

}  // namespace tools
