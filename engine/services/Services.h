// The platform service clients the Engine owns, all recording into its outbox: analytics,
// install attribution and the publisher's kit. Game code: Engine::Current().services().
#pragma once

#include "engine/core/Debug.h"
#include "engine/prefs/Outbox.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AttributionClient.h"
#include "engine/services/PublisherKit.h"

namespace engine {

struct Services {
  Services(Outbox& outbox, Log& log)
      : analytics(outbox), attribution(outbox, log), publisher(outbox) {}

  AnalyticsClient analytics;
  AttributionClient attribution;
  PublisherKit publisher;
};

}  // namespace engine
