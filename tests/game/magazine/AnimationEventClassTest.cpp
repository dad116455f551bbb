// The sticker's fade events: at once for any parameter but 1, over half a second for 1,
// fired from a real clip, writing only "_alpha" of the sticker's renderer.
#include "game/magazine/AnimationEventClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/scrapbook/Sticker.h"

namespace game {
namespace {

class AnimationEventClassTest : public ::testing::Test {
 protected:
  AnimationEventClassTest() {
    object = GameObject::Create("Sticker");
    GameObject* part = GameObject::Create("Peel", object->transform());
    renderer = part->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(shaders::kSticker));
    auto* sticker = object->AddComponent<Sticker>();
    sticker->SMRenderer = renderer;
    sticker->ChangeColor({0.8f, 0.8f, 0.8f, 1});
    fades = object->AddComponent<AnimationEventClass>();
  }
  // A clip that fires `operation` with `parameter` at its start, played from the next frame.
  void Fire(const char* operation, int parameter) {
    auto clip = std::make_shared<AnimationClip>("Fade", 1.0f);
    clip->AddEvent(0, operation, parameter);
    auto controller = std::make_shared<AnimatorController>("Fades");
    controller->AddState("Fade", clip);
    object->AddComponent<Animator>()->SetController(controller);
  }
  float Alpha() {
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), (Color{0.8f, 0.8f, 0.8f, 1})) << "the tint stays";
    return block.HasFloat("_alpha") ? block.GetFloat("_alpha") : -1;
  }

  Engine engine;
  GameObject* object;
  MeshRenderer* renderer;
  AnimationEventClass* fades;
};

TEST_F(AnimationEventClassTest, AnyParameterButOneSetsTheAlphaAtOnce) {
  Fire("FadeOut", 2);
  engine.Step(Engine::kFixedStep);
  EXPECT_EQ(Alpha(), 0);
  fades->FadeIn(AnimationEvent{0, "FadeIn", 0});
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(AnimationEventClassTest, AFadeInOfParameterOneRisesAThirtiethAFrameToExactlyOne) {
  Fire("FadeIn", 1);
  std::vector<float> seen;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Step(Engine::kFixedStep);
    seen.push_back(Alpha());
  }
  // The event's frame writes twice: as the routine starts and at the end of that frame.
  EXPECT_NEAR(seen[0], 2.0f / 30, 1e-5f);
  for (size_t i = 1; i < 29; ++i) EXPECT_NEAR(seen[i] - seen[i - 1], 1.0f / 30, 1e-5f) << i;
  EXPECT_LT(seen[27], 1);
  EXPECT_EQ(seen[29], 1.0f) << "exactly 1 by the 30th frame";
  for (size_t i = 29; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1.0f) << "and it stays";
}

TEST_F(AnimationEventClassTest, AFadeFromAValueToItselfHoldsItForHalfASecond) {
  engine.Step(Engine::kFixedStep);
  fades->StartCoroutine(fades->IE_ChangeAlpha(0.4f, 0.4f));
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(Alpha(), 0.4f);
    engine.Step(Engine::kFixedStep);
  }
  MaterialPropertyBlock cleared;
  renderer->SetPropertyBlock(cleared);
  engine.Step(Engine::kFixedStep);
  EXPECT_FALSE(cleared.HasFloat("_alpha"));
  MaterialPropertyBlock after;
  renderer->GetPropertyBlock(after);
  EXPECT_FALSE(after.HasFloat("_alpha")) << "the fade is over after half a second";
}

}  // namespace
}  // namespace game
