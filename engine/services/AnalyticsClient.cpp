/*
 * Turns analytics calls into outbox records, with field values encoded by EventFields. No state is
 * kept here, so calls may come in any order.
 */
#include "engine/services/AnalyticsClient.h"

#include "engine/services/EventFields.h"

namespace engine {

void AnalyticsClient::Initialize() {
  outbox_.Record(kService, "initialize", "{}");
}

void AnalyticsClient::NewProgressionEvent(ProgressionStatus _status, std::string_view _level) {
  // Any status other than Start is recorded as "complete".
  std::string_view status = _status == ProgressionStatus::Start ? "start" : "complete";
  outbox_.Record(kService, "progression",
                 EventFields().AddText("status", status).AddText("level", _level).Take());
}

void AnalyticsClient::NewDesignEvent(std::string_view _eventId) {
  outbox_.Record(kService, "design", EventFields().AddText("id", _eventId).Take());
}

}  // namespace engine
