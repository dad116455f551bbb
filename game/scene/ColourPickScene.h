// The colour-pick page, built in code: a printed page of shapes on the desk whose colour key
// tells its regions apart. Touch a shape and it tears out of the page, one at a time; the
// picked colours fill a row of swatches below the page, in pick order. Played with
// `scrapbook --scene colour-pick`.
//
// What it is made of: the page (ShaderTest reads its key under the finger), the torn piece
// (its rip animation, PageRipBehaviour and StickerAlpha), the swatch row with its glow behind
// it (AlphaScript, clipped by the panel through MaskChanger), two strips of tape (MatColor) and
// the relay that hands each pick on (ColourPickRelay).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TextureCache.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Engine;
}

namespace game {

constexpr int kColourPickSceneIndex = 1;

// One region of the key: its colour and its box in key pixels (x the smallest, y the largest).
struct KeyRegion {
  engine::Color colour;
  engine::Vector2 minMaxX;
  engine::Vector2 minMaxY;
};

struct ColourPickContent {
  engine::TexturePtr page;  // the printed page
  engine::TexturePtr key;   // its colour key: a region colour per pixel, or transparent black
  std::vector<KeyRegion> regions;  // in the order they first appear from the key's bottom row
};

struct ColourPickLoad {
  std::optional<ColourPickContent> content;  // none when there are problems
  std::vector<std::string> problems;         // "file: what is wrong"
};

// Reads colour-pick/page.png and colour-pick/key.png of the assets folder. A key needs at
// least one region and at most as many as a shader's colour list holds.
ColourPickLoad LoadColourPickContent(const std::filesystem::path& assets,
                                     engine::TextureCache& textures);
// The regions of a key texture: its colours other than transparent black, each with its box.
// More than `limit` colours stop the count at limit + 1.
std::vector<KeyRegion> KeyRegions(const engine::Texture2D& key, size_t limit);

void BuildColourPickScene(engine::Scene& scene, const ColourPickContent& content);
// Registers the page on `engine` at kColourPickSceneIndex and loads it at once. `engine`
// must be the current engine.
void StartColourPickScene(engine::Engine& engine, ColourPickContent content);

}  // namespace game
