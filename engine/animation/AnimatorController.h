// An animator controller: the asset that Animators play, shared by every clone of a template
// through shared_ptr. It holds parameters (bools, integers, triggers, with defaults) and layers
// of states; each state plays a clip, and transitions leave a state when all their conditions
// hold on the parameters (and, with an exit time, once the state has played that far).
// Transitions are instant. The scene builds controllers in code:
//
//   auto c = std::make_shared<AnimatorController>("Window");
//   c->AddBool("isShown");
//   int hidden = c->AddState("Hidden", hideClip);
//   int shown = c->AddState("Shown", showClip);
//   c->AddTransition(hidden, shown).If("isShown");
//   c->AddTransition(shown, hidden).IfNot("isShown");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash;  // Animator::StringToHash(name)
  AnimatorParameterType type;
  int defaultValue;  // bools and triggers as 0 or 1
};

enum class AnimatorConditionMode {
  If,     // a bool is true, or a trigger is set
  IfNot,  // a bool is false
  Equals,
  NotEqual,
  Greater,
  Less,
  Never,  // a condition that named no usable parameter: it never holds
};

struct AnimatorCondition {
  AnimatorConditionMode mode;
  int parameter;  // index into the controller's parameters
  int threshold;
};

struct AnimatorTransition {
  int destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
};

struct AnimatorState {
  std::string name;
  int nameHash;
  AnimationClipPtr clip;  // null: a state that holds still
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  // Tried before the current state's own, from whichever state is current (except the
  // destination itself: they never re-enter the state they lead to).
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController;

// Adds the conditions of one transition; a mistake (an unknown parameter, a condition that
// does not fit its type) is logged with the controller's name and the condition never holds.
class TransitionBuilder {
 public:
  TransitionBuilder& If(std::string_view parameter);
  TransitionBuilder& IfNot(std::string_view parameter);
  TransitionBuilder& Equals(std::string_view parameter, int value);
  TransitionBuilder& NotEqual(std::string_view parameter, int value);
  TransitionBuilder& Greater(std::string_view parameter, int value);
  TransitionBuilder& Less(std::string_view parameter, int value);
  // Leaves only once the source state's normalized time has reached `normalizedTime`.
  TransitionBuilder& ExitTime(float normalizedTime);

 private:
  friend class AnimatorController;
  TransitionBuilder(AnimatorController* controller, int layer, int from, int index)
      : controller_(controller), layer_(layer), from_(from), index_(index) {}
  AnimatorTransition* transition();
  TransitionBuilder& Add(std::string_view parameter, AnimatorConditionMode mode, int threshold);

  AnimatorController* controller_;  // null for a transition that could not be made
  int layer_;
  int from_;  // -1: an any-state transition
  int index_;
};

class AnimatorController {
 public:
  // Comes with one layer, "Base Layer" (layer 0).
  explicit AnimatorController(std::string _name);

  std::string name;

  // [Building]
  void AddBool(std::string parameter, bool defaultValue = false);
  void AddInteger(std::string parameter, int defaultValue = 0);
  void AddTrigger(std::string parameter);
  int AddLayer(std::string layerName);
  // The first state of a layer is its default state. Returns the state's index.
  int AddState(std::string stateName, AnimationClipPtr clip, int layer = 0);
  void SetDefaultState(int state, int layer = 0);
  void SetStateSpeed(int state, float speed, int layer = 0);
  TransitionBuilder AddTransition(int from, int to, int layer = 0);
  TransitionBuilder AddAnyStateTransition(int to, int layer = 0);

  // [Reading]
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  // Index of the parameter with this name hash, or -1.
  int FindParameter(int nameHash) const;
  int FindState(std::string_view stateName, int layer = 0) const;

 private:
  friend class TransitionBuilder;
  void AddParameter(std::string parameter, AnimatorParameterType type, int defaultValue);
  bool ValidLayer(int layer, const char* operation) const;
  bool ValidState(int layer, int state, const char* operation) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
