// The registry of the windows: the HUD, the fade window, the score window, the currency
// counter (with the particles that fly rewards to it) and the scrapbook's screen rectangle.
// At start it shows the HUD and hides the score window and the currency counter.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

using namespace engine;

class GameplayWindow;
class FadeWindow;
class ScoreWindow;
class CurrencyCounter;
class ParticleMod;

class UIManager : public ComponentOf<UIManager> {
 public:
  static Ref<UIManager> instance;
  Ref<GameplayWindow> gameplayWindow;
  Ref<FadeWindow> fadeWindow;
  Ref<ScoreWindow> scoreWindow;
  Ref<CurrencyCounter> normalCurrencyCounter;
  Ref<ParticleMod> normalCurrencyParticles;  // nothing flies with it
  Ref<RectTransform> scrapbookRect;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
