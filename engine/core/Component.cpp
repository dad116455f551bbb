/*
 * Reports a behaviour's changes to its object's scene, and hands its coroutines to the current
 * engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Component::transform() const {
  return gameObject_->transform();
}

Behaviour::~Behaviour() {
  // The derived part is already destroyed here, so a virtual call would reach only Behaviour's own
  // empty hooks.
  if (gameObject()) gameObject()->scene()->BehaviourGone(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the scene is told, so isActiveAndEnabled() already answers with the new state.
  enabled_ = enabled;
  if (gameObject()) gameObject()->scene()->EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return EngineParts::Current().routines->Start(*this, std::move(routine));
}

void Behaviour::StopAllCoroutines() {
  EngineParts::Current().routines->StopAllHostedBy(*this);
}

}  // namespace engine
