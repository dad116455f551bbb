#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/ui/FadeWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

constexpr int kFadeDelayFrames = 150;  // 2.5 s at 60 fps
const engine::Vector2 kSwipeFrom{950, 700};
const engine::Vector2 kSwipeTo{150, 700};

bool Armed(engine::Transform& picture) {
  return picture.GetComponent<StickerBehaviour>()->armed();
}

bool Requested(int id) {
  const auto& wanted = LevelManager::CurrentLevel()->stickersOnLevel;
  return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
}

// The summaries of the events that tell the story of a level, in order.
std::vector<std::string> Story(const std::vector<testing::RecordedEvent>& events) {
  std::vector<std::string> story;
  for (const auto& e : events)
    if (e.name == "progression" || e.name == "design" || e.name.rfind("level_", 0) == 0)
      story.push_back(e.Summary());
  return story;
}

TEST(MagazinePhaseTest, FirstLevelPlayedByTouchesEndsInTheFadeToTheScrapbook) {
  SceneDriver driver;
  driver.Frames(1);
  const Level& level = *LevelManager::CurrentLevel();
  const int pageCount = static_cast<int>(level.pages.size());

  // Leaf through the magazine, cutting out every armed picture the level still needs.
  std::multiset<int> needed(level.stickersOnLevel.begin(), level.stickersOnLevel.end());
  std::vector<std::string> expected{R"(analytics/progression {"status":"start","level":"1"})"};
  std::vector<std::string> sounds;  // "frame clip", as SceneDriver::Sounds gives them
  auto heard = [&](const char* clip) {
    sounds.push_back(std::to_string(driver.frame()) + " " + clip);
  };
  uint64_t lastCut = 0;
  int swipes = 0;
  for (int page = 0; page < pageCount && !needed.empty(); ++page) {
    ASSERT_EQ(LevelManager::currentPage, page);
    engine::Transform& pageObject = driver.Page(page);
    for (int j = 0; j < pageObject.childCount(); ++j) {
      engine::Transform& picture = *pageObject.GetChild(j);
      int id = picture.GetComponent<StickerBehaviour>()->stickerId;
      if (!Armed(picture) || !needed.count(id)) continue;
      driver.Tap(driver.ScreenOf(picture));
      needed.erase(needed.find(id));
      expected.push_back(R"(analytics/design {"id":"StickerPeel"})");
      heard("peel");  // in the frame of the touch up
      lastCut = driver.frame();
      EXPECT_FALSE(Armed(picture)) << "a cut-out picture is disarmed";
    }
    if (needed.empty()) break;
    driver.Drag(kSwipeFrom, kSwipeTo, 8);
    expected.push_back(R"(analytics/design {"id":"ChangePage"})");
    heard("page_turn");  // as the page is released
    ++swipes;
    driver.Frames(20);
  }
  ASSERT_TRUE(needed.empty()) << "every requested picture was found and cut out";
  EXPECT_GE(swipes, 1) << "the first level spreads its pictures over more than one page";
  expected.push_back(R"(publisher/level_complete {"level":0,"attempt":1})");
  expected.push_back(R"(analytics/progression {"status":"complete","level":"1"})");
  EXPECT_EQ(Story(driver.events), expected);
  EXPECT_EQ(LevelManager::selectedStickers.size(), level.stickersOnLevel.size());

  // The HUD: every icon ticked, the bar full once its 0.2 s have run.
  driver.Frames(13);
  GameplayWindow& hud = *UIManager::instance->gameplayWindow;
  ASSERT_EQ(hud.cutOuts.size(), level.stickersOnLevel.size());
  for (const auto& icon : hud.cutOuts) {
    auto* requirement = icon->GetComponent<StickerRequirement>();
    EXPECT_TRUE(requirement->checkmark->activeSelf());
    EXPECT_EQ(icon->GetComponent<engine::Image>()->color.a, 1.0f);
  }
  float count = static_cast<float>(level.stickersOnLevel.size());
  EXPECT_EQ(hud.progressSlider->maxValue(), count);
  EXPECT_EQ(hud.progressSlider->value(), count);

  // The fade to the scrapbook begins 2.5 s after the last cut-out.
  FadeWindow& fade = *UIManager::instance->fadeWindow;
  driver.Frames(static_cast<int>(lastCut + kFadeDelayFrames - 1 - driver.frame()));
  EXPECT_FALSE(fade.isShown());
  driver.Frames(1);
  EXPECT_TRUE(fade.isShown());
  heard("fade");
  // Each cut-out's landing in its icon is heard too, once it has flown (CutOutFlightTest has
  // its frame).
  std::vector<std::string> heardSounds = driver.Sounds();
  auto landings = std::remove_if(heardSounds.begin(), heardSounds.end(), [](const std::string& s) {
    return s.size() > 8 && s.compare(s.size() - 8, 8, " collect") == 0;
  });
  EXPECT_EQ(heardSounds.end() - landings, static_cast<long>(level.stickersOnLevel.size()));
  heardSounds.erase(landings, heardSounds.end());
  EXPECT_EQ(heardSounds, sounds) << "every cut-out, page turn and the fade is heard";

  // Its mid-action runs once the screen is covered: a frame, then half the fade time.
  ScrapbookManager& scrapbook = *GameManager::instance->scrapManager;
  auto* camera = engine::Camera::main()->GetComponent<engine::Animator>();
  int coverFrames = 1 + static_cast<int>(std::ceil(fade.fadeTime * 0.5f * 60 - 1e-3f));
  driver.Frames(coverFrames - 1);
  EXPECT_FALSE(scrapbook.gameObject()->activeSelf());
  EXPECT_FALSE(camera->GetBool("FocusScrapbook"));
  driver.Frames(1);
  EXPECT_TRUE(scrapbook.gameObject()->activeSelf());
  EXPECT_TRUE(camera->GetBool("FocusScrapbook"));
  EXPECT_FALSE(hud.cutoutsSection->activeSelf()) << "the HUD counts pastes now";
  EXPECT_EQ(hud.progressSlider->maxValue(), count);
  EXPECT_EQ(fade.overlayColor().a, 1.0f) << "the screen is covered while the scene swaps";
}

TEST(MagazinePhaseTest, ArmingFollowsTheCurrentPage) {
  SceneDriver driver;
  driver.Frames(1);
  auto armedOn = [&](int page) {
    std::vector<bool> armed;
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j) armed.push_back(Armed(*p.GetChild(j)));
    return armed;
  };
  auto requestedOn = [&](int page) {
    std::vector<bool> requested;
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount(); ++j)
      requested.push_back(Requested(p.GetChild(j)->GetComponent<StickerBehaviour>()->stickerId));
    return requested;
  };
  std::vector<bool> none0(driver.Page(0).childCount(), false);
  std::vector<bool> none1(driver.Page(1).childCount(), false);
  EXPECT_EQ(armedOn(0), requestedOn(0));
  EXPECT_EQ(armedOn(1), none1);

  driver.Drag(kSwipeFrom, kSwipeTo, 8);
  driver.Frames(20);
  ASSERT_EQ(LevelManager::currentPage, 1);
  EXPECT_EQ(armedOn(0), none0);
  EXPECT_EQ(armedOn(1), requestedOn(1));

  // Going back slides the turned-away page 0 home over page 1, and page 0 is played again.
  driver.Drag(kSwipeTo, kSwipeFrom, 8);
  driver.Frames(20);
  ASSERT_EQ(LevelManager::currentPage, 0);
  EXPECT_NEAR(driver.Page(0).localPosition().x, 0, 0.1);
  EXPECT_EQ(armedOn(0), requestedOn(0));
  EXPECT_EQ(armedOn(1), none1);

  // A rightward swipe on page 0 at rest: it bounces, the index stays 0, and page 0's
  // pictures end armed again.
  engine::Vector3 before = driver.Page(0).localPosition();
  driver.Drag(kSwipeTo, kSwipeFrom, 8);
  driver.Frames(20);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_EQ(driver.Page(0).localPosition(), before);
  EXPECT_EQ(armedOn(0), requestedOn(0));

  // One tap on an armed picture is one cut-out, however often it was armed.
  engine::Transform& p = driver.Page(0);
  for (int j = 0; j < p.childCount(); ++j) {
    if (!Armed(*p.GetChild(j))) continue;
    driver.Tap(driver.ScreenOf(*p.GetChild(j)));
    EXPECT_EQ(LevelManager::selectedStickers.size(), 1u);
    break;
  }
}

TEST(MagazinePhaseTest, DragWithinTheThresholdMovesNothing) {
  SceneDriver driver;
  driver.Frames(1);
  engine::Vector3 before = driver.Page(0).localPosition();
  // 30 pixels is about 0.18 world units at the touch depth: under the 0.3 threshold.
  driver.Drag({600, 700}, {570, 700}, 4);
  driver.Frames(20);
  EXPECT_EQ(driver.Page(0).localPosition(), before);
  EXPECT_EQ(LevelManager::currentPage, 0);
  for (const auto& e : driver.events) EXPECT_NE(e.fields, R"({"id":"ChangePage"})");
  for (const std::string& sound : driver.Sounds())
    EXPECT_EQ(sound.find("page_turn"), std::string::npos) << "no page turn is heard";
}

}  // namespace
}  // namespace game
