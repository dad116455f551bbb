// What the scene's painters share: a texture painted pixel by pixel from a function of the
// pixel's centre, the coverage of a shape from its signed distance (anti-aliased edges), the
// distance to a rounded box, and a small hash for grain that is the same on every run. The
// desk, the book, the tray and the HUD's pictures are painted with them.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"

namespace game::painting {

// `colour` is called with each pixel's centre (x right, y up from the bottom row) and its
// straight colour, alpha included, is stored.
engine::TexturePtr Paint(int width, int height, const char* name,
                         const std::function<engine::Color(float, float)>& colour);

// Coverage of a shape given by its signed distance in pixels (negative inside).
float Coverage(float distance);
// Signed distance to a box of half-size (halfW, halfH) with corners of `radius`, centred at the
// origin.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius);
// In [0, 1], the same for the same pixel on every run.
float Hash(uint32_t x, uint32_t y);

}  // namespace game::painting
