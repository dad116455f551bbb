/*
 * Paints the scrapbook's textures pixel by pixel. Each painter works out its sizes from the width
 * and height, then hands Paint a function that returns the colour at (x, y). Shapes are signed
 * distances, negative inside, which Coverage turns into a blend weight for Mix; layers go from the
 * base material up to the final shading.
 */
#include "game/scene/BookArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/scene/Painting.h"

namespace game::book_art {

namespace {

using engine::Color;
using engine::TexturePtr;

using painting::Coverage;
using painting::Hash;
using painting::Paint;
using painting::RoundedBoxDistance;

// Clamps t and returns an opaque colour whatever the alpha of a and b.
Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, 1};
}

// A heart about `size` pixels tall with its point at the origin, lobes up (y up), as a
// signed distance in pixels.
float HeartDistance(float x, float y, float size) {
  // The absolute value mirrors the heart, so one half is worked out. Above the line px + py = 1
  // the edge is a lobe, a circle round (0.25, 0.75); below it the nearest edge is the notch at (0,
  // 1) or the diagonal px = py. At x = 0, y = size / 2 the diagonal wins and gives about -0.35 *
  // size, which is inside.
  float px = std::fabs(x) / size, py = y / size;
  auto length = [](float a, float b) { return std::sqrt(a * a + b * b); };
  if (px + py > 1) return (length(px - 0.25f, py - 0.75f) - 0.35355339f) * size;
  float m = 0.5f * std::max(px + py, 0.0f);
  float d = std::min(length(px, py - 1), length(px - m, py - m));
  return d * (px > py ? 1.0f : -1.0f) * size;
}

}  // namespace

TexturePtr Cover(int width, int height, Color cloth, Color label) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float inset = w * 0.07f, stitch = w * 0.045f;
  return Paint(width, height, "book cover", [=](float x, float y) {
    // Woven cloth: a fine cross-hatch of threads.
    float weave = 0.04f * (std::sin(x * 1.9f) * std::sin(y * 1.9f)) +
                  0.05f * (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) - 0.5f);
    Color c = Shade(cloth, 1 + weave);
    // The stitched border: dashes along a rounded rectangle inside the edge.
    float border =
        std::fabs(RoundedBoxDistance(x - w / 2, y - h / 2, w / 2 - inset, h / 2 - inset, 10));
    // Dashes must run along the side they lie on: near the left and right sides they are measured
    // by y, near the top and bottom by x.
    float along =
        (std::fabs(x - w / 2) / (w / 2 - inset) > std::fabs(y - h / 2) / (h / 2 - inset)) ? y : x;
    // At a width of 200 a stitch is 9 pixels long: 5.4 of thread, then a gap of 3.6.
    bool dash = std::fmod(along, stitch) < stitch * 0.6f;
    if (dash) c = Mix(c, Color{1, 0.95f, 0.85f, 1}, Coverage(border - 1.6f) * 0.85f);
    // The label in the upper middle with a heart on it.
    float lx = x - w / 2, ly = y - h * 0.6f;
    float card = RoundedBoxDistance(lx, ly, w * 0.3f, h * 0.13f, 8);
    c = Mix(c, Shade(cloth, 0.55f), Coverage(card - 3) * 0.5f);  // its shadow on the cloth
    c = Mix(c, label, Coverage(card));
    // The heart is h * 0.1 tall and its point lies h * 0.05 below the label's middle, which
    // centres it.
    float heart = HeartDistance(lx, ly + h * 0.05f, h * 0.1f);
    c = Mix(c, Color{0.88f, 0.3f, 0.36f, 1}, Coverage(heart));
    // Worn, darker corners.
    float edge = std::min({x, y, w - x, h - y}) / (w * 0.05f);
    return Shade(c, 0.82f + 0.18f * std::clamp(edge, 0.0f, 1.0f));
  });
}

TexturePtr Endpaper(int width, int height, Color paper, Color dots) {
  const float spacing = static_cast<float>(width) / 9;
  return Paint(width, height, "book endpaper", [=](float x, float y) {
    float row = std::floor(y / spacing);
    // Odd rows move half a spacing sideways. At a width of 180 the spacing is 20, so they shift by
    // 10.
    float shift = std::fmod(row, 2.0f) * spacing * 0.5f;
    float dx = std::fmod(x + shift, spacing) - spacing / 2;
    float dy = std::fmod(y, spacing) - spacing / 2;
    float dot = std::hypot(dx, dy) - spacing * 0.18f;
    return Mix(paper, dots, Coverage(dot));
  });
}

TexturePtr Paper(int width, int height, Color paper) {
  const float w = static_cast<float>(width);
  const float grid = w / 12;
  return Paint(width, height, "book page", [=](float x, float y) {
    float grain = 0.03f * (Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) - 0.5f);
    Color c = Shade(paper, 1 + grain);
    float dx = std::fmod(x, grid) - grid / 2, dy = std::fmod(y, grid) - grid / 2;
    c = Mix(c, Shade(paper, 0.82f), Coverage(std::hypot(dx, dy) - 1.1f) * 0.6f);
    // The page curves down into the spine.
    float gutter = std::clamp(x / (w * 0.12f), 0.0f, 1.0f);
    // The square root makes the shadow fall off fastest at the spine: brightness is 0.8 at x = 0,
    // 0.9 at 3% of the width and full from 12%.
    return Shade(c, 0.8f + 0.2f * std::sqrt(gutter));
  });
}

TexturePtr Tray(int width, int height, Color cork) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return Paint(width, height, "sticker tray", [=](float x, float y) {
    float speck = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    // Dividing by 6 before truncating gives each 6 by 6 block of pixels one shared value, a
    // coarser pattern than the speck.
    float blotch = Hash(static_cast<uint32_t>(x / 6), static_cast<uint32_t>(y / 6));
    Color c = Shade(cork, 0.9f + 0.12f * blotch + (speck > 0.93f ? -0.25f : 0.0f));
    // A raised wooden rim.
    float rim = -RoundedBoxDistance(x - w / 2, y - h / 2, w / 2, h / 2, 0);
    // The distance was negated, so rim counts pixels inwards from the edge; the wood brightens
    // from 0.85 there to 1 at its inner border.
    if (rim < h * 0.08f)
      c = Shade(Mix(cork, Color{0.55f, 0.36f, 0.2f, 1}, 0.7f), 0.85f + 0.15f * rim / (h * 0.08f));
    return c;
  });
}

}  // namespace game::book_art
