/*
 * Checks that the tracks of a playing clip write to the right place: transforms, images, renderer
 * property blocks, anchors, active flags and floats that a component lends out. A clip is handed
 * to an object through Play and the engine is stepped; the first step starts the clip at time 0,
 * so 1 + n steps show the value at n/60 s. Track paths are child names joined by slashes, counted
 * from the object that holds the Animator, and an empty path means that object itself. A track
 * that cannot be bound is expected to leave a log line while the others go on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Steps(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
}

Animator* Play(GameObject* object, std::shared_ptr<AnimationClip> clip) {
  // Taken before the clip is moved away below, as it names both the controller and its state.
  std::string name = clip->name;
  auto c = std::make_shared<AnimatorController>(name);
  c->AddState(name, std::move(clip));
  auto* animator = object->AddComponent<Animator>();
  animator->SetController(c);
  return animator;
}

// A picture: the root, its first child, and that child's first child (the peel part).
struct Picture {
  GameObject* root;
  GameObject* part;
};

Picture MakePicture() {
  GameObject* root = GameObject::Create("Sticker");
  GameObject* child = GameObject::Create("Child", root->transform());
  GameObject::Create("Other", root->transform());
  // Two levels below the root, so its path from there is "Child/Part". "Other" is a sibling of
  // "Child" that no track names.
  GameObject* part = GameObject::Create("Part", child->transform());
  return {root, part};
}

TEST(AnimationTracksTest, MoveAChildFoundByPath) {
  engine::Engine engine;
  Picture p = MakePicture();
  auto clip = std::make_shared<AnimationClip>("Lift", 1);
  clip->AddTrack("Child/Part", AnimatedProperty::LocalPosition)
      .Key(0, Vector3(0, 0, 0))
      .Key(1, Vector3(0, 2, 0));
  clip->AddTrack("Child/Part", AnimatedProperty::LocalScale)
      .Key(0, Vector3::one())
      .Key(1, Vector3(3, 3, 3));
  clip->AddTrack("Child", AnimatedProperty::LocalEulerAngles)
      .Key(0, Vector3(0, 0, 0))
      .Key(1, Vector3(0, 0, 90));
  Play(p.root, clip);
  Steps(engine, 1 + 30);
  // Half a second into a clip of one second, each value is half-way: y from 0 to 2 gives 1, scale
  // from 1 to 3 gives 2, and the parent's angle from 0 to 90 gives 45.
  EXPECT_NEAR(p.part->transform()->localPosition().y, 1, 1e-4f);
  EXPECT_NEAR(p.part->transform()->localScale().x, 2, 1e-4f);
  EXPECT_NEAR(p.part->transform()->parent()->localEulerAngles().z, 45, 1e-3f);
  // No track has the empty path, so the root that holds the Animator stays where it was.
  EXPECT_EQ(p.root->transform()->localPosition(), Vector3());
}

TEST(AnimationTracksTest, ImageColourAndAlpha) {
  engine::Engine engine;
  GameObject* window = GameObject::Create("Window");
  GameObject* panel = GameObject::Create("Panel", window->transform());
  auto* image = panel->AddComponent<Image>();
  image->color = Color(0.2f, 0.4f, 0.6f, 1);
  Play(window, MakeFadeClip("Show", "Panel", 0, 1, 1));
  Steps(engine, 1 + 15);
  // The fade writes alpha alone and leaves the other channels as they were set; 15 steps into a
  // fade of 60 give 15/60 = 0.25.
  EXPECT_EQ(image->color.r, 0.2f);
  EXPECT_NEAR(image->color.a, 0.25f, 1e-4f);

  GameObject* dot = GameObject::Create("Dot");
  auto* dotImage = dot->AddComponent<Image>();
  auto tint = std::make_shared<AnimationClip>("Tint", 1);
  tint->AddTrack("", AnimatedProperty::ImageColor)
      .Key(0, Color(1, 0, 0, 1))
      .Key(1, Color(0, 0, 1, 0));
  // This animator joins a running engine, and its time counts from its own first step, not from
  // the engine's. Thirty steps later red, blue and alpha are all half-way.
  Play(dot, tint);
  Steps(engine, 1 + 30);
  EXPECT_NEAR(dotImage->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(dotImage->color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(dotImage->color.a, 0.5f, 1e-4f);
}

TEST(AnimationTracksTest, RendererOverridesKeepTheOthersAndSpareTheMaterial) {
  engine::Engine engine;
  GameObject* sticker = GameObject::Create("Sticker");
  auto* renderer = sticker->AddComponent<MeshRenderer>();
  auto material = std::make_shared<Material>(shaders::kSticker);
  material->SetFloat("_alpha", 1);
  renderer->SetSharedMaterial(material);
  auto texture = std::make_shared<Texture2D>(1, 1, std::vector<uint8_t>(4, 255), "sun.png");
  MaterialPropertyBlock block;
  // These two entries are in the block before the clip plays. The animator's writes have to join
  // them; replacing the whole block would lose the texture and the back colour.
  block.SetTexture("_MainTex", texture);
  block.SetColor("_backColor", Color(1, 0, 0, 1));
  renderer->SetPropertyBlock(block);

  auto clip = MakeFloatClip("Fade", "", AnimatedProperty::RendererFloat, "_alpha", 1, 0, 1);
  clip->AddTrack("", AnimatedProperty::RendererColor, "_Color")
      .Key(0, Color::white())
      .Key(1, Color(0.8f, 0.8f, 0.8f, 1));
  Play(sticker, clip);
  Steps(engine, 1 + 30);

  renderer->GetPropertyBlock(block);
  // At 0.5 s "_alpha" is half-way from 1 to 0, and the red of "_Color" half-way from 1 to 0.8,
  // which is 0.9.
  EXPECT_NEAR(block.GetFloat("_alpha"), 0.5f, 1e-4f);
  EXPECT_NEAR(block.GetColor("_Color").r, 0.9f, 1e-4f);
  EXPECT_EQ(block.GetTexture("_MainTex"), texture);
  EXPECT_EQ(block.GetColor("_backColor"), Color(1, 0, 0, 1));
  // A shared material may serve other renderers, so the animated values must stay in this
  // renderer's block: "_alpha" keeps its 1 and "_Color" is not added to the material.
  EXPECT_EQ(material->GetFloat("_alpha"), 1);
  EXPECT_FALSE(material->HasColor("_Color"));
}

// A renderer track's property arrives as a string while the game runs: one the material
// contract does not declare under the track's type is refused with a line, never written.
TEST(AnimationTracksTest, ARendererTrackOfAnUndeclaredPropertyIsRefusedWithALine) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  GameObject* sticker = GameObject::Create("Sticker");
  auto* renderer = sticker->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<Material>(shaders::kSticker));
  // Three cases in one clip: a misspelt name, a declared float asked for as a colour, and a name
  // that fits its track's type.
  auto clip = MakeFloatClip("Fade", "", AnimatedProperty::RendererFloat, "_alhpa", 1, 0, 1);
  clip->AddTrack("", AnimatedProperty::RendererColor, "_alpha").Key(0, Color::white());
  clip->AddTrack("", AnimatedProperty::RendererFloat, "_hasShine").Key(0, 1.0f);
  Play(sticker, clip);
  Steps(engine, 2);
  // Comparing the whole list checks the order of the tracks as well, and that a refusal is logged
  // once although two steps run.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Animator on 'Sticker': clip 'Fade': '_alhpa' is not a float property of "
                        "the material contract (engine/render/MaterialContract.h)",
                        "Animator on 'Sticker': clip 'Fade': '_alpha' is not a colour property of "
                        "the material contract (engine/render/MaterialContract.h)"}));
  MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_FALSE(block.HasFloat("_alpha"));
  EXPECT_EQ(block.GetFloat("_hasShine"), 1) << "the declared track still plays";
}

TEST(AnimationTracksTest, ActiveFlagOfAChildSwitchesAtItsKey) {
  engine::Engine engine;
  GameObject* box = GameObject::Create("Box");
  GameObject* hand = GameObject::Create("Hand", box->transform());
  auto clip = std::make_shared<AnimationClip>("Hint", 1);
  // The Animator sits on the box and not on the hand, so switching the hand off does not stop the
  // clip that must switch it on again.
  clip->AddTrack("Hand", AnimatedProperty::Active).KeyActive(0, false).KeyActive(0.5f, true);
  Play(box, clip);
  Steps(engine, 1);
  EXPECT_FALSE(hand->activeSelf());
  // Thirty steps in all reach 29/60 s, just short of the key at 0.5 s. The flag does not blend, so
  // the hand is still off; the next step lands on the key.
  Steps(engine, 29);
  EXPECT_FALSE(hand->activeSelf());
  Steps(engine, 1);
  EXPECT_TRUE(hand->activeSelf());
}

class AlphaHolder : public ComponentOf<AlphaHolder>, public AnimationReceiver {
 public:
  float alpha = 1;
  // Lends out the address of the field itself, so the track writes straight into alpha. Null tells
  // the caller that this component has no float of that name.
  float* AnimatedFloat(std::string_view name) override {
    return name == "alpha" ? &alpha : nullptr;
  }
};

// A window slid by its anchors: half-way through, it is half a parent below where it rests,
// however large the parent (the screen) is.
TEST(AnimationTracksTest, AnchorsSlideByShareOfTheParent) {
  engine::Engine engine;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  GameObject* window = GameObject::Create("Window", canvas->transform());
  auto* rect = window->AddComponent<RectTransform>();
  // With no size of its own to add, the window's rectangle spans exactly the area between its
  // anchors.
  rect->sizeDelta = {0, 0};
  auto clip = std::make_shared<AnimationClip>("Rise", 1);
  // The four numbers are anchorMin x and y, then anchorMax x and y. The first key therefore puts
  // the window one full parent height below its resting place, which is the second key.
  clip->AddTrack("", AnimatedProperty::Anchors)
      .Key(0, Vector4{0, -1, 1, 0})
      .Key(1, Vector4{0, 0, 1, 1});
  Play(window, clip);
  Steps(engine, 1 + 30);
  EXPECT_NEAR(rect->anchorMin.y, -0.5f, 1e-4f);
  EXPECT_NEAR(rect->anchorMax.y, 0.5f, 1e-4f);
  EXPECT_NEAR(rect->anchorMax.x, 1, 1e-6f);
  const float screenHeight = static_cast<float>(engine.screen().height);
  // The upper anchor is at 0.5 and the canvas covers the screen, so the window's top edge is at
  // half the screen's height, whatever that height is.
  EXPECT_NEAR(rect->screenRect().yMax(), screenHeight * 0.5f, 0.5f);
}

TEST(AnimationTracksTest, AComponentFloatByName) {
  engine::Engine engine;
  GameObject* rip = GameObject::Create("Rip");
  auto* holder = rip->AddComponent<AlphaHolder>();
  // Runs from 0 to 1 in one second, so 45 steps after the start the field holds 45/60 = 0.75.
  Play(rip, MakeFloatClip("Rip", "", AnimatedProperty::ComponentFloat, "alpha", 0, 1, 1));
  Steps(engine, 1 + 45);
  EXPECT_NEAR(holder->alpha, 0.75f, 1e-4f);
}

TEST(AnimationTracksTest, AFinishedClipLetsGameCodeTakeThePropertyOver) {
  engine::Engine engine;
  GameObject* camera = GameObject::Create("Camera");
  Play(camera, MakePlacementClip("Focus", "", Vector3(0, 0, -10), Quaternion(), Vector3(0, 5, -10),
                                 Quaternion(), 0.5f));
  // Thirty steps after the start is exactly the end of the half-second clip, the pass that writes
  // the last key.
  Steps(engine, 1 + 30);
  EXPECT_NEAR(camera->transform()->localPosition().y, 5, 1e-5f);
  camera->transform()->SetLocalPosition(Vector3(1, 1, 1));  // a shake, say
  // The clip does not loop, so nothing more is written once its last key is in place. If the state
  // went on writing its final value, the first of these steps would undo the position set above.
  Steps(engine, 5);
  EXPECT_EQ(camera->transform()->localPosition(), Vector3(1, 1, 1));
}

TEST(AnimationTracksTest, AMissingTargetIsLoggedAndTheRestStillPlays) {
  engine::Engine engine;
  std::vector<std::string> errors;
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  Picture p = MakePicture();
  auto clip = std::make_shared<AnimationClip>("Peel", 1);
  // The first track names a child that does not exist. The second finds its object, but that
  // object has no Image. The third is sound and must play in spite of them.
  clip->AddTrack("Child/Missing", AnimatedProperty::LocalScale).Key(0, Vector3(2, 2, 2));
  clip->AddTrack("Child/Part", AnimatedProperty::ImageAlpha).Key(0, 0.0f);
  clip->AddTrack("Child/Part", AnimatedProperty::LocalPosition).Key(0, Vector3(0, 1, 0));
  Play(p.root, clip);
  Steps(engine, 2);
  // One line for each bad track, although two steps ran: the failure is reported once, not in
  // every frame.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'Child/Missing'"), std::string::npos);
  EXPECT_NE(errors[1].find("Image"), std::string::npos);
  EXPECT_EQ(p.part->transform()->localPosition(), Vector3(0, 1, 0));
}

TEST(AnimationTracksTest, ATargetDestroyedWhilePlayingIsSkipped) {
  engine::Engine engine;
  Picture p = MakePicture();
  // The clip loops, so its tracks are still being written when the part is destroyed.
  auto clip = std::make_shared<AnimationClip>("Wobble", 1, true);
  clip->AddTrack("Child/Part", AnimatedProperty::LocalPosition)
      .Key(0, Vector3())
      .Key(1, Vector3(1, 0, 0));
  clip->AddTrack("", AnimatedProperty::LocalScale).Key(0, Vector3::one()).Key(1, Vector3(2, 2, 2));
  Play(p.root, clip);
  Steps(engine, 10);
  Destroy(p.part);
  Steps(engine, 20);
  // Thirty steps in all reach 29/60 s, and the scale runs from 1 to 2 in one second. The exact
  // value shows that the root's track missed no step when the other track lost its target.
  EXPECT_NEAR(p.root->transform()->localScale().x, 1 + 29.0f / 60, 1e-4f);
}

}  // namespace
}  // namespace engine
