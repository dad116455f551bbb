// The scrapbook phase of the real main scene without playing the magazine first: the first
// pictures of the magazine's first page are recorded as cut out, as a tap records them, and
// the scrapbook is shown as the fade's mid-action shows it, with the camera on it.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/scrapbook/Sticker.h"
#include "tests/game/scene/SceneDriver.h"

namespace game::testing {

class ScrapbookPhase {
 public:
  // `pictures` of the magazine's first pages are cut out; the scrapbook is not shown yet.
  explicit ScrapbookPhase(int pictures, bool tutorialsDone = true);

  // Shows the scrapbook and waits for the camera to arrive; the book opens 1.5 s after.
  void Show();
  void WaitForTheBookToOpen();

  ScrapbookManager& scrapbook() const;
  // The tray's stickers, in layout order, and the magazine pictures they were cut from.
  Sticker& TraySticker(int index) const;
  std::vector<engine::Transform*> pictures;

  // Screen points: a sticker's centre, the open page's centre, the empty desk under the tray.
  engine::Vector2 ScreenOf(const engine::Transform& t) const;
  engine::Vector2 OpenPage() const;
  static constexpr engine::Vector2 kDesk{540, 120};

  SceneDriver driver;
};

}  // namespace game::testing
