// The first-run tutorial in the real main scene, played by touches alone: what the player is
// told and shown, when the gates open, and a first run that follows only the hints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameStateReport.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateKeys.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scene/SceneTuning.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialBox.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using engine::Transform;
using engine::Vector2;
using testing::SceneDriver;

constexpr int kFps = 60;
constexpr int kHintOrder = 3001;

GameTutorial& Script() {
  return *GameManager::instance->gameTutorial;
}
TutorialBox& Box() {
  return *Script().tutorialBox;
}
FadeWindow& Fade() {
  return *UIManager::instance->fadeWindow;
}
GameplayWindow& Hud() {
  return *UIManager::instance->gameplayWindow;
}
bool Shown(const engine::Ref<engine::GameObject>& hand) {
  return hand && hand->activeInHierarchy();
}
bool Backdrop() {
  return Fade().isShown() && Fade().fadeColor() == FadeWindow::kDimColor;
}

// The picture whose tap hand is shown, or null.
Transform* HintedPicture() {
  Transform& pages = *LevelManager::instance->pagesParent;
  for (int i = 0; i < pages.childCount(); ++i)
    for (int j = 0; j < pages.GetChild(i)->childCount(); ++j) {
      Transform* picture = pages.GetChild(i)->GetChild(j);
      if (Shown(picture->GetComponent<Sticker>()->handClickTutorial)) return picture;
    }
  return nullptr;
}

// Where a shown hand points, on the screen: a tap hand's fingertip, or the middle of a hand
// of the canvas.
Vector2 PointOf(const engine::GameObject& hand) {
  if (auto* rect = hand.GetComponent<engine::RectTransform>()) {
    engine::Rect r = rect->screenRect();
    return {(r.xMin() + r.xMax()) * 0.5f, (r.yMin() + r.yMax()) * 0.5f};
  }
  engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(hand.transform()->position());
  return {screen.x, screen.y};
}

bool OnScreen(SceneDriver& driver, Vector2 point) {
  const engine::ScreenSize size = driver.engine().screen();
  return point.x > 0 && point.y > 0 && point.x < static_cast<float>(size.width) &&
         point.y < static_cast<float>(size.height);
}

bool WaitFor(SceneDriver& driver, const std::function<bool()>& done, int frames) {
  for (int i = 0; i < frames && !done(); ++i) driver.Frames(1);
  return done();
}

// Steps to `seconds` after the frame in which the tutorial started (frame 1).
void At(SceneDriver& driver, float seconds) {
  driver.Frames(static_cast<int>(1 + std::lround(seconds * kFps) - driver.frame()));
}

bool IconsOverTheBackdrop() {
  bool all = !Hud().cutOuts.empty();
  for (const auto& icon : Hud().cutOuts)
    all = all && icon->GetComponent<engine::Canvas>()->overrideSorting;
  return all;
}

// Plays the current level's magazine as a player who does only what the hints show: taps where
// a tap hand points, and swipes across the swiping hand, right to left, when it shows. Checks
// on the way that every hint is on the screen over the page it belongs to, and that every page
// before the current one lies swiped away. Returns the pictures cut.
int PlayMagazineByHints(SceneDriver& driver) {
  const size_t wanted = LevelManager::CurrentLevel()->stickersOnLevel.size();
  int cuts = 0;
  auto hinted = [] { return HintedPicture() != nullptr || Shown(Script().handSwiping); };
  while (LevelManager::selectedStickers.size() < wanted) {
    if (!WaitFor(driver, hinted, 10 * kFps)) {
      ADD_FAILURE() << "nothing is hinted after " << cuts << " cut-outs";
      return cuts;
    }
    if (Shown(Script().handSwiping)) {
      EXPECT_TRUE(LevelManager::b_canSwipe);
      Vector2 hand = PointOf(*Script().handSwiping);
      const int from = LevelManager::currentPage;
      driver.Drag(hand + Vector2{300, 0}, hand - Vector2{300, 0}, 8);
      EXPECT_FALSE(Shown(Script().handSwiping)) << "a touch hides the swiping hand";
      driver.Frames(20);
      EXPECT_EQ(LevelManager::currentPage, from + 1);
      for (int i = 0; i < LevelManager::currentPage; ++i)
        EXPECT_NEAR(driver.Page(i).localPosition().x, LevelManager::kTurnedAwayX, 0.2)
            << "page " << i << " stays swiped away";
      continue;
    }
    Transform& picture = *HintedPicture();
    Sticker& sticker = *picture.GetComponent<Sticker>();
    Transform& page = *picture.parent();
    EXPECT_EQ(page.GetSiblingIndex(), LevelManager::currentPage);
    EXPECT_NEAR(page.localPosition().x, 0, 0.1) << "the hinted picture's page is in view";
    EXPECT_EQ(sticker.SMRenderer->sortingOrder, kHintOrder) << "drawn over the backdrop";
    EXPECT_TRUE(Backdrop());
    // The hand stands upright in the page's plane at one size, whatever the picture's scale.
    engine::Matrix4x4 hand = sticker.handClickTutorial->transform()->localToWorldMatrix();
    engine::Matrix4x4 paper = page.localToWorldMatrix();
    for (int axis = 0; axis < 3; ++axis) {
      engine::Vector3 along{hand.at(0, axis), hand.at(1, axis), hand.at(2, axis)};
      engine::Vector3 pageAxis{paper.at(0, axis), paper.at(1, axis), paper.at(2, axis)};
      EXPECT_NEAR(along.Magnitude(), tuning::kPictureHandSize, 1e-4);
      EXPECT_NEAR(engine::Vector3::Dot(along.Normalized(), pageAxis.Normalized()), 1, 1e-4);
    }
    Vector2 at = PointOf(*sticker.handClickTutorial);
    if (!OnScreen(driver, at)) {
      ADD_FAILURE() << "the hint points off the screen, at " << at.x << ", " << at.y;
      return cuts;
    }
    const size_t before = LevelManager::selectedStickers.size();
    driver.Tap(at);
    if (LevelManager::selectedStickers.size() != before + 1) {
      ADD_FAILURE() << "the tap on the hint cut nothing out";
      return cuts;
    }
    ++cuts;
    EXPECT_FALSE(Shown(sticker.handClickTutorial));
    EXPECT_EQ(sticker.SMRenderer->sortingOrder, engine::Renderer::kCanvasSortingOrder)
        << "back under the canvases";
  }
  return cuts;
}

ScrapbookManager& Book() {
  return *GameManager::instance->scrapManager;
}
Transform& Tray() {
  return *Book().stickerParent;
}
bool Stored(const char* tutorial) {
  return SaveManager::IsTutorialDone(tutorial);
}

// The way the scrapbook's hand shows a drag: from its start, over the tray, to the book.
struct HandPath {
  Vector2 from, to;
};
HandPath DragHint() {
  Vector2 at = PointOf(*Script().handScrapbook);
  float scale = engine::Canvas::ScaleFactorFor(engine::Canvas::kReferenceResolution);
  return {at + tuning::kHandDragFrom * scale, at + tuning::kHandDragTo * scale};
}

// Waits until the tutorial hands the scrapbook over (the drag hint), checking that from the
// scrapbook's first frame nothing can be dragged before.
void WaitForTheDragHint(SceneDriver& driver) {
  ASSERT_TRUE(WaitFor(
      driver, [] { return Book().gameObject()->activeSelf(); }, 5 * kFps));
  bool draggedEarly = false;
  ASSERT_TRUE(WaitFor(
      driver,
      [&draggedEarly] {
        draggedEarly =
            draggedEarly || (ScrapbookManager::b_canDrag && !Shown(Script().handScrapbook));
        return Shown(Script().handScrapbook);
      },
      12 * kFps))
      << "the scrapbook's hand shows";
  EXPECT_FALSE(draggedEarly);
  EXPECT_TRUE(ScrapbookManager::b_canDrag);
  EXPECT_EQ(Book().currentPage, 0) << "the book is open";
}

// Plays the scrapbook as the hand shows: the first sticker along the hand's path, the others
// from their tray slots to the same place; then the score window's next button.
void PlayScrapbookByHints(SceneDriver& driver, const char* storedAfter) {
  WaitForTheDragHint(driver);
  if (::testing::Test::HasFatalFailure()) return;
  HandPath path = DragHint();
  const int stickers = Tray().childCount();
  driver.Drag(path.from, path.to, 8);
  EXPECT_EQ(Book().stickersStuck, 1) << "the hand starts on a tray sticker and ends on the book";
  EXPECT_TRUE(Stored(storedAfter));
  EXPECT_FALSE(Shown(Script().handScrapbook));
  for (int n = 1; n < stickers && Tray().childCount() > 0; ++n)
    driver.Drag(driver.ScreenOf(*Tray().GetChild(0)), path.to, 8);
  EXPECT_EQ(Tray().childCount(), 0) << "every sticker is pasted";

  ScoreWindow& score = *UIManager::instance->scoreWindow;
  ASSERT_TRUE(WaitFor(
      driver,
      [&score] {
        return score.subWindow->GetBool(Window::kIsShown) &&
               score.subWindow->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
      },
      5 * kFps))
      << "the score window shows";
  driver.Tap(score.btnNext->GetComponent<engine::RectTransform>()->screenRect().center());
}

TEST(TutorialTest, AFirstStartShowsTheIdeaThenPointsAtTheIconsAndTapsCountSixSecondsIn) {
  SceneDriver driver(false);
  driver.Frames(1);
  // The first second: the HUD goes, the screen dims, every page but the first is out of view.
  EXPECT_FALSE(LevelManager::b_canSwipe);
  EXPECT_FALSE(GameTutorial::canClick);
  EXPECT_FALSE(Hud().isShown());
  EXPECT_TRUE(Backdrop());
  for (int i = 1; i < LevelManager::instance->pagesParent->childCount(); ++i) {
    EXPECT_EQ(driver.Page(i).localPosition().x, -1000);
    EXPECT_FLOAT_EQ(driver.Page(i).localPosition().z, 0.05f * static_cast<float>(i))
        << "each keeps its depth";
  }

  struct Moment {
    float seconds;
    bool boxShown;
    const char* text;  // in the box, shown or leaving
    bool hudShown, pointingAtIcons;
  };
  const Moment script[] = {
      {0.02f, true, "This magazine has very cool pictures!", false, false},
      {1.45f, true, "This magazine has very cool pictures!", false, false},
      {1.55f, false, "This magazine has very cool pictures!", false, false},
      {1.95f, false, "This magazine has very cool pictures!", false, false},
      {2.05f, true, "Let's make a scrapbook!", false, false},
      {3.95f, true, "Let's make a scrapbook!", false, false},
      {4.05f, false, "Let's make a scrapbook!", true, false},
      {4.45f, false, "Let's make a scrapbook!", true, false},
      {4.55f, true, "Let's look for this image!", true, true},
      {5.95f, true, "Let's look for this image!", true, true},
      {6.05f, false, "Let's look for this image!", true, false},
  };
  for (const Moment& m : script) {
    At(driver, m.seconds);
    SCOPED_TRACE(m.seconds);
    EXPECT_EQ(Box().isShown(), m.boxShown);
    EXPECT_EQ(Box().txtLabel->text, m.text);
    EXPECT_EQ(Hud().isShown(), m.hudShown);
    EXPECT_EQ(Shown(Script().handRequirements), m.pointingAtIcons);
    EXPECT_EQ(IconsOverTheBackdrop(), m.pointingAtIcons);
    EXPECT_EQ(HintedPicture() != nullptr, m.seconds > 6) << "the first picture is hinted at 6 s";
    EXPECT_TRUE(Backdrop());
  }
}

TEST(TutorialTest, ATapBeforeSixSecondsDoesNothingAndOneAfterCutsTheHintedPicture) {
  SceneDriver driver(false);
  driver.Frames(1);
  // The picture the hint will point at: the first armed one of page 0.
  Transform* target = nullptr;
  for (int j = 0; j < driver.Page(0).childCount() && !target; ++j)
    if (driver.Page(0).GetChild(j)->GetComponent<StickerBehaviour>()->isActive)
      target = driver.Page(0).GetChild(j);
  ASSERT_NE(target, nullptr);
  Vector2 at = driver.ScreenOf(*target);

  At(driver, 5.9f - 2.0f / kFps);
  driver.Tap(at);  // released at 5.9 s
  EXPECT_TRUE(LevelManager::selectedStickers.empty()) << "the tap gate is still closed";
  EXPECT_FALSE(GameTutorial::canClick);
  At(driver, 6.1f);
  EXPECT_TRUE(GameTutorial::canClick);
  EXPECT_EQ(HintedPicture(), target);
  driver.Tap(at);
  EXPECT_EQ(LevelManager::selectedStickers.size(), 1u);
}

TEST(TutorialTest, AFirstRunPlaysTheFirstLevelByTheHintsAlone) {
  SceneDriver driver(false);
  driver.Frames(1);
  const Level& level = *LevelManager::CurrentLevel();

  // The first picture, then the second section: the backdrop goes at once, the text comes a
  // second later, and two seconds after it the swiping hand with the swipe gate open and the
  // other pages back in the stack.
  ASSERT_TRUE(WaitFor(
      driver, [] { return HintedPicture() != nullptr; }, 7 * kFps));
  Transform& first = *HintedPicture();
  driver.Tap(PointOf(*first.GetComponent<Sticker>()->handClickTutorial));
  ASSERT_EQ(LevelManager::selectedStickers.size(), 1u);
  const uint64_t tapped = driver.frame();
  EXPECT_FALSE(Fade().isShown());
  driver.Frames(kFps - 2);
  EXPECT_FALSE(Box().isShown());
  driver.Frames(3);
  EXPECT_TRUE(Box().isShown());
  EXPECT_EQ(Box().txtLabel->text, "The next image is on another page");
  EXPECT_FALSE(LevelManager::b_canSwipe);
  driver.Frames(static_cast<int>(tapped + 3 * kFps + 2 - driver.frame()));
  EXPECT_FALSE(Box().isShown());
  EXPECT_TRUE(Shown(Script().handSwiping));
  EXPECT_TRUE(LevelManager::b_canSwipe);
  EXPECT_TRUE(LevelManager::instance->b_tutorialMoveForward);
  for (int i = 1; i < LevelManager::instance->pagesParent->childCount(); ++i) {
    EXPECT_EQ(driver.Page(i).localPosition().x, 0) << "page " << i << " is back in the stack";
    EXPECT_EQ(driver.Page(i).localPosition().y, LevelManager::kRestingY);
    EXPECT_FLOAT_EQ(driver.Page(i).localPosition().z, 0.05f * static_cast<float>(i));
  }

  // The rest of the level, by the hints.
  EXPECT_EQ(PlayMagazineByHints(driver) + 1, static_cast<int>(level.stickersOnLevel.size()));
  EXPECT_FALSE(LevelManager::instance->b_tutorialMoveForward);
  // After the last picture no section starts: no text, no swiping hand; the scrapbook comes.
  bool guided = false;
  ASSERT_TRUE(WaitFor(
      driver,
      [&guided] {
        guided = guided || Box().isShown() || Shown(Script().handSwiping) || HintedPicture();
        return GameManager::instance->scrapManager->gameObject()->activeSelf();
      },
      4 * kFps));
  EXPECT_FALSE(guided);
}

TEST(TutorialTest, PagesSwipedAwayStayAwayWhenTheHiddenOnesComeBack) {
  SceneDriver driver(false);
  // One more picture, on the last page: the second section then runs after the third tap,
  // with pages 0 and 1 swiped away.
  std::vector<int>& requests = LevelManager::instance->levels[0]->stickersOnLevel;
  const Page& last = LevelManager::instance->levels[0]->pages.back();
  requests.push_back(last.stickers.front().id);
  driver.Frames(1);
  EXPECT_EQ(PlayMagazineByHints(driver), static_cast<int>(requests.size()));
}

TEST(TutorialTest, TheStateFileCarriesTheTutorial) {
  namespace keys = state_keys;
  SceneDriver driver(false);
  driver.Frames(1);
  nlohmann::json state = nlohmann::json::parse(GameStateJson())[keys::kTutorial];
  EXPECT_EQ(state[GameTutorial::kFirstTutorial], false);
  EXPECT_EQ(state[GameTutorial::kSecondTutorial], false);
  EXPECT_EQ(state[keys::kBox],
            (nlohmann::json{{keys::kIsShown, true},
                            {keys::kText, "This magazine has very cool pictures!"}}));
  EXPECT_EQ(state[keys::kHands][keys::kPictures], nlohmann::json::array());
  for (const char* hand : {keys::kRequirements, keys::kSwiping, keys::kScrapbookHand})
    EXPECT_EQ(state[keys::kHands][hand][keys::kShown], false) << hand;

  At(driver, 6.1f);
  state = nlohmann::json::parse(GameStateJson())[keys::kTutorial];
  ASSERT_EQ(state[keys::kHands][keys::kPictures].size(), 1u);
  const nlohmann::json& tap = state[keys::kHands][keys::kPictures][0];
  EXPECT_EQ(tap[keys::kPage], 0);
  EXPECT_EQ(tap[keys::kShown], true);
  Vector2 at = PointOf(*HintedPicture()->GetComponent<Sticker>()->handClickTutorial);
  EXPECT_EQ(tap[keys::kScreen], (nlohmann::json{at.x, at.y}));
  EXPECT_EQ(driver.Page(0).GetChild(tap[keys::kPicture].get<int>()), HintedPicture());
}

TEST(TutorialTest, WithTheFirstFlagStoredTheSecondLevelsTutorialPlays) {
  SceneDriver driver(false);
  SaveManager::SaveTutorialState(GameTutorial::kFirstTutorial, true);
  driver.Frames(1);
  EXPECT_EQ(LevelManager::currentLevel, 0) << "whatever the level";
  EXPECT_FALSE(GameTutorial::canClick);
  EXPECT_FALSE(LevelManager::b_canSwipe);
  EXPECT_TRUE(Hud().isShown()) << "the second level's section leaves the HUD alone";
  EXPECT_TRUE(Backdrop());
  EXPECT_EQ(driver.Page(1).localPosition().x, 0) << "the first two pages stay";
  for (int i = 2; i < LevelManager::instance->pagesParent->childCount(); ++i)
    EXPECT_EQ(driver.Page(i).localPosition().x, -1000);

  At(driver, 0.45f);
  EXPECT_FALSE(Box().isShown());
  At(driver, 0.55f);
  EXPECT_TRUE(Box().isShown());
  EXPECT_EQ(Box().txtLabel->text, "Let's look for these images!");
  EXPECT_TRUE(Shown(Script().handRequirements));
  EXPECT_TRUE(IconsOverTheBackdrop());
  At(driver, 1.95f);
  EXPECT_FALSE(GameTutorial::canClick);
  At(driver, 2.05f);
  EXPECT_FALSE(Box().isShown());
  EXPECT_FALSE(Shown(Script().handRequirements));
  EXPECT_FALSE(IconsOverTheBackdrop());
  EXPECT_TRUE(GameTutorial::canClick);
  ASSERT_NE(HintedPicture(), nullptr);
  EXPECT_EQ(HintedPicture()->parent()->GetSiblingIndex(), 0);

  // Played by the hints: the pages kept out of view come back with the swipe gate.
  EXPECT_EQ(PlayMagazineByHints(driver),
            static_cast<int>(LevelManager::CurrentLevel()->stickersOnLevel.size()));
}

TEST(TutorialTest, AFirstRunPlaysTheTwoTutorialLevelsByTheHintsAloneAndTheThirdUnguided) {
  SceneDriver driver(false);
  driver.Frames(1);
  for (int level = 0; level < 2; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    ASSERT_EQ(LevelManager::currentLevel, level);
    EXPECT_EQ(PlayMagazineByHints(driver),
              static_cast<int>(LevelManager::CurrentLevel()->stickersOnLevel.size()));
    EXPECT_FALSE(Stored(level == 0 ? GameTutorial::kFirstTutorial : GameTutorial::kSecondTutorial));
    PlayScrapbookByHints(driver,
                         level == 0 ? GameTutorial::kFirstTutorial : GameTutorial::kSecondTutorial);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor(
        driver, [level] { return LevelManager::currentLevel == level + 1; }, 3 * kFps));
  }
  EXPECT_TRUE(Stored(GameTutorial::kFirstTutorial));
  EXPECT_TRUE(Stored(GameTutorial::kSecondTutorial));

  // Level 3: the gates are open and nothing is guided, in the magazine or in the scrapbook.
  EXPECT_TRUE(GameTutorial::canClick);
  EXPECT_TRUE(LevelManager::b_canSwipe);
  EXPECT_TRUE(ScrapbookManager::b_canDrag);
  bool guided = false;
  auto look = [&guided] {
    guided = guided || Box().isShown() || HintedPicture() || Shown(Script().handSwiping) ||
             Shown(Script().handRequirements) || Shown(Script().handScrapbook);
  };
  for (int i = 0; i < 8 * kFps; ++i, driver.Frames(1)) look();
  EXPECT_FALSE(guided);
  EXPECT_FALSE(Fade().isShown()) << "no backdrop";
}

TEST(TutorialTest, TheScrapbookStepWaitsForThePasteTextAndIsTheFirstTraySticker) {
  SceneDriver driver(false);
  driver.Frames(1);
  PlayMagazineByHints(driver);
  ASSERT_TRUE(WaitFor(
      driver, [] { return Book().gameObject()->activeSelf(); }, 5 * kFps));
  ASSERT_EQ(Tray().childCount(), 3);

  // The book opens 1.5 s in, then the two texts; no drag counts while they show.
  const uint64_t shown = driver.frame();
  ASSERT_TRUE(WaitFor(
      driver, [] { return Box().isShown(); }, 3 * kFps));
  EXPECT_EQ(Box().txtLabel->text, "Let's place the pictures!");
  EXPECT_GE(driver.frame() - shown, static_cast<uint64_t>(1.5f * kFps));
  EXPECT_FALSE(ScrapbookManager::b_canDrag);
  ASSERT_TRUE(WaitFor(
      driver, [] { return Box().isShown() && Box().txtLabel->text != "Let's place the pictures!"; },
      3 * kFps));
  EXPECT_EQ(Box().txtLabel->text, "Paste the images wherever you want!");
  Transform& second = *Tray().GetChild(1);
  engine::Vector3 home = second.position();
  Vector2 page = UIManager::instance->scrapbookRect->screenRect().center();
  driver.Drag(driver.ScreenOf(second), page, 8);
  EXPECT_LT(engine::Vector3::Distance(second.position(), home), 1e-4f)
      << "no drag while the text shows";
  EXPECT_EQ(Book().stickersStuck, 0);
  EXPECT_FALSE(ScrapbookManager::b_canDrag);
  WaitForTheDragHint(driver);
  if (HasFatalFailure()) return;

  // Pasting another sticker first stores nothing; the first tray sticker's first release does,
  // even off the book.
  driver.Drag(driver.ScreenOf(second), page, 8);
  EXPECT_EQ(Book().stickersStuck, 1);
  EXPECT_FALSE(Stored(GameTutorial::kFirstTutorial));
  EXPECT_TRUE(Shown(Script().handScrapbook));
  Transform& first = *Tray().GetChild(0);
  engine::Vector3 firstHome = first.position();
  driver.Drag(driver.ScreenOf(first), {page.x, 40}, 8);
  driver.Frames(16);  // its trip home
  EXPECT_TRUE(Stored(GameTutorial::kFirstTutorial));
  EXPECT_FALSE(Stored(GameTutorial::kSecondTutorial));
  EXPECT_FALSE(Shown(Script().handScrapbook));
  EXPECT_LT(engine::Vector3::Distance(first.position(), firstHome), 1e-4f)
      << "missed the book: back in the tray";
}

TEST(TutorialTest, WithBothFlagsStoredNothingIsGuided) {
  SceneDriver driver(true);
  driver.Frames(1);
  EXPECT_TRUE(GameTutorial::canClick);
  EXPECT_TRUE(LevelManager::b_canSwipe);
  EXPECT_TRUE(ScrapbookManager::b_canDrag);
  driver.Frames(8 * kFps);
  EXPECT_FALSE(Box().isShown());
  EXPECT_FALSE(Fade().isShown());
  EXPECT_EQ(HintedPicture(), nullptr);
  EXPECT_FALSE(Shown(Script().handRequirements));
  EXPECT_EQ(driver.Page(1).localPosition().x, 0);
}

}  // namespace
}  // namespace game
