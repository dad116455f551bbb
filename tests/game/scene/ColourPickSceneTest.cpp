// The colour-pick page as `scrapbook --scene colour-pick` plays it: built from the bundled
// page and key on a fresh engine, touched through the touch service at the fixed step.
#include "game/scene/ColourPickScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/main/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Stencil.h"
#include "engine/ui/Image.h"
#include "game/core/LevelAssetsFolder.h"
#include "game/magazine/AlphaScript.h"
#include "game/magazine/PageRipBehaviour.h"
#include "game/magazine/ShaderTest.h"
#include "game/scene/SceneTuning.h"
#include "tests/game/core/LevelTestFiles.h"

namespace game {
namespace {

using namespace engine;

// Plays the scene by tapping points found by searching the key for a region's pixels, then follows
// a pick from the picker's slots to the torn piece, the page and the swatches. The fixture loads
// the content, starts the scene and looks its parts up by object name, so renaming an object there
// breaks the tests here. The content tests at the end need no engine: they run the loader and
// KeyRegions on small keys made in memory or in a temporary folder.
constexpr int kRipFrames = 56;  // the tear's 0.9 s, and a frame either side

Vector4 AsVector(Color c) {
  return {c.r, c.g, c.b, c.a};
}

class ColourPickSceneTest : public ::testing::Test {
 protected:
  ColourPickSceneTest() {
    ColourPickLoad load = LoadColourPickContent(BundledAssetsFolder(), textures);
    // The streamed front() is evaluated only when the expectation fails, which means there is at
    // least one problem to print.
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    content = *load.content;
    StartColourPickScene(engine, content);
    // The tests begin with a scene that has been stepped once, so the first values they read are
    // those after a frame.
    Frames(1);
    picker = Find("Colour Pick")->GetComponent<ShaderTest>();
    swatches = Find("Swatches")->GetComponent<AlphaScript>();
    page = Find("Page")->GetComponent<MeshRenderer>();
    piece = Find("Piece")->GetComponent<SkinnedMeshRenderer>();
    ripAnimator = Find("Page Rip")->GetComponent<Animator>();
  }
  GameObject* Find(const char* name) {
    GameObject* found = engine.scene().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(Engine::kFixedStep);
  }
  // The key pixel of `region` nearest its box's centre, as a point on the screen.
  Vector2 ScreenOf(const KeyRegion& region) const {
    const Texture2D& key = *content.key;
    // The centre of the box need not lie on the region, which may be bent or have gaps, so it only
    // serves as the point to search from.
    const float cx = (region.minMaxX.x + region.minMaxX.y) / 2;
    const float cy = (region.minMaxY.x + region.minMaxY.y) / 2;
    float best = std::numeric_limits<float>::max();
    Vector2 uv;
    for (int y = 0; y < key.height(); ++y)
      for (int x = 0; x < key.width(); ++x) {
        const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
        // Colours are compared exactly. At equal distance the pixel met first is kept, so the
        // chosen point is the same on every run.
        if (key.GetPixel(x, y) != region.colour || d >= best) continue;
        best = d;
        // Adding a half aims at the pixel's centre, away from its neighbours. In a key 4 pixels
        // wide, pixel 1 gives 1.5 / 4 = 0.375, which is -0.125 on the quad below.
        uv = {(static_cast<float>(x) + 0.5f) / static_cast<float>(key.width()),
              (static_cast<float>(y) + 0.5f) / static_cast<float>(key.height())};
      }
    // Moves the uv range of 0 to 1 onto the quad's local range of -0.5 to 0.5.
    Vector3 world = page->transform()->TransformPoint({uv.x - 0.5f, uv.y - 0.5f, 0});
    Vector3 screen = Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  // A tap takes two frames, one with the finger down and one after it is lifted; the frame counts
  // in the tests have to include them.
  void Tap(Vector2 screen) {
    engine.touches().PushPointer(PointerPhase::Down, 0, screen);
    Frames(1);
    engine.touches().PushPointer(PointerPhase::Up, 0, screen);
    Frames(1);
  }
  MaterialPropertyBlock Overrides(const Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block;
  }

  // Members are destroyed in reverse order, so the engine goes before the content and the textures
  // its scene was built from.
  TextureCache textures;
  ColourPickContent content;
  Engine engine;
  ShaderTest* picker = nullptr;
  AlphaScript* swatches = nullptr;
  MeshRenderer* page = nullptr;
  SkinnedMeshRenderer* piece = nullptr;
  Animator* ripAnimator = nullptr;
};

TEST_F(ColourPickSceneTest, TheBundledKeyHasSixOpaqueRegionsInsideIt) {
  ASSERT_EQ(content.regions.size(), 6u);
  for (const KeyRegion& region : content.regions) {
    EXPECT_EQ(region.colour.a, 1);
    // Strictly less, so each region of the bundled key is more than one pixel wide and, by the
    // next check, high.
    EXPECT_LT(region.minMaxX.x, region.minMaxX.y);
    EXPECT_LT(region.minMaxY.x, region.minMaxY.y);
    EXPECT_GE(region.minMaxX.x, 0);
    // The upper end of a box is the last pixel inside it, not one past it, so it has to stay below
    // the width: at most 99 in a key 100 wide.
    EXPECT_LT(region.minMaxX.y, content.key->width());
    EXPECT_LT(region.minMaxY.y, content.key->height());
  }
  EXPECT_EQ(picker->colorToCompare.size(), 6u);
  EXPECT_EQ(picker->colorClicked.size(), 6u) << "a slot per region";
  EXPECT_EQ(swatches->colors.size(), 6u) << "a swatch per region";
}

TEST_F(ColourPickSceneTest, EveryRegionTearsOutOnceInTheOrderTouched) {
  std::vector<Vector4> expected;
  // Backwards, so the order touched is not the order of the regions.
  for (auto region = content.regions.rbegin(); region != content.regions.rend(); ++region) {
    // The previous round ended with its tear played through, so the picker can take this touch at
    // once.
    Tap(ScreenOf(*region));
    expected.push_back(AsVector(region->colour));
    ASSERT_EQ(picker->selectedColors, static_cast<int>(expected.size()));
    // The piece is laid over the region's box, as big as the box is on the page.
    const Vector3 scale = piece->transform()->lossyScale();
    const Vector3 pageScale = page->transform()->lossyScale();
    // The box's share of the key times the page's size. A box from 20 to 70 in a key 200 wide, on
    // a page 4 wide, would give 50 / 200 * 4 = 1.
    EXPECT_NEAR(scale.x,
                (region->minMaxX.y - region->minMaxX.x) / static_cast<float>(content.key->width()) *
                    pageScale.x,
                1e-3f);
    EXPECT_NEAR(scale.y,
                (region->minMaxY.y - region->minMaxY.x) /
                    static_cast<float>(content.key->height()) * pageScale.y,
                1e-3f);
    EXPECT_EQ(Overrides(*piece).GetVectorArray("colorArray"),
              (std::vector<Vector4>{AsVector(region->colour)}))
        << "the piece shows the new region only";
    Tap(ScreenOf(*region));  // touched again while it tears, and after
    // Lets the tear finish, so that the next tap meets a picker that accepts touches and is turned
    // down only because the region has already been picked.
    Frames(kRipFrames);
    Tap(ScreenOf(*region));
    EXPECT_EQ(picker->selectedColors, static_cast<int>(expected.size())) << "torn out once";
  }
  const std::vector<Vector4> picks(picker->colorClicked.begin(),
                                   picker->colorClicked.begin() + picker->selectedColors);
  EXPECT_EQ(picks, expected);
  // Compares the whole list, so by now no swatch may be left empty.
  EXPECT_EQ(swatches->colors, expected) << "the swatches fill in pick order";
  EXPECT_EQ(Overrides(*page).GetVectorArray("colorArray"), expected)
      << "the page stops drawing every torn region";
  EXPECT_TRUE(picker->canTouch);
  EXPECT_FALSE(ripAnimator->enabled());
}

TEST_F(ColourPickSceneTest, ThePieceLiftsCrumblesAndFadesAsItTears) {
  const MaterialPtr& rip = piece->sharedMaterial();
  // Before the first pick the piece is hidden twice over: its alpha override is 0, and its
  // material stands at the crumbled end of the tear.
  EXPECT_EQ(Overrides(*piece).GetFloat("_alpha"), 0) << "nothing torn yet: nothing shows";
  EXPECT_EQ(rip->GetFloat("_AlphaChange"), 1);
  const Vector3 start = piece->transform()->position();
  Tap(ScreenOf(content.regions[0]));
  // With the two frames of the tap this is the fourth frame since the press, and the piece must
  // still be whole, so crumbling sets in later than the tear itself.
  Frames(2);
  EXPECT_EQ(rip->GetFloat("_AlphaChange"), 0) << "whole as it starts";
  EXPECT_EQ(Overrides(*piece).GetFloat("_alpha"), 1);
  const Vector3 placed = piece->transform()->position();
  EXPECT_NE(placed, start);
  // Now 24 frames, or 0.4 s, into a tear of 0.9 s, so both the lift and the crumbling must be
  // under way.
  Frames(20);
  EXPECT_LT(piece->transform()->position().z, placed.z) << "lifted towards the camera";
  EXPECT_GT(rip->GetFloat("_AlphaChange"), 0);
  // Brings the total since the press to 2 + 2 + 20 + 36 = 60 frames, past the 56 that cover the
  // tear.
  Frames(kRipFrames - 20);
  EXPECT_EQ(rip->GetFloat("_AlphaChange"), 1) << "crumbled away";
  EXPECT_EQ(Overrides(*piece).GetFloat("_alpha"), 0) << "and faded";
}

TEST_F(ColourPickSceneTest, TheTapesAndTheSwatchPanelCarryTheirLooks) {
  for (const char* name : {"Tape Left", "Tape Right"}) {
    MaterialPropertyBlock slot;
    Find(name)->GetComponent<MeshRenderer>()->GetPropertyBlock(slot, 0);
    EXPECT_EQ(slot.GetFloat("_hasShine"), 1) << name;
    EXPECT_TRUE(slot.HasColor("_Color")) << name;
  }
  const MaterialPtr& panel = Find("Swatch Panel")->GetComponent<Image>()->material;
  EXPECT_EQ(panel->GetFloat("_StencilComp"), static_cast<float>(CompareFunction::Always));
  // The panel writes its stencil value wherever it draws, and the glow passes only where that same
  // value is found, which keeps the glow inside the panel. The two materials must therefore share
  // one _Stencil value.
  EXPECT_EQ(panel->GetFloat("_StencilOp"), static_cast<float>(StencilOp::Replace));
  const MaterialPtr& glow = Find("Swatch Glow")->GetComponent<Image>()->material;
  EXPECT_EQ(glow->GetFloat("_StencilComp"), static_cast<float>(CompareFunction::Equal));
  EXPECT_EQ(glow->GetFloat("_Stencil"), panel->GetFloat("_Stencil"));
  EXPECT_EQ(glow->GetVectorArray("colorArray").size(), 0u) << "the glow waits for a colour";
  // Six slots, one per region, filled with a value no colour channel reaches, so none of them
  // stands for a colour yet.
  EXPECT_EQ(Find("Swatches")->GetComponent<Image>()->material->GetVectorArray("colorArray"),
            std::vector<Vector4>(6, {9999, 9999, 9999, 9999}));
}

struct BadKey {
  const char* what;
  std::vector<uint8_t> rgba;  // 3 x 3
  // A part of the expected message; the file name in front of it is checked separately.
  const char* problem;
};

// Each number is read as 0xRRGGBBAA, highest byte first: 0x400000ff becomes the bytes 64, 0, 0,
// 255.
std::vector<uint8_t> Pixels(std::initializer_list<uint32_t> colours) {
  std::vector<uint8_t> rgba;
  for (uint32_t c : colours)
    rgba.insert(rgba.end(), {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                             static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  return rgba;
}

TEST(ColourPickContentTest, AKeyThatCannotServeIsRefusedNamingTheFile) {
  const BadKey cases[] = {
      {"every pixel transparent", std::vector<uint8_t>(36, 0), "no region"},
      {"nine colours",
       Pixels({0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffff00ff, 0xff00ffff, 0x00ffffff, 0xffffffff,
               0x808080ff, 0x400000ff}),
       "more than 8 region colours"},
  };
  for (const BadKey& c : cases) {
    testing::TempAssets assets;
    // The page is a usable image, so the one problem expected below can only come from the key.
    assets.WritePng("colour-pick/page.png", 4, 4);
    assets.WritePng("colour-pick/key.png", 3, 3, c.rgba);
    TextureCache textures;
    ColourPickLoad load = LoadColourPickContent(assets.path(), textures);
    EXPECT_FALSE(load.content) << c.what;
    // Has to stop the test on failure, since the lines below read problems[0].
    ASSERT_EQ(load.problems.size(), 1u) << c.what;
    EXPECT_NE(load.problems[0].find("colour-pick/key.png: "), std::string::npos)
        << load.problems[0];
    EXPECT_NE(load.problems[0].find(c.problem), std::string::npos) << load.problems[0];
  }
}

TEST(ColourPickContentTest, MissingFilesAreEachNamed) {
  testing::TempAssets assets;
  TextureCache textures;
  ColourPickLoad load = LoadColourPickContent(assets.path(), textures);
  EXPECT_FALSE(load.content);
  // Both files are reported in one load, the page first; the loader does not stop at the first one
  // missing.
  ASSERT_EQ(load.problems.size(), 2u);
  EXPECT_NE(load.problems[0].find("page.png"), std::string::npos) << load.problems[0];
  EXPECT_NE(load.problems[1].find("key.png"), std::string::npos) << load.problems[1];
}

TEST(ColourPickContentTest, RegionsComeInTheOrderTheyFirstAppearWithTheirBoxes) {
  // Rows from the bottom: a red pixel at (2, 0), a blue column at x = 0 over y = 1..2, and
  // red again at (1, 2).
  std::vector<uint8_t> rgba(3 * 3 * 4, 0);
  auto put = [&rgba](int x, int y, uint32_t c) {
    std::vector<uint8_t> p = Pixels({c});
    // Four bytes per pixel, rows of three: (1, 2) is pixel 2 * 3 + 1 = 7 and starts at byte 28.
    std::copy(p.begin(), p.end(), rgba.begin() + (y * 3 + x) * 4);
  };
  put(2, 0, 0xff0000ff);
  put(0, 1, 0x0000ffff);
  put(0, 2, 0x0000ffff);
  put(1, 2, 0xff0000ff);
  Texture2D key(3, 3, rgba);
  std::vector<KeyRegion> regions = KeyRegions(key, 8);
  ASSERT_EQ(regions.size(), 2u);
  // Red comes first because row 0 is read before row 1, although blue lies further left.
  EXPECT_EQ(regions[0].colour, (Color{1, 0, 0, 1}));
  // One box spans both red pixels, (2, 0) and (1, 2), though they do not touch: x from 1 to 2 and
  // y from 0 to 2.
  EXPECT_EQ(regions[0].minMaxX, (Vector2{1, 2}));
  EXPECT_EQ(regions[0].minMaxY, (Vector2{0, 2}));
  EXPECT_EQ(regions[1].colour, (Color{0, 0, 1, 1}));
  // A region one pixel wide has equal ends, as both ends of a box are inclusive.
  EXPECT_EQ(regions[1].minMaxX, (Vector2{0, 0}));
  EXPECT_EQ(regions[1].minMaxY, (Vector2{1, 2}));
}

}  // namespace
}  // namespace game
