/*
 * Runs the scrapbook phase in a driven scene, from laying the cut-out pictures in the tray to the
 * score window after the last paste. Each test builds its own ScrapbookPhase with a number of
 * cut-outs, shows the scrapbook, and then feeds touches or direct calls to ScrapbookManager while
 * counting frames at 60 a second. Sizes are compared in world units through the corner helpers,
 * because tray and magazine scale their children differently. The level and the selected stickers
 * are static state of LevelManager, so a test that sets them does so after building the phase and
 * before showing it.
 */
#include "game/scrapbook/ScrapbookManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/tutorial/GameTutorial.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

using testing::ScrapbookPhase;

// The world corners of what a picture draws: its renderer's unit square.
std::vector<Vector3> DrawnCorners(const Transform& picture) {
  auto* renderer = picture.gameObject()->GetComponentInChildren<MeshRenderer>(true);
  std::vector<Vector3> corners;
  // The drawn mesh spans -5 to 5 on its local x and z. Three corners are enough, since the fourth
  // follows from them; c[0] to c[1] is the edge along x and c[0] to c[2] the edge along z.
  for (Vector3 c : {Vector3{-5, 0, -5}, Vector3{5, 0, -5}, Vector3{-5, 0, 5}})
    corners.push_back(renderer->transform()->TransformPoint(c));
  return corners;
}

// The x, y extent of what a picture draws, in the world.
engine::Rect Drawn(const Transform& picture) {
  std::vector<Vector3> c = DrawnCorners(picture);
  // The corner opposite c[0]. In local terms (5, -5) + (-5, 5) - (-5, -5) = (5, 5), and the sum
  // still holds after scaling and turning. All four are needed for the extent, because a turned
  // picture can have its extreme point at any of them.
  Vector3 far = c[1] + c[2] - c[0];
  float x0 = std::min({c[0].x, c[1].x, c[2].x, far.x}),
        x1 = std::max({c[0].x, c[1].x, c[2].x, far.x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, far.y}),
        y1 = std::max({c[0].y, c[1].y, c[2].y, far.y});
  return {x0, y0, x1 - x0, y1 - y0};
}
// Measured along the picture's own x edge and not the world's x axis, so a tilted picture gives
// the same width as an upright one.
float Width(const Transform& picture) {
  std::vector<Vector3> c = DrawnCorners(picture);
  return Vector3::Distance(c[0], c[1]);
}

// One sticker per cut-out, with its picture's look: the first in the middle, the others
// alternately on either side, at least 1.5 tray units beyond the one before on its side; all
// drawn at one share of their pictures' size (the whole size where the row fits), which they
// take back when picked up.
TEST(ScrapbookManagerTest, TheTrayHasOneStickerPerCutOutInItsSlotWithItsPicturesLook) {
  for (float trayScale : {1.0f, 0.58f, 0.3f}) {
    ScrapbookPhase phase(5);
    Transform& tray = *phase.scrapbook().stickerParent;
    // The scale has to be in place before Show, since the tray is already filled when Show
    // returns.
    tray.SetLocalScale({trayScale, trayScale, trayScale});
    phase.Show();
    ASSERT_EQ(tray.childCount(), 5);
    const Vector3 home = phase.scrapbook().transform()->localPosition();
    // The share is taken from the first sticker, and the others are then held to it, so the loop
    // proves that one common factor applies to the whole row.
    const float share = Width(*tray.GetChild(0)) / Width(*phase.pictures[0]);
    EXPECT_LE(share, 1 + 1e-4);
    const float middle = tray.GetChild(0)->localPosition().x;
    // Only an unshrunk row is held to centre its first sticker on 0. For a shrunk row the slots
    // are judged relative to wherever the first one lies.
    if (share == 1) {
      EXPECT_NEAR(middle, 0, 1e-4) << "the first in the middle";
    }
    // Index 0 is the left side and 1 the right. Both start at the middle, so slots 1 and 2 are
    // measured from the first sticker, slot 3 from slot 1 and slot 4 from slot 2.
    float before[2] = {middle, middle};  // the slot laid last on each side
    for (int i = 0; i < 5; ++i) {
      Transform& sticker = *tray.GetChild(i);
      const float x = sticker.localPosition().x;
      if (i > 0) {
        const int side = i % 2 == 0 ? 1 : 0;
        EXPECT_EQ(x > middle, side == 1) << "slot " << i << " alternates sides";
        // The required gap shrinks with the stickers: at a share of 0.5 it is 0.75 tray units.
        EXPECT_GE(std::fabs(x - before[side]), 1.5f * share - 1e-3f) << "slot " << i;
        before[side] = x;
      }
      EXPECT_NEAR(sticker.localPosition().y, home.y, 1e-4);
      EXPECT_NEAR(sticker.localPosition().z, home.z, 1e-4);
      // World widths are compared, so a tray scaled to 0.3 must not make its stickers smaller than
      // the common share says.
      EXPECT_NEAR(Width(sticker), Width(*phase.pictures[i]) * share, 1e-3)
          << "slot " << i << " in a tray of scale " << trayScale;
      MaterialPropertyBlock block;
      phase.TraySticker(i).SMRenderer->GetPropertyBlock(block);
      MaterialPropertyBlock magazine;
      phase.pictures[i]->GetComponent<Sticker>()->SMRenderer->GetPropertyBlock(magazine);
      EXPECT_EQ(block.GetTexture("_MainTex"), magazine.GetTexture("_MainTex"));
      EXPECT_EQ(block.GetColor("_backColor"), Color::white());
    }
    Sticker& first = phase.TraySticker(0);
    // The pointer goes down and is not lifted, so the sticker is still held when its width is read
    // one frame later.
    phase.driver.engine().touches().PushPointer(engine::PointerPhase::Down, 0,
                                                phase.ScreenOf(*first.transform()));
    phase.driver.Frames(1);
    EXPECT_NEAR(Width(*first.transform()), Width(*phase.pictures[0]), 1e-3)
        << "picked up, as large as its picture, in a tray of scale " << trayScale;
    EXPECT_EQ(UIManager::instance->gameplayWindow->progressSlider->maxValue(), 5)
        << "the HUD counts pastes of five";
  }
}

// Every bundled level's pictures lie in the tray on the board, none over another.
TEST(ScrapbookManagerTest, EveryLevelsStickersLieOnTheTrayApart) {
  size_t levels = 0;
  {
    // This scene is needed only for the level count, and it ends with the block before the first
    // level's scene is built.
    ScrapbookPhase catalogue(0);
    levels = LevelManager::instance->levels.size();
  }
  ASSERT_GT(levels, 0u);
  for (size_t level = 0; level < levels; ++level) {
    ScrapbookPhase phase(0);
    LevelManager::currentLevel = static_cast<int>(level);
    // The first picture of each id the level asks for, as the magazine holds it.
    Transform& pages = *LevelManager::instance->pagesParent;
    // The search starts afresh for each id and stops at its first match, so an id asked for twice
    // would add the same picture twice. The scale stored is the world one, with the scaling of the
    // page and its parents included.
    for (int id : LevelManager::CurrentLevel()->stickersOnLevel)
      for (int i = 0, found = 0; i < pages.childCount() && !found; ++i)
        for (int j = 0; j < pages.GetChild(i)->childCount() && !found; ++j) {
          Transform& picture = *pages.GetChild(i)->GetChild(j);
          found = picture.GetComponent<StickerBehaviour>()->stickerId == id;
          if (found) LevelManager::selectedStickers.push_back({id, picture.lossyScale()});
        }
    phase.Show();
    Transform& tray = *phase.scrapbook().stickerParent;
    ASSERT_EQ(tray.childCount(), static_cast<int>(LevelManager::selectedStickers.size()));
    const Vector3 middle = tray.position();
    // The board's size is in world units and centred on the tray: with a width of 4 and the middle
    // at 0, a sticker may reach from -2 to 2.
    const Vector2 board = phase.scrapbook().traySize;
    for (int i = 0; i < tray.childCount(); ++i) {
      engine::Rect a = Drawn(*tray.GetChild(i));
      EXPECT_GE(a.xMin(), middle.x - board.x / 2) << "level " << level + 1 << ", sticker " << i;
      EXPECT_LE(a.xMax(), middle.x + board.x / 2) << "level " << level + 1 << ", sticker " << i;
      EXPECT_GE(a.yMin(), middle.y - board.y / 2) << "level " << level + 1 << ", sticker " << i;
      EXPECT_LE(a.yMax(), middle.y + board.y / 2) << "level " << level + 1 << ", sticker " << i;
      for (int j = 0; j < i; ++j) {
        engine::Rect b = Drawn(*tray.GetChild(j));
        // Stickers must be apart along x; one above another would fail even without touching.
        // Shared edges are allowed.
        EXPECT_TRUE(a.xMax() <= b.xMin() || b.xMax() <= a.xMin())
            << "level " << level + 1 << ": stickers " << j << " and " << i << " overlap";
      }
    }
  }
}

// The tray's stickers fade in as they are laid out: the "Appear" clip's timed fade-in event,
// answered by each sticker's AnimationEventClass.
TEST(ScrapbookManagerTest, TheTrayStickersFadeInOverHalfASecond) {
  ScrapbookPhase phase(2);
  // The scrapbook is activated directly, without Show, so that the frames counted below begin with
  // the fade.
  phase.scrapbook().gameObject()->SetActive(true);
  auto alpha = [&phase](int i) {
    MaterialPropertyBlock block;
    phase.TraySticker(i).SMRenderer->GetPropertyBlock(block);
    // The -1 tells a sticker whose fade has never set an alpha from one that is at 0, which is a
    // valid start.
    return block.HasFloat("_alpha") ? block.GetFloat("_alpha") : -1.0f;
  };
  phase.driver.Frames(1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GE(alpha(i), 0.0f) << "sticker " << i << " fades";
    EXPECT_LT(alpha(i), 0.1f) << "sticker " << i << " as laid out";
  }
  // With the frame before, this makes 15 frames, half of the fade; the wide band leaves room for
  // the curve's shape.
  phase.driver.Frames(14);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(alpha(i), 0.3f) << "sticker " << i << " a quarter of a second on";
    EXPECT_LT(alpha(i), 0.7f) << "sticker " << i << " a quarter of a second on";
  }
  // Frame 31 is one past the 30 of the half second, so alpha must be exactly 1 and not merely
  // close.
  phase.driver.Frames(16);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(alpha(i), 1.0f) << "sticker " << i << " after the fade";
  for (const std::string& line : phase.driver.errors)
    EXPECT_EQ(line.find("event"), std::string::npos) << line;
}

TEST(ScrapbookManagerTest, TheBookOpensByItselfWithTheTutorialDone) {
  ScrapbookPhase phase(3);
  phase.Show();
  EXPECT_EQ(phase.scrapbook().currentPage, -1);
  // 1.5 s is 90 frames, and the sum counts 40 of them as gone when Show returns. After 49 more the
  // book is still closed, and the 50th opens it.
  phase.driver.Frames(90 - 40 - 1);
  EXPECT_EQ(phase.scrapbook().currentPage, -1) << "1.5 s after it is shown";
  phase.driver.Frames(1);
  EXPECT_EQ(phase.scrapbook().currentPage, 0);
  EXPECT_EQ(phase.scrapbook().anim->GetInteger(ScrapbookManager::kPage), 0);
}

// Swipes on the empty desk turn the book, one page each.
TEST(ScrapbookManagerTest, SwipesTurnOnePageClampedToTheBook) {
  ScrapbookPhase phase(3);
  phase.Show();
  phase.WaitForTheBookToOpen();
  // Closes the book that opened by itself, so the first swipes start from page -1.
  phase.scrapbook().ResetPage();
  phase.driver.Frames(31);
  struct Swipe {
    Vector2 by;
    int page;  // after it
    const char* what;
  };
  const Vector2 left{-400, 0}, right{400, 0}, upLeft{-300, 300}, downRight{300, -200};
  // The rows form one sequence: each expected page follows from the row before, so their order
  // matters. The sideways part of a diagonal decides the direction.
  const Swipe swipes[] = {{{0, 400}, -1, "up: nothing"},
                          {left, 0, "left opens the closed book"},
                          {upLeft, 1, "up-left turns forward"},
                          {left, 2, "left again"},
                          {left, 2, "left on the last page stays"},
                          {{0, -400}, 2, "down: nothing"},
                          {downRight, 1, "down-right turns back"},
                          {right, 0, "right"},
                          {right, -1, "right on the first page closes the book"}};
  for (const Swipe& s : swipes) {
    // The stroke starts 300 to the side it moves away from, so a left swipe of 400 runs from +300
    // to -100 around the desk point. Downward ones start 400 higher, so they end no lower than
    // that point.
    Vector2 from = ScrapbookPhase::kDesk + Vector2{s.by.x < 0 ? 300.0f : -300.0f, 0};
    if (s.by.y < 0) from.y += 400;
    phase.driver.Drag(from, from + s.by, 6);
    EXPECT_EQ(phase.scrapbook().currentPage, s.page) << s.what;
    EXPECT_EQ(phase.scrapbook().anim->GetInteger(ScrapbookManager::kPage), s.page) << s.what;
    // A turn lasts 30 frames; waiting 31 lets it finish before the next swipe.
    phase.driver.Frames(31);
    EXPECT_FALSE(phase.scrapbook().b_isTurning) << s.what;
  }
}

TEST(ScrapbookManagerTest, AForwardSwipeHidesTheSwipeHint) {
  ScrapbookPhase phase(1);
  phase.Show();
  GameObject* hand = GameManager::instance->gameTutorial->handSwiping.get();
  ScrapbookManager& book = phase.scrapbook();
  hand->SetActive(true);
  Gesture gesture;
  gesture.swipe = SwipeDirection::Right;
  book.On_Swipe(gesture);
  EXPECT_TRUE(hand->activeSelf());
  // A diagonal with a leftward part counts as forward, and the hint is gone inside the call, with
  // no frame run.
  gesture.swipe = SwipeDirection::DownLeft;
  book.On_Swipe(gesture);
  EXPECT_FALSE(hand->activeSelf());
}

TEST(ScrapbookManagerTest, ASwipeThatStartsOnATrayStickerIsADragNotATurn) {
  ScrapbookPhase phase(3);
  phase.Show();
  phase.WaitForTheBookToOpen();
  Transform& sticker = *phase.TraySticker(1).transform();
  Vector3 home = sticker.position();
  // The same 400 to the left would turn to page 1 if it began on the empty desk.
  phase.driver.Drag(phase.ScreenOf(sticker), phase.ScreenOf(sticker) + Vector2{-400, 0}, 6);
  phase.driver.Frames(16);  // its trip home
  EXPECT_EQ(phase.scrapbook().currentPage, 0);
  EXPECT_LT(Vector3::Distance(sticker.position(), home), 1e-5)
      << "dropped on the desk, it went home";
}

TEST(ScrapbookManagerTest, TurnToPageMovesOnePageAtOnceAndClearsTheTurnHalfASecondLater) {
  ScrapbookPhase phase(1);
  phase.Show();
  phase.WaitForTheBookToOpen();
  ScrapbookManager& book = phase.scrapbook();
  // From page 0 a request for page 2 makes a single step towards it.
  book.SetCurrentPage(2);
  EXPECT_EQ(book.currentPage, 1) << "one page per call, inside the call";
  EXPECT_TRUE(book.b_isTurning);
  phase.driver.Frames(29);
  EXPECT_TRUE(book.b_isTurning);
  phase.driver.Frames(1);
  EXPECT_FALSE(book.b_isTurning);
  EXPECT_EQ(book.currentPage, 1);
  book.SetCurrentPage(7);
  EXPECT_EQ(book.currentPage, 2);
  phase.driver.Frames(31);
  // Already on the last page, 2, the call changes nothing, so no turn starts and the flag stays
  // clear.
  book.SetCurrentPage(3);
  EXPECT_EQ(book.currentPage, 2) << "clamped to the last page";
  EXPECT_FALSE(book.b_isTurning);
  // Unlike SetCurrentPage, this goes from 2 to -1 in one call and leaves no turn pending.
  book.ResetPage();
  EXPECT_EQ(book.currentPage, -1);
  EXPECT_EQ(book.anim->GetInteger(ScrapbookManager::kPage), -1) << "closed at once";
  EXPECT_FALSE(book.b_isTurning);
}

TEST(ScrapbookManagerTest, PastingTheLastStickerBringsTheScoreOverADimBackdrop) {
  ScrapbookPhase phase(2);
  phase.Show();
  phase.WaitForTheBookToOpen();
  phase.driver.Drag(phase.ScreenOf(*phase.TraySticker(0).transform()), phase.OpenPage(), 6);
  EXPECT_EQ(phase.scrapbook().stickersStuck, 1);
  Transform& last = *phase.TraySticker(0).transform();  // the other one is on the page now
  // Dropped 150 lower than the first, away from the spot where that one was pasted.
  phase.driver.Drag(phase.ScreenOf(last), phase.OpenPage() + Vector2{0, -150}, 6);
  EXPECT_EQ(phase.scrapbook().stickersStuck, 0) << "counted to the end, then back to 0";
  UIManager& ui = *UIManager::instance;
  phase.driver.Frames(13);
  EXPECT_EQ(ui.gameplayWindow->progressSlider->value(), 2) << "the bar is full";
  EXPECT_TRUE(ui.gameplayWindow->isShown());
  // The 0.8 s delay is 48 frames. With the 13 already run this reaches frame 47, the last on which
  // the score window is still hidden; the next frame swaps the windows.
  phase.driver.Frames(48 - 13 - 1);
  EXPECT_FALSE(ui.scoreWindow->isShown());
  phase.driver.Frames(1);
  EXPECT_FALSE(ui.gameplayWindow->isShown()) << "0.8 s after the last paste";
  EXPECT_TRUE(ui.fadeWindow->isShown());
  // The alpha of 0.5 is what makes the backdrop dim rather than opaque.
  EXPECT_EQ(ui.fadeWindow->fadeColor(), (Color{0.14509805f, 0.13333334f, 0.3019608f, 0.5f}));
  EXPECT_TRUE(ui.scoreWindow->confetti->activeSelf()) << "the score window is playing in";
}

}  // namespace
}  // namespace game
