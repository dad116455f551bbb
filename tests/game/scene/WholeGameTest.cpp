// The whole game played by touches alone, as a player would: every level's magazine, its fade,
// its scrapbook and its score window, the next button, and after the last level the start over.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/ScoreWindow.h"
#include "tests/game/scene/SceneDriver.h"

namespace game {
namespace {

using testing::SceneDriver;

const engine::Vector2 kSwipeFrom{950, 700};
const engine::Vector2 kSwipeTo{150, 700};

// Runs frames until `done` holds, at most `limit` of them; false if it never did.
template <class Done>
bool FramesUntil(SceneDriver& driver, int limit, Done done) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    driver.Frames(1);
  }
  return done();
}

// The analytics and publisher events that tell the story of the levels, page turns aside.
std::vector<std::string> Story(const std::vector<testing::RecordedEvent>& events) {
  std::vector<std::string> story;
  for (const auto& e : events)
    if (e.name == "progression" || e.name.rfind("level_", 0) == 0 ||
        (e.name == "design" && e.fields != R"({"id":"ChangePage"})"))
      story.push_back(e.Summary());
  return story;
}

class WholeGameTest : public ::testing::Test {
 protected:
  WholeGameTest() { driver.Frames(1); }

  // Leafs through the magazine and taps every armed picture the level still asks for.
  void PlayMagazine() {
    const Level& level = *LevelManager::CurrentLevel();
    std::multiset<int> needed(level.stickersOnLevel.begin(), level.stickersOnLevel.end());
    for (int page = 0; page < static_cast<int>(level.pages.size()) && !needed.empty(); ++page) {
      ASSERT_EQ(LevelManager::currentPage, page);
      engine::Transform& pageObject = driver.Page(page);
      for (int j = 0; j < pageObject.childCount(); ++j) {
        engine::Transform& picture = *pageObject.GetChild(j);
        auto* behaviour = picture.GetComponent<StickerBehaviour>();
        if (!behaviour->armed() || !needed.count(behaviour->stickerId)) continue;
        size_t before = LevelManager::selectedStickers.size();
        driver.Tap(driver.ScreenOf(picture));
        ASSERT_EQ(LevelManager::selectedStickers.size(), before + 1)
            << "a tap on picture " << behaviour->stickerId << " on page " << page << " cuts it";
        needed.erase(needed.find(behaviour->stickerId));
      }
      if (needed.empty()) break;
      driver.Drag(kSwipeFrom, kSwipeTo, 8);
      driver.Frames(20);
    }
    ASSERT_TRUE(needed.empty()) << "level " << LevelManager::currentLevel + 1;
  }

  // Waits for the fade and the book, then drags every tray sticker onto the open page.
  void PlayScrapbook() {
    ScrapbookManager& book = *GameManager::instance->scrapManager;
    ASSERT_TRUE(
        FramesUntil(driver, 600, [&] { return book.currentPage == 0 && !book.b_isTurning; }))
        << "the book opens " << book.currentPage << " active " << book.gameObject()->activeSelf()
        << " cut " << LevelManager::selectedStickers.size() << " tray "
        << book.stickerParent->childCount();
    engine::Rect page = UIManager::instance->scrapbookRect->screenRect();
    engine::Transform& tray = *book.stickerParent;
    for (int n = 0; tray.childCount() > 0; ++n) {
      ASSERT_LT(n, 10);
      engine::Vector2 to =
          page.center() + engine::Vector2{0, page.height * (0.3f - 0.12f * static_cast<float>(n))};
      driver.Drag(driver.ScreenOf(*tray.GetChild(0)), to, 8);
    }
  }

  // Waits for the score window's panel and presses next twice.
  void PressNext() {
    ScoreWindow& score = *UIManager::instance->scoreWindow;
    ASSERT_TRUE(FramesUntil(driver, 300, [&] {
      return score.subWindow->GetBool(Window::kIsShown) &&
             score.subWindow->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1;
    })) << "the inner panel shows";
    engine::Vector2 next =
        score.btnNext->GetComponent<engine::RectTransform>()->screenRect().center();
    driver.Tap(next);
    driver.Tap(next);  // a second press does nothing
  }

  // A level's sounds: each cut-out peels and lands in its icon, the pages turn, the fades,
  // each sticker sticks, the score window plays in and its coins are counted; no tap was wrong.
  void ExpectEveryMomentHeard(const Level& level) {
    std::map<std::string, int> heard;
    for (const engine::StartedSound& sound : driver.engine().audio().started()) ++heard[sound.clip];
    const int pictures = static_cast<int>(level.stickersOnLevel.size());
    EXPECT_EQ(heard["peel"], pictures);
    EXPECT_EQ(heard["collect"], pictures);
    EXPECT_GE(heard["page_turn"], 1);
    EXPECT_EQ(heard["fade"], 2) << "to the scrapbook and back";
    EXPECT_EQ(heard["stick"], pictures);
    EXPECT_EQ(heard["score_window"], 1);
    EXPECT_GE(heard["coins"], 1);
    EXPECT_EQ(heard["wrong_tap"], 0);
  }

  SceneDriver driver;
};

TEST_F(WholeGameTest, EveryLevelIsPlayedByTouchesAndTheGameStartsOverAfterTheLast) {
  const int levels = static_cast<int>(LevelManager::instance->levels.size());
  const engine::Ref<LevelManager> firstScene = LevelManager::instance;
  ASSERT_GE(levels, 2);
  std::vector<std::string> expected;
  int coins = 0;
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level + 1));
    ASSERT_EQ(LevelManager::currentLevel, level);
    const Level& data = *LevelManager::CurrentLevel();
    std::string number = std::to_string(level + 1);
    if (level > 0) {
      expected.push_back(R"(publisher/level_start {"level":)" + std::to_string(level) +
                         R"(,"attempt":1})");
    }
    expected.push_back(R"(analytics/progression {"status":"start","level":")" + number + R"("})");
    for (size_t i = 0; i < data.stickersOnLevel.size(); ++i)
      expected.push_back(R"(analytics/design {"id":"StickerPeel"})");
    expected.push_back(R"(publisher/level_complete {"level":)" + std::to_string(level) +
                       R"(,"attempt":1})");
    expected.push_back(R"(analytics/progression {"status":"complete","level":")" + number +
                       R"("})");
    for (size_t i = 0; i < data.stickersOnLevel.size(); ++i)
      expected.push_back(R"(analytics/design {"id":"Stick"})");

    PlayMagazine();
    if (HasFatalFailure()) return;
    PlayScrapbook();
    if (HasFatalFailure()) return;
    PressNext();
    if (HasFatalFailure()) return;
    coins += 100;
    EXPECT_EQ(SaveManager::LoadCurrency(Currency::Regular), coins) << "the reward, once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SaveManager::kCurrentLevelKey), level + 1);

    if (level + 1 < levels) {
      // The fade back: the next level's magazine with this level's pictures gone.
      ASSERT_TRUE(FramesUntil(driver, 120, [&] { return LevelManager::currentLevel != level; }));
      EXPECT_EQ(LevelManager::currentLevel, level + 1) << "next moved on one level, not two";
      driver.Frames(40);
      if (level == 0) ExpectEveryMomentHeard(data);
      EXPECT_FALSE(GameManager::instance->scrapManager->gameObject()->activeSelf());
      EXPECT_FALSE(UIManager::instance->scoreWindow->isShown());
      for (int p = 0; p < LevelManager::instance->pagesParent->childCount(); ++p)
        for (int j = 0; j < driver.Page(p).childCount(); ++j) {
          engine::Transform& picture = *driver.Page(p).GetChild(j);
          bool peeled = picture.GetChild(0)->GetChild(0)->localEulerAngles().SqrMagnitude() > 1e-6f;
          EXPECT_EQ(picture.gameObject()->activeSelf(), !peeled) << "a cut picture is gone";
        }
    }
  }
  // After the last level the scene loads again: level 1's magazine, all its pictures back.
  driver.Frames(2);
  EXPECT_FALSE(firstScene) << "scene 0 was loaded again";
  expected.push_back(R"(analytics/progression {"status":"start","level":"1"})");
  EXPECT_EQ(Story(driver.events), expected);
  EXPECT_EQ(LevelManager::currentLevel, 0);
  EXPECT_EQ(LevelManager::currentPage, 0);
  EXPECT_TRUE(LevelManager::selectedStickers.empty());
  for (int p = 0; p < LevelManager::instance->pagesParent->childCount(); ++p)
    for (int j = 0; j < driver.Page(p).childCount(); ++j)
      EXPECT_TRUE(driver.Page(p).GetChild(j)->gameObject()->activeSelf());
  PlayMagazine();
  EXPECT_EQ(LevelManager::selectedStickers.size(),
            LevelManager::CurrentLevel()->stickersOnLevel.size())
      << "level 1 plays again";
}

}  // namespace
}  // namespace game
