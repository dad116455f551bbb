/*
 * Makes a fixed number of flying cards and adds each to the HUD's list, fully set up. A card takes
 * its look from the picture template, gets a spark system of its own and has its timings and sizes
 * filled in from the tuning constants. The HUD and the template must exist first, since one is
 * filled and the other is read.
 */
#include "game/scene/CutOutFlightScene.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/LevelManager.h"
#include "game/magazine/CutOutFlight.h"
#include "game/magazine/GameplayWindow.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTuning.h"
#include "game/scrapbook/Sticker.h"

namespace game {

namespace {

using namespace tuning;
using namespace scene_parts;

// Each call makes a new system and a new material, so the flights have only the spark picture in
// common.
ParticleSystem* BuildSparks(const TexturePtr& art) {
  GameObject* object = GameObject::Create("Cut-out Sparks");
  auto* system = object->AddComponent<ParticleSystem>();
  system->main.startSpeed = kSparkSpeed;
  system->main.startLifetime = kSparkLifetime;
  system->main.maxParticles = CutOutFlight::kMaxSparks;
  auto* renderer = object->AddComponent<ParticleSystemRenderer>();
  MaterialPtr material = MakeMaterial(shaders::kParticles, "Cut-out Sparks");
  material->SetTexture(properties::kMainTex, art);
  renderer->SetSharedMaterial(std::move(material));
  renderer->sortingOrder = kSparkSorting;
  return system;
}

}  // namespace

void BuildCutOutFlights(GameplayWindow& hud, const Sticker& pictureTemplate,
                        const TexturePtr& sparkArt) {
  const auto* look = pictureTemplate.SMRenderer
                         ? pictureTemplate.SMRenderer->GetComponent<MeshRenderer>()
                         : nullptr;
  // A template with nothing drawn gives no cards at all, and hud.flights stays as it was.
  if (!look) return;
  for (int i = 0; i < kCutOutFlights; ++i) {
    GameObject* object = GameObject::Create("Cut-out Flight");
    auto* card = object->AddComponent<MeshRenderer>();
    // Mesh and material are shared with the template rather than made anew, so a change to that
    // material shows on the cards too.
    card->mesh = look->mesh;
    card->SetSharedMaterial(look->sharedMaterial());
    card->sortingOrder = kFlightSorting;
    auto* flight = object->AddComponent<CutOutFlight>();
    flight->card = card;
    flight->burst = BuildSparks(sparkArt);
    flight->faceUp = Quaternion::Euler(LevelManager::kPictureRotation);
    // The same constant sets the length of the picture's Peel clip in MainScene.cpp, so card and
    // picture stay in step.
    flight->peelTime = kPeelTime;
    flight->flightTime = kFlightTime;
    flight->sinkTime = kFlightSinkTime;
    flight->landingDepth = kFlightLandingDepth;
    flight->arcHeight = kFlightArc;
    flight->landingFill = kFlightLandingFill;
    flight->tickPop = kTickPop;
    flight->tickPopTime = kTickPopTime;
    flight->sparks = kSparkCount;
    flight->sparkSizes = kSparkSizes;
    flight->sparkColors.assign(std::begin(kSparkColors), std::end(kSparkColors));
    hud.flights.emplace_back(flight);
  }
}

}  // namespace game
