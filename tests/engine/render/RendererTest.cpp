/*
 * Checks what renderers share and what they keep for themselves. Property blocks override a
 * material for one renderer or one slot, material() swaps in a private instance, and clones copy
 * overrides but share materials. The last tests follow the engine's list of live renderers as
 * objects are enabled, disabled, cloned and destroyed. Most tests build their objects with
 * MakeSticker, after the engine they live in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// An object with its renderer, for short access. It owns neither, so both pointers are good only
// while the engine keeps the object.
struct Sticker {
  GameObject* object;
  MeshRenderer* renderer;
};

Sticker MakeSticker(const std::string& name, const MaterialPtr& material) {
  GameObject* object = GameObject::Create(name);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return {object, renderer};
}

// Makes a new material on each call. A test that needs two renderers to share one must call it
// once and pass the same pointer to both.
MaterialPtr StickerMaterial() {
  auto material = std::make_shared<Material>(shaders::kSticker, "Sticker");
  material->SetColor("_Color", Color::white());
  material->SetColor("_backColor", Color::white());
  return material;
}

// Copies the list in its walking order, so tests can compare both the members and their order.
std::vector<Renderer*> Live(Engine& engine) {
  std::vector<Renderer*> out;
  engine.renderers().ForEach([&](Renderer& r) { out.push_back(&r); });
  return out;
}

TEST(RendererOverridesTest, WriteReachesNeitherTheSharedMaterialNorAnotherRenderer) {
  engine::Engine engine;
  MaterialPtr material = StickerMaterial();
  Sticker a = MakeSticker("A", material);
  Sticker b = MakeSticker("B", material);

  MaterialPropertyBlock block;
  a.renderer->GetPropertyBlock(block);
  block.SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
  a.renderer->SetPropertyBlock(block);

  EXPECT_EQ(material->GetColor("_Color"), Color::white());
  MaterialPropertyBlock seenByB;
  b.renderer->GetPropertyBlock(seenByB);
  EXPECT_FALSE(seenByB.HasColor("_Color"));
  EXPECT_FALSE(b.renderer->HasPropertyBlock());
  // Overriding a colour must not give the renderer a material of its own; both still point to the
  // same one.
  EXPECT_EQ(a.renderer->sharedMaterial(), b.renderer->sharedMaterial());

  // The renderer kept a copy: changing the caller's block afterwards changes nothing.
  block.SetColor("_Color", Color::black());
  MaterialPropertyBlock seenByA;
  a.renderer->GetPropertyBlock(seenByA);
  EXPECT_EQ(seenByA.GetColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST(RendererOverridesTest, ReadModifyWriteKeepsTheOtherOverrides) {
  engine::Engine engine;
  Sticker s = MakeSticker("Sticker", StickerMaterial());
  auto texture = std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>(4, 255), "sun.png");
  MaterialPropertyBlock block;
  s.renderer->GetPropertyBlock(block);
  block.SetTexture("_MainTex", texture);
  block.SetColor("_backColor", Color(1, 0, 0, 1));
  s.renderer->SetPropertyBlock(block);

  // The second change starts from what the renderer holds now, so the texture and back colour set
  // above travel through this block and are written back with the new colour.
  MaterialPropertyBlock fresh;
  s.renderer->GetPropertyBlock(fresh);
  fresh.SetColor("_Color", Color(0.8f, 0.8f, 0.8f, 1));
  s.renderer->SetPropertyBlock(fresh);

  MaterialPropertyBlock now;
  s.renderer->GetPropertyBlock(now);
  EXPECT_EQ(now.GetTexture("_MainTex"), texture);
  EXPECT_EQ(now.GetColor("_backColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(now.GetColor("_Color"), Color(0.8f, 0.8f, 0.8f, 1));
}

TEST(RendererOverridesTest, EachMaterialSlotHasItsOwnBlock) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Surface");
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials({StickerMaterial(), StickerMaterial(), StickerMaterial()});

  MaterialPropertyBlock slot1;
  slot1.SetColor("_Color", Color(0, 1, 0, 1));
  renderer->SetPropertyBlock(slot1, 1);

  MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read, 1);
  EXPECT_EQ(read.GetColor("_Color"), Color(0, 1, 0, 1));
  // The block still holds slot 1's green from the read above, so reading a slot without overrides
  // must empty it and not leave the old values.
  renderer->GetPropertyBlock(read, 0);
  EXPECT_TRUE(read.isEmpty());
  // Without a slot number this reads the block for the whole renderer, which is kept apart from
  // the slots' blocks.
  renderer->GetPropertyBlock(read);
  EXPECT_TRUE(read.isEmpty());
  renderer->GetPropertyBlock(read, 2);
  EXPECT_TRUE(read.isEmpty());
}

TEST(RendererOverridesTest, ASlotOutsideTheMaterialsIsAnErrorAndChangesNothing) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  Sticker s = MakeSticker("Sticker", StickerMaterial());
  MaterialPropertyBlock block;
  block.SetFloat("_alpha", 0);
  // The renderer has one material, so slot 0 is the only valid one and 1 is the first past the
  // end.
  s.renderer->SetPropertyBlock(block, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Sticker'"), std::string::npos);
  EXPECT_NE(errors[0].find("slot 1"), std::string::npos);
  // The call must be refused as a whole: the block is not kept under another slot or for the
  // renderer.
  EXPECT_FALSE(s.renderer->HasPropertyBlock());
}

TEST(RendererMaterialTest, InstanceIsMadeOnceAndLeavesTheSharedMaterialAlone) {
  engine::Engine engine;
  MaterialPtr shared = StickerMaterial();
  Sticker a = MakeSticker("A", shared);
  Sticker b = MakeSticker("B", shared);

  // The first call makes the instance and puts it in the renderer's place for the shared material,
  // so sharedMaterial() returns it from here on. Later calls return the same one.
  const MaterialPtr& instance = a.renderer->material();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, shared);
  EXPECT_EQ(a.renderer->sharedMaterial(), instance);
  EXPECT_EQ(a.renderer->material(), instance);
  EXPECT_EQ(instance->name, "Sticker (Instance)");

  instance->SetColor("_Color", Color::black());
  EXPECT_EQ(shared->GetColor("_Color"), Color::white());
  // The other renderer still holds the original, so a change through A's instance cannot show on
  // B.
  EXPECT_EQ(b.renderer->sharedMaterial(), shared);
}

TEST(RendererMaterialTest, ACloneSharesMaterialsAndCopiesOverridesWithoutLinkingThem) {
  engine::Engine engine;
  MaterialPtr shared = StickerMaterial();
  Sticker original = MakeSticker("Template", shared);
  original.renderer->sortingOrder = 3;
  MaterialPropertyBlock block;
  block.SetFloat("_alpha", 0.5f);
  original.renderer->SetPropertyBlock(block);

  GameObject* copy = Instantiate(*original.object);
  auto* renderer = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  // The original never asked for material(), so there is no instance yet and both renderers point
  // to the same material.
  EXPECT_EQ(renderer->sharedMaterial(), shared);
  EXPECT_EQ(renderer->sortingOrder, 3);
  MaterialPropertyBlock read;
  renderer->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_alpha"), 0.5f);

  read.SetFloat("_alpha", 1);
  renderer->SetPropertyBlock(read);
  // The same block is filled again, now from the original, which must still hold 0.5 after the
  // clone was set to 1.
  original.renderer->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_alpha"), 0.5f);
}

TEST(RendererMaterialTest, ACloneOfAnInstancedRendererMakesItsOwnInstance) {
  engine::Engine engine;
  Sticker original = MakeSticker("Template", StickerMaterial());
  // Held as a pointer of its own, so the material stays alive for the comparisons whatever the
  // renderers do.
  MaterialPtr originalInstance = original.renderer->material();
  auto* copy = Instantiate(*original.object)->GetComponent<MeshRenderer>();
  // If the clone took over the original's instance, a change made through one would show on both.
  EXPECT_NE(copy->material(), originalInstance);
  EXPECT_EQ(original.renderer->material(), originalInstance);
}

TEST(RendererRegistryTest, HoldsEnabledRenderersOfActiveObjectsInEnableOrder) {
  engine::Engine engine;
  MaterialPtr material = StickerMaterial();
  Sticker a = MakeSticker("A", material);
  GameObject* spriteObject = GameObject::Create("Sprite");
  auto* sprite = spriteObject->AddComponent<SpriteRenderer>();
  GameObject* ripObject = GameObject::Create("Rip");
  auto* rip = ripObject->AddComponent<SkinnedMeshRenderer>();
  // Three kinds of renderer share one list, in the order they were enabled.
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{a.renderer, sprite, rip}));

  sprite->SetEnabled(false);
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{a.renderer, rip}));
  a.object->SetActive(false);
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{rip}));
  sprite->SetEnabled(true);
  a.object->SetActive(true);
  // Coming back means joining at the end: the sprite was enabled first and A after it, so both now
  // follow the one that never left.
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{rip, sprite, a.renderer}));

  Destroy(ripObject);
  // The destroyed object leaves the list during this step.
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{sprite, a.renderer}));
  EXPECT_EQ(engine.renderers().size(), 2u);
}

TEST(RendererRegistryTest, ARendererDestroyedWhileTheListIsWalkedIsSkipped) {
  engine::Engine engine;
  MaterialPtr material = StickerMaterial();
  Sticker a = MakeSticker("A", material);
  Sticker b = MakeSticker("B", material);
  Sticker c = MakeSticker("C", material);
  std::vector<Renderer*> seen;
  engine.renderers().ForEach([&](Renderer& r) {
    seen.push_back(&r);
    // B goes while the walk stands on A. It must be skipped although its turn had not come, and C
    // must still be visited exactly once, so the removal may not shift the walk.
    if (&r == a.renderer) b.object->SetActive(false);
  });
  EXPECT_EQ(seen, (std::vector<Renderer*>{a.renderer, c.renderer}));
  EXPECT_EQ(Live(engine), (std::vector<Renderer*>{a.renderer, c.renderer}));
}

TEST(SpriteRendererTest, ACloneKeepsItsTint) {
  engine::Engine engine;
  GameObject* object = GameObject::Create("Hint");
  auto* sprite = object->AddComponent<SpriteRenderer>();
  EXPECT_EQ(sprite->color, Color::white());
  // Only alpha differs from the default white, so a clone that fell back to the default would fail
  // the check below.
  sprite->color = Color(1, 1, 1, 0.5f);
  auto* copy = Instantiate(*object)->GetComponent<SpriteRenderer>();
  EXPECT_EQ(copy->color, Color(1, 1, 1, 0.5f));
}

}  // namespace
}  // namespace engine
