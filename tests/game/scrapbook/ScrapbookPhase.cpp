/*
 * Builds the state a scrapbook test starts from by driving the scene frame by frame. The
 * constructor gathers pictures and appends their ids and world scales to the static
 * LevelManager::selectedStickers, so the list is filled before Show() activates the scrapbook.
 * Show() and then WaitForTheBookToOpen() must follow in that order, since the second counts its
 * frames from the camera's arrival.
 */
#include "tests/game/scrapbook/ScrapbookPhase.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"

namespace game::testing {

namespace {

constexpr int kCameraFrames = 40;     // the camera's move to the scrapbook, 0.6 s, and a little
constexpr int kOpenFrames = 90 + 31;  // 1.5 s, then the cover turning over in 0.5 s

}  // namespace

// Pages are read in order and both loops stop at count, so pictures ends up shorter than count if
// the four pages hold fewer children.
ScrapbookPhase::ScrapbookPhase(int count, bool tutorialsDone) : driver(tutorialsDone) {
  driver.Frames(1);
  for (int page = 0; page < 4 && static_cast<int>(pictures.size()) < count; ++page) {
    engine::Transform& p = driver.Page(page);
    for (int j = 0; j < p.childCount() && static_cast<int>(pictures.size()) < count; ++j)
      pictures.push_back(p.GetChild(j));
  }
  for (engine::Transform* picture : pictures)
    LevelManager::selectedStickers.push_back(
        {picture->GetComponent<StickerBehaviour>()->stickerId, picture->lossyScale()});
}

void ScrapbookPhase::Show() {
  scrapbook().gameObject()->SetActive(true);
  engine::Camera::main()->GetComponent<engine::Animator>()->SetBool("FocusScrapbook", true);
  driver.Frames(kCameraFrames);
}

// A failed ASSERT leaves only this function; the caller carries on.
void ScrapbookPhase::WaitForTheBookToOpen() {
  driver.Frames(kOpenFrames);
  ASSERT_EQ(scrapbook().currentPage, 0);
}

ScrapbookManager& ScrapbookPhase::scrapbook() const {
  return *GameManager::instance->scrapManager;
}

// The index counts the stickers still in the tray, so it shifts once one is pasted.
Sticker& ScrapbookPhase::TraySticker(int index) const {
  return *scrapbook().stickerParent->GetChild(index)->GetComponent<Sticker>();
}

engine::Vector2 ScrapbookPhase::ScreenOf(const engine::Transform& t) const {
  engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(t.position());
  return {screen.x, screen.y};
}

engine::Vector2 ScrapbookPhase::OpenPage() const {
  engine::Rect rect = UIManager::instance->scrapbookRect->screenRect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

}  // namespace game::testing
