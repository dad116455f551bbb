// The game's start-up and its first registry: it sets the sound volume the player saved when
// the scene wakes, starts the analytics service, the publisher's kit and the install-
// attribution client when the scene starts, and holds the scene's scrapbook controller and
// tutorial script for everyone else.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

class ScrapbookManager;
class GameTutorial;

class GameManager : public ComponentOf<GameManager> {
 public:
  static Ref<GameManager> instance;
  Ref<ScrapbookManager> scrapManager;
  Ref<GameTutorial> gameTutorial;

  // Starts the install-attribution client with `_appToken`.
  void InitAttribution(std::string_view _appToken);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
