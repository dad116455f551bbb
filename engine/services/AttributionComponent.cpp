/*
 * Hands the component to the current engine's attribution client when it wakes.
 */
#include "engine/services/AttributionComponent.h"

#include "engine/core/EngineParts.h"
#include "engine/services/Services.h"

namespace engine {

void AttributionComponent::Awake() {
  EngineParts::Current().services->attribution.Attach(this);
}

}  // namespace engine
