/*
 * Checks how a sticker changes its look without touching the material it shares with others.
 * Texture, back colour and tint are written as overrides on the renderer, and the tests read them
 * back through a property block. One test adds a game manager and a scrapbook, because a texture
 * asked for by id is looked up there.
 */
#include "game/scrapbook/Sticker.h"

#include <gtest/gtest.h>

#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/scrapbook/ScrapbookManager.h"

namespace game {
namespace {

// Four pixels of four bytes make the 16 values, so alpha gets the same number as the colours.
TexturePtr SolidTexture(uint8_t grey) {
  return std::make_shared<Texture2D>(2, 2, std::vector<uint8_t>(16, grey));
}

class StickerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the engine exists by the time the first object is
  // created.
  StickerTest() {
    GameObject* object = GameObject::Create("Picture");
    renderer = object->AddComponent<MeshRenderer>();
    shared = std::make_shared<Material>(shaders::kSticker);
    shared->SetMainTexture(SolidTexture(10));
    renderer->SetSharedMaterial(shared);
    sticker = object->AddComponent<Sticker>();
    sticker->SMRenderer = renderer;
  }
  MaterialPropertyBlock Overrides() {
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block;
  }

  Engine engine;
  MeshRenderer* renderer;
  MaterialPtr shared;
  Sticker* sticker;
};

TEST_F(StickerTest, TintKeepsTextureAndBackColour) {
  TexturePtr picture = SolidTexture(200);
  Color back{0.2f, 0.4f, 0.6f, 1};
  sticker->ChangeTexture(picture, back);
  // The tint comes second on purpose: it has to be added to the overrides already set, not replace
  // the block that holds the texture and back colour.
  sticker->ChangeColor({0.8f, 0.8f, 0.8f, 1});
  MaterialPropertyBlock block = Overrides();
  EXPECT_EQ(block.GetTexture("_MainTex"), picture);
  EXPECT_EQ(block.GetColor("_backColor"), back);
  EXPECT_EQ(block.GetColor("_Color"), (Color{0.8f, 0.8f, 0.8f, 1}));
  EXPECT_FALSE(shared->HasColor("_Color")) << "the shared material is never touched";
}

TEST_F(StickerTest, AssigningCurrentTextureGivesAWhiteBackAndReadingGivesTheShared) {
  // Starts with a red back, so the white one found below can only come from SetCurrentTexture.
  sticker->ChangeTexture(SolidTexture(1), {1, 0, 0, 1});
  TexturePtr picture = SolidTexture(99);
  sticker->SetCurrentTexture(picture);
  EXPECT_EQ(Overrides().GetColor("_backColor"), Color::white());
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), picture);
  // Reading does not return what was just assigned: the getter gives the shared material's
  // texture, the setter writes an override.
  EXPECT_EQ(sticker->CurrentTexture(), shared->mainTexture());
}

TEST_F(StickerTest, StickerRefFormTakesTheScrapbooksTextureOfThatId) {
  GameObject* scrapbookObject = GameObject::Create("Scrapbook");
  auto* scrapbook = scrapbookObject->AddComponent<ScrapbookManager>();
  // Each texture sits at the index of its id, so SUN, which is 18, has to pick element 18.
  for (int i = 0; i < kStickerRefCount; ++i)
    scrapbook->stickerTextures.push_back(SolidTexture(static_cast<uint8_t>(i)));
  GameObject::Create("GameManager")->AddComponent<GameManager>()->scrapManager = scrapbook;
  sticker->ChangeTexture(StickerRef::SUN, Color::white());
  EXPECT_EQ(Overrides().GetTexture("_MainTex"), scrapbook->stickerTextures[18]);
}

TEST_F(StickerTest, ShaderQueueIsTheSortingOrder) {
  sticker->ChangeShaderQueue(3001);
  EXPECT_EQ(renderer->sortingOrder, 3001);
}

}  // namespace
}  // namespace game
