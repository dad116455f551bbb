// The attribution client's end in the scene: GameManager puts it on an object named after
// the client (AttributionClient::kObjectName). When it wakes it attaches itself to the
// current Engine's client, which reports in its start event whether the scene carries one.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AttributionComponent : public ComponentOf<AttributionComponent> {
 protected:
  void Awake() override;
};

}  // namespace engine
