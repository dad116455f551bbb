/*
 * Loads the bundled level catalog on the first call and returns the same content afterwards, so
 * later inputs do not pay for loading.
 */
#include "fuzz/BundledContent.h"

#include "engine/assets/TextureCache.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/core/LevelLoader.h"
#include "game/scene/MainSceneStart.h"

namespace fuzz {

const game::GameContent& BundledContent() {
  static const game::GameContent content = [] {
    engine::TextureCache textures;
    game::LevelCatalog catalog =
        game::LevelLoader(game::BundledAssetsFolder(), textures).LoadCatalog();
    // A catalog that fails to load stops the process here, before any input runs on it.
    FUZZ_CHECK(catalog.ok());
    return game::MakeGameContent(std::move(catalog));
  }();
  return content;
}

}  // namespace fuzz
