// The stencil settings go into the UI image's material itself, all five, when edited.
#include "game/magazine/MaskChanger.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/main/Engine.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// The test keeps its own pointer to the material. The values read through it below show that the
// image's material is changed in place and not replaced by a copy.
TEST(MaskChangerTest, EditedSettingsAreWrittenIntoTheImagesMaterial) {
  Engine engine;
  GameObject* panel = GameObject::Create("Panel");
  auto* image = panel->AddComponent<Image>();
  auto material = std::make_shared<Material>(shaders::kUi, "Panel");
  image->material = material;
  auto* mask = panel->AddComponent<MaskChanger>();
  engine.Step(Engine::kFixedStep);
  EXPECT_FALSE(material->HasFloat("_StencilComp")) << "the running game writes nothing";

  // The settings are floats, so the enumerators are cast; Equal arrives in the material as 3 and
  // Replace as 2.
  mask->stencilComparison = static_cast<float>(CompareFunction::Equal);
  mask->stencil = 1;
  mask->stencilOp = static_cast<float>(StencilOp::Replace);
  mask->stencilWriteMask = 15;
  mask->stencilReadMask = 7;
  mask->OnValidate();
  EXPECT_EQ(material->GetFloat("_StencilComp"), 3);
  EXPECT_EQ(material->GetFloat("_Stencil"), 1);
  EXPECT_EQ(material->GetFloat("_StencilOp"), 2);
  EXPECT_EQ(material->GetFloat("_StencilWriteMask"), 15);
  EXPECT_EQ(material->GetFloat("_StencilReadMask"), 7);
}

// OnValidate is called straight after the component is added, with no frame in between, so it
// cannot depend on anything a first frame would set up.
TEST(MaskChangerTest, TheDefaultsDrawAsWithoutAStencil) {
  Engine engine;
  GameObject* panel = GameObject::Create("Panel");
  auto* image = panel->AddComponent<Image>();
  image->material = std::make_shared<Material>(shaders::kUi);
  panel->AddComponent<MaskChanger>()->OnValidate();
  EXPECT_EQ(image->material->GetFloat("_StencilComp"), 8) << "always passes";
  EXPECT_EQ(image->material->GetFloat("_StencilOp"), 0) << "keeps what is there";
  // 255 sets all eight bits, so by default neither mask hides any part of the stencil value.
  EXPECT_EQ(image->material->GetFloat("_StencilWriteMask"), 255);
  EXPECT_EQ(image->material->GetFloat("_StencilReadMask"), 255);
}

}  // namespace
}  // namespace game
