#include "tools/web_package/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "game/scene/BookArt.h"
#include "game/scene/DeskArt.h"
#include "game/scene/HudArt.h"
#include "game/scene/Painting.h"
#include "game/scene/SceneTuning.h"

namespace web_package {

namespace {

using engine::Color;
using engine::Texture2D;
using namespace game::tuning;

constexpr float kPi = 3.14159265f;
constexpr int kArt = 512;                // pixels of the art before it is laid out
constexpr float kCoverHeight = 0.62f;    // of the icon
constexpr float kCoverTurn = -7;         // degrees, anticlockwise
constexpr float kShadowOffset = 0.025f;  // of the icon, down and to the right
constexpr float kShadowSoftness = 0.035f;
constexpr float kShadow = 0.45f;   // its darkness under the cover
constexpr float kStarSize = 0.3f;  // of the icon
constexpr float kStarTurn = 14;    // degrees

// The texel at (u, v), shares of the texture from its bottom left, filtered; outside it,
// clear (or, when `wrap`, read across the edge).
Color Sample(const Texture2D& texture, float u, float v, bool wrap = false) {
  const float x = u * static_cast<float>(texture.width()) - 0.5f,
              y = v * static_cast<float>(texture.height()) - 0.5f;
  if (!wrap && (u < 0 || u > 1 || v < 0 || v > 1)) return Color::clear();
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) {
    if (wrap) {
      px = ((px % texture.width()) + texture.width()) % texture.width();
      py = ((py % texture.height()) + texture.height()) % texture.height();
    }
    return texture.GetPixel(px, py);
  };
  return Color::LerpUnclamped(Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), fx),
                              Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

Color Over(Color under, Color over) {
  return Color::LerpUnclamped(under, {over.r, over.g, over.b, 1}, over.a);
}

// (x, y) turned by `degrees` about (cx, cy) the other way: into the frame of what is turned.
void Unturn(float& x, float& y, float cx, float cy, float degrees) {
  const float a = -degrees * kPi / 180, dx = x - cx, dy = y - cy;
  x = cx + dx * std::cos(a) - dy * std::sin(a);
  y = cy + dx * std::sin(a) + dy * std::cos(a);
}

}  // namespace

engine::TexturePtr PaintAppIcon(int size) {
  const auto desk = game::desk_art::Wood(kArt, kDeskPlanks, kDeskWoodLight, kDeskWoodDark);
  const float aspect = kBookBoardSize.x / kBookBoardSize.y;
  const auto cover =
      game::book_art::Cover(static_cast<int>(kArt * aspect), kArt, kBookCloth, kBookLabel);
  const auto star = game::hud_art::Star(kArt / 2, kStarColor);
  const float s = static_cast<float>(size), c = s / 2;
  const float coverH = kCoverHeight * s, coverW = coverH * aspect, radius = s * 0.02f;
  return game::painting::Paint(size, size, "app icon", [&](float x, float y) {
    Color colour = Sample(*desk, x / s, y / s, true);
    // The cover's frame: its middle at the icon's, turned.
    float cx = x, cy = y;
    Unturn(cx, cy, c, c, kCoverTurn);
    float sx = cx - s * kShadowOffset, sy = cy + s * kShadowOffset;
    float shadow =
        game::painting::RoundedBoxDistance(sx - c, sy - c, coverW / 2, coverH / 2, radius);
    float soft = std::clamp(0.5f - shadow / (kShadowSoftness * s), 0.0f, 1.0f);
    colour = Over(colour, {0, 0, 0, kShadow * soft * soft});
    float edge = game::painting::RoundedBoxDistance(cx - c, cy - c, coverW / 2, coverH / 2, radius);
    Color cloth = Sample(*cover, (cx - c + coverW / 2) / coverW, (cy - c + coverH / 2) / coverH);
    colour = Over(colour, {cloth.r, cloth.g, cloth.b, game::painting::Coverage(edge)});
    // The star, stuck over the cover's lower right corner.
    float tx = cx - (c + coverW * 0.3f), ty = cy - (c - coverH * 0.28f);
    Unturn(tx, ty, 0, 0, kStarTurn);
    colour = Over(colour, Sample(*star, tx / (kStarSize * s) + 0.5f, ty / (kStarSize * s) + 0.5f));
    return Color{colour.r, colour.g, colour.b, 1};
  });
}

}  // namespace web_package
