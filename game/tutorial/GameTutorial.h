// The scripted first-run tutorial. It chooses what to do from the two stored tutorial flags:
// with both stored it only opens the three gates (taps, swipes, drags) at start-up. It owns
// the tap gate and the hand hints the gameplay code hides.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class GameTutorial : public ComponentOf<GameTutorial> {
 public:
  static constexpr const char* kFirstTutorial = "GameTutorial_1";
  static constexpr const char* kSecondTutorial = "GameTutorial_2";

  Ref<GameObject> handRequirements;
  Ref<GameObject> handSwiping;
  Ref<GameObject> handScrapbook;
  static bool canClick;

  void StartTutorial();

 protected:
  void Start() override;
};

}  // namespace game
