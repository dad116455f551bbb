/*
 * Compares the JSON snapshot from GameStateJson with the live scene it describes. Each test builds
 * a ScrapbookPhase, shows it and waits for the book to open before it takes the snapshot, so that
 * report and scene are read at the same settled moment. Positions are checked against the camera
 * and the UI rectangles, and the remaining fields against the state that one drag leaves behind.
 */
#include "game/core/GameStateReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

using nlohmann::json;
using testing::ScrapbookPhase;

// Builds a new report at each call, so a json held by a test is a snapshot and does not follow
// later changes. Text that is not valid JSON makes parse throw, which fails the test.
json State() {
  return json::parse(GameStateJson());
}

// The report writes a screen point as an array, x first and then y.
Vector2 Point(const json& p) {
  return {p[0].get<float>(), p[1].get<float>()};
}

// The touch script's screen is 1080 x 1920 whatever the window's size: a window of half that
// size reports every position at twice its pixels.
TEST(GameStateReportTest, ScreenPositionsAreInTheTouchScriptsSpaceWhateverTheWindow) {
  ScrapbookPhase phase(3);
  // Half of 1080 x 1920 on both axes, set before Show; this is where the factor 2 in the
  // expectations comes from.
  phase.driver.engine().screen() = {540, 960};
  phase.Show();
  phase.WaitForTheBookToOpen();
  json state = State();
  Transform& sticker = *phase.TraySticker(1).transform();
  Vector3 pixels = Camera::main()->WorldToScreenPoint(sticker.position());
  const json& reported = state["scrapbook"]["stickers"][1];
  EXPECT_NEAR(Point(reported["screen"]).x, pixels.x * 2, 0.01f);
  EXPECT_NEAR(Point(reported["screen"]).y, pixels.y * 2, 0.01f);
  EXPECT_EQ(reported["home"], reported["screen"]) << "in its tray slot";
  Rect rect = UIManager::instance->scrapbookRect->screenRect();
  EXPECT_NEAR(Point(state["scrapbook"]["rect"]["min"]).x, rect.xMin() * 2, 0.01f);
  EXPECT_NEAR(Point(state["scrapbook"]["rect"]["max"]).y, rect.yMax() * 2, 0.01f);
  Transform& picture = *LevelManager::instance->pagesParent->GetChild(0)->GetChild(0);
  pixels = Camera::main()->WorldToScreenPoint(picture.position());
  EXPECT_NEAR(Point(state["pages"][0]["pictures"][0]["screen"]).x, pixels.x * 2, 0.01f);
}

TEST(GameStateReportTest, TheScrapbookPhaseIsReportedAsAScriptNeedsIt) {
  ScrapbookPhase phase(2);
  phase.Show();
  phase.WaitForTheBookToOpen();
  // Read before the drag, to recognise the pasted sticker in the report afterwards.
  int firstId = LevelManager::selectedStickers[0].id;
  phase.driver.Drag(phase.ScreenOf(*phase.TraySticker(0).transform()), phase.OpenPage(), 6);
  json state = State();
  const json& book = state["scrapbook"];
  EXPECT_EQ(book["active"], true);
  EXPECT_EQ(book["currentPage"], 0);
  EXPECT_EQ(book["isTurning"], false);
  EXPECT_EQ(book["stickersStuck"], 1);
  ASSERT_EQ(book["stickers"].size(), 2u);
  // Stickers still in the tray are listed ahead of pasted ones, so the sticker dragged from tray
  // slot 0 is now at index 1. A page of -1 means it is on no page.
  const json& inTray = book["stickers"][0];
  EXPECT_EQ(inTray["pasted"], false);
  EXPECT_EQ(inTray["page"], -1);
  const json& pasted = book["stickers"][1];
  EXPECT_EQ(pasted["id"], firstId);
  EXPECT_EQ(pasted["pasted"], true);
  EXPECT_EQ(pasted["page"], 0);
  Vector2 dropped = Point(pasted["screen"]);
  Vector2 off = dropped - phase.OpenPage();
  // Squared distance against a squared radius: the sticker may lie up to 40 units from the drop
  // point in any direction.
  EXPECT_LT(off.x * off.x + off.y * off.y, 40.0f * 40.0f) << "where it was let go";

  EXPECT_EQ(state["windows"]["score"]["isShown"], false);
  EXPECT_EQ(state["windows"]["score"]["panelShown"], false);
  EXPECT_EQ(state["windows"]["score"]["next"]["interactable"], true);
  EXPECT_EQ(state["windows"]["currency"]["isShown"], false);
  // Nothing has been saved yet, so the report must fall back to 0 without storing that default, as
  // the HasKey check below confirms.
  EXPECT_EQ(state["saves"]["RegularCurrency"], 0);
  EXPECT_EQ(state["saves"]["CurrentLevel"], 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::kCurrentLevelKey)) << "reading wrote nothing";
}

}  // namespace
}  // namespace game
