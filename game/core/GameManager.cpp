/*
 * Start-up is split in two: waking claims the shared instance and applies the saved volume, and
 * starting then brings up the outside services in a fixed order, attribution last.
 */
#include "game/core/GameManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/main/Engine.h"
#include "engine/services/AppToken.h"
#include "engine/services/Services.h"
#include "game/core/SaveManager.h"

namespace game {

void GameManager::Awake() {
  // The first live one stays registered; a second in the same scene is left alone.
  if (!instance) instance = this;
  // This runs for an unregistered second manager too, which simply loads and applies the saved
  // volume again.
  Audio::SetVolume(SaveManager::LoadSoundVolume());
}

void GameManager::Start() {
  Services& services = Engine::Current().services();
  services.analytics.Initialize();
  services.publisher.OnGameStarted();
  services.publisher.HideDebugOverlay();
  InitAttribution(AppToken());
}

void GameManager::InitAttribution(std::string_view _appToken) {
  AttributionConfig config(std::string(_appToken), AttributionEnvironment::Production, true);
  config.SetLogLevel(AttributionLogLevel::Info);
  config.SetSendInBackground(true);
  // The config is complete by now, and the client's object and component are made before Start is
  // given it.
  GameObject* client = GameObject::Create(std::string(AttributionClient::kObjectName));
  client->AddComponent<AttributionComponent>();
  Engine::Current().services().attribution.Start(config);
}

}  // namespace game
