// The install-attribution client: started once the scene carries its component, with a
// configuration whose app token must be 12 lowercase letters or digits; any other token
// keeps it from starting, with one error. The token is never written out in the clear:
// the outbox and the log show its first two characters only.
// Game code: Engine::Current().services().attribution.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/prefs/Outbox.h"
#include "engine/services/AttributionComponent.h"
#include "engine/services/AttributionConfig.h"

namespace engine {

class AttributionClient {
 public:
  static constexpr std::string_view kService = "attribution";
  static constexpr std::string_view kObjectName = "AttributionClient";
  static constexpr size_t kTokenLength = 12;

  AttributionClient(Outbox& outbox, Log& log) : outbox_(outbox), log_(log) {}

  // False, with one error per Engine, when the token is not a valid one; the client then
  // stays as it was. Starting again (the scene reloaded) records another start.
  bool Start(const AttributionConfig& _config);
  bool started() const { return started_; }

  void Attach(AttributionComponent* component) { component_ = component; }
  AttributionComponent* component() const { return component_.get(); }

  static bool IsValidAppToken(std::string_view token);
  // The first two characters, the rest masked: "ab**********".
  static std::string MaskedAppToken(std::string_view token);

 private:
  void ReportBadToken(std::string_view token);

  Outbox& outbox_;
  Log& log_;
  Ref<AttributionComponent> component_;
  bool started_ = false;
  bool reportedBadToken_ = false;
};

}  // namespace engine
