/*
 * Attaches the waking component to the client, so later start events report it.
 */
#include "engine/services/AttributionComponent.h"

#include "engine/core/Engine.h"

namespace engine {

void AttributionComponent::Awake() {
  Engine::Current().services().attribution.Attach(this);
}

}  // namespace engine
