#include "game/tutorial/TutorialStateReport.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/ScriptSpace.h"
#include "game/core/StateKeys.h"
#include "game/scrapbook/Sticker.h"
#include "game/tutorial/GameTutorial.h"
#include "game/tutorial/TutorialBox.h"

namespace game {

namespace {

using nlohmann::json;
using namespace state_keys;

// In the touch script's space, as every position of the state file.
json ScreenPoint(Vector2 pixels) {
  Vector2 point = ScriptPoint(pixels);
  return json::array({point.x, point.y});
}

// A hand of the canvas: where its rectangle is centred; a hand in the world: where the camera
// sees it.
json Hand(const Ref<GameObject>& hand) {
  if (!hand) return nullptr;
  json out{{kShown, hand->activeInHierarchy()}};
  if (auto* rect = hand->GetComponent<RectTransform>()) {
    Rect r = rect->screenRect();
    out[kScreen] = ScreenPoint({(r.xMin() + r.xMax()) * 0.5f, (r.yMin() + r.yMax()) * 0.5f});
  } else if (Camera* camera = Camera::main()) {
    Vector3 screen = camera->WorldToScreenPoint(hand->transform()->position());
    out[kScreen] = ScreenPoint({screen.x, screen.y});
  }
  return out;
}

// The tap hands shown over magazine pictures, with the page and picture they belong to.
json PictureHands() {
  json hands = json::array();
  Transform* pages = LevelManager::instance ? LevelManager::instance->pagesParent.get() : nullptr;
  for (int i = 0; pages && i < pages->childCount(); ++i) {
    Transform* page = pages->GetChild(i);
    for (int j = 0; j < page->childCount(); ++j) {
      auto* sticker = page->GetChild(j)->GetComponent<Sticker>();
      if (!sticker || !sticker->handClickTutorial ||
          !sticker->handClickTutorial->activeInHierarchy())
        continue;
      json hand = Hand(sticker->handClickTutorial);
      hand[kPage] = i;
      hand[kPicture] = j;
      hands.push_back(hand);
    }
  }
  return hands;
}

}  // namespace

json TutorialStateJson() {
  json state{
      {GameTutorial::kFirstTutorial, SaveManager::IsTutorialDone(GameTutorial::kFirstTutorial)},
      {GameTutorial::kSecondTutorial, SaveManager::IsTutorialDone(GameTutorial::kSecondTutorial)}};
  GameTutorial* tutorial =
      GameManager::instance ? GameManager::instance->gameTutorial.get() : nullptr;
  if (!tutorial) return state;
  if (TutorialBox* box = tutorial->tutorialBox.get())
    state[kBox] = {{kIsShown, box->isShown()},
                   {kText, box->txtLabel ? box->txtLabel->text : std::string()}};
  state[kHands] = {{kRequirements, Hand(tutorial->handRequirements)},
                   {kSwiping, Hand(tutorial->handSwiping)},
                   {kScrapbookHand, Hand(tutorial->handScrapbook)},
                   {kPictures, PictureHands()}};
  // The way the swiping hand swipes, in screen x: -1 to the left, 1 to the right (mirrored).
  if (tutorial->handSwiping && state[kHands][kSwiping].is_object())
    state[kHands][kSwiping][kDirection] =
        tutorial->handSwiping->transform()->localScale().x < 0 ? 1 : -1;
  return state;
}

}  // namespace game
