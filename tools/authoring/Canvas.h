// A float RGBA image the generator paints into: fills signed-distance shapes with paints,
// composites images, and writes the result as PNG. Drawing units map to pixels by `scale`;
// y points down as in the written file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "tools/authoring/Sdf.h"

namespace tools {

using Paint = std::function<Rgba(V2)>;

Paint Solid(Rgba colour);
Paint Linear(V2 from, Rgba a, V2 to, Rgba b);
Paint Radial(V2 centre, float radius, Rgba inner, Rgba outer);

class Canvas {
 public:
  Canvas(int width, int height, float scale = 1);
  // A decoded image (a level's texture, an artist's PNG), its rows turned back top-down.
  static Canvas FromTexture(const engine::Texture2D& texture);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints `paint` over the inside of `shape`, the edge anti-aliased over one pixel.
  void Fill(const Sdf& shape, const Paint& paint, float opacity = 1);
  // As Fill, with the edge faded over `softness` pixels: shadows and glows.
  void FillSoft(const Sdf& shape, const Paint& paint, float softness, float opacity = 1);
  // Sets every pixel whose centre lies inside `shape` to `colour` as it is: no edge blending,
  // so a colour key holds only its exact colours.
  void FillHard(const Sdf& shape, Rgba colour);
  // Scales `image` by `factor` (bilinear) and paints it with its top-left corner at (x, y) px.
  void Draw(const Canvas& image, float x, float y, float factor);
  // Paints `image` stretched over the rectangle of w × h px at (x, y).
  void DrawStretched(const Canvas& image, float x, float y, float w, float h);
  // As Fill, but only over the pixels from (x0, y0) up to (x1, y1): a small shape on a large
  // canvas (a label) costs its own size.
  void FillWithin(const Sdf& shape, const Paint& paint, int x0, int y0, int x1, int y1);
  // Multiplies this image by the alpha of `mask`, stretched over it.
  void MaskBy(const Canvas& mask);

  // The image as a PNG file's bytes (empty if it cannot be encoded). Fully transparent pixels
  // get the colour `matte`, so that filtering at the edge of a picture blends towards its
  // outline colour rather than black.
  std::string EncodePng(Rgba matte = {1, 1, 1, 0}) const;
  // Coverage as a transparency mask: every channel holds this image's alpha, so a shader may
  // read the mask from any of them.
  std::string EncodeMaskPng() const;

 private:
  Rgba Sample(float x, float y) const;  // premultiplied
  void Blend(size_t index, Rgba colour, float coverage);

  int width_;
  int height_;
  float scale_;
  std::vector<Rgba> pixels_;  // premultiplied, rows top-down
};

}  // namespace tools
