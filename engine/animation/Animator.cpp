/*
 * Plays the states of an AnimatorController on one object. Each pass goes layer by layer: it moves
 * the layer's clock, calls the clip events the clock went past, takes at most one transition and
 * writes the clip's pose. Tracks are resolved to their targets once, into a flat table that the
 * pose step indexes, and resolved again after a restart or an enable. Events run game code that
 * may restart or disable this animator in mid-pass, so a generation counter and the enabled state
 * are checked after such calls, and the pass ends when either has changed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationReceiver.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/MaterialContract.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Float sums of frame steps miss a clip's end by a few ulps; this much of a cycle still counts.
constexpr double kCycleSnap = 1e-5;
// A pass fires the events of at most this many cycles of a looping clip.
constexpr double kMaxCyclesPerPass = 64;

// Needs length > 0. For a clip of 0.5 s, a time of 0.499999 gives 0.999998 cycles, which is within
// the snap and becomes exactly 1, so an exit time of 1 holds on this pass and not one frame later.
double Cycles(double time, double length) {
  double n = time / length;
  double whole = std::round(n);
  return std::fabs(n - whole) < kCycleSnap ? whole : n;
}

// Whether a renderer track names a property the material contract declares with its type.
bool DeclaredProperty(const AnimationTrack& track) {
  // Apply dereferences the result of WithId without a check, so BindTrack must turn away
  // undeclared ids here.
  if (track.property == AnimatedProperty::RendererColor)
    return ColorProperty::WithId(track.propertyId).has_value();
  return FloatProperty::WithId(track.propertyId).has_value();
}

// Takes the first child with each name and never backtracks: with two children "A", only the first
// is searched for "A/B". An empty path gives the root itself, a missing name gives null.
Transform* FindByPath(Transform* root, std::string_view path) {
  Transform* at = root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Transform* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i)
      if (at->GetChild(i)->gameObject()->name == name) next = at->GetChild(i);
    at = next;
  }
  return at;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  return Animator::StringToHash(name) == nameHash;
}

// Only the controller is copied. Parameters and playback start from the defaults, and the bindings
// are left behind because they point at the other animator's objects.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), controller_(other.controller_) {
  Restart();
}

// State and parameter names share the shader property ids, which is why ParameterIndex can turn an
// id back into a name with Shader::PropertyName.
int Animator::StringToHash(std::string_view name) {
  return Shader::PropertyToID(name);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Restart();
}

void Animator::Rebind() {
  Restart();
}

// Raising the generation tells a pass in progress that its layer references and indices are stale.
// Afterwards values_ has one entry per controller parameter and layers_ one per layer, in the
// controller's order; other methods index them on that basis.
void Animator::Restart() {
  ++generation_;
  values_.clear();
  layers_.clear();
  bound_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  for (const AnimatorLayer& layer : controller_->layers())
    layers_.push_back({layer.defaultState, 0, true, false});
}

// [Parameters]

int Animator::ParameterIndex(int id, AnimatorParameterType type, const char* operation) const {
  // A failed lookup is logged and gives -1; the setters then do nothing and the getters return
  // false or 0.
  auto fail = [&](const std::string& what) {
    Debug::LogError("Animator on '" + (gameObject() ? gameObject()->name : std::string()) +
                    "': " + operation + ": " + what);
    return -1;
  };
  if (!controller_) return fail("it has no controller");
  int index = controller_->FindParameter(id);
  if (index < 0)
    return fail("no parameter '" + Shader::PropertyName(id) + "' in '" + controller_->name + "'");
  if (controller_->parameters()[static_cast<size_t>(index)].type != type)
    return fail("parameter '" + Shader::PropertyName(id) + "' is of another type");
  return index;
}

void Animator::SetBool(int id, bool value) {
  int i = ParameterIndex(id, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(int id) const {
  int i = ParameterIndex(id, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetInteger(int id, int value) {
  int i = ParameterIndex(id, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(int id) const {
  int i = ParameterIndex(id, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}

// The trigger stays set until a transition with a condition on it is taken or ResetTrigger clears
// it. Setting it twice before then counts once.
void Animator::SetTrigger(int id) {
  int i = ParameterIndex(id, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(int id) {
  int i = ParameterIndex(id, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

// [State]

const AnimatorState& Animator::StateOf(size_t layer) const {
  // The layer must have at least one state; callers check that first, since an empty layer has
  // nothing to index.
  const AnimatorLayer& l = controller_->layers()[layer];
  return l.states[static_cast<size_t>(layers_[layer].state)];
}

// Counts whole plays as well, even for a clip that does not loop, because the clock runs on: 5 s
// into a 2 s clip is 2.5. A state without a clip, or with a pose, counts as played once, so exit
// times up to 1 hold at once.
double Animator::NormalizedTime(size_t layer) const {
  const AnimatorState& state = StateOf(layer);
  if (!state.clip || state.clip->length <= 0) return 1;
  return Cycles(layers_[layer].time, state.clip->length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  bool valid = controller_ && layer >= 0 && static_cast<size_t>(layer) < layers_.size() &&
               !controller_->layers()[static_cast<size_t>(layer)].states.empty();
  if (!valid) {
    Debug::LogError("Animator on '" + (gameObject() ? gameObject()->name : std::string()) +
                    "': GetCurrentAnimatorStateInfo: no layer " + std::to_string(layer) +
                    " with states");
    return {};
  }
  size_t i = static_cast<size_t>(layer);
  const AnimatorState& state = StateOf(i);
  AnimatorStateInfo info;
  info.nameHash = state.nameHash;
  info.normalizedTime = static_cast<float>(NormalizedTime(i));
  info.length = state.clip ? state.clip->length : 0;
  info.loop = state.clip && state.clip->loop;
  return info;
}

// [Pass]

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // An event may swap the controller; the one being played stays alive until the pass ends.
  std::shared_ptr<const AnimatorController> playing = controller_;
  if (!bound_) Bind();
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (playing->layers()[i].states.empty()) continue;
    // After a restart layers_ belongs to the new playback, so the remaining layers are left for
    // the next pass.
    if (!AdvanceLayer(i, deltaTime)) return;
  }
}

bool Animator::StillPlaying(unsigned generation) const {
  return generation == generation_ && isActiveAndEnabled();
}

bool Animator::AdvanceLayer(size_t layer, float deltaTime) {
  // Taken before any event runs, so a restart made by one of them shows as a difference.
  unsigned generation = generation_;
  const AnimatorState& state = StateOf(layer);
  LayerPlayback& playback = layers_[layer];
  // The first pass of a default state does not move the clock: it fires the events at time 0 and
  // shows the pose at 0. The flag is cleared before the events, because a restart inside one would
  // leave this reference dangling.
  if (playback.fresh) {
    playback.fresh = false;
    if (!FireEvents(state, 0, 0, true)) return false;
  } else {
    double from = playback.time;
    // The clock is moved before the events fire, so an operation that asks for the state info sees
    // the new time. A negative speed runs it back to 0 at the lowest, and FireEvents fires nothing
    // on the way back.
    playback.time = std::max(0.0, from + static_cast<double>(deltaTime) * state.speed);
    if (!FireEvents(state, from, playback.time, false)) return false;
  }
  // Enter drops the result of its own events, so the check is made here, before the pose is
  // written through indices that a restart would have changed. The pose then comes from the new
  // state in the same pass.
  if (TryTransition(layer) && !StillPlaying(generation)) return false;
  ApplyPose(layer);
  // The pose itself can end the pass, as when an Active track switches off the animator's own
  // object.
  return StillPlaying(generation);
}

bool Animator::TryTransition(size_t layer) {
  const AnimatorLayer& l = controller_->layers()[layer];
  int current = layers_[layer].state;
  const AnimatorTransition* taken = nullptr;
  // Any-state transitions go before the state's own, and within each list the first that holds
  // wins. One that leads to the current state is skipped, or it would enter that state again on
  // each pass while its conditions hold; a state's own transition may lead back to itself.
  for (const AnimatorTransition& t : l.anyStateTransitions)
    if (!taken && t.destination != current && Holds(t, layer)) taken = &t;
  for (const AnimatorTransition& t : StateOf(layer).transitions)
    if (!taken && Holds(t, layer)) taken = &t;
  if (!taken) return false;
  // Only the triggers of the taken transition are used up. They are cleared before Enter, so a
  // trigger set again by an event at the start of the new state is kept.
  for (const AnimatorCondition& c : taken->conditions) {
    bool trigger =
        c.parameter >= 0 && controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
                                AnimatorParameterType::Trigger;
    if (trigger) values_[static_cast<size_t>(c.parameter)] = 0;
  }
  Enter(layer, taken->destination);
  return true;
}

bool Animator::Holds(const AnimatorTransition& transition, size_t layer) const {
  // The exit time is a threshold, not a moment: 0.75 on a 2 s clip holds from 1.5 s onwards. With
  // no exit time and no conditions the transition holds at once.
  if (transition.hasExitTime && NormalizedTime(layer) < transition.exitTime) return false;
  for (const AnimatorCondition& c : transition.conditions) {
    // A condition without a parameter reads as 0, so If fails and IfNot holds.
    int value = c.parameter >= 0 ? values_[static_cast<size_t>(c.parameter)] : 0;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != c.threshold;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < c.threshold;
        break;
      case AnimatorConditionMode::Never:
        holds = false;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// The events at time 0 fire here, so fresh is false and the next pass moves the clock by its full
// step. Time left over from the old state is not carried in. Firing comes last, since an event may
// restart the animator and replace layers_.
void Animator::Enter(size_t layer, int state) {
  LayerPlayback& playback = layers_[layer];
  playback.state = state;
  playback.time = 0;
  playback.fresh = false;
  playback.settled = false;
  FireEvents(StateOf(layer), 0, 0, true);
}

// [Events]

bool Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  // Fires events in the window (from, to], with `from` itself included only on entering a state.
  // One pass's end is the next one's start and is snapped the same way, so an event on the border
  // fires once. Returns false when an operation restarted or disabled the animator and the pass
  // must end.
  if (!state.clip || state.clip->events().empty() || to < from) return true;
  const AnimationClip& clip = *state.clip;
  unsigned generation = generation_;
  double length = clip.length;
  double a = length > 0 ? Cycles(from, length) : 0;
  double b = length > 0 ? Cycles(to, length) : 0;
  double firstCycle = std::floor(a);
  // In a looping 2 s clip, going from 1.5 to 2.5 s gives a = 0.75 and b = 1.25, so cycles 0 and 1
  // are searched: an event at 1.8 s fires at 0.9 and one at 0.2 s at 1.1. Without looping only
  // cycle 0 counts, so nothing fires once the end is passed.
  double lastCycle = clip.loop && length > 0 ? std::floor(b) : 0;
  // Events past this limit are dropped, not put off, because the clock has already moved on to
  // `to`.
  lastCycle = std::min(lastCycle, firstCycle + kMaxCyclesPerPass);
  for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const AnimationEvent& e : clip.events()) {
      double at = cycle + (length > 0 ? e.time / length : 0);
      bool inWindow = (at > a || (includeFrom && at == a)) && at <= b;
      if (!inWindow) continue;
      bool answered = false;
      GameObject* object = gameObject();
      // Indexed: an operation may add components.
      for (size_t i = 0; i < object->components().size(); ++i) {
        // The call stands before `|| answered` so that it is made even when an earlier component
        // has answered.
        if (auto* receiver = dynamic_cast<AnimationReceiver*>(object->components()[i].get()))
          answered = receiver->OnAnimationEvent(e) || answered;
        if (!StillPlaying(generation)) return false;
      }
      if (!answered)
        Debug::LogError("Animator on '" + object->name + "': clip '" + clip.name + "': event '" +
                        e.functionName + "': no component of the object has that operation");
    }
  }
  return true;
}

// [Pose]

void Animator::Bind() {
  // Three tables make one lookup. With two states of 3 and 2 tracks in layer 0 and one state of 4
  // tracks in layer 1, firstBinding_ is {0, 3, 5} and firstState_ is {0, 2}; layer 1, state 0 then
  // starts at firstBinding_[2] = 5.
  bindings_.clear();
  firstBinding_.clear();
  firstState_.clear();
  for (const AnimatorLayer& layer : controller_->layers()) {
    firstState_.push_back(firstBinding_.size());
    for (const AnimatorState& state : layer.states) {
      // Pushed before the clip is checked, so a state without a clip still takes its place and
      // later states keep their index.
      firstBinding_.push_back(bindings_.size());
      if (!state.clip) continue;
      // Each track gets a binding, an empty one if it fails, because ApplyPose pairs tracks and
      // bindings by position.
      for (const AnimationTrack& track : state.clip->tracks())
        bindings_.push_back(BindTrack(track, *state.clip));
    }
  }
  bound_ = true;
}

Animator::Binding Animator::BindTrack(const AnimationTrack& track, const AnimationClip& clip) {
  std::string where = "Animator on '" + gameObject()->name + "': clip '" + clip.name + "': ";
  Transform* target = FindByPath(transform(), track.path);
  if (!target) {
    Debug::LogError(where + "no object at path '" + track.path + "'");
    return {};
  }
  GameObject* object = target->gameObject();
  auto need = [&](Object* found, const char* what) -> Binding {
    if (!found) Debug::LogError(where + "'" + object->name + "' has no " + what);
    return {Ref<Object>(found), nullptr};
  };
  // The kind of object stored for each property is what Apply casts it back to without a check, so
  // the two switches must change together.
  switch (track.property) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalEulerAngles:
    case AnimatedProperty::LocalRotation:
    case AnimatedProperty::LocalScale:
      return {Ref<Object>(target), nullptr};
    case AnimatedProperty::ImageColor:
    case AnimatedProperty::ImageAlpha:
      return need(object->GetComponent<Image>(), "Image");
    case AnimatedProperty::RendererColor:
    case AnimatedProperty::RendererFloat:
      if (!DeclaredProperty(track)) {
        Debug::LogError(where + "'" + track.propertyName + "' is not a " +
                        (track.property == AnimatedProperty::RendererColor ? "colour" : "float") +
                        " property of the material contract (engine/render/MaterialContract.h)");
        return {};
      }
      return need(object->GetComponent<Renderer>(), "Renderer");
    case AnimatedProperty::Active:
      return {Ref<Object>(object), nullptr};
    case AnimatedProperty::Anchors:
      return need(object->GetComponent<RectTransform>(), "RectTransform");
    case AnimatedProperty::ComponentFloat:
      // The first component that exposes the name wins. The component is kept as the target beside
      // the pointer, so Apply can tell when it is gone before writing through it.
      for (const auto& component : object->components()) {
        auto* receiver = dynamic_cast<AnimationReceiver*>(component.get());
        if (float* value = receiver ? receiver->AnimatedFloat(track.propertyName) : nullptr)
          return {Ref<Object>(component.get()), value};
      }
      Debug::LogError(where + "no component of '" + object->name + "' animates '" +
                      track.propertyName + "'");
      return {};
  }
  return {};
}

void Animator::ApplyPose(size_t layer) {
  LayerPlayback& playback = layers_[layer];
  // A pose that can no longer change is written once and then left alone, until the layer enters a
  // state, the animator restarts or it is enabled again.
  if (playback.settled) return;
  const AnimatorState& state = StateOf(layer);
  if (!state.clip) {
    playback.settled = true;
    return;
  }
  const AnimationClip& clip = *state.clip;
  double cycles = NormalizedTime(layer);
  double time = 0;
  bool finished = false;
  if (clip.length <= 0) {
    finished = true;
  } else if (clip.loop) {
    // Keeps only the part of the current cycle: 2.25 cycles of a 4 s clip give 1 s. A whole number
    // of cycles gives 0, so a loop shows its first key there, not its last.
    time = (cycles - std::floor(cycles)) * clip.length;
  } else {
    finished = cycles >= 1;
    time = finished ? clip.length : cycles * clip.length;
  }
  size_t first = firstBinding_[firstState_[layer] + static_cast<size_t>(playback.state)];
  const auto& tracks = clip.tracks();
  for (size_t k = 0; k < tracks.size(); ++k)
    Apply(tracks[k], bindings_[first + k], tracks[k].Evaluate(static_cast<float>(time)));
  // Set after the tracks are written, so the final pose at the clip's length is still applied.
  playback.settled = finished;
}

void Animator::Apply(const AnimationTrack& track, const Binding& binding, Vector4 v) {
  Object* target = binding.target.get();
  // Covers both a track that failed to bind, which was reported then, and a target destroyed
  // since.
  if (!target) return;
  switch (track.property) {
    case AnimatedProperty::LocalPosition:
      static_cast<Transform*>(target)->SetLocalPosition({v.x, v.y, v.z});
      break;
    case AnimatedProperty::LocalEulerAngles:
      static_cast<Transform*>(target)->SetLocalEulerAngles({v.x, v.y, v.z});
      break;
    case AnimatedProperty::LocalRotation:
      // Keys are unit quaternions and blends are normalised: no need to normalise again.
      static_cast<Transform*>(target)->SetLocalRotation({v.x, v.y, v.z, v.w});
      break;
    case AnimatedProperty::LocalScale:
      static_cast<Transform*>(target)->SetLocalScale({v.x, v.y, v.z});
      break;
    case AnimatedProperty::ImageColor:
      static_cast<Image*>(target)->color = {v.x, v.y, v.z, v.w};
      break;
    case AnimatedProperty::ImageAlpha:
      static_cast<Image*>(target)->color.a = v.x;
      break;
    case AnimatedProperty::RendererColor:
    case AnimatedProperty::RendererFloat: {
      auto* renderer = static_cast<Renderer*>(target);
      // The block is read before it is changed, because setting it back from an empty one would
      // lose the renderer's other overrides.
      renderer->GetPropertyBlock(scratch_);
      if (track.property == AnimatedProperty::RendererColor) {
        scratch_.SetColor(*ColorProperty::WithId(track.propertyId), Color{v.x, v.y, v.z, v.w});
      } else {
        scratch_.SetFloat(*FloatProperty::WithId(track.propertyId), v.x);
      }
      renderer->SetPropertyBlock(scratch_);
      break;
    }
    case AnimatedProperty::Active:
      static_cast<GameObject*>(target)->SetActive(v.x >= 0.5f);
      break;
    case AnimatedProperty::ComponentFloat:
      *binding.value = v.x;
      break;
    case AnimatedProperty::Anchors: {
      auto* rect = static_cast<RectTransform*>(target);
      rect->anchorMin = {v.x, v.y};
      rect->anchorMax = {v.z, v.w};
      break;
    }
  }
}

// [Registry]

void Animator::OnEnable() {
  // Playback time and parameters are left as they were while disabled, so the animator goes on
  // from the same point.
  live_.Join(*EngineParts::Current().animators, *this);
  // The hierarchy may have changed while disabled: find the targets again, write the pose.
  bound_ = false;
  // Without this a finished clip would stay settled and its pose would not be written to the
  // targets found anew.
  for (LayerPlayback& playback : layers_) playback.settled = false;
}

void Animator::OnDisable() {
  live_.Leave();
}

}  // namespace engine
