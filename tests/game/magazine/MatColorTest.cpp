// Material slot colours: one fresh block per slot that has a colour, with its texture where
// it has one and the shine switch; slots beyond the colours keep what they had.
#include "game/magazine/MatColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// Every call makes a new one-pixel texture, so comparing pointers tells which one a slot was
// given, whatever its grey.
TexturePtr Solid(uint8_t grey) {
  return std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>{grey, grey, grey, 255});
}

// Reads one slot into a block that starts out empty, separate from the settings of the other
// slots.
MaterialPropertyBlock SlotBlock(const Renderer& renderer, int slot) {
  MaterialPropertyBlock block;
  renderer.GetPropertyBlock(block, slot);
  return block;
}

class MatColorTest : public ::testing::Test {
 protected:
  // The object stays inactive during the setup, so the component wakes only when a test activates
  // it, with its colours and textures already filled in.
  MatColorTest() {
    object = GameObject::Create("Cup");
    object->SetActive(false);
    renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({std::make_shared<Material>(shaders::kSticker, "Body"),
                                  std::make_shared<Material>(shaders::kSticker, "Rim"),
                                  std::make_shared<Material>(shaders::kSticker, "Handle")});
    // Every slot gets a texture and an alpha beforehand, so a test can tell a replaced block from
    // a merged or untouched one.
    MaterialPropertyBlock earlier;
    earlier.SetTexture("_MainTex", Solid(7));
    earlier.SetFloat("_alpha", 0.5f);
    for (int slot = 0; slot < 3; ++slot) renderer->SetPropertyBlock(earlier, slot);
    colours = object->AddComponent<MatColor>();
    colours->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    colours->textures = {texture};
  }

  Engine engine;
  GameObject* object;
  MeshRenderer* renderer;
  MatColor* colours;
  // Initialised here, ahead of the constructor body, which already puts it into the texture list.
  TexturePtr texture = Solid(200);
};

// The three slots cover the three cases: colour and texture, colour alone, and neither.
TEST_F(MatColorTest, ThreeSlotsTwoColoursOneTextureWhenTheComponentWakes) {
  object->SetActive(true);
  MaterialPropertyBlock first = SlotBlock(*renderer, 0);
  EXPECT_EQ(first.GetColor("_Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(first.GetTexture("_MainTex"), texture);
  EXPECT_EQ(first.GetFloat("_hasShine"), 0);
  EXPECT_FALSE(first.HasFloat("_alpha")) << "the slot's block is replaced, not merged";
  MaterialPropertyBlock second = SlotBlock(*renderer, 1);
  EXPECT_EQ(second.GetColor("_Color"), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(second.HasTexture("_MainTex"));
  // The switch is written even when it is off, so the 0 read next is a stored value.
  EXPECT_TRUE(second.HasFloat("_hasShine"));
  EXPECT_EQ(second.GetFloat("_hasShine"), 0);
  MaterialPropertyBlock third = SlotBlock(*renderer, 2);
  EXPECT_FALSE(third.HasColor("_Color")) << "a slot without a colour keeps its overrides";
  EXPECT_EQ(third.GetFloat("_alpha"), 0.5f);
  EXPECT_EQ(colours->materials, renderer->sharedMaterials());
  EXPECT_FALSE(renderer->sharedMaterials()[0]->HasColor("_Color")) << "materials untouched";
}

TEST_F(MatColorTest, EditedSettingsApplyAgain) {
  object->SetActive(true);
  colours->hasShine = true;
  // An empty entry keeps its place: slot 0 loses the texture it had, and the texture goes to slot
  // 1 by index.
  colours->textures = {nullptr, texture};
  colours->OnValidate();
  EXPECT_FALSE(SlotBlock(*renderer, 0).HasTexture("_MainTex")) << "an empty texture entry";
  EXPECT_EQ(SlotBlock(*renderer, 1).GetTexture("_MainTex"), texture);
  EXPECT_EQ(SlotBlock(*renderer, 0).GetFloat("_hasShine"), 1);
  EXPECT_EQ(SlotBlock(*renderer, 1).GetFloat("_hasShine"), 1);
}

// One material and three colours: only slot 0 exists, so the colours for 1 and 2 must be dropped.
TEST_F(MatColorTest, MoreColoursThanSlotsStopAtTheLastSlot) {
  renderer->SetSharedMaterials({renderer->sharedMaterials()[0]});
  colours->colors.push_back({0, 0, 1, 1});
  int errors = 0;
  // The comparison adds 1 for each error message and 0 for others; the sink is set before
  // activation so that it hears the component wake.
  engine.log().SetSink(
      [&errors](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  object->SetActive(true);
  EXPECT_EQ(errors, 0) << "no slot outside the materials was written";
  EXPECT_EQ(SlotBlock(*renderer, 0).GetColor("_Color"), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace game
