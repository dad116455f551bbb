/*
 * Plays the scrapbook phase and checks the JSON report of the game's state against the scene it
 * was taken from. One test compares reported positions with those worked out from the camera and
 * the UI rectangles, the other pastes a sticker and reads the flags, stickers, windows and saves.
 * Both show the phase and wait for the book to open before they ask for a report. A report is a
 * snapshot, so State() is called after the actions it should reflect.
 */
#include "game/core/GameStateReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/StateKeys.h"
#include "game/core/UIManager.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "tests/game/scrapbook/ScrapbookPhase.h"

namespace game {
namespace {

namespace keys = state_keys;
using nlohmann::json;
using testing::ScrapbookPhase;

// Parsing throws on malformed text, so a report that is not valid JSON fails the test here.
json State() {
  return json::parse(GameStateJson());
}

// Needs an array of at least two numbers: indexing a const JSON array past its end is unchecked.
Vector2 Point(const json& p) {
  return {p[0].get<float>(), p[1].get<float>()};
}

// The touch script's screen is 1080 x 1920 whatever the window's size: a window of half that
// size reports every position at twice its pixels.
TEST(GameStateReportTest, ScreenPositionsAreInTheTouchScriptsSpaceWhateverTheWindow) {
  ScrapbookPhase phase(3);
  // Half the script's size both ways, so a sticker at pixel 100 must be reported at 200. It is set
  // before the phase is shown.
  phase.driver.engine().screen() = {540, 960};
  phase.Show();
  phase.WaitForTheBookToOpen();
  json state = State();
  Transform& sticker = *phase.TraySticker(1).transform();
  Vector3 pixels = Camera::main()->WorldToScreenPoint(sticker.position());
  const json& reported = state[keys::kScrapbook][keys::kStickers][1];
  EXPECT_NEAR(Point(reported[keys::kScreen]).x, pixels.x * 2, 0.01f);
  EXPECT_NEAR(Point(reported[keys::kScreen]).y, pixels.y * 2, 0.01f);
  // Nothing has been dragged yet, so the sticker's home and its present place are the same point.
  EXPECT_EQ(reported[keys::kHome], reported[keys::kScreen]) << "in its tray slot";
  Rect rect = UIManager::instance->scrapbookRect->screenRect();
  EXPECT_NEAR(Point(state[keys::kScrapbook][keys::kRect][keys::kMin]).x, rect.xMin() * 2, 0.01f);
  EXPECT_NEAR(Point(state[keys::kScrapbook][keys::kRect][keys::kMax]).y, rect.yMax() * 2, 0.01f);
  Transform& picture = *LevelManager::instance->pagesParent->GetChild(0)->GetChild(0);
  pixels = Camera::main()->WorldToScreenPoint(picture.position());
  EXPECT_NEAR(Point(state[keys::kPages][0][keys::kPictures][0][keys::kScreen]).x, pixels.x * 2,
              0.01f);
}

TEST(GameStateReportTest, TheScrapbookPhaseIsReportedAsAScriptNeedsIt) {
  ScrapbookPhase phase(2);
  phase.Show();
  phase.WaitForTheBookToOpen();
  // Read before the drag, to recognise the sticker in the report once it has been pasted.
  int firstId = LevelManager::selectedStickers[0].id;
  phase.driver.Drag(phase.ScreenOf(*phase.TraySticker(0).transform()), phase.OpenPage(), 6);
  json state = State();
  const json& book = state[keys::kScrapbook];
  EXPECT_EQ(book[keys::kActive], true);
  EXPECT_EQ(book[keys::kCurrentPage], 0);
  EXPECT_EQ(book[keys::kIsTurning], false);
  EXPECT_EQ(book[keys::kStickersStuck], 1);
  ASSERT_EQ(book[keys::kStickers].size(), 2u);
  // The sticker still in the tray comes first and the pasted one after it, although the pasted one
  // was first in the tray.
  const json& inTray = book[keys::kStickers][0];
  EXPECT_EQ(inTray[keys::kPasted], false);
  // A page of -1 stands for no page, as 0 is the first one.
  EXPECT_EQ(inTray[keys::kPage], -1);
  const json& pasted = book[keys::kStickers][1];
  EXPECT_EQ(pasted[keys::kId], firstId);
  EXPECT_EQ(pasted[keys::kPasted], true);
  EXPECT_EQ(pasted[keys::kPage], 0);
  Vector2 dropped = Point(pasted[keys::kScreen]);
  Vector2 off = dropped - phase.OpenPage();
  // Compares squared distances, so the sticker must lie less than 40 units from the drop point.
  EXPECT_LT(off.x * off.x + off.y * off.y, 40.0f * 40.0f) << "where it was let go";

  EXPECT_EQ(state[keys::kWindows][keys::kScore][keys::kIsShown], false);
  EXPECT_EQ(state[keys::kWindows][keys::kScore][keys::kPanelShown], false);
  EXPECT_EQ(state[keys::kWindows][keys::kScore][keys::kNext][keys::kInteractable], true);
  EXPECT_EQ(state[keys::kWindows][keys::kCurrency][keys::kIsShown], false);
  EXPECT_EQ(state[keys::kSaves][SaveManager::kRegularCurrencyKey], 0);
  EXPECT_EQ(state[keys::kSaves][SaveManager::kCurrentLevelKey], 0);
  // Both saves are reported as 0, and asking for them must not store that default.
  EXPECT_FALSE(PlayerPrefs::HasKey(SaveManager::kCurrentLevelKey)) << "reading wrote nothing";
}

}  // namespace
}  // namespace game
