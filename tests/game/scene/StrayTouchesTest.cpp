// Touches as real players make them, off the path the other tests walk: sloppy taps, swipes back
// and forth, a finger resting on the screen, a tap during a pan. Each test plays the touch
// script of tests/touches/ that once broke the game, from a fresh store or with the tutorial
// done, and checks what the player must see instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/input/TouchService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialBox.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

constexpr bool kFirstRun = false;  // SceneDriver's tutorialsDone

std::string Touches(const char* name) {
  return (std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / name).string();
}

FadeWindow& Fade() {
  return *UIManager::instance->fadeWindow;
}
GameTutorial& Script() {
  return *GameManager::instance->gameTutorial;
}
TutorialBox& Box() {
  return *Script().tutorialBox;
}
bool Shown(const engine::Ref<engine::GameObject>& hand) {
  return hand && hand->activeInHierarchy();
}
int ChangePages(const SceneDriver& driver) {
  int n = 0;
  for (const testing::RecordedEvent& e : driver.events) n += e.fields == R"({"id":"ChangePage"})";
  return n;
}
bool InTheScrapbook() {
  return GameManager::instance->scrapManager->gameObject()->activeSelf();
}

// Nothing covers the scrapbook while its tutorial shows it: the fade is neither shown nor
// white, from the swipe on the book to the drag hand.
TEST(StrayTouchesTest, ASwipeOnTheBookAfterTheLastHintLeavesTheScrapbookUncovered) {
  for (const char* script : {"last-hint-reached-back.txt", "sloppy-last-tap.txt"}) {
    SCOPED_TRACE(script);
    SceneDriver driver(kFirstRun);
    driver.Play(Touches(script), 1360);
    ASSERT_TRUE(InTheScrapbook());
    for (int frame = 0; frame < 240; ++frame) {
      ASSERT_FALSE(Fade().isShown()) << "frame " << driver.frame();
      ASSERT_NE(Fade().fadeColor(), engine::Color::white()) << "frame " << driver.frame();
      driver.Frames(1);
    }
    EXPECT_TRUE(Shown(Script().handScrapbook)) << "the drag hand shows";
  }
}

// A drag of a few pixels on the last hinted picture disarms and re-arms its page; its cut-out
// is still counted before the tutorial decides what comes next, so no swipe is asked for.
TEST(StrayTouchesTest, ASloppyTapOnTheLastHintAsksForNoFurtherPage) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 1064; until <= 1330; until += 2) {
    driver.Play(Touches("sloppy-last-tap.txt"), until);
    ASSERT_EQ(LevelManager::selectedStickers.size(), 3u);
    ASSERT_FALSE(Box().isShown() && Box().txtLabel->text == "The next image is on another page")
        << "frame " << driver.frame();
    ASSERT_FALSE(Shown(Script().handSwiping)) << "frame " << driver.frame();
  }
}

// A touch that began while swipes were held back is no swipe when they open: the page stays,
// nothing is sent, and the swiping hand still asks for the swipe.
TEST(StrayTouchesTest, AFingerRestingAsTheSwipeGateOpensTurnsNoPage) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 580; until <= 700; ++until) {
    driver.Play(Touches("finger-resting-as-swipes-open.txt"), until);
    ASSERT_NEAR(driver.Page(0).localPosition().x, LevelManager::kRestingX, 1e-4)
        << "frame " << until;
  }
  EXPECT_TRUE(LevelManager::b_canSwipe) << "the gate did open";
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_EQ(ChangePages(driver), 0);
  EXPECT_TRUE(Shown(Script().handSwiping));
}

// A tap that does not move on the screen is no swipe, whatever the camera does under it: the
// next level opens on its first page.
TEST(StrayTouchesTest, AStillTapDuringThePanIntoTheNextLevelTurnsNoPage) {
  SceneDriver driver;
  driver.Play(Touches("still-tap-during-the-pan.txt"), 1300);
  EXPECT_EQ(LevelManager::currentLevel, 1);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_NEAR(driver.Page(0).localPosition().x, LevelManager::kRestingX, 1e-4);
  EXPECT_EQ(ChangePages(driver), 2) << "the first level's two";
}

// [Pasting while the book moves]

// The tray's stickers face the camera upright; so does every sticker on an open page.
float DegreesFromUpright(const engine::Transform& sticker) {
  engine::Quaternion a = sticker.rotation();
  engine::Quaternion b = GameManager::instance->scrapManager->stickerParent->rotation();
  float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}
engine::Vector2 ScreenOf(const engine::Transform& t) {
  engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(t.position());
  return {at.x, at.y};
}
// The sticker pasted on `page`, or null.
engine::Transform* PastedOn(int page) {
  engine::Transform& leaf = *GameManager::instance->scrapManager->pages[page]->transform();
  for (int i = 0; i < leaf.childCount(); ++i)
    if (leaf.GetChild(i)->GetComponent<Sticker>()) return leaf.GetChild(i);
  return nullptr;
}

// A sticker let go on the open page while the page turns back onto it lies where it was let
// go, upright, once the page rests: whenever in the turn it is dropped.
TEST(StrayTouchesTest, AStickerDroppedDuringABackTurnLiesUprightWhereItWasLetGo) {
  for (int delay : {1, 5, 10, 15, 20, 25}) {
    SCOPED_TRACE("dropped " + std::to_string(delay) + " frames after the back swipe");
    SceneDriver driver;
    driver.Play(Touches("drop-after-a-back-turn.txt"), 680);  // up to its own drop
    driver.Frames(delay - 1);
    ScrapbookManager& book = *GameManager::instance->scrapManager;
    ASSERT_EQ(book.currentPage, 0);
    engine::Transform& sticker = *book.stickerParent->GetChild(0);
    driver.Drag(ScreenOf(sticker), {800, 1100}, 4);
    driver.Frames(60);
    ASSERT_EQ(PastedOn(0), &sticker);
    EXPECT_LT(DegreesFromUpright(sticker), 1) << "face up";
    EXPECT_NEAR(ScreenOf(sticker).x, 800, 8);
    EXPECT_NEAR(ScreenOf(sticker).y, 1100, 8);
  }
}

// A sticker let go on the book while it slides open lies where it was let go once it is open.
TEST(StrayTouchesTest, AStickerDroppedAsTheBookOpensLiesWhereItWasLetGo) {
  SceneDriver driver;
  driver.Play(Touches("drop-as-the-book-opens.txt"), 700);
  engine::Transform* sticker = PastedOn(0);
  ASSERT_NE(sticker, nullptr);
  EXPECT_LT(DegreesFromUpright(*sticker), 1);
  EXPECT_NEAR(ScreenOf(*sticker).x, 720, 8);
  EXPECT_NEAR(ScreenOf(*sticker).y, 1100, 8);
}

// [The score window's next button]

// Next shows it is pressed, and a press that slides off it is given up.
TEST(StrayTouchesTest, TheNextButtonShowsItsPressAndOneThatSlidesOffDoesNotCount) {
  SceneDriver driver;
  const std::string level1 =
      (std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / "level1.txt").string();
  driver.Play(level1, 1099);  // the score window waits for next
  engine::Button& next = *UIManager::instance->scoreWindow->btnNext;
  auto& image = *next.GetComponent<engine::Image>();
  const engine::Color before = image.color;
  const engine::Vector2 at = next.GetComponent<engine::RectTransform>()->screenRect().center();
  engine::TouchService& touches = driver.engine().touches();
  touches.PushPointer(engine::PointerPhase::Down, 0, at);
  driver.Frames(1);
  EXPECT_LT(image.color.g, before.g) << "pressed, it is drawn darker";
  touches.PushPointer(engine::PointerPhase::Move, 0, {at.x, 200});
  driver.Frames(1);
  EXPECT_EQ(image.color, before);
  touches.PushPointer(engine::PointerPhase::Move, 0, at);
  driver.Frames(1);
  touches.PushPointer(engine::PointerPhase::Up, 0, at);
  driver.Frames(120);
  EXPECT_EQ(LevelManager::currentLevel, 0) << "the press that slid off is no tap";
  EXPECT_TRUE(next.interactable);
  driver.Tap(at);
  driver.Frames(120);
  EXPECT_EQ(LevelManager::currentLevel, 1);
}

// [The tutorial's hint after a swipe]

// The page whose picture the tutorial's tap hand points at, or -1.
int HintedPage() {
  engine::Transform& pages = *LevelManager::instance->pagesParent;
  for (int i = 0; i < pages.childCount(); ++i)
    for (int j = 0; j < pages.GetChild(i)->childCount(); ++j)
      if (Shown(pages.GetChild(i)->GetChild(j)->GetComponent<Sticker>()->handClickTutorial))
        return i;
  return -1;
}
// The dim backdrop shows only over something the tutorial shows: its box, a hand, a hint.
bool DimmedOverNothing() {
  return Fade().isShown() && Fade().fadeColor() == FadeWindow::kDimColor && !Box().isShown() &&
         HintedPage() < 0 && !Shown(Script().handRequirements) && !InTheScrapbook() &&
         !UIManager::instance->scoreWindow->isShown();
}

// Forward and at once back: the tutorial asks for the swipe again rather than dimming the
// screen over a page with nothing to find; the next forward swipe gets the next hint.
TEST(StrayTouchesTest, ASwipeForwardAndBackAsksForTheSwipeAgain) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 640; until <= 890; ++until) {
    driver.Play(Touches("swipe-forward-and-back.txt"), until);
    ASSERT_FALSE(DimmedOverNothing()) << "frame " << until;
  }
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_TRUE(Shown(Script().handSwiping));
  driver.Play(Touches("swipe-forward-and-back.txt"), 960);
  EXPECT_EQ(LevelManager::currentPage, 1);
  EXPECT_EQ(HintedPage(), 1);
}

// Two quick swipes: the hint goes on the page they stop at, once it rests there.
TEST(StrayTouchesTest, TwoQuickSwipesHintThePageTheyStopAt) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 640; until <= 760; ++until) {
    driver.Play(Touches("two-quick-swipes.txt"), until);
    ASSERT_FALSE(DimmedOverNothing()) << "frame " << until;
  }
  EXPECT_EQ(LevelManager::currentPage, 2);
  EXPECT_EQ(HintedPage(), 2);
}

// In the second level the pages stay while the icons are pointed at, so the first picture is
// hinted on page 0 as the tutorial says, over the backdrop.
TEST(StrayTouchesTest, ASwipeBeforeTheSecondLevelsHintStillGetsTheHint) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 1850; until <= 2100; ++until) {
    driver.Play(Touches("level2-swipe-before-the-hint.txt"), until);
    ASSERT_FALSE(DimmedOverNothing()) << "frame " << until;
  }
  EXPECT_EQ(LevelManager::currentLevel, 1);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_EQ(HintedPage(), 0);
  EXPECT_TRUE(GameTutorial::canClick);
}

// [Found by the chaos player]

// The bot swipes on and finds the last picture while the tutorial waits to say the next one is
// on another page: it says nothing of the kind with every picture found.
TEST(StrayTouchesTest, APlayerAheadOfTheTutorialIsNotAskedForAnotherPage) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 600; until <= 900; ++until) {
    driver.Play(Touches("chaos-first-run-1.txt"), until);
    ASSERT_FALSE(Box().isShown() && Box().txtLabel->text == "The next image is on another page" &&
                 LevelManager::selectedStickers.size() == 3)
        << "frame " << until;
    ASSERT_FALSE(Shown(Script().handSwiping) && LevelManager::selectedStickers.size() == 3)
        << "frame " << until;
  }
  EXPECT_EQ(LevelManager::selectedStickers.size(), 3u);
}

// The last picture is found with the swiping hand still asking for another page: the hand goes.
TEST(StrayTouchesTest, TheSwipingHandGoesWhenTheLastPictureIsFound) {
  SceneDriver driver(kFirstRun);
  for (uint64_t until = 900; until <= 1000; ++until) {
    driver.Play(Touches("chaos-first-run-81.txt"), until);
    ASSERT_FALSE(Shown(Script().handSwiping) && LevelManager::selectedStickers.size() == 3)
        << "frame " << until;
  }
  EXPECT_EQ(LevelManager::selectedStickers.size(), 3u);
}

// A second finger holds the pages from before a turn ends until after: its drag takes the
// page that is current by then, from where it rests, and puts it back when it turns the other
// way; every page lies in its place once they rest.
TEST(StrayTouchesTest, ADragBegunDuringATurnMovesThePagesFromWhereTheTurnLeftThem) {
  SceneDriver driver;
  driver.Play(Touches("chaos-tutorials-done-117.txt"), 230);
  const int here = LevelManager::currentPage;
  for (int i = 0; i < LevelManager::instance->pagesParent->childCount(); ++i)
    EXPECT_NEAR(driver.Page(i).localPosition().x,
                i < here ? LevelManager::kTurnedAwayX : LevelManager::kRestingX, 0.12f)
        << "page " << i << " with page " << here << " played";
}

// The player went past the page with the next picture: the swiping hand swipes back to it.
TEST(StrayTouchesTest, TheSwipingHandSwipesTheWayToTheNextPicture) {
  SceneDriver driver(kFirstRun);
  int shown = 0;
  for (uint64_t until = 1700; until <= 2400; ++until) {
    driver.Play(Touches("chaos-first-run-263.txt"), until);
    if (!Shown(Script().handSwiping)) continue;
    ++shown;
    // The page of the one picture still to find, the strawberry.
    int strawberry = -1;
    engine::Transform& pages = *LevelManager::instance->pagesParent;
    for (int i = 0; i < pages.childCount(); ++i)
      for (int j = 0; j < pages.GetChild(i)->childCount(); ++j)
        if (pages.GetChild(i)->GetChild(j)->GetComponent<StickerBehaviour>()->stickerId ==
            static_cast<int>(StickerRef::STRAWBERRY))
          strawberry = i;
    ASSERT_EQ(LevelManager::selectedStickers.size(), 2u);
    const bool back = Script().handSwiping->transform()->localScale().x < 0;
    ASSERT_EQ(back, strawberry < LevelManager::currentPage) << "frame " << until;
  }
  EXPECT_GT(shown, 0);
}

// The player follows the swiping hand back to the page with the last picture: the hand goes
// as that picture is hinted.
TEST(StrayTouchesTest, TheSwipingHandGoesAsThePageSwipedToIsHinted) {
  SceneDriver driver(kFirstRun);
  driver.Play(Touches("chaos-first-run-33.txt"), 900);
  EXPECT_EQ(HintedPage(), LevelManager::currentPage);
  EXPECT_FALSE(Shown(Script().handSwiping));
}

// A second finger turns the page away while the tutorial says the next picture is on another
// page: the swiping hand that follows swipes from the page the turn stops at, back to it.
TEST(StrayTouchesTest, TheSwipingHandSwipesFromWhereThePagesStop) {
  SceneDriver driver(kFirstRun);
  int shown = 0;
  for (uint64_t until = 780; until <= 900; ++until) {
    driver.Play(Touches("chaos-first-run-173.txt"), until);
    if (!Shown(Script().handSwiping) || LevelManager::ChangingPage()) continue;
    ++shown;
    const bool back = Script().handSwiping->transform()->localScale().x < 0;
    ASSERT_EQ(LevelManager::currentPage, 3) << "frame " << until;
    ASSERT_TRUE(back) << "frame " << until << ": the lipstick is on page 2";
  }
  EXPECT_GT(shown, 0);
}

// The second level's last picture, hinted after a swipe back, is cut: the backdrop its hint
// dimmed the page for goes with it, well before the fade to the scrapbook.
TEST(StrayTouchesTest, TheLastHintedPictureTakesItsBackdropWithIt) {
  SceneDriver driver(kFirstRun);
  int dimmed = 0;
  for (uint64_t until = 2400; until <= 2620; ++until) {
    driver.Play(Touches("chaos-first-run-14.txt"), until);
    dimmed = DimmedOverNothing() ? dimmed + 1 : 0;
    ASSERT_LE(dimmed, 30) << "frame " << until;
  }
  EXPECT_EQ(LevelManager::currentLevel, 1);
  EXPECT_EQ(LevelManager::selectedStickers.size(), 3u);
}

// A hint on a page the player swipes away from moves to the page played, once it rests.
TEST(StrayTouchesTest, AHintFollowsThePlayerToThePagePlayed) {
  SceneDriver driver(kFirstRun);
  int away = 0;
  for (uint64_t until = 700; until <= 1000; ++until) {
    driver.Play(Touches("chaos-first-run-19.txt"), until);
    const int hinted = HintedPage();
    away = hinted >= 0 && hinted != LevelManager::currentPage ? away + 1 : 0;
    ASSERT_LE(away, 60) << "frame " << until << ": the hint is on page " << hinted;
  }
}

// [The fade into the second level]

// The tutorial's second level starts in the fade's mid-action: the fade still runs to black
// and back unbroken, and its backdrop comes as the fade ends and stays until the hint.
TEST(StrayTouchesTest, TheFadeIntoTheSecondLevelRunsUnbrokenAndItsBackdropFollows) {
  SceneDriver driver(kFirstRun);
  const std::string tutorial =
      (std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches" / "tutorial.txt").string();
  driver.Play(tutorial, 1762);  // next on the first level's score window
  engine::Color before = Fade().overlayColor();
  int uncovered = 0;  // frames with nothing over the magazine before the hint
  bool covered = false;
  while (HintedPage() < 0 && driver.frame() < 2100) {
    driver.Frames(1);
    engine::Color now = Fade().overlayColor();
    ASSERT_FALSE(before.r == 0 && before.a > 0.5f && now.r > 0.1f)
        << "frame " << driver.frame() << ": the fade jumps to the backdrop";
    covered = covered || now.a == 1;
    uncovered += covered && now.a == 0;
    before = now;
  }
  EXPECT_EQ(LevelManager::currentLevel, 1);
  EXPECT_GE(HintedPage(), 0);
  EXPECT_LE(uncovered, 2) << "frames without the backdrop after the fade";
}

}  // namespace
}  // namespace game
