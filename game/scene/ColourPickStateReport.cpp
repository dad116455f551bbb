/*
 * Looks up the page's picker and its swatch row by object name in the current scene and writes
 * what they hold at that moment as one JSON text; it only reads, and a part that isn't found
 * leaves its keys out instead of failing.
 */
#include "game/scene/ColourPickStateReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/main/Engine.h"
#include "game/core/StateKeys.h"
#include "game/magazine/AlphaScript.h"
#include "game/magazine/ShaderTest.h"

namespace game {

namespace {

using nlohmann::json;
using namespace state_keys;

// Clamping comes first, so a channel is at most ff, two digits; with the # and the closing null
// that fills the ten chars of `text` exactly. 0.5 gives 127.5, which rounds to 128 and is written
// as 80.
std::string Hex(float r, float g, float b, float a) {
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return text;
}

// The filled slots of a colour list, in slot order.
json Filled(const std::vector<Vector4>& slots, int count) {
  json out = json::array();
  // Stops at `count` or at the end of the list, whichever comes first: a count of 5 over 4 slots
  // writes 4.
  for (int i = 0; i < count && static_cast<size_t>(i) < slots.size(); ++i) {
    const Vector4& c = slots[static_cast<size_t>(i)];
    out.push_back(Hex(c.x, c.y, c.z, c.w));
  }
  return out;
}

}  // namespace

std::string ColourPickStateJson() {
  json state{{kFrame, Engine::Current().clock().frameCount}, {kScene, "colour-pick"}};
  GameObject* object = Engine::Current().scene().Find("Colour Pick");
  ShaderTest* picker = object ? object->GetComponent<ShaderTest>() : nullptr;
  if (picker) {
    json regions = json::array();
    for (const Color& c : picker->colorToCompare) regions.push_back(Hex(c.r, c.g, c.b, c.a));
    state[kRegions] = regions;
    state[kPicks] = Filled(picker->colorClicked, picker->selectedColors);
    state[kCanTouch] = picker->canTouch;
  }
  if (GameObject* row = Engine::Current().scene().Find("Swatches"))
    if (auto* swatches = row->GetComponent<AlphaScript>())
      state[kSwatches] = Filled(swatches->colors, swatches->currentColor);
  return state.dump(2) + "\n";
}

}  // namespace game
