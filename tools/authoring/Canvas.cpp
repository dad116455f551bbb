/*
 * Paints shapes and images into a float RGBA buffer and encodes it as PNG. Pixels are held with
 * colour already multiplied by alpha, while paints and colours passed in have straight alpha; the
 * fills convert on the way in and EncodePng divides the alpha out again. The anti-aliased fills
 * turn a signed distance, negative inside, into coverage and hand it to Blend. Draw, DrawStretched
 * and MaskBy read another canvas through Sample, whose result is premultiplied and so is
 * composited without a further multiplication. Later calls paint over earlier ones, so their order
 * matters.
 */
#include "tools/authoring/Canvas.h"

// stb_image_write's functions are this file's own: the game's renderer links its own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>

namespace tools {

namespace {

// Rows without a PNG filter decode in less than half the instructions of adaptive filtering,
// and these pictures compress as well without one: the game loads every texture at start-up.
// A PNG of `channels` bytes a pixel, rows unfiltered (the fastest for the game to inflate).
std::string Encode(int width, int height, int channels, const std::vector<uint8_t>& bytes) {
  // This is a global setting of stb's writer, so it has to be set before the call below; 0 selects
  // no filter.
  stbi_write_force_png_filter = 0;
  std::string png;
  const bool ok = stbi_write_png_to_func(
                      [](void* out, void* data, int size) {
                        // The bytes are copied here because stb frees its buffer once the callback
                        // returns.
                        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                               static_cast<size_t>(size));
                      },
                      &png, width, height, channels, bytes.data(), width * channels) != 0;
  return ok ? png : std::string();
}

}  // namespace

// The canvas gets the default scale of 1, so drawing units on it are pixels.
Canvas Canvas::FromTexture(const engine::Texture2D& texture) {
  Canvas canvas(texture.width(), texture.height());
  const std::vector<uint8_t>& rgba = texture.pixels();
  for (int y = 0; y < texture.height(); ++y) {
    // Texture rows run bottom-up: with a height of 4, canvas row 0 reads texture row 3.
    const size_t row = static_cast<size_t>(texture.height() - 1 - y) * texture.width() * 4;
    for (int x = 0; x < texture.width(); ++x) {
      const uint8_t* p = &rgba[row + static_cast<size_t>(x) * 4];
      // The texture's alpha is straight, so each colour is multiplied by it to fit the canvas: red
      // 255 at alpha 51 is stored as 0.2.
      const float a = p[3] / 255.0f;
      canvas.pixels_[static_cast<size_t>(y) * texture.width() + x] = {
          p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
    }
  }
  return canvas;
}

// The paints capture their arguments by value, so they stay usable after the call that made them
// returns.
Paint Solid(Rgba colour) {
  return [=](V2) { return colour; };
}

// Projects the point onto the axis and clamps, so the end colours continue beyond both ends. From
// (0, 0) to (10, 0), the point (2.5, 7) gives t = 0.25. If both ends coincide, the floor on the
// squared length avoids 0/0 and the result is `a` everywhere.
Paint Linear(V2 from, Rgba a, V2 to, Rgba b) {
  const V2 axis = to - from;
  const float length2 = std::max(Dot(axis, axis), 1e-9f);
  return [=](V2 p) { return Mix(a, b, Clamp01(Dot(p - from, axis) / length2)); };
}

Paint Radial(V2 centre, float radius, Rgba inner, Rgba outer) {
  return [=](V2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

// Starts fully transparent. The size is in pixels and `scale` is pixels per drawing unit: at scale
// 2 the first pixel's centre lies at 0.25 units.
Canvas::Canvas(int width, int height, float scale)
    : width_(width),
      height_(height),
      scale_(scale),
      pixels_(static_cast<size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

// Source-over: `colour` has straight alpha and is multiplied here, the stored pixel already is.
// Opaque white at coverage 0.5 on an empty pixel gives 0.5 in all four channels; a second time
// gives 0.75.
void Canvas::Blend(size_t index, Rgba colour, float coverage) {
  const float a = colour.a * coverage;
  Rgba& d = pixels_[index];
  d.r = colour.r * a + d.r * (1 - a);
  d.g = colour.g * a + d.g * (1 - a);
  d.b = colour.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

void Canvas::Fill(const Sdf& shape, const Paint& paint, float opacity) {
  FillSoft(shape, paint, 1.0f, opacity);
}

void Canvas::FillSoft(const Sdf& shape, const Paint& paint, float softness, float opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const V2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
      // Scaling the distance keeps the edge's width in output pixels, whatever the canvas scale.
      const float distance = shape(p) * scale_;  // pixels
      // The fade is centred on the outline: with softness 4, coverage is 1 from 2 pixels inside,
      // 0.5 on the edge, 0.25 one pixel outside and 0 from 2 pixels outside. Softness must be
      // above zero, as it divides.
      const float coverage = Clamp01(0.5f - distance / softness);
      if (coverage <= 0) continue;
      Blend(static_cast<size_t>(y) * width_ + x, paint(p), coverage * opacity);
    }
  }
}

// The bounds are in pixels, not drawing units, with x1 and y1 exclusive, and are clipped to the
// canvas. A part of the shape beyond them is cut off, so they need room for the soft edge too.
void Canvas::FillWithin(const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) {
      const V2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
      const float coverage = Clamp01(0.5f - shape(p) * scale_);
      if (coverage > 0) Blend(static_cast<size_t>(y) * width_ + x, paint(p), coverage);
    }
  }
}

void Canvas::FillHard(const Sdf& shape, Rgba colour) {
  // This bypasses Blend, so the colour must be premultiplied here. It replaces what was there, and
  // a transparent colour therefore erases.
  const Rgba premultiplied{colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (shape({(static_cast<float>(x) + 0.5f) / scale_,
                 (static_cast<float>(y) + 0.5f) / scale_}) < 0)
        pixels_[static_cast<size_t>(y) * width_ + x] = premultiplied;
}

// Pixel centres lie at half coordinates: x = 0.5 reads column 0 alone and x = 1.0 mixes columns 0
// and 1 equally. Positions past the border repeat the edge pixels. The image needs at least one
// pixel each way, or the clamp bounds would be reversed.
Rgba Canvas::Sample(float x, float y) const {
  const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_) - 1.0f);
  const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_) - 1.0f);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto at = [&](int px, int py) { return pixels_[static_cast<size_t>(py) * width_ + px]; };
  return Mix(Mix(at(x0, y0), at(x1, y0), tx), Mix(at(x0, y1), at(x1, y1), tx), ty);
}

void Canvas::Draw(const Canvas& image, float x, float y, float factor) {
  // The target box is clipped to the canvas. The + 1 keeps a partly covered last column or row: an
  // edge at 6.5 ends the loop after column 6.
  const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
  const int x1 =
      std::min(width_, static_cast<int>(x + static_cast<float>(image.width_) * factor) + 1);
  const int y1 =
      std::min(height_, static_cast<int>(y + static_cast<float>(image.height_) * factor) + 1);
  // Averages several source pixels per target pixel when shrinking, so thin lines survive.
  const int taps = std::clamp(static_cast<int>(std::ceil(1.0f / factor)), 1, 4);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      Rgba sum{0, 0, 0, 0};
      for (int sy = 0; sy < taps; ++sy) {
        for (int sx = 0; sx < taps; ++sx) {
          // Maps each tap back into the source. At factor 0.5 there are two taps per axis, and a
          // pixel 3 to the right of x reads 6.5 and 7.5, the centres of source columns 6 and 7.
          const float ux = (static_cast<float>(px) - x +
                            (static_cast<float>(sx) + 0.5f) / static_cast<float>(taps)) /
                           factor;
          const float uy = (static_cast<float>(py) - y +
                            (static_cast<float>(sy) + 0.5f) / static_cast<float>(taps)) /
                           factor;
          if (ux < 0 || uy < 0 || ux >= static_cast<float>(image.width_) ||
              uy >= static_cast<float>(image.height_))
            continue;
          const Rgba s = image.Sample(ux, uy);
          sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
        }
      }
      // Skipped taps still count in the divisor, so a pixel with half its taps off the image gets
      // half the opacity, which smooths the image's border.
      const float n = static_cast<float>(taps * taps);
      const Rgba s{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      Rgba& d = pixels_[static_cast<size_t>(py) * width_ + px];
      d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a),
           s.a + d.a * (1 - s.a)};
    }
  }
}

void Canvas::DrawStretched(const Canvas& image, float x, float y, float w, float h) {
  const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
  const int x1 = std::min(width_, static_cast<int>(x + w) + 1);
  const int y1 = std::min(height_, static_cast<int>(y + h) + 1);
  // Source pixels per target pixel, separately for each axis; w and h must not be zero. Unlike
  // Draw, this takes one sample per pixel, without averaging when it shrinks.
  const float sx = static_cast<float>(image.width_) / w, sy = static_cast<float>(image.height_) / h;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      const float ux = (static_cast<float>(px) + 0.5f - x) * sx,
                  uy = (static_cast<float>(py) + 0.5f - y) * sy;
      if (ux < 0 || uy < 0 || ux >= static_cast<float>(image.width_) ||
          uy >= static_cast<float>(image.height_))
        continue;
      const Rgba s = image.Sample(ux, uy);
      Rgba& d = pixels_[static_cast<size_t>(py) * width_ + px];
      d = {s.r + d.r * (1 - s.a), s.g + d.g * (1 - s.a), s.b + d.b * (1 - s.a),
           s.a + d.a * (1 - s.a)};
    }
  }
}

// Only the mask's alpha counts, and its size may differ. Colour is scaled along with alpha to keep
// the pixels premultiplied.
void Canvas::MaskBy(const Canvas& mask) {
  const float sx = static_cast<float>(mask.width_) / static_cast<float>(width_);
  const float sy = static_cast<float>(mask.height_) / static_cast<float>(height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float m =
          mask.Sample((static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(y) + 0.5f) * sy).a;
      Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
      p = {p.r * m, p.g * m, p.b * m, p.a * m};
    }
  }
}

std::string Canvas::EncodePng(Rgba matte) const {
  // An opaque image goes out as RGB: a quarter less for the game to inflate.
  const bool opaque = std::all_of(pixels_.begin(), pixels_.end(),
                                  [](const Rgba& p) { return p.a >= 1.0f - 0.5f / 255.0f; });
  // The threshold above is where alpha rounds to 255, so dropping the channel loses nothing.
  const int channels = opaque ? 3 : 4;
  std::vector<uint8_t> bytes(pixels_.size() * channels);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    // PNG holds straight alpha, so the colour is divided by it: red 0.25 at alpha 0.5 is written
    // as 128 and 128. Alpha that would round to 0 takes the matte's colour instead, which also
    // avoids dividing by zero.
    const Rgba c =
        p.a < 0.5f / 255.0f ? WithAlpha(matte, 0) : Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a};
    uint8_t* out = &bytes[i * channels];
    out[0] = byte(c.r);
    out[1] = byte(c.g);
    out[2] = byte(c.b);
    if (!opaque) out[3] = byte(c.a);
  }
  return Encode(width_, height_, channels, bytes);
}

}  // namespace tools

namespace tools {

// The picture's colours are ignored. Two channels mean grey plus alpha to stb, and both are kept
// even when the mask is fully opaque.
std::string Canvas::EncodeMaskPng() const {
  // Grey and alpha both hold the coverage; decoded to RGBA, every channel carries the mask.
  std::vector<uint8_t> bytes(pixels_.size() * 2);
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const auto value = static_cast<uint8_t>(std::lround(Clamp01(pixels_[i].a) * 255.0f));
    bytes[i * 2] = value;
    bytes[i * 2 + 1] = value;
  }
  return Encode(width_, height_, 2, bytes);
}

}  // namespace tools
