// The publisher's service kit: the game-start event, level-start and level-complete events
// with the level (counted from 0) and the attempt, and its debug overlay, which start-up
// hides. Every event goes to the outbox and onto the overlay's list.
// Game code: Engine::Current().services().publisher.
#pragma once

#include <string_view>

#include "engine/prefs/Outbox.h"
#include "engine/services/PublisherDebugOverlay.h"

namespace engine {

class PublisherKit {
 public:
  static constexpr std::string_view kService = "publisher";

  explicit PublisherKit(Outbox& outbox) : outbox_(outbox) {}

  void OnGameStarted();
  void OnLevelStarted(int _level, int _attempt);
  void OnLevelCompleted(int _level, int _attempt);
  void HideDebugOverlay() { debugOverlay_.Hide(); }

  const PublisherDebugOverlay& debugOverlay() const { return debugOverlay_; }

 private:
  void RecordLevelEvent(std::string_view name, int level, int attempt);

  Outbox& outbox_;
  PublisherDebugOverlay debugOverlay_;
};

}  // namespace engine
