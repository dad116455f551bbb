/*
 * Builds an animator controller as plain data: parameters, and layers of states joined by
 * transitions, kept in vectors and referred to by index. Making a transition appends it and hands
 * back a TransitionBuilder, which remembers its position and adds conditions to it. A condition
 * stores the index of its parameter, looked up as the condition is added, so parameters have to be
 * declared first. Building calls log a bad index or parameter and then do nothing, return -1, or
 * return a builder whose calls have no effect, so a chain of calls still runs to its end.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Parameters and states share the engine's one name table (see Animator::StringToHash).
int Hash(std::string_view name) {
  return Shader::PropertyToID(name);
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
      return "a bool";
    case AnimatorParameterType::Int:
      return "an integer";
    case AnimatorParameterType::Trigger:
      return "a trigger";
  }
  // Reached only by a value outside the enum; the switch has a case for each enumerator.
  return "?";
}

// Tells whether a condition can be asked of a parameter type. A trigger accepts If but not IfNot,
// and the four comparisons in the default case need an integer, so Greater on a bool is refused.
bool Fits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type != AnimatorParameterType::Int;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Never:
      return true;
    default:
      return type == AnimatorParameterType::Int;
  }
}

}  // namespace

// [TransitionBuilder]

AnimatorTransition* TransitionBuilder::transition() {
  // A null controller marks a transition that failed its checks, and the other three fields then
  // mean nothing.
  if (!controller_) return nullptr;
  AnimatorLayer& layer = controller_->layers_[static_cast<size_t>(layer_)];
  // The two kinds of transition live in separate lists, and a negative from_ selects the layer's
  // any-state list.
  auto& list =
      from_ < 0 ? layer.anyStateTransitions : layer.states[static_cast<size_t>(from_)].transitions;
  // Looked up anew on each call, because adding another transition or state can grow a vector and
  // move its elements. The indices survive that, but the returned pointer must not be kept past
  // such a call.
  return &list[static_cast<size_t>(index_)];
}

// Each condition method ends here, so the lookup and the type check are in one place.
TransitionBuilder& TransitionBuilder::Add(std::string_view parameter, AnimatorConditionMode mode,
                                          int threshold) {
  AnimatorTransition* t = transition();
  if (!t) return *this;
  int index = controller_->FindParameter(Hash(parameter));
  std::string where = "animator controller '" + controller_->name + "': transition condition on '" +
                      std::string(parameter) + "': ";
  if (index < 0) {
    Debug::LogError(where + "no such parameter");
    // A faulty condition is stored as Never instead of being dropped. All conditions of a
    // transition have to hold, so leaving one out would let the transition fire more easily, or
    // with no condition at all.
    mode = AnimatorConditionMode::Never;
  } else if (AnimatorParameterType type = controller_->parameters_[static_cast<size_t>(index)].type;
             !Fits(mode, type)) {
    Debug::LogError(where + "the condition does not fit " + TypeName(type));
    mode = AnimatorConditionMode::Never;
  }
  // The index is -1 when the parameter was not found, so a reader has to test for Never before
  // using it on the parameter list.
  t->conditions.push_back({mode, index, threshold});
  return *this;
}

TransitionBuilder& TransitionBuilder::If(std::string_view parameter) {
  // A bool or trigger test compares with no number, so the threshold is just filled with 0.
  return Add(parameter, AnimatorConditionMode::If, 0);
}

TransitionBuilder& TransitionBuilder::IfNot(std::string_view parameter) {
  return Add(parameter, AnimatorConditionMode::IfNot, 0);
}

TransitionBuilder& TransitionBuilder::Equals(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::Equals, value);
}

TransitionBuilder& TransitionBuilder::NotEqual(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::NotEqual, value);
}

TransitionBuilder& TransitionBuilder::Greater(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::Greater, value);
}

TransitionBuilder& TransitionBuilder::Less(std::string_view parameter, int value) {
  return Add(parameter, AnimatorConditionMode::Less, value);
}

// Unlike the condition methods, this sets one value on the transition, so a second call replaces
// the first.
TransitionBuilder& TransitionBuilder::ExitTime(float normalizedTime) {
  if (AnimatorTransition* t = transition()) {
    t->hasExitTime = true;
    t->exitTime = normalizedTime;
  }
  return *this;
}

// [AnimatorController]

AnimatorController::AnimatorController(std::string _name) : name(std::move(_name)) {
  // Layer 0 has to exist from the start, because the building methods use it as their default
  // layer.
  AddLayer("Base Layer");
}

void AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type,
                                      int defaultValue) {
  // Taken before the name is moved into the list below.
  int hash = Hash(parameter);
  // Duplicates are found by hash, and the first declaration wins with its type and default value,
  // so the indices held by conditions stay right.
  if (FindParameter(hash) >= 0) {
    Debug::LogError("animator controller '" + name + "': parameter '" + parameter +
                    "' is already there");
    return;
  }
  parameters_.push_back({std::move(parameter), hash, type, defaultValue});
}

void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  // Values of every type are kept as an int, so a bool becomes 0 or 1.
  AddParameter(std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}

void AnimatorController::AddInteger(std::string parameter, int defaultValue) {
  AddParameter(std::move(parameter), AnimatorParameterType::Int, defaultValue);
}

void AnimatorController::AddTrigger(std::string parameter) {
  AddParameter(std::move(parameter), AnimatorParameterType::Trigger, 0);
}

int AnimatorController::AddLayer(std::string layerName) {
  // The default state is 0 even while the layer has no states; the first AddState makes that index
  // valid.
  layers_.push_back({std::move(layerName), {}, 0, {}});
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(std::string stateName, AnimationClipPtr clip, int layer) {
  if (!ValidLayer(layer, "AddState")) return -1;
  auto& states = layers_[static_cast<size_t>(layer)].states;
  // The hash has to be read before the next statement moves the name away.
  int hash = Hash(stateName);
  // The state starts at speed 1 with no transitions. A repeated name is not refused here, and
  // FindState then returns the earliest state that has it.
  states.push_back({std::move(stateName), hash, std::move(clip), 1, {}});
  return static_cast<int>(states.size()) - 1;
}

// A bad index leaves the earlier default in place.
void AnimatorController::SetDefaultState(int state, int layer) {
  if (ValidState(layer, state, "SetDefaultState"))
    layers_[static_cast<size_t>(layer)].defaultState = state;
}

void AnimatorController::SetStateSpeed(int state, float speed, int layer) {
  if (ValidState(layer, state, "SetStateSpeed"))
    layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].speed = speed;
}

// Both ends are checked against the same layer, so a transition cannot cross layers. If the source
// is bad the destination is not checked, and one error is logged.
TransitionBuilder AnimatorController::AddTransition(int from, int to, int layer) {
  if (!ValidState(layer, from, "AddTransition") || !ValidState(layer, to, "AddTransition"))
    return {nullptr, 0, 0, 0};
  auto& list = layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(from)].transitions;
  // Starts with no conditions and with the exit time switched off; the 1 matters only once
  // hasExitTime is set.
  list.push_back({to, {}, false, 1});
  // The new transition is the last in its list: with two already there, it gets index 2.
  return {this, layer, from, static_cast<int>(list.size()) - 1};
}

TransitionBuilder AnimatorController::AddAnyStateTransition(int to, int layer) {
  if (!ValidState(layer, to, "AddAnyStateTransition")) return {nullptr, 0, 0, 0};
  auto& list = layers_[static_cast<size_t>(layer)].anyStateTransitions;
  list.push_back({to, {}, false, 1});
  // The -1 in place of a source state sends the builder to the any-state list.
  return {this, layer, -1, static_cast<int>(list.size()) - 1};
}

// Searches in order of declaration, so the result is also the position in parameters().
int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(std::string_view stateName, int layer) const {
  // A lookup may fail as a matter of course, so an unknown layer gives -1 without the error that
  // the building methods log.
  if (layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return -1;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::ValidLayer(int layer, const char* operation) const {
  if (layer >= 0 && static_cast<size_t>(layer) < layers_.size()) return true;
  Debug::LogError("animator controller '" + name + "': " + operation + ": no layer " +
                  std::to_string(layer));
  return false;
}

bool AnimatorController::ValidState(int layer, int state, const char* operation) const {
  // The layer comes first because the next line indexes with it; its own error is then the only
  // one logged.
  if (!ValidLayer(layer, operation)) return false;
  const auto& states = layers_[static_cast<size_t>(layer)].states;
  if (state >= 0 && static_cast<size_t>(state) < states.size()) return true;
  Debug::LogError("animator controller '" + name + "': " + operation + ": layer " +
                  std::to_string(layer) + " has no state " + std::to_string(state));
  return false;
}

}  // namespace engine
