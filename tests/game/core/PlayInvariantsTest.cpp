// The invariants the chaos player checks: each one breaks when the scene breaks it, none in a
// game played as it should be, and none in the touch scripts of the sessions that once broke
// them (tests/touches/chaos-*.txt, kept as the chaos player wrote them).
#include "game/core/PlayInvariants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <variant>

#include "engine/main/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/ui/FadeWindow.h"
#include "platform/headless/TouchScriptPlayer.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

using testing::SceneDriver;
using testing::ScrapbookPhase;

// Steps `frames` frames, checking after each; the first breach, if any.
std::optional<PlayInvariants::Breach> Play(SceneDriver& driver, PlayInvariants& invariants,
                                           int frames) {
  for (int i = 0; i < frames; ++i) {
    driver.Frames(1);
    if (auto breach = invariants.Check()) return breach;
  }
  return std::nullopt;
}

// Each case breaks one invariant in a game that kept them all until then.
TEST(PlayInvariantsTest, EachInvariantBreaksWhenTheSceneBreaksIt) {
  struct Case {
    const char* invariant;
    bool scrapbook;  // broken in the scrapbook phase, else in the magazine's
    std::function<void(ScrapbookPhase&)> breakIt;
  };
  const Case cases[] = {
      {"the fade covers only as a fade", false,
       [](ScrapbookPhase&) {
         UIManager::instance->fadeWindow->SetFadeColor(engine::Color::white());
         UIManager::instance->fadeWindow->Show(false);
       }},
      {"the fade covers only as a fade", false,
       [](ScrapbookPhase&) { UIManager::instance->fadeWindow->ShowDimBackdrop(); }},
      {"the pages lie where the screen shows them", false,
       [](ScrapbookPhase& phase) {
         phase.driver.Page(1).SetLocalPosition({-4, -1, 0.05f});
       }},
      {"a page turns only on a swipe", false,
       [](ScrapbookPhase& phase) {
         phase.driver.engine().services().analytics.NewDesignEvent("ChangePage");
       }},
      {"hands and texts belong to their phase", false,
       [](ScrapbookPhase&) {
         GameManager::instance->gameTutorial->handScrapbook->SetActive(true);
       }},
      {"saves change only with the score panel", false,
       [](ScrapbookPhase&) { engine::PlayerPrefs::SetInt(SaveManager::kRegularCurrencyKey, 500); }},
      {"pasted stickers lie on their pages", true,
       [](ScrapbookPhase& phase) {
         Transform& sticker = *phase.TraySticker(0).transform();
         phase.driver.Drag(phase.ScreenOf(sticker), phase.OpenPage(), 6);
         sticker.SetLocalEulerAngles({0, 90, 0});
       }},
      {"the tray keeps its stickers apart", true,
       [](ScrapbookPhase& phase) {
         Sticker& moved = phase.TraySticker(1);
         moved.ogPos = phase.TraySticker(0).ogPos;
         moved.transform()->SetPosition(moved.ogPos);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invariant);
    ScrapbookPhase phase(2);
    phase.driver.Frames(1);
    PlayInvariants invariants(phase.driver.engine());
    if (c.scrapbook) {
      phase.Show();
      phase.WaitForTheBookToOpen();
    }
    ASSERT_FALSE(Play(phase.driver, invariants, 5)) << "before it is broken";
    c.breakIt(phase);
    std::optional<PlayInvariants::Breach> breach = Play(phase.driver, invariants, 90);
    ASSERT_TRUE(breach);
    EXPECT_EQ(breach->invariant, c.invariant) << breach->detail;
    EXPECT_GT(invariants.checks(), 0u);
  }
}

// Every touch script the chaos player wrote on a breach, kept once the fault was mended, plays
// to a second past its breach with every invariant holding.
TEST(PlayInvariantsTest, TheChaosPlayersKeptScriptsPlayWithEveryInvariantHolding) {
  const std::filesystem::path folder =
      std::filesystem::path(SCRAPBOOK_SOURCE_DIR) / "tests" / "touches";
  const std::regex header(R"(--chaos \d+( --first-run)?: at frame (\d+),)");
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("chaos-", 0) != 0) continue;
    SCOPED_TRACE(name);
    std::ifstream in(entry.path());
    std::string first;
    std::getline(in, first);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(first, match, header)) << first;
    const bool firstRun = match[1].matched;
    const uint64_t breach = std::stoull(match[2].str());
    auto script = platform::LoadTouchScript(entry.path().string());
    ASSERT_TRUE(std::holds_alternative<platform::TouchScript>(script));
    platform::TouchScriptPlayer touches(std::get<platform::TouchScript>(std::move(script)));
    SceneDriver driver(!firstRun);
    PlayInvariants invariants(driver.engine());
    for (uint64_t frame = 1; frame <= breach + 60; ++frame) {
      touches.Feed(driver.engine().touches(), frame);
      driver.Frames(1);
      std::optional<PlayInvariants::Breach> broken = invariants.Check();
      ASSERT_FALSE(broken) << "frame " << frame << ": " << broken->invariant << ": "
                           << broken->detail;
    }
    ++scripts;
  }
  EXPECT_GT(scripts, 0);
}

}  // namespace
}  // namespace game
