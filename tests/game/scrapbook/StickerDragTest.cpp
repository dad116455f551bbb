/*
 * Drags stickers through the real scrapbook scene with simulated touches and checks where they end
 * up. The fixture opens the book with three stickers in the tray; a test then presses one, moves
 * the finger and lets go, and reads the outcome from transforms, the manager's count, the log
 * lines and the recorded events. A release over the open page pastes the sticker, a release
 * elsewhere sends it back to its slot. Both take time, so frames have to run before a final
 * position is measured. Tutorial steps hang on the same touches and are checked with the drag gate
 * open and closed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

using testing::ScrapbookPhase;

constexpr int kTripFrames = 16;  // a miss's trip home, 0.25 s, and a frame

// With 0 as its position rfind can match only at the very start, so this is a prefix test: a line
// that has the text further in is not counted.
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
  return n;
}

// Compares the whole field text, so an event with another id, or with one more field, does not
// count.
int Sticks(const ScrapbookPhase& phase) {
  int n = 0;
  for (const auto& e : phase.driver.events) n += e.fields == R"({"id":"Stick"})";
  return n;
}

class StickerDragTest : public ::testing::Test {
 protected:
  // The order matters: the book opens only after the camera has arrived, and a release over a
  // closed book is a miss.
  StickerDragTest() : phase(3) {
    phase.Show();
    phase.WaitForTheBookToOpen();
  }
  // Presses the sticker, drags it to `to` and lets go there.
  void DragTo(Sticker& sticker, Vector2 to) {
    // The press lands where the sticker is at the moment of the call, so this also works on a
    // sticker that has left the tray.
    phase.driver.Drag(phase.ScreenOf(*sticker.transform()), to, 6);
  }
  // Sets the number alone and runs no turn, which is enough to choose the page a paste goes to.
  // Tests that measure where a sticker lands on the screen use SetCurrentPage and wait instead.
  void TurnTo(int page) {
    phase.scrapbook().currentPage = page;  // as a finished turn leaves it
  }

  ScrapbookPhase phase;
};

TEST_F(StickerDragTest, TheStickerFollowsTheFingerWithItsPivotUnderIt) {
  Sticker& sticker = phase.TraySticker(0);
  Vector2 grab = phase.ScreenOf(*sticker.transform()) + Vector2{30, -20};  // off its centre
  // Touches are pushed one by one, with a frame after each, because the position has to be read
  // while the finger is still down; DragTo would already have let go.
  TouchService& touches = phase.driver.engine().touches();
  touches.PushPointer(PointerPhase::Down, 0, grab);
  phase.driver.Frames(1);
  Camera& camera = *Camera::main();
  // The third component is the depth at which a dragged sticker is held, which turns the finger's
  // screen point into the one world point to compare with.
  Vector3 under = camera.ScreenToWorldPoint({grab.x, grab.y, Sticker::kDragDepth});
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), under), 1e-4)
      << "no grab offset: the pivot snaps to the finger";
  Vector2 later{300, 900};
  touches.PushPointer(PointerPhase::Move, 0, later);
  phase.driver.Frames(1);
  under = camera.ScreenToWorldPoint({later.x, later.y, Sticker::kDragDepth});
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), under), 1e-4);
  touches.PushPointer(PointerPhase::Up, 0, later);
  phase.driver.Frames(1);
}

// A miss travels back to the tray slot over a quarter of a second, slowing as it arrives: on the
// desk, on the left-hand page, on the closed book.
TEST_F(StickerDragTest, AMissSendsTheStickerHomeOutsideTheBookOrWithTheBookClosed) {
  Sticker& sticker = phase.TraySticker(1);
  const Vector3 home = sticker.ogPos;
  EXPECT_LT(Vector3::Distance(home, sticker.transform()->position()), 1e-5)
      << "home is its tray slot";
  const engine::Rect page = UIManager::instance->scrapbookRect->screenRect();
  // Half a page width to the left of the open page's left edge, the middle of the facing page if
  // both are equally wide.
  const Vector2 leftPage{page.xMin() - page.width * 0.5f, page.center().y};
  for (Vector2 miss : {ScrapbookPhase::kDesk, leftPage}) {
    DragTo(sticker, miss);
    const float away = Vector3::Distance(sticker.transform()->position(), home);
    EXPECT_GT(away, 0.5f) << "it travels, not jumps";
    // Seven of the trip's fifteen frames are just under half its time. At a steady speed 8/15 of
    // the way, about 0.53, would still be left, so the limit of 0.3 passes only if the trip starts
    // fast.
    phase.driver.Frames(7);
    const float halfway = Vector3::Distance(sticker.transform()->position(), home);
    EXPECT_LT(halfway, away * 0.3f) << "easing: most of the way at half the time";
    EXPECT_GT(halfway, 0.0f);
    phase.driver.Frames(kTripFrames - 7);
    EXPECT_LT(Vector3::Distance(sticker.transform()->position(), home), 1e-5);
  }
  // Closes the book; 31 frames are half a second and one more, so the release below comes after
  // that. The same screen point that would paste on an open page is now a miss.
  phase.scrapbook().ResetPage();
  phase.driver.Frames(31);
  DragTo(sticker, phase.OpenPage());
  phase.driver.Frames(kTripFrames);
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), home), 1e-5) << "the book is closed";
  EXPECT_EQ(phase.scrapbook().stickersStuck, 0);
  // Each release logs the page it met: twice page 0, for the desk and the left-hand page, and once
  // -1, for the closed book.
  EXPECT_EQ(Count(phase.driver.errors, "cur page: -1"), 1);
  EXPECT_EQ(Count(phase.driver.errors, "cur page: 0"), 2);
  EXPECT_EQ(Sticks(phase), 0);
}

TEST_F(StickerDragTest, APastedStickerLiesAboveItsPageAndIsCountedOnceThenDeaf) {
  // The height drops by 0.08 a page: (2 - page) * 0.08 gives 0.16, 0.08 and 0.
  const float heights[] = {0.16f, 0.08f, 0};
  for (int page = 0; page < 3; ++page) {
    TurnTo(page);
    Sticker& sticker = phase.TraySticker(0);  // the ones pasted before have left the tray
    // The target shifts by 100 pixels a page, so no two stickers are let go at the same spot.
    DragTo(sticker, phase.OpenPage() + Vector2{0, 100.0f * static_cast<float>(page)});
    Transform& placed = *sticker.transform();
    EXPECT_EQ(placed.parent(), phase.scrapbook().pages[page]->transform());
    EXPECT_NEAR(placed.localPosition().z, heights[page], 1e-5) << "page " << page;
    // The third paste sets the count back to 0, so the expected values run 1, 2, 0.
    EXPECT_EQ(phase.scrapbook().stickersStuck, page + 1 < 3 ? page + 1 : 0);
    EXPECT_FALSE(sticker.GetComponent<Collider>()->enabled());
    Vector3 stuck = placed.position();
    // This drag starts on the pasted sticker itself; with its collider off the press cannot pick
    // it, so it must not follow the finger.
    phase.driver.Drag(phase.ScreenOf(placed), ScrapbookPhase::kDesk, 6);
    EXPECT_EQ(placed.position(), stuck) << "a pasted sticker takes no touches";
  }
  EXPECT_EQ(Sticks(phase), 3);
}

// Let go out towards a corner of the open page, away from its edges, a sticker lies under the
// finger once it has popped onto the page, on every page of the book (page 2 lies farthest from
// the camera, where a sticker pressed straight down onto it lay 19 pixels nearer the middle).
TEST_F(StickerDragTest, APastedStickerLiesUnderTheFingerThatLetItGo) {
  const engine::Rect page = UIManager::instance->scrapbookRect->screenRect();
  // Far enough from the middle for an error of perspective to show, and far enough from the edges
  // that the paste need not shift the sticker to fit.
  const Vector2 letGo{page.xMax() - page.width * 0.3f, page.yMax() - page.height * 0.2f};
  for (int open = 0; open < 3; ++open) {
    // A real turn, since the page has to lie where the camera will see it. It takes 30 frames, so
    // 40 leave ten to spare.
    phase.scrapbook().SetCurrentPage(open);
    phase.driver.Frames(40);  // the turn's half a second
    ASSERT_EQ(phase.scrapbook().currentPage, open);
    Sticker& sticker = phase.TraySticker(0);
    DragTo(sticker, letGo);
    ASSERT_EQ(sticker.transform()->parent(), phase.scrapbook().pages[open]->transform());
    // The clip is still moving the sticker just after the release, so its place is read only when
    // half a second has passed.
    phase.driver.Frames(30);  // the "Stick" clip
    const Vector2 at = phase.ScreenOf(*sticker.transform());
    EXPECT_NEAR(at.x, letGo.x, 1) << "page " << open;
    EXPECT_NEAR(at.y, letGo.y, 1) << "page " << open;
  }
}

// The world extent in x and y of what a renderer draws.
engine::Rect DrawnBy(const Renderer& renderer) {
  // The cast is unchecked, so the renderer has to be a MeshRenderer with a mesh. Each vertex goes
  // through the transform, so rotation and scale count in the result.
  auto& mesh = static_cast<const MeshRenderer&>(renderer);
  // The bounds start inside out so that the first vertex replaces all four. Without vertices the
  // width would come out negative.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vector3 v : mesh.mesh->vertices) {
    Vector3 at = mesh.transform()->TransformPoint(v);
    x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y),
    y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Let go with its centre near an edge of the open page, a sticker is pasted wholly on it.
TEST_F(StickerDragTest, AStickerLetGoNearThePagesEdgeLiesWhollyOnIt) {
  const engine::Rect page = UIManager::instance->scrapbookRect->screenRect();
  // Four pixels inside two opposite corners and the right-hand edge: a sticker centred there would
  // hang over two sides or one, so the paste has to move it inwards.
  const Vector2 nearEdges[] = {{page.xMin() + 4, page.yMin() + 4},
                               {page.xMax() - 4, page.yMax() - 4},
                               {page.xMax() - 4, page.center().y}};
  // The limits come from the page's own paper, its first child, so sheet and sticker are compared
  // in the same world units.
  const Renderer& paper =
      *phase.scrapbook().pages[0]->transform()->GetChild(0)->GetComponent<MeshRenderer>();
  const engine::Rect sheet = DrawnBy(paper);
  for (const Vector2& at : nearEdges) {
    Sticker& sticker = phase.TraySticker(0);
    DragTo(sticker, at);
    ASSERT_EQ(sticker.transform()->parent(), phase.scrapbook().pages[0]->transform());
    phase.driver.Frames(30);  // the "Stick" clip
    const engine::Rect drawn = DrawnBy(*sticker.SMRenderer);
    EXPECT_GE(drawn.xMin(), sheet.xMin() - 1e-4f) << at.x << ", " << at.y;
    EXPECT_LE(drawn.xMax(), sheet.xMax() + 1e-4f) << at.x << ", " << at.y;
    EXPECT_GE(drawn.yMin(), sheet.yMin() - 1e-4f) << at.x << ", " << at.y;
    EXPECT_LE(drawn.yMax(), sheet.yMax() + 1e-4f) << at.x << ", " << at.y;
  }
}

// The gate is a static flag, so closing it stops the dragging of every sticker, not just the one
// tested.
TEST_F(StickerDragTest, WithTheDragGateClosedNothingMovesAndNothingIsLogged) {
  ScrapbookManager::b_canDrag = false;
  Sticker& sticker = phase.TraySticker(0);
  Vector3 home = sticker.transform()->position();
  // Emptied so that the count below covers this one drag.
  phase.driver.errors.clear();
  DragTo(sticker, phase.OpenPage());
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), home), 1e-5);
  EXPECT_EQ(Count(phase.driver.errors, "cur page"), 0);
  EXPECT_EQ(phase.scrapbook().stickersStuck, 0);
}

// A paste removes the sticker's touch handlers, the tutorial step among them, yet the step still
// has to run for that very release.
TEST_F(StickerDragTest, TheTutorialStepHearsTheReleaseThatPastesItsSticker) {
  GameObject& hand = *GameManager::instance->gameTutorial->handScrapbook;
  // The phase starts with the tutorials done by default. Unless the flag is cleared first, the
  // check below would pass without the step doing anything.
  SaveManager::SaveTutorialState(GameTutorial::kFirstTutorial, false);
  Sticker& sticker = phase.TraySticker(0);
  sticker.SubscribeTutorialStep(1);
  hand.SetActive(true);
  DragTo(sticker, phase.OpenPage());
  ASSERT_EQ(phase.scrapbook().stickersStuck, 1) << "pasted, which took the step away";
  EXPECT_TRUE(SaveManager::IsTutorialDone(GameTutorial::kFirstTutorial))
      << "the step still heard the release that pasted it";
  EXPECT_FALSE(hand.activeSelf());
}

TEST_F(StickerDragTest, AMissStillCompletesTheTutorialStepAndTheStickerStaysDraggable) {
  GameObject& hand = *GameManager::instance->gameTutorial->handScrapbook;
  SaveManager::SaveTutorialState(GameTutorial::kSecondTutorial, false);
  Sticker& sticker = phase.TraySticker(2);
  sticker.SubscribeTutorialStep(2);
  // Step 1 belongs to the first tutorial and step 2 to the second. A number with neither has to be
  // accepted and leave step 2 in place.
  sticker.SubscribeTutorialStep(3);  // nothing
  hand.SetActive(true);
  // A release over nothing pickable reaches no step.
  phase.driver.Tap(ScrapbookPhase::kDesk);
  EXPECT_FALSE(SaveManager::IsTutorialDone(GameTutorial::kSecondTutorial));
  EXPECT_TRUE(hand.activeSelf());
  Vector3 home = sticker.transform()->position();
  DragTo(sticker, ScrapbookPhase::kDesk);
  EXPECT_TRUE(SaveManager::IsTutorialDone(GameTutorial::kSecondTutorial)) << "on a miss too";
  EXPECT_FALSE(hand.activeSelf());
  phase.driver.Frames(kTripFrames);
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), home), 1e-5);
  DragTo(sticker, phase.OpenPage());
  EXPECT_EQ(phase.scrapbook().stickersStuck, 1) << "still draggable after the miss";
}

TEST_F(StickerDragTest, TheTutorialStepDoesNotAskTheDragGate) {
  SaveManager::SaveTutorialState(GameTutorial::kFirstTutorial, false);
  Sticker& sticker = phase.TraySticker(1);
  sticker.SubscribeTutorialStep(1);
  ScrapbookManager::b_canDrag = false;
  // A press and release without any movement is enough to complete the step; the closed gate holds
  // back only the dragging.
  phase.driver.Tap(phase.ScreenOf(*sticker.transform()));
  EXPECT_TRUE(SaveManager::IsTutorialDone(GameTutorial::kFirstTutorial));
}

TEST_F(StickerDragTest, UnsubscribingRemovesTheTutorialStepsToo) {
  SaveManager::SaveTutorialState(GameTutorial::kFirstTutorial, false);
  Sticker& sticker = phase.TraySticker(0);
  sticker.SubscribeTutorialStep(1);
  // Takes away the drag handlers along with the step, so the drag below neither moves the sticker
  // nor completes the tutorial.
  sticker.ET_Unsubscribe();
  sticker.ET_Unsubscribe();  // removing what is not registered does nothing
  Vector3 home = sticker.transform()->position();
  DragTo(sticker, phase.OpenPage());
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), home), 1e-5);
  EXPECT_FALSE(SaveManager::IsTutorialDone(GameTutorial::kFirstTutorial));
}

TEST_F(StickerDragTest, StickWithoutAParentOnlyMovesAndPlaysStick) {
  Sticker& sticker = phase.TraySticker(0);
  Transform* tray = sticker.transform()->parent();
  // Without a parent, Stick does none of a paste's bookkeeping: the tray remains the parent, count
  // and events stay as they are, and the collider stays on.
  sticker.Stick(Vector3{8, 1, -2});
  EXPECT_EQ(sticker.transform()->parent(), tray);
  EXPECT_LT(Vector3::Distance(sticker.transform()->position(), {8, 1, -2}), 1e-5);
  EXPECT_EQ(phase.scrapbook().stickersStuck, 0);
  EXPECT_TRUE(sticker.GetComponent<Collider>()->enabled());
  EXPECT_EQ(Sticks(phase), 0);
}

}  // namespace
}  // namespace game
