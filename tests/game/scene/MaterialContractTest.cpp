// The looks the scenes set are ones the renderer draws: every property on a material, and on a
// renderer's overrides, is one its material's shader reads (engine/render/MaterialContract.h).
// A property no shader of its material reads would be a look that silently never shows. Each
// scene is walked as it plays: the main scene through the first level's magazine, scrapbook
// and score window, and the colour-pick page through its tearing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/render/MaterialContract.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/scene/ColourPickScene.h"
#include "platform/headless/TouchScript.h"
#include "platform/headless/TouchScriptPlayer.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using namespace engine;

std::filesystem::path Script(const char* name) {
  return std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / name;
}

// "'Page' (page): _hasShine" for every property held that `shader` does not read.
void Unread(const std::string& where, ShaderName shader, const ShaderProperties& values,
            std::vector<std::string>& out) {
  values.ForEachId([&](int id) {
    if (!shader.Reads(id))
      out.push_back("'" + where + "' (" + std::string(shader.name()) +
                    "): " + Shader::PropertyName(id));
  });
}

std::vector<std::string> UnreadProperties(const Scene& scene) {
  std::vector<std::string> unread;
  for (int r = 0; r < scene.rootCount(); ++r) {
    for (Renderer* renderer : scene.GetRoot(r)->GetComponentsInChildren<Renderer>(true)) {
      const std::string& name = renderer->gameObject()->name;
      const std::vector<MaterialPtr>& materials = renderer->sharedMaterials();
      for (size_t slot = 0; slot < materials.size(); ++slot) {
        if (!materials[slot]) continue;
        const ShaderName shader = materials[slot]->shader;
        Unread(name, shader, *materials[slot], unread);
        Unread(name + "' overrides '", shader, renderer->propertyBlock(), unread);
        if (const MaterialPropertyBlock* own = renderer->slotPropertyBlock(static_cast<int>(slot)))
          Unread(name + "' slot overrides '", shader, *own, unread);
      }
    }
    for (Image* image : scene.GetRoot(r)->GetComponentsInChildren<Image>(true))
      if (image->material)
        Unread(image->gameObject()->name, image->material->shader, *image->material, unread);
  }
  return unread;
}

TEST(MaterialContractTest, TheMainSceneSetsOnlyWhatItsShadersRead) {
  testing::SceneDriver driver;
  // At rest, a cut-out in flight, the fade, the scrapbook with a sticker dragged, the score.
  for (uint64_t frame : {2, 160, 420, 700, 900, 1160}) {
    driver.Play(Script("level1.txt").string(), frame);
    EXPECT_EQ(UnreadProperties(driver.engine().scene()), std::vector<std::string>{})
        << "at frame " << frame;
  }
}

TEST(MaterialContractTest, TheColourPickPageSetsOnlyWhatItsShadersRead) {
  Engine engine;
  TextureCache textures;
  ColourPickLoad load = LoadColourPickContent(BundledAssetsFolder(), textures);
  ASSERT_TRUE(load.problems.empty()) << load.problems.front();
  StartColourPickScene(engine, *load.content);
  auto parsed = platform::LoadTouchScript(Script("colour-pick.txt").string());
  ASSERT_TRUE(std::holds_alternative<platform::TouchScript>(parsed));
  platform::TouchScriptPlayer touches(std::get<platform::TouchScript>(std::move(parsed)));
  for (uint64_t frame = 1; frame <= 420; ++frame) {
    touches.Feed(engine.touches(), frame);
    engine.Step(Engine::kFixedStep);
    if (frame % 30 != 0) continue;
    ASSERT_EQ(UnreadProperties(engine.scene()), std::vector<std::string>{}) << "at frame " << frame;
  }
}

}  // namespace
}  // namespace game
