/*
 * Turns game milestones into outbox events under one service name, and adds a readable line for
 * each to the debug overlay. The lines are added even while the overlay is hidden.
 */
#include "engine/services/PublisherKit.h"

#include <string>

#include "engine/services/EventFields.h"

namespace engine {

void PublisherKit::OnGameStarted() {
  outbox_.Record(kService, "game_start", "{}");
  debugOverlay_.AddLine("game start");
}

void PublisherKit::OnLevelStarted(int _level, int _attempt) {
  RecordLevelEvent("level_start", _level, _attempt);
  debugOverlay_.AddLine("level start: level " + std::to_string(_level) + ", attempt " +
                        std::to_string(_attempt));
}

void PublisherKit::OnLevelCompleted(int _level, int _attempt) {
  RecordLevelEvent("level_complete", _level, _attempt);
  debugOverlay_.AddLine("level complete: level " + std::to_string(_level) + ", attempt " +
                        std::to_string(_attempt));
}

void PublisherKit::RecordLevelEvent(std::string_view name, int level, int attempt) {
  // Level 3, attempt 2 is recorded as {"level":3,"attempt":2}; the level goes out as passed,
  // counted from 0.
  outbox_.Record(kService, name,
                 EventFields().AddNumber("level", level).AddNumber("attempt", attempt).Take());
}

}  // namespace engine
