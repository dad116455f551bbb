// The colour-pick page's picker on a real page: a camera, a quad with a mesh collider whose
// material carries a key texture, a finger held through the touch service, and a rip
// animator that plays through before the next pick.
#include "game/magazine/ShaderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/ClipBuilders.h"
#include "engine/animation/ControllerBuilders.h"
#include "engine/main/Engine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/magazine/PageRipBehaviour.h"

namespace game {
namespace {

// Drives a picker by pressing stripes of a key texture and stepping an engine frame by frame. Each
// test first calls Regions, which keeps the key texture, the colours to compare and the empty
// slots in step, then pushes pointer events and steps frames so that they take effect. Results are
// read from the picker's count, slots and touch flag, and from the animator's enabled flag, which
// together show whether a pick was taken and whether the rip is still playing.
constexpr float kRipTime = 0.25f;  // seconds: 15 frames
constexpr int kRipFrames = 15;
// Far outside the 0 to 1 range of a colour channel, so an empty slot can never equal a picked
// colour.
constexpr float kEmpty = 9999;
const Vector4 kEmptySlot{kEmpty, kEmpty, kEmpty, kEmpty};

struct Rgba8 {
  uint8_t r, g, b, a;
};

// 255 becomes exactly 1 and 0 exactly 0, which lets the tests compare picks with {1, 0, 0, 1}
// without a tolerance. 230 becomes about 0.902.
Color Read(Rgba8 p) {  // as the texture reads it
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
}

Vector4 AsVector(Color c) {
  return {c.r, c.g, c.b, c.a};
}

// One pixel column per region: the key texture of a page split into vertical stripes.
TexturePtr Stripes(const std::vector<Rgba8>& columns) {
  std::vector<uint8_t> rgba;
  for (Rgba8 p : columns) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
  // The texture is one pixel high, so only the horizontal place of a touch decides which colour it
  // meets.
  return std::make_shared<Texture2D>(static_cast<int>(columns.size()), 1, std::move(rgba));
}

// A page at the centre of the screen, its picker and its rip, on an engine of their own.
class PickScene {
 public:
  PickScene() {
    GameObject* eye = GameObject::Create("Main Camera");
    // Nothing hands this camera to the picker; the tag is what marks it as the main one.
    eye->tag = Camera::kMainCameraTag;
    eye->transform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<Camera>();

    auto quad = std::make_shared<const Mesh>(Mesh::Quad());
    page = GameObject::Create("Page");
    page->transform()->SetLocalScale({4, 4, 1});
    pageRenderer = page->AddComponent<MeshRenderer>();
    pageRenderer->mesh = quad;
    pageRenderer->SetSharedMaterial(std::make_shared<Material>(shaders::kColourPickPage, "Page"));
    // The collider takes the same quad that is drawn, so a hit on it corresponds to a place on the
    // key texture.
    page->AddComponent<MeshCollider>()->SetMesh(*quad);

    GameObject* rip = GameObject::Create("Rip");
    ripRenderer = rip->AddComponent<SkinnedMeshRenderer>();
    // The rip starts with the very mesh object the page draws, so a change made in place would
    // show on the page as well.
    ripRenderer->sharedMesh = quad;
    ripRenderer->SetSharedMaterial(std::make_shared<Material>(shaders::kPageRip, "Rip"));
    rip->AddComponent<PageRipBehaviour>();
    ripAnimator = rip->AddComponent<Animator>();
    // The clip moves the rip behaviour's value from 0 to 1 in 0.25 s; a finished rip is recognised
    // by the material's _AlphaChange standing at 1.
    ripAnimator->SetController(
        MakeClipController("Rip", MakeFloatClip("Rip", "", AnimatedProperty::ComponentFloat,
                                                PageRipBehaviour::kAlphaChange, 0, 1, kRipTime)));
    // Disabled at the start, so that an enabled animator in a test means a pick has started the
    // rip.
    ripAnimator->SetEnabled(false);

    picker = GameObject::Create("Picker")->AddComponent<ShaderTest>();
    picker->pageRipAnimator = ripAnimator;
  }

  // Regions keyed by the given colours, one stripe each, and `slots` empty pick slots.
  void Regions(const std::vector<Rgba8>& key, size_t slots) {
    pageRenderer->sharedMaterial()->SetTexture("_Alpha", Stripes(key));
    // OnStripe divides the page by this count, so it has to change together with the texture.
    stripes = static_cast<int>(key.size());
    picker->colorToCompare.clear();
    for (Rgba8 p : key) picker->colorToCompare.push_back(Read(p));
    // assign replaces the whole list, so colours from an earlier call do not linger.
    picker->colorClicked.assign(slots, kEmptySlot);
  }
  Vector2 OnStripe(int i) const {
    // The middle of the stripe, in the quad's local range of -0.5 to 0.5. Stripe 1 of 2 gives 1.5
    // / 2 - 0.5 = 0.25, which the page's scale of 4 turns into x = 1 in the world.
    Vector3 local{(static_cast<float>(i) + 0.5f) / static_cast<float>(stripes) - 0.5f, 0, 0};
    Vector3 screen = camera->WorldToScreenPoint(page->transform()->TransformPoint(local));
    return {screen.x, screen.y};
  }
  // This only queues the event, so a test has to step at least one frame before it reads a result.
  // MoveTo uses the same pointer id 0 and therefore continues the same touch.
  void Press(int stripe) { engine.touches().PushPointer(PointerPhase::Down, 0, OnStripe(stripe)); }
  void MoveTo(int stripe) { engine.touches().PushPointer(PointerPhase::Move, 0, OnStripe(stripe)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  // Only the filled front part of the slots; selectedColors must not exceed the number of slots.
  std::vector<Vector4> Picks() const {
    return {picker->colorClicked.begin(), picker->colorClicked.begin() + picker->selectedColors};
  }

  // Members are constructed before the constructor's body runs, so the engine already exists when
  // the body creates its objects.
  Engine engine;
  Camera* camera;
  GameObject* page;
  MeshRenderer* pageRenderer;
  SkinnedMeshRenderer* ripRenderer;
  Animator* ripAnimator;
  ShaderTest* picker;
  int stripes = 1;
};

// A new fixture, and with it a new engine and scene, is built for each TEST_F, so no picks carry
// over between tests.
class ShaderTestTest : public ::testing::Test, public PickScene {};

struct MatchCase {
  const char* what;
  // Put in place of the colours Regions sets, so the list can differ from the pixel under the
  // finger.
  std::vector<Color> regions;
  Rgba8 pixel;
  bool picked;
  Color pick;  // when picked
};

TEST(ShaderTestMatchTest, TheFirstRegionColourWithinHalfIsPicked) {
  const Rgba8 nearRed{230, 26, 26, 255};
  const MatchCase cases[] = {
      {"the first within 0.5 wins over an exact later one",
       {{1, 0, 0, 1}, Read(nearRed)},
       nearRed,
       true,
       {1, 0, 0, 1}},
      {"the nearest does not win either",
       {{0.6f, 0, 0, 1}, {1, 0, 0, 1}},
       {255, 0, 0, 255},
       true,
       {0.6f, 0, 0, 1}},
      {"exactly 0.5 away still matches", {{0.5f, 0, 0, 1}}, {0, 0, 0, 255}, true, {0.5f, 0, 0, 1}},
      {"just over 0.5 does not", {{0.502f, 0, 0, 1}}, {0, 0, 0, 255}, false, {}},
      {"alpha 0 never matches alpha 1", {{1, 0, 0, 1}}, {255, 0, 0, 0}, false, {}},
      {"a transparent black region is never picked", {{0, 0, 0, 0}}, {0, 0, 0, 0}, false, {}},
  };
  for (const MatchCase& c : cases) {
    PickScene scene;
    scene.Regions({c.pixel}, 2);
    // Must follow Regions, which fills the list with the pixel's own colour; left like that, the
    // opaque cases would all match exactly.
    scene.picker->colorToCompare = c.regions;
    scene.Press(0);
    scene.Frames(1);
    EXPECT_EQ(scene.picker->selectedColors, c.picked ? 1 : 0) << c.what;
    if (c.picked) {
      EXPECT_EQ(scene.picker->colorClicked[0], AsVector(c.pick)) << c.what;
    }
    // Holds in every case: a single press never fills a second slot.
    EXPECT_EQ(scene.picker->colorClicked[1], kEmptySlot) << c.what;
  }
}

TEST_F(ShaderTestTest, AHeldFingerPicksOnceAndTheRipPlaysThroughOnce) {
  Regions({{255, 0, 0, 255}, {0, 0, 255, 255}}, 2);
  Press(0);
  Frames(1);
  EXPECT_EQ(Picks(), (std::vector<Vector4>{{1, 0, 0, 1}}));
  EXPECT_FALSE(picker->canTouch);
  EXPECT_TRUE(ripAnimator->enabled()) << "the rip plays";
  // The 15 frames of the rip and two to spare. The finger stays down throughout, as no Up event is
  // pushed.
  Frames(kRipFrames + 2);
  EXPECT_TRUE(picker->canTouch);
  EXPECT_FALSE(ripAnimator->enabled()) << "a rip that has played through is stopped";
  EXPECT_FLOAT_EQ(ripRenderer->sharedMaterial()->GetFloat("_AlphaChange"), 1);
  Frames(60);
  EXPECT_EQ(picker->selectedColors, 1) << "the held region is already picked";
  EXPECT_FALSE(ripAnimator->enabled());
}

TEST_F(ShaderTestTest, ASecondRegionTouchedDuringTheRipIsPickedWhenTheRipHasPlayedThrough) {
  Regions({{255, 0, 0, 255}, {0, 0, 255, 255}}, 3);
  Press(0);
  Frames(1);
  MoveTo(1);
  int waited = 0;
  // The cap of 150 frames ends the loop if the second pick never comes; the upper bound checked
  // below then fails instead of the test hanging.
  while (picker->selectedColors == 1 && waited < 10 * kRipFrames) {
    Frames(1);
    ++waited;
    if (picker->selectedColors == 1) {
      EXPECT_EQ(ripAnimator->enabled(), !picker->canTouch);
    }
  }
  EXPECT_GE(waited, kRipFrames) << "nothing is picked while the rip plays";
  EXPECT_LE(waited, kRipFrames + 2);
  EXPECT_EQ(Picks(), (std::vector<Vector4>{{1, 0, 0, 1}, {0, 0, 1, 1}})) << "in pick order";
  EXPECT_TRUE(ripAnimator->enabled()) << "the rip plays again from its start";
  // 0.2 of the clip is 3 of its 15 frames, so a rip resumed from its end, near 1, would fail here.
  EXPECT_LT(ripAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f);
  EXPECT_EQ(picker->colorClicked[2], kEmptySlot);
}

TEST_F(ShaderTestTest, APickWithEverySlotFilledIsIgnored) {
  Regions({{255, 0, 0, 255}, {0, 0, 255, 255}}, 1);
  Press(0);
  // One frame for the pick, then the 15 of the rip and two to spare.
  Frames(kRipFrames + 3);
  ASSERT_TRUE(picker->canTouch);
  MoveTo(1);
  Frames(5);
  EXPECT_EQ(Picks(), (std::vector<Vector4>{{1, 0, 0, 1}}));
  EXPECT_EQ(picker->colorClicked.size(), 1u) << "nothing is written past the end";
  EXPECT_TRUE(picker->canTouch);
  EXPECT_FALSE(ripAnimator->enabled());
}

TEST_F(ShaderTestTest, APageWithoutAKeyTextureOrAReleasedFingerPicksNothing) {
  Regions({{255, 0, 0, 255}}, 1);
  pageRenderer->sharedMaterial()->SetTexture("_Alpha", nullptr);
  Press(0);
  Frames(3);
  EXPECT_EQ(picker->selectedColors, 0) << "no key texture";
  pageRenderer->material()->SetTexture("_Alpha", Stripes({{255, 0, 0, 255}}));
  // The finger is still down from the first press. It is lifted before another frame is stepped,
  // because a held finger would otherwise pick from the new texture.
  engine.touches().PushPointer(PointerPhase::Up, 0, OnStripe(0));
  Frames(3);
  EXPECT_EQ(picker->selectedColors, 0) << "no finger on the page";
  Press(0);
  Frames(1);
  EXPECT_EQ(picker->selectedColors, 1) << "the key texture of the page's own material";
}

TEST_F(ShaderTestTest, WithoutARipAnimatorTheNextPickFollowsAtOnce) {
  Regions({{255, 0, 0, 255}, {0, 0, 255, 255}}, 2);
  picker->pageRipAnimator = nullptr;
  Press(0);
  Frames(1);
  EXPECT_TRUE(picker->canTouch);
  MoveTo(1);
  // A single frame is enough here, where a playing rip would hold the second pick back for at
  // least 15.
  Frames(1);
  EXPECT_EQ(Picks(), (std::vector<Vector4>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
}

TEST_F(ShaderTestTest, ThePickedRegionsBoxIsGivenToTheRipMesh) {
  Regions({{255, 0, 0, 255}, {0, 0, 255, 255}}, 2);
  picker->texWidth = 200;
  picker->texHeight = 100;
  // Boxes in pixels, one per region in the order of the colours. For region 1 the x range 100 to
  // 180 of 200 gives an offset of 0.5 and a width of 0.4, and the y range 20 to 60 of 100 gives
  // 0.2 and 0.4, so the corner uv (1, 1) lands on (0.9, 0.6).
  picker->minMaxX = {{0, 99}, {100, 180}};
  picker->minMaxY = {{0, 100}, {20, 60}};
  picker->originalUvs = ripRenderer->sharedMesh->uv;
  picker->ripMesh = ripRenderer;
  // Holds on to the old mesh, so its uvs and vertices can be compared after the renderer has been
  // given another.
  MeshPtr before = ripRenderer->sharedMesh;
  Press(1);
  Frames(1);
  ASSERT_NE(ripRenderer->sharedMesh, before) << "a mesh of its own, the old one kept intact";
  const std::vector<Vector2>& uvs = ripRenderer->sharedMesh->uv;
  ASSERT_EQ(uvs.size(), before->uv.size());
  for (size_t i = 0; i < uvs.size(); ++i) {
    EXPECT_FLOAT_EQ(uvs[i].x, 0.5f + 0.4f * before->uv[i].x);
    EXPECT_FLOAT_EQ(uvs[i].y, 0.2f + 0.4f * before->uv[i].y);
  }
  EXPECT_EQ(ripRenderer->sharedMesh->vertices, before->vertices);
}

}  // namespace
}  // namespace game
