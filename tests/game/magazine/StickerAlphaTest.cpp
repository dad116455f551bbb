// The per-frame alpha of a skinned mesh renderer, and the overrides it carries across a
// disable and a later enable.
#include "game/magazine/StickerAlpha.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {
namespace {

// Sets up an inactive object with a renderer, a texture override and the alpha component, leaving
// each test to choose when it becomes active. The tests then step frames or switch the component
// off and on, and read the renderer's overrides to see what was written, stored or put back. Reads
// and writes go through one shared block.
class StickerAlphaTest : public ::testing::Test {
 protected:
  StickerAlphaTest() {
    object = GameObject::Create("Sticker");
    // Inactive before any component is added, so that the alpha component is first enabled when a
    // test activates the object, with the texture override already in place.
    object->SetActive(false);
    renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(shaders::kSticker));
    Set("_MainTex", picture);
    fade = object->AddComponent<StickerAlpha>();
  }
  void Set(TextureProperty property, TexturePtr texture) {
    // SetPropertyBlock replaces the whole set, so the present overrides are read first; otherwise
    // setting one would drop the others.
    renderer->GetPropertyBlock(block);
    block.SetTexture(property, std::move(texture));
    renderer->SetPropertyBlock(block);
  }
  // Returns the shared block, which the next call of this method or of Set fills anew, so a result
  // should be used at once.
  const MaterialPropertyBlock& Overrides() {
    renderer->GetPropertyBlock(block);
    return block;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }

  Engine engine;
  TexturePtr picture = std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>(4, 90));
  GameObject* object;
  SkinnedMeshRenderer* renderer;
  StickerAlpha* fade;
  MaterialPropertyBlock block;
};

TEST_F(StickerAlphaTest, EveryFrameTheAlphaGoesIntoTheOverridesBesideTheRest) {
  object->SetActive(true);
  EXPECT_FALSE(Overrides().HasFloat("_alpha")) << "nothing before the first frame";
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), picture) << "enabling kept the overrides";
  fade->alpha = 0.25f;
  Frames(1);
  EXPECT_EQ(Overrides().GetFloat("_alpha"), 0.25f);
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), picture);
  fade->alpha = 0.75f;
  Frames(1);
  EXPECT_EQ(Overrides().GetFloat("_alpha"), 0.75f);
}

TEST_F(StickerAlphaTest, ADisableKeepsTheOverridesThatAnEnablePutsBack) {
  object->SetActive(true);
  fade->alpha = 0.5f;
  Frames(1);
  fade->SetEnabled(false);
  renderer->SetPropertyBlock(MaterialPropertyBlock{});  // someone else clears them meanwhile
  Frames(2);
  EXPECT_FALSE(Overrides().HasFloat("_alpha")) << "a disabled component writes nothing";
  // No frame is stepped after this, so both values below come from the enabling itself and not
  // from the per-frame write.
  fade->SetEnabled(true);
  EXPECT_EQ(Overrides().GetFloat("_alpha"), 0.5f);
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), picture);
}

TEST_F(StickerAlphaTest, ADisableBeforeTheFirstFrameStoresWhatTheRendererHas) {
  object->SetActive(true);
  // No frame has run yet, so the texture can only have been stored by the disable itself.
  fade->SetEnabled(false);
  renderer->SetPropertyBlock(MaterialPropertyBlock{});
  fade->SetEnabled(true);
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), picture);
}

TEST_F(StickerAlphaTest, AClonePutsBackNothingOfTheOriginals) {
  object->SetActive(true);
  Frames(1);
  TexturePtr other = std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>(4, 10));
  // Changed after the component has already run with the first picture, so a clone that put back
  // anything held from then would show the wrong texture.
  Set("_MainTex", other);
  GameObject* copy = Instantiate(*object);
  MaterialPropertyBlock copied;
  copy->GetComponent<SkinnedMeshRenderer>()->GetPropertyBlock(copied);
  EXPECT_EQ(copied.GetTexture("_MainTex"), other) << "the clone's own overrides stay";
}

}  // namespace
}  // namespace game
