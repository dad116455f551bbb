// Fuzz target: one level file through the level loader, as the game loads each level the index
// lists at start-up (the level_sequence target reads whole folders). Besides not crashing or
// hanging: every problem is one line that names the file and a field, the level loads exactly when
// there is no error, and a level that loads has every texture and only finite positions and scales.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/assets/TextureCache.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/LevelFolderImage.h"
#include "game/core/LevelLoader.h"

namespace {

bool Finite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckLevel(const game::Level& level) {
  FUZZ_CHECK(!level.pages.empty());
  for (const game::Page& page : level.pages) {
    FUZZ_CHECK(page.pageTexture != nullptr && page.pageAlpha != nullptr);
    for (const game::StickerInfo& sticker : page.stickers) {
      FUZZ_CHECK(sticker.sticker != nullptr);
      FUZZ_CHECK(Finite(sticker.stickerPosition) && Finite(sticker.EffectiveScale()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzz::LevelFolderImage image;
  image.WriteLevels({std::string_view(reinterpret_cast<const char*>(data), size)});
  engine::TextureCache textures;
  game::LevelProblems problems;
  const std::optional<game::Level> level =
      game::LevelLoader(image.folder(), textures).LoadLevel("levels/0.json", problems);
  for (const game::LevelProblem& problem : problems) {
    FUZZ_CHECK(problem.Line().find('\n') == std::string::npos);
    FUZZ_CHECK(problem.file == "levels/0.json" && !problem.field.empty());
  }
  FUZZ_CHECK(level.has_value() == !game::HasErrors(problems));
  if (level) CheckLevel(*level);
  return 0;
}
