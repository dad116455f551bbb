/*
 * Turns an image into screen-space quads, one for a plain image and up to nine for a bordered one.
 * DrawQuads and Fill first set the shared pivot, turn, packed colour and texture rectangle, then
 * call AddQuad, which reads them all. FingerprintOf and AddBounds repeat what drawing reads and
 * where it lands, so a new input to DrawQuads belongs in them too.
 */
#include "platform/gles/ImageDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MaterialContract.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace platform::gles {

namespace {

using engine::properties::kBorder;
constexpr float kReferencePixelsPerUnit = 100;  // sprite pixels per canvas unit at ppu 100

// Premultiplies by alpha and rounds to the nearest byte: (1, 0.5, 0, 0.5) becomes 128, 64, 0, 128.
void Pack(engine::Color c, uint8_t out[4]) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  auto channel = [](float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  out[0] = channel(c.r * a);
  out[1] = channel(c.g * a);
  out[2] = channel(c.b * a);
  out[3] = channel(a);
}

// Cuts [0, size] at `low` and `size - high`, shrinking both borders alike when they overlap.
void Slices(float size, float low, float high, float out[4]) {
  float sum = low + high;
  // With size 30 and borders 20 and 40, fit is 0.5 and the cuts are 0, 10, 10, 30: the borders
  // meet and the middle is empty.
  float fit = sum > std::fabs(size) && sum > 0 ? std::fabs(size) / sum : 1;
  out[0] = 0;
  out[1] = low * fit;
  out[2] = size - high * fit;
  out[3] = size;
}

}  // namespace

void ImageDrawer::Draw(const engine::Image& image) {
  // End must run only when Begin returned true, whichever drawer ran in between.
  const bool masked = stencil_.Begin(image.material.get());
  if (SwatchDrawer::Draws(image)) {
    swatches_.Draw(image);
  } else {
    DrawQuads(image);
  }
  if (masked) stencil_.End();
}

uint64_t ImageDrawer::FingerprintOf(const engine::Image& image) {
  engine::Fingerprint f;
  const engine::RectTransform* rect = image.rectTransform();
  if (rect) f.Add(rect->screenRect()).Add(rect->pivot);
  f.Add(image.color).Add(image.transform()->rotation()).Add(image.transform()->lossyScale());
  if (const engine::Sprite* sprite = image.sprite.get())
    f.Add(sprite->texture().get()).Add(sprite->rect()).Add(sprite->pixelsPerUnit());
  // The scale factor sets how wide the border comes out on screen, which the rectangle alone does
  // not tell.
  if (const engine::Canvas* canvas = image.canvas()) f.Add(canvas->rootCanvas()->scaleFactor());
  // The stencil, the border and the swatches are the material's.
  f.Add(image.material.get());
  if (image.material) image.material->AddTo(f);
  return f.value();
}

void ImageDrawer::AddBounds(const engine::Image& image, PixelBounds& bounds) {
  const engine::RectTransform* rect = image.rectTransform();
  if (!rect) return;
  // Its rectangle turned about the pivot, as DrawQuads lays it.
  const engine::Rect r = rect->screenRect();
  const engine::Vector2 pivot{r.x + r.width * rect->pivot.x, r.y + r.height * rect->pivot.y};
  const engine::Quaternion q = image.transform()->rotation();
  // For a turn about z the quaternion holds the sine and cosine of half the angle, hence the
  // doubling: z = w = 0.707 gives 45 degrees from atan2, so a quarter turn.
  const float angle = 2 * std::atan2(q.z, q.w);
  const float c = std::cos(angle), s = std::sin(angle);
  // The four turned corners are the extremes of the turned rectangle, so they bound every pixel
  // inside it.
  for (float x : {r.x, r.x + r.width})
    for (float y : {r.y, r.y + r.height}) {
      const float dx = x - pivot.x, dy = y - pivot.y;
      bounds.Add(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
    }
}

void ImageDrawer::DrawQuads(const engine::Image& image) {
  const engine::RectTransform* rect = image.rectTransform();
  if (!rect) return;
  engine::Color color = image.color;
  if (color.a <= 0) return;
  engine::Rect screen = rect->screenRect();
  Pack(color, rgba_);

  const engine::Sprite* sprite = image.sprite.get();
  // Without a sprite the null texture stands in, the one Fill uses as white, so the tint alone
  // shows.
  const GlTexture& texture = textures_.Get(sprite ? sprite->texture() : nullptr);
  batch_.Use(texture.id, BatchSpace::Screen);
  uvRect_ = texture.uvRect;

  // Turned about the pivot by the rotation about the view axis.
  pivot_ = {screen.x + screen.width * rect->pivot.x, screen.y + screen.height * rect->pivot.y};
  engine::Quaternion q = image.transform()->rotation();
  float angle = 2 * std::atan2(q.z, q.w);
  cos_ = std::cos(angle);
  sin_ = std::sin(angle);

  engine::Vector2 uvMin = sprite ? sprite->uvMin() : engine::Vector2{0, 0};
  engine::Vector2 uvMax = sprite ? sprite->uvMax() : engine::Vector2{1, 1};
  // Corners are kept relative to the pivot because AddQuad turns them about the origin: 100 pixels
  // wide with pivot 0.5 starts at -50.
  float x0 = screen.x - pivot_.x, y0 = screen.y - pivot_.y;
  engine::Vector4 border;
  if (sprite && image.material && image.material->HasVector(kBorder))
    border = image.material->GetVector(kBorder);
  // An image without a sprite always leaves here, since its border stays zero; the code below
  // relies on that when it uses `sprite` unchecked.
  if (border == engine::Vector4{}) {
    AddQuad({x0, y0, uvMin.x, uvMin.y}, {x0 + screen.width, y0 + screen.height, uvMax.x, uvMax.y});
    return;
  }

  // Border sprite pixels to screen pixels, as the canvas scales its units.
  const engine::Canvas* canvas = image.canvas();
  // Screen pixels per border pixel: scale factor 2, object scale 1 and 200 pixels per unit give 2
  // * 1 * 100 / 200 = 1. The x scale serves both directions, so borders are equally thick across
  // and down.
  float scale = (canvas ? canvas->rootCanvas()->scaleFactor() : 1) *
                image.transform()->lossyScale().x * kReferencePixelsPerUnit /
                sprite->pixelsPerUnit();
  float xs[4], ys[4];
  Slices(screen.width, border.x * scale, border.z * scale, xs);
  Slices(screen.height, border.y * scale, border.w * scale, ys);
  engine::Rect pixels = sprite->rect();
  // Texture coordinates per sprite pixel: 64 pixels over u 0 to 0.5 give 1/128, so a border of 16
  // cuts at 0.125. These cuts keep the full border even where Slices shrank it on screen, so
  // corners are scaled down, not cropped.
  float du = (uvMax.x - uvMin.x) / pixels.width, dv = (uvMax.y - uvMin.y) / pixels.height;
  float us[4] = {uvMin.x, uvMin.x + border.x * du, uvMax.x - border.z * du, uvMax.x};
  float vs[4] = {uvMin.y, uvMin.y + border.y * dv, uvMax.y - border.w * dv, uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Drops cells without area, left by a zero border or by borders that meet.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      AddQuad({x0 + xs[column], y0 + ys[row], us[column], vs[row]},
              {x0 + xs[column + 1], y0 + ys[row + 1], us[column + 1], vs[row + 1]});
    }
}

void ImageDrawer::RequestTexture(const engine::Image& image) {
  if (image.sprite) textures_.Get(image.sprite->texture());
}

void ImageDrawer::Fill(engine::Rect rect, engine::Color color) {
  if (color.a <= 0) return;
  Pack(color, rgba_);
  const GlTexture& white = textures_.Get(nullptr);
  batch_.Use(white.id, BatchSpace::Screen);
  uvRect_ = white.uvRect;
  // With the pivot on the rectangle's own corner and no turn, AddQuad places it as given.
  pivot_ = {rect.x, rect.y};
  cos_ = 1;
  sin_ = 0;
  AddQuad({0, 0, 0, 0}, {rect.width, rect.height, 1, 1});
}

void ImageDrawer::AddQuad(Corner bottomLeft, Corner topRight) {
  // Turns the corner, then maps its coordinates into the GL texture, xy of uvRect_ being the scale
  // and zw the offset: scale 0.5 and offset 0.25 take u = 1 to 0.75.
  auto vertex = [this](float x, float y, float u, float v) {
    return BatchVertex{pivot_.x + x * cos_ - y * sin_,
                       pivot_.y + x * sin_ + y * cos_,
                       0,
                       u * uvRect_.x + uvRect_.z,
                       v * uvRect_.y + uvRect_.w,
                       rgba_[0],
                       rgba_[1],
                       rgba_[2],
                       rgba_[3],
                       0,
                       0};
  };
  batch_.Add(vertex(bottomLeft.x, bottomLeft.y, bottomLeft.u, bottomLeft.v),
             vertex(topRight.x, bottomLeft.y, topRight.u, bottomLeft.v),
             vertex(bottomLeft.x, topRight.y, bottomLeft.u, topRight.v),
             vertex(topRight.x, topRight.y, topRight.u, topRight.v));
}

}  // namespace platform::gles
