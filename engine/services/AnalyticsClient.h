// The analytics service client: initialisation, progression events (a level starting or
// completing, the level as decimal text counted from 1) and design events by identifier
// ("ChangePage", "StickerPeel", "Stick"). Every call becomes an event in the outbox; events
// sent before Initialize are kept too, whatever order the scene's Starts run in.
// Game code: Engine::Current().services().analytics.
#pragma once

#include <string_view>

#include "engine/prefs/Outbox.h"

namespace engine {

enum class ProgressionStatus { Start, Complete };

class AnalyticsClient {
 public:
  static constexpr std::string_view kService = "analytics";

  explicit AnalyticsClient(Outbox& outbox) : outbox_(outbox) {}

  void Initialize();
  void NewProgressionEvent(ProgressionStatus _status, std::string_view _level);
  void NewDesignEvent(std::string_view _eventId);

 private:
  Outbox& outbox_;
};

}  // namespace engine
