#include "game/core/GameStateReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/magazine/GameplayWindow.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/magazine/StickerRequirement.h"
#include "game/scrapbook/ScrapbookManager.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialStateReport.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

using nlohmann::json;

json Vector(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}

json Picture(Transform& picture) {
  auto* behaviour = picture.GetComponent<StickerBehaviour>();
  json out{{"id", behaviour ? behaviour->stickerId : -1},
           {"active", picture.gameObject()->activeInHierarchy()},
           {"armed", behaviour && behaviour->armed()}};
  if (Camera* camera = Camera::main()) {
    Vector3 screen = camera->WorldToScreenPoint(picture.position());
    out["screen"] = json::array({screen.x, screen.y});
  }
  return out;
}

json Pages() {
  json pages = json::array();
  LevelManager* levels = LevelManager::instance.get();
  if (!levels || !levels->pagesParent) return pages;
  Transform& parent = *levels->pagesParent;
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& page = *parent.GetChild(i);
    json pictures = json::array();
    for (int j = 0; j < page.childCount(); ++j) pictures.push_back(Picture(*page.GetChild(j)));
    pages.push_back({{"localPosition", Vector(page.localPosition())}, {"pictures", pictures}});
  }
  return pages;
}

json Icons(const GameplayWindow& hud) {
  json icons = json::array();
  for (const Ref<GameObject>& icon : hud.cutOuts) {
    if (!icon) continue;
    auto* requirement = icon->GetComponent<StickerRequirement>();
    icons.push_back({{"id", requirement ? requirement->id : -1},
                     {"ticked", requirement && requirement->checkmark &&
                                    requirement->checkmark->activeSelf()}});
  }
  return icons;
}

json Windows() {
  json windows = json::object();
  UIManager* ui = UIManager::instance.get();
  if (!ui) return windows;
  if (ui->gameplayWindow) {
    windows["gameplay"] = {{"isShown", ui->gameplayWindow->isShown()},
                           {"icons", Icons(*ui->gameplayWindow)}};
    if (ui->gameplayWindow->progressSlider)
      windows["gameplay"]["progress"] = {{"value", ui->gameplayWindow->progressSlider->value()},
                                         {"max", ui->gameplayWindow->progressSlider->maxValue()}};
  }
  if (ui->fadeWindow) windows["fade"] = {{"isShown", ui->fadeWindow->isShown()}};
  if (ui->scoreWindow) windows["score"] = {{"isShown", ui->scoreWindow->isShown()}};
  if (ui->normalCurrencyCounter)
    windows["currency"] = {{"isShown", ui->normalCurrencyCounter->isShown()}};
  return windows;
}

json Sound() {
  const AudioSystem& audio = Engine::Current().audio();
  json started = json::array();
  for (const StartedSound& sound : audio.started())
    started.push_back(
        {{"frame", sound.frame}, {"clip", sound.clip}, {"volumeScale", sound.volumeScale}});
  return {{"volume", audio.volume()}, {"started", started}};
}

}  // namespace

std::string GameStateJson() {
  json selected = json::array();
  for (const LevelManager::StickerStruct& s : LevelManager::selectedStickers)
    selected.push_back(s.id);
  ScrapbookManager* scrapbook =
      GameManager::instance ? GameManager::instance->scrapManager.get() : nullptr;
  json requested = json::array();
  if (const Level* level = LevelManager::CurrentLevel()) requested = level->stickersOnLevel;
  json state{{"frame", Engine::Current().clock().frameCount},
             {"currentLevel", LevelManager::currentLevel},
             {"levelCount", LevelManager::instance ? LevelManager::instance->levels.size() : 0},
             {"stickersOnLevel", requested},
             {"currentPage", LevelManager::currentPage},
             {"canClick", GameTutorial::canClick},
             {"canSwipe", LevelManager::b_canSwipe},
             {"canDrag", ScrapbookManager::b_canDrag},
             {"tutorial", TutorialStateJson()},
             {"selectedStickers", selected},
             {"pages", Pages()},
             {"windows", Windows()},
             {"scrapbookActive", scrapbook && scrapbook->gameObject()->activeInHierarchy()},
             {"sound", Sound()}};
  return state.dump(2) + "\n";
}

}  // namespace game
