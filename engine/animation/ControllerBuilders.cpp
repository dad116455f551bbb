/*
 * Assembles whole controllers from clips: each function declares the parameters, adds the states,
 * then joins them with transitions. That order matters, because a transition needs the indices of
 * its states and a condition looks up its parameter at once. The state added first has index 0 and
 * so is the default.
 */
#include "engine/animation/ControllerBuilders.h"

#include <algorithm>

#include "engine/animation/ClipBuilders.h"
#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<AnimatorController> MakeToggleController(std::string name, std::string parameter,
                                                         AnimationClipPtr onClip,
                                                         AnimationClipPtr offClip) {
  auto c = std::make_shared<AnimatorController>(std::move(name));
  c->AddBool(parameter, false);
  // The pose is taken while offClip is still held here, since it is moved into its own state
  // below. Without an offClip the resting state has no clip either.
  AnimationClipPtr rest = offClip ? MakePoseClip(offClip->name + " (end)", *offClip) : nullptr;
  int off = c->AddState("Off", rest);
  int on = c->AddState("On", std::move(onClip));
  int turningOff = c->AddState("TurningOff", std::move(offClip));
  // Nothing leads back to Off: after the first use the controller alternates between On and
  // TurningOff, and rests in the latter once its clip has run.
  c->AddTransition(off, on).If(parameter);
  c->AddTransition(turningOff, on).If(parameter);
  c->AddTransition(on, turningOff).IfNot(parameter);
  return c;
}

std::shared_ptr<AnimatorController> MakeTriggerController(
    std::string name, std::vector<std::pair<std::string, AnimationClipPtr>> triggers) {
  auto c = std::make_shared<AnimatorController>(std::move(name));
  c->AddState("Idle", nullptr);
  for (auto& [trigger, clip] : triggers) {
    c->AddTrigger(trigger);
    // The list was passed by value, so its clips can be moved out; the trigger name is copied
    // because it is needed again.
    int state = c->AddState(trigger, std::move(clip));
    c->AddAnyStateTransition(state).If(trigger);
  }
  return c;
}

std::shared_ptr<AnimatorController> MakeStepController(std::string name, std::string parameter,
                                                       std::vector<int> values,
                                                       std::vector<AnimationClipPtr> upClips,
                                                       std::vector<AnimationClipPtr> downClips) {
  auto c = std::make_shared<AnimatorController>(name);
  // is_sorted lets equal neighbours through, so adjacent_find rules them out: 0, 1, 1 passes the
  // first test and fails the second.
  bool sorted = std::is_sorted(values.begin(), values.end()) &&
                std::adjacent_find(values.begin(), values.end()) == values.end();
  if (values.empty() || !sorted || upClips.size() != values.size() ||
      downClips.size() != values.size()) {
    Debug::LogError("MakeStepController '" + name +
                    "': values must be distinct and increasing, with one up and one down clip "
                    "for each");
    // The caller gets a controller with a base layer but no states or parameters, not null.
    return c;
  }
  size_t n = values.size();
  c->AddInteger(parameter, values[0]);
  auto label = [&](size_t i) { return parameter + " " + std::to_string(values[i]); };
  // Every state, with the value it shows.
  std::vector<std::pair<int, size_t>> states;
  states.push_back({c->AddState(label(0), upClips[0]), 0});
  // up[0] and down[n - 1] stay -1 and are never used as destinations, as no value lies below the
  // first or above the last.
  std::vector<int> up(n, -1), down(n, -1);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) states.push_back({up[i] = c->AddState(label(i) + " up", upClips[i]), i});
    if (i + 1 < n) states.push_back({down[i] = c->AddState(label(i) + " down", downClips[i]), i});
  }
  // Links each state directly to every other value, so the integer may jump. With values -1, 0, 1,
  // 2 there are 7 states of 3 transitions each: from "0 up", setting 2 enters "2 up" and setting
  // -1 enters "-1 down".
  for (auto [state, from] : states)
    for (size_t to = 0; to < n; ++to)
      if (to != from)
        c->AddTransition(state, to > from ? up[to] : down[to]).Equals(parameter, values[to]);
  return c;
}

std::shared_ptr<AnimatorController> MakeClipController(std::string name, AnimationClipPtr clip) {
  auto c = std::make_shared<AnimatorController>(std::move(name));
  // The name is read before the clip is moved in the next statement.
  std::string state = clip ? clip->name : std::string("Empty");
  c->AddState(std::move(state), std::move(clip));
  return c;
}

}  // namespace engine
