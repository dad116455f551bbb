/*
 * Builds and caches blurred silhouettes of page masks. Get looks a mask up by address and calls
 * Make on a miss; Make samples the mask into a small padded grid of floats, blurs it with repeated
 * row and column passes, and packs the result into the alpha of a white texture. The scales
 * returned with it tell how far to enlarge the page's quad so that the silhouette inside the
 * padding keeps the page's size.
 */
#include "platform/gles/PageShadows.h"

#include <algorithm>

namespace platform::gles {

namespace {

constexpr int kPasses = 3;                // box blurs: three come close to a Gaussian
constexpr float kRectangleAspect = 0.7f;  // width over height of the shadow of a bare page

// One box blur of radius r along rows (stride 1) or columns (stride width), in place.
void BoxBlur(std::vector<float>& values, int width, int height, int r, bool rows) {
  // A running sum makes the cost per pixel independent of r. Each line is copied out first,
  // because the window still needs original values at places already overwritten. Indices past an
  // end are clamped, so the edge value repeats and the divisor stays 2r + 1.
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  const int step = rows ? 1 : width;
  std::vector<float> line(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    float* first = values.data() + (rows ? l * width : l);
    for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = first[i * step];
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += line[static_cast<size_t>(std::clamp(i, 0, length - 1))];
    for (int i = 0; i < length; ++i) {
      first[i * step] = sum / static_cast<float>(2 * r + 1);
      int out = std::clamp(i - r, 0, length - 1);
      int in = std::clamp(i + r + 1, 0, length - 1);
      sum += line[static_cast<size_t>(in)] - line[static_cast<size_t>(out)];
    }
  }
}

float MaskAt(const MaskCoverage& mask, float u, float v) {
  const TexelWindow& w = mask.window;
  // Picks a single texel without filtering: in a window from 10 to 30, u = 0.5 gives texel 20. The
  // clamp keeps u = 1 inside the mask when the window reaches its edge.
  int x = std::clamp(static_cast<int>(w.x0 + u * (w.x1 - w.x0)), 0, mask.width - 1);
  int y = std::clamp(static_cast<int>(w.y0 + v * (w.y1 - w.y0)), 0, mask.height - 1);
  return mask.texels[static_cast<size_t>(y) * static_cast<size_t>(mask.width) +
                     static_cast<size_t>(x)] /
         255.0f;
}

}  // namespace

const PageShadow& PageShadows::Get(const engine::TexturePtr& mask, const MaskCoverage* coverage) {
  // A mask whose coverage is not there gets the plain rectangle without an entry of its own, so a
  // later call with coverage still makes its real shadow.
  if (!mask || !coverage) {
    if (!rectangle_.texture) rectangle_ = Make(nullptr);
    return rectangle_;
  }
  auto found = entries_.find(mask.get());
  // The address alone is not enough, since a new texture may reuse that of a destroyed one. An
  // expired source locks to null, which differs from the mask, and the entry is made again.
  if (found != entries_.end() && found->second.source.lock() == mask) return found->second.shadow;
  Entry& entry = entries_[mask.get()];
  entry.source = mask;
  entry.shadow = Make(coverage);
  return entry.shadow;
}

PageShadow PageShadows::Make(const MaskCoverage* mask) const {
  float aspect = mask ? (mask->window.x1 - mask->window.x0) / (mask->window.y1 - mask->window.y0)
                      : kRectangleAspect;
  int inner = kSmallSide;
  // The longer side gets 96 pixels: the bare page's 0.7 gives 67 x 96, padded to 87 x 116, so
  // scaleX is about 1.30 and scaleY about 1.21. At least one pixel is kept on the short side, as
  // the scales divide by it.
  int innerWidth =
      aspect >= 1 ? inner : std::max(1, static_cast<int>(static_cast<float>(inner) * aspect));
  int innerHeight =
      aspect >= 1 ? std::max(1, static_cast<int>(static_cast<float>(inner) / aspect)) : inner;
  // Three passes of radius 3 (5 / 2 + 1) spread the mask by 9 pixels at most, within these 10, so
  // the shadow fades out before the edge of its quad.
  const int pad = 2 * kBlur;
  const int width = innerWidth + 2 * pad, height = innerHeight + 2 * pad;
  std::vector<float> values(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
  for (int y = 0; y < innerHeight; ++y)
    for (int x = 0; x < innerWidth; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(innerWidth);
      float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(innerHeight);
      values[static_cast<size_t>((y + pad) * width + x + pad)] = mask ? MaskAt(*mask, u, v) : 1.0f;
    }
  for (int pass = 0; pass < kPasses; ++pass) {
    BoxBlur(values, width, height, kBlur / 2 + 1, true);
    BoxBlur(values, width, height, kBlur / 2 + 1, false);
  }
  std::vector<uint8_t> rgba(values.size() * 4, 255);
  // The running sums can drift slightly outside 0 to 1; the clamp keeps the cast to a byte in
  // range.
  for (size_t i = 0; i < values.size(); ++i)
    rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(values[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  PageShadow shadow;
  shadow.texture =
      std::make_shared<const engine::Texture2D>(width, height, std::move(rgba), "page shadow");
  shadow.scaleX = static_cast<float>(width) / static_cast<float>(innerWidth);
  shadow.scaleY = static_cast<float>(height) / static_cast<float>(innerHeight);
  return shadow;
}

}  // namespace platform::gles
