/*
 * Walks the scene once per component type and writes the matching clips into what it finds. These
 * are plain assignments, so a later call replaces the earlier clips, null ones included. A
 * component added to the scene after a call is not reached by it.
 */
#include "game/scene/SceneSounds.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/LevelManager.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/StickerBehaviour.h"
#include "game/scrapbook/Sticker.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/ScoreWindow.h"

namespace game {

namespace {

// Calls `give` on every T of the scene, inactive objects included.
template <class T, class Give>
void Each(engine::Scene& scene, Give give) {
  // One list gathers the finds of all the roots, so GetComponentsInChildren must add to it, not
  // replace its contents. Calling `give` only afterwards keeps it from running in the middle of
  // the walk.
  std::vector<T*> found;
  for (int i = 0; i < scene.rootCount(); ++i)
    scene.GetRoot(i)->GetComponentsInChildren(found, true);
  for (T* component : found) give(*component);
}

}  // namespace

void HandOutSounds(const GameSounds& sounds, engine::Scene& scene) {
  Each<StickerBehaviour>(scene, [&](StickerBehaviour& picture) {
    picture.peelSound = sounds.peel;
    picture.wrongTapSound = sounds.wrongTap;
  });
  Each<Sticker>(scene, [&](Sticker& sticker) { sticker.stickSound = sounds.stick; });
  Each<CutOutFlight>(scene, [&](CutOutFlight& flight) { flight.collectSound = sounds.collect; });
  Each<LevelManager>(scene, [&](LevelManager& levels) { levels.pageTurnSound = sounds.pageTurn; });
  Each<FadeWindow>(scene, [&](FadeWindow& fade) { fade.fadeSound = sounds.fade; });
  Each<ScoreWindow>(scene, [&](ScoreWindow& score) { score.showSound = sounds.scoreWindow; });
  Each<CurrencyCounter>(scene,
                        [&](CurrencyCounter& counter) { counter.countSound = sounds.coins; });
}

}  // namespace game
