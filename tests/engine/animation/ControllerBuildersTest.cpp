/*
 * Builds animator controllers from small clips, runs them on real game objects and checks which
 * state each one reaches and what the clips wrote. Every test constructs an Engine first, because
 * GameObject::Create and the builders are not handed one. Control passes through a parameter: a
 * test sets a bool, integer or trigger, steps the engine, then reads the state name and the
 * animated values. The frame counts take sixty fixed steps as one second, and are often written as
 * one step for the transition plus the length of the clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/main/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Parameters set on an animator show up in its state only after a step, so the tests call this
// between a Set call and the checks.
void Steps(Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Step(Engine::kFixedStep);
}

// Looks at layer 0 only, by state name, so the names the builders give their states are part of
// what the tests pin down.
bool In(const Animator& animator, const char* state) {
  return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
}

// A window: a fading backdrop image and a panel that grows in.
struct Window {
  // These pointers are borrowed: nothing here deletes them, and a test uses them only while its
  // Engine is alive.
  GameObject* root;
  Image* backdrop;
  Transform* panel;
  Animator* animator;
};

// The clips find their targets by child name, so "Backdrop" and "Panel" must match the objects
// created here. Both clips move the alpha and the scale together, and the out clip starts where
// the in clip ends, which lets the toggle run either way without a jump.
Window MakeWindow() {
  GameObject* root = GameObject::Create("ScoreWindow");
  auto* backdrop = GameObject::Create("Backdrop", root->transform())->AddComponent<Image>();
  Transform* panel = GameObject::Create("Panel", root->transform())->transform();
  auto in = MakeFadeClip("In", "Backdrop", 0, 1, 0.5f);
  in->AddTrack("Panel", AnimatedProperty::LocalScale).Key(0, Vector3()).Key(0.5f, Vector3::one());
  auto out = MakeFadeClip("Out", "Backdrop", 1, 0, 0.25f);
  out->AddTrack("Panel", AnimatedProperty::LocalScale).Key(0, Vector3::one()).Key(0.25f, Vector3());
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(MakeToggleController("Window", "isShown", in, out));
  return {root, backdrop, panel, animator};
}

TEST(ToggleControllerTest, AWindowRestsHiddenThenPlaysInAndOutOnIsShown) {
  engine::Engine engine;
  Window w = MakeWindow();
  // Opaque on purpose: the zero alpha expected after one step can then only come from the
  // controller's resting pose.
  w.backdrop->color = Color(1, 1, 1, 1);
  Steps(engine, 1);
  EXPECT_TRUE(In(*w.animator, "Off"));
  EXPECT_EQ(w.backdrop->color.a, 0) << "rests on the end of the out clip, without playing it";
  EXPECT_EQ(w.panel->localScale(), Vector3());

  w.animator->SetBool("isShown", true);
  // One step takes the transition, then 15 steps play 0.25 s of the 0.5 s clip, so the alpha is
  // halfway at 0.5.
  Steps(engine, 1 + 15);
  EXPECT_TRUE(In(*w.animator, "On"));
  EXPECT_NEAR(w.backdrop->color.a, 0.5f, 1e-4f);
  Steps(engine, 15);
  EXPECT_EQ(w.backdrop->color.a, 1);
  EXPECT_EQ(w.panel->localScale(), Vector3::one());

  w.animator->SetBool("isShown", false);
  Steps(engine, 1);
  EXPECT_TRUE(In(*w.animator, "TurningOff"));
  // The out clip is 0.25 s long, so 15 steps bring it exactly to its end.
  Steps(engine, 15);
  EXPECT_EQ(w.backdrop->color.a, 0);

  // Shown again straight from the out clip's state: one step must lead back to "On".
  w.animator->SetBool("isShown", true);
  Steps(engine, 1);
  EXPECT_TRUE(In(*w.animator, "On"));
}

TEST(ToggleControllerTest, TheCameraMovesToTheScrapbookAndBack) {
  engine::Engine engine;
  GameObject* camera = GameObject::Create("Main Camera");
  Vector3 magazine(0, 0, -10), scrapbook(0, -12, -8);
  // `level` keeps the default rotation, and the check on x below expects 20 degrees only from
  // `tilted`.
  Quaternion level, tilted = Quaternion::Euler(20, 0, 0);
  auto* animator = camera->AddComponent<Animator>();
  animator->SetController(MakeToggleController(
      "Camera", "FocusScrapbook",
      MakePlacementClip("ToScrapbook", "", magazine, level, scrapbook, tilted, 1),
      MakePlacementClip("ToMagazine", "", scrapbook, tilted, magazine, level, 1)));
  Steps(engine, 1);
  EXPECT_EQ(camera->transform()->localPosition(), magazine);
  animator->SetBool("FocusScrapbook", true);
  // One step for the transition and 60 for the clip of one second. The way back below takes the
  // same count.
  Steps(engine, 61);
  EXPECT_NEAR(Vector3::Distance(camera->transform()->localPosition(), scrapbook), 0, 1e-4f);
  EXPECT_NEAR(camera->transform()->localEulerAngles().x, 20, 1e-3f);
  animator->SetBool("FocusScrapbook", false);
  Steps(engine, 61);
  EXPECT_NEAR(Vector3::Distance(camera->transform()->localPosition(), magazine), 0, 1e-4f);
}

// The picture template's shape: root, first child, and its first child that peels.
TEST(TriggerControllerTest, PeelTurnsThePeelPartAwayAndStickFollows) {
  engine::Engine engine;
  GameObject* sticker = GameObject::Create("Sticker");
  GameObject* body = GameObject::Create("Body", sticker->transform());
  GameObject* part = GameObject::Create("Peel", body->transform());
  auto* animator = sticker->AddComponent<Animator>();
  animator->SetController(MakeTriggerController(
      "Sticker",
      {{"Peel", MakeTurnClip("Peel", "Body/Peel", Vector3::right(), 0, -80, 0.5f)},
       {"Stick", MakeScaleClip("Stick", "", Vector3(1.2f, 1.2f, 1.2f), Vector3::one(), 0.25f)}}));
  // With no trigger set, several steps must leave the controller in "Idle" and the peel part
  // unturned.
  Steps(engine, 5);
  EXPECT_TRUE(In(*animator, "Idle"));
  EXPECT_LT(part->transform()->localEulerAngles().SqrMagnitude(), 1e-10f);

  animator->SetTrigger("Peel");
  // One step consumes the trigger and 30 play the whole 0.5 s turn.
  Steps(engine, 1 + 30);
  EXPECT_TRUE(In(*animator, "Peel"));
  Vector3 euler = part->transform()->localEulerAngles();
  EXPECT_GE(euler.SqrMagnitude(), 1e-10f) << "a cut-out picture is told by its turned part";
  EXPECT_NEAR(euler.x, 280, 1e-2f);  // −80 about x, as angles in [0, 360)

  animator->SetTrigger("Stick");
  Steps(engine, 1);
  EXPECT_TRUE(In(*animator, "Stick"));
  // Sixty steps are four times the 0.25 s clip, so a return to another state at its end would show
  // here.
  Steps(engine, 60);
  EXPECT_TRUE(In(*animator, "Stick")) << "each trigger plays once";
}

// The state name records the direction as well as the page: page 1 is "Page 1 up" when reached
// from 0 but "Page 1 down" when reached from 2.
TEST(StepControllerTest, TheBookTurnsOnePageUpOrDownOnPage) {
  engine::Engine engine;
  GameObject* book = GameObject::Create("Scrapbook");
  std::vector<AnimationClipPtr> up, down;
  for (int i = 0; i < 4; ++i) {
    // up[i] and down[i] belong to the i-th value of the list, not to the value itself: index 0
    // serves page -1.
    up.push_back(MakeTurnClip("Up" + std::to_string(i), "", Vector3::up(), 0, 10, 0.5f));
    down.push_back(MakeTurnClip("Down" + std::to_string(i), "", Vector3::up(), 10, 0, 0.5f));
  }
  auto* animator = book->AddComponent<Animator>();
  animator->SetController(MakeStepController("Book", "Page", {-1, 0, 1, 2}, up, down));
  // Holds before any step: the builder gives the parameter the first listed value as its default.
  EXPECT_EQ(animator->GetInteger("Page"), -1);
  Steps(engine, 1);
  EXPECT_TRUE(In(*animator, "Page -1"));

  struct Turn {
    int page;
    const char* state;
  };
  // Each row starts from the page of the row before. The last one goes from -1 to 2 and must
  // arrive in a single step, without passing through pages 0 and 1.
  const Turn turns[] = {{0, "Page 0 up"},   {1, "Page 1 up"},   {2, "Page 2 up"},
                        {1, "Page 1 down"}, {0, "Page 0 down"}, {-1, "Page -1 down"},
                        {2, "Page 2 up"}};
  for (const Turn& t : turns) {
    animator->SetInteger("Page", t.page);
    Steps(engine, 1);
    EXPECT_TRUE(In(*animator, t.state)) << t.state;
    // Forty steps outlast the 0.5 s clip, so the state has to hold after its clip has ended.
    Steps(engine, 40);
    EXPECT_TRUE(In(*animator, t.state)) << t.state << " holds";
  }
}

TEST(StepControllerTest, TheDefaultStatePlaysTheFirstUpClipSoRebindRestoresTheLook) {
  engine::Engine engine;
  GameObject* book = GameObject::Create("Scrapbook");
  GameObject* cover = GameObject::Create("Cover", book->transform());
  auto turned = MakeTurnClip("Open", "Cover", Vector3::up(), 180, 0, 0.5f);
  // The pose is the end of the "Shut" turn, 180 degrees, which is also where "Open" starts.
  auto closed = MakePoseClip("Closed", *MakeTurnClip("Shut", "Cover", Vector3::up(), 0, 180, 0.5f));
  auto* animator = book->AddComponent<Animator>();
  animator->SetController(
      MakeStepController("Book", "Page", {-1, 0}, {closed, turned}, {nullptr, nullptr}));
  animator->SetInteger("Page", 0);
  Steps(engine, 40);
  EXPECT_NEAR(cover->transform()->localEulerAngles().y, 0, 1e-3) << "open";
  // Puts the parameter back to its default of -1. The cover turns back because the default state
  // has a clip of its own that writes the closed pose.
  animator->Rebind();
  Steps(engine, 1);
  EXPECT_EQ(animator->GetInteger("Page"), -1);
  EXPECT_NEAR(cover->transform()->localEulerAngles().y, 180, 1e-3) << "closed again at once";
}

TEST(ClipControllerTest, ThePageRipPlaysAgainAfterEachRebind) {
  engine::Engine engine;
  GameObject* rip = GameObject::Create("PageRip");
  auto* renderer = rip->AddComponent<SkinnedMeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<Material>(shaders::kPageRip));
  auto* animator = rip->AddComponent<Animator>();
  animator->SetController(MakeClipController(
      "Rip",
      MakeFloatClip("Rip", "", AnimatedProperty::RendererFloat, "_AlphaChange", 0, 1, 0.5f)));
  // Kept off until the loop has rebound it, so the first run starts under the same conditions as
  // the second.
  animator->SetEnabled(false);

  for (int run = 0; run < 2; ++run) {
    animator->Rebind();
    animator->SetEnabled(true);
    int frames = 0;
    // The limit of 600 frames ends the loop if the clip never finishes; the count check then fails
    // instead of the test hanging.
    while (animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1 && frames < 600) {
      engine.Step(Engine::kFixedStep);
      ++frames;
    }
    // The 0.5 s clip takes 30 steps, and the expected count has one more. A second run with
    // another count would mean that Rebind left some time behind.
    EXPECT_EQ(frames, 31) << "run " << run;
    MaterialPropertyBlock block;
    // The animated float is read from the renderer's own property block, not from the shared
    // material.
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_AlphaChange"), 1) << "run " << run;
    animator->SetEnabled(false);
  }
}

TEST(StepControllerTest, BadValuesAreLogged) {
  engine::Engine engine;
  std::vector<std::string> errors;
  // The sink must be in place before the builder runs, since the message is logged during the
  // call.
  engine.log().SetSink([&](LogLevel, std::string_view line) { errors.emplace_back(line); });
  // The value 0 is listed twice, so one page would stand for two states. Exactly one line naming
  // the controller is expected.
  MakeStepController("Book", "Page", {0, 0}, {nullptr, nullptr}, {nullptr, nullptr});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Book'"), std::string::npos);
}

}  // namespace
}  // namespace engine
