// The scrapbook in the main scene: a hardback book of three pages lying on the desk to the
// right of the magazine, which opens, turns its pages over on the spine and closes as "Page"
// changes (pasted stickers ride on their page), the cork tray under it where the cut-out
// stickers wait, and the drop area over the open page on the canvas.
#pragma once

#include "engine/ui/RectTransform.h"
#include "game/scene/MainScene.h"
#include "game/scrapbook/ScrapbookManager.h"

namespace game {

struct ScrapbookInScene {
  ScrapbookManager* manager;
  engine::RectTransform* dropArea;  // UIManager.scrapbookRect
};

// The scrapbook object starts inactive; the drop area goes on `canvas`, a canvas's top
// rectangle.
ScrapbookInScene BuildScrapbook(const GameContent& content, engine::Transform* canvas);

}  // namespace game
